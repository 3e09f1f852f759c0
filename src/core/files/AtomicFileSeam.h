#pragma once

#include <sys/types.h>

// The calls the safe save flushes a file or a folder to disk with, and gives the new
// file the group and the permissions of the one it replaces: ::fsync, ::fchown and
// ::fchmod, unless a test puts its own in place to see the flushes or to make a call fail.
namespace kvq::detail {

using FlushCall = int (*)(int descriptor);
using GroupCall = int (*)(int descriptor, uid_t owner, gid_t group);
using ModeCall = int (*)(int descriptor, mode_t mode);
extern FlushCall flushToDisk;
extern GroupCall changeGroup;
extern ModeCall changeMode;

}  // namespace kvq::detail
