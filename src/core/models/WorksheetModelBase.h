#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/computation/Capacity.h"
#include "core/files/DataFilePaths.h"
#include "core/models/FieldRules.h"
#include "core/texts/Language.h"
#include "core/texts/Notice.h"
#include "core/models/Project.h"
#include "core/models/WorksheetInput.h"

namespace kvq {

// The computation routines of one worksheet kind; both kinds share these signatures.
struct WorksheetRoutines {
    void (*flowRates)(Sheet&, const ApproachPce&, ResultMarks);
    void (*updateMovement)(Sheet&, int, const ApproachPce&, ResultMarks);
    void (*carConflictVolumes)(Sheet&, ResultMarks);
    void (*motorcycleConflictVolumes)(Sheet&, ResultMarks);
    void (*results)(Sheet&, const CapacityTables&, ResultMarks);
};

// What sets the inputs of one worksheet kind apart from the other's.
struct WorksheetRules {
    WorksheetKind kind = WorksheetKind::FourLeg;
    int approaches = 4;  // lanes and grades of approaches 1 to this; the others are disabled and show "0" lanes
    std::vector<int> conflictColumns;  // capacity columns with conflict and gap edits
    std::vector<CheckBox> checkBoxes;
    std::vector<int> unusedMovements;  // their volume cells are disabled and hold "0"
    bool rereadsPceTable = false;      // the equivalent table is read again for each approach's equivalents
    int defaultMedian = 0;
    WorksheetRoutines routines{};
};

// The texts of the shared input rules, as the kind's texts word them.
struct WorksheetWording {
    std::vector<FieldMessages> lanes;   // by approach from 1
    std::vector<FieldMessages> grades;  // by approach from 1
    FieldMessages speed;
    FieldMessages angle;
    FieldMessages volume;
    std::string medianInvalid;  // a project whose median is neither item of the list
    std::string unusedVolume;   // a project with a volume in a movement the kind does not use
    std::string toManualMessage;
    std::string manualStatus;
    std::string toAutomaticMessage;
    std::string automaticStatus;
    std::string initialStatus;

    // The wording both kinds' text sets hold under the same names; lanes, grades
    // and what a kind has of its own are set by the caller.
    template <class Texts> static WorksheetWording common(const Texts& texts)
    {
        WorksheetWording wording;
        wording.speed = texts.speed;
        wording.angle = texts.angle;
        wording.volume = texts.volume;
        wording.medianInvalid = texts.medianInvalid;
        wording.toManualMessage = texts.toManualMessage;
        wording.manualStatus = texts.manualStatus;
        wording.toAutomaticMessage = texts.toAutomaticMessage;
        wording.automaticStatus = texts.automaticStatus;
        wording.initialStatus = texts.initialStatus;
        return wording;
    }
};

// The state and input rules that the worksheets of both kinds share: the
// project, its tables and equivalents, the change tracking, the computation
// mode and the entries of every field but the volumes.
class WorksheetModelBase {
public:
    const Notices& creationNotices() const { return creationNotices_; }

    // A project read from a file, already checked for layout: its texts are
    // taken as they stand, the title panel keeps its caption, and nothing is
    // unsaved; the equivalents follow the loaded grades while the results stay
    // as stored. A value outside its field's rules is reported (once per
    // message) and reset as a refused entry would be: the default computes as
    // entered and the worksheet counts as changed. Fields the kind does not have
    // keep what the worksheet shows. The project must be of the worksheet's kind.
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
    ResultMarks marks() const { return language_.resultMarks; }

protected:
    // The creation steps: reads the three tables and the equivalents of each
    // approach (a notice per failed reading), then computes the results of the
    // form's defaults. The paths and language must outlive the model; the paths
    // are read at each use, since the equivalent-table dialog may change slot 5.
    WorksheetModelBase(const DataFilePaths& paths, const Language& language, WorksheetRules rules,
                       WorksheetWording wording, const Date& today, std::string title);
    ~WorksheetModelBase() = default;
    WorksheetModelBase(const WorksheetModelBase&) = default;

    Sheet& editableSheet() { return project_.sheet; }
    const WorksheetWording& wording() const { return wording_; }
    bool movementInUse(int movement) const;

    void markModified(InputResponse& response);
    void computeFlowRates(InputResponse& response);
    void updateMovement(int movement, InputResponse& response);
    void computeConflictVolumes(InputResponse& response);
    void computeResults(InputResponse& response);
    void updateResults(InputResponse& response);  // in automatic mode only

    // Takes a committed text, or the field's default with the warning of the refusal.
    void takeText(NumericField field, const FieldMessages& messages, std::string_view text, std::string& into,
                  InputResponse& response);

    static constexpr int kMaxApproaches = 4;
    static constexpr int kVolumeCells = 48;

private:
    // The speed and angle up-downs: a step within the field's range, then the results.
    InputResponse stepRoadDesign(NumericField field, EditRef edit, std::string& text, int step);

    static constexpr int kEdits = 9 + kMaxApproaches + kMaxApproaches + 1 + 1 + kVolumeCells + 8 + 8 + 8;

    std::size_t approachIndex(int approach) const;
    void readTable(TableKind kind, LookupTable& into, Notices& notices);
    void computeEquivalents(InputResponse& response);
    void afterLanes(int approach, InputResponse& response);
    void afterGrade(int approach, InputResponse& response);

    // Resets a loaded text outside its field's rules; true when it did.
    bool resetLoaded(NumericField field, const std::string& message, std::string& text, EditRef edit,
                     InputResponse& response);
    // Restores what a loaded project cannot hold for the kind.
    void keepAbsentFields(const Sheet& shown);

    std::string& basicText(BasicField field);
    std::size_t editIndex(EditRef edit) const;

    const DataFilePaths& paths_;
    const Language& language_;
    WorksheetRules rules_;
    WorksheetWording wording_;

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
