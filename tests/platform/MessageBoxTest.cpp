// The toolkit's message box as the desktop stand-in builds it for the program's messages.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTimer>
#include <QVersionNumber>

#include <memory>
#include <optional>
#include <system_error>

#include "TestMain.h"
#include "core/files/ProjectFile.h"
#include "core/texts/Language.h"
#include "core/texts/ProjectFileTexts.h"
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
    const QString written = QString(message).remove(kZeroWidthSpace);
    QLabel* found = nullptr;
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (QString(label->text()).remove(kZeroWidthSpace) == written) {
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

// Where the message's character `at` is in the text the box shows, past the break marks the
// box added (the message holding none of its own).
int shownAt(const QString& shown, qsizetype at)
{
    qsizetype written = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown.at(i) != kZeroWidthSpace && written++ == at)
            return int(i);
    }
    return int(shown.size());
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

// The middle of the character `at` as the label draws it, in the label's coordinates: from a
// document laid out as the label lays out its own, centered in the label's height.
QPoint characterCenter(const QLabel& label, int at)
{
    QTextDocument document;
    document.setDefaultFont(label.font());
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    document.setDefaultTextOption(option);
    document.setPlainText(label.text());
    const QRect contents = label.contentsRect();
    document.setTextWidth(contents.width());
    const qreal top = contents.top() + std::max(0.0, (contents.height() - document.size().height()) / 2);
    const QTextBlock block = document.findBlock(at);
    const int inBlock = at - block.position();
    const QTextLine line = block.layout()->lineForTextPosition(inBlock);
    const QPointF origin = document.documentLayout()->blockBoundingRect(block).topLeft();
    const qreal x = (line.cursorToX(inBlock) + line.cursorToX(inBlock + 1)) / 2;
    return QPoint(int(contents.left() + origin.x() + x), int(top + origin.y() + line.y() + line.height() / 2));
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

// A path with folder names too long for a line of the box, that the line breaker cannot break.
QString longPath()
{
    return "/home/engineer/projects/NorthJunctionMorningPeakSecondCountOnTheMainStreetBetweenFifthAndSixthAvenue/"
           "FifthAvenueAndMainStreetEveningPeakWithMotorcyclesAndBicyclesCountedByHand/count.KVQ";
}

// The message of a project save that found no folder at `path`, in a build's words.
MessageRequest failedSaveMessage(const Language& language, const QString& path)
{
    const ProjectSaveResult result{{SaveState::Failed, std::make_error_code(std::errc::no_such_file_or_directory)},
                                   std::nullopt};
    const std::string message = language.projectFile->saveMessage(result, path.toStdString(), *language.writeErrors);
    return {QString::fromStdString(language.errorTitle), QString::fromStdString(message), MessageIcon::Stop};
}

enum class MenuChoice { Chosen, NoMenu, NoEntry };

// Opens the label's right-click menu and chooses its entry of that name ("select-all",
// "edit-copy").
MenuChoice chooseFromMenu(QLabel& label, const QString& entry)
{
    std::optional<MenuChoice> choice;
    QTimer::singleShot(0, &label, [&choice, entry] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            choice = MenuChoice::NoMenu;
            return;
        }
        QAction* action = menu->findChild<QAction*>(entry);
        choice = action && action->isEnabled() ? MenuChoice::Chosen : MenuChoice::NoEntry;
        if (choice == MenuChoice::Chosen)
            action->trigger();
        menu->close();
    });
    const QPoint at = label.contentsRect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, label.mapToGlobal(at));
    QApplication::sendEvent(&label, &event);
    if (!QTest::qWaitFor([&choice] { return choice && !QApplication::activePopupWidget(); }))
        return MenuChoice::NoEntry;
    return *choice;
}

// The text the label draws: its whole document, selected by its keys.
QString drawnText(QLabel& label)
{
    QTest::keyClick(&label, Qt::Key_A, Qt::ControlModifier);
    return label.selectedText().replace(QChar::ParagraphSeparator, '\n').remove(kZeroWidthSpace);
}

// Reads what a drag of the label's selection carries as the drop ends it: the drag is the
// label's child, and the toolkit lets it go once it is over.
class DragWatcher : public QObject {
public:
    explicit DragWatcher(QLabel& label) { label.installEventFilter(this); }

    std::optional<QString> carried;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        if (auto* drag = qobject_cast<QDrag*>(watched); drag && event->type() == QEvent::DeferredDelete)
            carried = drag->mimeData()->text();
        return QObject::eventFilter(watched, event);
    }
};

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

    // What is copied from a box is the message as written: without the break marks the box
    // adds to a long path, with any the message holds, whole or in part. Selecting puts the
    // same on the selection clipboard, where the platform has one.
    void aCopyIsTheMessageAsWritten_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("whole");
        for (bool english : {false, true}) {
            const QString build = english ? "English" : "Chinese";
            QTest::newRow(qPrintable(build + ", whole")) << english << longPath() << true;
            QTest::newRow(qPrintable(build + ", part")) << english << longPath() << false;
        }
        QTest::newRow("English, a break mark of its own, whole")
            << true << longPath().replace("SecondCount", "\u200BSecondCount") << true;
    }

    void aCopyIsTheMessageAsWritten()
    {
        QFETCH(bool, english);
        QFETCH(QString, path);
        QFETCH(bool, whole);
        const MessageRequest request = failedSaveMessage(english ? englishLanguage() : chineseLanguage(), path);
        const QString& message = request.text;
        std::unique_ptr<QMessageBox> box = makeMessageBox(nullptr, request);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QLabel* label = messageLabel(*box, message);
        QVERIFY(label);
        const QString shown = label->text();
        QVERIFY2(shown.count(kZeroWidthSpace) > message.count(kZeroWidthSpace), "the box breaks the path");

        QClipboard* clipboard = QApplication::clipboard();
        clipboard->setText("as it was");
        QString expected = message;
        if (whole) {
            QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
        } else {
            // From inside the path's first long folder name to inside the reason, across a line break.
            const qsizetype from = message.indexOf("Morning");
            const qsizetype to = message.indexOf('\n', message.indexOf(path)) + 4;
            expected = message.mid(from, to - from);
            label->setSelection(shownAt(shown, from), shownAt(shown, to) - shownAt(shown, from));
        }
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), expected);
        // Pasted where rich text goes, the same.
        QCOMPARE(QTextDocumentFragment::fromHtml(clipboard->mimeData()->html()).toPlainText(), expected);
        if (whole && clipboard->supportsSelection())
            QCOMPARE(clipboard->text(QClipboard::Selection), expected);
    }

    // Debian 12's toolkit gives a label of plain text no right-click menu (only a link gets
    // one), as the README says: a right click on the message offers nothing and copies nothing.
    // A later toolkit that gives the menu copies the message as written from it.
    void aRightClickOnTheMessage()
    {
        const MessageRequest request = failedSaveMessage(englishLanguage(), longPath());
        std::unique_ptr<QMessageBox> box = makeMessageBox(nullptr, request);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QLabel* label = messageLabel(*box, request.text);
        QVERIFY(label);
        QApplication::clipboard()->setText("as it was");
        const MenuChoice selectAll = chooseFromMenu(*label, "select-all");
        if (QLibraryInfo::version() < QVersionNumber(6, 5)) {
            QCOMPARE(selectAll, MenuChoice::NoMenu);
            QVERIFY(!label->hasSelectedText());
            QCOMPARE(QApplication::clipboard()->text(), QString("as it was"));
            return;
        }
        if (selectAll == MenuChoice::NoMenu)
            QSKIP("This toolkit gives a label of plain text no right-click menu either");
        QCOMPARE(selectAll, MenuChoice::Chosen);
        QCOMPARE(chooseFromMenu(*label, "edit-copy"), MenuChoice::Chosen);
        QCOMPARE(QApplication::clipboard()->text(), request.text);
    }

    // On this desktop the box has no copy of its own: Ctrl+C where the focus is, on its
    // button, leaves the clipboard as it was (the toolkit copies a whole box, break marks
    // and all, only on another desktop).
    void theBoxItselfCopiesNothing()
    {
        const MessageRequest request = failedSaveMessage(englishLanguage(), longPath());
        std::unique_ptr<QMessageBox> box = makeMessageBox(nullptr, request);
        box->show();
        box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box.get()));
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QVERIFY(button && box->isAncestorOf(button));
        QApplication::clipboard()->setText("as it was");
        QTest::keyClick(button, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("as it was"));
    }

    // A drag of the selected text (into a terminal, say) carries the message as written.
    void aDragCarriesTheMessageAsWritten()
    {
        if (QGuiApplication::platformName() != "offscreen")
            QSKIP("On a window system the drag waits for the real mouse to drop it");
        const MessageRequest request = failedSaveMessage(englishLanguage(), longPath());
        std::unique_ptr<QMessageBox> box = makeMessageBox(nullptr, request);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QLabel* label = messageLabel(*box, request.text);
        QVERIFY(label);
        // Clicked into, all selected, and the selection dragged from another character.
        QTest::mouseClick(label, Qt::LeftButton, {}, characterCenter(*label, 0));
        QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
        DragWatcher watcher(*label);
        const QPoint from = characterCenter(*label, 10);
        QTest::mousePress(label, Qt::LeftButton, {}, from);
        QTest::mouseMove(label, from + QPoint(0, QApplication::startDragDistance() + 2));
        QTRY_VERIFY(watcher.carried);
        QCOMPARE(*watcher.carried, request.text);
        QTest::mouseRelease(label, Qt::LeftButton, {}, from);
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
