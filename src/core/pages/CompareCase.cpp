/*
 * Turns a saved project into a comparison case. compareCase copies the project's sheet into the
 * flat CompareCase layout, putting each value at the index of its meaning rather than at its place
 * on the sheet. Fields the project's kind lacks keep their defaults. loadCompareCase reads the
 * file with the project-file reader and returns either the built case or the reader's error.
 */
#include "core/pages/CompareCase.h"

#include <utility>

namespace kvq {

namespace {

// Turns a loop index into an array index; every caller here passes a value from 0 upward.
std::size_t at(int index)
{
    return static_cast<std::size_t>(index);
}

}  // namespace

CompareCase compareCase(const Project& project, int kindNumber, std::string file)
{
    const Sheet& sheet = project.sheet;
    const bool fourLeg = project.kind == WorksheetKind::FourLeg;
    CompareCase c;
    c.File = std::move(file);
    c.Kind = kindNumber;
    // The file flags become 0 or 1, as CompareCase keeps flags as ints.
    c.Stop3 = sheet.stop3 ? 1 : 0;
    c.Right1 = sheet.exclusiveRight1 ? 1 : 0;
    // A T-intersection has no approach-4 stop or second right-turn lane, so Stop4 and Right2 stay
    // 0.
    if (fourLeg) {
        c.Stop4 = sheet.stop4 ? 1 : 0;
        c.Right2 = sheet.exclusiveRight2 ? 1 : 0;
    }
    // For a T-intersection only approaches 1 to 3 are copied, and Lannum[3] and Gra[3] stay empty.
    const int approaches = fourLeg ? 4 : 3;
    for (int a = 0; a < approaches; ++a) {
        c.Lannum[at(a)] = sheet.lanes[at(a)];
        c.Gra[at(a)] = sheet.grades[at(a)];
    }
    c.Vph = sheet.speed;
    c.Angle = sheet.angle;
    c.Median = sheet.median;

    // Movement m goes to index m - 1 in all four vehicle classes, whichever the kind.
    for (int m = 1; m <= 12; ++m) {
        for (int v = 0; v < 4; ++v)
            c.Volumes[at(v)][at(m - 1)] = sheet.cells[at(cell::volume(v, m))];
        c.Volnum[at(m - 1)] = sheet.cells[at(cell::vehicles(m))];
        c.V[at(m - 1)] = sheet.cells[at(cell::flowRate(m))];
    }
    // The T-intersection file keeps the conflicts and gaps of movements 4, 7 and 9 only.
    for (int k = 0; k < 8; ++k) {
        if (fourLeg || k == 1 || k == 2 || k == 4) {
            c.Con[at(k)] = sheet.carConflict[at(k)];
            c.Conm[at(k)] = sheet.motorcycleConflict[at(k)];
            c.Hw[at(k)] = sheet.criticalGap[at(k)];
        }
        // The capacity results are copied for all eight columns whatever the kind; only the
        // conflict and gap entries above are filtered.
        c.Cp[at(k)] = sheet.cells[at(cell::potentialCapacity(k))];
        c.VCp[at(k)] = sheet.cells[at(cell::volumeToCapacity(k))];
        c.P[at(k)] = sheet.cells[at(cell::impedance(k))];
        c.Cm[at(k)] = sheet.cells[at(cell::movementCapacity(k))];
    }
    // A T-intersection's two result columns are movement 4 and approach 3.
    const int approachColumns = fourLeg ? 4 : 2;
    // For a T-intersection, sheet result l = 0 lands in column 1 (movement 4) and l = 1 in column
    // 2 (approach 3).
    const int firstColumn = fourLeg ? 0 : 1;
    for (int l = 0; l < approachColumns; ++l) {
        const std::size_t column = at(firstColumn + l);
        c.Csh[column] = sheet.cells[at(cell::sharedLaneCapacity(l))];
        c.Cr[column] = sheet.cells[at(cell::reserveCapacity(l))];
        c.LOS[column] = sheet.cells[at(cell::levelOfService(l))];
    }
    return c;
}

CaseLoading loadCompareCase(const std::string& path)
{
    ProjectReading reading = readProjectFile(path);
    CaseLoading loading;
    // The kind number read from the file is passed on unchanged, and the path becomes the case's
    // File.
    if (reading)
        loading.loaded = compareCase(*reading.project, reading.kindNumber, path);
    else
        loading.error = reading.error;
    return loading;
}

}  // namespace kvq
