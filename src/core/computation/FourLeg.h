#pragma once

#include "core/computation/Capacity.h"

// The four-leg intersection: approaches 1 to 4, movements 1 to 12.
namespace kvq::fourleg {

float conflictVolumeMinorLeft(bool exclusiveRight, float a, float b, float c, float d, float e, float f, float g,
                              int lanes);

// After a grade input: the flow rates of all twelve movements, as 4-digit texts.
void computeFlowRates(Sheet& sheet, const ApproachPce& pce, ResultMarks marks);

// After an accepted volume: the vehicle count and flow rate (6-digit text) of its movement.
void updateMovement(Sheet& sheet, int movement, const ApproachPce& pce, ResultMarks marks);

void computeCarConflictVolumes(Sheet& sheet, ResultMarks marks);
void computeMotorcycleConflictVolumes(Sheet& sheet, ResultMarks marks);
void computeCriticalGaps(Sheet& sheet, ResultMarks marks);

// Critical gaps, then Cp, V/Cp, P, Cm, Csh, Cr and level of service, from the
// flow rates and conflicting volumes as they stand.
void computeResults(Sheet& sheet, const CapacityTables& tables, ResultMarks marks);

// Everything from the volumes and inputs: flow rates (6-digit), vehicle counts,
// conflicting volumes and results, as a worksheet holds them after entering them.
void computeAll(Sheet& sheet, const CapacityTables& tables, ResultMarks marks);

}  // namespace kvq::fourleg
