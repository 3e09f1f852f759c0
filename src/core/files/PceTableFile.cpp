/*
 * Turns the dialog's grid into the equivalent table's text, saves it atomically into the start-up
 * working folder, and searches for the table where the program reads it. saveCurrentPceTable
 * checks the path length before writing and moves the PceTable slot only once the new content is
 * in place, so a failed save keeps the old path. findPceTableFile accepts any plain file in an
 * absolute working folder. It then tries each absolute search-path entry in order, where the file
 * must pass the permission and owner checks.
 */
#include "core/files/PceTableFile.h"

namespace kvq {

namespace fs = std::filesystem;

std::string pceFileText(const PceGrid& cells)
{
    std::string text;
    for (const auto& row : cells) {
        for (int column = 0; column < kPceGridColumns; ++column) {
            // Blanks go only between columns, so no line ends in a blank before its CR LF.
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
    // Checked before writing, so a file whose path the slot could not keep is never written.
    if (file.size() > DataFilePaths::kMaxPath)
        return {SaveState::Failed, std::make_error_code(std::errc::filename_too_long)};
    SaveResult saved = savePceTable(paths.workFolder, cells);
    // NotFlushed counts too: the file already holds the new content.
    if (saved.inPlace())
        paths[DataFilePaths::PceTable] = file;
    return saved;
}

namespace {

bool isUsableFile(const fs::path& path)
{
    std::error_code error;
    // A link to a plain file passes, since is_regular_file follows links; an error reads as false.
    return path.native().size() <= DataFilePaths::kMaxPath && fs::is_regular_file(path, error);
}

bool changeableOnlyByOwner(const fs::path& path, const OwnerCheck& ownedByUserOrAdministrator)
{
    std::error_code error;
    auto status = fs::status(path, error);
    if (error)
        return false;
    constexpr auto othersWrite = fs::perms::group_write | fs::perms::others_write;
    // Write rights for the group or others disqualify the entry whoever owns it; a status error
    // counts as changeable.
    return (status.permissions() & othersWrite) == fs::perms::none && ownedByUserOrAdministrator(path);
}

// The folder as listed, the file and the folder the file really lies in.
bool isTrustedOnSearchPath(const fs::path& candidate, const OwnerCheck& ownedByUserOrAdministrator)
{
    std::error_code error;
    fs::path file = fs::canonical(candidate, error);
    if (error)
        return false;
    // The listed folder and the file's real folder differ when the candidate is a link, so both
    // are checked.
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
        // Example: "/a::/b" gives "/a", an empty entry and "/b"; with no colon left, the rest is
        // the last entry.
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
