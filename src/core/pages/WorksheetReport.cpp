/*
 * Writes the shared pieces of the worksheet report pages into a PageText: the title row, the
 * basic-data rows and section headings, plus lookups of a sheet cell and a median item. Each
 * writer appends markup and values in sequence and ends its lines with end(). Callers therefore
 * call the writers in the order the rows must appear, inside a table opened with kTableStart.
 */
#include "core/pages/WorksheetReport.h"

#include "core/files/ProjectFile.h"

namespace kvq::worksheetreport {

const std::string& cellText(const Sheet& sheet, int index)
{
    // The index must be 0 or more and below the number of cells; the cast checks neither.
    return sheet.cells[static_cast<std::size_t>(index)];
}

std::string medianText(const ReportPageTexts& texts, int median)
{
    // Both ends are guarded, so a median of -1, or 2 with two items, gives empty text instead of a
    // read outside the list.
    if (median < 0 || median >= static_cast<int>(texts.medianItems.size()))
        return {};
    return texts.medianItems[static_cast<std::size_t>(median)];
}

void writeTitleRow(PageText& page, const std::string& title)
{
    page.markup("<tr><th align=\"center\" colspan=5>\t\t\t\t\t----------------")
        .value(title)
        .markup("----------------</th></tr>")
        .end(2);
}

namespace {

void labelCell(PageText& page, const std::string& label)
{
    page.markup("<td width=180 align=\"center\">").markup(label).markup("</td>");
}

// leftPair opens a row and rightPair closes it, so one of each gives a single row: label, value,
// label, and a value spanning two columns.
void leftPair(PageText& page, const std::string& label, const std::string& text, int width)
{
    page.markup("<tr>");
    labelCell(page, label);
    page.markup("<td width=").number(width).markup(">").value(text).markup("</td>");
}

void rightPair(PageText& page, const std::string& label, const std::string& text, int width)
{
    labelCell(page, label);
    page.markup("<td width=").number(width).markup(" colspan=2>").value(text).markup("</td></tr>");
}

}  // namespace

void writeBasicDataRows(PageText& page, const BasicDataLabels& labels, const Project& project, int valueWidth)
{
    const BasicData& basic = project.basic;
    leftPair(page, labels.analyst, basic.analyst, valueWidth);
    page.end();
    rightPair(page, labels.location, basic.location, valueWidth);
    page.end();
    leftPair(page, labels.agency, basic.agency, valueWidth);
    // The agency has no right-hand partner, so an empty two-column cell closes its row instead.
    page.markup("<td colspan=2></td></tr>").end();
    leftPair(page, labels.client, basic.client, valueWidth);
    page.end();
    rightPair(page, labels.date, dateText(project.date), valueWidth);
    page.end();
    leftPair(page, labels.period, basic.period, valueWidth);
    page.end();
    rightPair(page, labels.year, basic.year, valueWidth);
    page.end();
    // The abstract fills a row of its own: its label and one cell spanning four columns.
    page.markup("<tr>");
    labelCell(page, labels.abstract);
    page.markup("<td colspan=4>").value(basic.abstract).markup("</td></tr>").end();
    leftPair(page, labels.majorStreet, basic.majorStreet, valueWidth);
    page.end();
    rightPair(page, labels.minorStreet, basic.minorStreet, valueWidth);
    page.end();
}

void writeSectionHeading(PageText& page, int columns, const std::string& heading)
{
    // The heading cell spans `columns`, which lets each page size it to its own table.
    page.markup("<tr><th colspan=").number(columns).markup(">\t\t\t\t\t\t").markup(heading).markup("</th></tr>").end();
}

}  // namespace kvq::worksheetreport
