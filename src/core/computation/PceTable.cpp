#include "core/computation/PceTable.h"

#include <cmath>
#include <limits>

#include "core/files/AtomicFile.h"
#include "core/texts/Language.h"
#include "core/computation/NumberText.h"
#include "core/texts/PceTexts.h"
#include "core/texts/QuotedText.h"
#include "core/pages/TextTemplate.h"

namespace kvq {

namespace fs = std::filesystem;

namespace {

std::string withoutBlanks(const std::string& text)
{
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string valueText(float value, int digits)
{
    return std::isnan(value) ? std::string() : numberText(static_cast<double>(value), digits);
}

}  // namespace

PceLoading loadPceTable(const DataFilePaths& paths, PceSource source, const Language& language)
{
    const TableKind kind = source == PceSource::Current ? TableKind::Pce : TableKind::DefaultPce;
    TableReading reading = readLookupTable(paths[DataFilePaths::slotOf(kind)], kind);
    PceLoading loading{std::move(reading.table), {}};
    std::string message = language.tableMessage(kind, reading.status);
    if (!message.empty())
        loading.notices.push_back({NoticeKind::Error, std::move(message), Beep::None});
    return loading;
}

std::string pceGradeText(float grade)
{
    return valueText(grade, 15);
}

std::string pceEquivalentText(float equivalent)
{
    return valueText(equivalent, 4);
}

PceGrid pceGridTexts(const LookupTable& table)
{
    PceGrid grid;
    for (int row = 0; row < kPceGridRows; ++row) {
        grid[row][0] = pceGradeText(table.at(row, 0));
        for (int column = 1; column < kPceGridColumns; ++column)
            grid[row][column] = pceEquivalentText(table.at(row, column));
    }
    return grid;
}

PceGridCheck checkPceGrid(const PceGrid& grid)
{
    PceGridCheck check;
    check.table = undefinedTable(TableKind::Pce);
    auto refuse = [&](PceGridProblem problem, int row, int column) {
        check.problem = problem;
        check.row = row + 1;
        check.column = column;
        check.text = grid[row][column];
        return check;
    };
    std::array<std::array<double, kPceGridColumns>, kPceGridRows> numbers{};
    for (int column = 0; column < kPceGridColumns; ++column) {
        for (int row = 0; row < kPceGridRows; ++row) {
            check.cells[row][column] = withoutBlanks(grid[row][column]);
            // A number too large for a double is still a number: the range check below refuses it.
            auto number = parseDecimal(check.cells[row][column]);
            if (!number)
                return refuse(PceGridProblem::NotANumber, row, column);
            numbers[row][column] = *number;
        }
    }
    // The file is read back as 32-bit values: a number beyond their range would read as infinity.
    for (int column = 0; column < kPceGridColumns; ++column) {
        for (int row = 0; row < kPceGridRows; ++row) {
            if (std::fabs(numbers[row][column]) > std::numeric_limits<float>::max())
                return refuse(PceGridProblem::OutOfRange, row, column);
            check.table.at(row, column) = static_cast<float>(numbers[row][column]);
            // As read back: a tiny equivalent reads as 0.
            if (column > 0 && !(check.table.at(row, column) > 0))
                return refuse(PceGridProblem::NotPositive, row, column);
        }
    }
    for (int row = 1; row < kPceGridRows; ++row)
        if (!(check.table.at(row, 0) > check.table.at(row - 1, 0)))
            return refuse(PceGridProblem::GradesNotAscending, row, 0);
    return check;
}

std::string conversionErrorMessage(const std::string& text)
{
    return "'" + text + "' is not a valid floating point value";
}

std::string pceGridMessage(const PceGridCheck& check, const PceTexts& texts)
{
    const std::string text = quotedText(check.text);
    const std::map<std::string, std::string> values{{"text", text},
                                                    {"row", std::to_string(check.row)},
                                                    {"column", texts.headers[static_cast<std::size_t>(check.column)]}};
    switch (check.problem) {
    case PceGridProblem::NotANumber: return conversionErrorMessage(text);
    case PceGridProblem::OutOfRange: return fillPlaceholders(texts.valueOutOfRange, values);
    case PceGridProblem::NotPositive: return fillPlaceholders(texts.equivalentNotPositive, values);
    case PceGridProblem::GradesNotAscending: return fillPlaceholders(texts.gradesNotAscending, values);
    case PceGridProblem::None: break;
    }
    return {};
}

std::string pceCannotWriteMessage(const std::string& path, const std::string& reason, const PceTexts& texts)
{
    return fillPlaceholders(texts.cannotWrite, {{"path", path}, {"reason", reason}});
}

std::string pceNotFlushedMessage(const std::string& path, const std::string& reason, const PceTexts& texts)
{
    return fillPlaceholders(texts.savedNotFlushed, {{"path", path}, {"reason", reason}});
}

std::string pceFileText(const PceGrid& cells)
{
    std::string text;
    for (const auto& row : cells) {
        for (int column = 0; column < kPceGridColumns; ++column) {
            if (column > 0)
                text += ' ';
            text += row[column];
        }
        text += "\r\n";
    }
    return text;
}

SaveResult savePceTable(const fs::path& folder, const PceGrid& cells)
{
    return writeFileAtomically(folder / tableFileName(TableKind::Pce), pceFileText(cells));
}

std::string currentPceTableFile(const DataFilePaths& paths)
{
    if (paths.workFolder.empty())
        return {};
    return (fs::path(paths.workFolder) / tableFileName(TableKind::Pce)).string();
}

SaveResult saveCurrentPceTable(DataFilePaths& paths, const PceGrid& cells)
{
    const std::string file = currentPceTableFile(paths);
    if (file.empty())
        return {SaveState::Failed, std::make_error_code(std::errc::no_such_file_or_directory)};
    if (file.size() > DataFilePaths::kMaxPath)
        return {SaveState::Failed, std::make_error_code(std::errc::filename_too_long)};
    SaveResult saved = savePceTable(paths.workFolder, cells);
    if (saved.inPlace())
        paths[DataFilePaths::PceTable] = file;
    return saved;
}

namespace {

bool isUsableFile(const fs::path& path)
{
    std::error_code error;
    return path.native().size() <= DataFilePaths::kMaxPath && fs::is_regular_file(path, error);
}

bool changeableOnlyByOwner(const fs::path& path, const OwnerCheck& ownedByUserOrAdministrator)
{
    std::error_code error;
    auto status = fs::status(path, error);
    if (error)
        return false;
    constexpr auto othersWrite = fs::perms::group_write | fs::perms::others_write;
    return (status.permissions() & othersWrite) == fs::perms::none && ownedByUserOrAdministrator(path);
}

// The folder as listed, the file and the folder the file really lies in.
bool isTrustedOnSearchPath(const fs::path& candidate, const OwnerCheck& ownedByUserOrAdministrator)
{
    std::error_code error;
    fs::path file = fs::canonical(candidate, error);
    if (error)
        return false;
    fs::path listed = fs::canonical(candidate.parent_path(), error);
    if (error)
        return false;
    return changeableOnlyByOwner(listed, ownedByUserOrAdministrator) &&
           changeableOnlyByOwner(file.parent_path(), ownedByUserOrAdministrator) &&
           changeableOnlyByOwner(file, ownedByUserOrAdministrator);
}

}  // namespace

std::optional<std::string> findPceTableFile(const fs::path& workFolder, std::string_view searchPath,
                                            const OwnerCheck& ownedByUserOrAdministrator)
{
    const char* name = tableFileName(TableKind::Pce);
    fs::path here = workFolder / name;
    if (workFolder.is_absolute() && isUsableFile(here))
        return here.string();
    while (!searchPath.empty()) {
        auto colon = searchPath.find(':');
        std::string_view entry = searchPath.substr(0, colon);
        searchPath = colon == std::string_view::npos ? std::string_view() : searchPath.substr(colon + 1);
        // An empty entry names the working folder, searched already; a relative one
        // would depend on where the user happens to browse.
        fs::path folder(entry);
        if (entry.empty() || !folder.is_absolute())
            continue;
        fs::path candidate = folder / name;
        if (isUsableFile(candidate) && isTrustedOnSearchPath(candidate, ownedByUserOrAdministrator))
            return candidate.string();
    }
    return std::nullopt;
}

}  // namespace kvq
