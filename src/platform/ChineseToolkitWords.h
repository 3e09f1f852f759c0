#pragma once

#include <QTranslator>

namespace kvq {

// The Chinese build's own words for the few toolkit texts that Debian's Traditional-Chinese
// translation of the toolkit leaves in English or gets wrong: the print dialog's double-sided
// printing, the Letter paper size (not an envelope) and six envelopes, the preview's facing pages
// and a folder's type in the file dialogs.
// Installed after the toolkit's translation, so that these words win; it translates nothing else.
class ChineseToolkitWords : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;
};

}  // namespace kvq
