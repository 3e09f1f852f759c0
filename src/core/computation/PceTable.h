#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/files/AtomicFile.h"
#include "core/files/DataFilePaths.h"
#include "core/computation/LookupTable.h"
#include "core/texts/Notice.h"

namespace kvq {

struct Language;
struct PceTexts;

// The editable rows 1 to 7 of the equivalent grid (row 0 holds the headers), each
// with the grade and the equivalents of car, large vehicle, trailer, motorcycle.
constexpr int kPceGridRows = 7;
constexpr int kPceGridColumns = 5;
using PceGrid = std::array<std::array<std::string, kPceGridColumns>, kPceGridRows>;

// The table the dialog loads: 0 the defaults (slot 6), 1 the current one (slot 5).
enum class PceSource { Default = 0, Current = 1 };

struct PceLoading {
    LookupTable table;
    Notices notices;  // the reader's message, an error without a beep
};

PceLoading loadPceTable(const DataFilePaths& paths, PceSource source, const Language& language);

// A grade widened to double with up to 15 significant digits; an equivalent with
// up to 4. A value no file defined shows as an empty cell.
std::string pceGradeText(float grade);
std::string pceEquivalentText(float equivalent);
PceGrid pceGridTexts(const LookupTable& table);

enum class PceGridProblem {
    None,
    NotANumber,          // the system's conversion error
    OutOfRange,          // a number that no table value can hold
    NotPositive,         // an equivalent of 0 or below: every flow rate of its grade would be too
    GradesNotAscending,  // the interpolation needs rising grades
};

// A save's check of the grid. The cells are checked column by column, each from
// row 1 to 7, and the first bad one is reported.
struct PceGridCheck {
    PceGridProblem problem = PceGridProblem::None;
    int row = 0;  // grid row 1 to 7 and column 0 to 4 of the bad cell
    int column = 0;
    std::string text;  // its text as typed
    PceGrid cells;       // the texts to write: each cell without surrounding blanks
    LookupTable table;   // the values, as the table reader would read the file back
};

PceGridCheck checkPceGrid(const PceGrid& grid);

// "'%s' is not a valid floating point value", in both builds.
std::string conversionErrorMessage(const std::string& text);
// The message of a refused grid (conversion error included), the cell's text quoted short.
std::string pceGridMessage(const PceGridCheck& check, const PceTexts& texts);
// A save that failed, and one that is in place but may not be safe on disk yet.
std::string pceCannotWriteMessage(const std::string& path, const std::string& reason, const PceTexts& texts);
std::string pceNotFlushedMessage(const std::string& path, const std::string& reason, const PceTexts& texts);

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
