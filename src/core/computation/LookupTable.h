#pragma once

#include <array>
#include <string>
#include <vector>

namespace kvq {

// The four table files; the value is the kind number the worksheets use.
enum class TableKind { PotentialCapacity = 0, Impedance = 1, Pce = 2, DefaultPce = 3 };

struct LookupTable {
    int rows = 0;
    int columns = 0;
    std::vector<float> values;  // row by row

    float at(int row, int column) const { return values[static_cast<std::size_t>(row * columns + column)]; }
    float& at(int row, int column) { return values[static_cast<std::size_t>(row * columns + column)]; }
};

enum class TableStatus {
    Complete,
    Missing,     // the file could not be opened (or no path was resolved)
    Incomplete,  // it ends, or holds a token that is no number or one beyond 32-bit values, before its shape is full
};

struct TableReading {
    LookupTable table;
    TableStatus status = TableStatus::Complete;
};

// Rows x values of each kind: 24 x 14, 6 x 2, 7 x 5, 7 x 5.
int tableRows(TableKind kind);
int tableColumns(TableKind kind);
const char* tableFileName(TableKind kind);

// A table of the kind's shape, every value undefined: -1 (no capacity) in the
// potential-capacity table, NaN in the others, which have no such marker.
LookupTable undefinedTable(TableKind kind);

// Reads the numbers in row order; white space of any kind separates them and
// whatever follows the last value is not read. Values the file does not define
// stay undefined.
TableReading readLookupTable(const std::string& path, TableKind kind);
TableReading parseLookupTable(const std::string& text, TableKind kind);

// Car, large vehicle, trailer, motorcycle.
using PceRow = std::array<float, 4>;

// Equivalents at a grade, interpolated between the two rows that bracket it. A grade
// beyond the first or last row takes that row's equivalents.
PceRow pceForGrade(const LookupTable& pceTable, float grade);

// Potential capacity by conflicting volume and critical gap, or -1.
float lookupPotentialCapacity(const LookupTable& table, float conflictingVolume, float criticalGap);

// Impedance factor P by V/Cp, or -1.
float lookupImpedanceFactor(const LookupTable& table, float ratio);

// The three tables a worksheet reads at its creation.
struct CapacityTables {
    LookupTable potentialCapacity = undefinedTable(TableKind::PotentialCapacity);
    LookupTable impedance = undefinedTable(TableKind::Impedance);
    LookupTable pce = undefinedTable(TableKind::Pce);
};

}  // namespace kvq
