#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/files/ProjectFile.h"

namespace kvq {

// One case of the comparison window: what a saved project stores, every value as
// the text in the file except the flags and the median index. Every value stands at
// the place of its meaning, whatever the kind: approaches 1 to 4, movements 1 to 12,
// capacity columns 0 to 7 for the movements 1, 4, 7, 8, 9, 10, 11, 12, approach
// columns 0 to 3 for movement 1, movement 4, approach 3 and approach 4 (a
// T-intersection has movement 4 and approach 3 only).
struct CompareCase {
    std::string File;  // the file the case was read from; empty in a slot never loaded
    int Kind = 0;      // the number on line 1: 0 four-leg, any other T-intersection
    int Stop3 = 0;
    int Stop4 = 0;
    int Right1 = 0;
    int Right2 = 0;
    std::array<std::string, 4> Lannum;  // by approach 1 to 4
    std::array<std::string, 4> Gra;
    std::string Vph;
    std::string Angle;
    int Median = 0;  // 0 divided, 1 undivided
    std::array<std::string, 8> Con;  // by capacity column
    std::array<std::string, 8> Conm;
    std::array<std::string, 8> Hw;
    std::array<std::array<std::string, 12>, 4> Volumes;  // by vehicle class, then movement - 1
    std::array<std::string, 12> Volnum;                  // by movement - 1
    std::array<std::string, 12> V;
    std::array<std::string, 8> Cp;  // by capacity column
    std::array<std::string, 8> VCp;
    std::array<std::string, 8> P;
    std::array<std::string, 8> Cm;
    std::array<std::string, 4> Csh;  // by approach column
    std::array<std::string, 4> Cr;
    std::array<std::string, 4> LOS;

    WorksheetKind kind() const { return Kind == 0 ? WorksheetKind::FourLeg : WorksheetKind::TJunction; }
    bool operator==(const CompareCase&) const = default;
};

// The case a checked project holds. Fields the project's kind does not have stay
// empty (0 for the flags): a case never mixes two files.
CompareCase compareCase(const Project& project, int kindNumber, std::string file);

struct CaseLoading {
    std::optional<CompareCase> loaded;  // only when the whole file was read and checked
    ProjectFileError error;              // why nothing was loaded
    explicit operator bool() const { return loaded.has_value(); }
};

// Reads a case file with the project-file reader, which checks the whole file
// before anything is taken from it.
CaseLoading loadCompareCase(const std::string& path);

}  // namespace kvq
