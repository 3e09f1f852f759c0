/*
 * Fills the T-junction worksheet with the same steps as the four-leg one, over nine movements and
 * the Sheet's eight capacity columns. Only columns 1, 2 and 4 (movements 4, 7 and 9) get
 * conflicting volumes, critical gaps and a looked-up Cp. The other columns take a fixed Cp of 1,
 * and their conflict and gap cells are left as they were. Movement 7's capacity takes movement 4's
 * P, and approach 3 has one lane shared by movements 7 and 9. computeAll runs flow rates, then
 * conflicts, then results, which read what the earlier steps wrote.
 */
#include "core/computation/TJunction.h"

#include <cmath>

#include "core/computation/NumberText.h"

namespace kvq::tjunction {

namespace {

// The Csh of an approach with none; it is always replaced before being written.
constexpr float kNoCapacity = -9999.0f;

std::string& at(Sheet& sheet, int index)
{
    return sheet.cells[static_cast<std::size_t>(index)];
}

bool yields(std::size_t k)
{
    // Only these columns get a Cp from the table; the rest are fixed at 1.
    return k == 1 || k == 2 || k == 4;
}

// Conflicting volumes of movements 4, 7 and 9 (capacity columns 1, 2, 4).
std::array<float, 3> conflictFormulas(const ConflictInputs& in, const Sheet& sheet)
{
    const auto& V = in.volume;
    const auto& N = in.lanes;
    bool r1 = sheet.exclusiveRight1;
    return {
        conflictVolumeMajorLeft(V[2], V[3], N[3]),
        conflictVolumeMinorLeft(r1, V[3], V[2], V[4], V[5], N[1]),
        conflictVolumeMinorRight(r1, V[3], V[2], N[2]),
    };
}

// Places the three formula results in columns 1, 2 and 4 of the eight-column arrays; no other
// column is written.
constexpr std::array<std::size_t, 3> kShownColumns{1, 2, 4};

}  // namespace

float conflictVolumeMinorLeft(bool exclusiveRight, float a, float b, float c, float d, int lanes)
{
    double share = lanes == 1 ? 1.0 : 0.5;
    double aPrime = exclusiveRight ? 0.0 : a;
    // Worked example with lanes 2, d = 200, a = 100 without an exclusive right, b = 40 and c =
    // 300: 0.5*200/2 = 50, plus 50 + 40 + 300, giving 440.
    return static_cast<float>(share * d / lanes + (0.5 * aPrime + b + c));
}

void computeFlowRates(Sheet& sheet, const ApproachPce& pce, ResultMarks marks)
{
    // Writes six digits here, where the four-leg computeFlowRates writes four.
    for (int m = 1; m <= 9; ++m)
        updateFlowRate(sheet, m, pce, 6, marks);
}

void updateMovement(Sheet& sheet, int movement, const ApproachPce& pce, ResultMarks marks)
{
    updateVehicleCount(sheet, movement, marks);
    updateFlowRate(sheet, movement, pce, 6, marks);
}

void computeCarConflictVolumes(Sheet& sheet, ResultMarks marks)
{
    auto values = conflictFormulas(ConflictInputs::vehicles(sheet, 3), sheet);
    for (std::size_t i = 0; i < 3; ++i)
        sheet.carConflict[kShownColumns[i]] = conflictText(values[i], 1.0, marks);
}

void computeMotorcycleConflictVolumes(Sheet& sheet, ResultMarks marks)
{
    auto values = conflictFormulas(ConflictInputs::motorcycles(sheet, 3), sheet);
    for (std::size_t i = 0; i < 3; ++i)
        sheet.motorcycleConflict[kShownColumns[i]] = conflictText(values[i], kMotorcycleWeight, marks);
}

void computeCriticalGaps(Sheet& sheet, ResultMarks marks)
{
    auto speed = parseNumber(sheet.speed);
    auto gapText = [&](GapType type, bool stop) -> std::string {
        if (!speed)
            return missingMark(marks);
        // Passes kMinorLeftExtraGap to criticalGap for all three columns; the four-leg sheet's
        // call has no such argument.
        return numberText(criticalGap(type, sheet.median, stop, *speed, kMinorLeftExtraGap), 2);
    };
    sheet.criticalGap[1] = gapText(GapType::MajorLeft, false);
    sheet.criticalGap[2] = gapText(GapType::MinorLeft, sheet.stop3);
    sheet.criticalGap[4] = gapText(GapType::MinorRight, sheet.stop3);
}

void computeResults(Sheet& sheet, const CapacityTables& tables, ResultMarks marks)
{
    const bool marked = marks == ResultMarks::Marked;
    computeCriticalGaps(sheet, marks);

    std::array<float, 8> cp{};
    std::array<bool, 8> cpShown{};
    std::array<float, 8> p{};  // -1 also where a column has no P
    for (std::size_t k = 0; k < 8; ++k) {
        // A non-yielding column's Cp of 1 is written "1" and, being non-negative, is never hidden.
        cp[k] = yields(k) ? potentialCapacity(sheet, k, tables.potentialCapacity) : 1.0f;
        cpShown[k] = !(marked && cp[k] < 0);
        std::string& cpText = at(sheet, cell::potentialCapacity(int(k)));
        cpText = cpShown[k] ? numberText(roundUp(cp[k]), 6) : "-";

        // The ratio is given the Cp text just written, so it rests on the rounded-up Cp.
        float ratio = cpShown[k] ? volumeToCapacity(sheet, kCapacityMovements[k], cpText) : -1.0f;
        std::string& ratioText = at(sheet, cell::volumeToCapacity(int(k)));
        std::string& pText = at(sheet, cell::impedance(int(k)));
        // In marked mode, a missing ratio blanks V/Cp and P together. Unmarked mode still looks up
        // P for -1 and writes whatever comes back.
        if (marked && ratio < 0) {
            // No Cp, or no ratio to look up: the column has no P.
            ratioText = "-";
            pText = "-";
            p[k] = -1.0f;
        } else {
            ratioText = numberText(ratio, 3);
            p[k] = lookupImpedanceFactor(tables.impedance, ratio);
            pText = numberText(p[k], 3);
        }
    }

    std::array<float, 8> cm{};
    for (std::size_t k = 0; k < 8; ++k) {
        // Only column 2 (movement 7) passes a P, that of column 1 (movement 4).
        cm[k] = k == 2 ? movementCapacity(cp[k], {p[1]}) : movementCapacity(cp[k], {});
        std::string& cmText = at(sheet, cell::movementCapacity(int(k)));
        // A negative Cm appears as "-" when marked, and as a number such as "-1" when unmarked.
        cmText = (marked && cm[k] < 0) ? "-" : numberText(roundUp(cm[k]), 6);
    }

    // Approach columns: movement 4, then approach 3 (one lane for movements 7 and 9).
    const std::array<float, 2> shared{
        cm[1] < 0 ? kNoCapacity : cm[1],
        sharedLaneCapacity(sheet, {7, 9}, {cm[2], cm[4]}, kNoCapacity),
    };
    // Movement 4 stands alone, while movements 7 and 9 load approach 3's one shared Csh.
    const std::array<std::vector<int>, 2> approachMovements{{{4}, {7, 9}}};
    for (std::size_t l = 0; l < 2; ++l) {
        float csh = shared[l];
        float cr = reserveCapacity(sheet, csh, approachMovements[l]);
        std::string& cshText = at(sheet, cell::sharedLaneCapacity(int(l)));
        std::string& crText = at(sheet, cell::reserveCapacity(int(l)));
        std::string& losText = at(sheet, cell::levelOfService(int(l)));
        if (marked) {
            // Guarded by the Cp of capacity column l: always "1" for movement 4,
            // movement 4's own Cp for approach 3.
            bool shown = cpShown[l] && csh >= 0 && !std::isnan(cr);
            // Unlike the four-leg sheet, Csh, Cr and level of service are shown together or all
            // replaced by "-".
            cshText = shown ? numberText(roundUp(csh), 6) : "-";
            crText = shown ? numberText(roundUp(cr), 6) : "-";
            losText = shown ? levelOfService(cr) : "-";
        } else {
            // kNoCapacity and any other negative Csh print as -1, and a NaN Cr as -1 before
            // grading.
            if (csh < 0)
                csh = -1.0f;
            if (std::isnan(cr))
                cr = -1.0f;
            cshText = numberText(roundUp(csh), 6);
            crText = numberText(roundUp(cr), 6);
            losText = levelOfService(cr);
        }
    }
}

void computeAll(Sheet& sheet, const CapacityTables& tables, ResultMarks marks)
{
    // Equivalents are computed once for all nine movements. Conflicts come before results because
    // the results read them.
    auto pce = computeApproachPce(tables.pce, sheet, 3);
    for (int m = 1; m <= 9; ++m)
        updateMovement(sheet, m, pce, marks);
    computeCarConflictVolumes(sheet, marks);
    computeMotorcycleConflictVolumes(sheet, marks);
    computeResults(sheet, tables, marks);
}

}  // namespace kvq::tjunction
