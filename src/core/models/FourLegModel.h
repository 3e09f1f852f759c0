#pragma once

#include <string>
#include <string_view>

#include "core/files/DataFilePaths.h"
#include "core/texts/FourLegTexts.h"
#include "core/texts/Language.h"
#include "core/models/WorksheetModelBase.h"

namespace kvq {

// The state and input rules of one four-leg worksheet; the window shows what it
// holds and passes every input through it.
class FourLegModel : public WorksheetModelBase {
public:
    // The creation steps: reads the three tables and the equivalents of each
    // approach (a notice per failed reading), then computes the results of the
    // form's defaults. chosenKindIsFourLeg gives the title panel its caption.
    // The paths, language and texts must outlive the model; the paths are read
    // at each use, since the equivalent-table dialog may change slot 5.
    FourLegModel(const DataFilePaths& paths, const Language& language, const FourLegTexts& texts, const Date& today,
                 bool chosenKindIsFourLeg);

    // Enter in a volume cell, or leaving it.
    InputResponse commitVolume(int cellIndex, std::string_view text);

    std::string savePrompt(const std::string& savedName) const { return texts_.savePrompt(savedName); }
    const FourLegTexts& texts() const { return texts_; }

private:
    const FourLegTexts& texts_;
};

}  // namespace kvq
