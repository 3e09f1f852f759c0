/*
 * Fills the four-leg worksheet's computed cells. It writes the flow rate and vehicle count of each
 * movement, the car and motorcycle conflicting volumes of eight capacity columns, and then the
 * chain from critical gap to level of service. computeAll runs these steps in that order with one
 * set of approach equivalents, so computeResults reads the flow rates and conflicting volumes just
 * written. Every value is stored as text in the Sheet, and later steps read some of those texts
 * back. ResultMarks chooses how undefined values appear: marked mode writes "-" or "Z" in their
 * place, and unmarked mode writes the number, with -1 standing for none.
 */
#include "core/computation/FourLeg.h"

#include <cmath>
#include <limits>

#include "core/computation/NumberText.h"

namespace kvq::fourleg {

namespace {

// Stands for a ratio or capacity that cannot be computed; unmarked mode writes it out as "-1".
constexpr float kMissing = -1.0f;
// The Csh of an approach that has none. It is negative, so the csh >= 0 tests fail, and it is
// never written as such: unmarked mode replaces it with kMissing first.
constexpr float kNoCapacity = -9999.0f;

std::string& at(Sheet& sheet, int index)
{
    return sheet.cells[static_cast<std::size_t>(index)];
}

// Car (or motorcycle) conflicting volume of each capacity column; NaN or
// infinite where an input is missing.
std::array<float, 8> conflictFormulas(const ConflictInputs& in, const Sheet& sheet)
{
    const auto& V = in.volume;
    const auto& N = in.lanes;
    bool r1 = sheet.exclusiveRight1;
    bool r2 = sheet.exclusiveRight2;
    // Columns 0 and 1 are the major left turns (movements 1 and 4), and columns 2 to 4 are the
    // left, through and right of approach 3 under exclusiveRight1. Columns 5 to 7 are approach 4
    // under exclusiveRight2: its arguments swap volumes 1-3 with 4-6, 11-12 with 8-9, and the lane
    // counts of the two approaches.
    return {
        conflictVolumeMajorLeft(V[5], V[6], N[4]),
        conflictVolumeMajorLeft(V[2], V[3], N[3]),
        conflictVolumeMinorLeft(r1, V[3], V[2], V[1], V[4], V[5], V[11], V[12], N[1]),
        conflictVolumeMinorThrough(r1, V[3], V[2], V[1], V[4], V[5], V[6], N[4]),
        conflictVolumeMinorRight(r1, V[3], V[2], N[2]),
        conflictVolumeMinorLeft(r2, V[6], V[5], V[4], V[1], V[2], V[8], V[9], N[2]),
        conflictVolumeMinorThrough(r2, V[6], V[5], V[4], V[1], V[2], V[3], N[3]),
        conflictVolumeMinorRight(r2, V[6], V[5], N[1]),
    };
}

}  // namespace

float conflictVolumeMinorLeft(bool exclusiveRight, float a, float b, float c, float d, float e, float f, float g,
                              int lanes)
{
    // Worked example with lanes 2, share 0.5, no exclusive right and a=100, b=50, c=300, d=20,
    // e=200, f=10, g=40: 0.5*200/2 = 50, plus 0.5*100+50+300+20 = 420, plus 10, plus 0.5*40/2 =
    // 10, giving 490. With lanes 1 the e and g terms count in full, giving 670.
    double share = lanes == 1 ? 1.0 : 0.5;
    // With an exclusive right-turn lane, a drops out of the sum entirely instead of counting half.
    double aPrime = exclusiveRight ? 0.0 : a;
    return static_cast<float>(share * e / lanes + (0.5 * aPrime + b + c + d) + f + share * g / lanes);
}

void computeFlowRates(Sheet& sheet, const ApproachPce& pce, ResultMarks marks)
{
    // Writes four significant digits here, while updateMovement writes six, so a flow rate's
    // precision depends on which of the two last wrote it.
    for (int m = 1; m <= 12; ++m)
        updateFlowRate(sheet, m, pce, 4, marks);
}

void updateMovement(Sheet& sheet, int movement, const ApproachPce& pce, ResultMarks marks)
{
    updateVehicleCount(sheet, movement, marks);
    updateFlowRate(sheet, movement, pce, 6, marks);
}

void computeCarConflictVolumes(Sheet& sheet, ResultMarks marks)
{
    auto values = conflictFormulas(ConflictInputs::vehicles(sheet, 4), sheet);
    // Cars use weight 1.0; the motorcycle pass below differs only in its inputs and
    // kMotorcycleWeight, and both passes write all eight columns.
    for (std::size_t k = 0; k < 8; ++k)
        sheet.carConflict[k] = conflictText(values[k], 1.0, marks);
}

void computeMotorcycleConflictVolumes(Sheet& sheet, ResultMarks marks)
{
    auto values = conflictFormulas(ConflictInputs::motorcycles(sheet, 4), sheet);
    for (std::size_t k = 0; k < 8; ++k)
        sheet.motorcycleConflict[k] = conflictText(values[k], kMotorcycleWeight, marks);
}

void computeCriticalGaps(Sheet& sheet, ResultMarks marks)
{
    // parseNumber refuses text that is not a decimal number and values beyond the double range. In
    // either case every gap becomes the missing mark.
    auto speed = parseNumber(sheet.speed);
    auto gapText = [&](GapType type, bool stop) -> std::string {
        if (!speed)
            return missingMark(marks);
        return numberText(criticalGap(type, sheet.median, stop, *speed), 2);
    };
    // Both major left turns have no stop flag. Approach 3's columns take stop3 and approach 4's
    // columns take stop4; each gap is written with two significant digits.
    sheet.criticalGap[0] = gapText(GapType::MajorLeft, false);
    sheet.criticalGap[1] = gapText(GapType::MajorLeft, false);
    sheet.criticalGap[2] = gapText(GapType::MinorLeft, sheet.stop3);
    sheet.criticalGap[3] = gapText(GapType::MinorThrough, sheet.stop3);
    sheet.criticalGap[4] = gapText(GapType::MinorRight, sheet.stop3);
    sheet.criticalGap[5] = gapText(GapType::MinorLeft, sheet.stop4);
    sheet.criticalGap[6] = gapText(GapType::MinorThrough, sheet.stop4);
    sheet.criticalGap[7] = gapText(GapType::MinorRight, sheet.stop4);
}

void computeResults(Sheet& sheet, const CapacityTables& tables, ResultMarks marks)
{
    const bool marked = marks == ResultMarks::Marked;
    computeCriticalGaps(sheet, marks);

    std::array<float, 8> cp{};
    std::array<bool, 8> cpShown{};  // the Cp text is not "-"
    std::array<float, 8> p{};
    for (std::size_t k = 0; k < 8; ++k) {
        cp[k] = potentialCapacity(sheet, k, tables.potentialCapacity);
        // Only marked mode hides a Cp. In unmarked mode a failed lookup of -1 is written as "-1".
        cpShown[k] = !(marked && cp[k] < 0);
        at(sheet, cell::potentialCapacity(int(k))) = cpShown[k] ? numberText(roundUp(cp[k]), 6) : "-";

        int movement = kCapacityMovements[k];
        // The ratio is given the Cp text just written rather than cp[k], so it rests on the
        // rounded-up value as shown.
        float ratio = cpShown[k] ? volumeToCapacity(sheet, movement, at(sheet, cell::potentialCapacity(int(k))))
                                 : kMissing;
        if (marked)
            at(sheet, cell::volumeToCapacity(int(k))) = (cpShown[k] && ratio >= 0) ? numberText(ratio, 3) : "Z";
        else
            at(sheet, cell::volumeToCapacity(int(k))) = numberText(ratio, 3);

        // P is looked up even for kMissing. Unless the table's ratios reach down to -1, that
        // lookup returns -1, which the marked test below refuses.
        p[k] = lookupImpedanceFactor(tables.impedance, ratio);
        if (marked)
            at(sheet, cell::impedance(int(k))) = (cpShown[k] && p[k] >= 0) ? numberText(p[k], 3) : "Z";
        else
            at(sheet, cell::impedance(int(k))) = numberText(p[k], 3);
    }

    // P of movements 1, 4, 8, 9, 11, 12 by capacity column.
    const float p1 = p[0], p4 = p[1], p8 = p[3], p9 = p[4], p11 = p[6], p12 = p[7];
    // Only the left turns and throughs of approaches 3 and 4 hand P values to movementCapacity.
    // The left turns pass four values, the throughs only those of the two major left turns, and
    // the other columns pass none.
    const std::array<std::vector<float>, 8> impedances{{
        {}, {}, {p1, p4, p11, p12}, {p1, p4}, {}, {p1, p4, p8, p9}, {p1, p4}, {},
    }};
    std::array<float, 8> cm{};
    for (std::size_t k = 0; k < 8; ++k) {
        cm[k] = movementCapacity(cp[k], impedances[k]);
        if (marked)
            at(sheet, cell::movementCapacity(int(k))) = (cpShown[k] && cm[k] >= 0) ? numberText(roundUp(cm[k]), 6) : "Z";
        else
            at(sheet, cell::movementCapacity(int(k))) = numberText(roundUp(cm[k]), 6);
    }

    // Approach columns: movement 1, movement 4, approach 3, approach 4.
    const std::array<float, 4> shared{
        cm[0] < 0 ? kNoCapacity : cm[0],
        cm[1] < 0 ? kNoCapacity : cm[1],
        sharedLaneCapacity(sheet, {7, 8, 9}, {cm[2], cm[3], cm[4]}, kNoCapacity),
        sharedLaneCapacity(sheet, {10, 11, 12}, {cm[5], cm[6], cm[7]}, kNoCapacity),
    };
    // Columns 0 and 1 use their own Cm as Csh, with kNoCapacity for a negative Cm. Approaches 3
    // and 4 combine three Cm values through sharedLaneCapacity. approachMovements tells
    // reserveCapacity which movements' flows load each Csh.
    const std::array<std::vector<int>, 4> approachMovements{{{1}, {4}, {7, 8, 9}, {10, 11, 12}}};
    for (std::size_t l = 0; l < 4; ++l) {
        float csh = shared[l];
        float cr = reserveCapacity(sheet, csh, approachMovements[l]);
        std::string& cshText = at(sheet, cell::sharedLaneCapacity(int(l)));
        std::string& crText = at(sheet, cell::reserveCapacity(int(l)));
        std::string& losText = at(sheet, cell::levelOfService(int(l)));
        if (marked) {
            // Each approach column is guarded by the Cp of capacity column l.
            if (cpShown[l] && csh >= 0 && !std::isnan(cr)) {
                cshText = numberText(roundUp(csh), 6);
                crText = numberText(roundUp(cr), 6);
                losText = levelOfService(cr);
            } else {
                // A Csh can still be shown when only Cr is NaN. In that case Cr becomes "-" and
                // the level of service "Z".
                cshText = (cpShown[l] && csh >= 0) ? numberText(roundUp(csh), 6) : "Z";
                crText = "-";
                losText = "Z";
            }
        } else {
            // kNoCapacity and any other negative Csh print as -1. A NaN Cr also becomes -1 before
            // levelOfService grades it.
            if (csh < 0)
                csh = kMissing;
            if (std::isnan(cr))
                cr = kMissing;
            cshText = numberText(roundUp(csh), 6);
            crText = numberText(roundUp(cr), 6);
            losText = levelOfService(cr);
        }
    }
}

void computeAll(Sheet& sheet, const CapacityTables& tables, ResultMarks marks)
{
    // Equivalents are computed once for all twelve movements. The results come last because they
    // read the flow rates and conflicting volumes written before them.
    auto pce = computeApproachPce(tables.pce, sheet, 4);
    for (int m = 1; m <= 12; ++m)
        updateMovement(sheet, m, pce, marks);
    computeCarConflictVolumes(sheet, marks);
    computeMotorcycleConflictVolumes(sheet, marks);
    computeResults(sheet, tables, marks);
}

}  // namespace kvq::fourleg
