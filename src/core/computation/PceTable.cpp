/*
 * Moves the PCE table between its file and the dialog's grid of texts. loadPceTable reads either
 * the current or the default table and turns the reading's status into an error notice through the
 * language's message. pceGridTexts renders a table as grid text. On save, checkPceGrid trims,
 * parses and range-checks every cell. It returns the first problem found, together with the
 * trimmed texts and the float table the file would read back as. pceGridMessage turns that problem
 * into the user's message.
 */
#include "core/computation/PceTable.h"

#include <cmath>
#include <limits>

#include "core/texts/Language.h"
#include "core/computation/NumberText.h"
#include "core/texts/PceTexts.h"
#include "core/texts/QuotedText.h"
#include "core/pages/TextTemplate.h"

namespace kvq {

namespace {

std::string withoutBlanks(const std::string& text)
{
    // Only spaces and tabs count as blanks. A cell of blanks alone becomes empty, which
    // parseDecimal then refuses.
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string valueText(float value, int digits)
{
    // NaN becomes an empty text; any other value, -1 included, is written out.
    return std::isnan(value) ? std::string() : numberText(static_cast<double>(value), digits);
}

}  // namespace

PceLoading loadPceTable(const DataFilePaths& paths, PceSource source, const Language& language)
{
    const TableKind kind = source == PceSource::Current ? TableKind::Pce : TableKind::DefaultPce;
    // The table is kept even when the status is Missing or Incomplete, so the grid shows the
    // values that were read and empty cells for the rest.
    TableReading reading = readLookupTable(paths[DataFilePaths::slotOf(kind)], kind);
    PceLoading loading{std::move(reading.table), {}};
    std::string message = language.tableMessage(kind, reading.status);
    // A status for which the language gives no text adds no notice.
    if (!message.empty())
        loading.notices.push_back({NoticeKind::Error, std::move(message), Beep::None});
    return loading;
}

std::string pceGradeText(float grade)
{
    return valueText(grade, 15);
}

std::string pceEquivalentText(float equivalent)
{
    // Worked example: an equivalent of 1.23456 shows as "1.235".
    return valueText(equivalent, 4);
}

PceGrid pceGridTexts(const LookupTable& table)
{
    PceGrid grid;
    for (int row = 0; row < kPceGridRows; ++row) {
        // Grid index r shows table row r. The dialog's row number is one higher, as checkPceGrid's
        // report is.
        grid[row][0] = pceGradeText(table.at(row, 0));
        for (int column = 1; column < kPceGridColumns; ++column)
            grid[row][column] = pceEquivalentText(table.at(row, column));
    }
    return grid;
}

PceGridCheck checkPceGrid(const PceGrid& grid)
{
    PceGridCheck check;
    check.table = undefinedTable(TableKind::Pce);
    // refuse returns a copy of check as it stands: the cells trimmed so far and the table filled
    // up to the failing pass.
    auto refuse = [&](PceGridProblem problem, int row, int column) {
        check.problem = problem;
        check.row = row + 1;
        check.column = column;
        check.text = grid[row][column];
        return check;
    };
    std::array<std::array<double, kPceGridColumns>, kPceGridRows> numbers{};
    // Every cell is parsed before any is range-checked. A non-number in column 4 is therefore
    // reported ahead of an out-of-range value in column 0.
    for (int column = 0; column < kPceGridColumns; ++column) {
        for (int row = 0; row < kPceGridRows; ++row) {
            check.cells[row][column] = withoutBlanks(grid[row][column]);
            // A number too large for a double is still a number: the range check below refuses it.
            auto number = parseDecimal(check.cells[row][column]);
            if (!number)
                return refuse(PceGridProblem::NotANumber, row, column);
            numbers[row][column] = *number;
        }
    }
    // The file is read back as 32-bit values: a number beyond their range would read as infinity.
    for (int column = 0; column < kPceGridColumns; ++column) {
        for (int row = 0; row < kPceGridRows; ++row) {
            if (std::fabs(numbers[row][column]) > std::numeric_limits<float>::max())
                return refuse(PceGridProblem::OutOfRange, row, column);
            check.table.at(row, column) = static_cast<float>(numbers[row][column]);
            // As read back: a tiny equivalent reads as 0.
            if (column > 0 && !(check.table.at(row, column) > 0))
                return refuse(PceGridProblem::NotPositive, row, column);
        }
    }
    // Grades must rise strictly, and the later row of a bad pair is the one reported. Equal grades
    // in dialog rows 3 and 4 report row 4.
    for (int row = 1; row < kPceGridRows; ++row)
        if (!(check.table.at(row, 0) > check.table.at(row - 1, 0)))
            return refuse(PceGridProblem::GradesNotAscending, row, 0);
    return check;
}

std::string conversionErrorMessage(const std::string& text)
{
    return "'" + text + "' is not a valid floating point value";
}

std::string pceGridMessage(const PceGridCheck& check, const PceTexts& texts)
{
    const std::string text = quotedText(check.text);
    // The conversion message gets the quoted text, not the raw cell text. The placeholders receive
    // that text, the 1-based row and the column's header.
    const std::map<std::string, std::string> values{{"text", text},
                                                    {"row", std::to_string(check.row)},
                                                    {"column", texts.headers[static_cast<std::size_t>(check.column)]}};
    switch (check.problem) {
    case PceGridProblem::NotANumber: return conversionErrorMessage(text);
    case PceGridProblem::OutOfRange: return fillPlaceholders(texts.valueOutOfRange, values);
    case PceGridProblem::NotPositive: return fillPlaceholders(texts.equivalentNotPositive, values);
    case PceGridProblem::GradesNotAscending: return fillPlaceholders(texts.gradesNotAscending, values);
    case PceGridProblem::None: break;
    }
    // A check with no problem gives an empty message.
    return {};
}

}  // namespace kvq
