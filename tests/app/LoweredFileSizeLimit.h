#pragma once

#include <sys/resource.h>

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

}  // namespace kvq::test
