#include "core/PceTexts.h"

namespace kvq {

const PceTexts& chinesePceTexts()
{
    static const PceTexts texts{};
    return texts;
}

}  // namespace kvq
