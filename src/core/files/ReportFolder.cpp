#include "core/files/ReportFolder.h"

#include <fstream>

namespace kvq {

namespace fs = std::filesystem;

ReportFolder::ReportFolder(fs::path folder)
    : folder_(std::move(folder))
{
}

void ReportFolder::prepare()
{
    std::error_code error;
    if (!fs::is_directory(folder_, error)) {
        fs::create_directories(folder_, error);
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, error);
        return;
    }
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, error);
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        if (!it->is_directory(statusError))
            fs::remove(it->path(), statusError);
    }
}

std::string ReportFolder::pageName(int hour, int minute, int second)
{
    return std::to_string(second) + std::to_string(minute) + std::to_string(hour) + ".htm";
}

std::string ReportFolder::claimPage(int hour, int minute, int second)
{
    std::string base = std::to_string(second) + std::to_string(minute) + std::to_string(hour);
    std::string path = (folder_ / (base + ".htm")).string();
    for (int n = 2; livePages_.count(path); ++n)
        path = (folder_ / (base + "-" + std::to_string(n) + ".htm")).string();
    livePages_.insert(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc);
    return path;
}

void ReportFolder::releasePage(const std::string& path)
{
    if (path.empty())
        return;
    std::error_code error;
    fs::remove(path, error);
    livePages_.erase(path);
}

}  // namespace kvq
