#pragma once

#include <string>
#include <system_error>

#include "core/files/AtomicFile.h"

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

// What a save of `path` that did not end Saved tells the user (empty for Saved): the caller's
// `failed` text when nothing was saved, its `notFlushed` text when the file is in place but may
// not be safe on disk yet, with {path} and {reason} (in the words of `reasons`) filled in.
std::string saveOutcomeMessage(const SaveResult& saved, const std::string& path, const WriteErrorTexts& reasons,
                               const std::string& failed, const std::string& notFlushed);

}  // namespace kvq
