/*
 * Builds the four-leg worksheet by handing WorksheetModelBase the rules and wording for four
 * approaches, all eight capacity columns and all four check boxes. It adds the commit of a single
 * volume cell, which refreshes only the movement of that cell.
 */
#include "core/models/FourLegModel.h"

#include <stdexcept>

#include "core/computation/FourLeg.h"

namespace kvq {

namespace {

WorksheetRules fourLegRules()
{
    WorksheetRules rules;
    rules.kind = WorksheetKind::FourLeg;
    rules.approaches = 4;
    rules.conflictColumns = {0, 1, 2, 3, 4, 5, 6, 7};
    rules.checkBoxes = {CheckBox::Right1, CheckBox::Right2, CheckBox::Stop3, CheckBox::Stop4};
    // The four-leg worksheet reads "KVQPcu.ini" again each time it computes equivalents.
    rules.rereadsPceTable = true;
    rules.defaultMedian = 0;  // divided, in both builds
    rules.routines = {fourleg::computeFlowRates, fourleg::updateMovement, fourleg::computeCarConflictVolumes,
                      fourleg::computeMotorcycleConflictVolumes, fourleg::computeResults};
    return rules;
}

WorksheetWording fourLegWording(const FourLegTexts& texts)
{
    WorksheetWording wording = WorksheetWording::common(texts);
    // Each approach has its own lane and grade messages, copied from the texts in approach order.
    wording.lanes.assign(texts.lanes.begin(), texts.lanes.end());
    wording.grades.assign(texts.grades.begin(), texts.grades.end());
    return wording;
}

}  // namespace

FourLegModel::FourLegModel(const DataFilePaths& paths, const Language& language, const FourLegTexts& texts,
                           const Date& today, bool chosenKindIsFourLeg)
    : WorksheetModelBase(paths, language, fourLegRules(), fourLegWording(texts), today,
                         chosenKindIsFourLeg ? texts.title : std::string()),
      texts_(texts)
{
}

InputResponse FourLegModel::commitVolume(int cellIndex, std::string_view text)
{
    if (cellIndex < 0 || cellIndex >= kVolumeCells)
        throw std::out_of_range("volume cell " + std::to_string(cellIndex));
    InputResponse response;
    markModified(response);
    takeText(NumericField::Volume, wording().volume, text, editableSheet().cells[static_cast<std::size_t>(cellIndex)],
             response);
    // A cell index is 12c + m - 1, so the movement is the index modulo 12 plus one: cell 17 is
    // class 1, movement 6. Only that movement's vehicles and flow rate are refreshed, before the
    // conflict volumes and, in automatic mode, the results.
    updateMovement(cellIndex % 12 + 1, response);
    computeConflictVolumes(response);
    updateResults(response);
    return response;
}

}  // namespace kvq
