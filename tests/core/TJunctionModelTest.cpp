/*
 * Drives TJunctionModel through creation, field entries, the volume grid, check boxes, up-downs,
 * mode switches, the close decision and loading. Each call returns an InputResponse whose notices,
 * reset cells, recomputed flags and report and modified flags are compared with expected values.
 * The sheet is then checked against an independent recomputation made with the tjunction
 * functions, so every shown value must agree with the shown inputs. Most cases run in both
 * language builds, and models are built from the shipped table paths unless a test replaces a
 * slot.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "SheetFixtures.h"
#include "TableFixtures.h"
#include "core/files/ProjectFile.h"
#include "core/computation/TJunction.h"
#include "core/models/TJunctionModel.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// The model takes today's date as a parameter, so creation dates here are fixed.
const Date kToday{2024, 5, 17};

struct Build {
    const char* name;
    const Language& language;
    const TJunctionTexts& texts;
};

const Build kChinese{"zh", chineseLanguage(), chineseTJunctionTexts()};
const Build kEnglish{"en", englishLanguage(), englishTJunctionTexts()};
const Build* const kBuilds[] = {&kChinese, &kEnglish};

// With chosenKindIsTJunction false, the Chinese build leaves the title empty while the English
// build still sets it.
TJunctionModel newModel(const DataFilePaths& paths, const Build& build = kChinese, bool chosenKindIsTJunction = true)
{
    return TJunctionModel(paths, build.language, build.texts, kToday, chosenKindIsTJunction);
}

// Field warnings exclaim by default; table errors (below) are errors with no beep.
Notice warning(const std::string& text, Beep beep = Beep::Exclamation)
{
    return {NoticeKind::Warning, text, beep};
}

Notice tableError(const std::string& text)
{
    return {NoticeKind::Error, text, Beep::None};
}

std::vector<std::string> resultCells(const Sheet& sheet)
{
    // All cells from the first potential capacity to the end are the results. Comparing them shows
    // whether any result was recomputed.
    return {sheet.cells.begin() + cell::potentialCapacity(0), sheet.cells.end()};
}

Recomputed recomputed(bool equivalents, bool flowRates, std::vector<int> movements, bool conflicts, bool results)
{
    // The field order is: equivalents, flow rates, movements whose vehicles and flow rate were
    // redone, conflicts, results.
    return {equivalents, flowRates, std::move(movements), conflicts, results};
}

std::vector<int> movementsUpTo(int last)
{
    std::vector<int> movements;
    for (int m = 1; m <= last; ++m)
        movements.push_back(m);
    return movements;
}

std::size_t at(int index)
{
    return static_cast<std::size_t>(index);
}

// The vehicles and flow rate of every movement follow the volumes the worksheet shows.
void expectMovementsFollowVolumes(const TJunctionModel& model)
{
    // Movements 1 to 9 are redone on a copy with the model's own equivalents and marks. Movements
    // 10 to 12 are not part of the T-intersection.
    Sheet expected = model.sheet();
    for (int m = 1; m <= 9; ++m)
        tjunction::updateMovement(expected, m, model.approachPce(), model.marks());
    EXPECT_EQ(movementRow(model.sheet(), cell::vehicles, 1, 9), movementRow(expected, cell::vehicles, 1, 9));
    EXPECT_EQ(movementRow(model.sheet(), cell::flowRate, 1, 9), movementRow(expected, cell::flowRate, 1, 9));
}

// Conflicting volumes and results are those of the inputs shown.
void expectResultsFollowInputs(const TJunctionModel& model)
{
    // Conflicts are computed before results because results read them. All cells are compared, so
    // any stale cell fails.
    Sheet expected = model.sheet();
    tjunction::computeCarConflictVolumes(expected, model.marks());
    tjunction::computeMotorcycleConflictVolumes(expected, model.marks());
    tjunction::computeResults(expected, model.tables(), model.marks());
    EXPECT_EQ(model.sheet().carConflict, expected.carConflict);
    EXPECT_EQ(model.sheet().motorcycleConflict, expected.motorcycleConflict);
    EXPECT_EQ(model.sheet().criticalGap, expected.criticalGap);
    EXPECT_EQ(model.sheet().cells, expected.cells);
}

class TJunctionModelTest : public ::testing::Test {
protected:
    // paths is declared before model because member initializers run in declaration order and
    // model is built from it.
    DataFilePaths paths = shippedPaths();
    TJunctionModel model = newModel(paths);
    CapacityTables tables = shippedTables();

    void enter(int vehicleClass, int movement, const char* volume)
    {
        auto response = model.commitVolume(cell::volume(vehicleClass, movement), volume);
        // An ASSERT in a void helper only leaves the helper; the failure is recorded and the test
        // goes on.
        ASSERT_TRUE(response.notices.empty()) << volume;
    }
    const std::string& shown(int index) const { return cellText(model.sheet(), index); }
};

// ---- creation ----

TEST_F(TJunctionModelTest, CreationComputesTheDefaultsWithoutAsking)
{
    EXPECT_TRUE(model.creationNotices().empty());
    const Project& p = model.project();
    EXPECT_EQ(p.kind, WorksheetKind::TJunction);
    EXPECT_EQ(p.title, "非號誌化路口運轉分析(T字型路口)");
    EXPECT_EQ(p.date, kToday);
    EXPECT_EQ(p.sheet.lanes, (std::array<std::string, 4>{"2", "2", "2", "0"}));
    EXPECT_EQ(p.sheet.grades, (std::array<std::string, 4>{"0", "0", "0", "0"}));
    EXPECT_EQ(p.sheet.speed, "70");
    EXPECT_EQ(p.sheet.angle, "90");
    EXPECT_EQ(p.sheet.median, 1);
    EXPECT_TRUE(p.sheet.stop3);
    EXPECT_FALSE(p.sheet.exclusiveRight1);
    // Cells 0 to 47 are the volume grid, 12 movements by 4 vehicle classes, and all of them start
    // as "0".
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(shown(i), "0") << i;

    expectResultsFollowInputs(model);
    EXPECT_EQ(model.sheet().criticalGap[2], "6.4");  // undivided, STOP, 70 km/h
    // Approach 3 without traffic has no shared-lane capacity.
    EXPECT_EQ(row(model.sheet(), [](int j) { return cell::sharedLaneCapacity(1 + 4 * j); }, 3),
              (Texts{"-", "-", "-"}));
    EXPECT_EQ(shown(cell::levelOfService(0)), "A");

    // All three approaches start at grade 0 and so take the grade-0 row of the equivalent table.
    for (std::size_t a = 0; a < 3; ++a)
        EXPECT_EQ(model.approachPce()[a], pceForGrade(tables.pce, 0));
    EXPECT_TRUE(model.automatic());
    EXPECT_EQ(model.statusText(), "目前為[自動模式]，欲改為[手動模式]，請執行[模式切換]-->[手動模式]");
    // Creation computes but does not count as a change.
    EXPECT_FALSE(model.hasUnsavedChanges());
}

TEST(TJunctionModelCreation, EachBuildHasItsMedianAndTitle)
{
    struct Case {
        const Build* build;
        bool chosen;
        const char* title;
        int median;
        const char* minorLeftGap;
        const char* status;
    };
    const char* zhTitle = "非號誌化路口運轉分析(T字型路口)";
    const char* enTitle = "Kovertabized Intersection Analysis(T-Intersection)";
    // The Chinese build starts undivided (1) and the English build divided (0), hence the
    // different minor left-turn gaps, 6.4 and 6.9.
    const Case cases[] = {
        {&kChinese, true, zhTitle, 1, "6.4", "目前為[自動模式]，欲改為[手動模式]，請執行[模式切換]-->[手動模式]"},
        {&kChinese, false, "", 1, "6.4", "目前為[自動模式]，欲改為[手動模式]，請執行[模式切換]-->[手動模式]"},
        {&kEnglish, true, enTitle, 0, "6.9", "[Automatic Mode]"},
        {&kEnglish, false, enTitle, 0, "6.9", "[Automatic Mode]"},
    };
    DataFilePaths paths = shippedPaths();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.build->name) + (c.chosen ? " chosen" : " opened"));
        TJunctionModel model = newModel(paths, *c.build, c.chosen);
        EXPECT_EQ(model.project().title, c.title);
        EXPECT_EQ(model.sheet().median, c.median);
        EXPECT_EQ(model.sheet().criticalGap[2], c.minorLeftGap);
        EXPECT_EQ(model.statusText(), c.status);
        expectResultsFollowInputs(model);
    }
}

TEST(TJunctionModelCreation, MissingEquivalentTableIsReportedOnce)
{
    // An empty slot and a missing file give the same single notice.
    for (const char* slot : {"", "/nonexistent/KVQPcu.ini"})
        for (const Build* build : kBuilds) {
            SCOPED_TRACE(std::string(build->name) + " '" + slot + "'");
            DataFilePaths paths = shippedPaths();
            paths[DataFilePaths::PceTable] = slot;
            TJunctionModel model = newModel(paths, *build);
            const char* message = build == &kChinese ? "找不到KVQPcu.ini檔" : "Can't find KVQPcu.ini file!";
            EXPECT_EQ(model.creationNotices(), Notices{tableError(message)});
            // Grades take the table kept from creation: no further reading.
            EXPECT_TRUE(model.commitGrade(2, "1").notices.empty());
            // Volumes without equivalents have no flow rate; the worksheet goes on.
            auto response = model.commitVolume(cell::volume(0, 2), "100");
            EXPECT_TRUE(response.notices.empty());
            EXPECT_EQ(cellText(model.sheet(), cell::vehicles(2)), "100");
            // Without equivalents the flow rate cannot be computed. It shows "-" with Chinese
            // marks and "-1" with English values.
            EXPECT_EQ(cellText(model.sheet(), cell::flowRate(2)), build == &kChinese ? "-" : "-1");
        }
}

TEST(TJunctionModelCreation, TablesAreReportedInReadingOrder)
{
    TempFolder folder;
    DataFilePaths paths;
    // Only the capacity slot is set, to a one-line file; the two empty slots are reported after
    // it, in reading order.
    paths[DataFilePaths::PotentialCapacityTable] = folder.file("KVQPcap.ini", "0 2 2.5\n");
    TJunctionModel model = newModel(paths);
    EXPECT_EQ(model.creationNotices(), (Notices{tableError("KVQPcap.ini檔內容不完整，缺少的數值無法查表"),
                                                tableError("找不到KVQPfac.ini檔"), tableError("找不到KVQPcu.ini檔")}));
}

TEST(TJunctionModelCreation, KeepsTheEquivalentTableReadAtCreation)
{
    TempFolder folder;
    // The two files differ only in the grade-0 row, so the equivalents show which table a model
    // used.
    const std::string first = "-6 1 1 1 1\n-4 1 1 1 1\n-2 1 1 1 1\n0 1 1.5 2 0.5\n2 1 1 1 1\n4 1 1 1 1\n6 1 1 1 1\n";
    const std::string saved = "-6 1 1 1 1\n-4 1 1 1 1\n-2 1 1 1 1\n0 2 3 4 1\n2 1 1 1 1\n4 1 1 1 1\n6 1 1 1 1\n";
    DataFilePaths paths = shippedPaths();
    paths[DataFilePaths::PceTable] = folder.file("KVQPcu.ini", first);
    TJunctionModel model = newModel(paths);

    // The dialog saves the table, or points slot 5 elsewhere: this worksheet keeps its own.
    folder.file("KVQPcu.ini", saved);
    EXPECT_TRUE(model.commitGrade(1, "0").notices.empty());
    paths[DataFilePaths::PceTable] = folder.file("saved.ini", saved);
    EXPECT_TRUE(model.commitGrade(2, "1").notices.empty());
    EXPECT_EQ(model.approachPce()[0], (PceRow{1, 1.5f, 2, 0.5f}));
    // Grade 1 lies halfway between the 0 and 2 rows of the first table. The large vehicle gets
    // (1.5 + 1) / 2 = 1.25, the trailer (2 + 1) / 2 = 1.5 and the motorcycle (0.5 + 1) / 2 = 0.75.
    EXPECT_EQ(model.approachPce()[1], (PceRow{1, 1.25f, 1.5f, 0.75f}));

    // A new worksheet reads what was saved.
    EXPECT_EQ(newModel(paths).approachPce()[2], (PceRow{2, 3, 4, 1}));
}

// ---- one entry of each numeric field but the volumes ----

enum class Field { Lanes1, Lanes3, Grade1, Grade3, Speed, Angle };

InputResponse commit(TJunctionModel& model, Field field, const std::string& text)
{
    switch (field) {
    case Field::Lanes1: return model.commitLanes(1, text);
    case Field::Lanes3: return model.commitLanes(3, text);
    case Field::Grade1: return model.commitGrade(1, text);
    case Field::Grade3: return model.commitGrade(3, text);
    case Field::Speed: return model.commitSpeed(text);
    case Field::Angle: return model.commitAngle(text);
    }
    // Reached only for a value outside the enumerators; it returns an empty response.
    return {};
}

const std::string& storedText(const TJunctionModel& model, Field field)
{
    const Sheet& s = model.sheet();
    switch (field) {
    case Field::Lanes1: return s.lanes[0];
    case Field::Lanes3: return s.lanes[2];
    case Field::Grade1: return s.grades[0];
    case Field::Grade3: return s.grades[2];
    case Field::Speed: return s.speed;
    case Field::Angle: return s.angle;
    }
    // An unknown field has no stored text to refer to, so the helper throws instead.
    throw std::logic_error("field");
}

bool hasSketch(Field field)
{
    // Speed and angle have no sketch, so their responses carry no sketchText.
    return field != Field::Speed && field != Field::Angle;
}

// What an entry of the field recomputes in automatic mode, accepted or reset alike.
Recomputed recomputedBy(Field field)
{
    switch (field) {
    case Field::Lanes1:
    // Lanes feed the conflicting volumes, grades feed the equivalents and flow rates, and speed
    // and angle feed the critical gaps only.
    case Field::Lanes3: return recomputed(false, false, {}, true, true);
    case Field::Grade1:
    case Field::Grade3: return recomputed(true, true, {}, false, true);
    case Field::Speed:
    case Field::Angle: return recomputed(false, false, {}, false, true);
    }
    return {};
}

struct EntryCase {
    Field field;
    const char* text;
    const char* chinese;  // nullptr: accepted
    const char* english;
    Beep beep;
    const char* shown;  // the field's text afterwards
};

const char* const kLanesRange = "Number of Lanes Range: 1~6";
const char* const kSpeedRange = "Major Street Average Speed Range: 30~70(kph)";
const char* const kAngleRange = "Minor Street Turn Angle Range: 20~150";

// A refused entry puts the field back to its default: lanes 2, grade 0, speed 70, angle 90. The
// beep shows which check refused the text: "1e0" and "2-" stop, while "1..2", an empty text and
// out-of-range values exclaim.
const EntryCase kEntries[] = {
    {Field::Lanes1, "1", nullptr, nullptr, Beep::None, "1"},
    {Field::Lanes1, "6", nullptr, nullptr, Beep::None, "6"},
    {Field::Lanes1, "", "請輸入車道數", "Enter Number of Lanes!", Beep::Exclamation, "2"},
    {Field::Lanes1, "a", "請輸入正整數", "Number of Lanes must be positive interger!", Beep::Stop, "2"},
    {Field::Lanes1, "0", "車道數範圍: 1~6", kLanesRange, Beep::Exclamation, "2"},
    {Field::Lanes1, "7", "車道數範圍: 1~6", kLanesRange, Beep::Exclamation, "2"},
    {Field::Lanes3, "", "請輸入車道數", "Enter Number of Lanes!", Beep::Exclamation, "2"},
    {Field::Lanes3, "+", "請輸入正整數", "Number of Lanes must be positive interger!", Beep::Stop, "2"},
    {Field::Lanes3, "9", "車道數範圍: 1~6", kLanesRange, Beep::Exclamation, "2"},
    {Field::Grade1, "-6", nullptr, nullptr, Beep::None, "-6"},
    {Field::Grade1, "6", nullptr, nullptr, Beep::None, "6"},
    {Field::Grade1, "-2.5", nullptr, nullptr, Beep::None, "-2.5"},
    {Field::Grade1, "", "請輸入坡度", "Enter Grade!", Beep::Exclamation, "0"},
    // Without "(%)" in the Chinese build, approach 1 too.
    {Field::Grade1, "6.5", "坡度範圍: -6~6", "Grade Range: -6~6(%)", Beep::Exclamation, "0"},
    {Field::Grade1, "2-", "請輸入數值", "Please Enter Value!", Beep::Stop, "0"},
    {Field::Grade1, "1-2", "請輸入數值", "Please Enter Value!", Beep::Stop, "0"},
    {Field::Grade1, "1-..", "請輸入數值", "Please Enter Value!", Beep::Stop, "0"},
    {Field::Grade1, "1..2", "請輸入數值", "Please Enter Value!", Beep::Exclamation, "0"},
    {Field::Grade1, "1e0", "請輸入數值", "Please Enter Value!", Beep::Stop, "0"},
    {Field::Grade1, "-", "請輸入數值", "Please Enter Value!", Beep::Stop, "0"},
    {Field::Grade1, ".", "請輸入數值", "Please Enter Value!", Beep::Stop, "0"},
    {Field::Grade1, "-.", "請輸入數值", "Please Enter Value!", Beep::Stop, "0"},
    {Field::Grade3, "-6.5", "坡度範圍: -6~6", "Grade Range: -6~6(%)", Beep::Exclamation, "0"},
    {Field::Speed, "30", nullptr, nullptr, Beep::None, "30"},
    {Field::Speed, "70", nullptr, nullptr, Beep::None, "70"},
    {Field::Speed, "", "請輸入幹道平均速率", "Enter Major Street Average Speed!", Beep::Exclamation, "70"},
    {Field::Speed, "5a", "請輸入幹道平均速率", "Enter Major Street Average Speed!", Beep::Stop, "70"},
    {Field::Speed, "29", "幹道平均速率範圍: 30~70", kSpeedRange, Beep::Exclamation, "70"},
    {Field::Speed, "71", "幹道平均速率範圍: 30~70", kSpeedRange, Beep::Exclamation, "70"},
    {Field::Angle, "20", nullptr, nullptr, Beep::None, "20"},
    {Field::Angle, "150", nullptr, nullptr, Beep::None, "150"},
    {Field::Angle, "", "請輸入支道右轉轉角", "Enter Minor Street Turm Angle!", Beep::Exclamation, "90"},
    {Field::Angle, "9x", "請輸入支道右轉轉角", "Enter Minor Street Turm Angle!", Beep::Stop, "90"},
    {Field::Angle, "19", "支道右轉轉角範圍: 20~150", kAngleRange, Beep::Exclamation, "90"},
    {Field::Angle, "151", "支道右轉轉角範圍: 20~150", kAngleRange, Beep::Exclamation, "90"},
};

TEST(TJunctionModelEntry, EveryFieldAcceptsOrRefusesInBothBuilds)
{
    DataFilePaths paths = shippedPaths();
    for (const Build* build : kBuilds)
        for (const auto& c : kEntries) {
            SCOPED_TRACE(std::string(build->name) + " field " + std::to_string(int(c.field)) + " text '" + c.text +
                         "'");
            TJunctionModel model = newModel(paths, *build);
            auto response = commit(model, c.field, c.text);
            const char* message = build == &kChinese ? c.chinese : c.english;
            if (message)
                EXPECT_EQ(response.notices, Notices{warning(message, c.beep)});
            else
                EXPECT_TRUE(response.notices.empty());
            EXPECT_EQ(storedText(model, c.field), c.shown);
            // fieldText is set only when the field must show the reset default; sketchText follows
            // every lane and grade entry.
            EXPECT_EQ(response.fieldText, message ? std::optional<std::string>(c.shown) : std::nullopt);
            EXPECT_EQ(response.sketchText, hasSketch(c.field) ? std::optional<std::string>(c.shown) : std::nullopt);
            // Refused or not, the entry counts as a change and the default computes as entered.
            EXPECT_TRUE(response.markModified);
            EXPECT_TRUE(model.hasUnsavedChanges());
            EXPECT_EQ(response.recomputed, recomputedBy(c.field));
            EXPECT_TRUE(response.rewriteReport);
            expectResultsFollowInputs(model);
        }
}

TEST(TJunctionModelEntry, ManualModeLeavesResultsAndReportToCalculate)
{
    DataFilePaths paths = shippedPaths();
    for (const auto& c : kEntries) {
        SCOPED_TRACE("field " + std::to_string(int(c.field)) + " text '" + c.text + "'");
        TJunctionModel model = newModel(paths);
        model.switchMode();
        auto results = resultCells(model.sheet());
        auto response = commit(model, c.field, c.text);
        Recomputed expected = recomputedBy(c.field);
        // Manual mode does everything automatic mode does except the results, and it does not
        // rewrite the report.
        expected.results = false;
        EXPECT_EQ(response.recomputed, expected);
        EXPECT_FALSE(response.rewriteReport);
        EXPECT_TRUE(response.markModified);
        // The result cells must be exactly those from before the entry.
        EXPECT_EQ(resultCells(model.sheet()), results);
    }
}

// ---- the volume grid ----

constexpr int kTrailer5 = cell::volume(2, 5);  // trailers going through westbound

struct GridCase {
    const char* text;
    const char* chinese;  // nullptr: accepted
    const char* english;
    Beep beep;
    const char* shown;
    std::vector<int> movements;  // whose vehicles and flow rate were recomputed
};

// A refusal in movement 5 leaves movements 1 to 5 recomputed, because the check stops there.
const GridCase kGridEntries[] = {
    {"0", nullptr, nullptr, Beep::None, "0", movementsUpTo(9)},
    {"9999", nullptr, nullptr, Beep::None, "9999", movementsUpTo(9)},
    // An emptied cell counts as 0 and the check goes on.
    {"", "請輸入各車種每小時車輛數", "Enter Volume of each Vehicle!", Beep::Exclamation, "0", movementsUpTo(9)},
    // Any other refusal stops the check at its movement.
    {"1a", "請輸入數值", "Please Enter Value!", Beep::Stop, "0", movementsUpTo(5)},
    {"-5", "請輸入數值", "Please Enter Value!", Beep::Stop, "0", movementsUpTo(5)},
    {"12.5", "請輸入數值", "Please Enter Value!", Beep::Stop, "0", movementsUpTo(5)},
    {"12345", "流量範圍: 0~9999", "Volume Range: 0~9999(vph)", Beep::Exclamation, "0", movementsUpTo(5)},
};

TEST(TJunctionModelGrid, EveryCellAcceptsOrRefusesInBothBuilds)
{
    DataFilePaths paths = shippedPaths();
    for (bool automatic : {true, false})
        for (const Build* build : kBuilds)
            for (const auto& c : kGridEntries) {
                SCOPED_TRACE(std::string(build->name) + (automatic ? " automatic" : " manual") + " '" + c.text + "'");
                TJunctionModel model = newModel(paths, *build);
                if (!automatic)
                    model.switchMode();
                auto results = resultCells(model.sheet());
                auto response = model.commitVolume(kTrailer5, c.text);
                const char* message = build == &kChinese ? c.chinese : c.english;
                if (message) {
                    EXPECT_EQ(response.notices, Notices{warning(message, c.beep)});
                    // The refused cell is listed so that the grid can show the value put back.
                    EXPECT_EQ(response.resetCells, std::vector<int>{kTrailer5});
                } else {
                    EXPECT_TRUE(response.notices.empty());
                    EXPECT_TRUE(response.resetCells.empty());
                }
                EXPECT_EQ(cellText(model.sheet(), kTrailer5), c.shown);
                EXPECT_FALSE(response.fieldText || response.sketchText);
                EXPECT_TRUE(response.markModified);
                EXPECT_TRUE(model.hasUnsavedChanges());
                // Vehicles, flow rates and conflicts follow the volumes in both modes; only the
                // results depend on automatic mode.
                EXPECT_EQ(response.recomputed, recomputed(false, false, c.movements, true, automatic));
                EXPECT_EQ(response.rewriteReport, automatic);
                expectMovementsFollowVolumes(model);
                if (automatic)
                    expectResultsFollowInputs(model);
                else
                    EXPECT_EQ(resultCells(model.sheet()), results);
            }
}

TEST_F(TJunctionModelTest, VolumesGiveVehiclesFlowRatesAndConflicts)
{
    enter(0, 2, "200");
    enter(0, 3, "40");
    enter(0, 4, "50");
    enter(0, 5, "300");
    enter(1, 5, "10");
    enter(2, 5, "5");
    enter(3, 5, "100");
    // Vehicles count cars, large vehicles and trailers: 300 + 10 + 5 = 315. Motorcycles are left
    // out.
    EXPECT_EQ(shown(cell::vehicles(5)), "315");
    EXPECT_EQ(shown(cell::flowRate(5)), "375");  // 300 + 15 + 10 + 50
    EXPECT_EQ(model.sheet().carConflict[2], "349");  // 0.5 * 315 / 2 + 20 + 200 + 50, rounded up
    expectResultsFollowInputs(model);
}

TEST_F(TJunctionModelTest, EmptiedCellsAreEachReportedAndCountAsZero)
{
    enter(0, 2, "200");
    enter(0, 7, "100");
    VolumeTexts grid = model.volumeTexts();
    grid[at(cell::volume(0, 2))] = "";
    grid[at(cell::volume(3, 9))] = "";
    grid[at(cell::volume(1, 9))] = "30";
    auto response = model.commitVolumes(grid);
    // Each emptied cell gets its own notice, so two cells give two identical warnings.
    EXPECT_EQ(response.notices, Notices(2, warning("請輸入各車種每小時車輛數")));
    EXPECT_EQ(response.resetCells, (std::vector<int>{cell::volume(0, 2), cell::volume(3, 9)}));
    EXPECT_EQ(response.recomputed, recomputed(false, false, movementsUpTo(9), true, true));
    EXPECT_EQ(shown(cell::volume(0, 2)), "0");
    EXPECT_EQ(shown(cell::volume(1, 9)), "30");
    EXPECT_EQ(shown(cell::vehicles(2)), "0");
    EXPECT_EQ(shown(cell::vehicles(9)), "30");
    expectMovementsFollowVolumes(model);
    expectResultsFollowInputs(model);
}

TEST_F(TJunctionModelTest, RefusalStopsTheCheckInTheMiddleOfTheGrid)
{
    enter(0, 4, "80");
    enter(0, 7, "100");
    enter(0, 9, "60");
    VolumeTexts grid = model.volumeTexts();
    grid[at(cell::volume(0, 3))] = "50";   // before the refusal: taken
    grid[at(cell::volume(0, 5))] = "70";   // same movement, earlier class: taken
    grid[at(kTrailer5)] = "x";             // refused
    grid[at(cell::volume(3, 5))] = "40";   // same movement, later class: not reached
    grid[at(cell::volume(0, 7))] = "123";  // later movement: not reached
    grid[at(cell::volume(0, 9))] = "";     // not reached, so not reported
    auto response = model.commitVolumes(grid);

    EXPECT_EQ(response.notices, Notices{warning("請輸入數值", Beep::Stop)});
    // resetCells lists every grid cell whose text is put back to the stored value: the refused
    // cell and each changed cell that was not reached.
    EXPECT_EQ(response.resetCells,
              (std::vector<int>{kTrailer5, cell::volume(3, 5), cell::volume(0, 7), cell::volume(0, 9)}));
    EXPECT_EQ(response.recomputed, recomputed(false, false, movementsUpTo(5), true, true));
    EXPECT_TRUE(response.rewriteReport);
    EXPECT_EQ(shown(cell::volume(0, 3)), "50");
    EXPECT_EQ(shown(cell::volume(0, 5)), "70");
    EXPECT_EQ(shown(kTrailer5), "0");
    EXPECT_EQ(shown(cell::volume(3, 5)), "0");
    EXPECT_EQ(shown(cell::volume(0, 7)), "100");
    EXPECT_EQ(shown(cell::volume(0, 9)), "60");
    EXPECT_EQ(shown(cell::vehicles(3)), "50");
    EXPECT_EQ(shown(cell::vehicles(5)), "70");
    EXPECT_EQ(shown(cell::vehicles(7)), "100");
    // Everything shown agrees: the worksheet computed with the reset cell.
    expectMovementsFollowVolumes(model);
    expectResultsFollowInputs(model);
}

TEST_F(TJunctionModelTest, DisabledMovementsStayZero)
{
    enter(0, 2, "200");
    VolumeTexts grid = model.volumeTexts();
    std::vector<int> disabled;
    for (int m : {1, 6, 8, 10, 11, 12}) {
        // usesMovement is static, so the set of movements does not depend on the sheet.
        EXPECT_FALSE(TJunctionModel::usesMovement(m)) << m;
        grid[at(cell::volume(1, m))] = "5";
        disabled.push_back(cell::volume(1, m));
    }
    auto response = model.commitVolumes(grid);
    EXPECT_TRUE(response.notices.empty());
    // Non-zero texts in disabled movements are put back to "0" with no notice; only the reset list
    // shows it.
    EXPECT_EQ(response.resetCells, disabled);
    EXPECT_EQ(response.recomputed.movements, movementsUpTo(9));
    for (int index : disabled)
        EXPECT_EQ(shown(index), "0") << index;
    for (int m : {1, 6, 8, 10, 11, 12}) {
        EXPECT_EQ(shown(cell::vehicles(m)), "0") << m;
        EXPECT_EQ(shown(cell::flowRate(m)), "0") << m;
    }
    EXPECT_EQ(shown(cell::vehicles(2)), "200");

    // Committing a disabled cell checks the grid and leaves the cell at "0".
    response = model.commitVolume(cell::volume(0, 8), "7");
    EXPECT_EQ(response.resetCells, std::vector<int>{cell::volume(0, 8)});
    EXPECT_EQ(shown(cell::volume(0, 8)), "0");
    EXPECT_TRUE(response.markModified);
    for (int m : {2, 3, 4, 5, 7, 9})
        EXPECT_TRUE(TJunctionModel::usesMovement(m)) << m;
}

TEST_F(TJunctionModelTest, FlowRatesAfterAGradeKeepSixDigits)
{
    enter(0, 2, "9999");
    enter(1, 2, "1564");
    // 9999 cars + 1564 large vehicles * 1.5 = 9999 + 2346 = 12345.
    EXPECT_EQ(shown(cell::flowRate(2)), "12345");
    model.commitGrade(1, "0");
    // Recomputing after the grade keeps the full five-digit value.
    EXPECT_EQ(shown(cell::flowRate(2)), "12345");
    enter(3, 2, "1");  // half a passenger car more, rounded up
    EXPECT_EQ(shown(cell::flowRate(2)), "12346");
}

// ---- what the other entries compute ----

TEST_F(TJunctionModelTest, RefusedLanesComputeWithTheDefault)
{
    enter(0, 2, "200");
    enter(0, 3, "40");
    model.commitLanes(3, "1");
    EXPECT_EQ(model.sheet().carConflict[1], "240");  // movement 4: V2 + V3 / 1
    auto response = model.commitLanes(3, "7");
    // The sketch shows the default 2 that replaced the refused 7.
    EXPECT_EQ(response.sketchText, "2");
    EXPECT_EQ(model.sheet().carConflict[1], "210");  // V2 + 0.5 V3 / 2
}

TEST_F(TJunctionModelTest, GradeRecomputesEveryApproachFromTheGradesShown)
{
    enter(0, 7, "100");
    enter(1, 7, "100");
    // Movement 7 takes the equivalents of approach 3.
    EXPECT_EQ(shown(cell::flowRate(7)), "250");  // 1.0 and 1.5 at grade 0
    model.commitGrade(2, "2");
    model.commitGrade(3, "4");
    const auto& pce = model.approachPce();
    EXPECT_EQ(pce[0], pceForGrade(tables.pce, 0));
    EXPECT_EQ(pce[1], pceForGrade(tables.pce, 2));
    EXPECT_EQ(pce[2], pceForGrade(tables.pce, 4));
    EXPECT_EQ(shown(cell::flowRate(7)), "440");  // 1.4 and 3.0

    // The refused grade puts approach 3 back to grade 0, and approach 2 keeps its grade 2.
    auto response = model.commitGrade(3, "9");
    EXPECT_EQ(response.fieldText, "0");
    EXPECT_EQ(model.approachPce()[2], pceForGrade(tables.pce, 0));
    EXPECT_EQ(model.approachPce()[1], pceForGrade(tables.pce, 2));
    EXPECT_EQ(shown(cell::flowRate(7)), "250");
}

TEST_F(TJunctionModelTest, RefusedSpeedComputesGapsOfTheDefault)
{
    model.clickCheckBox(CheckBox::Stop3, false);
    model.commitSpeed("35");
    EXPECT_EQ(model.sheet().criticalGap[2], "5.1");  // undivided, YIELD: 4.7 + 0.376
    auto response = model.commitSpeed("99");
    EXPECT_EQ(response.fieldText, "70");
    // The refused 99 computes with the default speed 70, the same gap as an undivided YIELD at 70
    // km/h.
    EXPECT_EQ(model.sheet().criticalGap[2], "6.1");
}

TEST_F(TJunctionModelTest, AngleEntersNoComputation)
{
    enter(0, 7, "100");
    Sheet before = model.sheet();
    model.commitAngle("45");
    // Only the angle text changes; no cell is recomputed.
    EXPECT_EQ(model.sheet().cells, before.cells);
    EXPECT_EQ(model.sheet().angle, "45");
}

TEST_F(TJunctionModelTest, LeavingAnUnchangedFieldRecomputesAndMarks)
{
    // Committing the text already held still counts as a change and rewrites the report.
    auto response = model.commitLanes(2, "2");
    EXPECT_TRUE(response.notices.empty());
    EXPECT_TRUE(response.rewriteReport);
    EXPECT_TRUE(model.isModified({EditRef::Lanes, 2}));
    EXPECT_TRUE(model.hasUnsavedChanges());
}

TEST_F(TJunctionModelTest, ChoicesSetTheirChangeFlags)
{
    enter(0, 2, "200");
    enter(0, 3, "40");
    enter(0, 4, "50");
    enter(0, 5, "300");
    auto before = model.sheet().carConflict;
    // 0.5 * 300 / 2 + 0.5 * 40 + 200 + 50 = 75 + 20 + 200 + 50 = 345.
    EXPECT_EQ(before[2], "345");

    auto response = model.clickCheckBox(CheckBox::Right1, true);
    EXPECT_TRUE(model.changeFlags().right1);
    EXPECT_EQ(response.recomputed, recomputed(false, false, {}, true, true));
    EXPECT_EQ(model.sheet().carConflict[2], "325");  // 0.5 V3 out of movement 7
    EXPECT_EQ(model.sheet().carConflict[1], before[1]);
    response = model.clickCheckBox(CheckBox::Right1, false);
    // Clicking back restores every conflicting volume to its earlier value.
    EXPECT_EQ(model.sheet().carConflict, before);
    EXPECT_TRUE(model.changeFlags().right1);  // set until saved, also when set back

    response = model.clickCheckBox(CheckBox::Stop3, false);
    EXPECT_EQ(response.recomputed, recomputed(false, false, {}, false, true));
    EXPECT_EQ(model.sheet().criticalGap[2], "6.1");  // undivided, YIELD, 70 km/h
    model.clickCheckBox(CheckBox::Stop3, true);
    EXPECT_TRUE(model.sheet().stop3);
    EXPECT_TRUE(model.changeFlags().stop3);

    response = model.changeMedian(0);
    EXPECT_TRUE(model.changeFlags().median);
    EXPECT_EQ(model.sheet().criticalGap[2], "6.9");  // divided, STOP
    // Changing the median recomputes the gaps and marks the worksheet, like any other choice.
    EXPECT_TRUE(response.markModified && response.rewriteReport);
    expectResultsFollowInputs(model);
}

// ---- up-downs ----

TEST(TJunctionModelUpDown, StepsStayInRange)
{
    struct Case {
        const char* name;
        std::function<InputResponse(TJunctionModel&)> prepare;  // sets the start text
        std::function<InputResponse(TJunctionModel&, int)> step;
        int delta;
        const char* shown;
        bool sketch;
        Recomputed recomputed;
    };
    auto lanes = [](TJunctionModel& m, int d) { return m.stepLanes(3, d); };
    auto speed = [](TJunctionModel& m, int d) { return m.stepSpeed(d); };
    auto angle = [](TJunctionModel& m, int d) { return m.stepAngle(d); };
    auto none = [](TJunctionModel&) { return InputResponse{}; };
    const Recomputed lanesRecomputed = recomputed(false, false, {}, true, true);
    const Recomputed resultsOnly = recomputed(false, false, {}, false, true);
    // Lanes step from 2 to 3 or 1 and stop at 6. Speed stops at 70 and the angle at 150 and 20. A
    // step that cannot move still reports the field and counts as a change.
    const Case cases[] = {
        {"lanes up", none, lanes, +1, "3", true, lanesRecomputed},
        {"lanes down", none, lanes, -1, "1", true, lanesRecomputed},
        {"lanes at 6", [](TJunctionModel& m) { return m.commitLanes(3, "6"); }, lanes, +1, "6", true, lanesRecomputed},
        {"speed at 70", none, speed, +1, "70", false, resultsOnly},
        {"speed down", none, speed, -1, "69", false, resultsOnly},
        {"angle at 150", [](TJunctionModel& m) { return m.commitAngle("150"); }, angle, +1, "150", false,
         resultsOnly},
        {"angle at 20", [](TJunctionModel& m) { return m.commitAngle("20"); }, angle, -1, "20", false, resultsOnly},
    };
    DataFilePaths paths = shippedPaths();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TJunctionModel model = newModel(paths);
        c.prepare(model);
        // Marking the project saved first means dirty() can only come from the step itself.
        model.markSaved();
        auto response = c.step(model, c.delta);
        EXPECT_TRUE(response.notices.empty());
        EXPECT_EQ(response.fieldText, c.shown);
        EXPECT_EQ(response.sketchText, c.sketch ? std::optional<std::string>(c.shown) : std::nullopt);
        EXPECT_EQ(response.recomputed, c.recomputed);
        EXPECT_TRUE(response.rewriteReport);
        EXPECT_TRUE(response.markModified);
        EXPECT_TRUE(model.dirty());
    }
}

// ---- basic data and date ----

TEST_F(TJunctionModelTest, BasicDataAndDateRewriteTheReportInEitherMode)
{
    model.switchMode();
    // An empty key in a field that was empty is not a change.
    auto response = model.basicDataKey(BasicField::Analyst, "", true);
    EXPECT_FALSE(response.markModified || response.rewriteReport);
    EXPECT_FALSE(model.hasUnsavedChanges());

    response = model.basicDataKey(BasicField::MajorStreet, "中山路", true);
    EXPECT_TRUE(response.markModified && response.rewriteReport);
    // Basic data enters no computation; the report is still rewritten.
    EXPECT_TRUE(response.recomputed == Recomputed{});
    EXPECT_EQ(model.project().basic.majorStreet, "中山路");

    response = model.changeDate({2023, 12, 31});
    EXPECT_TRUE(response.markModified && response.rewriteReport);
    EXPECT_EQ(model.project().date, (Date{2023, 12, 31}));
}

// ---- modes ----

TEST_F(TJunctionModelTest, ManualModeSequence)
{
    ModeSwitch manual = model.switchMode();
    EXPECT_EQ(manual.message, "本檔案已改為手動模式!");
    EXPECT_EQ(manual.statusText, "[手動模式]：請按[執行計算]鈕進行計算");
    EXPECT_FALSE(manual.automatic);
    EXPECT_EQ(model.statusText(), manual.statusText);

    auto results = resultCells(model.sheet());
    enter(0, 7, "300");
    enter(0, 2, "800");
    EXPECT_EQ(shown(cell::flowRate(7)), "300");
    // In manual mode the conflicts already follow the volumes (800 from movement 2), while the
    // results stay as they were.
    EXPECT_EQ(model.sheet().carConflict[2], "800");
    EXPECT_EQ(resultCells(model.sheet()), results);

    auto response = model.calculate();
    EXPECT_EQ(response.recomputed, recomputed(false, false, {}, false, true));
    EXPECT_TRUE(response.rewriteReport);
    // calculate only computes and does not mark the worksheet as changed.
    EXPECT_FALSE(response.markModified);
    expectResultsFollowInputs(model);
    EXPECT_NE(resultCells(model.sheet()), results);

    // Back to automatic computes nothing until the next accepted input.
    enter(0, 9, "200");
    auto pending = resultCells(model.sheet());
    ModeSwitch automatic = model.switchMode();
    // The message and status change with the mode; the results stay pending.
    EXPECT_EQ(automatic.message, "本檔案已改為自動模式!");
    EXPECT_EQ(automatic.statusText, "[自動模式]");
    EXPECT_TRUE(automatic.automatic);
    EXPECT_EQ(resultCells(model.sheet()), pending);
    response = model.commitAngle("90");
    EXPECT_TRUE(response.recomputed.results);
    EXPECT_NE(resultCells(model.sheet()), pending);
    expectResultsFollowInputs(model);
}

TEST(TJunctionModelModes, EnglishTexts)
{
    DataFilePaths paths = shippedPaths();
    TJunctionModel model = newModel(paths, kEnglish);
    EXPECT_EQ(model.switchMode().message, "Mode has been changed to MANUAL mode!");
    EXPECT_EQ(model.statusText(), "[Manual Mode]：Click [Calculate]button to calculate!");
    EXPECT_EQ(model.switchMode().message, "Mode has been changed to AUTOMATIC mode!");
    EXPECT_EQ(model.statusText(), "[AUTOMATIC]");
}

// ---- the close decision ----

TEST(TJunctionModelClose, AnyChangeAsksBeforeClosing)
{
    struct Case {
        const char* name;
        std::function<void(TJunctionModel&)> act;
    };
    // Typing, pasting, every commit including refused ones, every choice and a cancelled save all
    // count as changes. markSaved clears the unsaved state, dirty() and every change flag.
    const Case cases[] = {
        {"typed basic data", [](TJunctionModel& m) { m.noteTyping({EditRef::Basic, int(BasicField::MinorStreet)}); }},
        {"typed lanes", [](TJunctionModel& m) { m.noteTyping({EditRef::Lanes, 3}); }},
        {"typed grade", [](TJunctionModel& m) { m.noteTyping({EditRef::Grade, 1}); }},
        {"typed speed", [](TJunctionModel& m) { m.noteTyping({EditRef::Speed}); }},
        {"typed angle", [](TJunctionModel& m) { m.noteTyping({EditRef::Angle}); }},
        {"typed volume", [](TJunctionModel& m) { m.noteTyping({EditRef::Volume, kTrailer5}); }},
        {"pasted conflict", [](TJunctionModel& m) { m.noteTyping({EditRef::CarConflict, 1}); }},
        {"pasted motorcycle conflict", [](TJunctionModel& m) { m.noteTyping({EditRef::MotorcycleConflict, 2}); }},
        {"pasted gap", [](TJunctionModel& m) { m.noteTyping({EditRef::CriticalGap, 4}); }},
        {"date", [](TJunctionModel& m) { m.changeDate({2020, 2, 29}); }},
        {"one volume", [](TJunctionModel& m) { m.commitVolume(cell::volume(0, 9), "5"); }},
        {"refused volume", [](TJunctionModel& m) { m.commitVolume(cell::volume(0, 9), "x"); }},
        {"refused speed", [](TJunctionModel& m) { m.commitSpeed("99"); }},
        {"lanes up-down", [](TJunctionModel& m) { m.stepLanes(1, 1); }},
        {"median", [](TJunctionModel& m) { m.changeMedian(1); }},
        {"STOP", [](TJunctionModel& m) { m.clickCheckBox(CheckBox::Stop3, true); }},
        {"right-turn lane", [](TJunctionModel& m) { m.clickCheckBox(CheckBox::Right1, false); }},
        {"save cancelled", [](TJunctionModel& m) { m.markSaveCancelled(); }},
    };
    DataFilePaths paths = shippedPaths();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TJunctionModel model = newModel(paths);
        c.act(model);
        EXPECT_TRUE(model.hasUnsavedChanges());
        model.markSaved();
        EXPECT_FALSE(model.hasUnsavedChanges());
        EXPECT_FALSE(model.dirty());
        EXPECT_FALSE(model.changeFlags().any());
    }
    TJunctionModel untouched = newModel(paths);
    untouched.calculate();
    untouched.switchMode();
    untouched.basicDataKey(BasicField::Client, "", true);
    // Calculating, switching mode and an empty key with nothing typed leave nothing to save.
    EXPECT_FALSE(untouched.hasUnsavedChanges());
}

TEST(TJunctionModelClose, SavePromptOfEachBuild)
{
    DataFilePaths paths = shippedPaths();
    // Only the Chinese prompt includes the file name; the English prompt is fixed text.
    EXPECT_EQ(newModel(paths).savePrompt("KOVERTAB2"), "您要將變更儲存到KOVERTAB2嗎？");
    EXPECT_EQ(newModel(paths, kEnglish).savePrompt("KOVERTAB2"), "The file has changed. Save Changes？");
    EXPECT_EQ(chineseTJunctionTexts().savePromptTitle, "QAD KVQ");
    EXPECT_EQ(englishTJunctionTexts().savePromptTitle, "QAD KVQ");
}

// ---- loading a project ----

Project savedProject(const DataFilePaths& paths, const Build& build = kChinese)
{
    // Built through the model so that the stored computed texts agree with the inputs, like a file
    // saved by the program.
    TJunctionModel author = newModel(paths, build);
    author.basicDataKey(BasicField::Analyst, "王小明", true);
    author.commitGrade(3, "4");
    author.commitLanes(1, "3");
    author.commitVolume(cell::volume(0, 7), "300");
    author.commitVolume(cell::volume(0, 2), "500");
    author.commitVolume(cell::volume(3, 4), "120");
    author.commitSpeed("50");
    author.clickCheckBox(CheckBox::Stop3, false);
    author.clickCheckBox(CheckBox::Right1, true);
    author.changeMedian(0);
    return author.project();
}

TEST_F(TJunctionModelTest, LoadTakesTheTextsAsTheyStand)
{
    Project project = savedProject(paths);
    project.title = "from the file";
    project.sheet.lanes[3] = "2";  // what a reader leaves in the column the T does not have
    project.sheet.cells[at(cell::potentialCapacity(2))] = "123";  // as stored
    model.commitLanes(2, "5");
    model.changeMedian(1);

    // The fake stored result "123" survives the load, because a clean load recomputes only the
    // equivalents.
    auto response = model.load(project);
    EXPECT_TRUE(response.notices.empty());
    EXPECT_FALSE(response.markModified);
    EXPECT_TRUE(response.rewriteReport);
    EXPECT_EQ(response.recomputed, recomputed(true, false, {}, false, false));
    EXPECT_FALSE(model.hasUnsavedChanges());
    // The title in the project is not taken; the model keeps its own title.
    EXPECT_EQ(model.project().title, "非號誌化路口運轉分析(T字型路口)");
    EXPECT_EQ(model.sheet().cells, project.sheet.cells);
    // Lane column 4, which the T-intersection does not have, is set to "0".
    EXPECT_EQ(model.sheet().lanes, (std::array<std::string, 4>{"3", "2", "2", "0"}));
    EXPECT_EQ(model.project().basic.analyst, "王小明");
    EXPECT_FALSE(model.sheet().stop3);
    EXPECT_TRUE(model.sheet().exclusiveRight1);
    EXPECT_EQ(model.sheet().median, 0);
    EXPECT_EQ(shown(cell::potentialCapacity(2)), "123");

    // The next volume takes the equivalents of the loaded grade.
    EXPECT_EQ(model.approachPce()[2], pceForGrade(tables.pce, 4));
    enter(1, 7, "100");
    // 300 * 1.4 + 100 * 3.0 = 420 + 300 = 720, with the equivalents of grade 4.
    EXPECT_EQ(shown(cell::flowRate(7)), "720");  // 300 cars at 1.4, 100 large vehicles at 3.0
}

TEST(TJunctionModelLoad, ASavedFileReadsBackAsItWasShown)
{
    DataFilePaths paths = shippedPaths();
    for (const Build* build : kBuilds) {
        SCOPED_TRACE(build->name);
        Project saved = savedProject(paths, *build);
        ProjectText text = projectFileText(saved);
        ASSERT_FALSE(text.error);
        ProjectReading reading = parseProjectFile(text.text);
        ASSERT_TRUE(reading);
        TJunctionModel model = newModel(paths, *build);
        auto response = model.load(*reading.project);
        EXPECT_TRUE(response.notices.empty());
        EXPECT_FALSE(model.hasUnsavedChanges());
        EXPECT_EQ(model.sheet().cells, saved.sheet.cells);
        EXPECT_EQ(model.sheet().lanes, saved.sheet.lanes);
        EXPECT_EQ(model.sheet().grades, saved.sheet.grades);
        EXPECT_EQ(model.sheet().median, saved.sheet.median);
        // Only conflicts and gaps 1, 2 and 4 are compared, the columns the T-intersection uses.
        for (std::size_t k : {1, 2, 4}) {
            EXPECT_EQ(model.sheet().carConflict[k], saved.sheet.carConflict[k]);
            EXPECT_EQ(model.sheet().criticalGap[k], saved.sheet.criticalGap[k]);
        }
    }
}

TEST(TJunctionModelLoad, OutOfRangeValuesAreReportedAndReset)
{
    struct Case {
        const char* name;
        std::function<void(Project&)> damage;
        const char* chinese;
        const char* english;
        std::function<std::string(const Sheet&)> value;
        const char* shownChinese;
        const char* shownEnglish;
        Recomputed recomputed;
    };
    const Recomputed lanes = recomputed(true, false, {}, true, true);
    const Recomputed grade = recomputed(true, true, {}, false, true);
    const Recomputed other = recomputed(true, false, {}, false, true);
    auto volumes = [](std::vector<int> movements) { return recomputed(true, false, std::move(movements), true, true); };
    const char* unusedZh = "T型路口沒有流動1、6、8、10、11、12，其流量已改為0";
    const char* unusedEn = "A T-Intersection has no movements 1, 6, 8, 10, 11, 12: their volumes set to 0!";
    // Each damage gives one warning and resets the value to its default. The load then recomputes
    // as an entry of that field would, with the equivalents always recomputed. A non-numeric grade
    // and a fractional volume get the range message. The median default differs by build: 1 in
    // Chinese and 0 in English.
    const Case cases[] = {
        {"lanes 0", [](Project& p) { p.sheet.lanes[0] = "0"; }, "車道數範圍: 1~6", kLanesRange,
         [](const Sheet& s) { return s.lanes[0]; }, "2", "2", lanes},
        {"lanes 7", [](Project& p) { p.sheet.lanes[2] = "7"; }, "車道數範圍: 1~6", kLanesRange,
         [](const Sheet& s) { return s.lanes[2]; }, "2", "2", lanes},
        {"grade 9", [](Project& p) { p.sheet.grades[0] = "9"; }, "坡度範圍: -6~6", "Grade Range: -6~6(%)",
         [](const Sheet& s) { return s.grades[0]; }, "0", "0", grade},
        {"grade x", [](Project& p) { p.sheet.grades[1] = "x"; }, "坡度範圍: -6~6", "Grade Range: -6~6(%)",
         [](const Sheet& s) { return s.grades[1]; }, "0", "0", grade},
        {"speed 99", [](Project& p) { p.sheet.speed = "99"; }, "幹道平均速率範圍: 30~70", kSpeedRange,
         [](const Sheet& s) { return s.speed; }, "70", "70", other},
        {"angle 5", [](Project& p) { p.sheet.angle = "5"; }, "支道右轉轉角範圍: 20~150", kAngleRange,
         [](const Sheet& s) { return s.angle; }, "90", "90", other},
        {"median 5", [](Project& p) { p.sheet.median = 5; },
         "幹道分隔形式只能是「中央分隔」或「無中央分隔」，已改為「無中央分隔」",
         "Median Type must be Divided or Undivided: set to Divided!",
         [](const Sheet& s) { return std::to_string(s.median); }, "1", "0", other},
        {"volume 10000", [](Project& p) { p.sheet.cells[at(cell::volume(2, 7))] = "10000"; }, "流量範圍: 0~9999",
         "Volume Range: 0~9999(vph)", [](const Sheet& s) { return s.cells[at(cell::volume(2, 7))]; }, "0", "0",
         volumes({7})},
        {"volume 12.5", [](Project& p) { p.sheet.cells[at(cell::volume(3, 9))] = "12.5"; }, "流量範圍: 0~9999",
         "Volume Range: 0~9999(vph)", [](const Sheet& s) { return s.cells[at(cell::volume(3, 9))]; }, "0", "0",
         volumes({9})},
        {"unused movement 1", [](Project& p) { p.sheet.cells[at(cell::volume(0, 1))] = "5"; }, unusedZh, unusedEn,
         [](const Sheet& s) { return s.cells[at(cell::volume(0, 1))]; }, "0", "0", volumes({1})},
        {"unused movement 12", [](Project& p) { p.sheet.cells[at(cell::volume(3, 12))] = "3"; }, unusedZh,
         unusedEn, [](const Sheet& s) { return s.cells[at(cell::volume(3, 12))]; }, "0", "0", volumes({12})},
    };
    DataFilePaths paths = shippedPaths();
    for (const Build* build : kBuilds) {
        const Project good = savedProject(paths, *build);
        const bool chinese = build == &kChinese;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(build->name) + " " + c.name);
            Project project = good;
            c.damage(project);
            TJunctionModel model = newModel(paths, *build);
            auto response = model.load(project);
            EXPECT_EQ(response.notices, Notices{warning(chinese ? c.chinese : c.english)});
            EXPECT_EQ(c.value(model.sheet()), chinese ? c.shownChinese : c.shownEnglish);
            EXPECT_EQ(response.recomputed, c.recomputed);
            EXPECT_TRUE(response.markModified);
            EXPECT_TRUE(response.rewriteReport);
            EXPECT_TRUE(model.hasUnsavedChanges());
            // What the reset value computes, as an entry of it would.
            expectMovementsFollowVolumes(model);
            expectResultsFollowInputs(model);
        }
    }
}

TEST_F(TJunctionModelTest, LoadReportsEachMessageOnce)
{
    Project project = savedProject(paths);
    project.sheet.lanes = {"0", "7", "9", "2"};
    project.sheet.cells[at(cell::volume(0, 7))] = "-3";
    project.sheet.cells[at(cell::volume(1, 7))] = "99999";
    project.sheet.cells[at(cell::volume(0, 8))] = "4";
    project.sheet.cells[at(cell::volume(0, 11))] = "4";
    auto response = model.load(project);
    // Several bad lanes, two bad volumes and two unused movements give one notice for each kind of
    // problem.
    EXPECT_EQ(response.notices,
              (Notices{warning("車道數範圍: 1~6"), warning("流量範圍: 0~9999"),
                       warning("T型路口沒有流動1、6、8、10、11、12，其流量已改為0")}));
    EXPECT_EQ(model.sheet().lanes, (std::array<std::string, 4>{"2", "2", "2", "0"}));
    // Only movements with a changed volume are recomputed, here 7, 8 and 11.
    EXPECT_EQ(response.recomputed.movements, (std::vector<int>{7, 8, 11}));
    EXPECT_EQ(shown(cell::vehicles(7)), "0");
    EXPECT_TRUE(model.isModified({EditRef::Volume, cell::volume(1, 7)}));
}

TEST_F(TJunctionModelTest, LoadReadsNoTable)
{
    Project project = savedProject(paths);
    // The emptied slot is never read, because a load keeps the equivalent table read at creation.
    paths[DataFilePaths::PceTable] = "";
    auto response = model.load(project);
    EXPECT_TRUE(response.notices.empty());
    EXPECT_EQ(model.approachPce()[2], pceForGrade(tables.pce, 4));
}

TEST_F(TJunctionModelTest, LoadRefusesAFourLegProject)
{
    Project project;
    project.kind = WorksheetKind::FourLeg;
    // A project of the other kind is refused with an exception, not with a notice.
    EXPECT_THROW(model.load(project), std::invalid_argument);
}

TEST_F(TJunctionModelTest, FieldsOutsideTheWorksheetAreProgrammingErrors)
{
    // The T-intersection has lanes and grades 1 to 3, no Right2 or Stop4, grid cells 0 to 47 and
    // medians 0 and 1. Anything else throws out_of_range.
    EXPECT_THROW(model.commitLanes(4, "2"), std::out_of_range);
    EXPECT_THROW(model.commitGrade(4, "0"), std::out_of_range);
    EXPECT_THROW(model.stepLanes(4, 1), std::out_of_range);
    EXPECT_THROW(model.clickCheckBox(CheckBox::Right2, true), std::out_of_range);
    EXPECT_THROW(model.clickCheckBox(CheckBox::Stop4, false), std::out_of_range);
    EXPECT_THROW(model.commitVolume(48, "0"), std::out_of_range);
    EXPECT_THROW(model.commitVolume(-1, "0"), std::out_of_range);
    EXPECT_THROW(model.changeMedian(2), std::out_of_range);
    EXPECT_THROW(model.noteTyping({EditRef::Lanes, 4}), std::out_of_range);
    EXPECT_THROW(model.noteTyping({EditRef::CarConflict, 0}), std::out_of_range);
    EXPECT_THROW(model.noteTyping({EditRef::CriticalGap, 3}), std::out_of_range);
    // None of the refused calls left a change behind.
    EXPECT_FALSE(model.hasUnsavedChanges());
}

}  // namespace
