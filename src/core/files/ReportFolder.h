#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace kvq {

// The folder that holds the report pages of one run. Pages are named from the
// clock: seconds, minutes and hours without leading zeros, then ".htm" (10:05:07
// gives "7510.htm"). A name that a live page of this run already holds gets a
// suffix instead, so that two windows never share one page file.
class ReportFolder {
public:
    explicit ReportFolder(std::filesystem::path folder);

    // Creates the folder, readable by its owner only, when it is missing; otherwise
    // deletes the files in it (subfolders stay). Failures are not fatal: a page that
    // cannot be written later is reported by its writer.
    void prepare();

    // Claims a page path for the time of day and creates the page file empty.
    std::string claimPage(int hour, int minute, int second);
    // Deletes the page file and frees its name.
    void releasePage(const std::string& path);

    static std::string pageName(int hour, int minute, int second);

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::set<std::string> livePages_;
};

}  // namespace kvq
