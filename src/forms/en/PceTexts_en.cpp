#include "core/PceTexts.h"

namespace kvq {

const PceTexts& englishPceTexts()
{
    static const PceTexts texts{};
    return texts;
}

}  // namespace kvq
