#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/computation/PceTable.h"
#include "core/files/AtomicFile.h"
#include "core/files/DataFilePaths.h"

// The equivalent table's file, "KVQPcu.ini": written from the dialog's grid, and found
// where the program reads it.
namespace kvq {

// Seven lines of five texts separated by single blanks, each line ended by CR LF.
std::string pceFileText(const PceGrid& cells);

// Writes "KVQPcu.ini" into the folder through a temporary file.
SaveResult savePceTable(const std::filesystem::path& folder, const PceGrid& cells);

// The table the program reads and the dialog saves: "KVQPcu.ini" in the working folder of
// the start-up (the file the start-up found, when there was one), whatever folder is
// current now. Empty when that folder is not known.
std::string currentPceTableFile(const DataFilePaths& paths);

// Saves the grid over that table and, once the new file is in place, points the table's
// slot at it: worksheets read the saved equivalents from now on, as the next start does.
// A path too long for the slot is refused, since nothing would read the file.
SaveResult saveCurrentPceTable(DataFilePaths& paths, const PceGrid& cells);

// Tells whether a file or folder belongs to the user who runs the program or to the
// administrator; the caller knows how to ask the system.
using OwnerCheck = std::function<bool(const std::filesystem::path&)>;

// The path search of "KVQPcu.ini": the working folder first (when known, so absolute),
// then the folders of the search path (entries separated by ':'). A search-path
// folder counts only when it is absolute and neither it nor the file can be changed
// by anyone but an owner who passes `ownedByUserOrAdministrator`. Returns the full
// path found.
std::optional<std::string> findPceTableFile(const std::filesystem::path& workFolder, std::string_view searchPath,
                                            const OwnerCheck& ownedByUserOrAdministrator);

}  // namespace kvq
