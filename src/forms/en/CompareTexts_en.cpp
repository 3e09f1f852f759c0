#include "core/CompareTexts.h"

namespace kvq {

const CompareTexts& englishCompareTexts()
{
    static const CompareTexts texts{};
    return texts;
}

}  // namespace kvq
