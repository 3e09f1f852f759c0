#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include "core/files/AtomicFileSeam.h"

namespace kvq::test {

// This process's file-size limit lowered for the life of the object, then as it was.
class LoweredFileSizeLimit {
public:
    explicit LoweredFileSizeLimit(rlim_t bytes)
    {
        rlimit lowered{};
        if (::getrlimit(RLIMIT_FSIZE, &before_) == 0) {
            lowered = before_;
            lowered.rlim_cur = bytes;
            lowered_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
        }
    }
    ~LoweredFileSizeLimit()
    {
        if (lowered_)
            ::setrlimit(RLIMIT_FSIZE, &before_);
    }
    LoweredFileSizeLimit(const LoweredFileSizeLimit&) = delete;
    LoweredFileSizeLimit& operator=(const LoweredFileSizeLimit&) = delete;

    bool lowered() const { return lowered_; }

private:
    rlimit before_{};
    bool lowered_ = false;
};

// For the life of the object, this process's file-size limit is lowered around each write of the
// safe save alone, so that whatever comes before it (a page laid out, a check of the limit) runs
// under the limit the process had, and the write meets the lowered one.
class FileSizeLimitAtWrite {
public:
    explicit FileSizeLimitAtWrite(rlim_t bytes)
    {
        bytes_ = bytes;
        detail::writeBytes = &FileSizeLimitAtWrite::write;
    }
    ~FileSizeLimitAtWrite() { detail::writeBytes = ::write; }
    FileSizeLimitAtWrite(const FileSizeLimitAtWrite&) = delete;
    FileSizeLimitAtWrite& operator=(const FileSizeLimitAtWrite&) = delete;

private:
    static ssize_t write(int descriptor, const void* bytes, size_t count)
    {
        const LoweredFileSizeLimit limit(bytes_);
        return ::write(descriptor, bytes, count);
    }
    static inline rlim_t bytes_ = RLIM_INFINITY;
};

}  // namespace kvq::test
