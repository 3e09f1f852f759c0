/*
 * Turns the error code of a failed save, export, print or page into the build's own reason text,
 * and builds the message a save shows. writeErrorReason sorts an error by category. The program's
 * PageError category goes to pageErrorReason. The system category goes by its raw number to
 * reasonText. Any other category goes to reasonText through its generic default condition.
 * Anything left unmatched falls back to otherError with the number. saveOutcomeMessage fills that
 * reason and the path into the caller's template, and fileSizeLimitValues supplies the
 * placeholders of the file-size-limit texts.
 */
#include "core/texts/WriteErrorTexts.h"

#include <cerrno>
#include <map>

#include "core/files/FileSizeLimit.h"
#include "core/files/PageError.h"
#include "core/pages/TextTemplate.h"

namespace kvq {

namespace {

// The text of an error number of the system, or null for one not foreseen.
const std::string* reasonText(int number, const WriteErrorTexts& texts)
{
    // Several numbers can share one text, as EACCES and EPERM do; a number not listed leaves the
    // switch and gets null.
    switch (number) {
    case ENOSPC: return &texts.noSpace;
    case EDQUOT: return &texts.quotaExceeded;
    case EACCES:
    case EPERM: return &texts.noPermission;
    case EROFS: return &texts.readOnlyFileSystem;
    case EIO: return &texts.ioError;
    case ENOENT: return &texts.notFound;
    case ENOTDIR: return &texts.notAFolder;
    case EISDIR: return &texts.isAFolder;
    case ENAMETOOLONG: return &texts.nameTooLong;
    case ELOOP: return &texts.linkLoop;
    case EEXIST: return &texts.alreadyExists;
    case EINVAL: return &texts.notAPlainFile;
    case EFBIG: return &texts.fileTooLarge;
    case EMFILE:
    case ENFILE: return &texts.tooManyOpenFiles;
    case ENOMEM: return &texts.noMemory;
    case EBUSY: return &texts.busy;
    case ETXTBSY: return &texts.runningProgram;
    case EXDEV: return &texts.otherDisk;
    case ESTALE: return &texts.stale;
    case ENXIO:
    case ENODEV: return &texts.noDevice;
    case EAGAIN: return &texts.tryAgain;
    case EINTR: return &texts.interrupted;
    case EBADF: return &texts.badHandle;
    case ENOTEMPTY: return &texts.folderNotEmpty;
    case EMLINK: return &texts.tooManyLinks;
    case ENOSYS:
    case EOPNOTSUPP: return &texts.notSupported;
    case ETIMEDOUT: return &texts.timedOut;
#ifdef EUCLEAN
    case EUCLEAN: return &texts.damagedFileSystem;
#endif
    }
    // Null makes writeErrorReason fall back to otherError with the error's number.
    return nullptr;
}

// The program's own reason, with the file-size limits filled in.
std::string pageErrorReason(PageError error, const WriteErrorTexts& texts)
{
    // Built before the switch, even for the reasons that use none of the values, and read through
    // fileSizeLimit() on each call, so the text gives the limit in force at the time of the
    // message.
    const std::map<std::string, std::string> values = fileSizeLimitValues(fileSizeLimit(), webEngineLeastFileSizeLimit);
    switch (error) {
    case PageError::fileSizeLimitBelowEngine: return fillPlaceholders(texts.limitBelowEngine, values);
    case PageError::jobOverFileSizeLimit: return fillPlaceholders(texts.jobOverLimit, values);
    case PageError::notLoaded: return texts.pageNotLoaded;
    case PageError::notLoadedInTime: return texts.pageNotLoadedInTime;
    case PageError::pageProcessEnded: return texts.pageProcessEnded;
    }
    // Reached by a value outside the five enumerators, since the enum comes from a cast of an
    // error_code value. For example, a value of 42 gives otherError with {code} set to "42".
    return fillPlaceholders(texts.otherError, {{"code", std::to_string(static_cast<int>(error))}});
}

}  // namespace

std::map<std::string, std::string> fileSizeLimitValues(std::optional<std::uint64_t> limit, std::uint64_t least)
{
    // Integer division rounds down. A limit of 2097152 bytes gives blocks "2048", and 1500 bytes
    // gives "1". With no limit, both {limit} and {blocks} are "-", while {least} and {leastBlocks}
    // are always numbers.
    constexpr std::uint64_t block = 1024;  // ulimit -f counts these
    return {
        {"limit", limit ? std::to_string(*limit) : "-"},
        {"blocks", limit ? std::to_string(*limit / block) : "-"},
        {"least", std::to_string(least)},
        {"leastBlocks", std::to_string(least / block)},
    };
}

std::string writeErrorReason(const std::error_code& error, const WriteErrorTexts& texts)
{
    // A zero error_code means success, so there is no reason to show.
    if (!error)
        return {};
    // Checked first because PageError values are not system error numbers and would match the
    // wrong texts in reasonText.
    if (error.category() == pageErrorCategory())
        return pageErrorReason(static_cast<PageError>(error.value()), texts);
    // The system's errors and the program's own (std::errc) are error numbers. The system's
    // are taken as they are: not every number (EDQUOT, ESTALE) has an std::errc to map to.
    const std::string* text = nullptr;
    // The else branch covers std::errc errors (generic category, whose default condition is
    // itself) and any category that maps to a generic condition. A category whose condition is not
    // generic leaves the text null.
    if (error.category() == std::system_category())
        text = reasonText(error.value(), texts);
    else if (const std::error_condition condition = error.default_error_condition();
             condition.category() == std::generic_category())
        text = reasonText(condition.value(), texts);
    // When no text is found, the fallback gives error.value(), the number in the error's own
    // category, not that of the mapped condition.
    if (text)
        return *text;
    return fillPlaceholders(texts.otherError, {{"code", std::to_string(error.value())}});
}

std::string saveOutcomeMessage(const SaveResult& saved, const std::string& path, const WriteErrorTexts& reasons,
                               const std::string& failed, const std::string& notFlushed)
{
    // The reason is worked out before the state is known, so it is also computed for a Saved
    // result, which then returns empty.
    const std::map<std::string, std::string> values{{"path", path}, {"reason", writeErrorReason(saved.error, reasons)}};
    switch (saved.state) {
    case SaveState::Saved: break;
    case SaveState::NotFlushed: return fillPlaceholders(notFlushed, values);
    case SaveState::Failed: return fillPlaceholders(failed, values);
    }
    // Reached for Saved, and for any state value outside the three listed.
    return {};
}

}  // namespace kvq
