#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/DataFilePaths.h"
#include "core/texts/Language.h"
#include "core/texts/TJunctionTexts.h"
#include "core/models/WorksheetModelBase.h"

namespace kvq {

// The texts of the 48 volume cells, by cell index 12c + m - 1.
using VolumeTexts = std::array<std::string, 48>;

// What the window does after a check of the volume grid: as for any input, and
// it shows the model's text in each of resetCells.
struct VolumeGridResponse : InputResponse {
    // In grid order: refused or emptied cells (now "0"), disabled cells that
    // showed another text than "0", and cells after a refusal that stopped the
    // check (back to their last checked text).
    std::vector<int> resetCells;
};

// The state and input rules of one T-intersection worksheet (approaches 1 to 3,
// movements 2, 3, 4, 5, 7 and 9); the window shows what it holds and passes
// every input through it. The equivalent table is read once, at creation.
class TJunctionModel : public WorksheetModelBase {
public:
    // The creation steps, as the four-leg worksheet's but with one reading of
    // each table. chosenKindIsTJunction gives the title panel its caption; the
    // form may hold one already. The paths, language and texts must outlive the
    // model.
    TJunctionModel(const DataFilePaths& paths, const Language& language, const TJunctionTexts& texts,
                   const Date& today, bool chosenKindIsTJunction);

    // Enter in any volume cell, or leaving it: the grid is checked as a whole,
    // movements 1 to 9 in order, each car, large vehicle, trailer, motorcycle.
    // An emptied cell becomes "0" and the check goes on; any other refusal
    // resets its cell to "0" and stops the check. The vehicles and flow rate of
    // each movement that passed, and of the one that stopped the check (with
    // its "0"), follow its volumes; then the conflicting volumes and, in
    // automatic mode, the results. The cells of movements 1, 6, 8 and 10 to 12
    // are disabled and stay "0".
    VolumeGridResponse commitVolumes(const VolumeTexts& shown);
    // The same when only one cell shows a text that was not checked yet.
    VolumeGridResponse commitVolume(int cellIndex, std::string_view text);
    VolumeTexts volumeTexts() const;

    // Movements 2, 3, 4, 5, 7 and 9.
    static bool usesMovement(int movement);

    std::string savePrompt(const std::string& savedName) const { return texts_.savePrompt(savedName); }
    const TJunctionTexts& texts() const { return texts_; }

private:
    const TJunctionTexts& texts_;
};

}  // namespace kvq
