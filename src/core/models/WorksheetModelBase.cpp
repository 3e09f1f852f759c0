/*
 * Holds one worksheet's state: its Project, the lookup tables, the per-approach equivalents, the
 * computation mode and the unsaved-change flags. Each input is checked with FieldRules, marks the
 * worksheet modified and reruns the part of one chain that depends on it: equivalents, flow rates,
 * movement updates, conflict volumes, results. Every chain step runs through the WorksheetRules
 * routines, so the two worksheet kinds differ only in the rules and wording they pass in. Results
 * and the report follow inputs only in automatic mode, while calculate runs them in either mode.
 */
#include "core/models/WorksheetModelBase.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kvq {

namespace {

// The project file keeps one basic-data text a line.
std::string singleLine(std::string_view text)
{
    // Each CR and each LF becomes its own space, so "a\r\nb" becomes "a  b" with two spaces and
    // the length never changes.
    std::string line(text);
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return line;
}

void addOnce(Notices& notices, const Notice& notice)
{
    // A load that resets many fields with the same message shows that message once; this relies on
    // Notice equality.
    if (std::find(notices.begin(), notices.end(), notice) == notices.end())
        notices.push_back(notice);
}

template <typename T>
bool contains(const std::vector<T>& values, T value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

WorksheetModelBase::WorksheetModelBase(const DataFilePaths& paths, const Language& language, WorksheetRules rules,
                                       WorksheetWording wording, const Date& today, std::string title)
    : paths_(paths),
      language_(language),
      rules_(std::move(rules)),
      wording_(std::move(wording)),
      statusText_(wording_.initialStatus)
{
    project_.kind = rules_.kind;
    project_.date = today;
    project_.title = std::move(title);
    Sheet& sheet = project_.sheet;
    sheet.median = rules_.defaultMedian;
    // Lanes of approaches the kind lacks are "0", which for a T-intersection is the fourth lanes
    // text.
    for (int a = rules_.approaches; a < kMaxApproaches; ++a)
        sheet.lanes[static_cast<std::size_t>(a)] = "0";

    // A failed reading does not stop creation: each one leaves a notice in creationNotices_ and
    // stores whatever table the reading returned.
    readTable(TableKind::PotentialCapacity, tables_.potentialCapacity, creationNotices_);
    readTable(TableKind::Impedance, tables_.impedance, creationNotices_);
    readTable(TableKind::Pce, tables_.pce, creationNotices_);
    InputResponse response;
    // The notices from computing equivalents come from its rereads of the equivalent table, when
    // the kind rereads it, and they join the creation notices.
    computeEquivalents(response);
    creationNotices_.insert(creationNotices_.end(), response.notices.begin(), response.notices.end());

    // These routines are called directly rather than through updateResults, so the form's defaults
    // get results whatever the mode and no response is built.
    rules_.routines.carConflictVolumes(sheet, marks());
    rules_.routines.motorcycleConflictVolumes(sheet, marks());
    rules_.routines.results(sheet, tables_, marks());
}

InputResponse WorksheetModelBase::load(const Project& project)
{
    if (project.kind != rules_.kind)
        throw std::invalid_argument("a project of the other kind");
    // Copied before the overwrite, because the model keeps its own title and keepAbsentFields
    // takes from this copy the values the kind has no field for.
    const Sheet shown = project_.sheet;
    std::string title = project_.title;
    project_ = project;
    project_.title = std::move(title);
    keepAbsentFields(shown);
    for (auto* text : {&project_.basic.analyst, &project_.basic.agency, &project_.basic.client,
                       &project_.basic.period, &project_.basic.location, &project_.basic.year,
                       &project_.basic.abstract, &project_.basic.majorStreet, &project_.basic.minorStreet})
        *text = singleLine(*text);
    // Cleared before the checks below, so that afterwards only the fields that had to be reset are
    // flagged as modified.
    dirty_ = false;
    changeFlags_ = {};
    modified_.fill(false);

    InputResponse response;
    Sheet& sheet = project_.sheet;
    bool lanesReset = false;
    bool gradeReset = false;
    bool otherReset = false;
    for (int a = 1; a <= rules_.approaches; ++a) {
        std::size_t i = approachIndex(a);
        lanesReset |= resetLoaded(NumericField::Lanes, wording_.lanes[i].range, sheet.lanes[i], {EditRef::Lanes, a},
                                  response);
    }
    for (int a = 1; a <= rules_.approaches; ++a) {
        std::size_t i = approachIndex(a);
        gradeReset |= resetLoaded(NumericField::Grade, wording_.grades[i].range, sheet.grades[i], {EditRef::Grade, a},
                                  response);
    }
    otherReset |= resetLoaded(NumericField::Speed, wording_.speed.range, sheet.speed, {EditRef::Speed}, response);
    otherReset |= resetLoaded(NumericField::Angle, wording_.angle.range, sheet.angle, {EditRef::Angle}, response);
    if (sheet.median != 0 && sheet.median != 1) {
        addOnce(response.notices, {NoticeKind::Warning, wording_.medianInvalid, Beep::Exclamation});
        sheet.median = rules_.defaultMedian;
        otherReset = true;
    }
    std::vector<int> volumeMovements;
    for (int m = 1; m <= 12; ++m)
        for (int c = 0; c < 4; ++c) {
            int index = cell::volume(c, m);
            std::string& text = sheet.cells[static_cast<std::size_t>(index)];
            bool reset = false;
            if (movementInUse(m)) {
                reset = resetLoaded(NumericField::Volume, wording_.volume.range, text, {EditRef::Volume, index},
                                    response);
            } else if (text != "0") {
                // The cell is disabled: nobody could change such a volume.
                addOnce(response.notices, {NoticeKind::Warning, wording_.unusedVolume, Beep::Exclamation});
                text = "0";
                noteTyping({EditRef::Volume, index});
                reset = true;
            }
            // Cells run class by class inside each movement, so comparing with the last entry is
            // enough to list each movement once.
            if (reset && (volumeMovements.empty() || volumeMovements.back() != m))
                volumeMovements.push_back(m);
        }

    // The equivalents of the grades as loaded, for the next volume entry; the
    // results stay as stored unless a value had to be reset.
    computeEquivalents(response);
    // Only what a reset made stale is recomputed. A reset grade needs new flow rates for every
    // movement, a reset volume only its own movement, and a reset lane count or volume needs the
    // conflict volumes. For example, a loaded lane count of "9" becomes "2" and is flagged, which
    // reruns the conflict volumes and, in automatic mode, the results.
    if (gradeReset)
        computeFlowRates(response);
    for (int m : volumeMovements)
        updateMovement(m, response);
    if (lanesReset || !volumeMovements.empty())
        computeConflictVolumes(response);
    // With nothing reset, the response leaves markModified false and the stored results stand.
    if (lanesReset || gradeReset || otherReset || !volumeMovements.empty()) {
        markModified(response);
        updateResults(response);
    }
    // The report is rewritten after every load, in either mode.
    response.rewriteReport = true;
    return response;
}

void WorksheetModelBase::noteTyping(EditRef edit)
{
    modified_[editIndex(edit)] = true;
}

InputResponse WorksheetModelBase::basicDataKey(BasicField field, std::string_view text, bool enter)
{
    InputResponse response;
    // The flag stays set until the next load or save, so typing the saved text back still counts
    // as a change.
    bool& modified = modified_[editIndex({EditRef::Basic, static_cast<int>(field)})];
    std::string line = singleLine(text);
    // A pasted line break is shown back in the field as the space it became.
    if (line != text)
        response.fieldText = line;
    std::string& stored = basicText(field);
    if (line != stored) {
        stored = std::move(line);
        modified = true;
    }
    // A field that is unchanged and was never modified gets an empty response.
    if (!modified)
        return response;
    markModified(response);
    // The report shows the basic data, in either mode.
    response.rewriteReport = enter;
    return response;
}

InputResponse WorksheetModelBase::changeDate(const Date& date)
{
    InputResponse response;
    project_.date = date;
    markModified(response);
    // Nothing is recomputed for the date, but the report is rewritten whatever the mode.
    response.rewriteReport = true;
    return response;
}

InputResponse WorksheetModelBase::commitLanes(int approach, std::string_view text)
{
    std::size_t i = approachIndex(approach);
    InputResponse response;
    // Flagged before the check, so a refused entry, stored as its default, still counts as typed.
    noteTyping({EditRef::Lanes, approach});
    markModified(response);
    takeText(NumericField::Lanes, wording_.lanes[i], text, project_.sheet.lanes[i], response);
    afterLanes(approach, response);
    return response;
}

InputResponse WorksheetModelBase::commitGrade(int approach, std::string_view text)
{
    std::size_t i = approachIndex(approach);
    InputResponse response;
    noteTyping({EditRef::Grade, approach});
    markModified(response);
    takeText(NumericField::Grade, wording_.grades[i], text, project_.sheet.grades[i], response);
    afterGrade(approach, response);
    return response;
}

InputResponse WorksheetModelBase::commitSpeed(std::string_view text)
{
    InputResponse response;
    noteTyping({EditRef::Speed});
    markModified(response);
    takeText(NumericField::Speed, wording_.speed, text, project_.sheet.speed, response);
    // Only the results follow a change of speed; no earlier step of the chain is rerun.
    updateResults(response);
    return response;
}

InputResponse WorksheetModelBase::commitAngle(std::string_view text)
{
    InputResponse response;
    noteTyping({EditRef::Angle});
    markModified(response);
    takeText(NumericField::Angle, wording_.angle, text, project_.sheet.angle, response);
    // The angle enters no computation; the report shows it.
    updateResults(response);
    return response;
}

InputResponse WorksheetModelBase::stepLanes(int approach, int step)
{
    std::size_t i = approachIndex(approach);
    InputResponse response;
    std::string& lanes = project_.sheet.lanes[i];
    // Steps from the stored text, so a lane count of "6" stepped up stays "6" and is still flagged
    // and marked modified.
    lanes = steppedText(NumericField::Lanes, lanes, step);
    response.fieldText = lanes;
    noteTyping({EditRef::Lanes, approach});
    // Like the other up-downs, so that Save is offered for the change.
    markModified(response);
    afterLanes(approach, response);
    return response;
}

InputResponse WorksheetModelBase::stepSpeed(int step)
{
    return stepRoadDesign(NumericField::Speed, {EditRef::Speed}, project_.sheet.speed, step);
}

InputResponse WorksheetModelBase::stepAngle(int step)
{
    return stepRoadDesign(NumericField::Angle, {EditRef::Angle}, project_.sheet.angle, step);
}

InputResponse WorksheetModelBase::stepRoadDesign(NumericField field, EditRef edit, std::string& text, int step)
{
    InputResponse response;
    // Shared by the speed and angle up-downs: the stepped text goes back to the field and its
    // up-down, and only the results follow.
    markModified(response);
    noteTyping(edit);
    text = steppedText(field, text, step);
    response.fieldText = text;
    updateResults(response);
    return response;
}

InputResponse WorksheetModelBase::changeMedian(int index)
{
    if (index != 0 && index != 1)
        throw std::out_of_range("median item " + std::to_string(index));
    InputResponse response;
    // The median is tracked in changeFlags_ rather than by an edit flag, as it has no EditRef; the
    // same holds for the check boxes.
    changeFlags_.median = true;
    project_.sheet.median = index;
    markModified(response);
    updateResults(response);
    return response;
}

InputResponse WorksheetModelBase::clickCheckBox(CheckBox box, bool checked)
{
    // A box the kind does not show throws, such as Right2 or Stop4 on a T-intersection.
    if (!contains(rules_.checkBoxes, box))
        throw std::out_of_range("check box " + std::to_string(static_cast<int>(box)));
    InputResponse response;
    Sheet& sheet = project_.sheet;
    switch (box) {
    case CheckBox::Right1:
        changeFlags_.right1 = true;
        sheet.exclusiveRight1 = checked;
        break;
    case CheckBox::Right2:
        changeFlags_.right2 = true;
        sheet.exclusiveRight2 = checked;
        break;
    case CheckBox::Stop3:
        changeFlags_.stop3 = true;
        sheet.stop3 = checked;
        break;
    case CheckBox::Stop4:
        changeFlags_.stop4 = true;
        sheet.stop4 = checked;
        break;
    }
    markModified(response);
    // An exclusive right-turn lane takes its right turn out of the conflicting volumes.
    if (box == CheckBox::Right1 || box == CheckBox::Right2)
        computeConflictVolumes(response);
    updateResults(response);
    return response;
}

InputResponse WorksheetModelBase::calculate()
{
    InputResponse response;
    // Runs the results whatever the mode and rewrites the report, without marking the worksheet
    // modified.
    computeResults(response);
    response.rewriteReport = true;
    return response;
}

ModeSwitch WorksheetModelBase::switchMode()
{
    automatic_ = !automatic_;
    // The message and status name the mode just entered.
    statusText_ = automatic_ ? wording_.automaticStatus : wording_.manualStatus;
    return {automatic_ ? wording_.toAutomaticMessage : wording_.toManualMessage, statusText_, automatic_};
}

bool WorksheetModelBase::hasUnsavedChanges() const
{
    // Any one of the three sources counts: a recorded input, a changed choice, or an edit flag.
    return dirty_ || changeFlags_.any() || std::find(modified_.begin(), modified_.end(), true) != modified_.end();
}

void WorksheetModelBase::markSaved()
{
    dirty_ = false;
    changeFlags_ = {};
    modified_.fill(false);
}

bool WorksheetModelBase::isModified(EditRef edit) const
{
    // Throws, through editIndex, for an edit that the kind does not have.
    return modified_[editIndex(edit)];
}

bool WorksheetModelBase::movementInUse(int movement) const
{
    return !contains(rules_.unusedMovements, movement);
}

void WorksheetModelBase::markModified(InputResponse& response)
{
    dirty_ = true;
    response.markModified = true;
}

void WorksheetModelBase::computeFlowRates(InputResponse& response)
{
    // Reads the equivalents that computeEquivalents left in approachPce_, so the grades must be
    // processed first.
    rules_.routines.flowRates(project_.sheet, approachPce_, marks());
    response.recomputed.flowRates = true;
}

void WorksheetModelBase::updateMovement(int movement, InputResponse& response)
{
    // Each call appends its movement, and the window refreshes every movement in
    // recomputed.movements.
    rules_.routines.updateMovement(project_.sheet, movement, approachPce_, marks());
    response.recomputed.movements.push_back(movement);
}

void WorksheetModelBase::computeConflictVolumes(InputResponse& response)
{
    rules_.routines.carConflictVolumes(project_.sheet, marks());
    rules_.routines.motorcycleConflictVolumes(project_.sheet, marks());
    response.recomputed.conflictVolumes = true;
}

void WorksheetModelBase::computeResults(InputResponse& response)
{
    rules_.routines.results(project_.sheet, tables_, marks());
    response.recomputed.results = true;
}

void WorksheetModelBase::updateResults(InputResponse& response)
{
    // In manual mode the results and the report stay as they were until calculate.
    if (!automatic_)
        return;
    computeResults(response);
    response.rewriteReport = true;
}

void WorksheetModelBase::takeText(NumericField field, const FieldMessages& messages, std::string_view text,
                                  std::string& into, InputResponse& response)
{
    Verdict verdict = checkFieldText(field, text);
    if (verdict == Verdict::Accepted) {
        // An accepted text is stored as typed, so the volume "007" stays "007". A refused speed
        // such as "abc" becomes "70", both stored and shown in the field.
        into = text;
        return;
    }
    // The default then counts as entered, so that the inputs shown and the
    // results shown and saved agree.
    response.notices.push_back(refusalNotice(messages, verdict));
    into = fieldRange(field).defaultText;
    response.fieldText = into;
}

std::size_t WorksheetModelBase::approachIndex(int approach) const
{
    // Approaches count from 1 and stop at the kind's count, so approach 4 of a T-intersection
    // throws.
    if (approach < 1 || approach > rules_.approaches)
        throw std::out_of_range("approach " + std::to_string(approach));
    return static_cast<std::size_t>(approach - 1);
}

void WorksheetModelBase::readTable(TableKind kind, LookupTable& into, Notices& notices)
{
    // Slot 5 follows the equivalent-table dialog: read the path at each use.
    TableReading reading = readLookupTable(paths_[DataFilePaths::slotOf(kind)], kind);
    // An empty message means the reading needs no notice. A failure gives an error notice without
    // a beep, and the table is still replaced by whatever the reading returned.
    std::string message = language_.tableMessage(kind, reading.status);
    if (!message.empty())
        notices.push_back({NoticeKind::Error, std::move(message), Beep::None});
    into = std::move(reading.table);
}

void WorksheetModelBase::computeEquivalents(InputResponse& response)
{
    for (std::size_t a = 0; a < static_cast<std::size_t>(rules_.approaches); ++a) {
        // So that a table saved meanwhile takes effect at the next grade input.
        if (rules_.rereadsPceTable)
            readTable(TableKind::Pce, tables_.pce, response.notices);
        auto grade = shownNumber(project_.sheet.grades[a]);
        // A grade that shows no number is looked up as NaN, and pceForGrade decides what that
        // yields.
        approachPce_[a] = pceForGrade(tables_.pce, grade ? *grade : std::numeric_limits<float>::quiet_NaN());
    }
    response.recomputed.equivalents = true;
}

void WorksheetModelBase::afterLanes(int approach, InputResponse& response)
{
    response.sketchText = project_.sheet.lanes[approachIndex(approach)];
    // Lane counts feed the conflict volumes, which then feed the results.
    computeConflictVolumes(response);
    updateResults(response);
}

void WorksheetModelBase::afterGrade(int approach, InputResponse& response)
{
    response.sketchText = project_.sheet.grades[approachIndex(approach)];
    // The order matters: the flow rates use the equivalents just computed for the new grade.
    computeEquivalents(response);
    computeFlowRates(response);
    updateResults(response);
}

bool WorksheetModelBase::resetLoaded(NumericField field, const std::string& message, std::string& text, EditRef edit,
                                     InputResponse& response)
{
    if (checkFieldText(field, text) == Verdict::Accepted)
        return false;
    // Unlike refusalNotice, a loaded value's warning always uses the range message and the
    // exclamation beep, whatever the fault.
    addOnce(response.notices, {NoticeKind::Warning, message, Beep::Exclamation});
    text = fieldRange(field).defaultText;
    // The reset field counts as typed, so hasUnsavedChanges is true after such a load.
    noteTyping(edit);
    return true;
}

void WorksheetModelBase::keepAbsentFields(const Sheet& shown)
{
    Sheet& sheet = project_.sheet;
    // Fields that the kind has no control for keep the values the model held before the load, not
    // the values from the file.
    for (std::size_t a = static_cast<std::size_t>(rules_.approaches); a < kMaxApproaches; ++a) {
        sheet.lanes[a] = shown.lanes[a];
        sheet.grades[a] = shown.grades[a];
    }
    if (!contains(rules_.checkBoxes, CheckBox::Right1))
        sheet.exclusiveRight1 = shown.exclusiveRight1;
    if (!contains(rules_.checkBoxes, CheckBox::Right2))
        sheet.exclusiveRight2 = shown.exclusiveRight2;
    if (!contains(rules_.checkBoxes, CheckBox::Stop3))
        sheet.stop3 = shown.stop3;
    if (!contains(rules_.checkBoxes, CheckBox::Stop4))
        sheet.stop4 = shown.stop4;
}

std::string& WorksheetModelBase::basicText(BasicField field)
{
    BasicData& b = project_.basic;
    switch (field) {
    case BasicField::Analyst: return b.analyst;
    case BasicField::Agency: return b.agency;
    case BasicField::Client: return b.client;
    case BasicField::Period: return b.period;
    case BasicField::Location: return b.location;
    case BasicField::Year: return b.year;
    case BasicField::Abstract: return b.abstract;
    case BasicField::MajorStreet: return b.majorStreet;
    case BasicField::MinorStreet: return b.minorStreet;
    }
    // Reached only for a value outside the enumeration.
    throw std::out_of_range("basic-data field");
}

std::size_t WorksheetModelBase::editIndex(EditRef edit) const
{
    // The flags lie in one array, span by span: basic data from 0, lanes from 9, grades from 13,
    // speed at 17, angle at 18 and volumes from 19. After them come the car conflicts from 67, the
    // motorcycle conflicts from 75 and the critical gaps from 83, eight columns each.
    struct Span {
        int first;
        int count;
    };
    Span span{};
    switch (edit.kind) {
    case EditRef::Basic: span = {0, 9}; break;
    case EditRef::Lanes: span = {9, kMaxApproaches}; break;
    case EditRef::Grade: span = {13, kMaxApproaches}; break;
    case EditRef::Speed: span = {17, 1}; break;
    case EditRef::Angle: span = {18, 1}; break;
    case EditRef::Volume: span = {19, kVolumeCells}; break;
    case EditRef::CarConflict: span = {67, 8}; break;
    case EditRef::MotorcycleConflict: span = {75, 8}; break;
    case EditRef::CriticalGap: span = {83, 8}; break;
    }
    bool perApproach = edit.kind == EditRef::Lanes || edit.kind == EditRef::Grade;
    bool perColumn = edit.kind == EditRef::CarConflict || edit.kind == EditRef::MotorcycleConflict ||
                     edit.kind == EditRef::CriticalGap;
    // Approaches count from 1.
    int position = edit.index - (perApproach ? 1 : 0);
    // A lane or grade beyond the kind's approaches, or a conflict or gap column the kind does not
    // use (column 3 on a T-intersection), throws instead of giving an index.
    bool exists = position >= 0 && position < span.count && !(perApproach && edit.index > rules_.approaches) &&
                  !(perColumn && !contains(rules_.conflictColumns, edit.index));
    if (!exists)
        throw std::out_of_range("edit index " + std::to_string(edit.index));
    return static_cast<std::size_t>(span.first + position);
}

}  // namespace kvq
