// The program's start-up as the build's entry point runs it, on a desktop that speaks another
// language: from its first window on, the toolkit's locale and its own dialogs are the build's.
// Each build runs in a process of its own (KVQ_PROGRAM names it), since the locale is the process's.
#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <string_view>

#include <unistd.h>

#include "FrameFixture.h"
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
};

int testArgc = 0;
char** testArgv = nullptr;
int failures = -1;

// Runs the checks in the program once its event loop turns, then closes what the start-up opened
// on its own (the Chinese build's display-mode offer on the small test screen, the start dialog)
// and ends the program.
void checkOnceRunning()
{
    auto* turn = new QTimer(QCoreApplication::instance());
    QObject::connect(turn, &QTimer::timeout, turn, [turn] {
        if (failures < 0) {
            failures = 0;  // once, whatever loop the checks themselves turn
            StartUpTest test;
            failures = QTest::qExec(&test, testArgc, testArgv);
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            return;
        }
        turn->stop();
        QCoreApplication::quit();
    });
    turn->start(0);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(checkOnceRunning)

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
    testArgc = argc;
    testArgv = argv;
    test::isolateUserFolders();
    test::runProgramInSeededFolder(argv[0], thisBuild().language);
    return failures < 0 ? 1 : failures;
}

#include "StartUpTest.moc"
