#include "core/CompareTexts.h"

namespace kvq {

const CompareTexts& chineseCompareTexts()
{
    static const CompareTexts texts{};
    return texts;
}

}  // namespace kvq
