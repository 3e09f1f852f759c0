#pragma once

#include <string>

namespace kvq {

// The texts of the T-intersection worksheet in one build.
struct TJunctionTexts {
    std::string caption;
};

const TJunctionTexts& chineseTJunctionTexts();
const TJunctionTexts& englishTJunctionTexts();

}  // namespace kvq
