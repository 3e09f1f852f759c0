/*
 * Tests the project-file reader, writer and saver together. Golden files must parse and write back
 * byte for byte, every sheet field must round-trip through projectFileText and parseProjectFile,
 * and damaged, foreign or unopenable input must give exactly one ProjectFileError and no project.
 * Save tests work in a TempFolder and inject errors through FlushSeam. Forked children swap the
 * detail flush, group and mode hooks, are killed with SIGKILL mid-save, and the target must then
 * hold one whole text with its mode, with any temporary readable by its owner only. The last tests
 * pin the Chinese and English message texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <poll.h>
#include <random>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "../support/FlushSeam.h"
#include "TableFixtures.h"
#include "core/computation/NumberText.h"
#include "core/files/AtomicFile.h"
#include "core/files/ProjectFile.h"
#include "core/texts/ProjectFileTexts.h"

using namespace kvq;
using namespace kvq::test;
namespace fs = std::filesystem;

namespace {

// Found through __FILE__, so the golden folder is located beside this source, not relative to the
// directory the tests run from.
fs::path goldenFolder()
{
    return fs::path(__FILE__).parent_path() / "golden";
}

// Splits on CR LF pairs only, so a lone LF stays inside its line. A final CR LF yields no empty
// last element: "a\r\nb\r\n" gives {"a","b"}, "a\r\nb" gives the same, and empty text gives no
// lines.
std::vector<std::string> splitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // end is assigned inside the condition, and start then skips the two-byte separator.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // Only a non-empty tail after the last separator becomes a line of its own.
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Every line, the last included, is followed by CR LF, so joining the result of splitCrLf restores
// text that ended in CR LF, and an empty vector gives an empty string.
std::string joinCrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// The line number is 1-based and unchecked, so it must lie between 1 and the line count. The
// result always ends in CR LF, even when text did not.
std::string replaceLine(const std::string& text, int line, const std::string& with)
{
    auto lines = splitCrLf(text);
    lines[static_cast<std::size_t>(line - 1)] = with;
    return joinCrLf(lines);
}

// Raw bytes of the four-leg golden file, the base that most damaged and variant contents are cut
// from.
std::string fourLegGolden()
{
    return readBytes(goldenFolder() / "fourleg.KVQ");
}

// Raw bytes of the T-intersection golden file, used where a case needs the shorter layout.
std::string tJunctionGolden()
{
    return readBytes(goldenFolder() / "tjunction.KVQ");
}

// ---- golden files ----

TEST(ProjectFile, GoldenFilesReadAndWriteBackByteForByte)
{
    // lines is checked three ways: against the golden's own line count, against
    // projectFileLineCount, and implicitly by the exact write-back.
    struct Case {
        const char* name;
        WorksheetKind kind;
        int lines;
    };
    // A four-leg file has 59 lines and a T-intersection 55, the same counts the damaged-file
    // line-count errors expect.
    for (auto c :
         {Case{"fourleg.KVQ", WorksheetKind::FourLeg, 59}, Case{"tjunction.KVQ", WorksheetKind::TJunction, 55}}) {
        SCOPED_TRACE(c.name);
        std::string golden = readBytes(goldenFolder() / c.name);
        // An empty read would make every later comparison meaningless, so the case stops here.
        ASSERT_FALSE(golden.empty());
        auto lines = splitCrLf(golden);
        EXPECT_EQ(static_cast<int>(lines.size()), c.lines);
        // The writer ends the last line with CR LF too, so a byte-exact match needs the golden to
        // do the same.
        EXPECT_TRUE(golden.ends_with("\r\n"));
        EXPECT_EQ(projectFileLineCount(c.kind), c.lines);

        // Goes through the path-taking reader, unlike most tests here, so opening a real file is
        // covered as well.
        auto reading = readProjectFile((goldenFolder() / c.name).string());
        ASSERT_TRUE(reading) << chineseProjectFileTexts().message(reading.error);
        // A copy, since the title is set on it before writing back.
        Project project = *reading.project;
        EXPECT_EQ(project.kind, c.kind);
        EXPECT_EQ(project.title, "") << "the reader passes over the title";
        // The worksheet gives its own title; the rest comes from the file.
        project.title = lines[1];
        auto text = projectFileText(project);
        ASSERT_FALSE(text.error);
        EXPECT_TRUE(text.text == golden) << "written back:\n" << text.text;
    }
}

TEST(ProjectFile, GoldenFourLegValuesLandInTheirPlaces)
{
    auto reading = parseProjectFile(fourLegGolden());
    ASSERT_TRUE(reading);
    const Project& p = *reading.project;
    EXPECT_EQ(p.basic.analyst, "王 小明");
    EXPECT_EQ(p.basic.agency, "") << "\"???\" is the empty text";
    EXPECT_EQ(p.basic.client, "  交通局  ") << "blanks at either end survive";
    EXPECT_EQ(p.basic.location, "中山路/民生路");
    EXPECT_EQ(p.basic.minorStreet, "民生路 南北向");
    // The golden file's date, which the accepted-variants test also expects from every variant.
    EXPECT_EQ(p.date, (Date{2026, 12, 4}));
    const Sheet& s = p.sheet;
    EXPECT_FALSE(s.stop4);  // line 13
    EXPECT_TRUE(s.stop3);   // line 14
    EXPECT_TRUE(s.exclusiveRight1);
    EXPECT_FALSE(s.exclusiveRight2);
    // Numbers are kept as the texts the file had, so "-2.5" is compared as text rather than as a
    // parsed double.
    EXPECT_EQ(s.lanes, (std::array<std::string, 4>{"2", "2", "1", "1"}));
    EXPECT_EQ(s.grades, (std::array<std::string, 4>{"0", "-2.5", "3", "0"}));
    EXPECT_EQ(s.speed, "50");
    EXPECT_EQ(s.angle, "75");
    EXPECT_EQ(s.median, 1);
    // cell::volume takes a column 0 to 3 and a movement 1 to 12, the same order distinctProject
    // uses when filling volumes.
    EXPECT_EQ(s.cells[cell::volume(0, 2)], "700");
    EXPECT_EQ(s.cells[cell::volume(3, 10)], "2000");
    EXPECT_EQ(s.cells[cell::vehicles(1)], "67");
    EXPECT_EQ(s.cells[cell::flowRate(1)], "112");
    // carConflict, motorcycleConflict and criticalGap are eight-entry arrays indexed by capacity
    // column.
    EXPECT_EQ(s.carConflict[5], "1107");
    EXPECT_EQ(s.carConflict[7], "192");
    EXPECT_EQ(s.motorcycleConflict[0], "270");
    EXPECT_EQ(s.criticalGap[2], "5.3");
    EXPECT_EQ(s.cells[cell::volumeToCapacity(0)], "0.142");
    // Results such as "-" and "Z" are held as the texts that stood in the file.
    EXPECT_EQ(s.cells[cell::potentialCapacity(3)], "-");
    EXPECT_EQ(s.cells[cell::movementCapacity(2)], "Z");
    EXPECT_EQ(s.cells[cell::levelOfService(0)], "A");
    EXPECT_EQ(s.cells[cell::reserveCapacity(3)], "-");
}

// A T-intersection file holds fewer values, so fields it lacks must keep a fresh Sheet's defaults
// instead of values shifted in from other columns.
TEST(ProjectFile, GoldenTJunctionKeepsOnlyItsOwnFields)
{
    auto reading = parseProjectFile(tJunctionGolden());
    ASSERT_TRUE(reading);
    const Sheet& s = reading.project->sheet;
    // A default-constructed Sheet supplies the expected values of the fields this kind does not
    // hold, so no default is written out here.
    const Sheet fresh;
    EXPECT_FALSE(s.stop3);
    EXPECT_EQ(s.lanes, (std::array<std::string, 4>{"2", "2", "1", fresh.lanes[3]}));
    EXPECT_EQ(s.grades, (std::array<std::string, 4>{"1.5", "0", "-3", fresh.grades[3]}));
    // Lines 43 to 45 hold movements 4, 7 and 9: capacity columns 1, 2 and 4.
    EXPECT_EQ(s.carConflict[1], "937");
    EXPECT_EQ(s.carConflict[2], "1230");
    EXPECT_EQ(s.carConflict[4], "254");
    EXPECT_EQ(s.criticalGap[4], "3.2");
    // Column 0 is not among the T columns 1, 2 and 4, so it keeps its default.
    EXPECT_EQ(s.carConflict[0], fresh.carConflict[0]);
    EXPECT_EQ(s.cells[cell::movementCapacity(2)], "62");
    EXPECT_EQ(s.cells[cell::levelOfService(1)], "F");
    EXPECT_EQ(s.cells[cell::reserveCapacity(1)], "-71");
    // Only shared lanes 0 and 1 have results in a T file; lane 2 keeps its default, as
    // distinctProject also assumes when it resets lanes 2 and 3.
    EXPECT_EQ(s.cells[cell::levelOfService(2)], fresh.cells[cell::levelOfService(2)]);
}

// ---- the writer's line formats ----

Project computedLookingProject(WorksheetKind kind)
{
    // Every empty cell becomes "-", because the writer refuses an empty result; with this a
    // default project of either kind can be written.
    Project p;
    p.kind = kind;
    for (auto& text : p.sheet.cells)
        if (text.empty())
            text = "-";
    return p;
}

// Pins single lines exactly, including the double blanks between values and the trailing
// separators some lines keep, such as "12  25  " and "0  0  0  0 ".
TEST(ProjectFile, LineFormatsOfEachKind)
{
    Project four = computedLookingProject(WorksheetKind::FourLeg);
    four.sheet.cells[cell::vehicles(1)] = "12";
    four.sheet.cells[cell::flowRate(1)] = "25";
    four.sheet.cells[cell::levelOfService(0)] = "C";
    Project t = computedLookingProject(WorksheetKind::TJunction);
    // Distinct conflict values show which columns a T file writes: columns 1, 2 and 4 hold "4",
    // "7" and "9", giving "4  7  9  ".
    t.sheet.carConflict = {"0", "4", "7", "8", "9", "10", "11", "12"};

    struct Case {
        const Project* project;
        int line;
        const char* text;
    };
    const Case cases[] = {
        {&four, 1, "0"},
        {&four, 3, "???"},
        {&four, 8, "2000/1/1"},
        {&four, 13, "1"},
        {&four, 17, "2  2  2  2"},
        {&four, 18, "0  0  0  0"},
        {&four, 19, "70 90"},
        {&four, 20, "0"},
        {&four, 21, "0  0  0  0"},
        {&four, 33, "12  25  "},
        {&four, 45, "0  0  0  0  0  0  0  0"},
        {&four, 48, "0  0  0  0 "},
        {&four, 56, "-  -  C  "},
        {&four, 59, "-  -  -  "},
        {&t, 1, "1"},
        {&t, 15, "2  2  2  "},
        {&t, 16, "0  0  0  "},
        {&t, 17, "70 90"},
        {&t, 43, "4  7  9  "},
        {&t, 46, "0  0  0  0 "},
        {&t, 55, "-  -  -  "},
    };
    for (const auto& c : cases) {
        auto text = projectFileText(*c.project);
        ASSERT_FALSE(text.error);
        auto lines = splitCrLf(text.text);
        // The line count is asserted first so the indexing into lines below stays in range.
        ASSERT_EQ(static_cast<int>(lines.size()), projectFileLineCount(c.project->kind));
        EXPECT_EQ(lines[static_cast<std::size_t>(c.line - 1)], c.text)
            << "kind " << int(c.project->kind) << " line " << c.line;
    }
}

// ---- round trips ----

// Every value of the sheet a distinct text of its kind.
Project distinctProject(WorksheetKind kind, bool flags)
{
    // Each value family gets its own numeric range, so a value read into the wrong field shows up.
    // For example, the volume of movement 7 in column 2 is 1000 + 70 + 2 = "1072", and the
    // vehicles of movement 7 are "2007".
    Project p;
    p.kind = kind;
    p.title = "任意標題 with blanks";
    // Leading, trailing and doubled inner blanks check that the writer and reader keep basic texts
    // exactly.
    p.basic = {"王小明", "ACME Traffic Ltd", " leading", "trailing ", "中山路  民生路",
               "2031",   "計畫 概述",        "EW",       "SN"};
    // A leap day, so the writer's date check must accept February 29 of 2024.
    p.date = {2024, 2, 29};
    Sheet& s = p.sheet;
    // The flags are set in opposite pairs, so a reader that swapped stop3 with stop4, or the two
    // exclusive-right flags, fails under one of the two settings.
    s.stop3 = flags;
    s.stop4 = !flags;
    s.exclusiveRight1 = !flags;
    s.exclusiveRight2 = flags;
    s.median = flags ? 1 : 0;
    s.lanes = {"1", "3", "5", "6"};
    s.grades = {"-6", "0.5", "-2.5", "6"};
    s.speed = "45";
    s.angle = "135";
    for (int m = 1; m <= 12; ++m)
        for (int c = 0; c < 4; ++c)
            s.cells[cell::volume(c, m)] = std::to_string(1000 + 10 * m + c);
    for (int m = 1; m <= 12; ++m) {
        s.cells[cell::vehicles(m)] = std::to_string(2000 + m);
        // Movement 5's flow rate is in exponent form to show such a text is written and read back
        // unchanged.
        s.cells[cell::flowRate(m)] = m == 5 ? "1.235e+04" : std::to_string(3000 + m);
    }
    for (int k = 0; k < 8; ++k) {
        s.carConflict[k] = std::to_string(400 + k);
        s.motorcycleConflict[k] = std::to_string(500 + k);
        s.criticalGap[k] = "4." + std::to_string(k);
        // The entries "-", "Z" and "-1" at columns 3 and 6 check that non-numeric and negative
        // results pass through as texts.
        s.cells[cell::potentialCapacity(k)] = k == 3 ? "-" : std::to_string(600 + k);
        s.cells[cell::volumeToCapacity(k)] = k == 3 ? "Z" : "0.1" + std::to_string(k);
        s.cells[cell::impedance(k)] = "0.9" + std::to_string(k);
        s.cells[cell::movementCapacity(k)] = k == 6 ? "-1" : std::to_string(700 + k);
    }
    for (int l = 0; l < 4; ++l) {
        s.cells[cell::sharedLaneCapacity(l)] = std::to_string(800 + l);
        s.cells[cell::reserveCapacity(l)] = std::to_string(-50 - l);
        // Levels of service A to D for shared lanes 0 to 3.
        s.cells[cell::levelOfService(l)] = std::string(1, static_cast<char>('A' + l));
    }
    // The reset makes the written project equal to what reading a T file yields, so
    // expectSameProject can compare every field, the unheld ones included.
    if (kind == WorksheetKind::TJunction) {
        // What a T-intersection file does not hold stays as a new sheet has it.
        const Sheet fresh;
        s.stop4 = fresh.stop4;
        s.exclusiveRight2 = fresh.exclusiveRight2;
        s.lanes[3] = fresh.lanes[3];
        s.grades[3] = fresh.grades[3];
        // The T columns are 1, 2 and 4; the other five go back to their defaults.
        for (int k : {0, 3, 5, 6, 7}) {
            s.carConflict[k] = fresh.carConflict[k];
            s.motorcycleConflict[k] = fresh.motorcycleConflict[k];
            s.criticalGap[k] = fresh.criticalGap[k];
        }
        for (int l : {2, 3})
            for (int index : {cell::sharedLaneCapacity(l), cell::reserveCapacity(l), cell::levelOfService(l)})
                s.cells[index] = fresh.cells[index];
    }
    return p;
}

// Compares field by field so a failure names the field. The title is left out because the reader
// skips it.
void expectSameProject(const Project& read, const Project& written)
{
    EXPECT_EQ(read.kind, written.kind);
    const BasicData& a = read.basic;
    const BasicData& b = written.basic;
    EXPECT_EQ(a.analyst, b.analyst);
    EXPECT_EQ(a.agency, b.agency);
    EXPECT_EQ(a.client, b.client);
    EXPECT_EQ(a.period, b.period);
    EXPECT_EQ(a.location, b.location);
    EXPECT_EQ(a.year, b.year);
    EXPECT_EQ(a.abstract, b.abstract);
    EXPECT_EQ(a.majorStreet, b.majorStreet);
    EXPECT_EQ(a.minorStreet, b.minorStreet);
    EXPECT_EQ(read.date, written.date);
    const Sheet& r = read.sheet;
    const Sheet& w = written.sheet;
    EXPECT_EQ(r.stop3, w.stop3);
    EXPECT_EQ(r.stop4, w.stop4);
    EXPECT_EQ(r.exclusiveRight1, w.exclusiveRight1);
    EXPECT_EQ(r.exclusiveRight2, w.exclusiveRight2);
    EXPECT_EQ(r.median, w.median);
    EXPECT_EQ(r.lanes, w.lanes);
    EXPECT_EQ(r.grades, w.grades);
    EXPECT_EQ(r.speed, w.speed);
    EXPECT_EQ(r.angle, w.angle);
    // Cells are checked one at a time so the failure message carries the index.
    for (int i = 0; i < cell::count; ++i)
        EXPECT_EQ(r.cells[i], w.cells[i]) << "cell " << i;
    EXPECT_EQ(r.carConflict, w.carConflict);
    EXPECT_EQ(r.motorcycleConflict, w.motorcycleConflict);
    EXPECT_EQ(r.criticalGap, w.criticalGap);
}

// Both kinds with both flag settings, so every boolean is seen read back as true and as false.
TEST(ProjectFile, EveryFieldRoundTrips)
{
    for (auto kind : {WorksheetKind::FourLeg, WorksheetKind::TJunction})
        for (bool flags : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " flags " << flags);
            Project written = distinctProject(kind, flags);
            auto text = projectFileText(written);
            ASSERT_FALSE(text.error);
            auto reading = parseProjectFile(text.text);
            ASSERT_TRUE(reading) << englishProjectFileTexts().message(reading.error);
            expectSameProject(*reading.project, written);
        }
}

TEST(ProjectFile, BasicTextsAsTheyReadBack)
{
    struct Case {
        const char* written;
        const char* read;
    };
    const Case cases[] = {
        {"", ""},
        {"???", ""},  // the format cannot tell it from the empty text
        {"two words", "two words"},
        {"  both ends  ", "  both ends  "},
        {"line\r\nbreak", "linebreak"},
        {"tab\there", "tabhere"},
        {"\n", ""},
        {"中山路\x7f", "中山路"},
    };
    for (const auto& c : cases) {
        Project p = computedLookingProject(WorksheetKind::FourLeg);
        p.basic.abstract = c.written;
        p.title = c.written;
        auto text = projectFileText(p);
        ASSERT_FALSE(text.error);
        auto reading = parseProjectFile(text.text);
        ASSERT_TRUE(reading) << c.written;
        EXPECT_EQ(reading.project->basic.abstract, c.read) << c.written;
    }
}

TEST(ProjectFile, AcceptedVariantsOfTheFile)
{
    // All variants derive from the four-leg golden except the kind-number case.
    const std::string golden = fourLegGolden();
    // lf is the golden with each CR LF reduced to LF by erasing the CR at every match.
    auto lf = golden;
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;)
        lf.erase(at, 1);
    struct Case {
        const char* name;
        std::string content;
        WorksheetKind kind;
        int kindNumber;
    };
    // kindNumber keeps the number the file had: a T file whose kind is 5 opens as a T-intersection
    // yet reports 5.
    const Case cases[] = {
        {"line feeds only", lf, WorksheetKind::FourLeg, 0},
        {"no line end after the last line", golden.substr(0, golden.size() - 2), WorksheetKind::FourLeg, 0},
        {"blank lines after the last", golden + "\r\n  \r\n", WorksheetKind::FourLeg, 0},
        {"byte-order mark", "\xEF\xBB\xBF" + golden, WorksheetKind::FourLeg, 0},
        {"tab between values", replaceLine(golden, 17, "2\t2  1 1"), WorksheetKind::FourLeg, 0},
        {"month/day/year date", replaceLine(golden, 8, "12/4/2026"), WorksheetKind::FourLeg, 0},
        {"any other kind number is a T-intersection", replaceLine(tJunctionGolden(), 1, "5"), WorksheetKind::TJunction,
         5},
    };
    for (const auto& c : cases) {
        auto reading = parseProjectFile(c.content);
        ASSERT_TRUE(reading) << c.name << ": " << englishProjectFileTexts().message(reading.error);
        EXPECT_EQ(reading.project->kind, c.kind) << c.name;
        EXPECT_EQ(reading.kindNumber, c.kindNumber) << c.name;
        // Every variant keeps or restates the golden date, so this single check serves all cases,
        // including the month/day/year form "12/4/2026".
        EXPECT_EQ(reading.project->date, (Date{2026, 12, 4})) << c.name;
    }
}

// A whole number beyond its field's range is read as it stands: the worksheet reports
// and resets it as it would a refused entry. A number too small for a double is a zero of
// its sign, as in the worksheets' fields: read and saved back as it stands.
TEST(ProjectFile, WholeNumbersBeyondTheirFieldsAndNumbersTooSmallForADoubleAreRead)
{
    // Each case replaces one line of the golden file and names a getter for the changed field. The
    // value must read as written and survive a second write and parse.
    const std::string four = fourLegGolden();
    struct Case {
        const char* name;
        std::string content;
        std::function<std::string(const Sheet&)> value;
        const char* text;
    };
    // Nine digits is the widest volume read; ten digits is refused among the damaged cases.
    const Case cases[] = {
        {"lanes 9", replaceLine(four, 17, "2  9  1  1"), [](const Sheet& s) { return s.lanes[1]; }, "9"},
        {"speed 99", replaceLine(four, 19, "99 75"), [](const Sheet& s) { return s.speed; }, "99"},
        {"volume 10000", replaceLine(four, 21, "10000  5  2  80"),
         [](const Sheet& s) { return s.cells[cell::volume(0, 1)]; }, "10000"},
        {"volume of nine digits", replaceLine(four, 32, "4  3  1  123456789"),
         [](const Sheet& s) { return s.cells[cell::volume(3, 12)]; }, "123456789"},
        {"a grade of 1e-400", replaceLine(four, 18, "0  1e-400  3  0"), [](const Sheet& s) { return s.grades[1]; },
         "1e-400"},
        {"a grade of -1e-400", replaceLine(four, 18, "-1e-400  0  3  0"), [](const Sheet& s) { return s.grades[0]; },
         "-1e-400"},
        {"a result of 1e-400", replaceLine(four, 48, "788  1e-400  0.908  788 "),
         [](const Sheet& s) { return s.cells[cell::volumeToCapacity(0)]; }, "1e-400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto reading = parseProjectFile(c.content);
        ASSERT_TRUE(reading) << englishProjectFileTexts().message(reading.error);
        EXPECT_EQ(c.value(reading.project->sheet), c.text);
        // Writing what was read and parsing it again shows the writer accepts these out-of-range
        // texts too.
        const auto again = parseProjectFile(projectFileText(*reading.project).text);
        ASSERT_TRUE(again);
        EXPECT_EQ(c.value(again.project->sheet), c.text) << "saved back as it was read";
    }
    // parseNumber makes "-1e-400" a zero, while the sheet still holds the original text, as the
    // round trip above shows.
    EXPECT_EQ(parseNumber("-1e-400"), 0.0);
}

// ---- damaged and foreign files ----

ProjectFileError lineCount(WorksheetKind kind, int expected, int actual)
{
    // The expected error for a wrong line count: expected is the declared kind's count, actual the
    // count found in the content.
    ProjectFileError e;
    e.problem = ProjectFileProblem::LineCount;
    e.kind = kind;
    e.expected = expected;
    e.actual = actual;
    return e;
}

// The expected error for a line with the wrong number of values; line is 1-based in the file.
ProjectFileError valueCount(int line, int expected, int actual)
{
    ProjectFileError e;
    e.problem = ProjectFileProblem::ValueCount;
    e.line = line;
    e.expected = expected;
    e.actual = actual;
    return e;
}

// The expected error for a value that does not parse; text is the offending value as it stands in
// the file.
ProjectFileError badValue(int line, ProjectValue value, const char* text)
{
    ProjectFileError e;
    e.problem = ProjectFileProblem::BadValue;
    e.line = line;
    e.value = value;
    e.text = text;
    return e;
}

// An error with only its problem set and every other field at its default, which EXPECT_EQ on the
// whole error also compares.
ProjectFileError simple(ProjectFileProblem problem)
{
    ProjectFileError e;
    e.problem = problem;
    return e;
}

TEST(ProjectFile, DamagedAndForeignContentGivesOneErrorAndNoProject)
{
    // Most damaged contents are made by replacing one line of a golden file.
    const std::string four = fourLegGolden();
    const std::string t = tJunctionGolden();
    auto lines = splitCrLf(four);
    // firstLines(12) is a cleanly cut file of the first 12 lines, each ending in CR LF.
    auto firstLines = [&](int n) { return joinCrLf({lines.begin(), lines.begin() + n}); };
    struct Case {
        const char* name;
        std::string content;
        ProjectFileError error;
    };
    // Content that is no project file at all, including a zero byte or a kind number that does not
    // fit, gives NotProjectFile. Otherwise the line count for the declared kind is checked before
    // any value, so four-leg values under kind 1 report 55 expected and 59 found. A partial last
    // line counts, so the mid-line cut has 42 lines.
    const Case cases[] = {
        {"empty", "", simple(ProjectFileProblem::NotProjectFile)},
        {"only line ends", "\r\n\r\n", simple(ProjectFileProblem::NotProjectFile)},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), simple(ProjectFileProblem::NotProjectFile)},
        {"zero byte in a valid file", replaceLine(four, 3, std::string("a\0b", 3)),
         simple(ProjectFileProblem::NotProjectFile)},
        {"plain text", "Dear reader,\r\nthis is a letter.\r\n", simple(ProjectFileProblem::NotProjectFile)},
        {"a lookup table", "0 2 2.5 3\r\n2200 0 0 0\r\n", simple(ProjectFileProblem::NotProjectFile)},
        {"kind too large", replaceLine(four, 1, "99999999999999999999"), simple(ProjectFileProblem::NotProjectFile)},
        {"cut after the basic data", firstLines(12), lineCount(WorksheetKind::FourLeg, 59, 12)},
        {"cut in the middle of a line", four.substr(0, four.find("1800  3000")) + "18",
         lineCount(WorksheetKind::FourLeg, 59, 42)},
        {"a line too many", four + "0\r\n", lineCount(WorksheetKind::FourLeg, 59, 60)},
        {"four-leg values under a T kind", replaceLine(four, 1, "1"), lineCount(WorksheetKind::TJunction, 55, 59)},
        {"T values under a four-leg kind", replaceLine(t, 1, "0"), lineCount(WorksheetKind::FourLeg, 59, 55)},
        {"a volume missing in the middle", replaceLine(four, 25, "90  6  3"), valueCount(25, 4, 3)},
        {"a value too many", replaceLine(four, 19, "50 75 80"), valueCount(19, 2, 3)},
        {"an empty value line", replaceLine(four, 13, ""), valueCount(13, 1, 0)},
        {"a letter in a volume", replaceLine(four, 25, "90  6a  3  100"), badValue(25, ProjectValue::Volume, "6a")},
        {"a volume of ten digits", replaceLine(four, 21, "1234567890  5  2  80"),
         badValue(21, ProjectValue::Volume, "1234567890")},
        {"a negative volume", replaceLine(four, 21, "-1  5  2  80"), badValue(21, ProjectValue::Volume, "-1")},
        {"a decimal volume", replaceLine(four, 21, "1.5  5  2  80"), badValue(21, ProjectValue::Volume, "1.5")},
        {"a flag of 2", replaceLine(four, 15, "2"), badValue(15, ProjectValue::Flag, "2")},
        {"a median index of 2", replaceLine(four, 20, "2"), badValue(20, ProjectValue::Median, "2")},
        {"lanes with a letter", replaceLine(four, 17, "2  2  x  1"), badValue(17, ProjectValue::Lanes, "x")},
        {"a grade that is no number", replaceLine(four, 18, "0  -  3  0"), badValue(18, ProjectValue::Grade, "-")},
        {"a grade with a minus inside", replaceLine(four, 18, "0  1-2  3  0"),
         badValue(18, ProjectValue::Grade, "1-2")},
        {"a grade too large for a double", replaceLine(four, 18, "0  1e400  3  0"),
         badValue(18, ProjectValue::Grade, "1e400")},
        {"speed with a letter O", replaceLine(four, 19, "5O 75"), badValue(19, ProjectValue::Speed, "5O")},
        {"a decimal angle", replaceLine(four, 19, "50 7.5"), badValue(19, ProjectValue::Angle, "7.5")},
        {"a word for a result", replaceLine(four, 48, "788  abc  0.908  788 "),
         badValue(48, ProjectValue::Result, "abc")},
        {"nan for a result", replaceLine(four, 45, "725  795  1128  1631  nan  1107  1665  192"),
         badValue(45, ProjectValue::Result, "nan")},
        {"a letter as a level of service", replaceLine(four, 56, "788  676  G  "),
         badValue(56, ProjectValue::LevelOfService, "G")},
        {"a number as a level of service", replaceLine(four, 57, "738  611  3  "),
         badValue(57, ProjectValue::LevelOfService, "3")},
        {"a month 13", replaceLine(four, 8, "2026/13/4"), badValue(8, ProjectValue::Date, "2026/13/4")},
        {"a date of marks", replaceLine(four, 8, "???"), badValue(8, ProjectValue::Date, "???")},
        {"a two-digit year", replaceLine(four, 8, "26/12/4"), badValue(8, ProjectValue::Date, "26/12/4")},
        {"a T value missing", replaceLine(t, 43, "937  1230  "), valueCount(43, 3, 2)},
    };
    // Each case must leave project empty and give exactly the listed error, every field of it
    // compared.
    for (const auto& c : cases) {
        auto reading = parseProjectFile(c.content);
        EXPECT_FALSE(reading.project.has_value()) << c.name;
        EXPECT_EQ(reading.error, c.error) << c.name << ": " << englishProjectFileTexts().message(reading.error);
    }
}

TEST(ProjectFile, FilesThatCannotBeReadGiveTheirMessage)
{
    // Every path below is built inside this folder, apart from the empty path and /dev/zero.
    TempFolder folder;
    std::string folderPath = folder.path().string();
    // A directory with a project name must be refused at open.
    fs::create_directory(folder.path() / "folder.KVQ");
    // 2 << 20 is 2,097,152 spaces after a valid file; the test expects such a file to open and
    // then be refused as not a project file.
    std::string big = fourLegGolden() + std::string(2 << 20, ' ');
    struct Case {
        const char* name;
        std::string path;
        ProjectFileProblem problem;
    };
    // Paths that are not openable regular files give CannotOpen. A pipe with no writer would block
    // on open, and /dev/zero has no end, so neither may be read as content.
    const Case cases[] = {
        {"missing file", folderPath + "/missing.KVQ", ProjectFileProblem::CannotOpen},
        {"missing folder", folderPath + "/no/such/folder.KVQ", ProjectFileProblem::CannotOpen},
        {"a folder", folderPath + "/folder.KVQ", ProjectFileProblem::CannotOpen},
        {"empty path", "", ProjectFileProblem::CannotOpen},
        {"very long path", folderPath + "/" + std::string(5000, 'x') + ".KVQ", ProjectFileProblem::CannotOpen},
        {"very long name", folderPath + "/" + std::string(300, 'y') + ".KVQ", ProjectFileProblem::CannotOpen},
        {"far too large", folder.file("big.KVQ", big), ProjectFileProblem::NotProjectFile},
        {"empty file", folder.file("empty.KVQ", ""), ProjectFileProblem::NotProjectFile},
        {"a pipe", folder.pipe("pipe.KVQ"), ProjectFileProblem::CannotOpen},
        {"a device", "/dev/zero", ProjectFileProblem::CannotOpen},
    };
    Deadline deadline(10);
    for (const auto& c : cases) {
        auto reading = readProjectFile(c.path);
        EXPECT_FALSE(reading.project.has_value()) << c.name;
        EXPECT_EQ(reading.error.problem, c.problem) << c.name;
    }
}

// ---- the writer refuses what would not read back ----

TEST(ProjectFile, WriterRefusesValuesThatWouldNotReadBack)
{
    // Each change breaks one field of an otherwise savable project. The writer must report
    // UnsavableValue with that field's file line, value kind and text, and give no text.
    struct Case {
        const char* name;
        WorksheetKind kind;
        std::function<void(Project&)> change;
        int line;
        ProjectValue value;
        const char* text;
    };
    const Case cases[] = {
        {"an empty volume", WorksheetKind::FourLeg, [](Project& p) { p.sheet.cells[cell::volume(1, 5)] = ""; }, 25,
         ProjectValue::Volume, ""},
        {"a volume with a blank", WorksheetKind::FourLeg, [](Project& p) { p.sheet.cells[cell::volume(0, 1)] = "1 2"; },
         21, ProjectValue::Volume, "1 2"},
        {"an empty lane count", WorksheetKind::TJunction, [](Project& p) { p.sheet.lanes[2] = ""; }, 15,
         ProjectValue::Lanes, ""},
        {"an empty speed", WorksheetKind::FourLeg, [](Project& p) { p.sheet.speed = ""; }, 19, ProjectValue::Speed, ""},
        {"a grade with a line break", WorksheetKind::FourLeg, [](Project& p) { p.sheet.grades[0] = "1\n2"; }, 18,
         ProjectValue::Grade, "1\n2"},
        {"a median index of 2", WorksheetKind::FourLeg, [](Project& p) { p.sheet.median = 2; }, 20,
         ProjectValue::Median, "2"},
        {"a result never computed", WorksheetKind::FourLeg,
         [](Project& p) { p.sheet.cells[cell::levelOfService(3)] = ""; }, 59, ProjectValue::LevelOfService, ""},
        {"an empty conflict of a T column", WorksheetKind::TJunction, [](Project& p) { p.sheet.criticalGap[4] = ""; },
         45, ProjectValue::Result, ""},
        {"no such day", WorksheetKind::FourLeg,
         [](Project& p) {
             p.date = {2025, 2, 29};
         },
         8, ProjectValue::Date, "2025/2/29"},
        {"a year of five digits", WorksheetKind::FourLeg,
         [](Project& p) {
             p.date = {10000, 1, 1};
         },
         8, ProjectValue::Date, "10000/1/1"},
    };
    for (const auto& c : cases) {
        // computedLookingProject makes the project savable before the single change.
        Project p = computedLookingProject(c.kind);
        c.change(p);
        auto text = projectFileText(p);
        ASSERT_TRUE(text.error.has_value()) << c.name;
        // Built as a BadValue and then relabelled, because the writer reports the same line, value
        // and text the reader would.
        ProjectFileError expected = badValue(c.line, c.value, c.text);
        expected.problem = ProjectFileProblem::UnsavableValue;
        EXPECT_EQ(*text.error, expected) << c.name;
        EXPECT_TRUE(text.text.empty()) << c.name;
    }
}

TEST(ProjectFile, ValuesAKindDoesNotHoldAreNotChecked)
{
    // Empty texts sit only in fields a T file does not hold: criticalGap column 0, lane 3, and
    // level of service 3. So the writer must accept the project.
    Project p = computedLookingProject(WorksheetKind::TJunction);
    p.sheet.criticalGap[0] = "";
    p.sheet.lanes[3] = "";
    p.sheet.cells[cell::levelOfService(3)] = "";
    EXPECT_FALSE(projectFileText(p).error);
}

// ---- dates ----

TEST(ProjectFile, DateTexts)
{
    // Years below 1000 are padded to four digits, while months and days are written without
    // padding.
    EXPECT_EQ(dateText({2026, 12, 14}), "2026/12/14");
    EXPECT_EQ(dateText({2026, 1, 5}), "2026/1/5");
    EXPECT_EQ(dateText({999, 1, 5}), "0999/1/5");

    struct Case {
        const char* text;
        std::optional<Date> date;
    };
    // Accepted are slash or dash, leading zeros, surrounding blanks and month/day/year. Refused
    // are impossible days such as 1900/2/29, year 0, two-digit years, a first number above 12 in
    // the last-year form, mixed separators, signs, three-digit parts and trailing text.
    const Case cases[] = {
        {"2026/12/14", Date{2026, 12, 14}},
        {"2026-12-14", Date{2026, 12, 14}},
        {"2026/1/5", Date{2026, 1, 5}},
        {"2026/01/05", Date{2026, 1, 5}},
        {" 2026/1/5 ", Date{2026, 1, 5}},
        {"12/14/2026", Date{2026, 12, 14}},
        {"1-5-2026", Date{2026, 1, 5}},
        {"2024/2/29", Date{2024, 2, 29}},
        {"2000/2/29", Date{2000, 2, 29}},
        {"1900/2/29", std::nullopt},
        {"2026/2/29", std::nullopt},
        {"2026/4/31", std::nullopt},
        {"2026/0/1", std::nullopt},
        {"2026/1/0", std::nullopt},
        {"14/12/2026", std::nullopt},
        {"26/12/14", std::nullopt},
        {"0000/1/1", std::nullopt},
        {"2026/12", std::nullopt},
        {"2026/12/14/1", std::nullopt},
        {"2026/12-14", std::nullopt},
        {"2026.12.14", std::nullopt},
        {"2026/+1/5", std::nullopt},
        {"2026/001/5", std::nullopt},
        {"2026/12/14 10:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDateText(c.text), c.date) << "\"" << c.text << "\"";
}

TEST(ProjectFile, ProjectExtensionIsExact)
{
    struct Case {
        const char* path;
        bool project;
    };
    // Only the exact upper-case ".KVQ" suffix on the last path component counts; a name that is
    // just ".KVQ" counts, and "KVQ" without the dot does not.
    for (auto c : {Case{"/home/a/east.KVQ", true}, Case{".KVQ", true}, Case{"/home/a/east.kvq", false},
                   Case{"/home/a/east.Kvq", false}, Case{"/home/a/east.KVQ.bak", false}, Case{"/home/a/KVQ", false},
                   Case{"/home/a.KVQ/east", false}, Case{"", false}})
        EXPECT_EQ(hasProjectExtension(c.path), c.project) << c.path;
}

// ---- saving ----

class ProjectSave : public testing::Test {
  protected:
    // A folder of its own for each test, so folderNames sees only the files that test made.
    TempFolder folder;
    // Content of a file that a save replaces or must leave alone.
    const std::string old = "the engineer's earlier work\r\n";

    // The folder's entries sorted by name, used to check that no temporary file stays behind.
    std::vector<std::string> folderNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ProjectSave, WritesANewFileAndReplacesAnOldOne)
{
    Project p = distinctProject(WorksheetKind::FourLeg, true);
    std::string path = (folder.path() / "new.KVQ").string();
    EXPECT_EQ(saveProjectFile(p, path).saved.state, SaveState::Saved);
    EXPECT_EQ(readBytes(path), projectFileText(p).text);
    // umask can only be read by setting it, so it is set to 0 and then restored at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A new file gets 0666 less the umask, for example 0644 under a umask of 022.
    EXPECT_EQ(fs::status(path).permissions(), static_cast<fs::perms>(0666 & ~mask)) << "a new file as the umask has it";

    std::string existing = folder.file("old.KVQ", old);
    // The replaced file's 0640 mode must carry over to the new content; the check masks off bits
    // outside perms::all.
    fs::permissions(existing, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(saveProjectFile(p, existing).saved.state, SaveState::Saved);
    auto reading = readProjectFile(existing);
    ASSERT_TRUE(reading);
    expectSameProject(*reading.project, p);
    EXPECT_EQ(fs::status(existing).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"new.KVQ", "old.KVQ"})) << "no temporary file is left";
}

// The group that may read the project keeps reading it, and no other group gets to.
TEST_F(ProjectSave, KeepsTheGroupOfTheFileItReplaces)
{
    // The file to replace, created with the old content.
    std::string existing = folder.file("team.KVQ", old);
    // Picks a group that is not the effective one, so a group that is kept cannot be mistaken for
    // the group a new file would get anyway.
    const gid_t team = ::getegid() == 65534 ? 65533 : 65534;
    if (::chown(existing.c_str(), static_cast<uid_t>(-1), team) != 0)
        GTEST_SKIP() << "the file's group can be changed only by root here";
    fs::permissions(existing, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(saveProjectFile(distinctProject(WorksheetKind::FourLeg, true), existing).saved.state, SaveState::Saved);
    struct stat saved {};
    ASSERT_EQ(::stat(existing.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_gid, team);
    // 0640 is the mode set above, so both the group and the permissions carry over to the new
    // file.
    EXPECT_EQ(saved.st_mode & 07777, 0640u);
}

TEST_F(ProjectSave, SavingThroughALinkReplacesTheFileItPointsTo)
{
    // The save goes through a symbolic link to this file.
    std::string target = folder.file("target.KVQ", old);
    fs::create_symlink(target, folder.path() / "link.KVQ");
    Project p = distinctProject(WorksheetKind::TJunction, false);
    EXPECT_EQ(saveProjectFile(p, (folder.path() / "link.KVQ").string()).saved.state, SaveState::Saved);
    // The link stays a link, and the new content goes to the file it points to rather than
    // replacing the link with a regular file.
    EXPECT_TRUE(fs::is_symlink(folder.path() / "link.KVQ"));
    EXPECT_EQ(readBytes(target), projectFileText(p).text);
}

TEST_F(ProjectSave, AFailedSaveIsReportedAndLeavesTheOldFile)
{
    // Every case but the last uses a savable project, so its failure comes from the path alone.
    Project good = distinctProject(WorksheetKind::FourLeg, false);
    Project unsavable = good;
    // An empty volume makes the copy unsavable, so it is refused before any file is touched.
    unsavable.sheet.cells[cell::volume(2, 7)] = "";
    std::string readOnly = folder.file("readonly.KVQ", old);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
    std::string existing = folder.file("existing.KVQ", old);
    fs::create_directory(folder.path() / "folder.KVQ");
    // A regular file that the second case treats as a folder.
    std::string notAFolder = folder.file("plain", "x");

    struct Case {
        const char* name;
        const Project* project;
        std::string path;
        bool unsavable;  // a value that would not read back: refused before anything is written
    };
    const Case cases[] = {
        {"missing folder", &good, (folder.path() / "missing" / "a.KVQ").string(), false},
        {"a file as folder", &good, notAFolder + "/a.KVQ", false},
        {"a read-only file", &good, readOnly, false},
        {"a folder as target", &good, (folder.path() / "folder.KVQ").string(), false},
        {"an empty path", &good, "", false},
        {"a name too long", &good, (folder.path() / std::string(300, 'n')).string(), false},
        {"a value that would not read back", &unsavable, existing, true},
    };
    // System failures carry their reason in saved.error; the unsavable case carries the writer's
    // error in unsavable.
    for (const auto& c : cases) {
        const ProjectSaveResult result = saveProjectFile(*c.project, c.path);
        EXPECT_EQ(result.saved.state, SaveState::Failed) << c.name;
        EXPECT_EQ(result.unsavable.has_value(), c.unsavable) << c.name;
        if (c.unsavable)
            EXPECT_EQ(result.unsavable->problem, ProjectFileProblem::UnsavableValue) << c.name;
        else
            EXPECT_TRUE(result.saved.error) << c.name << ": the system's reason";
    }
    // No failure may change or remove what was there, nor leave a temporary file in the folder.
    EXPECT_EQ(readBytes(readOnly), old);
    EXPECT_EQ(readBytes(existing), old);
    EXPECT_TRUE(fs::is_directory(folder.path() / "folder.KVQ"));
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"existing.KVQ", "folder.KVQ", "plain", "readonly.KVQ"}));
}

TEST_F(ProjectSave, AReadOnlyFolderKeepsItsFile)
{
    std::string existing = folder.file("a.KVQ", old);
    // Read and execute only: the folder can be listed and entered, but no entry can be created or
    // renamed in it.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    // A privileged user can still write there, so a probe file decides whether the check means
    // anything.
    bool writable = static_cast<bool>(std::ofstream(folder.path() / "probe"));
    fs::remove(folder.path() / "probe");
    if (!writable) {
        EXPECT_EQ(saveProjectFile(distinctProject(WorksheetKind::FourLeg, true), existing).saved.state,
                  SaveState::Failed);
        EXPECT_EQ(readBytes(existing), old);
    }
    // Write permission is given back before the skip, so the folder is left writable whichever
    // branch ran.
    fs::permissions(folder.path(), fs::perms::owner_all);
    if (writable)
        GTEST_SKIP() << "the folder stays writable for this user";
}

// A save is reported as what it did: saved (though perhaps not yet safe on disk), or
// not saved with the old file unchanged, and why, in the words of each build.
TEST_F(ProjectSave, TheMessageSaysWhatTheSaveDidAndWhy)
{
    // saved is the text a successful save would leave in the file.
    const Project p = distinctProject(WorksheetKind::FourLeg, true);
    const std::string saved = projectFileText(p).text;
    struct Case {
        const char* name;
        int fileError;    // the seam fails the new file's flush with it
        int folderError;  // or the folder's
        int laterError;   // or the calls after the flush that give the file its group and permissions
        bool readOnly;
        SaveState state;
        std::string chinese;  // {path} stands for the path
        std::string english;
    };
    // Only a failed folder flush leaves the new text in place, reported as NotFlushed. A failed
    // file flush keeps the old file and gives Failed. A later group or mode error does not
    // displace the flush error in the message, and EDOM, with no words of its own, is shown by its
    // code.
    const Case cases[] = {
        {"the folder's flush fails", 0, EIO, 0, false, SaveState::NotFlushed,
         "專案已儲存，但可能尚未安全寫入磁碟：\n{path}\n磁碟讀寫錯誤\n檔案已是新的內容；若此時斷電，這次的儲存可能遺失",
         "The project was saved, but it may not be safely on disk yet:\n{path}\nThe disk failed to read or write\n"
         "The file holds the new content; a power failure now could lose this save."},
        {"the disk is full", ENOSPC, 0, 0, false, SaveState::Failed,
         "專案未儲存：無法寫入檔案\n{path}\n磁碟空間不足\n原有的檔案沒有改變",
         "The project was not saved: can't write the file\n{path}\nNo space left on the disk\n"
         "Any existing file is unchanged."},
        {"the disk is full, and the group and permissions could not be given either", ENOSPC, 0, EPERM, false,
         SaveState::Failed, "專案未儲存：無法寫入檔案\n{path}\n磁碟空間不足\n原有的檔案沒有改變",
         "The project was not saved: can't write the file\n{path}\nNo space left on the disk\n"
         "Any existing file is unchanged."},
        {"a read-only file system", EROFS, 0, 0, false, SaveState::Failed,
         "專案未儲存：無法寫入檔案\n{path}\n磁碟為唯讀狀態\n原有的檔案沒有改變",
         "The project was not saved: can't write the file\n{path}\nThe disk is read-only\n"
         "Any existing file is unchanged."},
        {"the new file's flush fails", EIO, 0, 0, false, SaveState::Failed,
         "專案未儲存：無法寫入檔案\n{path}\n磁碟讀寫錯誤\n原有的檔案沒有改變",
         "The project was not saved: can't write the file\n{path}\nThe disk failed to read or write\n"
         "Any existing file is unchanged."},
        {"an error no words were foreseen for", EDOM, 0, 0, false, SaveState::Failed,
         "專案未儲存：無法寫入檔案\n{path}\n系統錯誤（代碼 " + std::to_string(EDOM) + "）\n原有的檔案沒有改變",
         "The project was not saved: can't write the file\n{path}\nSystem error (code " + std::to_string(EDOM) +
             ")\nAny existing file is unchanged."},
        {"a file marked read-only", 0, 0, 0, true, SaveState::Failed,
         "專案未儲存：無法寫入檔案\n{path}\n沒有寫入的權限\n原有的檔案沒有改變",
         "The project was not saved: can't write the file\n{path}\nNo permission to write there\n"
         "Any existing file is unchanged."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh file each round, because the end of the loop removes it.
        const std::string path = folder.file("a.KVQ", old);
        if (c.readOnly)
            fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
        ProjectSaveResult result;
        {
            // Each fail field names the error number a hooked call returns; a zero lets that call
            // run as usual.
            FlushSeam seam;
            seam.failFileWith = c.fileError;
            seam.failFolderWith = c.folderError;
            seam.failGroupWith = c.laterError;
            seam.failModeWith = c.laterError;
            result = saveProjectFile(p, path);
        }
        EXPECT_EQ(result.saved.state, c.state);
        // In every case the file holds either the whole new text or the untouched old one.
        EXPECT_EQ(readBytes(path), c.state == SaveState::NotFlushed ? saved : old);
        // Replaces the single {path} placeholder with the real path.
        const auto filled = [&](std::string text) { return text.replace(text.find("{path}"), 6, path); };
        EXPECT_EQ(chineseProjectFileTexts().saveMessage(result, path, chineseWriteErrorTexts()), filled(c.chinese));
        EXPECT_EQ(englishProjectFileTexts().saveMessage(result, path, englishWriteErrorTexts()), filled(c.english));
        // Owner write is given back so the read-only case's file can be removed and recreated on
        // the next round.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        fs::remove(path);
    }
}

// ---- saves cut short ----

// Where a child's save is stopped for its kill: at a step of the safe save, before or after
// the call it makes there, or after a pause. A crash or a kill of the program ends a save
// the same way.
enum class SaveStep { FileFlush, Group, Mode, FolderFlush };
// The folder flush is the last step, after the rename; the other three happen while the new text
// is still in a temporary file.
struct KillPoint {
    SaveStep step = SaveStep::FileFlush;
    bool afterCall = false;
    int wholeSaves = 0;  // saves that run to their end first
    // A kill at FileFlush, Group or Mode leaves the previous save's text plus one temporary file;
    // a kill at FolderFlush leaves this save's text and no temporary.
    bool beforeRename() const { return step != SaveStep::FolderFlush; }
};

// The child's side, reached through the save's seam: the call at the kill point tells the
// parent and waits there for its kill.
namespace stopped {
// Set only in the forked child, so the parent's copy stays unused.
KillPoint point;
// Counts calls of the point's step across the child's saves; the call whose count equals
// wholeSaves, counting from zero, is the one that stops.
int calls = 0;  // of the point's step, over the child's saves
// Write end of the pipe to the parent.
int parent = -1;

// Every other call goes straight through. At the chosen call, the real call is made first only
// when afterCall is set; then one byte goes to the parent and the child pauses until SIGKILL. For
// example, with wholeSaves 1 the first FileFlush runs and the second stops.
int at(SaveStep step, const std::function<int()>& call)
{
    // calls++ runs on every call of the chosen step, so earlier saves advance the count.
    if (step != point.step || calls++ != point.wholeSaves)
        return call();
    const int result = point.afterCall ? call() : 0;
    const char reached = 1;
    (void)!::write(parent, &reached, 1);
    for (;;)
        ::pause();
    return result;
}
// Both flushes come through this one hook, so the descriptor's type tells them apart: a directory
// is the folder flush, anything else the new file's flush.
int flush(int descriptor)
{
    struct stat status {};
    ::fstat(descriptor, &status);
    return at(S_ISDIR(status.st_mode) ? SaveStep::FolderFlush : SaveStep::FileFlush,
              [&] { return ::fsync(descriptor); });
}
// Stops at the call that gives the new file its group, or passes it to fchown.
int group(int descriptor, uid_t owner, gid_t gid)
{
    return at(SaveStep::Group, [&] { return ::fchown(descriptor, owner, gid); });
}
// Stops at the call that gives the new file its permissions, or passes it to fchmod.
int mode(int descriptor, mode_t bits)
{
    return at(SaveStep::Mode, [&] { return ::fchmod(descriptor, bits); });
}
}  // namespace stopped

// Waits up to a minute for one byte from `from`; false when the child ended without it.
bool awaitByte(int from)
{
    // Waits at most 60,000 ms. If the child exits first, its write end closes and read returns 0,
    // so the result is false.
    pollfd ready{from, POLLIN, 0};
    char byte = 0;
    return ::poll(&ready, 1, 60'000) == 1 && ::read(from, &byte, 1) == 1;
}

// Waiting after SIGKILL reaps the child, so none is left behind and its file effects are final
// before the parent looks at the folder.
void killChild(pid_t child)
{
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

// Runs saves in a child process and kills it with SIGKILL at `point`. False when the
// child never got there.
bool killSaveAt(const std::function<void(int)>& save, const KillPoint& point)
{
    // signal carries the child's one byte to the parent; index 0 is the read end, index 1 the
    // write end.
    int signal[2];
    if (::pipe(signal) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    // The child keeps only the write end, points the detail hooks at the stopping versions, and
    // runs saves 0 to wholeSaves. Exit code 1 is reached only if none of them stopped.
    if (child == 0) {
        ::close(signal[0]);
        stopped::point = point;
        stopped::parent = signal[1];
        // The hooks are replaced after the fork, so the parent's own saves keep the real calls.
        detail::flushToDisk = stopped::flush;
        detail::changeGroup = stopped::group;
        detail::changeMode = stopped::mode;
        for (int n = 0; n <= point.wholeSaves; ++n)
            save(n);
        ::_exit(1);  // the point was never reached
    }
    ::close(signal[1]);
    // The parent's write end is already closed, so a child that exits early shows as end of file
    // instead of a minute's wait.
    const bool reached = awaitByte(signal[0]);
    ::close(signal[0]);
    // The child is killed even when the point was not reached, so none outlives the call.
    killChild(child);
    return reached;
}

// Runs saves over and over in a child process and kills it `delay` after the first one
// began: the delay counts from the save, not from the fork, since a busy machine can
// take longer than any delay to start a child at all.
void killSaveAfter(const std::function<void(int)>& save, std::chrono::microseconds delay)
{
    // started carries one byte from the child just before its first save.
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child signals once and then saves forever, until the parent kills it.
    if (child == 0) {
        ::close(started[0]);
        const char ready = 1;
        (void)!::write(started[1], &ready, 1);
        for (int n = 0;; ++n)
            save(n);
    }
    ::close(started[1]);
    // Only after the child's byte does the delay start.
    ASSERT_TRUE(awaitByte(started[0]));
    ::close(started[0]);
    // The pause is what this varies: it decides where in a save the kill lands.
    std::this_thread::sleep_for(delay);
    killChild(child);
}

// Starts a save of a large text, kills it once its temporary file is there, and
// returns the temporary file's name.
std::string temporaryLeftBy(const fs::path& target)
{
    // Entries present before the save, so the temporary is whatever name appears afterwards.
    std::set<fs::path> before(fs::directory_iterator(target.parent_path()), fs::directory_iterator());
    // 64 << 20 is 64 MiB, so the write lasts long enough for the temporary to be seen before the
    // save ends.
    const std::string large(64 << 20, 'x');
    // The child calls writeFileAtomically directly, with no hooks replaced.
    const pid_t child = ::fork();
    if (child == 0) {
        writeFileAtomically(target, large);
        ::_exit(0);
    }
    std::string left;
    // Polls the folder without sleeping for up to 10 seconds; an empty result means no new entry
    // appeared.
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         left.empty() && std::chrono::steady_clock::now() < end;)
        for (const auto& entry : fs::directory_iterator(target.parent_path()))
            if (!before.contains(entry.path()))
                left = entry.path().filename().string();
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return left;
}

TEST_F(ProjectSave, ASaveKilledAnywhereLeavesTheProjectWholeAndNoCopyOthersCanRead)
{
    // Two different projects, so consecutive saves write different texts and a kill shows which
    // one is in place.
    const Project projects[] = {*parseProjectFile(fourLegGolden()).project,
                                *parseProjectFile(tJunctionGolden()).project};
    const std::string texts[] = {projectFileText(projects[0]).text, projectFileText(projects[1]).text};
    // The seed is recorded in the trace, so a failing run of random delays can be repeated.
    const auto seed = std::random_device()();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string path = (folder.path() / "project.KVQ").string();
    // Save n writes the other project than the one before it: the file holds texts[0] at the
    // start, and texts[(n + 1) % 2] once save n has put its file in place.
    const auto save = [&](int n) { saveProjectFile(projects[(n + 1) % 2], path); };
    // Everything in the folder except the project itself counts as a temporary file.
    const auto temporaries = [&] {
        std::vector<fs::directory_entry> found;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path() != path)
                found.push_back(entry);
        return found;
    };
    // An owner-only and a group-readable mode, so a temporary's owner-only mode differs from the
    // project's in at least the second case.
    for (fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                           fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        SCOPED_TRACE("project mode " + std::to_string(static_cast<int>(mode)));
        // At each step of a save, before and after its call, in a first, second or third save.
        for (SaveStep step : {SaveStep::FileFlush, SaveStep::Group, SaveStep::Mode, SaveStep::FolderFlush}) {
            for (bool afterCall : {false, true}) {
                for (int wholeSaves = 0; wholeSaves < 3; ++wholeSaves) {
                    const KillPoint point{step, afterCall, wholeSaves};
                    SCOPED_TRACE("step " + std::to_string(static_cast<int>(step)) + (afterCall ? ", after" : ", before") +
                                 ", save " + std::to_string(wholeSaves));
                    // Each kill point starts from texts[0] with the mode under test.
                    folder.file("project.KVQ", texts[0]);
                    fs::permissions(path, mode);
                    ASSERT_TRUE(killSaveAt(save, point)) << "the save never reached the step";
                    // Example: stopped at Mode in save 2, saves 0 and 1 are in place, lastInPlace
                    // is 1, and the file holds texts[0]. Stopped at FolderFlush in save 2,
                    // lastInPlace is 2 and it holds texts[1]. With wholeSaves 0 before the rename,
                    // lastInPlace is -1 and texts[0] is still there.
                    const int lastInPlace = point.beforeRename() ? wholeSaves - 1 : wholeSaves;
                    EXPECT_EQ(readBytes(path), texts[(lastInPlace + 1) % 2]);
                    // The replaced file keeps the mode it had, whichever text it holds.
                    EXPECT_EQ(fs::status(path).permissions(), mode);
                    const auto left = temporaries();
                    // A kill before the rename leaves exactly one temporary; a kill after it
                    // leaves none.
                    ASSERT_EQ(left.size(), point.beforeRename() ? 1u : 0u);
                    if (!left.empty()) {
                        // Readable by its owner alone until it has the project's own permissions.
                        const bool modeGiven = step == SaveStep::Mode && afterCall;
                        EXPECT_EQ(left[0].status().permissions(),
                                  modeGiven ? mode : fs::perms::owner_read | fs::perms::owner_write);
                        // Removed so the next kill point starts with only the project in the
                        // folder.
                        fs::remove(left[0].path());
                    }
                }
            }
        }
        // And anywhere else: while the file is written, renamed, or between saves.
        folder.file("project.KVQ", texts[0]);
        fs::permissions(path, mode);
        // Forty kills at random delays under 4 ms land while writing, renaming or between saves;
        // the file must always be one of the two whole texts.
        for (int run = 0; run < 40; ++run) {
            killSaveAfter(save, std::chrono::microseconds(random() % 4000));
            const std::string saved = readBytes(path);
            // Only the size is printed on failure, not the whole text.
            EXPECT_TRUE(saved == texts[0] || saved == texts[1]) << "run " << run << ": " << saved.size() << " bytes";
            EXPECT_EQ(fs::status(path).permissions(), mode) << "run " << run;
        }
        // Leftovers are not counted here because a kill may fall between saves, but none may grant
        // any permission the project lacks.
        for (const auto& entry : temporaries()) {
            EXPECT_EQ(entry.status().permissions() & ~mode, fs::perms::none) << entry.path().filename();
            fs::remove(entry.path());
        }
    }
}

TEST_F(ProjectSave, TheNextSaveRemovesWhatAnInterruptedOneLeftOverAMinuteAgo)
{
    // Two projects in one folder, so cleanup of one project's leftovers can be told from the
    // other's.
    const fs::path project = folder.file("a.KVQ", old);
    const fs::path other = folder.file("b.KVQ", old);
    // Three interrupted saves: two for a.KVQ and one for b.KVQ, each leaving the temporary name it
    // made.
    const std::string stale = temporaryLeftBy(project);
    const std::string recent = temporaryLeftBy(project);
    const std::string othersStale = temporaryLeftBy(other);
    ASSERT_FALSE(stale.empty() || recent.empty() || othersStale.empty());
    // Only stale and othersStale are aged by two minutes; recent keeps its fresh time.
    for (const auto& name : {stale, othersStale})
        fs::last_write_time(folder.path() / name, fs::file_time_type::clock::now() - std::chrono::minutes(2));

    // The save of a.KVQ must remove only that project's temporaries older than a minute.
    EXPECT_EQ(saveProjectFile(distinctProject(WorksheetKind::FourLeg, true), project.string()).saved.state,
              SaveState::Saved);
    EXPECT_FALSE(fs::exists(folder.path() / stale));
    EXPECT_TRUE(fs::exists(folder.path() / recent)) << "a younger one may belong to a save still going on";
    EXPECT_TRUE(fs::exists(folder.path() / othersStale)) << "another project's is left to its own save";
    EXPECT_EQ(readBytes(other), old);
}

// ---- messages ----

TEST(ProjectFileTexts, MessagesOfBothBuilds)
{
    // The same checks run against both builds' texts.
    const auto& zh = chineseProjectFileTexts();
    const auto& en = englishProjectFileTexts();
    EXPECT_EQ(zh.message(simple(ProjectFileProblem::CannotOpen)), "檔案不存在，無法開啟");
    EXPECT_EQ(en.message(simple(ProjectFileProblem::CannotOpen)), "Can't find file or File is unknown type!");
    EXPECT_EQ(zh.alreadyOpen, "檔案已經開啟！");
    EXPECT_EQ(en.alreadyOpen, "File is open！");
    EXPECT_EQ(zh.wrongExtension, "檔案格式錯誤，無法開啟");
    EXPECT_EQ(zh.recentWrongExtension, "檔案格式錯誤或找不到檔案，無法開啟");
    EXPECT_EQ(en.recentWrongExtension, "Can't find file or File is unknown type!");

    EXPECT_EQ(zh.message(badValue(25, ProjectValue::Volume, "6a")),
              "專案檔已損壞，無法開啟：第 25 行的「6a」不是有效的流量（整數）");
    EXPECT_EQ(en.message(lineCount(WorksheetKind::TJunction, 55, 59)),
              "The project file is damaged and cannot be opened: a T-intersection project file has 55 lines, this "
              "file has 59.");
    // A failed save with an I/O error and no unsavable error.
    const ProjectSaveResult failed{{SaveState::Failed, std::make_error_code(std::errc::io_error)}, std::nullopt};
    // Braces inside the path must reach the message as given.
    EXPECT_NE(zh.saveMessage(failed, "/home/a/{line}.KVQ", chineseWriteErrorTexts()).find("/home/a/{line}.KVQ"),
              std::string::npos)
        << "a path is not filled in again";

    // For both languages, every problem and every unsaved state gives a non-empty message with no
    // placeholder left in braces.
    for (const auto* texts : {&zh, &en}) {
        for (auto problem : {ProjectFileProblem::NotProjectFile, ProjectFileProblem::LineCount,
                             ProjectFileProblem::ValueCount, ProjectFileProblem::BadValue,
                             ProjectFileProblem::UnsavableValue}) {
            auto text = texts->message(simple(problem));
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find('{'), std::string::npos) << text;
        }
        for (auto state : {SaveState::NotFlushed, SaveState::Failed}) {
            // Both languages get the Chinese write-error texts here; only non-emptiness and filled
            // placeholders are checked.
            auto text = texts->saveMessage({{state, std::make_error_code(std::errc::io_error)}, std::nullopt},
                                           "/home/a/b.KVQ", chineseWriteErrorTexts());
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find('{'), std::string::npos) << text;
        }
        // A value-initialized result is the saved case, which has no message.
        EXPECT_EQ(texts->saveMessage({}, "/home/a/b.KVQ", chineseWriteErrorTexts()), "") << "saved: nothing to say";
        // When the writer refused a value, the save message is just the writer's message, whatever
        // the save state.
        EXPECT_EQ(texts->saveMessage({{SaveState::Failed, {}}, simple(ProjectFileProblem::UnsavableValue)},
                                     "/home/a/b.KVQ", chineseWriteErrorTexts()),
                  texts->message(simple(ProjectFileProblem::UnsavableValue)));
    }
}

TEST(ProjectFileTexts, AQuotedValueIsShortAndPrintable)
{
    // The bytes 0x01 and 0x1b each become "?" in the quoted value, so no raw control byte reaches
    // the message.
    std::string binary = "ab\x01\x1b[31m";
    std::string message = englishProjectFileTexts().message(badValue(30, ProjectValue::Volume, binary.c_str()));
    EXPECT_NE(message.find("\"ab??[31m\""), std::string::npos) << message;

    // At most 60 characters: the first 59 and an ellipsis.
    std::string longValue(5000, '7');
    // 5000 sevens are cut to 59 and one ellipsis character, 60 characters in all.
    message = englishProjectFileTexts().message(badValue(30, ProjectValue::Volume, longValue.c_str()));
    EXPECT_EQ(message, "The project file is damaged and cannot be opened: \"" + std::string(59, '7') +
                           "\u2026\" on line 30 is not a valid volume (whole number).");
    // Characters are counted, not bytes: each of these takes three bytes in UTF-8, so 59
    // characters are 177 bytes.
    std::string chinese;
    for (int i = 0; i < 61; ++i)
        chinese += "路";
    message = chineseProjectFileTexts().message(badValue(3, ProjectValue::Result, chinese.c_str()));
    EXPECT_NE(message.find("「" + chinese.substr(0, 59 * 3) + "\u2026」"), std::string::npos) << message;
    // Dropping the first character leaves exactly 60, which stays whole with no ellipsis.
    message = chineseProjectFileTexts().message(badValue(3, ProjectValue::Result, chinese.substr(3).c_str()));
    EXPECT_NE(message.find("「" + chinese.substr(3) + "」"), std::string::npos) << "60 characters stay whole";

    // A field's text that cannot be saved is quoted the same way.
    ProjectFileError unsavable = badValue(14, ProjectValue::Volume, longValue.c_str());
    unsavable.problem = ProjectFileProblem::UnsavableValue;
    message = chineseProjectFileTexts().message(unsavable);
    EXPECT_NE(message.find("「" + std::string(59, '7') + "\u2026」"), std::string::npos) << message;
    // A message under 300 bytes shows the 5000-character value was cut in the unsavable message
    // too.
    EXPECT_LT(message.size(), 300u);
}

}  // namespace
