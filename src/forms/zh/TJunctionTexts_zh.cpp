#include "core/TJunctionTexts.h"

namespace kvq {

const TJunctionTexts& chineseTJunctionTexts()
{
    static const TJunctionTexts texts{};
    return texts;
}

}  // namespace kvq
