// The toolkit's message box as the desktop stand-in builds it for the program's messages.
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextLayout>

#include <memory>
#include <optional>

#include "TestMain.h"
#include "core/texts/Language.h"
#include "frame/MainWindow.h"
#include "platform/QtPlatform.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// A break opportunity the box may add to a long unbroken run; it shows nothing.
constexpr QChar kZeroWidthSpace(0x200B);

// The label of the box that shows the message: the one whose text, breaks aside, is the message.
QLabel* messageLabel(QMessageBox& box, const QString& message)
{
    QLabel* found = nullptr;
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (QString(label->text()).remove(kZeroWidthSpace) == message) {
            if (found)
                return nullptr;
            found = label;
        }
    }
    return found;
}

// The label's text as the label lays it out in its width: the widest line, the height, and
// where the given characters end (from the label's left and top edges).
struct LaidOutText {
    qreal widest = 0;
    qreal height = 0;
    QList<QPointF> ends;
};

LaidOutText layOut(const QLabel& label, const QList<int>& characters)
{
    const QString text = label.text();
    QTextLayout layout(text, label.font());
    QTextOption option;
    option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    const qreal width = label.contentsRect().width();
    LaidOutText laid;
    laid.ends.resize(characters.size());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, laid.height));
        laid.widest = std::max(laid.widest, line.naturalTextWidth());
        for (qsizetype i = 0; i < characters.size(); ++i) {
            const int at = characters[i];
            if (at >= line.textStart() && at < line.textStart() + line.textLength())
                laid.ends[i] = QPointF(line.cursorToX(at + 1), laid.height + line.height());
        }
        laid.height += line.height();
    }
    layout.endLayout();
    return laid;
}

// The line of a layout of `text` at `width` on which each of the given characters is.
QList<int> linesAt(const QString& text, const QFont& font, qreal width, const QList<qsizetype>& characters)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();
    QList<int> lines;
    for (qsizetype at : characters)
        lines.append(layout.lineForTextPosition(int(at)).lineNumber());
    return lines;
}

FrameRun::Options buildOptions(bool english)
{
    FrameRun::Options options;
    options.language = english ? &englishLanguage() : &chineseLanguage();
    return options;
}

// What opening a damaged project shows: the golden four-leg project with its line `number`
// (counted from 1) holding `line`. Nothing when it opens or shows no single message.
std::optional<MessageRequest> damagedProjectMessage(FrameRun& run, int number, const QByteArray& line)
{
    QList<QByteArray> lines = readBytes(goldenPath("fourleg.KVQ")).split('\n');
    if (lines.size() <= number)
        return std::nullopt;
    lines[number - 1] = line + '\r';
    const QString path = QDir(run.workFolder()).filePath("damaged.KVQ");
    writeBytes(path, lines.join('\n'));
    const std::size_t before = run.platform.messages.size();
    if (run.main->openProjectFile(path) != 0 || run.platform.messages.size() != before + 1)
        return std::nullopt;
    return run.platform.messages.back().request;
}

// 5000 bytes that are no UTF-8, each continuation byte in turn.
QByteArray everyStrayByte()
{
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += char(0x80 + i % 64);
    return bytes;
}

// The text the label draws: its whole document, selected by its keys.
QString drawnText(QLabel& label)
{
    QTest::keyClick(&label, Qt::Key_A, Qt::ControlModifier);
    return label.selectedText().replace(QChar::ParagraphSeparator, '\n').remove(kZeroWidthSpace);
}

}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    // A damaged project whose line 8 holds a long run: the message quotes it short, and the whole
    // message, with the quote's end and its ellipsis, is inside the box and the box on screen.
    void aLongQuoteWrapsInsideTheBox_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QByteArray>("line");
        const QByteArray stray(5000, '\x80');
        const QByteArray road = QString(200, QChar(0x8DEF)).toUtf8();
        const QByteArray digits(5000, '7');
        for (bool english : {false, true}) {
            const char* build = english ? "English" : "Chinese";
            QTest::newRow(qPrintable(QString("%1, 5000 stray bytes").arg(build))) << english << stray;
            QTest::newRow(qPrintable(QString("%1, every stray byte").arg(build))) << english << everyStrayByte();
            QTest::newRow(qPrintable(QString("%1, 200 wide characters").arg(build))) << english << road;
            QTest::newRow(qPrintable(QString("%1, 5000 digits").arg(build))) << english << digits;
        }
    }

    void aLongQuoteWrapsInsideTheBox()
    {
        QFETCH(bool, english);
        QFETCH(QByteArray, line);
        FrameRun run(buildOptions(english));
        const std::optional<MessageRequest> request = damagedProjectMessage(run, 8, line);
        QVERIFY(request);
        const QString message = request->text;
        // Quoted short: the quote closes after an ellipsis.
        const QString closing = english ? "\u2026\"" : "\u2026\u300D";
        QVERIFY2(message.contains(closing), qPrintable(message));
        QVERIFY2(message.size() < 200, qPrintable(message));

        std::unique_ptr<QMessageBox> box = makeMessageBox(run.main, *request);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QLabel* label = messageLabel(*box, message);
        QVERIFY2(label, "the box shows the message, no visible character added or lost");

        const QRect screen = box->screen()->availableGeometry();
        QVERIFY2(box->frameGeometry().width() <= screen.width(),
                 qPrintable(QString("box %1 wide on a screen of %2").arg(box->frameGeometry().width()).arg(screen.width())));
        QVERIFY(screen.contains(box->frameGeometry()));
        const QRect labelInBox(label->mapTo(box.get(), QPoint(0, 0)), label->size());
        QVERIFY(box->rect().contains(labelInBox));

        const QString shown = label->text();
        const int closingAt = int(shown.lastIndexOf(closing.back()));
        const int ellipsisAt = int(shown.lastIndexOf(QChar(0x2026), closingAt));
        const LaidOutText laid = layOut(*label, {ellipsisAt, closingAt});
        const QRect contents = label->contentsRect();
        QVERIFY2(laid.widest <= contents.width(),
                 qPrintable(QString("text %1 wide in a label of %2").arg(laid.widest).arg(contents.width())));
        QVERIFY2(laid.height <= contents.height(),
                 qPrintable(QString("text %1 high in a label of %2").arg(laid.height).arg(contents.height())));
        for (const QPointF& end : laid.ends) {
            QVERIFY(end.x() > 0 && end.x() <= contents.width());
            QVERIFY(end.y() > 0 && end.y() <= contents.height());
            const QPoint onScreen = label->mapToGlobal(contents.topLeft() + end.toPoint() - QPoint(1, 1));
            QVERIFY(screen.contains(onScreen));
        }
    }

    // At any width the label may take, a quote mark stays on the line of what it quotes: the
    // opening mark with the first quoted character, the ellipsis and the closing mark with
    // the last. The quotes are runs the line breaker cannot break, which the box breaks.
    void aQuoteMarkStaysWithWhatItQuotes_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QByteArray>("line");
        for (bool english : {false, true}) {
            const QString build = english ? "English" : "Chinese";
            QTest::newRow(qPrintable(build + ", stray bytes")) << english << QByteArray(5000, '\x80');
            QTest::newRow(qPrintable(build + ", every stray byte")) << english << everyStrayByte();
            QTest::newRow(qPrintable(build + ", digits")) << english << QByteArray(5000, '7');
        }
    }

    void aQuoteMarkStaysWithWhatItQuotes()
    {
        QFETCH(bool, english);
        QFETCH(QByteArray, line);
        FrameRun run(buildOptions(english));
        const std::optional<MessageRequest> request = damagedProjectMessage(run, 8, line);
        QVERIFY(request);
        std::unique_ptr<QMessageBox> box = makeMessageBox(run.main, *request);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QLabel* label = messageLabel(*box, request->text);
        QVERIFY(label);
        const QString shown = label->text();
        // The quote marks, the ellipsis and the quoted characters beside them, break marks aside.
        const auto next = [&shown](qsizetype at, int step) {
            do
                at += step;
            while (shown.at(at) == kZeroWidthSpace);
            return at;
        };
        const qsizetype opening = shown.indexOf(english ? QChar('"') : QChar(0x300C));
        const qsizetype closing = shown.lastIndexOf(english ? QChar('"') : QChar(0x300D));
        QVERIFY2(opening >= 0 && closing > opening, qPrintable(shown));
        const qsizetype first = next(opening, 1);
        const qsizetype ellipsis = next(closing, -1);
        const qsizetype last = next(ellipsis, -1);
        QCOMPARE(shown.at(ellipsis), QChar(0x2026));
        QVERIFY2(shown.mid(opening, closing - opening).contains(kZeroWidthSpace), "the box breaks the quote");
        for (int width = 8; width <= label->contentsRect().width(); ++width) {
            const QList<int> lines = linesAt(shown, label->font(), width, {opening, first, last, ellipsis, closing});
            if (lines[0] != lines[1] || lines[2] != lines[3] || lines[3] != lines[4]) {
                QFAIL(qPrintable(QString("%1 pixels wide, the opening mark and the first quoted character are on "
                                         "lines %2 and %3; the last quoted character, the ellipsis and the "
                                         "closing mark on lines %4, %5 and %6")
                                     .arg(width)
                                     .arg(lines[0])
                                     .arg(lines[1])
                                     .arg(lines[2])
                                     .arg(lines[3])
                                     .arg(lines[4])));
            }
        }
    }

    // A message is plain text whatever a file's value quoted in it looks like: the box draws
    // it character for character, its line breaks kept.
    void aMessageIsShownAsWritten_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QByteArray>("line19");  // of a damaged project opened, whose message is shown
        QTest::addColumn<QString>("message");    // shown when there is no such line
        for (bool english : {false, true}) {
            const QString build = english ? "English" : "Chinese";
            for (const char* line19 : {"<b>12</b> 75", "&lt;12&gt; 75"})
                QTest::newRow(qPrintable(build + ", " + line19)) << english << QByteArray(line19) << QString();
        }
        QTest::newRow("markup, then line breaks")
            << true << QByteArray()
            << "\"<b>12</b>\" on line 19 is not a valid speed.\nThe file was not opened.\n\n  Line 19";
    }

    void aMessageIsShownAsWritten()
    {
        QFETCH(bool, english);
        QFETCH(QByteArray, line19);
        QFETCH(QString, message);
        FrameRun run(buildOptions(english));
        MessageRequest request{"ERROR", message, MessageIcon::Stop};
        if (!line19.isEmpty()) {
            const std::optional<MessageRequest> opened = damagedProjectMessage(run, 19, line19);
            QVERIFY(opened);
            request = *opened;
            QVERIFY2(request.text.contains(QString::fromUtf8(line19.split(' ').first())), qPrintable(request.text));
        }
        std::unique_ptr<QMessageBox> box = makeMessageBox(run.main, request);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QLabel* label = messageLabel(*box, request.text);
        QVERIFY(label);
        QCOMPARE(drawnText(*label), request.text);
    }

    // Runs the line breaker can break, or short ones, are shown as they are.
    void otherMessagesAreShownAsTheyAre_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("short") << "Can't find file or File is unknown type!";
        QTest::newRow("a long path") << "The project was not saved: /home/engineer/projects/2026/north-junction/"
                                        "morning-peak/second-count/main-street-and-fifth-avenue.KVQ";
        QTest::newRow("Chinese") << QString::fromUtf8("專案檔已損壞，無法開啟：第 25 行的「6a」不是有效的流量（整數）");
        QTest::newRow("a quoted word") << "\"" + QString(30, '7') + "\u2026\" is not a valid volume.";
    }

    void otherMessagesAreShownAsTheyAre()
    {
        QFETCH(QString, message);
        std::unique_ptr<QMessageBox> box = makeMessageBox(nullptr, {"ERROR", message, MessageIcon::Stop});
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QLabel* label = messageLabel(*box, message);
        QVERIFY(label);
        QCOMPARE(label->text(), message);
    }
};

KVQ_WINDOW_TEST_MAIN(MessageBoxTest)
#include "MessageBoxTest.moc"
