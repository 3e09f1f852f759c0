/*
 * Tests the four-leg intersection computation stage by stage, checking only the texts it writes
 * into a Sheet. The stages are critical gaps, car and motorcycle conflicting volumes, flow rates,
 * and results: potential capacity, volume-to-capacity ratio, impedance, movement capacity, and
 * per-approach shared-lane capacity, reserve and level of service. Each stage reads texts that
 * earlier stages wrote, so tests either call computeAll or write the input cells directly. Every
 * case runs under one or both result marks, which show missing or undefined values differently.
 */
#include <gtest/gtest.h>

#include "SheetFixtures.h"
#include "TableFixtures.h"
#include "core/computation/FourLeg.h"
#include "core/computation/NumberText.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// Under Marked a missing input shows as "-" and an undefined result as "Z"; under Values both show
// as "-1" and the level of service as "F".
constexpr auto Marked = ResultMarks::Marked;
constexpr auto Values = ResultMarks::Values;

// ---- critical gaps ----

struct GapRow {
    // One row of the expected gap table: median is 0 or 1, stop selects the stop-controlled
    // variant, and texts holds one value per speed band.
    GapType type;
    int median;
    bool stop;
    std::array<const char*, 5> texts;  // speeds 30, 35, 45, 55, 65
};

// Rows step by 0.3, 0.3, 0.4 and 0.3 s across the bands. A median of 1 lowers MajorLeft by 0.8 s
// and MinorThrough by 0.4 s, and stop control raises MinorThrough by 0.7 s. MinorRight with median
// and stop gives the same texts as without either.
TEST(CriticalGap, TextsByTypeMedianControlAndSpeed)
{
    const GapRow rows[] = {
        {GapType::MajorLeft, 0, false, {"3.9", "4.2", "4.5", "4.9", "5.2"}},
        {GapType::MajorLeft, 1, false, {"3.1", "3.4", "3.7", "4.1", "4.4"}},
        {GapType::MinorLeft, 0, false, {"4.9", "5.2", "5.5", "5.9", "6.2"}},
        {GapType::MinorLeft, 0, true, {"5.2", "5.5", "5.8", "6.2", "6.5"}},
        {GapType::MinorLeft, 1, false, {"4.4", "4.7", "5", "5.4", "5.7"}},
        {GapType::MinorLeft, 1, true, {"4.7", "5", "5.3", "5.7", "6"}},
        {GapType::MinorThrough, 0, false, {"4.1", "4.4", "4.7", "5.1", "5.4"}},
        {GapType::MinorThrough, 0, true, {"4.8", "5.1", "5.4", "5.8", "6.1"}},
        {GapType::MinorThrough, 1, false, {"3.7", "4", "4.3", "4.7", "5"}},
        {GapType::MinorThrough, 1, true, {"4.4", "4.7", "5", "5.4", "5.7"}},
        {GapType::MinorRight, 0, false, {"2.2", "2.5", "2.8", "3.2", "3.5"}},
        {GapType::MinorRight, 1, true, {"2.2", "2.5", "2.8", "3.2", "3.5"}},
    };
    // Each speed is one value from its band, in the same order as GapRow::texts.
    const double speeds[] = {30, 35, 45, 55, 65};
    for (const auto& r : rows)
        for (int s = 0; s < 5; ++s)
            EXPECT_EQ(numberText(criticalGap(r.type, r.median, r.stop, speeds[s]), 2), r.texts[s])
                << "type " << int(r.type) << " median " << r.median << " stop " << r.stop << " speed " << speeds[s];
}

// The expected texts change after 30, 40, 50 and 60, so each band includes its upper bound: 30 is
// the first band and 31 to 40 the second.
TEST(CriticalGap, SpeedBands)
{
    struct Case {
        double speed;
        const char* text;
    };
    for (auto c : {Case{30, "2.2"}, Case{31, "2.5"}, Case{40, "2.5"}, Case{41, "2.8"}, Case{50, "2.8"}, Case{51, "3.2"},
                   Case{60, "3.2"}, Case{61, "3.5"}, Case{70, "3.5"}, Case{71, "2.5"}})
        EXPECT_EQ(numberText(criticalGap(GapType::MinorRight, 0, false, c.speed), 2), c.text) << c.speed;
}

// The float result 5.029 shows as "5" at two significant digits, and the sheet columns carry that
// same text.
TEST(CriticalGap, ShownValueIsTheValueUsed)
{
    float gap = criticalGap(GapType::MinorLeft, 1, true, 35);
    EXPECT_NEAR(gap, 5.029, 1e-6);
    Sheet sheet;
    sheet.median = 1;
    sheet.speed = "35";
    // Both minor-left columns, 2 and 5, show the stopped median gap, which matches a default sheet
    // with both stop flags set (see DefaultInputs).
    fourleg::computeCriticalGaps(sheet, Marked);
    EXPECT_EQ(sheet.criticalGap[2], "5");
    EXPECT_EQ(sheet.criticalGap[5], "5");
}

// Over all eight median and stop combinations at 45 km/h, column 2 follows stop3 and column 6
// follows stop4. The two major-left columns always agree, and the minor-right columns 4 and 7 stay
// at 2.8.
TEST(CriticalGap, SheetColumns)
{
    for (int median : {0, 1})
        for (bool stop3 : {false, true})
            for (bool stop4 : {false, true}) {
                Sheet sheet;
                sheet.median = median;
                sheet.stop3 = stop3;
                sheet.stop4 = stop4;
                sheet.speed = "45";
                fourleg::computeCriticalGaps(sheet, Marked);
                EXPECT_EQ(sheet.criticalGap[0], sheet.criticalGap[1]);
                EXPECT_EQ(sheet.criticalGap[4], "2.8");
                EXPECT_EQ(sheet.criticalGap[7], "2.8");
                EXPECT_EQ(sheet.criticalGap[2], numberText(criticalGap(GapType::MinorLeft, median, stop3, 45), 2));
                EXPECT_EQ(sheet.criticalGap[6], numberText(criticalGap(GapType::MinorThrough, median, stop4, 45), 2));
            }
}

// ---- conflicting volumes ----

void setVehicles(Sheet& sheet, int movement, int vehicles)
{
    // Writes the vehicles text of a movement directly, so conflict volumes can be tested without
    // volume classes or equivalents.
    sheet.cells[static_cast<std::size_t>(cell::vehicles(movement))] = std::to_string(vehicles);
}

// The opposing right turn is shared over the lanes of its approach: with the default lanes 0.5 *
// 30 / 2 adds 7.5 and rounds up to 108. With one lane the factor becomes 1, so 100 + 30 / 1 = 130.
TEST(ConflictingVolume, LaneShareOfTheOpposingRightTurn)
{
    Sheet sheet;
    setVehicles(sheet, 5, 100);
    setVehicles(sheet, 6, 30);
    fourleg::computeCarConflictVolumes(sheet, Marked);
    EXPECT_EQ(sheet.carConflict[0], "108");  // 100 + 0.5 * 30 / 2 = 107.5
    sheet.lanes[3] = "1";
    fourleg::computeCarConflictVolumes(sheet, Marked);
    EXPECT_EQ(sheet.carConflict[0], "130");
}

// Volumes are 10 times the movement number, so each movement's share of the total is easy to
// trace.
TEST(ConflictingVolume, ExclusiveRightTurnLaneRemovesHalfTheRightTurn)
{
    Sheet sheet;
    for (int m = 1; m <= 12; ++m)
        setVehicles(sheet, m, 10 * m);
    fourleg::computeCarConflictVolumes(sheet, Marked);
    // The arrays are copied because every call overwrites carConflict.
    auto without = sheet.carConflict;
    sheet.exclusiveRight1 = true;
    fourleg::computeCarConflictVolumes(sheet, Marked);
    // V3 = 30: movements 7, 8 and 9 lose 15; movement 4 takes V3 in full.
    EXPECT_EQ(sheet.carConflict[1], without[1]);
    for (std::size_t k : {2u, 3u, 4u})
        EXPECT_EQ(std::stoi(without[k]) - std::stoi(sheet.carConflict[k]), 15) << k;
    for (std::size_t k : {0u, 5u, 6u, 7u})
        EXPECT_EQ(sheet.carConflict[k], without[k]) << k;

    // Only one exclusive lane is set at a time, so each delta belongs to a single flag.
    sheet.exclusiveRight1 = false;
    sheet.exclusiveRight2 = true;  // V6 = 60
    fourleg::computeCarConflictVolumes(sheet, Marked);
    EXPECT_EQ(sheet.carConflict[0], without[0]);
    for (std::size_t k : {5u, 6u, 7u})
        EXPECT_EQ(std::stoi(without[k]) - std::stoi(sheet.carConflict[k]), 30) << k;
}

// Every column's formula is rebuilt here with distinct lane counts 1 to 4, so a wrong lane index
// changes the result.
TEST(ConflictingVolume, FormulasOfEveryColumn)
{
    Sheet sheet;
    sheet.lanes = {"1", "2", "3", "4"};
    for (int m = 1; m <= 12; ++m)
        setVehicles(sheet, m, 8 * m);
    fourleg::computeCarConflictVolumes(sheet, Marked);
    // V = 8m; k(1) = 1, else 0.5.
    const double V[13] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96};
    const double expected[8] = {
        V[5] + 0.5 * V[6] / 4,
        V[2] + 0.5 * V[3] / 3,
        V[5] / 1 + (0.5 * V[3] + V[2] + V[1] + V[4]) + V[11] + V[12] / 1,
        0.5 * V[1] / 4 + (0.5 * V[3] + V[2]) + V[4] + V[5] + 0.5 * V[6] / 4,
        0.5 * V[2] / 2 + 0.5 * V[3],
        0.5 * V[2] / 2 + (0.5 * V[6] + V[5] + V[4] + V[1]) + V[8] + 0.5 * V[9] / 2,
        0.5 * V[4] / 3 + (0.5 * V[6] + V[5]) + V[1] + V[2] + 0.5 * V[3] / 3,
        V[5] / 1 + 0.5 * V[6],
    };
    // Each expected sum is rounded up and printed at 6 significant digits, which keeps these
    // integers exact.
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_EQ(sheet.carConflict[k], numberText(std::ceil(expected[k]), 6)) << k;
}

// Only the fourth volume class of movement 5 is set. It counts 0.3 each and the sum is rounded up,
// so 10 gives 3, 11 gives 3.3 and then 4, and 0 gives 0.
TEST(ConflictingVolume, MotorcyclesWeighThreeTenths)
{
    struct Case {
        int volume;
        const char* text;
    };
    // Each case starts from a fresh Sheet, so column 0 depends on V5 alone.
    for (auto c : {Case{10, "3"}, Case{11, "4"}, Case{50, "15"}, Case{100, "30"}, Case{0, "0"}}) {
        Sheet sheet;
        sheet.cells[static_cast<std::size_t>(cell::volume(3, 5))] = std::to_string(c.volume);
        fourleg::computeMotorcycleConflictVolumes(sheet, Marked);
        EXPECT_EQ(sheet.motorcycleConflict[0], c.text) << c.volume;  // V5 alone
    }
}

// A non-numeric vehicles text marks only the columns that read it. Column 4 does not read V5, so
// it still shows a number.
TEST(ConflictingVolume, VolumeThatIsNoNumberIsMissing)
{
    Sheet sheet;
    sheet.cells[static_cast<std::size_t>(cell::vehicles(5))] = "-";
    fourleg::computeCarConflictVolumes(sheet, Marked);
    EXPECT_EQ(sheet.carConflict[0], "-");
    EXPECT_EQ(sheet.carConflict[4], "0");  // V2 and V3 only
    fourleg::computeCarConflictVolumes(sheet, Values);
    EXPECT_EQ(sheet.carConflict[0], "-1");
}

// ---- flow rates ----

TEST(FlowRate, RoundsHalfUpAndWritesByCaller)
{
    // Movement 1 mixes the first and fourth classes, and movements 2 and 3 mix the first two; the
    // last case makes five-digit results.
    Sheet sheet;
    setVolumes(sheet, 1, {100, 0, 0, 100});
    setVolumes(sheet, 2, {9, 1, 0, 0});
    setVolumes(sheet, 3, {9998, 1565, 0, 0});
    auto pce = flatPce();
    // Approach 0's first class is fixed at 1, so 9 + 1 * 1.5 = 10.5 rounds half up to 11. Movement
    // 1's 130 puts the fourth class at 0.3 each.
    pce[0][0] = 1.0f;
    for (int m = 1; m <= 3; ++m)
        fourleg::updateMovement(sheet, m, pce, Marked);
    EXPECT_EQ(movementRow(sheet, cell::vehicles, 1, 3), (Texts{"100", "10", "11563"}));
    EXPECT_EQ(movementRow(sheet, cell::flowRate, 1, 3), (Texts{"130", "11", "12346"}));
    // After a grade input the flow rates are 4-digit texts.
    fourleg::computeFlowRates(sheet, pce, Marked);
    // With 4 significant digits, 12346 prints in exponent form, so the caller decides the text
    // format.
    EXPECT_EQ(movementRow(sheet, cell::flowRate, 1, 3), (Texts{"130", "11", "1.235e+04"}));
}

// pce is indexed by approach and then by class, and movements 1-3, 4-6, 7-9 and 10-12 read
// approaches 0 to 3. The flat table's 1.5 gives 15, while 2.0 and 3.0 give 20 and 30.
TEST(FlowRate, EachMovementTakesItsApproachEquivalents)
{
    Sheet sheet;
    for (int m = 1; m <= 12; ++m)
        setVolumes(sheet, m, {0, 10, 0, 0});
    ApproachPce pce = flatPce();
    pce[1][1] = 2.0f;
    pce[3][1] = 3.0f;
    fourleg::computeFlowRates(sheet, pce, Marked);
    EXPECT_EQ(movementRow(sheet, cell::flowRate, 1, 12),
              (Texts{"15", "15", "15", "20", "20", "20", "15", "15", "15", "30", "30", "30"}));
}

// With undefined equivalents only the flow rate becomes missing; the vehicles count needs no
// equivalents and stays "10".
TEST(FlowRate, UndefinedEquivalentsAreMissing)
{
    Sheet sheet;
    setVolumes(sheet, 1, {10, 0, 0, 0});
    auto pce = computeApproachPce(undefinedTable(TableKind::Pce), sheet, 4);
    fourleg::updateMovement(sheet, 1, pce, Marked);
    EXPECT_EQ(cellText(sheet, cell::flowRate(1)), "-");
    EXPECT_EQ(cellText(sheet, cell::vehicles(1)), "10");
    fourleg::computeFlowRates(sheet, pce, Values);
    EXPECT_EQ(cellText(sheet, cell::flowRate(1)), "-1");
}

// ---- results ----

CapacityTables tablesWithCapacity(float capacity)
{
    CapacityTables tables = shippedTables();
    tables.potentialCapacity = uniformCapacityTable(capacity);
    return tables;
}

void setFlow(Sheet& sheet, int movement, const char* text)
{
    // Writes a flow-rate text directly, bypassing volumes and equivalents.
    sheet.cells[static_cast<std::size_t>(cell::flowRate(movement))] = text;
}

// The three result texts of one approach. Defaulted equality and the stream operator below let
// EXPECT_EQ compare them and print them on failure.
struct ApproachTexts {
    std::string csh, cr, los;
    bool operator==(const ApproachTexts&) const = default;
};

ApproachTexts approach(const Sheet& sheet, int l)
{
    return {cellText(sheet, cell::sharedLaneCapacity(l)), cellText(sheet, cell::reserveCapacity(l)),
            cellText(sheet, cell::levelOfService(l))};
}

std::ostream& operator<<(std::ostream& out, const ApproachTexts& a)
{
    return out << a.csh << " " << a.cr << " " << a.los;
}

// The potential capacity is rounded up to 400 before it is shown, and the ratio divides by that
// shown value. The reserve shows as 300, yet the level comes from the unrounded 299.2 and is C.
TEST(FourLegResults, RatioUsesTheShownCapacity)
{
    Sheet sheet;
    setFlow(sheet, 1, "100");
    fourleg::computeResults(sheet, tablesWithCapacity(399.2f), Marked);
    EXPECT_EQ(cellText(sheet, cell::potentialCapacity(0)), "400");
    EXPECT_EQ(cellText(sheet, cell::volumeToCapacity(0)), "0.25");  // 100 / 400, not 100 / 399.2
    EXPECT_EQ(cellText(sheet, cell::movementCapacity(0)), "400");    // Cm 399.2, rounded up
    EXPECT_EQ(approach(sheet, 0), (ApproachTexts{"400", "300", "C"}));  // Cr 299.2
}

// The same sheet is recomputed under each mark. Approaches 2 and 3 have no flow, so their
// shared-lane capacity is undefined, while approach 0 keeps the full 800 and level A.
TEST(FourLegResults, ApproachWithoutTraffic)
{
    Sheet sheet;
    for (auto marks : {Marked, Values}) {
        fourleg::computeResults(sheet, tablesWithCapacity(800), marks);
        if (marks == Marked) {
            EXPECT_EQ(approach(sheet, 2), (ApproachTexts{"Z", "-", "Z"}));
            EXPECT_EQ(approach(sheet, 3), (ApproachTexts{"Z", "-", "Z"}));
        } else {
            EXPECT_EQ(approach(sheet, 2), (ApproachTexts{"-1", "-1", "F"}));
        }
        EXPECT_EQ(approach(sheet, 0), (ApproachTexts{"800", "800", "A"}));
    }
}

// A flow above capacity gives a negative reserve, and any negative reserve is level F.
TEST(FourLegResults, NegativeReserve)
{
    Sheet sheet;
    setFlow(sheet, 1, "550");
    fourleg::computeResults(sheet, tablesWithCapacity(500), Marked);
    EXPECT_EQ(approach(sheet, 0), (ApproachTexts{"500", "-50", "F"}));
}

TEST(FourLegResults, LevelOfServiceBounds)
{
    struct Case {
        float reserve;
        const char* shown;
        const char* level;
    };
    for (auto c : {Case{399.7f, "400", "B"}, Case{400, "400", "A"}, Case{300, "300", "B"}, Case{299.5f, "300", "C"},
                   Case{200, "200", "C"}, Case{100, "100", "D"}, Case{99, "99", "E"}, Case{0, "0", "E"}}) {
        Sheet sheet;
        fourleg::computeResults(sheet, tablesWithCapacity(c.reserve), Marked);
        EXPECT_EQ(approach(sheet, 1), (ApproachTexts{c.shown, c.shown, c.level})) << c.reserve;
    }
    EXPECT_STREQ(levelOfService(-0.01f), "F");
}

// A conflicting volume beyond the table's last row makes the potential capacity missing, and every
// value derived from it becomes undefined.
TEST(FourLegResults, ConflictAboveTheTable)
{
    Sheet sheet;
    sheet.carConflict[0] = "2201";
    fourleg::computeResults(sheet, tablesWithCapacity(800), Marked);
    EXPECT_EQ(cellText(sheet, cell::potentialCapacity(0)), "-");
    EXPECT_EQ(cellText(sheet, cell::volumeToCapacity(0)), "Z");
    EXPECT_EQ(cellText(sheet, cell::impedance(0)), "Z");
    EXPECT_EQ(cellText(sheet, cell::movementCapacity(0)), "Z");
    EXPECT_EQ(approach(sheet, 0), (ApproachTexts{"Z", "-", "Z"}));

    fourleg::computeResults(sheet, tablesWithCapacity(800), Values);
    EXPECT_EQ(cellText(sheet, cell::potentialCapacity(0)), "-1");
    EXPECT_EQ(cellText(sheet, cell::volumeToCapacity(0)), "-1");
    EXPECT_EQ(cellText(sheet, cell::impedance(0)), "-1");
    EXPECT_EQ(cellText(sheet, cell::movementCapacity(0)), "-1");
    EXPECT_EQ(approach(sheet, 0), (ApproachTexts{"-1", "-1", "F"}));
}

// Column 3 is movement 8. Its missing potential capacity leaves approach 3 (movements 10-12)
// without results, although that approach's own columns all have 800.
TEST(FourLegResults, MovementEightGuardsApproachFour)
{
    Sheet sheet;
    sheet.carConflict[3] = "3000";
    for (int m : {10, 11, 12})
        setFlow(sheet, m, "100");
    fourleg::computeResults(sheet, tablesWithCapacity(800), Marked);
    EXPECT_EQ(cellText(sheet, cell::potentialCapacity(3)), "-");
    EXPECT_EQ(row(sheet, cell::potentialCapacity, 8), (Texts{"800", "800", "800", "-", "800", "800", "800", "800"}));
    EXPECT_EQ(approach(sheet, 3), (ApproachTexts{"Z", "-", "Z"}));
}

// Flow 1100 over capacity 1000 gives a ratio of 1.1, which has no impedance factor. Columns 2, 3,
// 5 and 6 then have no movement capacity, while columns 0, 1, 4 and 7 keep 1000.
TEST(FourLegResults, MissingImpedanceFactorLeavesDependentCapacitiesMissing)
{
    Sheet sheet;
    setFlow(sheet, 1, "1100");  // V/Cp 1.1, beyond the impedance table
    for (int m = 7; m <= 12; ++m)
        setFlow(sheet, m, "50");
    fourleg::computeResults(sheet, tablesWithCapacity(1000), Marked);
    EXPECT_EQ(cellText(sheet, cell::volumeToCapacity(0)), "1.1");
    EXPECT_EQ(cellText(sheet, cell::impedance(0)), "Z");
    // Movements 7, 8, 10 and 11 multiply P1.
    EXPECT_EQ(row(sheet, cell::movementCapacity, 8), (Texts{"1000", "1000", "Z", "Z", "1000", "Z", "Z", "1000"}));
    EXPECT_EQ(approach(sheet, 0), (ApproachTexts{"1000", "-100", "F"}));
    EXPECT_EQ(approach(sheet, 2), (ApproachTexts{"Z", "-", "Z"}));
    EXPECT_EQ(approach(sheet, 3), (ApproachTexts{"Z", "-", "Z"}));

    // The English build shows the missing values as -1, never as a product of -1 values.
    fourleg::computeResults(sheet, tablesWithCapacity(1000), Values);
    EXPECT_EQ(cellText(sheet, cell::impedance(0)), "-1");
    EXPECT_EQ(row(sheet, cell::movementCapacity, 8), (Texts{"1000", "1000", "-1", "-1", "1000", "-1", "-1", "1000"}));
    EXPECT_EQ(approach(sheet, 2), (ApproachTexts{"-1", "-1", "F"}));
}

// A capacity of 0 is shown as 0, but the ratio and impedance are undefined rather than divided.
// The reserve still follows as 0 - 50 = -50, level F.
TEST(FourLegResults, ZeroCapacityIsNoDivisionByZero)
{
    Sheet sheet;
    setFlow(sheet, 1, "50");
    fourleg::computeResults(sheet, tablesWithCapacity(0), Marked);
    EXPECT_EQ(row(sheet, cell::potentialCapacity, 8), Texts(8, "0"));
    EXPECT_EQ(row(sheet, cell::volumeToCapacity, 8), Texts(8, "Z"));
    EXPECT_EQ(row(sheet, cell::impedance, 8), Texts(8, "Z"));
    EXPECT_EQ(approach(sheet, 0), (ApproachTexts{"0", "-50", "F"}));

    fourleg::computeResults(sheet, tablesWithCapacity(0), Values);
    EXPECT_EQ(row(sheet, cell::volumeToCapacity, 8), Texts(8, "-1"));
    EXPECT_EQ(row(sheet, cell::impedance, 8), Texts(8, "-1"));
}

TEST(FourLegResults, ZeroMovementCapacityInASharedLane)
{
    // Movement 9 (no conflicting volume, 3.5 s) meets a cell of zero capacity;
    // movement 12 (100 veh/h) does not.
    auto tables = tablesWithCapacity(800);
    // One table cell is set to zero, at the row for zero conflicting volume and the column for 3.5
    // s.
    tables.potentialCapacity.at(volumeRow(0), gapColumn(3.5f)) = 0;
    Sheet sheet;
    sheet.carConflict[7] = "100";
    for (int m = 7; m <= 9; ++m)
        setFlow(sheet, m, "50");
    fourleg::computeResults(sheet, tables, Marked);
    // Column 4 (movement 9) takes the zeroed cell, so approach 2 shares a lane with a zero
    // capacity and gets no results.
    EXPECT_EQ(cellText(sheet, cell::movementCapacity(4)), "0");
    EXPECT_EQ(approach(sheet, 2), (ApproachTexts{"Z", "-", "Z"}));
    fourleg::computeResults(sheet, tables, Values);
    EXPECT_EQ(approach(sheet, 2), (ApproachTexts{"-1", "-1", "F"}));
}

TEST(FourLegResults, UndefinedTables)
{
    Sheet sheet;
    // A default-constructed CapacityTables is undefined. computeAll also runs the flow-rate stage,
    // so flow rates show missing too.
    CapacityTables undefined;
    fourleg::computeAll(sheet, undefined, Marked);
    EXPECT_EQ(row(sheet, cell::potentialCapacity, 8), Texts(8, "-"));
    EXPECT_EQ(row(sheet, cell::movementCapacity, 8), Texts(8, "Z"));
    EXPECT_EQ(cellText(sheet, cell::flowRate(1)), "-");

    // Capacities read, impedance factors undefined: no plausible numbers.
    auto tables = shippedTables();
    tables.impedance = undefinedTable(TableKind::Impedance);
    // Assigning a fresh Sheet resets every input and result before the second case.
    fourleg::computeResults(sheet = Sheet(), tables, Marked);
    EXPECT_EQ(row(sheet, cell::impedance, 8), Texts(8, "Z"));
    // Only the columns that multiply impedance factors lose their capacity. The others keep the
    // shipped potentials of 1157 and 1714.
    EXPECT_EQ(row(sheet, cell::movementCapacity, 8), (Texts{"1157", "1157", "Z", "Z", "1714", "Z", "Z", "1714"}));
    fourleg::computeResults(sheet, tables, Values);
    EXPECT_EQ(row(sheet, cell::impedance, 8), Texts(8, "-1"));
    EXPECT_EQ(row(sheet, cell::movementCapacity, 8), (Texts{"1157", "1157", "-1", "-1", "1714", "-1", "-1", "1714"}));
}

// ---- worked examples, from the shipped table files to the texts ----

TEST(FourLegWorkedExample, DefaultInputs)
{
    Sheet sheet;
    fourleg::computeAll(sheet, shippedTables(), Marked);
    // These gaps match speed band 61 to 70, with both stop flags and no median.
    EXPECT_EQ(Texts(sheet.criticalGap.begin(), sheet.criticalGap.end()),
              (Texts{"5.2", "5.2", "6.5", "6.1", "3.5", "6.5", "6.1", "3.5"}));
    // 0 veh/h: 5.2 s between 1200 (5.0 s) and 1091 (5.5 s) is 1156.4.
    EXPECT_EQ(row(sheet, cell::potentialCapacity, 8), (Texts{"1157", "1157", "923", "985", "1714", "923", "985", "1714"}));
    EXPECT_EQ(row(sheet, cell::volumeToCapacity, 8), Texts(8, "0"));
    EXPECT_EQ(row(sheet, cell::impedance, 8), Texts(8, "1"));
    EXPECT_EQ(approach(sheet, 0), (ApproachTexts{"1157", "1157", "A"}));
    EXPECT_EQ(approach(sheet, 2), (ApproachTexts{"Z", "-", "Z"}));
}

TEST(FourLegWorkedExample, MixedTrafficOnGrades)
{
    // Lanes 2, 2, 1, 1; grades 0, +2, -2, 0 %; 50 km/h; undivided; STOP north, YIELD
    // south; exclusive right-turn lane eastbound. Expected texts worked out by hand
    // from the table files with 32-bit rounding at every stored step.
    Sheet sheet;
    sheet.lanes = {"2", "2", "1", "1"};
    sheet.grades = {"0", "2", "-2", "0"};
    sheet.speed = "50";
    sheet.median = 1;
    sheet.stop3 = true;
    sheet.stop4 = false;
    sheet.exclusiveRight1 = true;
    // Each entry holds the four volume classes of movements 1 to 12 in order.
    const Volumes volumes[12] = {{50, 5, 0, 20},  {400, 30, 10, 200}, {80, 5, 0, 40}, {60, 10, 0, 30},
                                 {450, 20, 5, 250}, {70, 0, 0, 30},    {40, 5, 0, 20}, {30, 0, 0, 10},
                                 {60, 5, 0, 30},  {30, 0, 0, 10},     {20, 0, 0, 5},  {50, 5, 0, 20}};
    for (int m = 1; m <= 12; ++m)
        setVolumes(sheet, m, volumes[m - 1]);

    // Both marks must produce the same texts, because no value here is missing or undefined.
    for (auto marks : {Marked, Values}) {
        fourleg::computeAll(sheet, shippedTables(), marks);
        EXPECT_EQ(movementRow(sheet, cell::vehicles, 1, 12),
                  (Texts{"55", "440", "85", "70", "475", "70", "45", "30", "65", "30", "20", "55"}));
        EXPECT_EQ(movementRow(sheet, cell::flowRate, 1, 12),
                  (Texts{"68", "565", "108", "110", "745", "102", "50", "31", "72", "35", "23", "68"}));
        EXPECT_EQ(Texts(sheet.carConflict.begin(), sheet.carConflict.end()),
                  (Texts{"545", "525", "718", "1110", "110", "792", "1160", "154"}));
        EXPECT_EQ(Texts(sheet.motorcycleConflict.begin(), sheet.motorcycleConflict.end()),
                  (Texts{"84", "72", "97", "159", "15", "115", "167", "24"}));
        EXPECT_EQ(Texts(sheet.criticalGap.begin(), sheet.criticalGap.end()),
                  (Texts{"3.7", "3.7", "5.3", "5", "2.8", "5", "4.3", "2.8"}));
        EXPECT_EQ(row(sheet, cell::potentialCapacity, 8),
                  (Texts{"1033", "1057", "481", "335", "1692", "486", "448", "1647"}));
        EXPECT_EQ(row(sheet, cell::volumeToCapacity, 8),
                  (Texts{"0.0658", "0.104", "0.104", "0.0925", "0.0426", "0.072", "0.0513", "0.0413"}));
        EXPECT_EQ(row(sheet, cell::impedance, 8),
                  (Texts{"0.957", "0.932", "0.932", "0.94", "0.972", "0.953", "0.967", "0.973"}));
        EXPECT_EQ(row(sheet, cell::movementCapacity, 8),
                  (Texts{"1033", "1057", "404", "299", "1692", "397", "400", "1647"}));
        EXPECT_EQ(approach(sheet, 0), (ApproachTexts{"1033", "965", "A"}));
        EXPECT_EQ(approach(sheet, 1), (ApproachTexts{"1057", "947", "A"}));
        EXPECT_EQ(approach(sheet, 2), (ApproachTexts{"566", "413", "A"}));
        EXPECT_EQ(approach(sheet, 3), (ApproachTexts{"673", "547", "A"}));
    }
}

}  // namespace
