// The computation an accepted input runs, and the table reading of a new worksheet.
#include <benchmark/benchmark.h>

#include <string>

#include "core/computation/FourLeg.h"
#include "core/computation/LookupTable.h"
#include "core/computation/TJunction.h"

using namespace kvq;

namespace {

// Joins a file name to the data folder fixed at build time through KVQ_DATA_DIR; "KVQPcap.ini"
// becomes KVQ_DATA_DIR + "/KVQPcap.ini".
std::string dataPath(const char* name)
{
    return std::string(KVQ_DATA_DIR) + "/" + name;
}

// Only the table part of each reading is kept, so anything else a reading reports is dropped here.
CapacityTables shippedTables()
{
    CapacityTables tables;
    tables.potentialCapacity = readLookupTable(dataPath("KVQPcap.ini"), TableKind::PotentialCapacity).table;
    tables.impedance = readLookupTable(dataPath("KVQPfac.ini"), TableKind::Impedance).table;
    tables.pce = readLookupTable(dataPath("KVQPcu.ini"), TableKind::Pce).table;
    return tables;
}

// Movement m (1 to 12) in column c (0 to 3) gets the volume 20*m + 5*c as text; movement 3 in
// column 2, for example, holds "70".
Sheet busySheet()
{
    Sheet sheet;
    sheet.grades = {"0", "2", "-2", "0"};
    for (int m = 1; m <= 12; ++m)
        for (int c = 0; c < 4; ++c)
            sheet.cells[static_cast<std::size_t>(cell::volume(c, m))] = std::to_string(20 * m + 5 * c);
    return sheet;
}

// The tables and the sheet are built once, outside the loop, so only the computation is timed;
// DoNotOptimize on the cells keeps the results from being optimised away.
void FourLegComputeAll(benchmark::State& state)
{
    auto tables = shippedTables();
    Sheet sheet = busySheet();
    for (auto _ : state) {
        fourleg::computeAll(sheet, tables, ResultMarks::Marked);
        benchmark::DoNotOptimize(sheet.cells.data());
    }
}
BENCHMARK(FourLegComputeAll);

void FourLegComputeResults(benchmark::State& state)
{
    auto tables = shippedTables();
    Sheet sheet = busySheet();
    // One full computation before the loop, so that each timed computeResults starts from a sheet
    // that has already been computed.
    fourleg::computeAll(sheet, tables, ResultMarks::Marked);
    for (auto _ : state) {
        fourleg::computeResults(sheet, tables, ResultMarks::Marked);
        benchmark::DoNotOptimize(sheet.cells.data());
    }
}
BENCHMARK(FourLegComputeResults);

void TJunctionComputeAll(benchmark::State& state)
{
    auto tables = shippedTables();
    Sheet sheet = busySheet();
    for (auto _ : state) {
        tjunction::computeAll(sheet, tables, ResultMarks::Marked);
        benchmark::DoNotOptimize(sheet.cells.data());
    }
}
BENCHMARK(TJunctionComputeAll);

// Here the reading itself is timed: each iteration reads all three files again.
void ReadThreeTables(benchmark::State& state)
{
    for (auto _ : state) {
        auto tables = shippedTables();
        benchmark::DoNotOptimize(tables.potentialCapacity.values.data());
    }
}
BENCHMARK(ReadThreeTables);

}  // namespace
