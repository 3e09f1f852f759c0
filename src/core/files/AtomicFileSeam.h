#pragma once

#include <sys/types.h>

// The calls the safe save writes the new file with, flushes a file or a folder to disk
// with, and gives the new file the group and the permissions of the one it replaces:
// ::write, ::fsync, ::fchown and ::fchmod. Process-wide, for the tests alone: they put
// their own in place to see the flushes, to make a call fail or to stop a save at a step;
// the program never changes them.
namespace kvq::detail {

using WriteCall = ssize_t (*)(int descriptor, const void* bytes, size_t count);
using FlushCall = int (*)(int descriptor);
using GroupCall = int (*)(int descriptor, uid_t owner, gid_t group);
using ModeCall = int (*)(int descriptor, mode_t mode);
extern WriteCall writeBytes;
extern FlushCall flushToDisk;
extern GroupCall changeGroup;
extern ModeCall changeMode;

}  // namespace kvq::detail
