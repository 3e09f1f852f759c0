#include "core/texts/FrameTexts.h"

#include "core/files/SaveAsResult.h"
#include "core/texts/WriteErrorTexts.h"

namespace kvq {

std::optional<Notice> exportNotice(const FrameTexts& texts, const WriteErrorTexts& reasons,
                                   const SaveAsResult& exported, const std::string& path)
{
    switch (exported.ending) {
    case SaveAsResult::Ending::Cancelled: return std::nullopt;
    case SaveAsResult::Ending::PageNotMade: return Notice{NoticeKind::Error, texts.exportNotMade, Beep::Stop};
    case SaveAsResult::Ending::Written: break;
    }
    const SaveResult& saved = exported.saved;
    if (saved.state == SaveState::Saved)
        return std::nullopt;
    const std::string message = saveOutcomeMessage(saved, path, reasons, texts.exportFailed, texts.exportedNotFlushed);
    if (saved.state == SaveState::NotFlushed)
        return Notice{NoticeKind::Warning, message, Beep::Exclamation};
    return Notice{NoticeKind::Error, message, Beep::Stop};
}

std::string shortHint(const std::string& hint)
{
    auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(0, bar);
}

std::string longHint(const std::string& hint)
{
    auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

}  // namespace kvq
