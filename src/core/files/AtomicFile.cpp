#include "core/files/AtomicFile.h"

#include "core/files/AtomicFileSeam.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace kvq {

namespace detail {
WriteCall writeBytes = ::write;
FlushCall flushToDisk = ::fsync;
GroupCall changeGroup = ::fchown;
ModeCall changeMode = ::fchmod;
}

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryPrefix = ".~kvq-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::time_t kStaleAfterSeconds = 60;

struct Replacement {
    bool durable = true;           // flushed to disk before and after the rename
    bool replaceLinks = false;     // a link or other entry that is no plain file is replaced, not refused
    bool removesLeftovers = true;  // what an interrupted save of the same file left is removed
};

std::string hex(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The temporary files of one target share the start of their names (an FNV-1a hash of
// the target's name), so that a later save finds what an interrupted one left.
std::string temporaryPrefix(std::string_view name)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return std::string(kTemporaryPrefix) + hex(hash) + "-";
}

void removeStaleTemporaries(const FileHandle& folder, const std::string& prefix)
{
    const std::size_t nameLength = prefix.size() + 16 + kTemporarySuffix.size();
    const std::time_t now = std::time(nullptr);
    // Only plain files of ours; a younger one may belong to a save still going on.
    deleteEntries(folder, [&](std::string_view name, const struct stat& entry) {
        return name.size() == nameLength && name.starts_with(prefix) && name.ends_with(kTemporarySuffix) &&
               S_ISREG(entry.st_mode) && entry.st_uid == ::geteuid() && now - entry.st_mtime >= kStaleAfterSeconds;
    }, prefix);
}

// What a new file gets: read and write for everyone the process's umask leaves in.
mode_t newFileMode()
{
    mode_t mask = 022;
    FileRead status = readRegularFile("/proc/self/status", 1 << 16);
    const auto at = status.content.find("\nUmask:");
    if (status && at != std::string::npos)
        mask = static_cast<mode_t>(std::strtoul(status.content.c_str() + at + 7, nullptr, 8));
    return 0666 & ~mask;
}

// A new file of our own, readable by its owner alone; O_EXCL never opens one that exists.
FileHandle createTemporary(const FileHandle& folder, const std::string& prefix, std::string& name,
                           std::error_code& error)
{
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = prefix + hex(random()) + std::string(kTemporarySuffix);
        FileHandle file(::openat(folder.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 S_IRUSR | S_IWUSR));
        if (file)
            return file;
        error = lastSystemError();
        if (errno != EEXIST)
            return {};
    }
    return {};
}

bool writeAll(int file, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t n = detail::writeBytes(file, content.data(), content.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

SaveResult failed(std::error_code error)
{
    return {SaveState::Failed, error};
}

SaveResult replace(const FileHandle& folder, const std::string& name, std::string_view content, Replacement how)
{
    if (name.empty())
        return failed(std::make_error_code(std::errc::invalid_argument));
    struct stat existing {};
    std::optional<mode_t> mode;
    std::optional<gid_t> group;
    if (::fstatat(folder.get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(existing.st_mode))
            return failed(std::make_error_code(std::errc::is_a_directory));
        if (S_ISREG(existing.st_mode)) {
            // A file the user marked read-only stays as it is, whoever runs the program.
            if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
                return failed(std::make_error_code(std::errc::permission_denied));
            mode = existing.st_mode & 07777;
            group = existing.st_gid;
        } else if (!how.replaceLinks) {
            return failed(std::make_error_code(std::errc::invalid_argument));
        }
    } else if (errno != ENOENT) {
        return failed(lastSystemError());
    }

    const std::string prefix = temporaryPrefix(name);
    if (how.removesLeftovers)
        removeStaleTemporaries(folder, prefix);
    std::string temporary;
    std::error_code error;
    FileHandle file = createTemporary(folder, prefix, temporary, error);
    if (!file)
        return failed(error ? error : std::make_error_code(std::errc::file_exists));

    bool done = writeAll(file.get(), content) && (!how.durable || detail::flushToDisk(file.get()) == 0);
    // Taken at once: the calls below would put their own error in its place.
    if (!done)
        error = lastSystemError();
    // Only now may others read it, if they may read the file it replaces. The group's rights
    // go to the file's own group. Where it cannot be kept, the new file's group gets what
    // everyone else has: no more, since its members are not the old group's, and no less, or
    // they alone could not read what everyone else can.
    mode_t rights = mode.value_or(newFileMode());
    if (done && group && detail::changeGroup(file.get(), static_cast<uid_t>(-1), *group) != 0)
        rights = (rights & ~static_cast<mode_t>(S_IRWXG)) | ((rights & S_IRWXO) << 3);
    if (done && detail::changeMode(file.get(), rights) != 0) {
        done = false;
        error = lastSystemError();
    }
    if (std::error_code closed = file.close(); closed && done) {
        done = false;
        error = closed;
    }
    if (done && ::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0) {
        done = false;
        error = lastSystemError();
    }
    if (!done) {
        ::unlinkat(folder.get(), temporary.c_str(), 0);
        return failed(error);
    }
    // The new content is in place from here on, whatever the flush says. A file system
    // that cannot flush a folder says so with EINVAL.
    if (how.durable && detail::flushToDisk(folder.get()) != 0 && errno != EINVAL)
        return {SaveState::NotFlushed, lastSystemError()};
    return {};
}

}  // namespace

SaveResult writeFileAtomically(const fs::path& target, std::string_view content)
{
    std::error_code error;
    fs::path destination = target;
    if (fs::is_symlink(target, error)) {
        destination = fs::canonical(target, error);
        if (error)
            return failed(error);
    }
    fs::path folderPath = destination.parent_path();
    if (folderPath.empty())
        folderPath = ".";
    FileHandle folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        return failed(lastSystemError());
    return replace(folder, destination.filename().string(), content, Replacement{});
}

std::error_code replaceFileIn(const FileHandle& folder, const std::string& name, std::string_view content)
{
    // The program's own folder is emptied at each start: no listing of it on every page.
    return replace(folder, name, content,
                   Replacement{.durable = false, .replaceLinks = true, .removesLeftovers = false})
        .error;
}

}  // namespace kvq
