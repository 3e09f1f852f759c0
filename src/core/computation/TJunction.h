#pragma once

#include "core/computation/Capacity.h"

// The T-intersection: approaches 1 to 3, movements 2, 3, 4, 5, 7 and 9. The
// minor-street left turn yields to movement 4 only, and missing values are
// marked with "-" alone.
namespace kvq::tjunction {

// Added to the minor-street left turn's base gap, whatever the median and control.
constexpr double kMinorLeftExtraGap = 0.376;

float conflictVolumeMinorLeft(bool exclusiveRight, float a, float b, float c, float d, int lanes);

// Flow rates of movements 1 to 9 as 6-digit texts.
void computeFlowRates(Sheet& sheet, const ApproachPce& pce, ResultMarks marks);

// Vehicle count and flow rate of one movement.
void updateMovement(Sheet& sheet, int movement, const ApproachPce& pce, ResultMarks marks);

void computeCarConflictVolumes(Sheet& sheet, ResultMarks marks);
void computeMotorcycleConflictVolumes(Sheet& sheet, ResultMarks marks);
void computeCriticalGaps(Sheet& sheet, ResultMarks marks);
void computeResults(Sheet& sheet, const CapacityTables& tables, ResultMarks marks);

// Vehicle counts and flow rates of movements 1 to 9, conflicting volumes and results.
void computeAll(Sheet& sheet, const CapacityTables& tables, ResultMarks marks);

}  // namespace kvq::tjunction
