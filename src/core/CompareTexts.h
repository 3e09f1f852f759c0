#pragma once

#include <string>

namespace kvq {

// The texts of the case comparison in one build.
struct CompareTexts {
    std::string caption;
};

const CompareTexts& chineseCompareTexts();
const CompareTexts& englishCompareTexts();

}  // namespace kvq
