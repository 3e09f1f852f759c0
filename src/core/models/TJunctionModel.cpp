/*
 * Builds the T-intersection worksheet on WorksheetModelBase with three approaches, capacity
 * columns 1, 2 and 4, the Right1 and Stop3 check boxes, and every movement that usesMovement
 * rejects listed as unused. Volume input differs from the four-leg model: every commit, even of
 * one cell, rechecks the whole grid through commitVolumes. The check stops at the first refusal
 * that is not an emptied cell.
 */
#include "core/models/TJunctionModel.h"

#include <stdexcept>

#include "core/computation/TJunction.h"

namespace kvq {

namespace {

constexpr int kApproaches = 3;
constexpr int kCheckedMovements = 9;  // movements 10 to 12 are never examined

WorksheetRules tJunctionRules(int defaultMedian)
{
    WorksheetRules rules;
    rules.kind = WorksheetKind::TJunction;
    rules.approaches = kApproaches;
    // Capacity columns index kCapacityMovements, whose entries 1, 2 and 4 hold these movements.
    rules.conflictColumns = {1, 2, 4};  // movements 4, 7 and 9
    rules.checkBoxes = {CheckBox::Right1, CheckBox::Stop3};
    // Movements 1, 6, 8, 10, 11 and 12 land here, which makes movementInUse false for all their
    // cells.
    for (int m = 1; m <= 12; ++m)
        if (!TJunctionModel::usesMovement(m))
            rules.unusedMovements.push_back(m);
    rules.rereadsPceTable = false;  // read once, at creation
    rules.defaultMedian = defaultMedian;
    rules.routines = {tjunction::computeFlowRates, tjunction::updateMovement, tjunction::computeCarConflictVolumes,
                      tjunction::computeMotorcycleConflictVolumes, tjunction::computeResults};
    return rules;
}

WorksheetWording tJunctionWording(const TJunctionTexts& texts)
{
    WorksheetWording wording = WorksheetWording::common(texts);
    wording.lanes.assign(kApproaches, texts.lanes);
    wording.grades.assign(kApproaches, texts.grade);
    wording.unusedVolume = texts.unusedVolume;
    return wording;
}

}  // namespace

TJunctionModel::TJunctionModel(const DataFilePaths& paths, const Language& language, const TJunctionTexts& texts,
                               const Date& today, bool chosenKindIsTJunction)
    : WorksheetModelBase(paths, language, tJunctionRules(texts.defaultMedian), tJunctionWording(texts), today,
                         chosenKindIsTJunction ? texts.title : texts.formTitle),
      texts_(texts)
{
}

bool TJunctionModel::usesMovement(int movement)
{
    switch (movement) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 9: return true;
    default: return false;
    }
}

VolumeGridResponse TJunctionModel::commitVolumes(const VolumeTexts& shown)
{
    VolumeGridResponse response;
    markModified(response);
    Sheet& sheet = editableSheet();
    auto cellText = [&](int index) -> std::string& { return sheet.cells[static_cast<std::size_t>(index)]; };
    auto shownText = [&](int index) -> const std::string& { return shown[static_cast<std::size_t>(index)]; };

    bool stopped = false;
    for (int m = 1; m <= 12; ++m) {
        // Fixed once per movement, so a refusal in the middle of a movement skips its later cells
        // but still lets that movement be updated below. It does not test movementInUse, so the
        // disabled movements 1, 6 and 8 are updated too as long as no stop has come.
        const bool examined = !stopped && m <= kCheckedMovements;
        for (int c = 0; c < 4; ++c) {
            int index = cell::volume(c, m);
            if (stopped || !examined || !movementInUse(m)) {
                // Disabled, never examined, or after a stop: the model's text stands.
                if (shownText(index) != cellText(index))
                    response.resetCells.push_back(index);
                continue;
            }
            Verdict verdict = checkFieldText(NumericField::Volume, shownText(index));
            if (verdict == Verdict::Accepted) {
                cellText(index) = shownText(index);
                continue;
            }
            response.notices.push_back(refusalNotice(wording().volume, verdict));
            cellText(index) = fieldRange(NumericField::Volume).defaultText;
            response.resetCells.push_back(index);
            // An emptied cell lets the check go on to the next cell. By contrast "12a" in a cell
            // of movement 4 stops here: the remaining cells of movement 4 and every cell of
            // movements 5 to 12 go back to the model's text. Movement 4 is still updated with its
            // "0".
            stopped = verdict != Verdict::Empty;
        }
        // Also the movement that stopped the check, so that its cells agree with
        // the volumes shown.
        if (examined)
            updateMovement(m, response);
    }
    computeConflictVolumes(response);
    // A refusal that stopped the check computes with its "0" as an entry of it would.
    updateResults(response);
    return response;
}

VolumeGridResponse TJunctionModel::commitVolume(int cellIndex, std::string_view text)
{
    if (cellIndex < 0 || cellIndex >= kVolumeCells)
        throw std::out_of_range("volume cell " + std::to_string(cellIndex));
    // The other cells show the model's own texts, so only the text of this cell is new to the grid
    // check.
    VolumeTexts shown = volumeTexts();
    shown[static_cast<std::size_t>(cellIndex)] = text;
    return commitVolumes(shown);
}

VolumeTexts TJunctionModel::volumeTexts() const
{
    VolumeTexts texts;
    // The first 48 cells are the volumes, since cell::volume runs from 0 to 47.
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = sheet().cells[i];
    return texts;
}

}  // namespace kvq
