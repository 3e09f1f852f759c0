#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/computation/Capacity.h"
#include "core/models/Sheet.h"

namespace kvq::test {

// Car, large vehicle, trailer and motorcycle volumes of one movement.
using Volumes = std::array<int, 4>;

inline void setVolumes(Sheet& sheet, int movement, Volumes volumes)
{
    for (int c = 0; c < 4; ++c)
        sheet.cells[static_cast<std::size_t>(cell::volume(c, movement))] = std::to_string(volumes[static_cast<std::size_t>(c)]);
}

inline const std::string& cellText(const Sheet& sheet, int index)
{
    return sheet.cells[static_cast<std::size_t>(index)];
}

// One row of texts over the capacity columns (or the approach columns).
inline std::vector<std::string> row(const Sheet& sheet, int (*index)(int), int columns)
{
    std::vector<std::string> texts;
    for (int k = 0; k < columns; ++k)
        texts.push_back(cellText(sheet, index(k)));
    return texts;
}

inline std::vector<std::string> movementRow(const Sheet& sheet, int (*index)(int), int first, int last)
{
    std::vector<std::string> texts;
    for (int m = first; m <= last; ++m)
        texts.push_back(cellText(sheet, index(m)));
    return texts;
}

using Texts = std::vector<std::string>;

// Equivalents of every approach: car 1, large vehicle 1.5, trailer 2, motorcycle 0.3.
inline ApproachPce flatPce(float motorcycle = 0.3f)
{
    PceRow r{1.0f, 1.5f, 2.0f, motorcycle};
    return {r, r, r, r};
}

}  // namespace kvq::test
