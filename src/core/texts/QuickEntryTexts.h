#pragma once

#include <string>

namespace kvq {

// The texts of the quick-entry dialog in one build.
struct QuickEntryTexts {
    std::string caption;
};

const QuickEntryTexts& chineseQuickEntryTexts();
const QuickEntryTexts& englishQuickEntryTexts();

}  // namespace kvq
