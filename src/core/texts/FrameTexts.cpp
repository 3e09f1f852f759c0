/*
 * Turns the results of export, print and print preview into the notice the window shows, or into
 * none. It picks error or warning, the text and the beep. Export and print to a file share
 * fileNotice, which takes its wording from saveOutcomeMessage. Pages the engine could not make go
 * through notMade. previewNotice defers to printNotice whenever a print was started from the
 * preview. The file also fills the file-size-limit warning and splits hints at "|".
 */
#include "core/texts/FrameTexts.h"

#include "core/files/PrintResult.h"
#include "core/files/SaveAsResult.h"
#include "core/pages/TextTemplate.h"
#include "core/texts/WriteErrorTexts.h"

namespace kvq {

namespace {

// A file written for the user: nothing to say when saved, a warning when it may not be safe
// on disk yet, an error when it was not written.
std::optional<Notice> fileNotice(const SaveResult& saved, const std::string& path, const WriteErrorTexts& reasons,
                                 const std::string& failed, const std::string& notFlushed)
{
    if (saved.state == SaveState::Saved)
        return std::nullopt;
    const std::string message = saveOutcomeMessage(saved, path, reasons, failed, notFlushed);
    // The message is built before the state is checked: NotFlushed becomes a warning, and every
    // other unsaved state becomes an error.
    if (saved.state == SaveState::NotFlushed)
        return Notice{NoticeKind::Warning, message, Beep::Exclamation};
    return Notice{NoticeKind::Error, message, Beep::Stop};
}

// A failure in the build's words, with the system's reason on a line of its own where it gave one.
Notice notMade(const std::string& message, const std::error_code& reason, const WriteErrorTexts& reasons)
{
    // A false error_code means the system gave no reason, so the message stands alone without a
    // second line.
    return Notice{NoticeKind::Error, reason ? message + "\n" + writeErrorReason(reason, reasons) : message, Beep::Stop};
}

}  // namespace

std::optional<Notice> exportNotice(const FrameTexts& texts, const WriteErrorTexts& reasons,
                                   const SaveAsResult& exported, const std::string& path)
{
    // Only Written leaves the switch; the page was made, and the file's save state decides what is
    // said.
    switch (exported.ending) {
    case SaveAsResult::Ending::Cancelled: return std::nullopt;
    case SaveAsResult::Ending::PageNotMade: return notMade(texts.exportNotMade, exported.notMadeBecause, reasons);
    case SaveAsResult::Ending::Written: break;
    }
    return fileNotice(exported.saved, path, reasons, texts.exportFailed, texts.exportedNotFlushed);
}

std::optional<Notice> printNotice(const FrameTexts& texts, const WriteErrorTexts& reasons, const PrintResult& printed)
{
    switch (printed.ending) {
    case PrintResult::Ending::Cancelled:
    // Both Cancelled and Printed end silently.
    case PrintResult::Ending::Printed: return std::nullopt;
    case PrintResult::Ending::PagesNotMade: return notMade(texts.printFailed, printed.notMadeBecause, reasons);
    case PrintResult::Ending::BeyondTheReport:
        // A one-page report gets its own wording; otherwise pageCount fills {pages}, e.g. 3 gives
        // "3".
        return Notice{NoticeKind::Error,
                      printed.pageCount == 1
                          ? texts.printBeyondTheOnlyPage
                          : fillPlaceholders(texts.printBeyondTheReport, {{"pages", std::to_string(printed.pageCount)}}),
                      Beep::Stop};
    case PrintResult::Ending::ToFile: break;
    }
    // The path reported is printed.file, the file the print went to, since Print takes no path
    // argument.
    return fileNotice(printed.saved, printed.file, reasons, texts.printFileFailed, texts.printedNotFlushed);
}

std::optional<Notice> previewNotice(const FrameTexts& texts, const WriteErrorTexts& reasons,
                                    const PreviewResult& previewed)
{
    // A print started from the preview comes first: any ending but Cancelled, Printed included,
    // goes to printNotice, and the preview's own PagesNotMade is then not reported.
    if (previewed.printed.ending != PrintResult::Ending::Cancelled)
        return printNotice(texts, reasons, previewed.printed);
    if (previewed.ending == PreviewResult::Ending::PagesNotMade)
        return notMade(texts.previewFailed, previewed.notMadeBecause, reasons);
    return std::nullopt;
}

Notice fileSizeLimitNotice(const FrameTexts& texts, std::uint64_t limit, std::uint64_t least)
{
    // The placeholder values for limit and least come from fileSizeLimitValues.
    return Notice{NoticeKind::Warning,
                  fillPlaceholders(texts.fileSizeLimitBelowEngine, fileSizeLimitValues(limit, least)),
                  Beep::Exclamation};
}

std::string shortHint(const std::string& hint)
{
    // Only the first "|" splits the hint: "tip|status|more" gives "tip" here and "status|more"
    // from longHint.
    auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(0, bar);
}

std::string longHint(const std::string& hint)
{
    auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

}  // namespace kvq
