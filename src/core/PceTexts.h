#pragma once

#include <string>

namespace kvq {

// The texts of the passenger-car-equivalent table dialog in one build.
struct PceTexts {
    std::string caption;
};

const PceTexts& chinesePceTexts();
const PceTexts& englishPceTexts();

}  // namespace kvq
