/*
 * Plants a symbolic link, a named pipe or a link to a device where the program writes its report
 * page, keeps its report folder or reads a table, then checks how the program reacts. Each test
 * sets up the replacement around a FrameRun and a four-leg window, drives the program, and
 * compares the user's own files and permissions with what they were before.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "../worksheet/WorksheetFixture.h"
#include "TestMain.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// Files and folders whose place in the program's folders someone else took before the
// program wrote or read there: a link to a file or folder of the user's, a pipe, a device.
class TamperedFilesTest : public QObject {
    Q_OBJECT

  private slots:
    void aLinkInThePlaceOfThePageLeavesTheUsersFileAsItWas()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        QVERIFY(waitForPage(ws));
        QTemporaryDir users;
        const QString usersFile = users.filePath("plan.KVQ");
        const QByteArray usersBytes = "the engineer's own file\r\n";
        writeBytes(usersFile, usersBytes);
        // The page is removed first because QFile::link returns false when a file already exists
        // at the new name.
        QVERIFY(QFile::remove(ws->reportPath()));
        QVERIFY(QFile::link(usersFile, ws->reportPath()));

        enter(volumeCell(ws, 0, 1), "100");
        QVERIFY(waitForPage(ws));
        // Entering a volume rewrites the page: the user's file must keep its bytes, and the page
        // path must become a plain file holding the expected page, not the link.
        QCOMPARE(readBytes(usersFile), usersBytes);
        QVERIFY(!QFileInfo(ws->reportPath()).isSymLink());
        QCOMPARE(fileBytes(ws->reportPath()), expectedPage(ws, run.main));
    }

    void aLinkInThePlaceOfTheReportFolderLeavesTheUsersFolderAsItWas()
    {
        const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
        const QString folder = cache + "/PLOXE Temp/F_temp/zh";
        QTemporaryDir users;
        writeBytes(users.filePath("notes.txt"), "notes");
        writeBytes(users.filePath("7510.htm"), "a page-like file of the user's");
        // Read and search for others are added so that the comparison after startup can show any
        // change to the user folder's permissions.
        const auto mode = QFile::permissions(users.path()) | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(users.path(), mode));
        // Any earlier folder is cleared and only its parent is made, so the last step of the path
        // is the link itself.
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(cache + "/PLOXE Temp/F_temp"));
        QVERIFY(QFile::link(users.path(), folder));

        // Starting the run alone must replace the link with a real folder and leave everything it
        // pointed at untouched.
        FrameRun run;
        QCOMPARE(readBytes(users.filePath("notes.txt")), QByteArray("notes"));
        QCOMPARE(readBytes(users.filePath("7510.htm")), QByteArray("a page-like file of the user's"));
        QCOMPARE(QFile::permissions(users.path()), mode);
        QVERIFY(QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink());

        FourLegWindow* ws = newFourLeg(run);
        QVERIFY(waitForPage(ws));
        QCOMPARE(QFileInfo(ws->reportPath()).absolutePath(), folder);
        // The user folder still lists only its own two files, so the page went into the new
        // folder.
        QCOMPARE(QDir(users.path()).entryList(QDir::Files), (QStringList{"7510.htm", "notes.txt"}));
    }

    void aPipeOrDeviceInThePlaceOfATableIsReportedAtOnce_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("pipe") << true;
        QTest::newRow("device") << false;
    }

    void aPipeOrDeviceInThePlaceOfATableIsReportedAtOnce()
    {
        QFETCH(bool, pipe);
        FrameRun run;
        const QString table = QDir(run.workFolder()).filePath("KVQPcu.ini");
        QVERIFY(QFile::remove(table));
        // A FIFO with owner read and write, or a link to the zero device: opening a FIFO for
        // reading blocks without a writer, and reading the zero device never ends.
        if (pipe)
            QCOMPARE(::mkfifo(QFile::encodeName(table).constData(), 0600), 0);
        else
            QVERIFY(QFile::link("/dev/zero", table));

        FourLegWindow* ws = newFourLeg(run);
        QVERIFY(ws);
        // The window still opens, and the table's message must appear exactly five times among the
        // scripted platform's messages.
        QCOMPARE(run.platform.messageTexts().count("找不到KVQPcu.ini檔"), 5);
    }
};

}  // namespace

KVQ_WINDOW_TEST_MAIN(TamperedFilesTest)
#include "TamperedFilesTest.moc"
