#pragma once

#include <cstdint>
#include <optional>

namespace kvq {

// The least file-size limit (ulimit -f) under which the web engine shows and prints pages: it maps
// a shared-memory file of 4 MiB and a page. Under less, its page processes end as they start, so
// pages stay blank, and a PDF of a page ends the program. Measured on Debian 12's engine: a report
// shows and prints at 4,198,400 bytes (ulimit -f 4100), and at a byte less it does not.
inline constexpr std::uint64_t webEngineLeastFileSizeLimit = 4'198'400;

// Has the file-size signal (SIGXFSZ) caught by a handler that does nothing, so that a write past
// the process's file-size limit (ulimit -f) fails with EFBIG, to be reported as any failed write,
// instead of ending the process. Caught rather than ignored: a program started from this one gets
// the signal's default back, where an ignored signal would stay ignored.
void catchFileSizeSignal();

// The largest file this process may write, in bytes (its soft RLIMIT_FSIZE); none when unlimited.
std::optional<std::uint64_t> fileSizeLimit();

}  // namespace kvq
