#include "core/texts/FrameTexts.h"

#include "core/files/AtomicFile.h"
#include "core/pages/TextTemplate.h"
#include "core/texts/WriteErrorTexts.h"

namespace kvq {

std::optional<Notice> exportNotice(const FrameTexts& texts, const WriteErrorTexts& reasons, bool pageMade,
                                   const SaveResult& saved, const std::string& path)
{
    if (!pageMade)
        return Notice{NoticeKind::Error, texts.exportNotMade, Beep::Stop};
    const std::map<std::string, std::string> values{{"path", path}, {"reason", writeErrorReason(saved.error, reasons)}};
    switch (saved.state) {
    case SaveState::Saved: break;
    case SaveState::NotFlushed:
        return Notice{NoticeKind::Warning, fillPlaceholders(texts.exportedNotFlushed, values), Beep::Exclamation};
    case SaveState::Failed: return Notice{NoticeKind::Error, fillPlaceholders(texts.exportFailed, values), Beep::Stop};
    }
    return std::nullopt;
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
