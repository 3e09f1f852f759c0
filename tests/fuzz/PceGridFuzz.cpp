#include "FuzzSupport.h"
#include "core/computation/LookupTable.h"
#include "core/computation/PceTable.h"
#include "core/files/PceTableFile.h"
#include "core/texts/PceTexts.h"

// The equivalent grid as typed (cells of the input between tabs and line ends, row by
// row): a refusal names a cell of the grid and has its message; an accepted grid's file
// reads back to the values checked, and shown again in the grid it is accepted again
// or refused for a value beyond range only.
namespace {

using namespace kvq;

PceGrid gridOf(std::string_view text)
{
    PceGrid grid;
    std::size_t at = 0;
    for (auto& row : grid)
        for (auto& cell : row) {
            if (at > text.size())
                return grid;
            const std::size_t end = std::min(text.find_first_of("\t\n", at), text.size());
            cell = std::string(text.substr(at, end - at));
            at = end + 1;
        }
    return grid;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const PceGridCheck check = checkPceGrid(gridOf(std::string_view(reinterpret_cast<const char*>(data), size)));
    if (check.problem != PceGridProblem::None) {
        fuzz::check(check.row >= 1 && check.row <= kPceGridRows && check.column >= 0 && check.column < kPceGridColumns,
                    "a refusal names a cell of the grid");
        for (const PceTexts* texts : {&chinesePceTexts(), &englishPceTexts()}) {
            const std::string message = pceGridMessage(check, *texts);
            fuzz::check(!message.empty(), "a refusal has its message");
            fuzz::check(message.size() < 512, "a refusal's message quotes the cell short");
        }
        return 0;
    }
    const TableReading saved = parseLookupTable(pceFileText(check.cells), TableKind::Pce);
    fuzz::check(saved.status == TableStatus::Complete && saved.table.values == check.table.values,
                "the saved file reads back to the values checked");
    // Shown with four digits, an equivalent next to the largest 32-bit value may round beyond it.
    const PceGridProblem again = checkPceGrid(pceGridTexts(saved.table)).problem;
    fuzz::check(again == PceGridProblem::None || again == PceGridProblem::OutOfRange,
                "a saved table shown in the grid can be saved again");
    return 0;
}
