/*
 * Derives the capacity worksheet's results from the texts of its cells: flow rates, conflicting
 * volumes, critical gaps, potential, movement, shared-lane and reserve capacities, and the level
 * of service. Inputs are read back through shownNumber or shownLanes, so a cell that shows no
 * number gives a missing result rather than an error. Intermediate values are floats, with -1 or
 * NaN signalling a value that cannot be formed. Later steps read flow rates from their cells, so
 * updateFlowRate must run before them.
 */
#include "core/computation/Capacity.h"

#include <cmath>
#include <limits>

#include "core/computation/NumberText.h"

namespace kvq {

// Cells from sharedLaneCapacity(0) on keep their default text.
Sheet::Sheet()
{
    for (int i = 0; i < cell::sharedLaneCapacity(0); ++i)
        cells[static_cast<std::size_t>(i)] = "0";
    carConflict.fill("0");
    motorcycleConflict.fill("0");
    criticalGap.fill("0");
}

// Entries past approaches stay value-initialized; a grade that shows no number reaches pceForGrade
// as NaN.
ApproachPce computeApproachPce(const LookupTable& pceTable, const Sheet& sheet, int approaches)
{
    ApproachPce pce{};
    for (int a = 0; a < approaches; ++a) {
        auto grade = shownNumber(sheet.grades[static_cast<std::size_t>(a)]);
        pce[static_cast<std::size_t>(a)] =
            pceForGrade(pceTable, grade ? *grade : std::numeric_limits<float>::quiet_NaN());
    }
    return pce;
}

namespace {

// Example: 300 over 2 lanes gives 0.5 × 300 / 2 = 75, while over 1 lane it stays 300.
double laneShare(double volume, int lanes)
{
    return (lanes == 1 ? 1.0 : 0.5) * volume / lanes;
}

double halfUnlessExclusive(bool exclusiveRight, double volume)
{
    return exclusiveRight ? 0.0 : 0.5 * volume;
}

}  // namespace

// Example: a = 100 and b = 300 on 2 lanes give 100 + 75 = 175.
float conflictVolumeMajorLeft(float a, float b, int lanes)
{
    return static_cast<float>(a + laneShare(b, lanes));
}

float conflictVolumeMinorRight(bool exclusiveRight, float a, float b, int lanes)
{
    return static_cast<float>(laneShare(b, lanes) + halfUnlessExclusive(exclusiveRight, a));
}

float conflictVolumeMinorThrough(bool exclusiveRight, float a, float b, float c, float d, float e, float f, int lanes)
{
    return static_cast<float>(laneShare(c, lanes) + (halfUnlessExclusive(exclusiveRight, a) + b) + d + e +
                              laneShare(f, lanes));
}

// Each addition is rounded back to float. Example: minor left, medianIndex 1, stop, speed 45 gives
// 4.7 + 0.329 + 0.3 ≈ 5.329. A speed above 70, or NaN, passes every test and adds nothing.
float criticalGap(GapType type, int medianIndex, bool stop, double speed, double extraMinorLeft)
{
    bool divided = medianIndex == 0;
    float gap = 0;
    switch (type) {
    case GapType::MinorLeft:
        gap = divided ? 5.17f : 4.7f;
        if (stop)
            gap = static_cast<float>(static_cast<double>(gap) + 0.329);
        if (extraMinorLeft != 0.0)
            gap = static_cast<float>(static_cast<double>(gap) + extraMinorLeft);
        break;
    case GapType::MinorThrough:
        gap = divided ? static_cast<float>(4.0 + 0.4) : 4.0f;
        if (stop)
            gap = static_cast<float>(static_cast<double>(gap) + 0.72);
        break;
    case GapType::MinorRight:
        gap = 2.5f;
        break;
    case GapType::MajorLeft:
        gap = divided ? 4.216f : 3.4f;
        break;
    }
    double adjustment = 0;
    if (speed <= 30)
        adjustment = -0.3;
    else if (speed <= 40)
        adjustment = 0;
    else if (speed <= 50)
        adjustment = 0.3;
    else if (speed <= 60)
        adjustment = 0.7;
    else if (speed <= 70)
        adjustment = 1.0;
    return static_cast<float>(static_cast<double>(gap) + adjustment);
}

// Example: 250 gives "C" and exactly 100 gives "D". NaN gives "F" because every comparison with it
// is false.
const char* levelOfService(float reserve)
{
    if (reserve >= 400)
        return "A";
    if (reserve >= 300)
        return "B";
    if (reserve >= 200)
        return "C";
    if (reserve >= 100)
        return "D";
    if (reserve >= 0)
        return "E";
    return "F";
}

// Example: volumes 100, 20, 10, 5 with equivalents 1, 2, 3, 0.5 sum to 172.5, which rounds to 173.
float flowRate(const std::array<double, 4>& volumes, const PceRow& pce)
{
    double sum = 0;
    for (std::size_t c = 0; c < 4; ++c)
        sum += volumes[c] * static_cast<double>(pce[c]);
    return roundHalfUp(static_cast<float>(sum));
}

std::string wholeText(std::optional<float> value, int digits, ResultMarks marks)
{
    if (!value || !std::isfinite(*value))
        return missingMark(marks);
    return numberText(*value, digits);
}

const char* missingMark(ResultMarks marks)
{
    return marks == ResultMarks::Marked ? "-" : "-1";
}

std::optional<float> shownNumber(std::string_view text)
{
    return parseFloat(text);
}

// Zero, negative and unreadable counts all give none.
std::optional<int> shownLanes(std::string_view text)
{
    auto value = parseWholeNumber(text);
    if (!value || *value < 1)
        return std::nullopt;
    return static_cast<int>(*value);
}

// Class 3, the motorcycle class read by motorcycleCell, is left out. A single unreadable class
// turns the whole count into the missing mark.
void updateVehicleCount(Sheet& sheet, int movement, ResultMarks marks)
{
    long sum = 0;
    for (int c = 0; c < 3; ++c) {
        auto volume = parseWholeNumber(sheet.cells[static_cast<std::size_t>(cell::volume(c, movement))]);
        if (!volume) {
            sheet.cells[static_cast<std::size_t>(cell::vehicles(movement))] = missingMark(marks);
            return;
        }
        sum += *volume;
    }
    sheet.cells[static_cast<std::size_t>(cell::vehicles(movement))] = std::to_string(sum);
}

// All four classes must be readable. The equivalents row is (movement − 1) / 3, so movement 7 uses
// row 2.
void updateFlowRate(Sheet& sheet, int movement, const ApproachPce& pce, int digits, ResultMarks marks)
{
    std::array<double, 4> volumes{};
    std::optional<float> rate;
    bool complete = true;
    for (int c = 0; c < 4; ++c) {
        auto volume = shownNumber(sheet.cells[static_cast<std::size_t>(cell::volume(c, movement))]);
        if (!volume) {
            complete = false;
            break;
        }
        volumes[static_cast<std::size_t>(c)] = *volume;
    }
    if (complete)
        rate = flowRate(volumes, pce[static_cast<std::size_t>((movement - 1) / 3)]);
    sheet.cells[static_cast<std::size_t>(cell::flowRate(movement))] = wholeText(rate, digits, marks);
}

namespace {

float numberOr(std::string_view text, float otherwise)
{
    auto value = shownNumber(text);
    return value ? *value : otherwise;
}

// Approaches past the count keep 0 lanes.
ConflictInputs conflictInputs(const Sheet& sheet, int approaches, int (*volumeCell)(int))
{
    ConflictInputs in;
    for (int m = 1; m <= 12; ++m)
        in.volume[static_cast<std::size_t>(m)] =
            numberOr(sheet.cells[static_cast<std::size_t>(volumeCell(m))], std::numeric_limits<float>::quiet_NaN());
    for (int a = 1; a <= approaches; ++a) {
        auto lanes = shownLanes(sheet.lanes[static_cast<std::size_t>(a - 1)]);
        in.lanes[static_cast<std::size_t>(a)] = lanes ? *lanes : 0;
    }
    return in;
}

int motorcycleCell(int movement)
{
    return cell::volume(3, movement);
}

float flowRateOf(const Sheet& sheet, int movement)
{
    return numberOr(sheet.cells[static_cast<std::size_t>(cell::flowRate(movement))],
                    std::numeric_limits<float>::quiet_NaN());
}

// A result rounded to 32 bits as it is formed, or missing (none) where that is no
// finite number (beyond the 32-bit values, which absurd table values reach, or NaN):
// the caller then gives its own mark of a missing result.
std::optional<float> roundedTo32BitsOrMissing(double value)
{
    const auto rounded = static_cast<float>(value);
    if (!std::isfinite(rounded))
        return std::nullopt;
    return rounded;
}

}  // namespace

ConflictInputs ConflictInputs::vehicles(const Sheet& sheet, int approaches)
{
    return conflictInputs(sheet, approaches, &cell::vehicles);
}

ConflictInputs ConflictInputs::motorcycles(const Sheet& sheet, int approaches)
{
    return conflictInputs(sheet, approaches, &motorcycleCell);
}

// Example: 101 weighted by kMotorcycleWeight gives 30.3, which rounds up to 31.
std::string conflictText(float formulaValue, double weight, ResultMarks marks)
{
    if (!std::isfinite(formulaValue))
        return missingMark(marks);
    float weighted = static_cast<float>(static_cast<double>(formulaValue) * weight);
    return numberText(roundUp(weighted), 6);
}

// If any of the three cells shows no number, it returns -1 without a lookup.
float potentialCapacity(const Sheet& sheet, std::size_t k, const LookupTable& table)
{
    auto con = shownNumber(sheet.carConflict[k]);
    auto conm = shownNumber(sheet.motorcycleConflict[k]);
    auto gap = shownNumber(sheet.criticalGap[k]);
    if (!con || !conm || !gap)
        return -1.0f;
    return lookupPotentialCapacity(table, static_cast<float>(static_cast<double>(*con) + *conm), *gap);
}

// Example: a flow of 300 over a Cp of 600 gives 0.5.
float volumeToCapacity(const Sheet& sheet, int movement, std::string_view cpText)
{
    auto cp = shownNumber(cpText);
    float flow = flowRateOf(sheet, movement);
    if (!cp || !(*cp > 0) || std::isnan(flow))
        return -1.0f;
    return roundedTo32BitsOrMissing(static_cast<double>(flow) / *cp).value_or(-1.0f);
}

// Example: Cp 600 with factors 0.9 and 0.8 gives 540, then 432; with no factors, Cp comes back
// unchanged.
float movementCapacity(float cp, const std::vector<float>& impedances)
{
    if (!(cp >= 0) || !std::isfinite(cp))
        return -1.0f;
    float cm = cp;
    for (float p : impedances) {
        if (!(p >= 0))
            return -1.0f;
        auto product = roundedTo32BitsOrMissing(static_cast<double>(cm) * p);
        if (!product)
            return -1.0f;
        cm = *product;
    }
    return cm;
}

// Capacities are checked before any flow, so a missing capacity yields noCapacity even when flows
// are unreadable. capacities needs at least as many entries as movements. Example: flows 100 and
// 200 over 400 and 500 give 0.25 + 0.4 = 0.65, then 300 / 0.65 ≈ 461.5; all-zero flows give -1.
float sharedLaneCapacity(const Sheet& sheet, const std::vector<int>& movements, const std::vector<float>& capacities,
                         float noCapacity)
{
    for (float cm : capacities)
        if (!(cm >= 0))
            return noCapacity;
    double d = 0;
    double total = 0;
    for (std::size_t i = 0; i < movements.size(); ++i) {
        float q = flowRateOf(sheet, movements[i]);
        if (std::isnan(q) || capacities[i] == 0)
            return -1.0f;
        d += static_cast<double>(q) / capacities[i];
        total += q;
    }
    auto divisor = roundedTo32BitsOrMissing(d);
    if (!divisor || *divisor == 0)
        return -1.0f;
    return roundedTo32BitsOrMissing(total / *divisor).value_or(-1.0f);
}

// A NaN flow rate makes the sum NaN, and so the result. Example: Csh 500 less flows 100 and 150
// gives 250.
float reserveCapacity(const Sheet& sheet, float csh, const std::vector<int>& movements)
{
    if (!(csh >= 0))
        return std::numeric_limits<float>::quiet_NaN();
    double volume = 0;
    for (int m : movements)
        volume += flowRateOf(sheet, m);
    return roundedTo32BitsOrMissing(csh - volume).value_or(std::numeric_limits<float>::quiet_NaN());
}

}  // namespace kvq
