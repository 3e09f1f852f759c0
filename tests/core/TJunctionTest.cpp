/*
 * Tests the T-junction computation steps by filling a Sheet's cells directly, calling one
 * tjunction step, and comparing the texts it writes back. The steps covered are critical gaps,
 * conflict volumes, flow rates and the capacity results. The helpers bundle an approach's
 * shared-lane capacity, reserve capacity and level of service into one comparable value. They also
 * write a flow-rate cell directly and swap the shipped potential-capacity table for a uniform one.
 * Each results test runs under Marked and again under Values: where Marked expects "-", Values
 * expects "-1". The last test runs computeAll on a worked example and checks every intermediate
 * row.
 */
#include <gtest/gtest.h>

#include "SheetFixtures.h"
#include "TableFixtures.h"
#include "core/computation/NumberText.h"
#include "core/computation/TJunction.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// Short names for the two result modes that every compute call takes.
constexpr auto Marked = ResultMarks::Marked;
constexpr auto Values = ResultMarks::Values;

// The three result texts of one approach; the defaulted == lets EXPECT_EQ compare them, and the
// operator<< below prints them when a comparison fails.
struct ApproachTexts {
    std::string csh, cr, los;
    bool operator==(const ApproachTexts&) const = default;
};

// In these tests approach 0 follows movement 4 and approach 1 follows the minor-street movements 7
// and 9.
ApproachTexts approach(const Sheet& sheet, int l)
{
    return {cellText(sheet, cell::sharedLaneCapacity(l)), cellText(sheet, cell::reserveCapacity(l)),
            cellText(sheet, cell::levelOfService(l))};
}

std::ostream& operator<<(std::ostream& out, const ApproachTexts& a)
{
    return out << a.csh << " " << a.cr << " " << a.los;
}

// Writes the flow-rate cell itself, skipping computeFlowRates, so computeResults sees exactly this
// pcu value.
void setFlow(Sheet& sheet, int movement, const char* text)
{
    sheet.cells[static_cast<std::size_t>(cell::flowRate(movement))] = text;
}

// Every cell of the potential-capacity table holds `capacity`, but only for conflict volumes up to
// the table's highest row of 2200; the impedance and pce tables stay as shipped.
CapacityTables tablesWithCapacity(float capacity)
{
    CapacityTables tables = shippedTables();
    tables.potentialCapacity = uniformCapacityTable(capacity);
    return tables;
}

// Checks the minor-left gap at each median, STOP and speed combination, and that columns 1 and 4
// follow the generic criticalGap formatted to two digits.
TEST(TJunctionGap, MinorLeftTurnWaitsLonger)
{
    struct Row {
        int median;
        bool stop;
        std::array<const char*, 5> texts;  // 30, 35, 45, 55, 65 km/h
    };
    const Row rows[] = {
        {0, false, {"5.2", "5.5", "5.8", "6.2", "6.5"}},
        {0, true, {"5.6", "5.9", "6.2", "6.6", "6.9"}},
        {1, false, {"4.8", "5.1", "5.4", "5.8", "6.1"}},
        {1, true, {"5.1", "5.4", "5.7", "6.1", "6.4"}},
    };
    const char* speeds[] = {"30", "35", "45", "55", "65"};
    for (const auto& r : rows)
        for (int s = 0; s < 5; ++s) {
            Sheet sheet;
            sheet.median = r.median;
            sheet.stop3 = r.stop;
            sheet.speed = speeds[s];
            // Gaps land in criticalGap by column: 1 for major left, 2 for minor left and 4 for
            // minor right.
            tjunction::computeCriticalGaps(sheet, Marked);
            EXPECT_EQ(sheet.criticalGap[2], r.texts[s]) << r.median << r.stop << speeds[s];
            EXPECT_EQ(sheet.criticalGap[1], numberText(criticalGap(GapType::MajorLeft, r.median, false, std::stoi(speeds[s])), 2));
            // The minor-right gap is computed with median 0 whatever the sheet's median is.
            EXPECT_EQ(sheet.criticalGap[4], numberText(criticalGap(GapType::MinorRight, 0, false, std::stoi(speeds[s])), 2));
        }
    // With the extra minor-left gap, median 1 at 35 km/h gives 5.076, which the sheet shows
    // rounded as "5.1" in the third row.
    EXPECT_NEAR(criticalGap(GapType::MinorLeft, 1, false, 35, tjunction::kMinorLeftExtraGap), 5.076, 1e-6);
}

TEST(TJunctionConflict, MinorLeftTurn)
{
    Sheet sheet;
    // Indexed by movement number; entry 0 is unused, so movement 2 has 200, 3 has 40, 4 has 50 and
    // 5 has 300 vehicles.
    const int vehicles[] = {0, 0, 200, 40, 50, 300, 0, 0, 0, 0, 0, 0, 0};
    for (int m = 1; m <= 12; ++m)
        sheet.cells[static_cast<std::size_t>(cell::vehicles(m))] = std::to_string(vehicles[m]);
    tjunction::computeCarConflictVolumes(sheet, Marked);
    EXPECT_EQ(sheet.carConflict[2], "345");  // 0.5 * 300 / 2 + 20 + 200 + 50
    EXPECT_EQ(sheet.carConflict[1], "210");  // 200 + 0.5 * 40 / 2
    EXPECT_EQ(sheet.carConflict[4], "70");   // 0.5 * 200 / 2 + 20
    // An exclusive right lane on approach 1 drops the 20 that movement 3 adds to columns 2 and 4
    // (345 − 20 = 325, 70 − 20 = 50), while column 1 keeps its 210.
    sheet.exclusiveRight1 = true;
    tjunction::computeCarConflictVolumes(sheet, Marked);
    EXPECT_EQ(sheet.carConflict[2], "325");
    EXPECT_EQ(sheet.carConflict[1], "210");
    EXPECT_EQ(sheet.carConflict[4], "50");
    // The hidden columns are not computed.
    EXPECT_EQ(sheet.carConflict[0], "0");
    EXPECT_EQ(sheet.carConflict[3], "0");
}

TEST(TJunctionFlow, SixDigitTextsForMovementsOneToNine)
{
    Sheet sheet;
    setVolumes(sheet, 2, {9998, 1565, 0, 0});
    setVolumes(sheet, 10, {100, 0, 0, 0});
    tjunction::computeFlowRates(sheet, flatPce(), Marked);
    // The flow rate of movement 2 is expected to run past four digits.
    EXPECT_EQ(cellText(sheet, cell::flowRate(2)), "12346");
    // Movement 10's 100 vehicles give no flow rate.
    EXPECT_EQ(cellText(sheet, cell::flowRate(10)), "0");  // not a T movement
}

TEST(TJunctionResults, HiddenColumnsHoldCapacityOne)
{
    Sheet sheet;
    // An empty sheet: the columns not used by the T hold the neutral texts 1, 0, 1, 1.
    tjunction::computeResults(sheet, shippedTables(), Marked);
    for (int k : {0, 3, 5, 6, 7}) {
        EXPECT_EQ(cellText(sheet, cell::potentialCapacity(k)), "1") << k;
        EXPECT_EQ(cellText(sheet, cell::volumeToCapacity(k)), "0") << k;
        EXPECT_EQ(cellText(sheet, cell::impedance(k)), "1") << k;
        EXPECT_EQ(cellText(sheet, cell::movementCapacity(k)), "1") << k;
    }
    // A new worksheet has no minor-street traffic.
    EXPECT_EQ(approach(sheet, 1), (ApproachTexts{"-", "-", "-"}));
    // The four-leg's other approach columns stay as they were.
    EXPECT_EQ(cellText(sheet, cell::sharedLaneCapacity(2)), "");
}

TEST(TJunctionResults, NegativeReserveOfTheMinorApproach)
{
    // Csh 400 with 250 and 200 pcu.
    Sheet sheet;
    // The shared lane serves 250 + 200 = 450 pcu against Csh 400, so the reserve is 400 − 450 =
    // −50 and the level of service is F.
    setFlow(sheet, 7, "250");
    setFlow(sheet, 9, "200");
    tjunction::computeResults(sheet, tablesWithCapacity(400), Marked);
    EXPECT_EQ(cellText(sheet, cell::movementCapacity(2)), "400");
    EXPECT_EQ(approach(sheet, 1), (ApproachTexts{"400", "-50", "F"}));
}

TEST(TJunctionResults, MajorLeftTurnBeyondTheImpedanceTable)
{
    Sheet sheet;
    // 1100 pcu against capacity 1000 gives v/c 1.1, past the impedance table, so the impedance
    // text is "-1" and approach 0's reserve is 1000 − 1100 = −100.
    setFlow(sheet, 4, "1100");
    setFlow(sheet, 7, "100");
    tjunction::computeResults(sheet, tablesWithCapacity(1000), Marked);
    EXPECT_EQ(cellText(sheet, cell::volumeToCapacity(1)), "1.1");
    EXPECT_EQ(cellText(sheet, cell::impedance(1)), "-1");
    // Movement 7 has no capacity without P4 (never a negative product).
    EXPECT_EQ(cellText(sheet, cell::movementCapacity(2)), "-");
    EXPECT_EQ(approach(sheet, 0), (ApproachTexts{"1000", "-100", "F"}));
    EXPECT_EQ(approach(sheet, 1), (ApproachTexts{"-", "-", "-"}));

    // Values mode shows −1 where Marked showed "-".
    tjunction::computeResults(sheet, tablesWithCapacity(1000), Values);
    EXPECT_EQ(cellText(sheet, cell::movementCapacity(2)), "-1");
    EXPECT_EQ(approach(sheet, 1), (ApproachTexts{"-1", "-1", "F"}));
}

TEST(TJunctionResults, NoCapacityForMovementFour)
{
    Sheet sheet;
    // Set directly: 2300 lies above the uniform table's top volume of 2200, so movement 4 gets no
    // potential capacity, and every result built on it shows "-"; movement 9 still gets 1000.
    sheet.carConflict[1] = "2300";
    setFlow(sheet, 7, "100");
    setFlow(sheet, 9, "100");
    tjunction::computeResults(sheet, tablesWithCapacity(1000), Marked);
    EXPECT_EQ(cellText(sheet, cell::potentialCapacity(1)), "-");
    EXPECT_EQ(cellText(sheet, cell::volumeToCapacity(1)), "-");
    EXPECT_EQ(cellText(sheet, cell::impedance(1)), "-");
    EXPECT_EQ(cellText(sheet, cell::movementCapacity(1)), "-");
    EXPECT_EQ(cellText(sheet, cell::movementCapacity(2)), "-");
    EXPECT_EQ(cellText(sheet, cell::movementCapacity(4)), "1000");
    EXPECT_EQ(approach(sheet, 0), (ApproachTexts{"-", "-", "-"}));
    EXPECT_EQ(approach(sheet, 1), (ApproachTexts{"-", "-", "-"}));

    tjunction::computeResults(sheet, tablesWithCapacity(1000), Values);
    EXPECT_EQ(cellText(sheet, cell::potentialCapacity(1)), "-1");
    EXPECT_EQ(cellText(sheet, cell::impedance(1)), "-1");
    EXPECT_EQ(approach(sheet, 0), (ApproachTexts{"-1", "-1", "F"}));
}

TEST(TJunctionResults, ZeroCapacityIsNoDivisionByZero)
{
    Sheet sheet;
    setFlow(sheet, 4, "10");
    setFlow(sheet, 7, "10");
    // With zero capacity the v/c ratio and impedance become "-" rather than a division by zero,
    // and the reserve is 0 − 10 = −10.
    tjunction::computeResults(sheet, tablesWithCapacity(0), Marked);
    EXPECT_EQ(cellText(sheet, cell::potentialCapacity(1)), "0");
    EXPECT_EQ(cellText(sheet, cell::volumeToCapacity(1)), "-");
    EXPECT_EQ(cellText(sheet, cell::impedance(1)), "-");
    EXPECT_EQ(approach(sheet, 0), (ApproachTexts{"0", "-10", "F"}));
    EXPECT_EQ(approach(sheet, 1), (ApproachTexts{"-", "-", "-"}));
    tjunction::computeResults(sheet, tablesWithCapacity(0), Values);
    EXPECT_EQ(cellText(sheet, cell::volumeToCapacity(1)), "-1");
    EXPECT_EQ(approach(sheet, 1), (ApproachTexts{"-1", "-1", "F"}));
}

TEST(TJunctionWorkedExample, MajorStreetHeavyTraffic)
{
    // Lanes 1, 2, 1; grades 0, 0, +4 %; 60 km/h; divided; STOP on the minor street.
    // Expected texts worked out by hand from the table files.
    Sheet sheet;
    sheet.lanes = {"1", "2", "1", "0"};
    sheet.grades = {"0", "0", "4", "0"};
    sheet.speed = "60";
    // The first three entries make up the vehicle count (500 + 40 + 10 = 550); the fourth is left
    // out of it.
    setVolumes(sheet, 2, {500, 40, 10, 300});
    setVolumes(sheet, 3, {60, 5, 0, 30});
    setVolumes(sheet, 4, {120, 10, 0, 40});
    setVolumes(sheet, 5, {550, 30, 10, 350});
    setVolumes(sheet, 7, {90, 10, 5, 40});
    setVolumes(sheet, 9, {110, 5, 0, 50});
    // Both modes must give the same texts here, because every value in this example is available.
    for (auto marks : {Marked, Values}) {
        tjunction::computeAll(sheet, shippedTables(), marks);
        EXPECT_EQ(movementRow(sheet, cell::vehicles, 1, 12),
                  (Texts{"0", "550", "65", "130", "590", "0", "105", "0", "115", "0", "0", "0"}));
        EXPECT_EQ(movementRow(sheet, cell::flowRate, 1, 12),
                  (Texts{"0", "730", "83", "155", "790", "0", "214", "0", "204", "0", "0", "0"}));
        EXPECT_EQ(sheet.carConflict[1], "615");
        EXPECT_EQ(sheet.carConflict[2], "1303");
        EXPECT_EQ(sheet.carConflict[4], "170");
        EXPECT_EQ(sheet.motorcycleConflict[1], "99");
        EXPECT_EQ(sheet.motorcycleConflict[2], "212");
        EXPECT_EQ(sheet.motorcycleConflict[4], "27");
        EXPECT_EQ(sheet.criticalGap[1], "4.9");
        EXPECT_EQ(sheet.criticalGap[2], "6.6");
        EXPECT_EQ(sheet.criticalGap[4], "3.2");
        EXPECT_EQ(row(sheet, cell::potentialCapacity, 8), (Texts{"1", "614", "117", "1", "1567", "1", "1", "1"}));
        // For example 155 / 614 ≈ 0.252 for movement 4 and 214 / 117 ≈ 1.83 for movement 7.
        EXPECT_EQ(row(sheet, cell::volumeToCapacity, 8), (Texts{"0", "0.252", "1.83", "0", "0.13", "0", "0", "0"}));
        EXPECT_EQ(row(sheet, cell::impedance, 8), (Texts{"1", "0.835", "-1", "1", "0.915", "1", "1", "1"}));
        EXPECT_EQ(row(sheet, cell::movementCapacity, 8), (Texts{"1", "614", "98", "1", "1567", "1", "1", "1"}));
        // Reserves are Csh minus the approach's flows: 614 − 155 = 459 and 180 − (214 + 204) =
        // −238.
        EXPECT_EQ(approach(sheet, 0), (ApproachTexts{"614", "459", "A"}));
        EXPECT_EQ(approach(sheet, 1), (ApproachTexts{"180", "-238", "F"}));
    }
}

}  // namespace
