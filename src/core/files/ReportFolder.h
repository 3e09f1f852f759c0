#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "core/files/FileAccess.h"

namespace kvq {

// The folder that holds the report pages of one run, inside the user's cache folder.
// Pages are named from the clock: seconds, minutes and hours without leading zeros,
// then ".htm" (10:05:07 gives "7510.htm"). A name that a live page of this run already
// holds gets a suffix instead, so that two windows never share one page file. The
// folder is held open from its preparation on and every page is created, replaced and
// deleted in it by name, so that a link put in the place of the folder or of a page
// is never followed.
class ReportFolder {
  public:
    // The folder `inside`, a relative path, below the cache folder.
    ReportFolder(std::filesystem::path cacheFolder, std::filesystem::path inside);

    // Makes each folder from the cache folder down a real folder of the user's: a
    // missing one is created readable by its owner only, and a link in the place of
    // one is replaced by a new folder, nothing being deleted or changed through it.
    // Then the report folder is made owner-only and the files in it are deleted
    // (subfolders stay). A folder of another user, or a file in the way, leaves the
    // report folder unused: every page write fails with the reason, which the page's
    // writer reports.
    void prepare();

    // Claims a page path for the time of day and creates the page file empty.
    std::string claimPage(int hour, int minute, int second);

    // Puts `page` in place of the page file of `path` through a new file renamed over
    // it, so that a failed write leaves the previous page whole. On failure returns
    // false with the reason, which the caller puts in its build's words.
    bool writePage(const std::string& path, std::string_view page, std::error_code& error);

    // Deletes the page file and frees its name.
    void releasePage(const std::string& path);

    // The page name of the time of day; a suffix above 1 tells a page of the same
    // second from the ones before it ("7510-2.htm").
    static std::string pageName(int hour, int minute, int second, int suffix = 1);

    const std::filesystem::path& folder() const { return folder_; }

  private:
    // The report folder, opened through real folders of the user's only; `make` makes
    // the missing ones and replaces links, and the report folder is made owner-only.
    FileHandle openFolder(bool make, std::error_code& problem) const;
    // The folder open for pages, or why there is none.
    std::error_code heldFolder();
    // The name of a page of this folder, or empty for any other path.
    std::string pageFileName(const std::string& path) const;

    std::filesystem::path cacheFolder_;
    std::filesystem::path inside_;
    std::filesystem::path folder_;
    FileHandle handle_;
    std::error_code unusable_;  // why no page can be written
    std::set<std::string> livePages_;
};

}  // namespace kvq
