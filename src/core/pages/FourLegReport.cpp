/*
 * Composes the four-leg worksheet's report page as HTML text from the project's sheet fields and
 * cell texts, using the shared PageText builder and the worksheetreport helpers. Every grid row
 * goes through writeGridRow, which writes a label cell, four groups of three movements and a unit
 * cell. byMovement turns a per-movement cell writer into a per-group one, so the row kinds differ
 * only in what each movement cell shows. reportPage calls the sections in page order and opens and
 * closes the tables around them, and that order keeps the tags paired.
 */
#include "core/pages/FourLegReport.h"

#include <algorithm>

#include "core/pages/WorksheetReport.h"

namespace kvq::fourleg {

namespace {

using namespace worksheetreport;

// The data tables have one label, twelve movement cells and one unit, 1 + 12 + 1 = 14 columns; the
// design rows split the same width 3 + 4 + 3 + 4.
constexpr int kColumns = 14;
constexpr const char* kMovementCell = "<td width=57 align=\"center\">";

// The capacity column of a yielding movement, or -1.
int capacityColumn(int movement)
{
    // The position in kCapacityMovements is the column k, which the capacity rows use as the index
    // into the sheet's per-column fields, such as the eight-entry conflict arrays.
    auto it = std::find(kCapacityMovements.begin(), kCapacityMovements.end(), movement);
    return it == kCapacityMovements.end() ? -1 : static_cast<int>(it - kCapacityMovements.begin());
}

void writeDirections(PageText& page, const std::string& label, const std::array<std::string, 4>& approaches)
{
    // One label cell, then one three-column cell for each of the four approaches, so each approach
    // heading spans its three movements.
    page.markup("<tr><td width=80 align=\"center\">").markup(label).markup("</td>");
    for (const auto& approach : approaches)
        page.markup("<td width=170 align=\"center\" colspan=3>").markup(approach).markup("</td>");
    page.end();
}

void plainCell(PageText& page, const std::string& word)
{
    page.markup("<td align=\"center\" colspan=3>").markup(word).markup("</td>");
}

void boldCell(PageText& page, const std::string& word)
{
    page.markup("<td align=\"center\" colspan=3><b>").markup(word).markup("</b></td>");
}

// A grid row: the label with movements 1 to 3, movements 4 to 6, 7 to 9 and 10 to 12
// as one piece each, then the unit. cellsOf(group) writes the cells of a group.
template <class Cells>
void writeGridRow(PageText& page, const ReportRowTexts& row, Cells cellsOf)
{
    // The label shares its piece with the cells of movements 1 to 3, and each group then ends a
    // piece, so a row comes out as five CRLF-ended pieces.
    page.markup("<tr><td width=80 align=\"center\">").markup(row.label).markup("</td>");
    for (int group = 0; group < 4; ++group) {
        cellsOf(group);
        page.end();
    }
    page.markup("<td width=33 align=\"center\">").markup(row.unit).markup("</td>").end();
}

template <class EachMovement>
auto byMovement(EachMovement cell)
{
    // Group g covers movements 3g+1 to 3g+3, so group 2 yields movements 7, 8 and 9.
    return [cell](int group) {
        for (int m = 3 * group + 1; m <= 3 * group + 3; ++m)
            cell(m);
    };
}

void writeMovementRow(PageText& page, const std::string& label)
{
    writeGridRow(page, {label, ""},
                 byMovement([&page](int m) { page.markup(kMovementCell).number(m).markup("</td>"); }));
}

// firstCell: the form of the movement-1 cell, which differs in the flow-rate row;
// textOf(m) is the text of movement m.
template <class TextOfMovement>
void writeVolumeRow(PageText& page, const ReportRowTexts& row, const char* firstCell, TextOfMovement textOf)
{
    writeGridRow(page, row, byMovement([&](int m) {
                     // Only movement 1 takes the caller's cell start; movements 2 to 12 use a
                     // plain centred cell.
                     page.markup(m == 1 ? firstCell : "<td align=\"center\">").value(textOf(m)).markup("</td>");
                 }));
}

// Texts of the yielding movements by capacity column; the other movements' cells are empty.
template <class TextOfColumn>
void writeCapacityRow(PageText& page, const ReportRowTexts& row, TextOfColumn textOf)
{
    writeGridRow(page, row, byMovement([&](int m) {
                     int k = capacityColumn(m);
                     page.markup(kMovementCell);
                     // A movement without a capacity column still gets an empty cell, so the row
                     // keeps all twelve columns.
                     if (k >= 0)
                         page.value(textOf(k));
                     page.markup("</td>");
                 }));
}

// Movement 1 and movement 4 in their own cells, approaches 3 and 4 across their movements.
void writeApproachRow(PageText& page, const ReportRowTexts& row, const Sheet& sheet, int (*index)(int))
{
    // index is called with the group number 0 to 3. Groups 0 and 1 put their text in the first
    // cell and pad with two empty cells; groups 2 and 3 take a single cell spanning the group's
    // three columns.
    writeGridRow(page, row, [&](int group) {
        if (group < 2) {
            page.markup(kMovementCell).value(cellText(sheet, index(group))).markup("</td>");
            page.markup(kMovementCell).markup("</td>").markup(kMovementCell).markup("</td>");
        } else {
            page.markup("<td width=170 align=\"center\" colspan=3>")
                .value(cellText(sheet, index(group)))
                .markup("</td>");
        }
    });
}

void writeDesign(PageText& page, const ReportPageTexts& t, const Sheet& sheet)
{
    // The speed and median row, and the angle row padded with two empty cells, both fill 3 + 4 + 3
    // + 4 = 14 columns.
    writeSectionHeading(page, kColumns, t.designHeading);
    page.markup("<tr><td width=170 align=\"center\" colspan=3>")
        .markup(t.speedLabel)
        .markup("</td><td width=170 align=\"center\" colspan=4>")
        .value(sheet.speed)
        .markup(t.speedUnit)
        .markup("</td><td width=170 align=\"center\" colspan=3>")
        .markup(t.medianLabel)
        .markup("</td><td width=170 align=\"center\" colspan=4>")
        .value(medianText(t, sheet.median))
        .markup("</td></tr>")
        .end();
    page.markup("<tr><td width=170 align=\"center\" colspan=3>")
        .markup(t.angleLabel)
        .markup("</td><td width=170 align=\"center\" colspan=4>")
        .value(sheet.angle)
        .markup(t.angleUnit)
        .markup("</td><td width=170 align=\"center\" colspan=3></td>")
        .markup("<td width=170 align=\"center\" colspan=4></td></tr>")
        .end();
    writeDirections(page, t.inputDirectionsLabel, t.inputApproaches);

    // Approaches 1 and 2 always read as having no sign; only approaches 3 and 4 take stop or yield
    // from the sheet, shown in bold.
    page.markup("<tr><td align=\"center\">").markup(t.signLabel).markup("</td>");
    plainCell(page, t.none);
    plainCell(page, t.none);
    page.end();
    boldCell(page, sheet.stop3 ? t.stop : t.yield);
    page.end();
    boldCell(page, sheet.stop4 ? t.stop : t.yield);
    page.end();

    // The label piece ends at once. Approaches 1 and 2 show the right-lane word in bold when their
    // sheet flag is set, and approaches 3 and 4 always show the no-lane word.
    page.markup("<tr><td align=\"center\">").markup(t.rightLaneLabel).markup("</td>").end();
    boldCell(page, sheet.exclusiveRight1 ? t.rightLane : t.none);
    page.end();
    boldCell(page, sheet.exclusiveRight2 ? t.rightLane : t.none);
    plainCell(page, t.none);
    plainCell(page, t.none);
    page.end();

    page.markup("<tr><td align=\"center\">").markup(t.lanesLabel).markup("</td>");
    // One three-column cell for each entry of sheet.lanes; the grades row below ends with a
    // percent unit cell that the lanes row does not have.
    for (const auto& lanes : sheet.lanes)
        page.markup("<td align=\"center\" colspan=3>").value(lanes).markup("</td>");
    page.end();
    page.markup("<tr><td align=\"center\">").markup(t.gradeLabel).markup("</td>");
    for (const auto& grade : sheet.grades)
        page.markup("<td align=\"center\" colspan=3>").value(grade).markup("</td>");
    page.markup("<td>%</td>").end();
}

void writeVolumes(PageText& page, const ReportPageTexts& t, const Sheet& sheet)
{
    writeSectionHeading(page, kColumns, t.volumeHeading);
    writeMovementRow(page, t.movementLabel);
    // Vehicle classes are indexed by c, which is passed as cell::volume's first argument: 0 for
    // cars up to 3 for motorcycles.
    const ReportRowTexts* classes[] = {&t.car, &t.largeVehicle, &t.trailer, &t.motorcycle};
    for (int c = 0; c < 4; ++c)
        writeVolumeRow(page, *classes[c], kMovementCell,
                       [&](int m) -> const std::string& { return cellText(sheet, cell::volume(c, m)); });
    writeVolumeRow(page, t.vehicles, kMovementCell,
                   [&](int m) -> const std::string& { return cellText(sheet, cell::vehicles(m)); });
    // The flow-rate row's first cell is written without the fixed width that the other volume rows
    // give to movement 1.
    writeVolumeRow(page, t.flowRate, "<td align=\"center\">",
                   [&](int m) -> const std::string& { return cellText(sheet, cell::flowRate(m)); });
}

void writeConflicts(PageText& page, const ReportPageTexts& t, const Sheet& sheet)
{
    writeSectionHeading(page, kColumns, t.conflictHeading);
    // The returned reader keeps a reference to the sheet's array, so it is valid only while the
    // sheet lives; k is the column from capacityColumn.
    auto fromFields = [](const std::array<std::string, 8>& fields) {
        return [&fields](int k) -> const std::string& { return fields[static_cast<std::size_t>(k)]; };
    };
    writeCapacityRow(page, t.carConflict, fromFields(sheet.carConflict));
    writeCapacityRow(page, t.motorcycleConflict, fromFields(sheet.motorcycleConflict));
    writeCapacityRow(page, t.criticalGap, fromFields(sheet.criticalGap));
}

void writeResults(PageText& page, const ReportPageTexts& t, const Sheet& sheet)
{
    page.markup(kTableStart).end();
    writeSectionHeading(page, kColumns, t.resultHeading);
    writeDirections(page, t.resultDirectionsLabel, t.resultApproaches);
    writeMovementRow(page, t.movementLabel);
    // Wraps a cell-index function so that capacity column k reads the sheet's text at index(k).
    auto fromCells = [&sheet](int (*index)(int)) {
        return [&sheet, index](int k) -> const std::string& { return cellText(sheet, index(k)); };
    };
    writeCapacityRow(page, t.potentialCapacity, fromCells(cell::potentialCapacity));
    writeCapacityRow(page, t.volumeToCapacity, fromCells(cell::volumeToCapacity));
    writeCapacityRow(page, t.impedance, fromCells(cell::impedance));
    writeCapacityRow(page, t.movementCapacity, fromCells(cell::movementCapacity));
    writeApproachRow(page, t.sharedLaneCapacity, sheet, cell::sharedLaneCapacity);
    writeApproachRow(page, t.reserveCapacity, sheet, cell::reserveCapacity);
    writeApproachRow(page, t.levelOfService, sheet, cell::levelOfService);
}

}  // namespace

std::string reportPage(const Project& project, const ReportPictures& pictures, const ReportTexts& texts)
{
    const ReportPageTexts& t = texts.fourLeg;
    PageText page;
    // writePageHead leaves a data table open. The title and basic data rows fill it, and it is
    // closed here before the design, volume and conflict table starts.
    writePageHead(page, t.head, pictures);
    writeTitleRow(page, project.title);
    writeBasicDataRows(page, texts.basic, project, t.basicValueWidth);
    page.markup("</table>").end();
    page.markup(kTableStart).end();
    writeDesign(page, t, project.sheet);
    writeVolumes(page, t, project.sheet);
    writeConflicts(page, t, project.sheet);
    page.markup("</table>").end();
    writeResults(page, t, project.sheet);
    page.markup("</table>").end();
    page.markup("</body></html>").end();
    return page.text();
}

}  // namespace kvq::fourleg
