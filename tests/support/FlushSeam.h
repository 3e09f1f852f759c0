#pragma once

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/files/AtomicFileSeam.h"

namespace kvq::test {

// For the life of the object, the safe save's flushes to disk go through this seam: each
// is recorded with what the flushed file and the target held at that moment, and a
// flush of the new file or of its folder fails with the error asked for. So do its
// calls that give the new file its group and its permissions. Header only, Qt-free: the
// core tests and the window tests both use it.
class FlushSeam {
public:
    static constexpr const char* kMissing = "<missing>";

    struct Flush {
        bool folder = false;
        std::string flushedFile;  // a file's flush: what that file holds
        std::string targetHolds;  // what the target held, or kMissing
    };

    explicit FlushSeam(std::filesystem::path target = {}) : target_(std::move(target))
    {
        current() = this;
        detail::flushToDisk = &FlushSeam::flush;
        detail::changeGroup = &FlushSeam::changeGroup;
        detail::changeMode = &FlushSeam::changeMode;
    }
    ~FlushSeam()
    {
        detail::flushToDisk = ::fsync;
        detail::changeGroup = ::fchown;
        detail::changeMode = ::fchmod;
        current() = nullptr;
    }
    FlushSeam(const FlushSeam&) = delete;
    FlushSeam& operator=(const FlushSeam&) = delete;

    int failFileWith = 0;    // an errno for the new file's flush; 0: it succeeds
    int failFolderWith = 0;  // the same for the folder's flush
    int failGroupWith = 0;   // the same for the call that gives the new file its group
    int failModeWith = 0;    // and for the one that gives it its permissions
    std::vector<Flush> flushes;
    int groupCalls = 0;
    int modeCalls = 0;

private:
    static FlushSeam*& current()
    {
        static FlushSeam* seam = nullptr;
        return seam;
    }

    static std::string contentOf(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return kMissing;
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    static int flush(int descriptor)
    {
        FlushSeam& seam = *current();
        struct stat status {};
        ::fstat(descriptor, &status);
        Flush seen;
        seen.folder = S_ISDIR(status.st_mode);
        if (!seen.folder)
            seen.flushedFile = contentOf("/proc/self/fd/" + std::to_string(descriptor));
        if (!seam.target_.empty())
            seen.targetHolds = contentOf(seam.target_);
        seam.flushes.push_back(seen);
        if (const int error = seen.folder ? seam.failFolderWith : seam.failFileWith)
            return failed(error);
        return ::fsync(descriptor);
    }

    static int failed(int error)
    {
        errno = error;
        return -1;
    }

    static int changeGroup(int descriptor, uid_t owner, gid_t group)
    {
        FlushSeam& seam = *current();
        ++seam.groupCalls;
        return seam.failGroupWith ? failed(seam.failGroupWith) : ::fchown(descriptor, owner, group);
    }

    static int changeMode(int descriptor, mode_t mode)
    {
        FlushSeam& seam = *current();
        ++seam.modeCalls;
        return seam.failModeWith ? failed(seam.failModeWith) : ::fchmod(descriptor, mode);
    }

    std::filesystem::path target_;
};

}  // namespace kvq::test
