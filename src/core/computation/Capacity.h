#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/computation/LookupTable.h"
#include "core/models/Sheet.h"

namespace kvq {

// How a result that cannot be obtained is written. The Chinese build marks it
// ("-", and "Z" on the four-leg worksheet); the English build writes every
// result from its value, -1 where a value is missing.
enum class ResultMarks { Marked, Values };

// Equivalents of each approach at its grade (rows of approaches 1 to 4).
using ApproachPce = std::array<PceRow, 4>;

// Each approach's equivalents from the grade texts of the sheet.
ApproachPce computeApproachPce(const LookupTable& pceTable, const Sheet& sheet, int approaches);

// Shared routines of both worksheets.
float conflictVolumeMajorLeft(float a, float b, int lanes);
float conflictVolumeMinorRight(bool exclusiveRight, float a, float b, int lanes);
float conflictVolumeMinorThrough(bool exclusiveRight, float a, float b, float c, float d, float e, float f, int lanes);

enum class GapType { MinorLeft = 1, MinorThrough = 2, MinorRight = 3, MajorLeft = 4 };

// The critical gap in seconds; extraMinorLeft is added to a minor-street left
// turn's base gap after the STOP term (the T-intersection's 0.376 s).
float criticalGap(GapType type, int medianIndex, bool stop, double speed, double extraMinorLeft = 0.0);

// "A" to "F" by reserve capacity (each bound belongs to the better level).
const char* levelOfService(float reserve);

// Sum of volume times equivalent over the four classes, rounded half up.
float flowRate(const std::array<double, 4>& volumes, const PceRow& pce);

// Text of a whole-number quantity (capacities, volumes, flow rates), or missing.
std::string wholeText(std::optional<float> value, int digits, ResultMarks marks);

// The mark of a missing intermediate value: "-" or "-1".
const char* missingMark(ResultMarks marks);

// The number a cell or field shows, or nothing when it shows no number or one beyond
// the 32-bit values.
std::optional<float> shownNumber(std::string_view text);
std::optional<int> shownLanes(std::string_view text);

// Volume cells hold whole numbers; the vehicle count of a movement excludes motorcycles.
void updateVehicleCount(Sheet& sheet, int movement, ResultMarks marks);

// The flow rate of one movement from the volumes it shows.
void updateFlowRate(Sheet& sheet, int movement, const ApproachPce& pce, int digits, ResultMarks marks);

// Motorcycles weigh 0.3 in the conflicting volumes.
constexpr double kMotorcycleWeight = 0.3;

// The volumes V1 to V12 and lanes N1 to N4 that the conflict formulas read:
// NaN for a volume and 0 for a lane count that the sheet does not show as a
// number, so that a formula on them comes out NaN or infinite.
struct ConflictInputs {
    std::array<float, 13> volume{};  // by movement, [0] unused
    std::array<int, 5> lanes{};      // by approach, [0] unused

    static ConflictInputs vehicles(const Sheet& sheet, int approaches);
    static ConflictInputs motorcycles(const Sheet& sheet, int approaches);
};

// A conflicting volume times its weight, rounded up, as a 6-digit text.
std::string conflictText(float formulaValue, double weight, ResultMarks marks);

// Cp of capacity column k from its conflicting volumes and critical gap as shown, or -1.
float potentialCapacity(const Sheet& sheet, std::size_t k, const LookupTable& table);

// The movement's flow rate over the Cp as shown; -1 when either is no number, the
// Cp is not above 0 or the quotient is beyond the 32-bit values.
float volumeToCapacity(const Sheet& sheet, int movement, std::string_view cpText);

// Cp times each impedance factor, each product rounded to 32 bits; -1 when the Cp
// or any of the factors is missing, or a product is beyond the 32-bit values.
float movementCapacity(float cp, const std::vector<float>& impedances);

// Capacity of a lane shared by the movements, from their flow rates and movement
// capacities: noCapacity when a movement has none, -1 when it cannot be formed
// (no traffic, a zero capacity, a flow rate that is no number, a sum or quotient
// beyond the 32-bit values).
float sharedLaneCapacity(const Sheet& sheet, const std::vector<int>& movements, const std::vector<float>& capacities,
                         float noCapacity);

// Csh less the flow rates of the movements; NaN when Csh is negative, a flow rate
// is no number or the difference is beyond the 32-bit values.
float reserveCapacity(const Sheet& sheet, float csh, const std::vector<int>& movements);

}  // namespace kvq
