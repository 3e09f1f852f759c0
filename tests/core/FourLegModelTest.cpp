/*
 * Tests for a four-leg unsignalized intersection worksheet model, from construction through entry,
 * stepping, check boxes, modes, saving and loading. Each test builds a fresh FourLegModel through
 * newModel with a fixed date, drives it through its commit, step, click and load calls, and checks
 * the InputResponse it returns: the notices, the field and sketch texts to show, which
 * computations ran, and whether the report is rewritten and the file marked. Expected sheets are
 * often recomputed independently with the fourleg functions and the shipped tables, then compared
 * cell for cell. The equivalent table is re-read through the DataFilePaths object the model was
 * given, so several tests change that object after construction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "SheetFixtures.h"
#include "TableFixtures.h"
#include "core/computation/FourLeg.h"
#include "core/models/FourLegModel.h"
#include "core/files/ProjectFile.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// Every model is built with this fixed date, so creation tests can compare the project date
// exactly.
const Date kToday{2024, 5, 17};

// A language build as the bilingual tests need it: a name for trace messages plus the language and
// four-leg texts handed to the model.
struct Build {
    const char* name;
    const Language& language;
    const FourLegTexts& texts;
};

// Tests tell the builds apart by address, as in build == &kChinese, to pick the Chinese or English
// expected text.
const Build kChinese{"zh", chineseLanguage(), chineseFourLegTexts()};
const Build kEnglish{"en", englishLanguage(), englishFourLegTexts()};

// The final true makes the model take the four-leg title; the untitled tests pass false and get an
// empty title.
FourLegModel newModel(const DataFilePaths& paths, const Build& build = kChinese)
{
    return FourLegModel(paths, build.language, build.texts, kToday, true);
}

// Warnings default to the exclamation beep; refused characters expect Beep::Stop instead.
Notice warning(const std::string& text, Beep beep = Beep::Exclamation)
{
    return {NoticeKind::Warning, text, beep};
}

// Table read failures are errors with no beep, unlike input warnings.
Notice tableError(const std::string& text)
{
    return {NoticeKind::Error, text, Beep::None};
}

// The result cells: Cp to level of service.
std::vector<std::string> resultCells(const Sheet& sheet)
{
    // Takes every cell from the first potential-capacity cell to the end, so comparing two slices
    // tells whether the results changed, whatever happened to the inputs before them.
    return {sheet.cells.begin() + cell::potentialCapacity(0), sheet.cells.end()};
}

// Arguments follow the Recomputed fields: equivalents, flow rates, the movements whose flows were
// recomputed, conflict volumes, results.
Recomputed recomputed(bool equivalents, bool flowRates, std::vector<int> movements, bool conflicts, bool results)
{
    return {equivalents, flowRates, std::move(movements), conflicts, results};
}

// Each test gets its own default model. paths is declared before model so newModel(paths) reads an
// initialized object, and because the model keeps reading it, tests that change paths later affect
// later table readings.
class FourLegModelTest : public ::testing::Test {
protected:
    DataFilePaths paths = shippedPaths();
    FourLegModel model = newModel(paths);
    CapacityTables tables = shippedTables();

    // A gtest fatal assertion in a void helper returns from the helper only, so the test goes on
    // after a refused volume; the volume text is streamed to identify it.
    void enter(int vehicleClass, int movement, const char* volume)
    {
        auto response = model.commitVolume(cell::volume(vehicleClass, movement), volume);
        ASSERT_TRUE(response.notices.empty()) << volume;
    }
    const std::string& shown(int index) const { return cellText(model.sheet(), index); }
};

// ---- creation ----

TEST_F(FourLegModelTest, CreationComputesTheDefaultsWithoutAsking)
{
    // A default model is computed without any warning or table error.
    EXPECT_TRUE(model.creationNotices().empty());
    const Project& p = model.project();
    EXPECT_EQ(p.title, "非號誌化路口運轉分析(十字型路口)");
    EXPECT_EQ(p.date, kToday);
    EXPECT_EQ(p.sheet.lanes, (std::array<std::string, 4>{"2", "2", "2", "2"}));
    EXPECT_EQ(p.sheet.grades, (std::array<std::string, 4>{"0", "0", "0", "0"}));
    EXPECT_EQ(p.sheet.speed, "70");
    EXPECT_EQ(p.sheet.angle, "90");
    EXPECT_EQ(p.sheet.median, 0);
    EXPECT_TRUE(p.sheet.stop3 && p.sheet.stop4);
    EXPECT_FALSE(p.sheet.exclusiveRight1 || p.sheet.exclusiveRight2);

    // The defaults must equal an empty Sheet run through car conflicts, motorcycle conflicts and
    // results in that order with marked results.
    Sheet expected;
    fourleg::computeCarConflictVolumes(expected, ResultMarks::Marked);
    fourleg::computeMotorcycleConflictVolumes(expected, ResultMarks::Marked);
    fourleg::computeResults(expected, tables, ResultMarks::Marked);
    EXPECT_EQ(p.sheet.cells, expected.cells);
    EXPECT_EQ(p.sheet.criticalGap, expected.criticalGap);
    EXPECT_EQ(shown(cell::levelOfService(0)), "A");

    // All four approaches start at grade 0, so each gets the grade-0 equivalent row.
    for (const auto& row : model.approachPce())
        EXPECT_EQ(row, pceForGrade(tables.pce, 0));
    EXPECT_TRUE(model.automatic());
    EXPECT_EQ(model.statusText(), "目前為[自動模式]，欲改為[手動模式]，請執行[模式切換]-->[手動模式]");
    // Construction alone leaves nothing to save.
    EXPECT_FALSE(model.hasUnsavedChanges());
}

TEST_F(FourLegModelTest, TitleOnlyWhenTheChosenKindIsFourLeg)
{
    // Same build with false as the last argument: no title.
    FourLegModel untitled(paths, chineseLanguage(), chineseFourLegTexts(), kToday, false);
    EXPECT_EQ(untitled.project().title, "");
    FourLegModel english = newModel(paths, kEnglish);
    EXPECT_EQ(english.project().title, "Kovertabized Intersection Analysis(4-leg Intersection)");
    EXPECT_EQ(english.statusText(), "[Automatic Mode]");
}

// Four bad slots for the equivalent table (empty path, a missing file, a pipe and /dev/zero) must
// each give the same five missing-file errors in each build.
TEST(FourLegModelCreation, MissingEquivalentTableIsReportedFiveTimes)
{
    TempFolder folder;
    Deadline deadline(10);
    for (const std::string& slot : {std::string(), std::string("/nonexistent/KVQPcu.ini"), folder.pipe("KVQPcu.ini"),
                                    std::string("/dev/zero")}) {
        DataFilePaths paths = shippedPaths();
        // Only the equivalent table slot is replaced; all other tables stay shipped.
        paths[DataFilePaths::PceTable] = slot;
        FourLegModel zh = newModel(paths);
        EXPECT_EQ(zh.creationNotices(), Notices(5, tableError("找不到KVQPcu.ini檔"))) << slot;
        FourLegModel en = newModel(paths, kEnglish);
        EXPECT_EQ(en.creationNotices(), Notices(5, tableError("Can't find KVQPcu.ini file!"))) << slot;
        // Volumes without equivalents have no flow rate; the worksheet goes on.
        auto response = zh.commitVolume(cell::volume(0, 1), "100");
        EXPECT_TRUE(response.notices.empty());
        EXPECT_EQ(cellText(zh.sheet(), cell::vehicles(1)), "100");
        EXPECT_EQ(cellText(zh.sheet(), cell::flowRate(1)), "-");
    }
}

TEST(FourLegModelCreation, TablesAreReportedInReadingOrder)
{
    TempFolder folder;
    // A default DataFilePaths sets no table, so only the one incomplete capacity file below is
    // found.
    DataFilePaths paths;
    paths[DataFilePaths::PotentialCapacityTable] = folder.file("KVQPcap.ini", "0 2 2.5\n");
    FourLegModel model = newModel(paths);
    const auto& zh = chineseLanguage();
    // Order is pinned: the incomplete capacity table, then the missing factor table, then the five
    // equivalent readings.
    Notices expected{tableError(zh.tableMessage(TableKind::PotentialCapacity, TableStatus::Incomplete)),
                     tableError("找不到KVQPfac.ini檔")};
    expected.insert(expected.end(), 5, tableError("找不到KVQPcu.ini檔"));
    EXPECT_EQ(model.creationNotices(), expected);
    EXPECT_EQ(model.creationNotices()[0].text, "KVQPcap.ini檔內容不完整，缺少的數值無法查表");
}

// ---- one entry of each numeric field ----

enum class Field { Lanes1, Lanes3, Lanes4, Grade1, Grade2, Speed, Angle, Volume };

// Vehicle class 0 at movement 7; the Volume entry cases all commit to this one cell.
constexpr int kVolumeCell = cell::volume(0, 7);  // cars turning left from the minor street

// Approach numbers are 1-based here, unlike the 0-based arrays in storedText; the final return is
// reached only for a value outside the enum.
InputResponse commit(FourLegModel& model, Field field, const std::string& text)
{
    switch (field) {
    case Field::Lanes1: return model.commitLanes(1, text);
    case Field::Lanes3: return model.commitLanes(3, text);
    case Field::Lanes4: return model.commitLanes(4, text);
    case Field::Grade1: return model.commitGrade(1, text);
    case Field::Grade2: return model.commitGrade(2, text);
    case Field::Speed: return model.commitSpeed(text);
    case Field::Angle: return model.commitAngle(text);
    case Field::Volume: return model.commitVolume(kVolumeCell, text);
    }
    return {};
}

// Maps each field to the stored text it edits: approach 1 is index 0, approach 3 index 2 and so
// on.
const std::string& storedText(const FourLegModel& model, Field field)
{
    const Sheet& s = model.sheet();
    switch (field) {
    case Field::Lanes1: return s.lanes[0];
    case Field::Lanes3: return s.lanes[2];
    case Field::Lanes4: return s.lanes[3];
    case Field::Grade1: return s.grades[0];
    case Field::Grade2: return s.grades[1];
    case Field::Speed: return s.speed;
    case Field::Angle: return s.angle;
    case Field::Volume: return s.cells[static_cast<std::size_t>(kVolumeCell)];
    }
    // Reached only for a value outside the enum; it keeps every path returning or throwing.
    throw std::logic_error("field");
}

// Lanes and grades are also drawn on the sketch, so their entries return sketch text; speed, angle
// and volumes do not.
bool hasSketch(Field field)
{
    return field != Field::Speed && field != Field::Angle && field != Field::Volume;
}

// What an entry of the field recomputes in automatic mode, accepted or reset alike.
Recomputed recomputedBy(Field field)
{
    switch (field) {
    case Field::Lanes1:
    case Field::Lanes3:
    case Field::Lanes4: return recomputed(false, false, {}, true, true);
    case Field::Grade1:
    case Field::Grade2: return recomputed(true, true, {}, false, true);
    case Field::Speed:
    case Field::Angle: return recomputed(false, false, {}, false, true);
    case Field::Volume: return recomputed(false, false, {7}, true, true);
    }
    return {};
}

// One entry with its expected outcome in each build; english is likewise null when accepted.
struct EntryCase {
    Field field;
    const char* text;
    const char* chinese;  // nullptr: accepted
    const char* english;
    // The beep is compared only when a message is expected.
    Beep beep;
    const char* shown;  // the field's text afterwards
};

// Refused entries reset the field to its default (lanes 2, grade 0, speed 70, angle 90, volume 0).
// Characters are checked left to right and the first fault decides: "1..a" gets the exclamation
// beep for its second point before the letter is reached, "a.." the stop beep for its letter. The
// messages differ per field and per approach and are matched character for character as the texts
// define them. A number too long for an integer is still reported as out of range.
const EntryCase kEntries[] = {
    {Field::Lanes1, "1", nullptr, nullptr, Beep::None, "1"},
    {Field::Lanes1, "6", nullptr, nullptr, Beep::None, "6"},
    {Field::Lanes1, "", "請輸入車道數", "Enter Number of Lanes!", Beep::Exclamation, "2"},
    {Field::Lanes1, "a", "請輸入正整數", "Number of Lanes must be positive interger!", Beep::Stop, "2"},
    {Field::Lanes1, "0", "車道數範圍: 1~6", "Number of Lanes Range: 1~6", Beep::Exclamation, "2"},
    {Field::Lanes1, "7", "車道數範圍: 1~6", "Number of Lanes Range: 1~6", Beep::Exclamation, "2"},
    {Field::Lanes1, "99999999999999999999", "車道數範圍: 1~6", "Number of Lanes Range: 1~6", Beep::Exclamation, "2"},
    {Field::Lanes3, "", "請輸入車道數", "Enter Number of lanes!", Beep::Exclamation, "2"},
    {Field::Lanes3, "+", "請輸入正整數", "Number of Lanes must be posotove interger!", Beep::Stop, "2"},
    {Field::Lanes4, "8", "車道數範圍: 1~6", "Number of lanes Range: 1~6", Beep::Exclamation, "2"},
    {Field::Grade1, "-6", nullptr, nullptr, Beep::None, "-6"},
    {Field::Grade1, "6", nullptr, nullptr, Beep::None, "6"},
    {Field::Grade1, "0.5", nullptr, nullptr, Beep::None, "0.5"},
    {Field::Grade1, "-2.5", nullptr, nullptr, Beep::None, "-2.5"},
    {Field::Grade1, ".5", nullptr, nullptr, Beep::None, ".5"},
    {Field::Grade1, "", "請輸入坡度", "Enter Grade!", Beep::Exclamation, "0"},
    {Field::Grade1, "6.1", "坡度範圍: -6~6(%)", "Grade Range: -6~6(%)", Beep::Exclamation, "0"},
    {Field::Grade1, "-6.5", "坡度範圍: -6~6(%)", "Grade Range: -6~6(%)", Beep::Exclamation, "0"},
    {Field::Grade1, "1.2.", "請輸入數值", "Please Enter Value!", Beep::Exclamation, "0"},
    {Field::Grade1, "1..a", "請輸入數值", "Please Enter Value!", Beep::Exclamation, "0"},
    {Field::Grade1, "a..", "請輸入數值", "Please Enter Value!", Beep::Stop, "0"},
    {Field::Grade1, "--1", "請輸入數值", "Please Enter Value!", Beep::Stop, "0"},
    {Field::Grade1, "1-", "請輸入數值", "Please Enter Value!", Beep::Stop, "0"},
    {Field::Grade1, "1-2", "請輸入數值", "Please Enter Value!", Beep::Stop, "0"},
    // A minus inside is refused as a character, before the second point is looked at.
    {Field::Grade1, "1-..", "請輸入數值", "Please Enter Value!", Beep::Stop, "0"},
    {Field::Grade1, "1e0", "請輸入數值", "Please Enter Value!", Beep::Stop, "0"},
    {Field::Grade1, "-", "請輸入數值", "Please Enter Value!", Beep::Stop, "0"},
    {Field::Grade1, ".", "請輸入數值", "Please Enter Value!", Beep::Stop, "0"},
    {Field::Grade1, "-.", "請輸入數值", "Please Enter Value!", Beep::Stop, "0"},
    {Field::Grade2, "6.1", "坡度範圍: -6~6", "Grade Range: -6~6(%)", Beep::Exclamation, "0"},
    {Field::Grade2, "-", "請輸入數值", "Please Enter Value!", Beep::Stop, "0"},
    {Field::Speed, "30", nullptr, nullptr, Beep::None, "30"},
    {Field::Speed, "70", nullptr, nullptr, Beep::None, "70"},
    {Field::Speed, "", "請輸入幹道平均速率", "Enter Major Street Average Travel Speed!", Beep::Exclamation, "70"},
    {Field::Speed, "5a", "請輸入幹道平均速率", "Enter Major Street Average Travel Speed!", Beep::Stop, "70"},
    {Field::Speed, "29", "幹道平均速率範圍: 30~70", "Major Street Average Travel Speed Range: 30~70(kph)",
     Beep::Exclamation, "70"},
    {Field::Speed, "71", "幹道平均速率範圍: 30~70", "Major Street Average Travel Speed Range: 30~70(kph)",
     Beep::Exclamation, "70"},
    {Field::Speed, "5", "幹道平均速率範圍: 30~70", "Major Street Average Travel Speed Range: 30~70(kph)",
     Beep::Exclamation, "70"},
    {Field::Angle, "20", nullptr, nullptr, Beep::None, "20"},
    {Field::Angle, "150", nullptr, nullptr, Beep::None, "150"},
    {Field::Angle, "", "請輸入支道右轉轉角", "Enter Minor Street Turn Angle!", Beep::Exclamation, "90"},
    {Field::Angle, "9x", "請輸入支道右轉轉角", "Enter Minor Street Turn Angle!", Beep::Stop, "90"},
    {Field::Angle, "19", "支道右轉轉角範圍: 20~150", "Minor Street Turn Angle Range: 20~150", Beep::Exclamation, "90"},
    {Field::Angle, "151", "支道右轉轉角範圍: 20~150", "Minor Street Turn Angle Range: 20~150", Beep::Exclamation, "90"},
    {Field::Volume, "0", nullptr, nullptr, Beep::None, "0"},
    {Field::Volume, "9999", nullptr, nullptr, Beep::None, "9999"},
    {Field::Volume, "", "請輸入各車種每小時車輛數", "Enter Vehicle Volume(vph)!", Beep::Exclamation, "0"},
    {Field::Volume, "1a", "請輸入數值", "Enter Value!", Beep::Stop, "0"},
    {Field::Volume, "-5", "請輸入數值", "Enter Value!", Beep::Stop, "0"},
    {Field::Volume, "12.5", "請輸入數值", "Enter Value!", Beep::Stop, "0"},
    {Field::Volume, "12345", "流量範圍: 0~9999", "Volume Range: 0~9999(vph)", Beep::Exclamation, "0"},
};

// Runs every entry case in both builds, each on a fresh model so the previous entry cannot leak
// in.
TEST(FourLegModelEntry, EveryFieldAcceptsOrRefusesInBothBuilds)
{
    DataFilePaths paths = shippedPaths();
    for (const Build* build : {&kChinese, &kEnglish})
        for (const auto& c : kEntries) {
            SCOPED_TRACE(std::string(build->name) + " field " + std::to_string(int(c.field)) + " text '" + c.text +
                         "'");
            FourLegModel model = newModel(paths, *build);
            auto response = commit(model, c.field, c.text);
            // A null message means the entry is accepted and no notice may appear.
            const char* message = build == &kChinese ? c.chinese : c.english;
            if (message)
                EXPECT_EQ(response.notices, Notices{warning(message, c.beep)});
            else
                EXPECT_TRUE(response.notices.empty());
            // Accepted text is stored as typed, so ".5" stays ".5" and is not reformatted.
            EXPECT_EQ(storedText(model, c.field), c.shown);
            // fieldText is returned only on refusal, carrying the reset value the window must show
            // in place of the typed text.
            EXPECT_EQ(response.fieldText, message ? std::optional<std::string>(c.shown) : std::nullopt);
            // Lanes and grades always return sketch text, whether accepted or reset.
            EXPECT_EQ(response.sketchText, hasSketch(c.field) ? std::optional<std::string>(c.shown) : std::nullopt);
            // Refused or not, the entry counts as a change and the default computes as entered.
            EXPECT_TRUE(response.markModified);
            EXPECT_TRUE(model.dirty());
            EXPECT_EQ(response.recomputed, recomputedBy(c.field));
            EXPECT_TRUE(response.rewriteReport);
        }
}

// After switchMode from the automatic start, entries recompute exactly as in automatic mode except
// the results, and the report is left alone.
TEST(FourLegModelEntry, ManualModeLeavesResultsAndReportToCalculate)
{
    DataFilePaths paths = shippedPaths();
    for (const auto& c : kEntries) {
        SCOPED_TRACE("field " + std::to_string(int(c.field)) + " text '" + c.text + "'");
        FourLegModel model = newModel(paths);
        model.switchMode();
        auto response = commit(model, c.field, c.text);
        Recomputed expected = recomputedBy(c.field);
        expected.results = false;
        EXPECT_EQ(response.recomputed, expected);
        EXPECT_FALSE(response.rewriteReport);
        EXPECT_TRUE(response.markModified);
    }
}

// ---- what the entries compute ----

TEST_F(FourLegModelTest, RefusedLanesComputeWithTheDefault)
{
    // With V5 = 100 and V6 = 30, one lane on approach 4 gives 100 + 30 / 1 = 130.
    enter(0, 5, "100");
    enter(0, 6, "30");
    model.commitLanes(4, "1");
    EXPECT_EQ(model.sheet().carConflict[0], "130");  // V5 + V6 / 1
    // Seven lanes is refused and reset to 2: 100 + 0.5 × 30 / 2 = 107.5, shown rounded as 108.
    auto response = model.commitLanes(4, "7");
    EXPECT_EQ(response.sketchText, "2");
    EXPECT_EQ(model.sheet().carConflict[0], "108");  // V5 + 0.5 V6 / 2
}

TEST_F(FourLegModelTest, RefusedGradeComputesEquivalentsAndFlowRatesOfTheDefault)
{
    // Class 0 and class 1 at 100 each give 100 × 1.0 + 100 × 1.5 = 250 at grade 0.
    enter(0, 1, "100");
    enter(1, 1, "100");
    EXPECT_EQ(shown(cell::flowRate(1)), "250");  // 1.0 and 1.5 at grade 0
    model.commitGrade(1, "4");
    EXPECT_EQ(model.approachPce()[0], pceForGrade(tables.pce, 4));
    EXPECT_EQ(shown(cell::flowRate(1)), "440");  // 1.4 and 3.0
    // Grade 9 is refused and reset to 0, so both the equivalents and the flow rate return to their
    // grade-0 values.
    auto response = model.commitGrade(1, "9");
    EXPECT_EQ(response.fieldText, "0");
    EXPECT_EQ(model.approachPce()[0], pceForGrade(tables.pce, 0));
    EXPECT_EQ(shown(cell::flowRate(1)), "250");
}

// Movement 10 sits on approach 4: its 100 motorcycles weigh 0.5 at grade 0, and 30 after that
// approach goes to -4 %. One grade entry re-reads all four approaches from the grades now shown.
TEST_F(FourLegModelTest, GradeRecomputesEveryApproachFromTheGradesShown)
{
    model.commitGrade(2, "2");
    model.commitGrade(3, "-2");
    enter(3, 10, "100");
    EXPECT_EQ(shown(cell::flowRate(10)), "50");  // motorcycle 0.5 at grade 0
    model.commitGrade(4, "-4");
    const auto& pce = model.approachPce();
    EXPECT_EQ(pce[0], pceForGrade(tables.pce, 0));
    EXPECT_EQ(pce[1], pceForGrade(tables.pce, 2));
    EXPECT_EQ(pce[2], pceForGrade(tables.pce, -2));
    EXPECT_EQ(pce[3], pceForGrade(tables.pce, -4));
    EXPECT_EQ(shown(cell::flowRate(10)), "30");
}

// Movement 9's car conflict is 0.5 × 200 / 2 = 50 from V2 alone, so emptying V2 must drop it to 0.
TEST_F(FourLegModelTest, EmptiedVolumeCellCountsAsZero)
{
    enter(0, 2, "200");
    enter(0, 7, "100");
    EXPECT_EQ(shown(cell::vehicles(7)), "100");
    EXPECT_EQ(model.sheet().carConflict[4], "50");  // movement 9: 0.5 V2 / 2
    // Emptying the cell is refused, and the reset 0 then computes like an entered 0 in vehicles,
    // flow rate and conflicts.
    auto response = model.commitVolume(cell::volume(0, 2), "");
    EXPECT_EQ(response.notices, Notices{warning("請輸入各車種每小時車輛數")});
    EXPECT_EQ(shown(cell::volume(0, 2)), "0");
    EXPECT_EQ(shown(cell::vehicles(2)), "0");
    EXPECT_EQ(shown(cell::flowRate(2)), "0");
    EXPECT_EQ(model.sheet().carConflict[4], "0");
}

TEST_F(FourLegModelTest, VolumeUpdatesItsMovementAndTheResults)
{
    // Classes 0 to 2 sum into vehicles, 300 + 10 + 5 = 315, while motorcycles count only in the
    // flow: 300 × 1.0 + 10 × 1.5 + 5 × 2.0 + 100 × 0.5 = 375.
    enter(0, 7, "300");
    enter(1, 7, "10");
    enter(2, 7, "5");
    enter(3, 7, "100");
    EXPECT_EQ(shown(cell::vehicles(7)), "315");
    EXPECT_EQ(shown(cell::flowRate(7)), "375");  // 300 + 15 + 10 + 50
    // The model's results must match computeResults run again on its own sheet.
    Sheet expected = model.sheet();
    fourleg::computeResults(expected, tables, ResultMarks::Marked);
    EXPECT_EQ(model.sheet().cells, expected.cells);
    EXPECT_NE(shown(cell::volumeToCapacity(2)), "0");
}

TEST_F(FourLegModelTest, RefusedSpeedComputesGapsOfTheDefault)
{
    // Critical gap 4 is 2.2 at 30 km/h; refusing 99 resets speed to 70 and the gap to 3.5.
    model.commitSpeed("30");
    EXPECT_EQ(model.sheet().criticalGap[4], "2.2");
    auto response = model.commitSpeed("99");
    EXPECT_EQ(response.fieldText, "70");
    EXPECT_EQ(model.sheet().criticalGap[4], "3.5");
}

TEST_F(FourLegModelTest, AngleEntersNoComputation)
{
    // In automatic mode the results are recomputed, but the angle enters no formula, so no cell
    // changes.
    Sheet before = model.sheet();
    model.commitAngle("45");
    EXPECT_EQ(model.sheet().cells, before.cells);
    EXPECT_EQ(model.sheet().angle, "45");
}

TEST_F(FourLegModelTest, LeavingAnUnchangedFieldRecomputesAndMarks)
{
    // Re-entering the shown value still counts as an entry: marked, rewritten and unsaved.
    auto response = model.commitLanes(2, "2");
    EXPECT_TRUE(response.notices.empty());
    EXPECT_TRUE(response.rewriteReport);
    EXPECT_TRUE(model.isModified({EditRef::Lanes, 2}));
    EXPECT_TRUE(model.hasUnsavedChanges());
}

// ---- up-downs ----

TEST(FourLegModelUpDown, StepsStayInRange)
{
    // prepare sets the starting text, step applies one up-down; sketch tells whether the lanes
    // sketch text is expected.
    struct Case {
        const char* name;
        std::function<InputResponse(FourLegModel&)> prepare;  // sets the start text
        std::function<InputResponse(FourLegModel&, int)> step;
        int delta;
        const char* shown;
        bool sketch;
        Recomputed recomputed;
    };
    auto lanes = [](FourLegModel& m, int d) { return m.stepLanes(3, d); };
    auto speed = [](FourLegModel& m, int d) { return m.stepSpeed(d); };
    auto angle = [](FourLegModel& m, int d) { return m.stepAngle(d); };
    // Leaves the defaults as the start: lanes 2, speed 70, angle 90.
    auto none = [](FourLegModel&) { return InputResponse{}; };
    const Recomputed lanesRecomputed = recomputed(false, false, {}, true, true);
    const Recomputed resultsOnly = recomputed(false, false, {}, false, true);
    // Steps clamp at the range ends (lanes 1 to 6, speed 30 to 70, angle 20 to 150), and a clamped
    // step still counts as an edit that recomputes and rewrites.
    const Case cases[] = {
        {"lanes up", none, lanes, +1, "3", true, lanesRecomputed},
        {"lanes down", none, lanes, -1, "1", true, lanesRecomputed},
        {"lanes at 6", [](FourLegModel& m) { return m.commitLanes(3, "6"); }, lanes, +1, "6", true, lanesRecomputed},
        {"lanes at 1", [](FourLegModel& m) { return m.commitLanes(3, "1"); }, lanes, -1, "1", true, lanesRecomputed},
        {"speed at 70", none, speed, +1, "70", false, resultsOnly},
        {"speed down", none, speed, -1, "69", false, resultsOnly},
        {"speed at 30", [](FourLegModel& m) { return m.commitSpeed("30"); }, speed, -1, "30", false, resultsOnly},
        {"angle up", none, angle, +1, "91", false, resultsOnly},
        {"angle at 150", [](FourLegModel& m) { return m.commitAngle("150"); }, angle, +1, "150", false,
         resultsOnly},
        {"angle at 20", [](FourLegModel& m) { return m.commitAngle("20"); }, angle, -1, "20", false, resultsOnly},
    };
    DataFilePaths paths = shippedPaths();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FourLegModel model = newModel(paths);
        c.prepare(model);
        // Clears the prepare step's changes so dirty afterwards can only come from the step.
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

TEST_F(FourLegModelTest, LanesUpDownComputesWithTheNewCount)
{
    enter(0, 5, "100");
    enter(0, 6, "30");
    // Stepping from 2 to 1 lane computes like entering 1: 100 + 30 / 1 = 130.
    model.stepLanes(4, -1);
    EXPECT_EQ(model.sheet().lanes[3], "1");
    EXPECT_EQ(model.sheet().carConflict[0], "130");
    EXPECT_TRUE(model.isModified({EditRef::Lanes, 4}));
}

// ---- choices ----

TEST_F(FourLegModelTest, ChoicesSetTheirChangeFlags)
{
    // Volumes 10, 20, … 120 for movements 1 to 12, so V3 = 30.
    for (int m = 1; m <= 12; ++m)
        enter(0, m, std::to_string(10 * m).c_str());
    auto before = model.sheet().carConflict;

    auto response = model.clickCheckBox(CheckBox::Right1, true);
    EXPECT_TRUE(model.changeFlags().right1);
    EXPECT_EQ(response.recomputed, recomputed(false, false, {}, true, true));
    // The exclusive right turn on approach 1 takes 0.5 × 30 = 15 out of conflict 2 and leaves
    // conflict 1 as it was.
    EXPECT_EQ(std::stoi(before[2]) - std::stoi(model.sheet().carConflict[2]), 15);  // 0.5 V3 out of movement 7
    EXPECT_EQ(model.sheet().carConflict[1], before[1]);

    response = model.clickCheckBox(CheckBox::Right1, false);
    EXPECT_EQ(model.sheet().carConflict, before);
    // The change flag records that the box was clicked, not the current value.
    EXPECT_TRUE(model.changeFlags().right1);  // set until saved, also when set back

    // Stop signs change only critical gaps, so the conflicts are not recomputed.
    response = model.clickCheckBox(CheckBox::Stop3, false);
    EXPECT_EQ(response.recomputed, recomputed(false, false, {}, false, true));
    EXPECT_FALSE(model.sheet().stop3);
    EXPECT_EQ(model.sheet().criticalGap[2], "6.2");  // divided, YIELD, 70 km/h
    EXPECT_TRUE(model.changeFlags().stop3);
    EXPECT_FALSE(model.changeFlags().stop4);

    // The median choice takes index 0 or 1; index 2 throws, as tested further down.
    response = model.changeMedian(1);
    EXPECT_TRUE(model.changeFlags().median);
    EXPECT_EQ(model.sheet().criticalGap[0], "4.4");
    EXPECT_TRUE(response.markModified && response.rewriteReport);

    model.clickCheckBox(CheckBox::Right2, true);
    model.clickCheckBox(CheckBox::Stop4, false);
    EXPECT_TRUE(model.changeFlags().right2 && model.changeFlags().stop4);
    EXPECT_TRUE(model.sheet().exclusiveRight2);
    EXPECT_FALSE(model.sheet().stop4);
}

TEST_F(FourLegModelTest, EachExclusiveRightTurnBoxRecomputesTheConflictsOfItsSide)
{
    // Same car volumes as above; motorcycle right turns of 100 are added on both sides.
    for (int m = 1; m <= 12; ++m)
        enter(0, m, std::to_string(10 * m).c_str());
    enter(3, 3, "100");
    enter(3, 6, "100");
    // Half the right turn (cars V3 = 30 or V6 = 60, motorcycles 100 times 0.3) leaves the
    // three minor-street movements that cross it; the major-street left turns keep it whole.
    struct Case {
        const char* name;
        CheckBox box;
        // Expected drop of each of the eight conflict volumes when the box is ticked.
        std::array<int, 8> carRelief;
        std::array<int, 8> motorcycleRelief;
    };
    const Case cases[] = {
        {"approach 1", CheckBox::Right1, {0, 0, 15, 15, 15, 0, 0, 0}, {0, 0, 15, 15, 15, 0, 0, 0}},
        {"approach 2", CheckBox::Right2, {0, 0, 0, 0, 0, 30, 30, 30}, {0, 0, 0, 0, 0, 15, 15, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Captured per case; unticking at the end restores the sheet, so the second case starts
        // from the same volumes.
        const Sheet before = model.sheet();
        auto response = model.clickCheckBox(c.box, true);
        EXPECT_EQ(response.recomputed, recomputed(false, false, {}, true, true));
        std::array<int, 8> carRelief{};
        std::array<int, 8> motorcycleRelief{};
        for (std::size_t k = 0; k < 8; ++k) {
            carRelief[k] = std::stoi(before.carConflict[k]) - std::stoi(model.sheet().carConflict[k]);
            motorcycleRelief[k] =
                std::stoi(before.motorcycleConflict[k]) - std::stoi(model.sheet().motorcycleConflict[k]);
        }
        EXPECT_EQ(carRelief, c.carRelief);
        EXPECT_EQ(motorcycleRelief, c.motorcycleRelief);
        // In automatic mode the changed conflicts carry through to the result cells.
        EXPECT_NE(resultCells(model.sheet()), resultCells(before));  // the results follow in automatic mode

        model.clickCheckBox(c.box, false);
        EXPECT_EQ(model.sheet().carConflict, before.carConflict);
        EXPECT_EQ(model.sheet().motorcycleConflict, before.motorcycleConflict);
        EXPECT_EQ(resultCells(model.sheet()), resultCells(before));
    }
}

// ---- basic data and date ----

TEST_F(FourLegModelTest, BasicDataRewriteTheReportOnlyWhenChanged)
{
    // The last argument false means the field is still being edited: the report stays and only the
    // mark is set. Leaving an empty field unchanged neither marks nor rewrites.
    auto response = model.basicDataKey(BasicField::Analyst, "", true);
    EXPECT_FALSE(response.markModified);
    EXPECT_FALSE(response.rewriteReport);
    EXPECT_FALSE(model.hasUnsavedChanges());

    model.switchMode();  // the basic data rewrite the report in either mode
    model.noteTyping({EditRef::Basic, int(BasicField::Location)});
    response = model.basicDataKey(BasicField::Location, "中正路", false);
    EXPECT_TRUE(response.markModified);
    EXPECT_FALSE(response.rewriteReport);
    response = model.basicDataKey(BasicField::Location, "中正路", true);
    EXPECT_TRUE(response.rewriteReport);
    // Basic data enter no computation.
    EXPECT_TRUE(response.recomputed == Recomputed{});
    EXPECT_EQ(model.project().basic.location, "中正路");

    // A changed text counts as typed even when the window did not report it.
    response = model.basicDataKey(BasicField::MinorStreet, "民生路", true);
    EXPECT_TRUE(response.rewriteReport);
    EXPECT_EQ(model.project().basic.minorStreet, "民生路");
    EXPECT_TRUE(model.isModified({EditRef::Basic, int(BasicField::MinorStreet)}));
}

TEST_F(FourLegModelTest, BasicDataKeepOneLine)
{
    // Basic data stay on one line: the CR LF pair comes out as two spaces, and the cleaned text is
    // returned to be shown.
    auto response = model.basicDataKey(BasicField::Abstract, "line one\r\nline two", true);
    EXPECT_EQ(model.project().basic.abstract, "line one  line two");
    EXPECT_EQ(response.fieldText, "line one  line two");
}

TEST_F(FourLegModelTest, DateRewritesTheReportInEitherMode)
{
    model.switchMode();
    // Unlike worksheet entries in manual mode, a date change always rewrites the report.
    auto response = model.changeDate({2023, 12, 31});
    EXPECT_TRUE(response.markModified);
    EXPECT_TRUE(response.rewriteReport);
    EXPECT_EQ(model.project().date, (Date{2023, 12, 31}));
}

// ---- modes ----

TEST_F(FourLegModelTest, ManualModeSequence)
{
    // The switch returns the message box text and the new status line, which the model also keeps.
    ModeSwitch manual = model.switchMode();
    EXPECT_EQ(manual.message, "本檔案已改為手動模式!");
    EXPECT_EQ(manual.statusText, "[手動模式]：請按[執行計算]鈕進行計算");
    EXPECT_FALSE(manual.automatic);
    EXPECT_EQ(model.statusText(), manual.statusText);

    // In manual mode flow rates and conflicts still follow each volume: movement 7 flows 300 and
    // V2 = 800 shows whole in conflict 2, while the result cells stay as they were.
    auto results = resultCells(model.sheet());
    enter(0, 7, "300");
    enter(0, 2, "800");
    EXPECT_EQ(shown(cell::flowRate(7)), "300");
    EXPECT_EQ(model.sheet().carConflict[2], "800");
    EXPECT_EQ(resultCells(model.sheet()), results);

    // calculate computes results only and rewrites the report, but is not an edit and sets no
    // mark.
    auto response = model.calculate();
    EXPECT_EQ(response.recomputed, recomputed(false, false, {}, false, true));
    EXPECT_TRUE(response.rewriteReport);
    EXPECT_FALSE(response.markModified);
    Sheet expected = model.sheet();
    fourleg::computeResults(expected, tables, ResultMarks::Marked);
    EXPECT_EQ(model.sheet().cells, expected.cells);
    EXPECT_NE(resultCells(model.sheet()), results);

    // Back to automatic computes nothing until the next accepted input.
    enter(0, 8, "200");
    auto pending = resultCells(model.sheet());
    // Switching back to automatic leaves the pending results untouched.
    ModeSwitch automatic = model.switchMode();
    EXPECT_EQ(automatic.message, "本檔案已改為自動模式!");
    EXPECT_EQ(automatic.statusText, "[自動模式]");
    EXPECT_TRUE(automatic.automatic);
    EXPECT_EQ(resultCells(model.sheet()), pending);
    // An unchanged angle commit is enough to bring the results up to date.
    response = model.commitAngle("90");
    EXPECT_TRUE(response.recomputed.results);
    EXPECT_NE(resultCells(model.sheet()), pending);
}

TEST(FourLegModelModes, EnglishTexts)
{
    DataFilePaths paths = shippedPaths();
    FourLegModel model = newModel(paths, kEnglish);
    // The English status after returning to automatic is "[AUTOMATIC]", which differs from the
    // creation status "[Automatic Mode]".
    EXPECT_EQ(model.switchMode().message, "Mode has been changed to MANUAL mode!");
    EXPECT_EQ(model.statusText(), "[Manual Mode]：Click [Calculate]button to calculate!");
    EXPECT_EQ(model.switchMode().message, "Mode has been changed to AUTOMATIC mode!");
    EXPECT_EQ(model.statusText(), "[AUTOMATIC]");
}

// ---- the close decision ----

TEST(FourLegModelClose, AnyChangeAsksBeforeClosing)
{
    // Each action alone must leave unsaved changes, and markSaved must clear both
    // hasUnsavedChanges and dirty.
    struct Case {
        const char* name;
        std::function<void(FourLegModel&)> act;
    };
    const Case cases[] = {
        {"typed basic data", [](FourLegModel& m) { m.noteTyping({EditRef::Basic, int(BasicField::Year)}); }},
        {"typed lanes", [](FourLegModel& m) { m.noteTyping({EditRef::Lanes, 4}); }},
        {"typed grade", [](FourLegModel& m) { m.noteTyping({EditRef::Grade, 1}); }},
        {"typed speed", [](FourLegModel& m) { m.noteTyping({EditRef::Speed}); }},
        {"typed angle", [](FourLegModel& m) { m.noteTyping({EditRef::Angle}); }},
        {"typed volume", [](FourLegModel& m) { m.noteTyping({EditRef::Volume, 47}); }},
        {"pasted conflict", [](FourLegModel& m) { m.noteTyping({EditRef::CarConflict, 7}); }},
        {"pasted motorcycle conflict", [](FourLegModel& m) { m.noteTyping({EditRef::MotorcycleConflict, 0}); }},
        {"pasted gap", [](FourLegModel& m) { m.noteTyping({EditRef::CriticalGap, 3}); }},
        {"date", [](FourLegModel& m) { m.changeDate({2020, 2, 29}); }},
        {"one volume", [](FourLegModel& m) { m.commitVolume(0, "5"); }},
        {"refused speed", [](FourLegModel& m) { m.commitSpeed("99"); }},
        {"lanes up-down", [](FourLegModel& m) { m.stepLanes(1, 1); }},
        {"median", [](FourLegModel& m) { m.changeMedian(0); }},
        {"check box", [](FourLegModel& m) { m.clickCheckBox(CheckBox::Stop4, true); }},
        {"save cancelled", [](FourLegModel& m) { m.markSaveCancelled(); }},
    };
    DataFilePaths paths = shippedPaths();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FourLegModel model = newModel(paths);
        c.act(model);
        EXPECT_TRUE(model.hasUnsavedChanges());
        model.markSaved();
        EXPECT_FALSE(model.hasUnsavedChanges());
        EXPECT_FALSE(model.dirty());
    }
    // Calculating, switching mode and leaving an unchanged empty field are not changes.
    FourLegModel untouched = newModel(paths);
    untouched.calculate();
    untouched.switchMode();
    untouched.basicDataKey(BasicField::Client, "", true);
    EXPECT_FALSE(untouched.hasUnsavedChanges());
}

TEST(FourLegModelClose, SavePromptOfEachBuild)
{
    // The Chinese prompt names the file; the English one does not.
    EXPECT_EQ(chineseFourLegTexts().savePrompt("KOVERTAB1"), "您要將變更儲存到KOVERTAB1嗎？");
    EXPECT_EQ(englishFourLegTexts().savePrompt("KOVERTAB1"), "The file has changed. Save Changes？");
    EXPECT_EQ(chineseFourLegTexts().savePromptTitle, "QAD KVQ");
    EXPECT_EQ(englishFourLegTexts().savePromptTitle, "QAD KVQ");
}

// ---- the equivalent table is read at each grade input ----

TEST(FourLegModelEquivalents, FollowTheTableFileAtEachGrade)
{
    TempFolder folder;
    // One row per even grade from -6 to 6 with four equivalents; only the grade-0 row differs from
    // all ones.
    const std::string table = "-6 1 1 1 1\n-4 1 1 1 1\n-2 1 1 1 1\n0 1 1.5 2 0.5\n2 1 1 1 1\n4 1 1 1 1\n6 1 1 1 1\n";
    DataFilePaths paths = shippedPaths();
    paths[DataFilePaths::PceTable] = folder.file("KVQPcu.ini", table);
    FourLegModel model = newModel(paths);
    EXPECT_EQ(model.approachPce()[3], (PceRow{1, 1.5f, 2, 0.5f}));

    // Rewritten in place: the next grade entry must read the new contents, not a copy taken at
    // construction.
    folder.file("KVQPcu.ini", "-6 1 1 1 1\n-4 1 1 1 1\n-2 1 1 1 1\n0 2 3 4 1\n2 1 1 1 1\n4 1 1 1 1\n6 1 1 1 1\n");
    model.commitGrade(1, "0");
    for (const auto& row : model.approachPce())
        EXPECT_EQ(row, (PceRow{2, 3, 4, 1}));

    // The dialog points slot 5 at another file.
    paths[DataFilePaths::PceTable] = folder.file("saved.ini", table);
    model.commitGrade(2, "1");
    EXPECT_EQ(model.approachPce()[0], (PceRow{1, 1.5f, 2, 0.5f}));
    // Grade 1 lies halfway between the rows for 0 and 2, so each value is their mean: (1.5 + 1) /
    // 2 = 1.25, (2 + 1) / 2 = 1.5, (0.5 + 1) / 2 = 0.75.
    EXPECT_EQ(model.approachPce()[1], (PceRow{1, 1.25f, 1.5f, 0.75f}));

    // Gone: one message per reading, after the refusal.
    paths[DataFilePaths::PceTable] = "";
    // Grade 9 is refused first, then each of the four approaches fails to read the table.
    auto response = model.commitGrade(1, "9");
    Notices expected{warning("坡度範圍: -6~6(%)")};
    expected.insert(expected.end(), 4, tableError("找不到KVQPcu.ini檔"));
    EXPECT_EQ(response.notices, expected);
}

// ---- loading a project ----

Project savedProject(const DataFilePaths& paths)
{
    FourLegModel author = newModel(paths);
    author.basicDataKey(BasicField::Analyst, "王小明", true);
    author.commitGrade(3, "4");
    author.commitLanes(1, "3");
    author.commitVolume(cell::volume(0, 7), "300");
    author.commitVolume(cell::volume(0, 2), "500");
    author.commitSpeed("50");
    author.clickCheckBox(CheckBox::Stop4, false);
    return author.project();
}

TEST_F(FourLegModelTest, LoadTakesTheTextsAsTheyStand)
{
    Project project = savedProject(paths);
    project.title = "from the file";
    // A result cell deliberately inconsistent with the inputs, to show load does not recompute it.
    project.sheet.cells[static_cast<std::size_t>(cell::potentialCapacity(2))] = "123";  // as stored
    model.commitLanes(2, "5");
    model.changeMedian(1);

    // Loading a good project replaces unsaved edits without marking the file and computes only
    // equivalents.
    auto response = model.load(project);
    EXPECT_TRUE(response.notices.empty());
    EXPECT_FALSE(response.markModified);
    EXPECT_TRUE(response.rewriteReport);
    EXPECT_EQ(response.recomputed, recomputed(true, false, {}, false, false));
    EXPECT_FALSE(model.hasUnsavedChanges());
    // The title comes from the model, not from the file.
    EXPECT_EQ(model.project().title, "非號誌化路口運轉分析(十字型路口)");
    EXPECT_EQ(model.sheet().cells, project.sheet.cells);
    EXPECT_EQ(model.project().basic.analyst, "王小明");
    EXPECT_FALSE(model.sheet().stop4);
    EXPECT_EQ(shown(cell::potentialCapacity(2)), "123");

    // The next volume takes the equivalents of the loaded grade.
    EXPECT_EQ(model.approachPce()[2], pceForGrade(tables.pce, 4));
    enter(1, 8, "100");
    EXPECT_EQ(shown(cell::flowRate(8)), "300");  // large vehicles weigh 3.0 at 4 %
}

TEST_F(FourLegModelTest, LoadedTitleIsNotTaken)
{
    FourLegModel untitled(paths, chineseLanguage(), chineseFourLegTexts(), kToday, false);
    Project project = savedProject(paths);
    untitled.load(project);
    EXPECT_EQ(untitled.project().title, "");
}

// Each case damages one value; loading reports it in the build's language, resets it to the
// default and recomputes as an entry of that field would, plus the equivalents that every load
// reads.
TEST(FourLegModelLoad, OutOfRangeValuesAreReportedAndReset)
{
    struct Case {
        const char* name;
        std::function<void(Project&)> damage;
        const char* chinese;
        const char* english;
        std::function<std::string(const Sheet&)> value;
        const char* shown;
        Recomputed recomputed;
    };
    const Case cases[] = {
        {"lanes 0", [](Project& p) { p.sheet.lanes[0] = "0"; }, "車道數範圍: 1~6", "Number of Lanes Range: 1~6",
         [](const Sheet& s) { return s.lanes[0]; }, "2", recomputed(true, false, {}, true, true)},
        {"lanes 7", [](Project& p) { p.sheet.lanes[3] = "7"; }, "車道數範圍: 1~6", "Number of lanes Range: 1~6",
         [](const Sheet& s) { return s.lanes[3]; }, "2", recomputed(true, false, {}, true, true)},
        {"grade 9", [](Project& p) { p.sheet.grades[0] = "9"; }, "坡度範圍: -6~6(%)", "Grade Range: -6~6(%)",
         [](const Sheet& s) { return s.grades[0]; }, "0", recomputed(true, true, {}, false, true)},
        {"grade x", [](Project& p) { p.sheet.grades[1] = "x"; }, "坡度範圍: -6~6", "Grade Range: -6~6(%)",
         [](const Sheet& s) { return s.grades[1]; }, "0", recomputed(true, true, {}, false, true)},
        {"speed 99", [](Project& p) { p.sheet.speed = "99"; }, "幹道平均速率範圍: 30~70",
         "Major Street Average Travel Speed Range: 30~70(kph)", [](const Sheet& s) { return s.speed; }, "70",
         recomputed(true, false, {}, false, true)},
        {"angle 5", [](Project& p) { p.sheet.angle = "5"; }, "支道右轉轉角範圍: 20~150",
         "Minor Street Turn Angle Range: 20~150", [](const Sheet& s) { return s.angle; }, "90",
         recomputed(true, false, {}, false, true)},
        {"volume 10000", [](Project& p) { p.sheet.cells[cell::volume(2, 7)] = "10000"; }, "流量範圍: 0~9999",
         "Volume Range: 0~9999(vph)", [](const Sheet& s) { return s.cells[cell::volume(2, 7)]; }, "0",
         recomputed(true, false, {7}, true, true)},
        {"volume 12.5", [](Project& p) { p.sheet.cells[cell::volume(3, 12)] = "12.5"; }, "流量範圍: 0~9999",
         "Volume Range: 0~9999(vph)", [](const Sheet& s) { return s.cells[cell::volume(3, 12)]; }, "0",
         recomputed(true, false, {12}, true, true)},
        {"median 5", [](Project& p) { p.sheet.median = 5; }, "幹道分隔形式只能是「中央分隔」或「無中央分隔」，已改為「中央分隔」",
         "Median Type must be Divided or Undivided: set to Divided!",
         [](const Sheet& s) { return std::to_string(s.median); }, "0", recomputed(true, false, {}, false, true)},
    };
    DataFilePaths paths = shippedPaths();
    const Project good = savedProject(paths);
    for (const Build* build : {&kChinese, &kEnglish})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(build->name) + " " + c.name);
            Project project = good;
            c.damage(project);
            FourLegModel model = newModel(paths, *build);
            auto response = model.load(project);
            // Exactly one warning per damaged value, with the default beep.
            EXPECT_EQ(response.notices, Notices{warning(build == &kChinese ? c.chinese : c.english)});
            EXPECT_EQ(c.value(model.sheet()), c.shown);
            EXPECT_EQ(response.recomputed, c.recomputed);
            // A reset during load is a change, so the file must be asked about on close.
            EXPECT_TRUE(response.markModified);
            EXPECT_TRUE(response.rewriteReport);
            EXPECT_TRUE(model.hasUnsavedChanges());
            // What the reset value computes, as an entry of it would.
            Sheet expected = model.sheet();
            // Results are recomputed with the model's own tables and the build's result marks.
            fourleg::computeResults(expected, model.tables(), build->language.resultMarks);
            EXPECT_EQ(model.sheet().cells, expected.cells);
        }
}

TEST(FourLegModelLoad, StoredNumbersBeyondThe32BitValuesComputeAsMissing)
{
    DataFilePaths paths = shippedPaths();
    Project project = savedProject(paths);
    // A stored flow rate far beyond a 32-bit integer.
    project.sheet.cells[cell::flowRate(12)] = "1222222222222222222222222222222222222222";
    project.sheet.lanes[0] = "9";  // refused, so the results are computed again
    for (const Build* build : {&kChinese, &kEnglish}) {
        SCOPED_TRACE(build->name);
        FourLegModel model = newModel(paths, *build);
        model.load(project);
        // The value that number feeds comes out as the build's missing mark, "Z" in Chinese and
        // "-1" in English.
        EXPECT_EQ(cellText(model.sheet(), cell::volumeToCapacity(7)), build == &kChinese ? "Z" : "-1");
        EXPECT_FALSE(projectFileText(model.project()).error) << "the worksheet can still be saved";
    }
}

TEST_F(FourLegModelTest, LoadResetsEveryBadValueWithOneNoticeEach)
{
    // Three bad lane counts and three bad volumes, two of them out of range and one not a number.
    Project project = savedProject(paths);
    project.sheet.lanes = {"0", "7", "9", "2"};
    project.sheet.cells[cell::volume(0, 7)] = "-3";
    project.sheet.cells[cell::volume(1, 7)] = "99999";
    project.sheet.cells[cell::volume(0, 1)] = "abc";
    auto response = model.load(project);
    // Only one warning per kind: one for all the lane counts and one for the volumes; "abc" adds
    // no notice of its own.
    EXPECT_EQ(response.notices, (Notices{warning("車道數範圍: 1~6"), warning("流量範圍: 0~9999")}));
    EXPECT_EQ(model.sheet().lanes, (std::array<std::string, 4>{"2", "2", "2", "2"}));
    // Movements 1 and 7 each had a reset cell, so just those flows are recomputed.
    EXPECT_EQ(response.recomputed.movements, (std::vector<int>{1, 7}));
    // Both reset classes of movement 7 now count 0, so its vehicles are 0.
    EXPECT_EQ(shown(cell::vehicles(7)), "0");
    EXPECT_EQ(shown(cell::flowRate(1)), "0");
    EXPECT_TRUE(model.isModified({EditRef::Volume, cell::volume(1, 7)}));
}

TEST_F(FourLegModelTest, LoadReportsTheEquivalentTableAtEachReading)
{
    Project project = savedProject(paths);
    // The fixture model reads this same paths object, so the table is missing when load reads it.
    paths[DataFilePaths::PceTable] = "";
    auto response = model.load(project);
    // Four readings at load, one per approach, where construction reported five.
    EXPECT_EQ(response.notices, Notices(4, tableError("找不到KVQPcu.ini檔")));
    // Table errors do not count as changes.
    EXPECT_FALSE(model.hasUnsavedChanges());
}

TEST_F(FourLegModelTest, LoadRefusesATJunctionProject)
{
    Project project;
    project.kind = WorksheetKind::TJunction;
    // Only four-leg projects load; a T-junction project throws before anything is taken.
    EXPECT_THROW(model.load(project), std::invalid_argument);
}

TEST_F(FourLegModelTest, FieldsOutsideTheWorksheetAreProgrammingErrors)
{
    // Approaches are 1 to 4, volume cells end before 48, the median is 0 or 1, and critical gaps
    // are 0 to 7; anything else throws and leaves the file unchanged.
    EXPECT_THROW(model.commitLanes(0, "2"), std::out_of_range);
    EXPECT_THROW(model.commitGrade(5, "0"), std::out_of_range);
    EXPECT_THROW(model.commitVolume(48, "0"), std::out_of_range);
    EXPECT_THROW(model.changeMedian(2), std::out_of_range);
    EXPECT_THROW(model.noteTyping({EditRef::CriticalGap, 8}), std::out_of_range);
    EXPECT_FALSE(model.hasUnsavedChanges());
}

// ---- the field rules shared with the T-intersection ----

TEST(FieldRules, UpDownStartsFromTheDefaultWhenTheFieldShowsNoNumberInRange)
{
    struct Case {
        NumericField field;
        const char* current;
        int step;
        const char* stepped;
    };
    // A field showing no number in range steps from its default (lanes 2, speed 70), and large
    // steps clamp at the ends: 90 + 100 gives 150, 90 - 100 gives 20.
    for (auto c : {Case{NumericField::Lanes, "", 1, "3"}, Case{NumericField::Lanes, "9", -1, "1"},
                   Case{NumericField::Speed, "x", -1, "69"}, Case{NumericField::Angle, "90", 100, "150"},
                   Case{NumericField::Angle, "90", -100, "20"}})
        EXPECT_EQ(steppedText(c.field, c.current, c.step), c.stepped) << c.current << " " << c.step;
}

}  // namespace
