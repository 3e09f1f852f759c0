/*
 * Tests how the equivalent table passes between float values, grid texts and file. pceGradeText
 * and pceEquivalentText write one float for the grid, and pceGridTexts fills the seven-by-five
 * grid. loadPceTable reads the current or default file and gives notices in the chosen language.
 * checkPceGrid turns edited texts back into a table or reports the first problem, with rows
 * counted from 1 and columns from 0, and pceGridMessage words that result. Accepted grids are
 * written with pceFileText and read back through parseLookupTable to show that no value changes on
 * the way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PceFixtures.h"
#include "TableFixtures.h"
#include "core/texts/Language.h"
#include "core/computation/PceTable.h"
#include "core/files/PceTableFile.h"
#include "core/texts/PceTexts.h"
#include "core/texts/QuotedText.h"

using namespace kvq;
using kvq::test::kShippedRows;
using kvq::test::shippedGrid;
using kvq::test::TempFolder;

namespace {

TEST(PceGridTexts, GradesHaveFifteenDigitsOfTheWidenedFloatAndEquivalentsFour)
{
    // NaN marks a cell no file defined; both texts must be empty for it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float value;
        const char* grade;
        const char* equivalent;
    };
    // Grades use 15 significant digits of the widened float, and equivalents use 4 in the general
    // style. 9999.5 at 4 digits rounds to 1.000e+04; its exponent reaches 4, so it prints "1e+04".
    // As a grade, 12346 keeps all five digits.
    for (auto c : {Case{-6.0f, "-6", "-6"}, Case{0.0f, "0", "0"}, Case{2.5f, "2.5", "2.5"},
                   // No exact 32-bit value: the grade shows the digits of the one it holds.
                   Case{0.1f, "0.100000001490116", "0.1"}, Case{1.23456f, "1.23456001281738", "1.235"},
                   Case{12346.0f, "12346", "1.235e+04"}, Case{9999.5f, "9999.5", "1e+04"},
                   Case{0.0001f, "9.99999974737875e-05", "0.0001"}, Case{0.00001f, "9.99999974737875e-06", "1e-05"},
                   // A value no file defined shows as an empty cell.
                   Case{nan, "", ""}}) {
        EXPECT_EQ(pceGradeText(c.value), c.grade) << c.value;
        EXPECT_EQ(pceEquivalentText(c.value), c.equivalent) << c.value;
    }
}

TEST(PceGridTexts, RowsFollowTheTable)
{
    PceGrid grid = shippedGrid();
    // The file's "1.0" and "2.0" show as "1" and "2", because cells are written from the float,
    // not copied from the file.
    EXPECT_EQ(grid[0], (std::array<std::string, 5>{"-6", "0.8", "1", "1.2", "0.3"}));
    EXPECT_EQ(grid[3], (std::array<std::string, 5>{"0", "1", "1.5", "2", "0.5"}));
    EXPECT_EQ(grid[6], (std::array<std::string, 5>{"6", "1.6", "4", "9", "0.8"}));
}

TEST(PceTableLoading, CurrentAndDefaultTablesWithTheirMessages)
{
    TempFolder folder;
    DataFilePaths paths;
    // A single row of five numbers, where seven rows are expected, makes a partial table.
    paths[DataFilePaths::PceTable] = folder.file("KVQPcu.ini", "0 1 2 3 4\n");  // one row of seven
    paths[DataFilePaths::DefaultPceTable] = folder.file("KVQPcuDef.ini", kShippedRows);
    const Language& zh = chineseLanguage();
    const Language& en = englishLanguage();

    PceLoading current = loadPceTable(paths, PceSource::Current, zh);
    const std::string incomplete = zh.tableMessage(TableKind::Pce, TableStatus::Incomplete);
    // A partial read gives one error notice with no beep; the row read is kept and the remaining
    // cells are NaN.
    EXPECT_EQ(current.notices, Notices{(Notice{NoticeKind::Error, incomplete, Beep::None})});
    EXPECT_EQ(current.table.at(0, 4), 4.0f);
    EXPECT_TRUE(std::isnan(current.table.at(1, 0)));

    PceLoading defaults = loadPceTable(paths, PceSource::Default, zh);
    EXPECT_TRUE(defaults.notices.empty());
    // The default file holds the shipped rows, so a clean load gives their values and no notices.
    EXPECT_EQ(defaults.table.values, parseLookupTable(kShippedRows, TableKind::Pce).table.values);

    struct Case {
        PceSource source;
        const Language* language;
        const char* message;
    };
    DataFilePaths none;
    // With no paths set, each source names its own file in the language passed.
    for (auto c : {Case{PceSource::Current, &zh, "找不到KVQPcu.ini檔"}, Case{PceSource::Default, &zh, "找不到KVQPcuDef.ini檔"},
                   Case{PceSource::Current, &en, "Can't find KVQPcu.ini file!"},
                   Case{PceSource::Default, &en, "Can't find KVQPcuDef.ini file!"}}) {
        PceLoading missing = loadPceTable(none, c.source, *c.language);
        EXPECT_EQ(missing.notices, Notices{(Notice{NoticeKind::Error, c.message, Beep::None})});
        // A missing file still gives a table, all NaN, so its grid rows are empty texts.
        const PceGrid grid = pceGridTexts(missing.table);
        for (const std::string& text : grid[2])
            EXPECT_EQ(text, "");
    }
}

TEST(PceGridCheck, AcceptedGridGivesTheValuesTheReaderReadsBack)
{
    PceGrid grid = shippedGrid();
    // Blanks are trimmed but the rest of the text is kept, so "+0.95" keeps its sign in the cells
    // that get saved.
    grid[0][0] = " -6.5 ";  // blanks around a number are no part of it
    grid[2][1] = "+0.95";
    grid[4][3] = "3e0";
    grid[5][4] = ".75";
    grid[6][0] = "0.100000001490116e2";
    PceGridCheck check = checkPceGrid(grid);
    ASSERT_EQ(check.problem, PceGridProblem::None);
    EXPECT_EQ(check.cells[0][0], "-6.5");
    EXPECT_EQ(check.cells[2][1], "+0.95");
    EXPECT_EQ(check.table.at(0, 0), -6.5f);
    EXPECT_EQ(check.table.at(5, 4), 0.75f);
    // The text reads as the double 10.0000001490116 and is then narrowed, so the cell holds that
    // double's nearest float.
    EXPECT_EQ(check.table.at(6, 0), static_cast<float>(10.0000001490116));
    // Writing the checked cells and reading them back must give exactly the checked values, as a
    // complete table.
    auto readBack = parseLookupTable(pceFileText(check.cells), TableKind::Pce);
    EXPECT_EQ(readBack.status, TableStatus::Complete);
    EXPECT_EQ(readBack.table.values, check.table.values);
}

TEST(PceGridCheck, RefusedGridNamesTheFirstBadCell)
{
    struct Edit {
        int row;  // 0 to 6: grid rows 1 to 7
        int column;
        const char* text;
    };
    struct Case {
        const char* name;
        std::vector<Edit> edits;
        PceGridProblem problem;
        int row;  // grid row 1 to 7
        int column;
        const char* message;  // Chinese build
    };
    // Rows in the results are 1-based grid rows and columns are 0-based; messages are from the
    // Chinese texts, where a conversion error keeps a fixed English sentence. "grade repeats"
    // fails because -6.0 equals the -6 above it, and "grade falls" because -3 is below row 4's 0.
    // 1e-50 narrows to a float 0, so it is not above 0. In "conversion first", 1e39 comes earlier
    // in search order, yet "z" is reported.
    const Case cases[] = {
        {"empty", {{3, 2, ""}}, PceGridProblem::NotANumber, 4, 2, "'' is not a valid floating point value"},
        {"blank", {{3, 2, "  "}}, PceGridProblem::NotANumber, 4, 2, "'  ' is not a valid floating point value"},
        {"letters", {{0, 0, "abc"}}, PceGridProblem::NotANumber, 1, 0, "'abc' is not a valid floating point value"},
        {"decimal comma", {{1, 1, "0,8"}}, PceGridProblem::NotANumber, 2, 1,
         "'0,8' is not a valid floating point value"},
        {"two numbers", {{1, 1, "0.8 1"}}, PceGridProblem::NotANumber, 2, 1,
         "'0.8 1' is not a valid floating point value"},
        {"infinity word", {{6, 4, "inf"}}, PceGridProblem::NotANumber, 7, 4,
         "'inf' is not a valid floating point value"},
        {"hexadecimal", {{6, 4, "0x1"}}, PceGridProblem::NotANumber, 7, 4, "'0x1' is not a valid floating point value"},
        // Column by column, each from row 1: column 0 comes before an earlier row of column 2.
        {"column order", {{0, 2, "x"}, {5, 0, "y"}}, PceGridProblem::NotANumber, 6, 0,
         "'y' is not a valid floating point value"},
        // A conversion error comes before any other refusal.
        {"conversion first", {{0, 0, "1e39"}, {6, 4, "z"}}, PceGridProblem::NotANumber, 7, 4,
         "'z' is not a valid floating point value"},
        {"beyond float", {{2, 3, "1e39"}}, PceGridProblem::OutOfRange, 3, 3,
         "表格未儲存：第 3 列的「1e39」超出可存入表格的數值範圍"},
        {"beyond float negative", {{2, 0, "-4e38"}}, PceGridProblem::OutOfRange, 3, 0,
         "表格未儲存：第 3 列的「-4e38」超出可存入表格的數值範圍"},
        // An equivalent of 0 or below would turn every flow rate of its grade to 0 or below.
        {"zero equivalent", {{3, 2, "0"}}, PceGridProblem::NotPositive, 4, 2,
         "表格未儲存：第 4 列大型車的當量值「0」須大於 0"},
        {"negative equivalent", {{6, 4, "-0.5"}}, PceGridProblem::NotPositive, 7, 4,
         "表格未儲存：第 7 列機踏車的當量值「-0.5」須大於 0"},
        {"equivalent that reads back as 0", {{0, 1, "1e-50"}}, PceGridProblem::NotPositive, 1, 1,
         "表格未儲存：第 1 列小型車的當量值「1e-50」須大於 0"},
        {"a grade may be 0 or below", {{2, 0, "-1.5"}, {3, 0, "0"}}, PceGridProblem::None, 0, 0, ""},
        {"grade falls", {{4, 0, "-3"}}, PceGridProblem::GradesNotAscending, 5, 0,
         "表格未儲存：坡度須由上而下遞增，第 5 列的坡度「-3」不大於上一列"},
        {"grade repeats", {{1, 0, "-6.0"}}, PceGridProblem::GradesNotAscending, 2, 0,
         "表格未儲存：坡度須由上而下遞增，第 2 列的坡度「-6.0」不大於上一列"},
    };
    for (const Case& c : cases) {
        PceGrid grid = shippedGrid();
        for (const Edit& e : c.edits)
            grid[e.row][e.column] = e.text;
        // For an accepted grid the expected row and column are 0.
        PceGridCheck check = checkPceGrid(grid);
        EXPECT_EQ(check.problem, c.problem) << c.name;
        EXPECT_EQ(check.row, c.row) << c.name;
        EXPECT_EQ(check.column, c.column) << c.name;
        EXPECT_EQ(pceGridMessage(check, chinesePceTexts()), c.message) << c.name;
    }
}

// Every number too large for a table value gets the range message, however it is written and
// however far beyond a double's range it lies; one too small for any value is a 0.
TEST(PceGridCheck, EveryNumberTooLargeGetsTheRangeMessage)
{
    const std::string nines(400, '9');
    const std::string zeros(400, '0');
    struct Case {
        const char* name;
        int row;  // 0 to 6: grid rows 1 to 7
        int column;
        std::string text;
        PceGridProblem problem;
    };
    // 3.5e38 lies just above the largest float, about 3.4028235e38, while 3.4028234e38 lies below
    // it and is accepted. Numbers beyond a double, by exponent or by 400 digits, get OutOfRange in
    // either column and with either sign. A tiny number becomes 0: that fails an equivalent's sign
    // rule but is a valid grade.
    const Case cases[] = {
        {"just beyond 32 bits", 2, 3, "3.5e38", PceGridProblem::OutOfRange},
        {"beyond 32 bits", 2, 3, "1e39", PceGridProblem::OutOfRange},
        {"beyond double", 6, 4, "1e400", PceGridProblem::OutOfRange},
        {"beyond double, grade", 0, 0, "1e400", PceGridProblem::OutOfRange},
        {"beyond double, negative grade", 0, 0, "-1e400", PceGridProblem::OutOfRange},
        {"beyond double, negative equivalent", 3, 2, "-1e400", PceGridProblem::OutOfRange},
        {"400 nines", 1, 1, nines, PceGridProblem::OutOfRange},
        {"400 nines, negative", 4, 0, "-" + nines, PceGridProblem::OutOfRange},
        {"400 nines with a fraction", 1, 1, nines + ".25", PceGridProblem::OutOfRange},
        {"400 nines, signed", 1, 1, "+" + nines, PceGridProblem::OutOfRange},
        {"huge exponent", 5, 2, "1e99999999999999999999", PceGridProblem::OutOfRange},
        {"zeros before the exponent", 5, 2, "0." + zeros + "1e800", PceGridProblem::OutOfRange},
        {"largest 32-bit value", 2, 3, "3.4028234e38", PceGridProblem::None},
        // Too small for any value: a 0, as 1e-50 is.
        {"tiny equivalent", 0, 1, "1e-400", PceGridProblem::NotPositive},
        {"tiny equivalent by digits", 0, 1, "0." + zeros + "1", PceGridProblem::NotPositive},
        {"tiny grade", 3, 0, "1e-400", PceGridProblem::None},
        {"tiny negative grade", 3, 0, "-1e-400", PceGridProblem::None},
        {"huge negative exponent", 3, 0, "1e-99999999999999999999", PceGridProblem::None},
        {"long digits that are small", 3, 0, nines + "e-800", PceGridProblem::None},
    };
    for (const Case& c : cases) {
        PceGrid grid = shippedGrid();
        grid[c.row][c.column] = c.text;
        const PceGridCheck check = checkPceGrid(grid);
        EXPECT_EQ(check.problem, c.problem) << c.name;
        // An accepted edit must come back unchanged through the file text.
        if (c.problem == PceGridProblem::None) {
            // What is accepted reads back as checked.
            const TableReading back = parseLookupTable(pceFileText(check.cells), TableKind::Pce);
            EXPECT_EQ(back.status, TableStatus::Complete) << c.name;
            EXPECT_EQ(back.table.values, check.table.values) << c.name;
            continue;
        }
        // The case rows are 0-based, and the check counts from 1.
        EXPECT_EQ(check.row, c.row + 1) << c.name;
        EXPECT_EQ(check.column, c.column) << c.name;
        if (c.problem == PceGridProblem::OutOfRange) {
            // quotedText gives the quoted form of the cell, so the same expectation holds for the
            // 400-digit texts that it shortens.
            EXPECT_EQ(pceGridMessage(check, englishPceTexts()),
                      "The table was not saved: \"" + quotedText(c.text) + "\" in row " + std::to_string(c.row + 1) +
                          " is beyond the range a table value can hold.")
                << c.name;
        }
    }

    // A number too large for a double waits, as one too large for 32 bits does, for every
    // conversion error of the grid.
    PceGrid grid = shippedGrid();
    // Column 0 of row 1 is searched before column 4 of row 7, yet the conversion error in row 7 is
    // the one reported.
    grid[0][0] = nines;
    grid[6][4] = "z";
    EXPECT_EQ(checkPceGrid(grid).problem, PceGridProblem::NotANumber);
    EXPECT_EQ(checkPceGrid(grid).row, 7);
}

// A cell of 5,000 characters is quoted by its first 59 and an ellipsis, in every refusal.
TEST(PceGridCheck, ALongCellIsQuotedShort)
{
    struct Case {
        int row;
        int column;
        std::string text;
        std::string message;
    };
    // 4990 zeros plus each suffix make cells of about 5,000 characters.
    const std::string zeros(4990, '0');
    const std::string ellipsis = "\u2026";
    // The quote counts from the start of the cell: "0." takes two of the 59, leaving 57 zeros, and
    // "-6." takes three, leaving 56. zeros + "1e39" is still 1e39, out of range. "0." with zeros
    // is 0, not positive. "-6." with zeros equals the -6 above it.
    const Case cases[] = {
        {0, 0, std::string(5000, 'x'), "'" + std::string(59, 'x') + ellipsis + "' is not a valid floating point value"},
        {2, 3, zeros + "1e39", "表格未儲存：第 3 列的「" + zeros.substr(0, 59) + ellipsis + "」超出可存入表格的數值範圍"},
        {3, 2, "0." + zeros, "表格未儲存：第 4 列大型車的當量值「0." + zeros.substr(0, 57) + ellipsis + "」須大於 0"},
        {1, 0, "-6." + zeros, "表格未儲存：坡度須由上而下遞增，第 2 列的坡度「-6." + zeros.substr(0, 56) + ellipsis +
                                  "」不大於上一列"},
    };
    for (const Case& c : cases) {
        PceGrid grid = shippedGrid();
        grid[c.row][c.column] = c.text;
        EXPECT_EQ(pceGridMessage(checkPceGrid(grid), chinesePceTexts()), c.message);
    }
}

TEST(PceGridCheck, EnglishRefusalsNameTheCell)
{
    PceGrid grid = shippedGrid();
    grid[2][3] = "1e39";
    // The English texts quote the cell in double quotes, where the Chinese texts use corner
    // brackets.
    EXPECT_EQ(pceGridMessage(checkPceGrid(grid), englishPceTexts()),
              "The table was not saved: \"1e39\" in row 3 is beyond the range a table value can hold.");
    grid = shippedGrid();
    grid[5][3] = "0";
    // The English text names column 3's equivalent "Trailer"; a 0 there is refused as not above 0.
    EXPECT_EQ(pceGridMessage(checkPceGrid(grid), englishPceTexts()),
              "The table was not saved: the Trailer equivalent \"0\" in row 6 must be above 0.");
    grid = shippedGrid();
    grid[0][1] = "one";
    // A conversion error gives the same single-quoted sentence as in the Chinese build.
    EXPECT_EQ(pceGridMessage(checkPceGrid(grid), englishPceTexts()), "'one' is not a valid floating point value");
}

}  // namespace
