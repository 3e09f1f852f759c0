#pragma once

#include <array>
#include <string>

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

}  // namespace kvq
