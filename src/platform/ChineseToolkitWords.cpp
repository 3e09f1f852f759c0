#include "platform/ChineseToolkitWords.h"

#include <cstring>

namespace kvq {

namespace {

struct Word {
    const char* context;
    const char* source;
    const char* disambiguation;  // empty for none
    const char* words;           // UTF-8
};

// In the toolkit translation's own style: "雙面列印" as it says for "Duplex Printing", 長邊 and
// 短邊 for the long and short side, 資料夾 for a folder, paper names in Latin letters, as it
// writes Legal and "Ledger / ANSI B", envelopes as it writes "信封型 C5", and the preview's facing
// pages 對頁 where it says 封面, a book's cover.
constexpr Word words[] = {
    {"QPrintSettingsOutput", "Double Sided Printing", "", "雙面列印"},
    {"QPrintSettingsOutput", "Off", "", "關閉"},
    {"QPrintSettingsOutput", "Long side binding", "", "長邊裝訂"},
    {"QPrintSettingsOutput", "Short side binding", "", "短邊裝訂"},
    {"QPageSize", "Letter / ANSI A", "", "Letter / ANSI A"},
    {"QPageSize", "Envelope Chou 3", "", "信封型 Chou 3"},
    {"QPageSize", "Envelope Chou 4", "", "信封型 Chou 4"},
    {"QPageSize", "Envelope Invite", "", "信封型 Invite"},
    {"QPageSize", "Envelope Italian", "", "信封型 Italian"},
    {"QPageSize", "Envelope Kaku 2", "", "信封型 Kaku 2"},
    {"QPageSize", "Envelope Kaku 3", "", "信封型 Kaku 3"},
    {"QPrintPreviewDialog", "Show facing pages", "", "顯示對頁"},
    {"QAbstractFileIconProvider", "Folder", "All other platforms", "資料夾"},
};

bool same(const char* a, const char* b)
{
    return std::strcmp(a ? a : "", b) == 0;
}

}  // namespace

QString ChineseToolkitWords::translate(const char* context, const char* sourceText, const char* disambiguation,
                                       int) const
{
    for (const Word& word : words) {
        if (same(context, word.context) && same(sourceText, word.source) && same(disambiguation, word.disambiguation))
            return QString::fromUtf8(word.words);
    }
    return {};
}

bool ChineseToolkitWords::isEmpty() const
{
    return false;
}

}  // namespace kvq
