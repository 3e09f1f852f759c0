/*
 * Lets a write past the process's file-size limit fail with an error instead of ending the
 * process, and reads that limit.
 */
#include "core/files/FileSizeLimit.h"

#include <csignal>

#include <sys/resource.h>

namespace kvq {

namespace {

void onFileSizeSignal(int) {}

}  // namespace

void catchFileSizeSignal()
{
    struct sigaction action {};
    action.sa_handler = onFileSizeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &action, nullptr);
}

std::optional<std::uint64_t> fileSizeLimit()
{
    rlimit limit{};
    // A failing getrlimit is reported the same as an unlimited size.
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

}  // namespace kvq
