// The program's start-up as the build's entry point runs it, on a desktop that speaks another
// language: from its first window on, the toolkit's locale and its own dialogs are the build's.
// Each build runs in a process of its own (KVQ_PROGRAM names it), since the locale is the process's.
#include <QAbstractButton>
#include <QDate>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <string_view>

#include <unistd.h>

#include "FrameFixture.h"
#include "ProgramStart.h"
#include "core/texts/Language.h"

using namespace kvq;

namespace {

struct Build {
    const Language& language;
    const char* desktop;  // the desktop's locale, not the build's
    QString locale;
    QString shortDate;  // 9 March 2026
    QString yes;        // the toolkit's message box button
};

Build thisBuild()
{
    if (std::string_view(KVQ_PROGRAM) == "enkovertab")
        return {englishLanguage(), "zh_TW.UTF-8", "en_US", "3/9/26", "&Yes"};
    return {chineseLanguage(), "de_DE.UTF-8", "zh_TW", "2026/3/9", QString::fromUtf8("是(&Y)")};
}

// The file-size signal's handling as the application object is made, before the program's
// first window and before anything it writes.
struct sigaction fileSizeSignalAtStart {};

void noteFileSizeSignal()
{
    sigaction(SIGXFSZ, nullptr, &fileSizeSignalAtStart);
}

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void theDesktopSpeaksAnotherLanguage()
    {
        QCOMPARE(QLocale::system().name() + ".UTF-8", QString(thisBuild().desktop));
    }

    void theToolkitsLocaleIsTheBuilds()
    {
        QCOMPARE(QLocale().name(), thisBuild().locale);
        QCOMPARE(QLocale().toString(QDate(2026, 3, 9), QLocale::ShortFormat), thisBuild().shortDate);
    }

    void theToolkitsDialogsSpeakTheBuildsLanguage()
    {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), thisBuild().yes);
    }

    // A write past the file-size limit fails instead of ending the program: its signal is caught
    // from the start, by a handler that does nothing.
    void theFileSizeSignalIsCaughtFromTheStart()
    {
        QVERIFY(fileSizeSignalAtStart.sa_handler != SIG_DFL);
        QVERIFY(fileSizeSignalAtStart.sa_handler != SIG_IGN);
        struct sigaction now {};
        QCOMPARE(sigaction(SIGXFSZ, nullptr, &now), 0);
        QVERIFY(now.sa_handler == fileSizeSignalAtStart.sa_handler);
    }

    // Caught, not ignored: a program started from this one stops at its own file-size limit, as
    // it would started from the desktop.
    void aProgramStartedFromHereGetsTheSignalsDefault()
    {
        QProcess child;
        child.start(QStringLiteral("/bin/grep"), {QStringLiteral("^SigIgn:"), QStringLiteral("/proc/self/status")});
        QVERIFY(child.waitForFinished(60'000));
        const QString line = QString::fromLatin1(child.readAllStandardOutput()).trimmed();
        QVERIFY2(line.startsWith("SigIgn:"), qPrintable(line));
        bool read = false;
        const qulonglong ignored = line.mid(7).trimmed().toULongLong(&read, 16);
        QVERIFY(read);
        QVERIFY2(!(ignored & (1ULL << (SIGXFSZ - 1))), qPrintable(line));
    }
};

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(noteFileSizeSignal)

int main(int argc, char** argv)
{
    // The toolkit reads the desktop's locale from the environment once, as its libraries load:
    // the process starts anew on the desktop it simulates.
    if (qgetenv("LC_ALL") != thisBuild().desktop) {
        qputenv("LC_ALL", thisBuild().desktop);
        qputenv("LANG", thisBuild().desktop);
        qunsetenv("LANGUAGE");
        execv("/proc/self/exe", argv);
        std::perror("execv");
        return 1;
    }
    test::isolateUserFolders();
    int failures = 1;
    test::runProgramThen(argv[0], thisBuild().language, [&](const QStringList&) {
        StartUpTest test;
        failures = QTest::qExec(&test, argc, argv);
    });
    return failures;
}

#include "StartUpTest.moc"
