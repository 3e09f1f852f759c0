#pragma once

#include <cstdint>
#include <optional>

namespace kvq {

// Has the file-size signal (SIGXFSZ) caught by a handler that does nothing, so that a write past
// the process's file-size limit (ulimit -f) fails with EFBIG, to be reported as any failed write,
// instead of ending the process. Caught rather than ignored: a program started from this one gets
// the signal's default back, where an ignored signal would stay ignored.
void catchFileSizeSignal();

// The largest file this process may write, in bytes (its soft RLIMIT_FSIZE); none when unlimited.
std::optional<std::uint64_t> fileSizeLimit();

}  // namespace kvq
