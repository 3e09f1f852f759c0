/*
 * Lists the English reasons a write can fail, one short phrase per error condition such as a full
 * disk, missing permission or a read-only file system. A numbered fallback covers any other code.
 * The last five messages concern the file-size limit the process runs under and the web engine
 * that loads report pages.
 */
#include "core/texts/WriteErrorTexts.h"

namespace kvq {

const WriteErrorTexts& englishWriteErrorTexts()
{
    // Built on the first call and shared after that. otherError takes the raw {code}.
    // limitBelowEngine and jobOverLimit give each limit both in bytes ({limit}, {least}) and in
    // the units ulimit -f counts ({blocks}, {leastBlocks}), so the user can compare it with the
    // shell setting.
    static const WriteErrorTexts texts{
        .noSpace = "No space left on the disk",
        .quotaExceeded = "Your disk quota is used up",
        .noPermission = "No permission to write there",
        .readOnlyFileSystem = "The disk is read-only",
        .ioError = "The disk failed to read or write",
        .notFound = "The folder or file does not exist",
        .notAFolder = "A part of the path is not a folder",
        .isAFolder = "A folder has that name",
        .nameTooLong = "The file name or path is too long",
        .linkLoop = "Too many symbolic links, or links in a loop",
        .alreadyExists = "A file of that name already exists",
        .notAPlainFile = "Not a plain file, or not a valid name",
        .fileTooLarge = "The file is larger than allowed",
        .tooManyOpenFiles = "Too many files are open",
        .noMemory = "Not enough memory",
        .busy = "The file or device is in use",
        .runningProgram = "The file is a program that is running",
        .otherDisk = "The file cannot be moved to another disk",
        .stale = "The file on the network disk is no longer valid",
        .noDevice = "The device is missing or not connected",
        .tryAgain = "Not available just now; try again later",
        .interrupted = "The operation was interrupted",
        .badHandle = "Invalid file handle",
        .folderNotEmpty = "The folder is not empty",
        .tooManyLinks = "The number of links is at its limit",
        .notSupported = "The file system does not support this operation",
        .timedOut = "The network disk did not answer",
        .damagedFileSystem = "The file system is damaged and needs checking",
        .otherError = "System error (code {code})",
        .limitBelowEngine = "This program runs under a file-size limit of {limit} bytes (ulimit -f {blocks}), "
                            "below the {least} bytes (ulimit -f {leastBlocks}) that its web engine needs",
        .jobOverLimit = "The print job is larger than the file-size limit this program runs under, {limit} bytes "
                        "(ulimit -f {blocks}), and would be cut off",
        .pageNotLoaded = "The page could not be loaded",
        .pageNotLoadedInTime = "The page did not finish loading in time",
        .pageProcessEnded = "The web engine's process that showed the page ended",
    };
    return texts;
}

}  // namespace kvq
