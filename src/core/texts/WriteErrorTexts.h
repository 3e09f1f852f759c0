#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "core/files/AtomicFile.h"

namespace kvq {

// The build's own words for every reason a save of a project, a table, an export or a
// report page can meet, and a print or preview of a page, so that no message shows the
// system's or the web engine's English text. Each names the error it stands for.
struct WriteErrorTexts {
    std::string noSpace;             // ENOSPC: the disk is full
    std::string quotaExceeded;       // EDQUOT: the user's share of the disk is used up
    std::string noPermission;        // EACCES, EPERM: the user may not write there
    std::string readOnlyFileSystem;  // EROFS: the disk or folder is mounted read-only
    std::string ioError;             // EIO: the disk failed a read, a write or a flush
    std::string notFound;            // ENOENT: the folder (or the file a link names) is gone
    std::string notAFolder;          // ENOTDIR: a part of the path is a file
    std::string isAFolder;           // EISDIR: a folder has the file's name
    std::string nameTooLong;         // ENAMETOOLONG
    std::string linkLoop;            // ELOOP: links in a loop, or too many of them
    std::string alreadyExists;       // EEXIST
    std::string notAPlainFile;       // EINVAL: a device, pipe or socket in the file's place, or no valid name
    std::string fileTooLarge;        // EFBIG
    std::string tooManyOpenFiles;    // EMFILE, ENFILE
    std::string noMemory;            // ENOMEM
    std::string busy;                // EBUSY
    std::string runningProgram;      // ETXTBSY: the file is a program that runs
    std::string otherDisk;           // EXDEV
    std::string stale;               // ESTALE: a network file gone from its server
    std::string noDevice;            // ENXIO, ENODEV
    std::string tryAgain;            // EAGAIN
    std::string interrupted;         // EINTR
    std::string badHandle;           // EBADF
    std::string folderNotEmpty;      // ENOTEMPTY
    std::string tooManyLinks;        // EMLINK
    std::string notSupported;        // ENOSYS, EOPNOTSUPP
    std::string timedOut;            // ETIMEDOUT: a network disk did not answer
    std::string damagedFileSystem;   // EUCLEAN: the file system needs checking
    std::string otherError;          // {code}: any other error, with its number

    // The program's own reasons (PageError). {limit} {blocks}: the file-size limit the process
    // runs under, in bytes and in ulimit -f's blocks of 1024 bytes; {least} {leastBlocks}: the
    // least the web engine needs.
    std::string limitBelowEngine;     // {limit} {blocks} {least} {leastBlocks}
    std::string jobOverLimit;         // {limit} {blocks}: a print job that would be cut at the limit
    std::string pageNotLoaded;        // the engine could not load the page, also when asked again
    std::string pageNotLoadedInTime;  // the page had not loaded by the end of the wait for it
    std::string pageProcessEnded;     // the engine's process that showed the page ended
};

const WriteErrorTexts& chineseWriteErrorTexts();
const WriteErrorTexts& englishWriteErrorTexts();

// Why a file could not be written or a page made, in the words of `texts`: the text of its
// reason, or the general words with the error's number for a reason not foreseen (also for an
// error of another category than the system's or the program's); empty for no error. The
// program's reasons on the file-size limit give the limit the process runs under now.
std::string writeErrorReason(const std::error_code& error, const WriteErrorTexts& texts);

// What the placeholders of a text on the file-size limit stand for: {limit} {blocks}, the limit
// the process runs under in bytes and in ulimit -f's blocks of 1024 bytes ("-" for none), and
// {least} {leastBlocks}, the least the web engine needs.
std::map<std::string, std::string> fileSizeLimitValues(std::optional<std::uint64_t> limit, std::uint64_t least);

// What a save of `path` that did not end Saved tells the user (empty for Saved): the caller's
// `failed` text when nothing was saved, its `notFlushed` text when the file is in place but may
// not be safe on disk yet, with {path} and {reason} (in the words of `reasons`) filled in.
std::string saveOutcomeMessage(const SaveResult& saved, const std::string& path, const WriteErrorTexts& reasons,
                               const std::string& failed, const std::string& notFlushed);

}  // namespace kvq
