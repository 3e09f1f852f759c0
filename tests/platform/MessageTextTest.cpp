// The way back from the text a message box shows, with the break marks it adds to long runs,
// to the message as written: what a copy of a selection of the shown text holds.
#include <QApplication>
#include <QFontMetricsF>
#include <QTest>
#include <QTextDocument>

#include <optional>

#include "TestMain.h"
#include "platform/MessageText.h"

using namespace kvq;

namespace {

constexpr QChar kZeroWidthSpace(0x200B);

// A width no run fits in, so that each run gets break marks between its characters (where no
// space is beside them), and one every run fits in, so that none does.
constexpr qreal kNarrow = 0;
constexpr qreal kWide = 1e6;

MessageText messageText(const QString& message, qreal width)
{
    return MessageText(message, QFontMetricsF(QApplication::font()), width);
}

// The rows write each break mark the box adds as '|'; a mark the message holds is written as itself.
QString marked(QString shown)
{
    return shown.replace('|', kZeroWidthSpace);
}

// What a selection stands for, quoted, or that it stands for nothing.
QString described(const std::optional<QString>& written)
{
    return written ? '"' + *written + '"' : QString("nothing: outside the text");
}

}  // namespace

class MessageTextTest : public QObject {
    Q_OBJECT

private slots:
    // The shown text, and its positions as the toolkit's text document counts them: the whole
    // document stands for the whole message, and nothing lies beyond it.
    void showsTheMessageWithBreakMarks_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two runs") << "abc de" << kNarrow << "a|b|c d|e";
        QTest::newRow("a mark of its own") << "a\u200Bb" << kNarrow << "a|\u200Bb";
        QTest::newRow("CR LF") << "ab\r\ncd" << kNarrow << "a|b\r\nc|d";
        QTest::newRow("runs that fit") << "abc de" << kWide << "abc de";
    }

    void showsTheMessageWithBreakMarks()
    {
        QFETCH(QString, message);
        QFETCH(qreal, width);
        QFETCH(QString, shown);
        const MessageText text = messageText(message, width);
        QCOMPARE(text.shown(), marked(shown));
        QTextDocument document;
        document.setPlainText(text.shown());
        const qsizetype positions = document.characterCount() - 1;  // without the document's own end
        QCOMPARE(text.written(0, positions), message);
        QVERIFY(!text.written(0, positions + 1));
    }

    // A selection [start, start + length) of the shown text's positions, and what it stands for.
    void mapsASelectionToTheMessage_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<std::optional<QString>>("written");
        using Written = std::optional<QString>;

        // Shown "a|b|c d|e": a 0, marks 1 and 3, b 2, c 4, space 5, d 6, mark 7, e 8, end 9.
        const QString runs = "abc de";
        QTest::newRow("whole") << runs << kNarrow << 0 << 9 << Written("abc de");
        QTest::newRow("starting on a mark") << runs << kNarrow << 1 << 2 << Written("b");
        QTest::newRow("starting right after a mark") << runs << kNarrow << 2 << 1 << Written("b");
        QTest::newRow("ending right before a mark") << runs << kNarrow << 0 << 1 << Written("a");
        QTest::newRow("ending right after a mark") << runs << kNarrow << 0 << 2 << Written("a");
        QTest::newRow("ending right after the last mark") << runs << kNarrow << 4 << 4 << Written("c d");
        QTest::newRow("a mark alone") << runs << kNarrow << 3 << 1 << Written("");
        QTest::newRow("across several marks") << runs << kNarrow << 1 << 7 << Written("bc d");
        QTest::newRow("from a mark to a mark") << runs << kNarrow << 3 << 5 << Written("c d");
        QTest::newRow("the last character") << runs << kNarrow << 8 << 1 << Written("e");
        QTest::newRow("empty, on a mark") << runs << kNarrow << 1 << 0 << Written("");
        QTest::newRow("empty, right after a mark") << runs << kNarrow << 2 << 0 << Written("");
        QTest::newRow("empty, at the end") << runs << kNarrow << 9 << 0 << Written("");
        QTest::newRow("one past the end") << runs << kNarrow << 0 << 10 << Written();
        QTest::newRow("starting at the end") << runs << kNarrow << 9 << 1 << Written();
        QTest::newRow("starting past the end") << runs << kNarrow << 10 << 0 << Written();
        QTest::newRow("starting before the text") << runs << kNarrow << -1 << 2 << Written();
        QTest::newRow("a negative length") << runs << kNarrow << 2 << -1 << Written();

        // Shown "a|Zb", Z the message's own mark: a 0, the added mark 1, Z 2, b 3, end 4.
        const QString own = "a\u200Bb";
        QTest::newRow("own mark, whole") << own << kNarrow << 0 << 4 << Written(own);
        QTest::newRow("own mark alone") << own << kNarrow << 2 << 1 << Written("\u200B");
        QTest::newRow("added mark alone, beside an own") << own << kNarrow << 1 << 1 << Written("");
        QTest::newRow("both marks") << own << kNarrow << 1 << 2 << Written("\u200B");
        QTest::newRow("ending on the own mark") << own << kNarrow << 0 << 3 << Written("a\u200B");
        QTest::newRow("starting on the own mark") << own << kNarrow << 2 << 2 << Written("\u200Bb");

        // Shown "a|b<CR LF>c|d", the line break one position: a 0, mark 1, b 2, break 3, c 4,
        // mark 5, d 6, end 7.
        const QString lines = "ab\r\ncd";
        QTest::newRow("line break, whole") << lines << kNarrow << 0 << 7 << Written(lines);
        QTest::newRow("the line break alone") << lines << kNarrow << 3 << 1 << Written("\r\n");
        QTest::newRow("mark to mark across the line break") << lines << kNarrow << 1 << 5 << Written("b\r\nc");
        QTest::newRow("ending right after the line break") << lines << kNarrow << 2 << 2 << Written("b\r\n");
        QTest::newRow("line break, one past the end") << lines << kNarrow << 0 << 8 << Written();

        // Runs that fit: no mark, each position its own character.
        QTest::newRow("no mark, part") << runs << kWide << 1 << 3 << Written("bc ");
        QTest::newRow("no mark, whole") << runs << kWide << 0 << 6 << Written(runs);
        QTest::newRow("no mark, one past the end") << runs << kWide << 0 << 7 << Written();
    }

    void mapsASelectionToTheMessage()
    {
        QFETCH(QString, message);
        QFETCH(qreal, width);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(std::optional<QString>, written);
        QCOMPARE(described(messageText(message, width).written(start, length)), described(written));
    }
};

KVQ_WINDOW_TEST_MAIN(MessageTextTest)
#include "MessageTextTest.moc"
