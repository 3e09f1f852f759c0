#pragma once

#include <array>
#include <map>
#include <string>

#include "core/texts/FrameTexts.h"

namespace kvq {

// The captions and hints of the four-leg worksheet window in one build.
struct FourLegWindowTexts {
    // Caption and hint of a control by its object name; a static label without a
    // name of its own takes the name of what it labels with "lab_" in front.
    std::map<std::string, ItemText> controls;

    std::string shortcutFirst; // the shortcut list's first item, the basic data
    std::string shortcutLast;  // its last item, back to the start
    int shortcutWidth = 0;     // 0: the platform's default width

    std::array<std::string, 2> medianItems; // divided, undivided
    std::string fileFilter;                 // "Name (*.x)|*.x|..."

    // The legend: levels A to F with their reserve-capacity range and hint.
    std::array<ItemText, 6> losRows;

    // Captions laid over the sketch picture; empty where the picture's own serve.
    std::string sketchMajorRoad;
    std::string sketchMinorRoad;
    std::array<std::string, 4> sketchLanes; // approaches 1 to 4
    std::string sketchGrade;

    bool opensAtEnd = true; // the input pane opens scrolled to its end (results in view)

    const ItemText& control(const std::string& name) const
    {
        static const ItemText none;
        auto found = controls.find(name);
        return found == controls.end() ? none : found->second;
    }
};

FourLegWindowTexts chineseFourLegWindowTexts();
FourLegWindowTexts englishFourLegWindowTexts();

} // namespace kvq
