/*
 * Drives the PCE table dialog of a full program run through its widgets, as a user would. Each
 * slot builds its own FrameRun, sometimes in English or without some data files, then types into
 * grid cells, clicks the dialog's buttons by object name, and checks three things: the bytes of
 * KVQPcu.ini in the run's working folder, the messages and beeps the scripted platform recorded,
 * and the table path the main window holds. FlushSeam makes the flush of the new file or of its
 * folder fail with a chosen errno. withSearchPath sets PATH around the Exit click that searches
 * for a table. kShippedSaved is the byte form a save of the unedited shipped table must produce.
 */
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "FlushSeam.h"
#include "TestMain.h"
#include "../tjunction/TJunctionFixture.h"
#include "app/ProgramWindows.h"
#include "core/computation/LookupTable.h"
#include "core/texts/Language.h"
#include "frame/MainWindow.h"
#include "worksheet/PceTableDialog.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// The shipped table as the grid shows it and a save writes it.
const QByteArray kShippedSaved = "-6 0.8 1 1.2 0.3\r\n-4 0.8 1 1.2 0.3\r\n-2 0.9 1.2 1.5 0.4\r\n0 1 1.5 2 0.5\r\n"
                                 "2 1.2 2 3 0.6\r\n4 1.4 3 6 0.7\r\n6 1.6 4 9 0.8\r\n";

// Looked up again on every call, so each test reaches the dialog of the FrameRun it has just built
// rather than one from an earlier slot.
PceTableDialog* dialog()
{
    return programWindows().pceTableDialog;
}

QTableWidget* grid()
{
    // Found by object name "sgr"; callers dereference the result without checking it.
    return dialog()->findChild<QTableWidget*>("sgr");
}

void click(const char* name)
{
    auto* button = dialog()->findChild<QPushButton*>(name);
    // QVERIFY2 returns only from this helper. A missing button is recorded as a failure and the
    // click is skipped, but the calling test goes on.
    QVERIFY2(button, name);
    button->click();
}

// The texts of grid rows 1 to 7 (table rows 0 to 6), row by row.
QStringList rowTexts(int row)
{
    QStringList texts;
    // A cell without an item shows as "<no item>", so a failed comparison names the cell instead
    // of crashing on a null item.
    for (int column = 0; column < 5; ++column)
        texts << (grid()->item(row, column) ? grid()->item(row, column)->text() : QString("<no item>"));
    return texts;
}

// Edits a cell as a user does: F2 opens its editor, the text replaces the old one, Enter commits.
void typeInCell(int row, int column, const QString& text)
{
    QTableWidget* g = grid();
    // The grid needs focus and a current cell before F2 opens an editor on that cell.
    g->setFocus();
    g->setCurrentCell(row, column);
    QTest::keyClick(g, Qt::Key_F2);
    // While the editor is open, indexWidget returns it; without an open editor this is null and
    // the helper stops here.
    auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(g->model()->index(row, column)));
    QVERIFY(editor);
    // Selecting all and deleting first makes the cell end up exactly as the given text, even when
    // that text is empty.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    // The 400- and 5,000-character rows exceed 100 characters and are inserted at once instead of
    // typed key by key.
    if (text.size() > 100)
        editor->insert(text);  // a long text arrives as a paste
    else
        QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Waits for the commit, then for the editor to close, so the next edit or click never meets an
    // open editor.
    QTRY_COMPARE(g->item(row, column)->text(), text);
    QTRY_VERIFY(!g->indexWidget(g->model()->index(row, column)));
}

// Messages shown since `from`.
std::vector<ScriptedPlatform::Message> messagesSince(const FrameRun& run, std::size_t from)
{
    // from must not exceed the current count of messages; the cast is needed for iterator
    // arithmetic.
    return {run.platform.messages.begin() + static_cast<std::ptrdiff_t>(from), run.platform.messages.end()};
}

// Runs with PATH set to `value`, then restores it.
template <typename F>
void withSearchPath(const QByteArray& value, F action)
{
    // An empty value leaves no folder for Exit's search beyond the working folder, as the tests
    // that pass "" expect.
    const QByteArray previous = qgetenv("PATH");
    qputenv("PATH", value);
    action();
    qputenv("PATH", previous);
}

}  // namespace

// Each slot constructs its own FrameRun; the helpers in the anonymous namespace always reach that
// run's dialog through programWindows().
class PceTableDialogTest : public QObject {
    Q_OBJECT

private slots:
    void createdAtStartUpWithTheCurrentTable_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QStringList>("buttons");
        // The build's language decides the caption, the five headers and the three button texts,
        // and nothing else checked here.
        QTest::newRow("Chinese") << false << "小客車當量值設定"
                                 << QStringList{"坡度", "小型車", "大型車", "聯結車", "機踏車"}
                                 << QStringList{"預設值", "儲存", "關閉"};
        QTest::newRow("English") << true << "PCE Setup"
                                 << QStringList{"Grade", "Car", "Bus", "Trailer", "Motorcycle"}
                                 << QStringList{"Default", "Save", "Exit"};
    }

    void createdAtStartUpWithTheCurrentTable()
    {
        QFETCH(bool, english);
        QFETCH(QString, caption);
        QFETCH(QStringList, headers);
        QFETCH(QStringList, buttons);
        FrameRun::Options options;
        options.language = english ? &englishLanguage() : &chineseLanguage();
        FrameRun run(options);
        // The dialog exists right after start-up but is not shown until asked.
        QVERIFY(dialog());
        QVERIFY(!dialog()->isVisible());
        QCOMPARE(dialog()->windowTitle(), caption);
        // The dialog has a fixed starting size of 350 by 310.
        QCOMPARE(dialog()->size(), QSize(350, 310));
        QCOMPARE(grid()->rowCount(), 7);
        QCOMPARE(grid()->columnCount(), 5);
        // With the vertical header hidden, the grade column is the first column the user sees.
        QVERIFY(grid()->verticalHeader()->isHidden());
        for (int column = 0; column < 5; ++column)
            QCOMPARE(grid()->horizontalHeaderItem(column)->text(), headers[column]);
        QCOMPARE(dialog()->findChild<QPushButton*>("btn_def")->text(), buttons[0]);
        QCOMPARE(dialog()->findChild<QPushButton*>("btn_save")->text(), buttons[1]);
        QCOMPARE(dialog()->findChild<QPushButton*>("btn_close")->text(), buttons[2]);
        QVERIFY(dialog()->findChild<QLabel*>("Label1"));
        // Row 0 and row 6 match the first and last lines of kShippedSaved.
        QCOMPARE(rowTexts(0), (QStringList{"-6", "0.8", "1", "1.2", "0.3"}));
        QCOMPARE(rowTexts(6), (QStringList{"6", "1.6", "4", "9", "0.8"}));
        // Nothing but the Chinese build's display-mode offer.
        QCOMPARE(run.platform.messages.size(), english ? 0u : 1u);
        QVERIFY(run.platform.beeps.empty());
    }

    void showsWithoutBlockingAndComesToTheFront()
    {
        FrameRun run;
        dialog()->show();
        dialog()->openerKind_ = 1;
        QVERIFY(dialog()->isVisible());
        // The dialog is modeless, so no modal widget blocks the main window while it is open.
        QVERIFY(!dialog()->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        // Activating the main window first lets the second show() prove that showing an already
        // visible dialog brings it to the front.
        run.main->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(run.main));
        dialog()->show();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(dialog()));
        // Hidden and shown again, it keeps the texts the user left.
        typeInCell(0, 1, "0.85");
        // close() only hides the dialog: the edited cell survives and is shown again unchanged.
        dialog()->close();
        QVERIFY(!dialog()->isVisible());
        dialog()->show();
        QCOMPARE(grid()->item(0, 1)->text(), QString("0.85"));
    }

    void leftOpenItDoesNotKeepTheProgramRunning()
    {
        FrameRun run;
        dialog()->show();
        // The event loop ends by itself once the main window has closed.
        QTimer kept;
        kept.setSingleShot(true);
        connect(&kept, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        kept.start(5000);
        // Queued with a zero delay, the close runs only once exec() has started the event loop.
        QTimer::singleShot(0, run.main, [&run] { run.main->close(); });
        // 0 means the loop ended on its own after the main window closed, before the watchdog
        // fired.
        QCOMPARE(QApplication::exec(), 0);
        // Stopped so it cannot fire into the event loop of a later slot.
        kept.stop();
        QVERIFY(!run.main->isVisible());
    }

    void saveWritesTheGridIntoTheWorkingFolder()
    {
        FrameRun run;
        dialog()->show();
        // Three edits: the last column of row 0, the grade of row 3, and a value padded with
        // spaces in row 6.
        typeInCell(0, 4, "0.35");
        typeInCell(3, 0, "0.5");
        typeInCell(6, 3, " 9.5 ");
        std::size_t before = run.platform.messages.size();
        click("btn_save");

        // The expected file is derived from the shipped bytes: 0.3 becomes 0.35 on the first line,
        // grade 0 becomes 0.5 on the fourth line, and 9 becomes 9.5 on the last line, where the
        // padding " 9.5 " was trimmed.
        QByteArray expected = kShippedSaved;
        expected.replace("-6 0.8 1 1.2 0.3\r\n-4", "-6 0.8 1 1.2 0.35\r\n-4");
        expected.replace("\r\n0 1 1.5 2 0.5", "\r\n0.5 1 1.5 2 0.5");
        expected.replace("6 1.6 4 9 0.8", "6 1.6 4 9.5 0.8");
        QCOMPARE(readBytes(QDir(run.workFolder()).filePath("KVQPcu.ini")), expected);
        // No file whose name contains "tmp" is left beside the table after the save.
        QCOMPARE(QDir(run.workFolder()).entryList(QDir::Files | QDir::Hidden).filter("tmp"), QStringList());
        // The grid shows what the file holds.
        QCOMPARE(grid()->item(6, 3)->text(), QString("9.5"));

        auto shown = messagesSince(run, before);
        // Exactly one message follows the save: the Chinese saved notice, with an exclamation
        // icon, an OK button and no beep.
        QCOMPARE(shown.size(), 1u);
        QCOMPARE(shown[0].request.title, QString("Attention"));
        QCOMPARE(shown[0].request.text, QString("儲存完畢!需自下次開啟軟體時才會被讀取!"));
        QCOMPARE(shown[0].request.icon, MessageIcon::Exclamation);
        QCOMPARE(shown[0].request.buttons, MessageButtons::Ok);
        QVERIFY(run.platform.beeps.empty());
    }

    void savedNoticeOfTheEnglishBuild()
    {
        FrameRun::Options options;
        options.language = &englishLanguage();
        FrameRun run(options);
        // Saving without any edit writes the shipped table byte for byte, with CRLF line ends.
        click("btn_save");
        QCOMPARE(run.platform.messageTexts(),
                 QStringList{"The table has saved!It will be read at next time to open this program!"});
        QCOMPARE(run.platform.messages.back().request.title, QString("Attention"));
        QCOMPARE(readBytes(QDir(run.workFolder()).filePath("KVQPcu.ini")), kShippedSaved);
    }

    void refusedGridWritesNothing_data()
    {
        // Rows marked conversionError fail text-to-number conversion. The other rows pass
        // conversion but fail the dialog's own checks: the value must fit a float, every
        // equivalent must be greater than 0, and grades must rise from row to row.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("conversionError");
        QTest::newRow("empty") << 2 << 1 << "" << "'' is not a valid floating point value" << true;
        QTest::newRow("letters") << 0 << 0 << "abc" << "'abc' is not a valid floating point value" << true;
        QTest::newRow("decimal comma") << 5 << 4 << "0,7" << "'0,7' is not a valid floating point value" << true;
        // Messages count rows from 1: grid row 4 appears as row 5. 1e39 is above the largest
        // float, about 3.4e38.
        QTest::newRow("beyond float") << 4 << 2 << "1e39" << "表格未儲存：第 5 列的「1e39」超出可存入表格的數值範圍"
                                      << false;
        // Beyond a double too, it is the same kind of refusal.
        const QString nines(400, '9');
        // The 400-character text is quoted by its first 59 characters followed by U+2026.
        QTest::newRow("400 nines") << 1 << 0 << nines
                                   << "表格未儲存：第 2 列的「" + nines.left(59) + QChar(0x2026) +
                                          "」超出可存入表格的數值範圍"
                                   << false;
        // The message names the column by its header: column 2 is the third header.
        QTest::newRow("equivalent 0") << 3 << 2 << "0" << "表格未儲存：第 4 列大型車的當量值「0」須大於 0" << false;
        // Row 1 set to -8 is not greater than row 0's -6, so the grade order check refuses it.
        QTest::newRow("grades out of order") << 1 << 0 << "-8"
                                             << "表格未儲存：坡度須由上而下遞增，第 2 列的坡度「-8」不大於上一列" << false;
        // A long cell is quoted by its first 59 characters and an ellipsis.
        const QString ellipsis(QChar(0x2026));
        QTest::newRow("5,000 letters") << 0 << 1 << QString(5000, 'x')
                                       << "'" + QString(59, 'x') + ellipsis + "' is not a valid floating point value"
                                       << true;
        // "0." followed by 4998 zeros makes 5,000 characters. It converts to 0, so it is refused
        // by the greater-than-0 check and quoted in its truncated form.
        const QString zero = "0." + QString(4998, '0');
        QTest::newRow("a zero of 5,000 characters")
            << 3 << 2 << zero << "表格未儲存：第 4 列大型車的當量值「" + zero.left(59) + ellipsis + "」須大於 0" << false;
    }

    void refusedGridWritesNothing()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(bool, conversionError);
        FrameRun run;
        const QString table = QDir(run.workFolder()).filePath("KVQPcu.ini");
        const QByteArray old = readBytes(table);
        dialog()->show();
        typeInCell(row, column, text);
        std::size_t before = run.platform.messages.size();
        click("btn_save");

        auto shown = messagesSince(run, before);
        // A refused save shows only the refusal; the saved notice never follows it.
        QCOMPARE(shown.size(), 1u);  // no notice follows
        QCOMPARE(shown[0].request.text, message);
        QCOMPARE(shown[0].request.icon, MessageIcon::Stop);
        // Conversion errors come from the application's standard box, titled with the app title
        // and without a beep. The dialog's own refusals use the error title and a Stop beep before
        // the message.
        if (conversionError) {
            // The application's standard error box.
            QCOMPARE(shown[0].request.title, QString::fromStdString(chineseLanguage().appTitle));
            QVERIFY(run.platform.beeps.empty());
        } else {
            QCOMPARE(shown[0].request.title, QString("錯誤訊息視窗"));
            QCOMPARE(shown[0].beepBefore, Beep::Stop);
        }
        // Neither the file nor the user's text in the cell changes when a save is refused.
        QCOMPARE(readBytes(table), old);
        QCOMPARE(grid()->item(row, column)->text(), text);
    }

    void failedSaveIsReportedAndNeverAnnounced()
    {
        FrameRun run;
        const QString table = QDir(run.workFolder()).filePath("KVQPcu.ini");
        const QByteArray old = readBytes(table);
        // Removing all write permission makes the write of the table fail.
        QFile::setPermissions(table, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        dialog()->show();
        typeInCell(0, 1, "0.9");
        std::size_t before = run.platform.messages.size();
        click("btn_save");

        auto shown = messagesSince(run, before);
        QCOMPARE(shown.size(), 1u);
        QCOMPARE(shown[0].request.title, QString("錯誤訊息視窗"));
        // Only the opening lines are fixed: a prefix line, then the table's path, then a newline.
        // The reason text that follows is not checked.
        QVERIFY2(shown[0].request.text.startsWith("表格未儲存：無法寫入檔案\n" + table + "\n"),
                 qPrintable(shown[0].request.text));
        // The failed save leaves the old file intact and keeps the edit in the grid.
        QCOMPARE(readBytes(table), old);
        QCOMPARE(grid()->item(0, 1)->text(), QString("0.9"));
    }

    // A save says what it did and why. A table in place whose folder could not be flushed is
    // saved: the grid shows it, and the one message says it may not be safe on disk yet.
    void saveReportsWhatItDid_data()
    {
        QTest::addColumn<bool>("english");
        // fileError makes the flush of the new file fail, folderError makes the flush of its
        // folder fail, and readOnly removes write permission from the table. Only a folder failure
        // still counts as saved.
        QTest::addColumn<int>("fileError");
        QTest::addColumn<int>("folderError");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("message");  // {path}: the table's path
        // %1 takes the reason text for each failing row; {path} is replaced with the table's path
        // at the comparison.
        const QString failed = "表格未儲存：無法寫入檔案\n{path}\n%1\n原有的檔案沒有改變";
        QTest::newRow("saved, not flushed") << false << 0 << EIO << false << true
                                            << "表格已儲存，需自下次開啟軟體時才會被讀取，但可能尚未安全寫入磁碟："
                                               "\n{path}\n磁碟讀寫錯誤\n檔案已是新的內容；若此時斷電，這次的儲存可能遺失";
        QTest::newRow("saved, not flushed, English")
            << true << 0 << EIO << false << true
            << "The table was saved and will be read the next time this program starts, but it may not be safely "
               "on disk yet:\n{path}\nThe disk failed to read or write\nThe file holds the new content; a power "
               "failure now could lose this save.";
        QTest::newRow("no space left") << false << ENOSPC << 0 << false << false << failed.arg("磁碟空間不足");
        QTest::newRow("no space left, English")
            << true << ENOSPC << 0 << false << false
            << "The table was not saved: can't write the file\n{path}\nNo space left on the disk\n"
               "Any existing file is unchanged.";
        QTest::newRow("read-only file system") << false << EROFS << 0 << false << false << failed.arg("磁碟為唯讀狀態");
        QTest::newRow("no permission") << false << 0 << 0 << true << false << failed.arg("沒有寫入的權限");
        QTest::newRow("the new file's flush fails") << false << EIO << 0 << false << false << failed.arg("磁碟讀寫錯誤");
    }

    void saveReportsWhatItDid()
    {
        QFETCH(bool, english);
        QFETCH(int, fileError);
        QFETCH(int, folderError);
        QFETCH(bool, readOnly);
        QFETCH(bool, saved);
        QFETCH(QString, message);
        FrameRun::Options options;
        if (english)
            options.language = &englishLanguage();
        FrameRun run(options);
        const QString table = QDir(run.workFolder()).filePath("KVQPcu.ini");
        const QByteArray old = readBytes(table);
        if (readOnly)
            QFile::setPermissions(table, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        dialog()->show();
        typeInCell(0, 1, "0.85");
        const std::size_t before = run.platform.messages.size();
        {
            // The seam is active only for the save click inside this block.
            FlushSeam seam;
            seam.failFileWith = fileError;
            seam.failFolderWith = folderError;
            click("btn_save");
        }

        auto shown = messagesSince(run, before);
        QCOMPARE(shown.size(), 1u);  // no notice besides
        // QString(message) copies the fetched text before replace changes it, so the placeholder
        // becomes the real path.
        QCOMPARE(shown[0].request.text, QString(message).replace("{path}", table));
        const Language& language = english ? englishLanguage() : chineseLanguage();
        // A table that was written but not flushed is shown as a warning with an exclamation icon;
        // a failed save is shown as an error with a Stop icon.
        QCOMPARE(shown[0].request.title,
                 QString::fromStdString(saved ? language.warningTitle : language.errorTitle));
        QCOMPARE(shown[0].request.icon, saved ? MessageIcon::Exclamation : MessageIcon::Stop);
        QByteArray expected = old;
        // Only the first line changes. " 0.8 " becomes " 0.85 ", giving "-6 0.85 1 1.2 0.3", and
        // the rest of the shipped bytes follow from its first CRLF on.
        if (saved)
            expected = kShippedSaved.left(kShippedSaved.indexOf("\r\n")).replace(" 0.8 ", " 0.85 ") +
                       kShippedSaved.mid(kShippedSaved.indexOf("\r\n"));
        QCOMPARE(readBytes(table), expected);
        // Gives the owner read and write access again after the readOnly row.
        QFile::setPermissions(table, QFile::ReadOwner | QFile::WriteOwner);
    }

    void defaultReloadsTheDefaults()
    {
        FrameRun run;
        const QDir work(run.workFolder());
        // A defaults file with LF line ends and values that differ from the shipped ones, so the
        // grid can be seen reloading it.
        writeBytes(work.filePath("KVQPcuDef.ini"), "-6 0.75 1.1 1.25 0.33333\n-4 0.8 1 1.2 0.3\n-2 0.9 1.2 1.5 0.4\n"
                                                   "0 1 1.5 2 0.5\n2 1.2 2 3 0.6\n4 1.4 3 6 0.7\n6.1 1.6 4 9 0.8\n");
        dialog()->show();
        typeInCell(2, 2, "7");
        click("btn_def");
        // 0.33333 is shown as 0.3333.
        QCOMPARE(rowTexts(0), (QStringList{"-6", "0.75", "1.1", "1.25", "0.3333"}));
        QCOMPARE(rowTexts(2), (QStringList{"-2", "0.9", "1.2", "1.5", "0.4"}));
        // 6.1 is held as a float, 6.0999999046..., and shown with 15 significant digits as
        // 6.09999990463257.
        QCOMPARE(rowTexts(6), (QStringList{"6.09999990463257", "1.6", "4", "9", "0.8"}));
        QCOMPARE(grid()->horizontalHeaderItem(0)->text(), QString("坡度"));
        // Default only refills the grid; the table file keeps the shipped bytes.
        QCOMPARE(readBytes(work.filePath("KVQPcu.ini")), readBytes(QString(KVQ_DATA_DIR) + "/KVQPcu.ini"));

        // Closed and shown again, the grid still shows the defaults; no file changed.
        withSearchPath("", [] { click("btn_close"); });
        dialog()->show();
        QCOMPARE(rowTexts(0), (QStringList{"-6", "0.75", "1.1", "1.25", "0.3333"}));
        QCOMPARE(readBytes(work.filePath("KVQPcu.ini")), readBytes(QString(KVQ_DATA_DIR) + "/KVQPcu.ini"));
        // The display-mode offer from start-up is the only message during the whole test.
        QCOMPARE(run.platform.messages.size(), 1u);  // the display-mode offer only
    }

    // The table is saved where the program reads it, the start-up's working folder, whatever
    // folder the user browsed to since: the worksheets of this run use it, and so does the next start.
    void saveGoesWhereTheProgramReadsIt_data()
    {
        QTest::addColumn<bool>("foundAtStartUp");
        QTest::newRow("table found at start-up") << true;
        QTest::newRow("no table at start-up") << false;
    }

    void saveGoesWhereTheProgramReadsIt()
    {
        QFETCH(bool, foundAtStartUp);
        FrameRun::Options options;
        if (!foundAtStartUp)
            options.dataFiles.removeAll("KVQPcu.ini");
        FrameRun run(options);
        const QDir work(run.workFolder());
        const QString table = work.absoluteFilePath("KVQPcu.ini");
        // A worksheet opened before the save, to check later that it also takes up the new table.
        FourLegWindow* openBefore = newFourLeg(run);
        QVERIFY(openBefore);

        // The user has browsed to another folder, as the open and save dialogs and the folder panel let them.
        QVERIFY(work.mkpath("project"));
        QVERIFY(QDir::setCurrent(work.absoluteFilePath("project")));
        dialog()->show();
        if (!foundAtStartUp)
            click("btn_def");
        typeInCell(3, 1, "1.1");
        typeInCell(3, 4, "0.55");
        const std::size_t before = run.platform.messages.size();
        click("btn_save");
        QCOMPARE(messagesSince(run, before).size(), 1u);
        QCOMPARE(run.platform.messages.back().request.text, QString("儲存完畢!需自下次開啟軟體時才會被讀取!"));

        QVERIFY(!QFile::exists(work.filePath("project/KVQPcu.ini")));
        // The main window's table slot names the working folder's table after the save, whether or
        // not a table was found at start-up.
        QCOMPARE(QString::fromStdString(run.main->dataFilePaths()[DataFilePaths::PceTable]), table);
        auto reading = readLookupTable(table.toStdString(), TableKind::Pce);
        QCOMPARE(reading.status, TableStatus::Complete);
        // Row 3 is grade 0: car 1.1 and motorcycle 0.55 were typed, while bus 1.5 and trailer 2
        // come from the shipped or default table.
        const PceRow saved{1.1f, 1.5f, 2, 0.55f};
        QCOMPARE(PceRow({reading.table.at(3, 1), reading.table.at(3, 2), reading.table.at(3, 3),
                         reading.table.at(3, 4)}),
                 saved);

        // New worksheets of both kinds compute with the saved equivalents (every grade is 0).
        FourLegWindow* fourLeg = newFourLeg(run);
        QVERIFY(fourLeg);
        for (const PceRow& row : fourLeg->model().approachPce())
            QCOMPARE(row, saved);
        TJunctionWindow* tee = newTJunction(run);
        QVERIFY(tee);
        for (int approach = 0; approach < 3; ++approach)
            QCOMPARE(tee->model().approachPce()[approach], saved);
        // The four-leg worksheet open before reads them at its next grade input.
        run.main->activateChild(openBefore);
        // A grade entry is what makes the worksheet opened before the save read the table again.
        enter(edit(openBefore, "edt_gra1"), "2");
        QCOMPARE(openBefore->model().approachPce()[1], saved);

        // Exit keeps the program on the table just saved, though the current folder holds another.
        QVERIFY(QFile::copy(QString(KVQ_DATA_DIR) + "/KVQPcu.ini", work.filePath("project/KVQPcu.ini")));
        // With an empty PATH, Exit keeps both the slot and foundPath on the working folder's
        // table.
        withSearchPath("", [] { click("btn_close"); });
        QVERIFY(!dialog()->isVisible());
        QCOMPARE(QString::fromStdString(run.main->dataFilePaths()[DataFilePaths::PceTable]), table);
        QCOMPARE(run.main->foundPath(), table);
        QCOMPARE(newFourLeg(run)->model().approachPce()[0], saved);
    }

    // A save puts the table in place even when its folder could not be flushed: the table's
    // slot names it from then on, whatever the slot named before, and worksheets read it; the
    // message says that it may not be safe on disk yet.
    void aSavedTableIsTheOneReadFromThenOn_data()
    {
        QTest::addColumn<bool>("slotElsewhere");  // the slot names a table in another folder; else none
        QTest::addColumn<bool>("folderFlushed");
        QTest::newRow("slot empty, folder not flushed") << false << false;
        QTest::newRow("slot elsewhere, folder not flushed") << true << false;
        QTest::newRow("slot empty, flushed") << false << true;
        QTest::newRow("slot elsewhere, flushed") << true << true;
    }

    void aSavedTableIsTheOneReadFromThenOn()
    {
        QFETCH(bool, slotElsewhere);
        QFETCH(bool, folderFlushed);
        FrameRun::Options options;
        // No table at start-up, so the slot starts empty unless the bin branch fills it.
        options.dataFiles.removeAll("KVQPcu.ini");
        FrameRun run(options);
        const QDir work(run.workFolder());
        const QString table = work.absoluteFilePath("KVQPcu.ini");
        // Bound by reference, so it shows the slot's value at each later check.
        std::string& slot = run.main->dataFilePaths()[DataFilePaths::PceTable];
        if (slotElsewhere) {
            // The shipped table, found on the search path as the dialog closed.
            QVERIFY(work.mkpath("bin"));
            QVERIFY(QFile::copy(QString(KVQ_DATA_DIR) + "/KVQPcu.ini", work.filePath("bin/KVQPcu.ini")));
            dialog()->show();
            // Exit finds bin/KVQPcu.ini on PATH and stores its path in the slot.
            withSearchPath(work.absoluteFilePath("bin").toLocal8Bit(), [] { click("btn_close"); });
            QCOMPARE(QString::fromStdString(slot), work.absoluteFilePath("bin/KVQPcu.ini"));
        } else {
            QCOMPARE(slot, std::string());
        }

        dialog()->show();
        // Default fills the empty grid so the save has values to write.
        click("btn_def");
        typeInCell(3, 1, "1.1");
        typeInCell(3, 4, "0.55");
        const std::size_t before = run.platform.messages.size();
        {
            FlushSeam seam;
            // 0 lets the folder flush succeed; EIO makes it fail, after the new file has already
            // been put in place.
            seam.failFolderWith = folderFlushed ? 0 : EIO;
            click("btn_save");
        }

        // In all four rows, the slot names the working folder's table, replacing an empty slot or
        // one that named bin.
        QCOMPARE(QString::fromStdString(slot), table);
        const PceRow saved{1.1f, 1.5f, 2, 0.55f};
        auto reading = readLookupTable(table.toStdString(), TableKind::Pce);
        QCOMPARE(reading.status, TableStatus::Complete);
        QCOMPARE(PceRow({reading.table.at(3, 1), reading.table.at(3, 2), reading.table.at(3, 3),
                         reading.table.at(3, 4)}),
                 saved);
        auto shown = messagesSince(run, before);
        QCOMPARE(shown.size(), 1u);
        QCOMPARE(shown[0].request.icon, MessageIcon::Exclamation);
        // A flushed folder gives the ordinary notice. An unflushed one gives the warning title and
        // text, still with the exclamation icon.
        if (folderFlushed) {
            QCOMPARE(shown[0].request.title, QString("Attention"));
            QCOMPARE(shown[0].request.text, QString("儲存完畢!需自下次開啟軟體時才會被讀取!"));
        } else {
            QCOMPARE(shown[0].request.title, QString::fromStdString(chineseLanguage().warningTitle));
            const QString notFlushed = "表格已儲存，需自下次開啟軟體時才會被讀取，但可能尚未安全寫入磁碟：\n" + table +
                                       "\n磁碟讀寫錯誤\n檔案已是新的內容；若此時斷電，這次的儲存可能遺失";
            QCOMPARE(shown[0].request.text, notFlushed);
        }
        // A new worksheet computes with the saved equivalents (every grade is 0).
        FourLegWindow* fourLeg = newFourLeg(run);
        QVERIFY(fourLeg);
        for (const PceRow& row : fourLeg->model().approachPce())
            QCOMPARE(row, saved);
    }

    void exitWithoutATableInTheWorkingFolder()
    {
        FrameRun::Options options;
        options.dataFiles.removeAll("KVQPcu.ini");
        FrameRun run(options);
        const QDir work(run.workFolder());
        QVERIFY(work.mkpath("project"));
        QVERIFY(work.mkpath("bin"));
        QVERIFY(work.mkpath("shared"));
        QVERIFY(QFile::copy(QString(KVQ_DATA_DIR) + "/KVQPcu.ini", work.filePath("project/KVQPcu.ini")));
        QVERIFY(QFile::copy(QString(KVQ_DATA_DIR) + "/KVQPcu.ini", work.filePath("bin/KVQPcu.ini")));
        QVERIFY(QFile::copy(QString(KVQ_DATA_DIR) + "/KVQPcu.ini", work.filePath("shared/KVQPcu.ini")));
        // perms::all makes shared writable by anyone.
        std::filesystem::permissions(work.filePath("shared").toStdString(), std::filesystem::perms::all);
        // The table of the folder the user browsed to is not the one the program reads.
        QVERIFY(QDir::setCurrent(work.filePath("project")));

        // Nothing found: slot 5 stays empty and the dialog closes.
        dialog()->show();
        // The working folder holds no table and PATH is empty, so the slot and foundPath stay
        // empty while the dialog closes anyway.
        withSearchPath("", [] { click("btn_close"); });
        QVERIFY(!dialog()->isVisible());
        QCOMPARE(run.main->dataFilePaths()[DataFilePaths::PceTable], std::string());
        QVERIFY(run.main->foundPath().isEmpty());

        // A folder anyone can write to is passed over; the next one of the search path counts.
        dialog()->show();
        // shared comes first on PATH but is passed over because anyone can write to it; bin, the
        // next entry, gives the table.
        withSearchPath((work.absoluteFilePath("shared") + ":" + work.absoluteFilePath("bin")).toLocal8Bit(),
                       [] { click("btn_close"); });
        QCOMPARE(QString::fromStdString(run.main->dataFilePaths()[DataFilePaths::PceTable]),
                 work.absoluteFilePath("bin/KVQPcu.ini"));
        QCOMPARE(run.main->foundPath(), work.absoluteFilePath("bin/KVQPcu.ini"));

        // A table put into the working folder meanwhile comes first.
        QVERIFY(QFile::copy(QString(KVQ_DATA_DIR) + "/KVQPcu.ini", work.filePath("KVQPcu.ini")));
        dialog()->show();
        withSearchPath(work.absoluteFilePath("bin").toLocal8Bit(), [] { click("btn_close"); });
        QCOMPARE(QString::fromStdString(run.main->dataFilePaths()[DataFilePaths::PceTable]),
                 work.absoluteFilePath("KVQPcu.ini"));
    }

    void closingByTheTitleBarSkipsTheSearch()
    {
        FrameRun::Options options;
        options.dataFiles.removeAll("KVQPcu.ini");
        FrameRun run(options);
        const QDir work(run.workFolder());
        QVERIFY(work.mkpath("bin"));
        QVERIFY(QFile::copy(QString(KVQ_DATA_DIR) + "/KVQPcu.ini", work.filePath("bin/KVQPcu.ini")));
        dialog()->show();
        // close() by the title bar runs no search, so the slot stays empty although bin on PATH
        // holds a table.
        withSearchPath(work.absoluteFilePath("bin").toLocal8Bit(), [] { dialog()->close(); });
        QVERIFY(!dialog()->isVisible());
        QCOMPARE(run.main->dataFilePaths()[DataFilePaths::PceTable], std::string());
    }

    void missingTablesGiveTheirMessages_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("defaults");
        QTest::newRow("Chinese") << false << "錯誤訊息視窗" << "找不到KVQPcu.ini檔" << "找不到KVQPcuDef.ini檔";
        QTest::newRow("English") << true << "ERROR" << "Can't find KVQPcu.ini file!"
                                 << "Can't find KVQPcuDef.ini file!";
    }

    void missingTablesGiveTheirMessages()
    {
        QFETCH(bool, english);
        QFETCH(QString, title);
        QFETCH(QString, current);
        QFETCH(QString, defaults);
        FrameRun::Options options;
        options.language = english ? &englishLanguage() : &chineseLanguage();
        // Both the table and the defaults are absent, so both the start-up load and Default report
        // a missing file.
        options.dataFiles.removeAll("KVQPcu.ini");
        options.dataFiles.removeAll("KVQPcuDef.ini");
        FrameRun run(options);

        // Shown during start-up, and the dialog is built all the same.
        QVERIFY(dialog());
        // The start-up message is the last one recorded: a Stop icon with no beep before it.
        QCOMPARE(run.platform.messages.back().request.text, current);
        QCOMPARE(run.platform.messages.back().request.title, title);
        QCOMPARE(run.platform.messages.back().request.icon, MessageIcon::Stop);
        QCOMPARE(run.platform.messages.back().beepBefore, Beep::None);
        // With no table, the grid cells are empty texts.
        QCOMPARE(rowTexts(3), (QStringList{"", "", "", "", ""}));

        dialog()->show();
        // Default with no defaults file shows its own message and leaves the grid empty.
        click("btn_def");
        QCOMPARE(run.platform.messages.back().request.text, defaults);
        QCOMPARE(run.platform.messages.back().request.title, title);
        QCOMPARE(run.platform.messages.back().beepBefore, Beep::None);
        QVERIFY(run.platform.beeps.empty());
        QCOMPARE(rowTexts(3), (QStringList{"", "", "", "", ""}));

        // A save of the empty grid is a conversion error and writes nothing.
        std::size_t before = run.platform.messages.size();
        // Saving the empty grid fails conversion at the first empty cell, so no table file is
        // created.
        click("btn_save");
        QCOMPARE(messagesSince(run, before).size(), 1u);
        QCOMPARE(run.platform.messages.back().request.text, QString("'' is not a valid floating point value"));
        QVERIFY(!QFile::exists(QDir(run.workFolder()).filePath("KVQPcu.ini")));
    }
};

KVQ_WINDOW_TEST_MAIN(PceTableDialogTest)
#include "PceTableDialogTest.moc"
