#pragma once

#include <string>
#include <system_error>

namespace kvq {

// The build's own words for the commonest reasons a file cannot be written.
struct WriteErrorTexts {
    std::string noSpace;             // the disk is full
    std::string noPermission;        // the user may not write there
    std::string readOnlyFileSystem;  // the disk or folder is mounted read-only
};

const WriteErrorTexts& chineseWriteErrorTexts();
const WriteErrorTexts& englishWriteErrorTexts();

// Why a file could not be written, as a message of this build names it: its own words
// for a full disk, a missing permission or a read-only file system, the system's text
// for anything else; empty for no error.
std::string writeErrorReason(const std::error_code& error, const WriteErrorTexts& texts);

}  // namespace kvq
