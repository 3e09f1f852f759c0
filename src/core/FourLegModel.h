#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Capacity.h"
#include "core/DataFilePaths.h"
#include "core/FourLegTexts.h"
#include "core/Language.h"
#include "core/Notice.h"
#include "core/Project.h"
#include "core/WorksheetInput.h"

namespace kvq {

// The state and input rules of one four-leg worksheet; the window shows what it
// holds and passes every input through it.
class FourLegModel {
public:
    // The creation steps: reads the three tables and the equivalents of each
    // approach (a notice per failed reading), then computes the results of the
    // form's defaults. chosenKindIsFourLeg gives the title panel its caption.
    // The paths, language and texts must outlive the model; the paths are read
    // at each use, since the equivalent-table dialog may change slot 5.
    FourLegModel(const DataFilePaths& paths, const Language& language, const FourLegTexts& texts, const Date& today,
                 bool chosenKindIsFourLeg);

    const Notices& creationNotices() const { return creationNotices_; }

    // A project read from a file, already checked for layout: its texts are
    // taken as they stand, the title panel keeps its caption, and nothing is
    // unsaved; the equivalents follow the loaded grades while the results stay
    // as stored. A value outside its field's rules is reported (once per
    // message) and reset as a refused entry would be: the default computes as
    // entered and the worksheet counts as changed. The project must be of the
    // four-leg kind.
    InputResponse load(const Project& project);

    // Typing in an edit sets its modified flag.
    void noteTyping(EditRef edit);

    // A key in a basic-data edit; enter for Enter and for leaving the edit.
    InputResponse basicDataKey(BasicField field, std::string_view text, bool enter);
    InputResponse changeDate(const Date& date);

    // Enter in a numeric field, or leaving it.
    InputResponse commitLanes(int approach, std::string_view text);
    InputResponse commitGrade(int approach, std::string_view text);
    InputResponse commitSpeed(std::string_view text);
    InputResponse commitAngle(std::string_view text);
    InputResponse commitVolume(int cellIndex, std::string_view text);

    // An up-down click: step +1 up, -1 down, from the field's text; no wrap.
    InputResponse stepLanes(int approach, int step);
    InputResponse stepSpeed(int step);
    InputResponse stepAngle(int step);

    InputResponse changeMedian(int index);
    InputResponse clickCheckBox(CheckBox box, bool checked);

    InputResponse calculate();
    ModeSwitch switchMode();

    // Unsaved changes: an accepted or refused input, a typed edit, a changed choice.
    bool hasUnsavedChanges() const;
    std::string savePrompt(const std::string& savedName) const { return texts_.savePrompt(savedName); }
    void markSaved();
    void markSaveCancelled() { dirty_ = true; }

    const Project& project() const { return project_; }
    const Sheet& sheet() const { return project_.sheet; }
    const CapacityTables& tables() const { return tables_; }
    const ApproachPce& approachPce() const { return approachPce_; }
    bool automatic() const { return automatic_; }
    bool dirty() const { return dirty_; }
    const ChangeFlags& changeFlags() const { return changeFlags_; }
    bool isModified(EditRef edit) const;
    const std::string& statusText() const { return statusText_; }
    const FourLegTexts& texts() const { return texts_; }
    ResultMarks marks() const { return language_.resultMarks; }

private:
    static constexpr int kEdits = 9 + 4 + 4 + 1 + 1 + 48 + 8 + 8 + 8;

    void markModified(InputResponse& response);
    void readTable(TableKind kind, LookupTable& into, Notices& notices);
    void computeEquivalents(InputResponse& response);
    void computeFlowRates(InputResponse& response);
    void updateMovement(int movement, InputResponse& response);
    void computeConflictVolumes(InputResponse& response);
    void computeResults(InputResponse& response);
    void updateResults(InputResponse& response);  // in automatic mode only

    // What an accepted entry of each field does after its text is taken.
    void afterLanes(int approach, InputResponse& response);
    void afterGrade(int approach, InputResponse& response);
    void afterVolume(int cellIndex, InputResponse& response);

    // Takes a committed text, or the field's default with the warning of the refusal.
    void takeText(NumericField field, const FieldMessages& messages, std::string_view text, std::string& into,
                  InputResponse& response);
    // Resets a loaded text outside its field's rules; true when it did.
    bool resetLoaded(NumericField field, const std::string& message, std::string& text, EditRef edit,
                     InputResponse& response);

    std::string& basicText(BasicField field);
    std::size_t editIndex(EditRef edit) const;

    const DataFilePaths& paths_;
    const Language& language_;
    const FourLegTexts& texts_;

    Project project_;
    CapacityTables tables_;
    ApproachPce approachPce_{};
    bool dirty_ = false;
    ChangeFlags changeFlags_;
    std::array<bool, kEdits> modified_{};
    bool automatic_ = true;
    std::string statusText_;
    Notices creationNotices_;
};

}  // namespace kvq
