/*
 * Gives the Chinese quick-entry texts, all left at the type's defaults.
 */
#include "core/texts/QuickEntryTexts.h"

namespace kvq {

const QuickEntryTexts& chineseQuickEntryTexts()
{
    static const QuickEntryTexts texts{};
    return texts;
}

}  // namespace kvq
