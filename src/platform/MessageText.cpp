#include "platform/MessageText.h"

#include <QBuffer>
#include <QChildEvent>
#include <QClipboard>
#include <QDrag>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>

#include <utility>

namespace kvq {

namespace {

constexpr QChar kZeroWidthSpace(0x200B);

bool opensQuote(QChar c)
{
    return c == '"' || c == '\'' || c.category() == QChar::Punctuation_Open ||
           c.category() == QChar::Punctuation_InitialQuote;
}

bool closesQuote(QChar c)
{
    return c == '"' || c == '\'' || c == QChar(0x2026) || c.category() == QChar::Punctuation_Close ||
           c.category() == QChar::Punctuation_FinalQuote;
}

}  // namespace

MessageText::MessageText(const QString& message, const QFontMetricsF& metrics, qreal width)
    : message_(message)
{
    QList<qsizetype> from;  // for each character of the shown text, where it starts in the message
    const auto keep = [&](qsizetype start, qsizetype length) {
        shown_ += QStringView(message).sliced(start, length);
        for (qsizetype i = 0; i < length; ++i)
            from.append(start + i);
    };
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, message);
    qsizetype start = 0;
    for (qsizetype end = lines.toNextBoundary(); end != -1; start = end, end = lines.toNextBoundary()) {
        const QString run = message.mid(start, end - start);
        if (metrics.horizontalAdvance(run) <= width) {
            keep(start, run.size());
            continue;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, run);
        qsizetype at = 0;
        for (qsizetype next = characters.toNextBoundary(); next != -1; at = next, next = characters.toNextBoundary()) {
            const QChar first = run.at(at);
            if (at > 0) {
                const QChar before = run.at(at - 1);
                if (!before.isSpace() && !first.isSpace() && !opensQuote(before) && !closesQuote(first)) {
                    shown_ += kZeroWidthSpace;
                    from.append(start + at);
                }
            }
            keep(start + at, next - at);
        }
    }
    // The toolkit's text document takes CR LF as one line break, at one position.
    for (qsizetype i = 0; i < shown_.size(); ++i) {
        writtenAt_.append(from.at(i));
        if (shown_.at(i) == '\r' && i + 1 < shown_.size() && shown_.at(i + 1) == '\n')
            ++i;
    }
    writtenAt_.append(message.size());
}

std::optional<QString> MessageText::written(qsizetype start, qsizetype length) const
{
    if (start < 0 || length < 0 || start + length >= writtenAt_.size())
        return std::nullopt;
    const qsizetype from = writtenAt_.at(start);
    return message_.mid(from, writtenAt_.at(start + length) - from);
}

namespace {

// Gives `data` the text in each of `formats` that the toolkit's copy of a text offers (plain
// text, HTML, OpenDocument), and drops any other.
void putText(QMimeData& data, const QStringList& formats, const QString& text)
{
    const QTextDocumentFragment fragment = QTextDocumentFragment::fromPlainText(text);
    for (const QString& format : formats) {
        if (format == u"text/plain") {
            data.setText(text);
        } else if (format == u"text/html") {
            data.setHtml(fragment.toHtml());
        } else if (format == u"application/vnd.oasis.opendocument.text") {
            QBuffer document;
            QTextDocumentWriter writer(&document, "ODF");
            if (writer.write(fragment))
                data.setData(format, document.data());
            else
                data.removeFormat(format);
        } else {
            data.removeFormat(format);
        }
    }
}

// Puts the message as written in place of the toolkit's copy of the label's selection: on the
// clipboard (its keys, its menu), on the selection clipboard (selecting) and in a drag. A copy
// is known as the label's by being what the toolkit makes of the label's selection; anything
// else on the clipboard is left alone.
class CopiesAsWritten : public QObject {
public:
    CopiesAsWritten(QLabel& label, MessageText text)
        : QObject(&label), label_(label), text_(std::move(text))
    {
        connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &CopiesAsWritten::clipboardChanged);
        label.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The label drags its selection with a drag object it makes its child and hands the
        // copy right after; the copy is read only once the drag has started.
        if (event->type() == QEvent::ChildAdded) {
            QPointer<QObject> child = static_cast<QChildEvent*>(event)->child();
            QMetaObject::invokeMethod(
                this,
                [this, child] {
                    if (auto* drag = qobject_cast<QDrag*>(child.data()))
                        dragStarted(*drag);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The message behind `copied`, or nothing when `copied` is not the toolkit's copy of the
    // label's selection or already holds the message as written.
    std::optional<QString> writtenFor(const QString& copied) const
    {
        if (!label_.hasSelectedText() || label_.text() != text_.shown())
            return std::nullopt;
        const int start = label_.selectionStart();
        const int end = start + int(label_.selectedText().size());
        const std::optional<QString> written = text_.written(start, end - start);
        QTextDocument document;
        document.setPlainText(text_.shown());
        if (!written || start < 0 || end >= document.characterCount())
            return std::nullopt;
        QTextCursor selection(&document);
        selection.setPosition(start);
        selection.setPosition(end, QTextCursor::KeepAnchor);
        if (QTextDocumentFragment(selection).toPlainText() != copied || *written == copied)
            return std::nullopt;
        return written;
    }

    void clipboardChanged(QClipboard::Mode mode)
    {
        if (!label_.hasSelectedText())
            return;
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QMimeData* copied = clipboard->mimeData(mode);
        if (!copied || !copied->hasText())
            return;
        if (const std::optional<QString> written = writtenFor(copied->text())) {
            auto* data = new QMimeData;
            putText(*data, copied->formats(), *written);
            clipboard->setMimeData(data, mode);
        }
    }

    void dragStarted(QDrag& drag)
    {
        QMimeData* data = drag.mimeData();
        if (!data || !data->hasText())
            return;
        if (const std::optional<QString> written = writtenFor(data->text()))
            putText(*data, data->formats(), *written);
    }

    QLabel& label_;
    const MessageText text_;
};

}  // namespace

void MessageText::showIn(QMessageBox& box) const
{
    box.setTextFormat(Qt::PlainText);
    box.setText(shown_);
    QLabel* label = nullptr;
    for (QLabel* candidate : box.findChildren<QLabel*>()) {
        if (candidate->text() == shown_) {
            if (label)
                return;
            label = candidate;
        }
    }
    // The map back counts positions as the label's document does.
    QTextDocument document;
    document.setPlainText(shown_);
    if (label && document.characterCount() == writtenAt_.size())
        new CopiesAsWritten(*label, *this);
}

}  // namespace kvq
