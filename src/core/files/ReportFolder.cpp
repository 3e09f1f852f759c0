#include "core/files/ReportFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/AtomicFile.h"

namespace kvq {

namespace fs = std::filesystem;

namespace {

// The folder `name` in `parent` as a real folder of the user's. When asked to make
// it, a missing one is created and a link is replaced by a new folder (deleting a
// link deletes nothing it points to); anything else that is no folder of the user's
// is refused.
FileHandle ownFolderIn(const FileHandle& parent, const std::string& name, bool make, std::error_code& problem)
{
    struct stat status {};
    if (make && ::fstatat(parent.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode) &&
        ::unlinkat(parent.get(), name.c_str(), 0) != 0) {
        problem = lastSystemError();
        return {};
    }
    if (make && ::mkdirat(parent.get(), name.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        problem = lastSystemError();
        return {};
    }
    // A link put there since is not followed: the open fails.
    FileHandle folder(::openat(parent.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder || ::fstat(folder.get(), &status) != 0) {
        problem = lastSystemError();
        return {};
    }
    if (status.st_uid != ::geteuid()) {
        problem = std::make_error_code(std::errc::permission_denied);
        return {};
    }
    return folder;
}

}  // namespace

ReportFolder::ReportFolder(fs::path cacheFolder, fs::path inside)
    : cacheFolder_(std::move(cacheFolder)), inside_(std::move(inside)), folder_(cacheFolder_ / inside_)
{
}

void ReportFolder::prepare()
{
    // The cache folder is the user's, as the user set it up, links and all.
    std::error_code ignored;
    fs::create_directories(cacheFolder_, ignored);
    unusable_ = {};
    handle_ = openFolder(true, unusable_);
    // Files go, subfolders stay.
    if (handle_)
        deleteEntries(handle_, [](std::string_view, const struct stat& entry) { return !S_ISDIR(entry.st_mode); });
}

FileHandle ReportFolder::openFolder(bool make, std::error_code& problem) const
{
    FileHandle folder(::open(cacheFolder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) {
        problem = lastSystemError();
        return {};
    }
    for (const auto& part : inside_) {
        folder = ownFolderIn(folder, part.string(), make, problem);
        if (!folder)
            return {};
    }
    // Pages are the user's alone: a folder that cannot be made private is not used.
    if (::fchmod(folder.get(), S_IRWXU) != 0) {
        problem = lastSystemError();
        return {};
    }
    return folder;
}

std::error_code ReportFolder::heldFolder()
{
    if (unusable_)
        return unusable_;
    struct stat status {};
    if (handle_ && ::fstat(handle_.get(), &status) == 0 && status.st_nlink > 0)
        return {};
    // Deleted while the program runs: a folder made again in its place is taken, never made here.
    std::error_code problem;
    handle_ = openFolder(false, problem);
    return problem;
}

std::string ReportFolder::pageName(int hour, int minute, int second, int suffix)
{
    std::string name = std::to_string(second) + std::to_string(minute) + std::to_string(hour);
    if (suffix > 1)
        name += "-" + std::to_string(suffix);
    return name + ".htm";
}

std::string ReportFolder::claimPage(int hour, int minute, int second)
{
    std::string path = (folder_ / pageName(hour, minute, second)).string();
    for (int n = 2; livePages_.count(path); ++n)
        path = (folder_ / pageName(hour, minute, second, n)).string();
    livePages_.insert(path);
    std::error_code ignored;
    writePage(path, {}, ignored);
    return path;
}

std::string ReportFolder::pageFileName(const std::string& path) const
{
    const fs::path page(path);
    return page.parent_path() == folder_ ? page.filename().string() : std::string();
}

bool ReportFolder::writePage(const std::string& path, std::string_view page, std::error_code& error)
{
    const std::string name = pageFileName(path);
    error = name.empty() ? std::make_error_code(std::errc::invalid_argument) : heldFolder();
    if (!error)
        error = replaceFileIn(handle_, name, page);
    return !error;
}

void ReportFolder::releasePage(const std::string& path)
{
    if (path.empty())
        return;
    const std::string name = pageFileName(path);
    if (handle_ && !name.empty())
        ::unlinkat(handle_.get(), name.c_str(), 0);
    livePages_.erase(path);
}

}  // namespace kvq
