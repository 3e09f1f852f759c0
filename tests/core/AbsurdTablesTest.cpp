#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "SheetFixtures.h"
#include "TableFixtures.h"
#include "core/files/ProjectFile.h"
#include "core/models/FourLegModel.h"
#include "core/models/TJunctionModel.h"
#include "core/texts/FourLegTexts.h"
#include "core/texts/TJunctionTexts.h"

// Table files that read without fault but hold absurd values (an impedance factor of
// 1e38, capacities at the top of the 32-bit range, equivalents of 3e38): every result a
// worksheet of either kind and either build shows is then a number or the build's mark
// of a missing value, never "inf" or "nan", and the worksheet can be saved.
using namespace kvq;
using namespace kvq::test;

namespace {

const Date kToday{2024, 5, 17};

// A value of a table file, by row and column.
using Place = bool (*)(int row, int column);

struct AbsurdTable {
    TableKind kind;
    Place place;
    const char* value;
};

// The shipped table of the kind with the values at `place` written as `value`.
std::string shippedTableWith(const AbsurdTable& absurd)
{
    std::istringstream lines(readBytes(dataPath(tableFileName(absurd.kind))));
    std::string text;
    std::string line;
    for (int row = 0; std::getline(lines, line); ++row) {
        std::istringstream tokens(line);
        std::string token;
        for (int column = 0; tokens >> token; ++column)
            text += (column ? " " : "") + (absurd.place(row, column) ? std::string(absurd.value) : token);
        text += "\n";
    }
    return text;
}

bool firstFactor(int row, int column)
{
    return row == 0 && column == 1;  // the factor at V/Cp 0, which a movement without traffic takes
}
bool everyCapacity(int row, int column)
{
    return row >= 1 && column >= 1;
}
bool everyEquivalent(int, int column)
{
    return column >= 1;
}

enum class Kind { FourLeg, TJunction };

struct Expected {
    int cell;
    const char* chinese;
    const char* english;
};

struct Case {
    const char* name;
    Kind kind;
    std::vector<AbsurdTable> tables;
    std::vector<std::pair<int, const char*>> cars;  // movement, car volume
    std::vector<Expected> expected;
};

const AbsurdTable kHugeFactor{TableKind::Impedance, firstFactor, "1e38"};
const AbsurdTable kFactorTwo{TableKind::Impedance, firstFactor, "2"};
const AbsurdTable kHugeCapacity{TableKind::PotentialCapacity, everyCapacity, "3e38"};
const AbsurdTable kTopCapacity{TableKind::PotentialCapacity, everyCapacity, "3.4028234e38"};
const AbsurdTable kHugeEquivalents{TableKind::Pce, everyEquivalent, "3e38"};
const AbsurdTable kLargeEquivalents{TableKind::Pce, everyEquivalent, "1e38"};

using namespace cell;

// Each case names the cells that its tables push beyond the 32-bit values (or keep
// just below them); the texts are those of the Chinese and the English build.
const Case kCases[] = {
    {"four-leg, impedance factor 1e38: Cp times P",
     Kind::FourLeg,
     {kHugeFactor},
     {},
     {{impedance(2), "1e+38", "1e+38"},
      {movementCapacity(2), "Z", "-1"},
      {movementCapacity(3), "Z", "-1"},
      {movementCapacity(5), "Z", "-1"},
      {movementCapacity(6), "Z", "-1"},
      {movementCapacity(4), "1714", "1714"}}},
    {"four-leg, capacity 3e38 and factors of 2",
     Kind::FourLeg,
     {kHugeCapacity, kFactorTwo},
     {},
     {{potentialCapacity(0), "3e+38", "3e+38"},
      {movementCapacity(0), "3e+38", "3e+38"},
      {movementCapacity(2), "Z", "-1"},
      {movementCapacity(3), "Z", "-1"},
      {sharedLaneCapacity(0), "3e+38", "3e+38"},
      {reserveCapacity(0), "3e+38", "3e+38"},
      {levelOfService(0), "A", "A"}}},
    {"four-leg, capacity at the 32-bit limit: shared lane",
     Kind::FourLeg,
     {kTopCapacity},
     {{7, "1"}},
     {{movementCapacity(2), "3.40282e+38", "3.40282e+38"},
      {sharedLaneCapacity(2), "Z", "-1"},
      {reserveCapacity(2), "-", "-1"},
      {levelOfService(2), "Z", "F"}}},
    {"four-leg, equivalents 3e38: reserve",
     Kind::FourLeg,
     {kHugeEquivalents},
     {{7, "1"}, {8, "1"}, {9, "1"}},
     {{flowRate(7), "3e+38", "3e+38"}, {reserveCapacity(2), "-", "-1"}, {levelOfService(2), "Z", "F"}}},
    {"four-leg, equivalents 1e38: flow rate",
     Kind::FourLeg,
     {kLargeEquivalents},
     {{7, "10"}, {8, "1"}},
     {{flowRate(7), "-", "-1"}, {flowRate(8), "1e+38", "1e+38"}}},

    {"T, impedance factor 1e38: Cp times P",
     Kind::TJunction,
     {kHugeFactor},
     {},
     {{impedance(1), "1e+38", "1e+38"}, {movementCapacity(2), "-", "-1"}}},
    {"T, capacity 3e38 and factors of 2",
     Kind::TJunction,
     {kHugeCapacity, kFactorTwo},
     {},
     {{movementCapacity(1), "3e+38", "3e+38"},
      {movementCapacity(2), "-", "-1"},
      {sharedLaneCapacity(0), "3e+38", "3e+38"},
      {levelOfService(0), "A", "A"}}},
    {"T, capacity at the 32-bit limit: shared lane",
     Kind::TJunction,
     {kTopCapacity},
     {{7, "1"}},
     {{sharedLaneCapacity(1), "-", "-1"}, {reserveCapacity(1), "-", "-1"}, {levelOfService(1), "-", "F"}}},
    {"T, equivalents 3e38: reserve",
     Kind::TJunction,
     {kHugeEquivalents},
     {{7, "1"}, {9, "1"}},
     {{flowRate(9), "3e+38", "3e+38"}, {reserveCapacity(1), "-", "-1"}, {levelOfService(1), "-", "F"}}},
    {"T, equivalents 1e38: flow rate",
     Kind::TJunction,
     {kLargeEquivalents},
     {{7, "10"}, {9, "1"}},
     {{flowRate(7), "-", "-1"}, {flowRate(9), "1e+38", "1e+38"}}},
};

// The worksheet's project after entering the car volumes and Calculate.
template <class Model, class Texts>
Project computed(const DataFilePaths& paths, const Language& language, const Texts& texts, const Case& c)
{
    Model model(paths, language, texts, kToday, true);
    EXPECT_TRUE(model.creationNotices().empty());
    for (const auto& [movement, cars] : c.cars)
        EXPECT_TRUE(model.commitVolume(volume(0, movement), cars).notices.empty());
    model.calculate();
    return model.project();
}

bool isLevelOfService(int index)
{
    return index >= levelOfService(0) && index <= levelOfService(3);
}

// Every text a computation writes: a number, a level of service, or the build's mark of a
// missing value; the T-intersection leaves the approach columns it does not have empty.
void expectOnlyNumbersAndMarks(const Sheet& sheet, Kind kind, ResultMarks marks)
{
    std::vector<std::string> allowedMarks;
    if (marks == ResultMarks::Marked)
        allowedMarks = kind == Kind::FourLeg ? std::vector<std::string>{"-", "Z"} : std::vector<std::string>{"-"};
    auto allowed = [&](const std::string& text) {
        return shownNumber(text).has_value() ||
               std::find(allowedMarks.begin(), allowedMarks.end(), text) != allowedMarks.end();
    };
    for (int i = 0; i < count; ++i) {
        const std::string& text = cellText(sheet, i);
        const bool unusedColumn =
            kind == Kind::TJunction && i >= sharedLaneCapacity(0) && (i - sharedLaneCapacity(0)) % 4 >= 2;
        if (unusedColumn)
            EXPECT_EQ(text, "") << "cell " << i;
        else if (isLevelOfService(i))
            EXPECT_TRUE((text.size() == 1 && text[0] >= 'A' && text[0] <= 'F') || allowed(text))
                << "cell " << i << ": " << text;
        else
            EXPECT_TRUE(allowed(text)) << "cell " << i << ": " << text;
    }
    for (const auto* texts : {&sheet.carConflict, &sheet.motorcycleConflict, &sheet.criticalGap})
        for (const std::string& text : *texts)
            EXPECT_TRUE(allowed(text)) << text;
}

struct Build {
    const char* name;
    const Language& language;
};

TEST(AbsurdTables, EveryResultIsANumberOrMissingAndTheWorksheetSaves)
{
    const Build builds[] = {{"zh", chineseLanguage()}, {"en", englishLanguage()}};
    for (const Case& c : kCases) {
        TempFolder folder;
        DataFilePaths paths = shippedPaths();
        for (const AbsurdTable& table : c.tables)
            paths[DataFilePaths::slotOf(table.kind)] = folder.file(tableFileName(table.kind), shippedTableWith(table));
        for (const Build& build : builds) {
            SCOPED_TRACE(std::string(c.name) + ", " + build.name);
            const Language& language = build.language;
            const Project project = c.kind == Kind::FourLeg
                                        ? computed<FourLegModel>(paths, language, *language.fourLeg, c)
                                        : computed<TJunctionModel>(paths, language, *language.tJunction, c);
            const bool chinese = language.resultMarks == ResultMarks::Marked;
            for (const Expected& e : c.expected)
                EXPECT_EQ(cellText(project.sheet, e.cell), chinese ? e.chinese : e.english) << "cell " << e.cell;
            expectOnlyNumbersAndMarks(project.sheet, c.kind, language.resultMarks);

            const ProjectText saved = projectFileText(project);
            EXPECT_FALSE(saved.error.has_value());
            const ProjectReading opened = parseProjectFile(saved.text);
            EXPECT_TRUE(opened.project.has_value());
            if (opened.project) {
                EXPECT_EQ(opened.project->sheet.cells, project.sheet.cells);
            }
        }
    }
}

// The formulas alone, also at edges that a worksheet's own texts do not reach: what
// would be infinite or NaN is missing, what stays within the 32-bit values is kept.
TEST(AbsurdTables, FormulasBeyondTheThirtyTwoBitValuesGiveMissing)
{
    constexpr float top = std::numeric_limits<float>::max();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    struct Product {
        float cp;
        std::vector<float> factors;
        float cm;
    };
    for (const auto& c : std::vector<Product>{
             {1e38f, {3}, 3e38f},  // huge but within the 32-bit values
             {top, {1, 1}, top},
             {3e38f, {2}, -1},        // beyond them
             {3e38f, {2, 2, 0}, -1},  // beyond them, then times 0: NaN, not 0
             {infinity, {}, -1},
         })
        EXPECT_EQ(movementCapacity(c.cp, c.factors), c.cm) << c.cp << " x " << c.factors.size() << " factors";

    Sheet sheet;
    sheet.cells[static_cast<std::size_t>(flowRate(7))] = "3e+38";
    sheet.cells[static_cast<std::size_t>(flowRate(8))] = "3e+38";
    sheet.cells[static_cast<std::size_t>(flowRate(9))] = "3e+38";
    EXPECT_EQ(volumeToCapacity(sheet, 7, "1e-30"), -1);
    EXPECT_EQ(volumeToCapacity(sheet, 7, "3e+38"), 1);
    // The sum of flow rates over tiny capacities is beyond the 32-bit values.
    EXPECT_EQ(sharedLaneCapacity(sheet, {7, 8, 9}, {1e-3f, 1e-3f, 1e-3f}, -9999), -1);
    EXPECT_FLOAT_EQ(sharedLaneCapacity(sheet, {7, 8, 9}, {1e38f, 1e38f, 1e38f}, -9999), 1e38f);
    EXPECT_TRUE(std::isnan(reserveCapacity(sheet, 100, {7, 8, 9})));
    EXPECT_FLOAT_EQ(reserveCapacity(sheet, 100, {7}), -3e38f);
}

}  // namespace
