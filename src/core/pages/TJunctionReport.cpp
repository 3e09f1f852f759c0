/*
 * Composes the T-intersection worksheet's report page with the same shared builders as the
 * four-leg page, but over three approaches and nine movements. Grid rows go through writeGridRow
 * with three groups of three movements. Volume rows draw movements 1, 6 and 8 as "-", and only
 * movements 4, 7 and 9 carry capacity values. reportPage writes the sections in page order and
 * opens and closes the tables around them, and that order keeps the tags paired.
 */
#include "core/pages/TJunctionReport.h"

#include "core/pages/WorksheetReport.h"

namespace kvq::tjunction {

namespace {

using namespace worksheetreport;

// The data tables have one label, nine movement cells and one unit, 1 + 9 + 1 = 11 columns; the
// design rows split the same width 2 + 3 + 3 + 3.
constexpr int kColumns = 11;
constexpr const char* kNarrowCell = "<td width=57 align=\"center\">";
constexpr const char* kPlainCell = "<td align=\"center\">";

// Capacity column of movements 4, 7 and 9, or -1 for a movement that has none here.
int capacityColumn(int movement)
{
    // The returned column indexes the sheet's per-column fields, such as the eight-entry conflict
    // arrays, so columns 0, 3, 5, 6 and 7 are never read on this page.
    switch (movement) {
    case 4: return 1;
    case 7: return 2;
    case 9: return 4;
    default: return -1;
    }
}

void writeDirections(PageText& page, const std::string& label, const std::array<std::string, 4>& approaches)
{
    page.markup("<tr><td width=132 align=\"center\">").markup(label).markup("</td>");
    // Only the first three of the four approach texts are shown.
    for (int a = 0; a < 3; ++a)
        page.markup("<td width=250 align=\"center\" colspan=3>")
            .markup(approaches[static_cast<std::size_t>(a)])
            .markup("</td>");
    page.end();
}

void plainWordCell(PageText& page, const std::string& word)
{
    page.markup("<td align=\"center\" colspan=3>").markup(word).markup("</td>");
}

// A grid row: the label with movements 1 to 3, movements 4 to 6 and 7 to 9 as one
// piece each, then the unit. cellsOf(group) writes the cells of a group.
template <class Cells>
void writeGridRow(PageText& page, const ReportRowTexts& row, Cells cellsOf)
{
    // The label shares its piece with movements 1 to 3, so a row comes out as four CRLF-ended
    // pieces.
    page.markup("<tr><td width=130 align=\"center\">").markup(row.label).markup("</td>");
    for (int group = 0; group < 3; ++group) {
        cellsOf(group);
        page.end();
    }
    page.markup("<td width=33 align=\"center\">").markup(row.unit).markup("</td>").end();
}

template <class EachMovement>
auto byMovement(EachMovement cell)
{
    // Group g covers movements 3g+1 to 3g+3, so group 1 yields movements 4, 5 and 6.
    return [cell](int group) {
        for (int m = 3 * group + 1; m <= 3 * group + 3; ++m)
            cell(m);
    };
}

void writeMovementRow(PageText& page, const std::string& label, const char* cellStart)
{
    // cellStart sets the width of every header cell: 60 in the volume section and 57 in the
    // results.
    writeGridRow(page, {label, ""}, byMovement([&](int m) { page.markup(cellStart).number(m).markup("</td>"); }));
}

// Movements 1, 6 and 8 do not exist at a T-intersection and show "-" whatever their
// cells hold. textOf(m) is the text of movement m.
template <class TextOfMovement>
void writeVolumeRow(PageText& page, const ReportRowTexts& row, const char* firstCell, TextOfMovement textOf)
{
    writeGridRow(page, row, byMovement([&](int m) {
                     // firstCell shapes only movement 1's cell, which always holds "-"; the row's
                     // texts are never read for movements 1, 6 and 8.
                     if (m == 1)
                         page.markup(firstCell).markup("-</td>");
                     else if (m == 6 || m == 8)
                         page.markup(kPlainCell).markup("-</td>");
                     else
                         page.markup(kPlainCell).value(textOf(m)).markup("</td>");
                 }));
}

// Movements 4, 7 and 9 by capacity column; missing marks the movements that do not
// exist (movements 1 and 8), the others are empty.
template <class TextOfColumn>
void writeCapacityRow(PageText& page, const ReportRowTexts& row, const char* missing, TextOfColumn textOf)
{
    writeGridRow(page, row, byMovement([&](int m) {
                     int k = capacityColumn(m);
                     page.markup(kNarrowCell);
                     // Movement 6 stays empty here rather than taking the missing mark, and
                     // movements 2, 3 and 5 are empty too.
                     if (k >= 0)
                         page.value(textOf(k));
                     else if (m == 1 || m == 8)
                         page.markup(missing);
                     page.markup("</td>");
                 }));
}

// Movement 4 in its own cell, approach 3 across movements 7 to 9.
void writeApproachRow(PageText& page, const ReportRowTexts& row, const Sheet& sheet, int (*index)(int))
{
    writeGridRow(page, row, [&](int group) {
        // Group 0 is three empty cells. index(0) fills the first cell of movement 4's group and
        // index(1) spans movements 7 to 9, so only the first two indices are read.
        switch (group) {
        case 0:
            for (int i = 0; i < 3; ++i)
                page.markup(kNarrowCell).markup("</td>");
            break;
        case 1:
            page.markup(kNarrowCell).value(cellText(sheet, index(0))).markup("</td>");
            page.markup(kNarrowCell).markup("</td>").markup(kNarrowCell).markup("</td>");
            break;
        default:
            page.markup("<td width=250 align=\"center\" colspan=3>").value(cellText(sheet, index(1))).markup("</td>");
            break;
        }
    });
}

void writeDesign(PageText& page, const ReportPageTexts& t, const Sheet& sheet)
{
    writeSectionHeading(page, kColumns, t.designHeading);
    // Speed and median fill 2 + 3 + 3 + 3 = 11 columns; the angle row below leaves its last two
    // cells empty.
    page.markup("<tr><td width=170 align=\"center\" colspan=2>")
        .markup(t.speedLabel)
        .markup("</td><td width=170 align=\"center\" colspan=3>")
        .value(sheet.speed)
        .markup(t.speedUnit)
        .markup("</td><td width=170 align=\"center\" colspan=3>")
        .markup(t.medianLabel)
        .markup("</td><td width=170 align=\"center\" colspan=3>")
        .value(medianText(t, sheet.median))
        .markup("</td></tr>")
        .end();
    page.markup("<tr><td width=170 align=\"center\" colspan=2>")
        .markup(t.angleLabel)
        .markup("</td><td width=170 align=\"center\" colspan=3>")
        .value(sheet.angle)
        .markup(t.angleUnit)
        .markup("</td><td width=170 align=\"center\" colspan=3></td>")
        .markup("<td width=170 align=\"center\" colspan=3></td></tr>")
        .end();
    writeDirections(page, t.inputDirectionsLabel, t.inputApproaches);

    // Approaches 1 and 2 always read as having no sign; approach 3 takes stop or yield from
    // sheet.stop3, shown in bold.
    page.markup("<tr><td align=\"center\">").markup(t.signLabel).markup("</td>");
    plainWordCell(page, t.none);
    plainWordCell(page, t.none);
    page.end();
    page.markup("<td align=\"center\" colspan=3><b>").markup(sheet.stop3 ? t.stop : t.yield).markup("</b></td></tr>");
    page.end();

    // Approach 1 shows the right-lane word in bold when exclusiveRight1 is set; approaches 2 and 3
    // always show the no-lane word.
    page.markup("<tr><td align=\"center\">").markup(t.rightLaneLabel).markup("</td>").end();
    page.markup("<td align=\"center\" colspan=3><b>").markup(sheet.exclusiveRight1 ? t.rightLane : t.none);
    page.markup("</b></td>");
    plainWordCell(page, t.none);
    plainWordCell(page, t.none);
    page.markup("<tr>").end();

    page.markup("<tr><td align=\"center\">").markup(t.lanesLabel).markup("</td>");
    // Only the first three entries of lanes and grades are written, one for each approach.
    for (int a = 0; a < 3; ++a)
        page.markup("<td align=\"center\" colspan=3>").value(sheet.lanes[static_cast<std::size_t>(a)]).markup("</td>");
    page.end();
    page.markup("<tr><td align=\"center\">").markup(t.gradeLabel).markup("</td>");
    for (int a = 0; a < 3; ++a)
        page.markup("<td align=\"center\" colspan=3>").value(sheet.grades[static_cast<std::size_t>(a)]).markup("</td>");
    page.markup("<td>%</td>").end();
}

void writeVolumes(PageText& page, const ReportPageTexts& t, const Sheet& sheet)
{
    writeSectionHeading(page, kColumns, t.volumeHeading);
    writeMovementRow(page, t.movementLabel, "<td width=60 align=\"center\">");
    const ReportRowTexts* classes[] = {&t.car, &t.largeVehicle, &t.trailer, &t.motorcycle};
    // The car row's movement-1 cell is 60 wide to match the header above it; the other classes use
    // the 57-wide cell.
    for (int c = 0; c < 4; ++c)
        writeVolumeRow(page, *classes[c], c == 0 ? "<td width=60 align=\"center\">" : kNarrowCell,
                       [&](int m) -> const std::string& { return cellText(sheet, cell::volume(c, m)); });
    writeVolumeRow(page, t.vehicles, kNarrowCell,
                   [&](int m) -> const std::string& { return cellText(sheet, cell::vehicles(m)); });
    writeVolumeRow(page, t.flowRate, kPlainCell,
                   [&](int m) -> const std::string& { return cellText(sheet, cell::flowRate(m)); });
}

void writeConflicts(PageText& page, const ReportPageTexts& t, const Sheet& sheet)
{
    writeSectionHeading(page, kColumns, t.conflictHeading);
    // The returned reader keeps a reference to the sheet's array, so it is valid only while the
    // sheet lives.
    auto fromFields = [](const std::array<std::string, 8>& fields) {
        return [&fields](int k) -> const std::string& { return fields[static_cast<std::size_t>(k)]; };
    };
    // The conflict and gap rows mark movements 1 and 8 with "-"; the result rows below pass an
    // empty mark, which leaves those cells blank.
    writeCapacityRow(page, t.carConflict, "-", fromFields(sheet.carConflict));
    writeCapacityRow(page, t.motorcycleConflict, "-", fromFields(sheet.motorcycleConflict));
    writeCapacityRow(page, t.criticalGap, "-", fromFields(sheet.criticalGap));
}

void writeResults(PageText& page, const ReportPageTexts& t, const Sheet& sheet)
{
    // The results go in a table of their own, which reportPage closes after this section.
    page.markup(kTableStart).end();
    writeSectionHeading(page, kColumns, t.resultHeading);
    writeDirections(page, t.resultDirectionsLabel, t.resultApproaches);
    writeMovementRow(page, t.movementLabel, kNarrowCell);
    auto fromCells = [&sheet](int (*index)(int)) {
        return [&sheet, index](int k) -> const std::string& { return cellText(sheet, index(k)); };
    };
    writeCapacityRow(page, t.potentialCapacity, "", fromCells(cell::potentialCapacity));
    writeCapacityRow(page, t.volumeToCapacity, "", fromCells(cell::volumeToCapacity));
    writeCapacityRow(page, t.impedance, "", fromCells(cell::impedance));
    writeCapacityRow(page, t.movementCapacity, "", fromCells(cell::movementCapacity));
    writeApproachRow(page, t.sharedLaneCapacity, sheet, cell::sharedLaneCapacity);
    writeApproachRow(page, t.reserveCapacity, sheet, cell::reserveCapacity);
    writeApproachRow(page, t.levelOfService, sheet, cell::levelOfService);
}

}  // namespace

std::string reportPage(const Project& project, const ReportPictures& pictures, const ReportTexts& texts)
{
    const ReportPageTexts& t = texts.tJunction;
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

}  // namespace kvq::tjunction
