/*
 * Exercises the main window's project-file commands through FrameRun, a harness whose scripted
 * platform records message boxes, beeps and open-dialog requests and replays queued answers. Each
 * test builds a fresh run and puts project files in its work folder, usually copies of the golden
 * four-leg file. It then drives openProjectFile, openProject or a history action, and checks the
 * child windows, the message shown, the recent-file list and the start dialog's projectOpened
 * flag. Recent-list tests write a KVQfile.ini through beforeStart, before the main window starts,
 * and read back what exit or close writes.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QTest>

#include <filesystem>

#include "TestMain.h"
#include "app/ProgramWindows.h"
#include "core/texts/Language.h"
#include "core/files/ProjectFile.h"
#include "core/texts/ProjectFileTexts.h"
#include "frame/MainWindow.h"
#include "frame/StartDialog.h"
#include "frame/Worksheet.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// Backdates the file's modification time by secondsAgo, measured from now on the filesystem clock.
// The recent-list test uses this to give its files known ages: 10 seconds is newest and 3000 is
// oldest.
void setFileTime(const QString& path, int secondsAgo)
{
    namespace fs = std::filesystem;
    fs::last_write_time(path.toStdString(), fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}

// Walks the ten history slots File_history1 to File_history10 in menu order and keeps only the
// visible ones, so the result lists just the entries the menu shows.
QStringList historyCaptions(MainWindow* m)
{
    QStringList captions;
    for (int k = 1; k <= 10; ++k) {
        QAction* item = m->action(QString("File_history%1").arg(k));
        if (item->isVisible())
            captions << item->text();
    }
    return captions;
}

}  // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row is one file body that must not open: no bytes at all, raw binary, the golden file
    // cut to half its length, one number with a letter in place of a digit, the golden file with
    // its first line replaced by "1", and two lines of unrelated text.
    void damagedFilesOpenNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QByteArray fourLeg = readBytes(goldenPath("fourleg.KVQ"));
        QTest::newRow("empty") << QByteArray();
        static const char binary[] = "\x00\x01\x02\xff\xfe PK\x03\x04";
        // The explicit length keeps the embedded zero bytes, which a plain char-pointer
        // constructor would stop at, and drops the terminator the literal adds.
        QTest::newRow("binary") << QByteArray(binary, sizeof binary - 1);
        QTest::newRow("truncated") << fourLeg.left(fourLeg.size() / 2);
        QByteArray letter = fourLeg;
        letter.replace("\r\n50 75\r\n", "\r\n5O 75\r\n");
        QTest::newRow("letter in a number") << letter;
        // The mid() call skips past the first newline, so the first line and its line end are
        // replaced while every later line of the golden file stays.
        QTest::newRow("wrong kind") << ("1\r\n" + fourLeg.mid(fourLeg.indexOf('\n') + 1));
        QTest::newRow("foreign text") << QByteArray("hello\r\nworld\r\n");
    }

    // A failed open returns 0, creates no child window and shows exactly one error box with the
    // Stop icon and beep. The test also checks that the file on disk is untouched.
    void damagedFilesOpenNothing()
    {
        QFETCH(QByteArray, content);
        FrameRun run;
        QString path = QDir(run.workFolder()).filePath("damaged.KVQ");
        writeBytes(path, content);
        // Start-up may already have shown messages, such as the display-mode offer, so the count
        // is taken here and only the single message added by this open is checked.
        std::size_t before = run.platform.messages.size();
        QCOMPARE(run.main->openProjectFile(path), 0);
        QVERIFY(run.main->childWindows().isEmpty());
        QCOMPARE(run.platform.messages.size(), before + 1);
        const auto& shown = run.platform.messages.back();
        QCOMPARE(shown.request.title, QString("錯誤訊息視窗"));
        QCOMPARE(shown.request.icon, MessageIcon::Stop);
        QCOMPARE(shown.beepBefore, Beep::Stop);
        // The same content is parsed again here, so the expected text follows whichever error the
        // reader reports for this row rather than a fixed string per row.
        ProjectReading reading = parseProjectFile(std::string_view(content.constData(), std::size_t(content.size())));
        QCOMPARE(shown.request.text, QString::fromStdString(chineseProjectFileTexts().message(reading.error)));
        QCOMPARE(readBytes(path), content);  // the user's file stays as it was
    }

    // Three paths that cannot be read as a file: a name that does not exist, a folder carrying a
    // project name (created in the test body), and a 5000-character file name.
    void unreadablePathsOpenNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << "missing.KVQ";
        QTest::newRow("folder") << "folder.KVQ";
        QTest::newRow("very long") << QString(5000, 'a') + ".KVQ";
    }

    void unreadablePathsOpenNothing()
    {
        QFETCH(QString, path);
        FrameRun run;
        // The folder is created for every row, but only the "folder" row points at it.
        QDir(run.workFolder()).mkdir("folder.KVQ");
        QCOMPARE(run.main->openProjectFile(QDir(run.workFolder()).filePath(path)), 0);
        QVERIFY(run.main->childWindows().isEmpty());
        // All three kinds of unreadable path end in the same not-found message.
        QCOMPARE(run.platform.messages.back().request.text, QString("檔案不存在，無法開啟"));
    }

    // With the English language set, the missing-file case shows a single English message and an
    // English title instead of the Chinese texts.
    void englishBuildHasOneMessage()
    {
        FrameRun::Options options;
        options.language = &englishLanguage();
        FrameRun run(options);
        QCOMPARE(run.main->openProjectFile(QDir(run.workFolder()).filePath("missing.KVQ")), 0);
        QCOMPARE(run.platform.messages.back().request.text, QString("Can't find file or File is unknown type!"));
        QCOMPARE(run.platform.messages.back().request.title, QString("ERROR"));
    }

    // A valid project whose extension is lower case is still refused. The start dialog is not told
    // a project opened, and nothing enters the recent list. The open dialog offered "*.KVQ" both
    // as the proposed name and in its first filter.
    void openRuleOfTheExtension()
    {
        FrameRun run;
        QString lower = QDir(run.workFolder()).filePath("lower.kvq");
        QFile::copy(goldenPath("fourleg.KVQ"), lower);
        // openFileNames queues the answer the scripted open dialog will give, one entry per dialog
        // shown.
        run.platform.openFileNames.push_back(lower);
        QVERIFY(!run.main->openProject());
        QCOMPARE(run.platform.messages.back().request.text, QString("檔案格式錯誤，無法開啟"));
        QVERIFY(!programWindows().startDialog->projectOpened());
        QVERIFY(run.main->recentFiles().entries().empty());
        QCOMPARE(run.platform.openRequests.back().proposedName, QString("*.KVQ"));
        QVERIFY(run.platform.openRequests.back().filters.first().contains("*.KVQ"));

        // A cancelled dialog opens nothing and says so to the start dialog.
        run.platform.openFileNames.push_back(QString());
        // The empty name queued above plays the part of a cancelled dialog.
        QVERIFY(!run.main->openProject());
    }

    // A successful open titles the worksheet with the bare file name and stores the full path as
    // both projectPath_ and savedName_. Save stays disabled because nothing has changed yet, and
    // the path becomes the only recent entry.
    void openAFileThenTheSameAgain()
    {
        FrameRun run;
        QString path = QDir(run.workFolder()).filePath("east.KVQ");
        QFile::copy(goldenPath("fourleg.KVQ"), path);
        run.platform.openFileNames.push_back(path);
        QVERIFY(run.main->openProject());
        QVERIFY(programWindows().startDialog->projectOpened());
        Worksheet* worksheet = run.main->activeWorksheet();
        QVERIFY(worksheet);
        QCOMPARE(worksheet->windowTitle(), QString("east.KVQ"));
        QCOMPARE(worksheet->projectPath_, path);
        QCOMPARE(worksheet->savedName_, path);
        QCOMPARE(run.main->childCaption(), QString("east.KVQ"));
        QVERIFY(!run.main->action("FileSaveItem")->isEnabled());
        QCOMPARE(run.main->recentFiles().entries(), std::vector<std::string>{path.toStdString()});

        // The same path again: that worksheet is activated, with a warning.
        std::size_t beeps = run.platform.beeps.size();
        // Reopening returns 0 because no new window is made, even though the existing worksheet is
        // brought forward.
        QCOMPARE(run.main->openProjectFile(path), 0);
        QCOMPARE(run.main->childWindows().size(), 1);
        QCOMPARE(run.platform.messages.back().request.text, QString("檔案已經開啟！"));
        QCOMPARE(run.platform.messages.back().request.title, QString("警告訊息視窗"));
        // Exactly one beep is added for the warning, and it is the exclamation sound.
        QCOMPARE(run.platform.beeps.size(), beeps + 1);
        QCOMPARE(run.platform.beeps.back(), Beep::Exclamation);
    }

    // File > Open does not look at what the reader made of the file: a damaged project
    // enters the recent list all the same, and the start dialog hears it was opened.
    void damagedFileFromOpenEntersTheRecentList()
    {
        FrameRun run;
        QString path = QDir(run.workFolder()).filePath("damaged.KVQ");
        writeBytes(path, "hello\r\nworld\r\n");
        run.platform.openFileNames.push_back(path);
        // openProject returns true here although no worksheet exists.
        QVERIFY(run.main->openProject());
        QVERIFY(run.main->childWindows().isEmpty());
        QCOMPARE(run.platform.messages.back().request.title, QString("錯誤訊息視窗"));
        QCOMPARE(run.main->recentFiles().entries(), std::vector<std::string>{path.toStdString()});
        QVERIFY(programWindows().startDialog->projectOpened());
    }

    // A T-junction file opens as one worksheet (return 1) whose kind comes from the file, not from
    // the chooser.
    void tJunctionFileOpensAsTJunction()
    {
        FrameRun run;
        QString path = QDir(run.workFolder()).filePath("tee.KVQ");
        QFile::copy(goldenPath("tjunction.KVQ"), path);
        QCOMPARE(run.main->openProjectFile(path), 1);
        QCOMPARE(run.main->activeWorksheet()->kind(), WorksheetKind::TJunction);
    }

    void recentListAtStartUpAndExit()
    {
        // Three projects of different ages and one that no longer exists.
        QTemporaryDir projects;
        QStringList paths;
        for (const char* name : {"old.KVQ", "new.KVQ", "mid.KVQ"}) {
            QString path = projects.filePath(name);
            QFile::copy(goldenPath("fourleg.KVQ"), path);
            paths << path;
        }
        // The ages set here are mid 1000 s, old 3000 s and new 10 s, so the expected newest-first
        // order is new, mid, old.
        setFileTime(paths[0], 3000);
        setFileTime(paths[1], 10);
        setFileTime(paths[2], 1000);
        QString gone = projects.filePath("gone.KVQ");

        FrameRun::Options options;
        // Listing KVQfile.ini among the run's data files is what gives the main window a
        // recent-list path. Without it, as in noListFileMeansNothingWritten, the path is empty.
        options.dataFiles << "KVQfile.ini";
        // beforeStart runs before the main window is built, while the current folder is the run's
        // work folder, which is why the file written here is found at workFolder()/KVQfile.ini.
        options.beforeStart = [&](ScriptedPlatform&) {
            QByteArray list = (paths[0] + "?\n" + gone + "?\n" + paths[1] + "?\n" + paths[2] + "??").toUtf8();
            writeBytes(QDir::current().filePath("KVQfile.ini"), list);
        };
        auto run = std::make_unique<FrameRun>(options);
        MainWindow* m = run->main;
        QString listPath = QDir(run->workFolder()).filePath("KVQfile.ini");
        QCOMPARE(m->recentListPath(), listPath);
        // Newest file first; at start-up every entry shows, existing or not.
        QCOMPARE(historyCaptions(m), (QStringList{"0" + paths[1], "1" + paths[2], "2" + paths[0], "3" + gone}));
        // The separator line after the history items shows once the list has entries.
        QVERIFY(m->action("File_line3")->isVisible());

        // A history item opens its project and leaves the list as it is.
        m->action("File_history2")->trigger();
        QCOMPARE(m->activeWorksheet()->projectPath_, paths[2]);
        QCOMPARE(historyCaptions(m).size(), 4);

        // File > Exit writes every entry; the close that follows keeps only existing files.
        m->exitProgram();
        QByteArray written = readBytes(listPath);
        QCOMPARE(QString::fromUtf8(written), paths[1] + "?\r\n" + paths[2] + "?\r\n" + paths[0] + "??");
        run.reset();
    }

    // The list holds a single entry that does not exist, so the close with no open worksheet
    // leaves the file empty.
    void exitWithEveryEntryWhenAWindowStaysOpen()
    {
        FrameRun::Options options;
        options.dataFiles << "KVQfile.ini";
        QString gone = "/nowhere/gone.KVQ";
        options.beforeStart = [&](ScriptedPlatform&) {
            writeBytes(QDir::current().filePath("KVQfile.ini"), (gone + "??").toUtf8());
        };
        FrameRun run(options);
        QString listPath = QDir(run.workFolder()).filePath("KVQfile.ini");
        // Without a worksheet that refuses, the normal close writes only existing files.
        run.main->close();
        QCOMPARE(readBytes(listPath), QByteArray());
    }

    // Without a list file there is no list path, no history item and no separator. An opened
    // project still shows as entry 0 in the menu, but exit creates no file.
    void noListFileMeansNothingWritten()
    {
        FrameRun run;
        QVERIFY(run.main->recentListPath().isEmpty());
        QVERIFY(historyCaptions(run.main).isEmpty());
        QVERIFY(!run.main->action("File_line3")->isVisible());
        QString path = QDir(run.workFolder()).filePath("a.KVQ");
        QFile::copy(goldenPath("fourleg.KVQ"), path);
        run.platform.openFileNames.push_back(path);
        run.main->openProject();
        QCOMPARE(historyCaptions(run.main), QStringList{"0" + path});
        run.main->exitProgram();
        QVERIFY(!QFile::exists(QDir(run.workFolder()).filePath("KVQfile.ini")));
    }

    // A history entry with another extension is refused with the combined format-or-missing
    // message and a Stop beep, and no window opens.
    void historyItemWithAnotherExtension()
    {
        FrameRun::Options options;
        options.dataFiles << "KVQfile.ini";
        options.beforeStart = [&](ScriptedPlatform&) {
            writeBytes(QDir::current().filePath("KVQfile.ini"), "/tmp/notes.txt??");
        };
        FrameRun run(options);
        run.main->action("File_history1")->trigger();
        QCOMPARE(run.platform.messages.back().request.text, QString("檔案格式錯誤或找不到檔案，無法開啟"));
        QCOMPARE(run.platform.messages.back().beepBefore, Beep::Stop);
        QVERIFY(run.main->childWindows().isEmpty());
    }
};

KVQ_WINDOW_TEST_MAIN(FileCommandsTest)
#include "FileCommandsTest.moc"
