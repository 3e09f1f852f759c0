#include "core/TJunctionTexts.h"

namespace kvq {

const TJunctionTexts& englishTJunctionTexts()
{
    static const TJunctionTexts texts{};
    return texts;
}

}  // namespace kvq
