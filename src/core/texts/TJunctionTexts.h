#pragma once

#include <array>
#include <string>

#include "core/models/FieldRules.h"
#include "core/texts/TJunctionWindowTexts.h"

namespace kvq {

// F1 help context numbers of the T-intersection worksheet's fields; 0 where the
// build gives a field no help.
struct TJunctionHelp {
    std::array<int, 9> basicData{};  // in the order of BasicField
    int date = 0;
    int geometry = 0;  // lanes, grades, angle, median and the two check boxes
    int speed = 0;
    int volume = 0;
};

// The texts of the T-intersection worksheet in one build.
struct TJunctionTexts {
    std::string title;      // caption of the title panel of a new T-intersection worksheet
    std::string formTitle;  // the caption the form holds when the chosen kind is not the T
    int defaultMedian = 0;  // item of the median list in a new worksheet: 0 divided, 1 undivided

    // The same for approaches 1 to 3.
    FieldMessages lanes;
    FieldMessages grade;
    FieldMessages speed;
    FieldMessages angle;
    FieldMessages volume;
    std::string medianInvalid;  // a project whose median is neither item of the list
    std::string unusedVolume;   // a project with volumes in movements 1, 6, 8, 10, 11 or 12

    std::string toManualMessage;
    std::string manualStatus;
    std::string toAutomaticMessage;
    std::string automaticStatus;
    std::string initialStatus;     // status panel 1 of a new worksheet
    std::string resolutionStatus;  // status panel 0

    std::string savePromptTitle;
    std::string savePromptBefore;  // the builds that name the project put its name between
    std::string savePromptAfter;
    bool savePromptNamesProject = true;

    TJunctionHelp help;
    TJunctionWindowTexts window;

    std::string savePrompt(const std::string& savedName) const
    {
        return savePromptNamesProject ? savePromptBefore + savedName + savePromptAfter : savePromptBefore;
    }
};

const TJunctionTexts& chineseTJunctionTexts();
const TJunctionTexts& englishTJunctionTexts();

}  // namespace kvq
