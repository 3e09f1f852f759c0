#pragma once

#include <optional>

#include <QList>
#include <QString>

class QFontMetricsF;
class QMessageBox;

namespace kvq {

// A message as a message box shows it, and the way back from what the box shows to the
// message as written.
//
// An unbroken run wider than the box's text (a long path, a quoted value of stray bytes or
// digits) gets invisible break opportunities (U+200B) between its characters, so that the
// box wraps it inside itself; a quote mark stays with the character it quotes.
class MessageText {
public:
    MessageText(const QString& message, const QFontMetricsF& metrics, qreal width);

    const QString& shown() const { return shown_; }

    // The part of the message that the shown text's [start, start + length) stands for:
    // without the break marks added for showing, with any the message holds. Counted in
    // the positions of the toolkit's text document of the shown text; none outside it.
    std::optional<QString> written(qsizetype start, qsizetype length) const;

    // Shows the text in `box` as plain text, and keeps whatever is copied from it the
    // message as written: to the clipboard (the keys or the label's menu), to the selection
    // clipboard (selecting) or in a drag of the selection. Where the box's label is not
    // found by what it shows, copies stay the toolkit's own.
    void showIn(QMessageBox& box) const;

private:
    QString message_;
    QString shown_;
    // For each position of the shown text's document, and for its end, where it starts in
    // the message.
    QList<qsizetype> writtenAt_;
};

}  // namespace kvq
