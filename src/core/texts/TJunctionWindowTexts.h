#pragma once

#include "core/texts/FourLegWindowTexts.h"

namespace kvq {

// The captions and hints of the T-intersection worksheet window in one build. The
// window keeps the four-leg window's layout, so its texts have the same shape.
using TJunctionWindowTexts = FourLegWindowTexts;

TJunctionWindowTexts chineseTJunctionWindowTexts();
TJunctionWindowTexts englishTJunctionWindowTexts();

} // namespace kvq
