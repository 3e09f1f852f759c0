#pragma once

#include <array>
#include <string>

#include "core/computation/LookupTable.h"

namespace kvq {

// The main window's table of data-file paths, filled once at start-up; an empty
// slot means the file was not found.
struct DataFilePaths {
    enum Slot {
        ReportLogo = 0,
        ReportBackground = 2,
        PotentialCapacityTable = 3,
        ImpedanceTable = 4,
        PceTable = 5,
        DefaultPceTable = 6,
    };
    static constexpr int kSlots = 8;
    static constexpr std::size_t kMaxPath = 2000;  // characters a slot keeps

    std::array<std::string, kSlots> paths;
    // The working folder at start-up, absolute, where the files were looked up; empty
    // when it could not be known. The equivalent table is saved there, so that the
    // program reads what was saved, whatever folder is current by then.
    std::string workFolder;

    const std::string& operator[](Slot slot) const { return paths[static_cast<std::size_t>(slot)]; }
    std::string& operator[](Slot slot) { return paths[static_cast<std::size_t>(slot)]; }

    // The slot a table kind is read from.
    static Slot slotOf(TableKind kind)
    {
        switch (kind) {
        case TableKind::PotentialCapacity: return PotentialCapacityTable;
        case TableKind::Impedance: return ImpedanceTable;
        case TableKind::Pce: return PceTable;
        case TableKind::DefaultPce: return DefaultPceTable;
        }
        return PceTable;
    }
};

}  // namespace kvq
