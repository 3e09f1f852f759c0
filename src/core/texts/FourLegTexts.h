#pragma once

#include <array>
#include <string>

#include "core/models/FieldRules.h"
#include "core/texts/FourLegWindowTexts.h"

namespace kvq {

// F1 help context numbers of the four-leg worksheet's fields; 0 where the build
// gives a field no help.
struct FourLegHelp {
    std::array<int, 9> basicData{};  // in the order of BasicField
    int date = 0;
    int geometry = 0;  // lanes, grades, angle, median, the four check boxes
    int speed = 0;
    int volume = 0;
};

// The four-leg worksheet's texts; each build links one definition.
struct FourLegTexts {
    std::string title;  // caption of the title panel of a new four-leg worksheet

    std::array<FieldMessages, 4> lanes;   // by approach 1 to 4
    std::array<FieldMessages, 4> grades;  // by approach 1 to 4
    FieldMessages speed;
    FieldMessages angle;
    FieldMessages volume;
    std::string medianInvalid;  // a project whose median is neither item of the list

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

    FourLegHelp help;
    FourLegWindowTexts window;

    std::string savePrompt(const std::string& savedName) const
    {
        return savePromptNamesProject ? savePromptBefore + savedName + savePromptAfter : savePromptBefore;
    }
};

const FourLegTexts& chineseFourLegTexts();
const FourLegTexts& englishFourLegTexts();

}  // namespace kvq
