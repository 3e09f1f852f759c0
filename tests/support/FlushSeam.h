#pragma once

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/files/AtomicFileFlush.h"

namespace kvq::test {

// For the life of the object, the safe save's flushes to disk go through this seam: each
// is recorded with what the flushed file and the target held at that moment, and a
// flush of the new file or of its folder fails with the error asked for. Header only,
// Qt-free: the core tests and the window tests both use it.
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
    }
    ~FlushSeam()
    {
        detail::flushToDisk = ::fsync;
        current() = nullptr;
    }
    FlushSeam(const FlushSeam&) = delete;
    FlushSeam& operator=(const FlushSeam&) = delete;

    int failFileWith = 0;    // an errno for the new file's flush; 0: it succeeds
    int failFolderWith = 0;  // the same for the folder's flush
    std::vector<Flush> flushes;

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
        if (const int error = seen.folder ? seam.failFolderWith : seam.failFileWith) {
            errno = error;
            return -1;
        }
        return ::fsync(descriptor);
    }

    std::filesystem::path target_;
};

}  // namespace kvq::test
