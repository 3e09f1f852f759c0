#pragma once

// The call the safe save flushes a file or a folder to disk with: ::fsync, unless a
// test puts its own in place to see the flushes or to make one of them fail.
namespace kvq::detail {

using FlushCall = int (*)(int descriptor);
extern FlushCall flushToDisk;

}  // namespace kvq::detail
