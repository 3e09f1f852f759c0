#pragma once

#include <algorithm>
#include <cmath>

namespace kvq::tables {

// Harders' potential capacity (pcph) for a conflicting volume (veh/h), critical gap
// and follow-up time (s); at no conflicting volume its limit 3600 / t_f.
inline double hardersCapacity(double conflictingVolume, double criticalGap, double followUp)
{
    if (conflictingVolume == 0)
        return 3600.0 / followUp;
    double vc = conflictingVolume;
    return vc * std::exp(-vc * criticalGap / 3600.0) / (1.0 - std::exp(-vc * followUp / 3600.0));
}

// One gap axis: the follow-up time follows from the critical gap.
inline double followUpTime(double criticalGap)
{
    return std::max(0.6 * criticalGap, 2.0);
}

// The impedance curve's fit: P by the impeding movement's V/Cp.
inline double impedanceFactor(double ratio)
{
    return 1.0 - 0.64 * ratio - 0.04 * ratio * ratio;
}

}  // namespace kvq::tables
