// What a worksheet writes, its report page and its project file, whatever the locale: the C
// library's (a desktop in German, with a decimal comma) and the toolkit's (the build's own,
// German, Arabic with its own digits). The files stay the golden ones byte for byte.
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "../tjunction/TJunctionFixture.h"
#include "TestMain.h"
#include "core/texts/Language.h"
#include "platform/BuildLocale.h"

using namespace kvq;
using namespace kvq::test;

namespace {

const char* const kForeignDesktop = "de_DE.UTF-8";

// The golden project file as a worksheet of this build saves it: under its own title.
QByteArray goldenProject(const char* name, const QString& title)
{
    QList<QByteArray> lines = readBytes(goldenPath(name)).split('\n');
    lines[1] = title.toUtf8() + '\r';
    return lines.join('\n');
}

// Where a written file first differs from its golden one; empty when they are the same.
QByteArray firstDifference(const QByteArray& written, const QByteArray& golden)
{
    if (written == golden)
        return {};
    const QList<QByteArray> a = written.split('\n');
    const QList<QByteArray> b = golden.split('\n');
    qsizetype line = 0;
    while (line < a.size() && line < b.size() && a[line] == b[line])
        ++line;
    return "line " + QByteArray::number(line + 1) + "\n  written: " + a.value(line, "(end)") +
           "\n  golden:  " + b.value(line, "(end)");
}

#define COMPARE_GOLDEN(written, golden)                                          \
    do {                                                                         \
        const QByteArray difference = firstDifference((written), (golden));      \
        QVERIFY2(difference.isEmpty(), difference.constData());                  \
    } while (false)

}  // namespace

class WorksheetWindowLocaleTest : public QObject {
    Q_OBJECT

    QTemporaryDir locales_;

private slots:
    void initTestCase()
    {
        // Debian ships the sources of every locale but compiles only those asked for: this one
        // is compiled into a folder of the test's own.
        QProcess localedef;
        localedef.start("localedef", {"-i", "de_DE", "-f", "UTF-8", locales_.filePath(kForeignDesktop)});
        QVERIFY2(localedef.waitForFinished(60000), "localedef (Debian package libc-bin) did not run");
        qputenv("LOCPATH", locales_.path().toLocal8Bit());
        qputenv("LC_ALL", kForeignDesktop);
        qputenv("LANG", kForeignDesktop);
        QVERIFY2(std::setlocale(LC_ALL, ""), "the German locale could not be made (Debian package locales)");
        QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(","));
        char text[16];
        std::snprintf(text, sizeof text, "%g", 0.5);
        QCOMPARE(QByteArray(text), QByteArray("0,5"));
    }

    void cleanupTestCase()
    {
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::system());
    }

    void filesAreTheGoldenOnesUnderAForeignLocale_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("toolkitLocale");  // empty: the build's own, as the start-up sets it
        QTest::newRow("zh, its own locale") << false << QString();
        QTest::newRow("en, its own locale") << true << QString();
        QTest::newRow("zh, German") << false << QString("de_DE");
        QTest::newRow("en, Arabic digits") << true << QString("ar_EG");
    }

    void filesAreTheGoldenOnesUnderAForeignLocale()
    {
        QFETCH(bool, english);
        QFETCH(QString, toolkitLocale);
        const Language& language = english ? englishLanguage() : chineseLanguage();
        if (toolkitLocale.isEmpty())
            setBuildLocale(language);
        else
            QLocale::setDefault(QLocale(toolkitLocale));
        FrameRun::Options options;
        options.language = &language;
        // The pictures where the golden pages have them; the clock on the golden pages' day.
        options.beforeStart = [](ScriptedPlatform& platform) { platform.appData = "/home/analyst/.local/share"; };
        FrameRun run(options);
        QCOMPARE(run.platform.clock.date(), QDate(2026, 12, 14));
        const QString build = english ? "en" : "zh";

        // New worksheets of both kinds: their pages, computed from their first inputs.
        FourLegWindow* fourLeg = newFourLeg(run);
        QVERIFY(fourLeg);
        QVERIFY(waitForPage(fourLeg));
        COMPARE_GOLDEN(fileBytes(fourLeg->reportPath()),
                       readBytes(goldenPath(qPrintable("default_fourleg_" + build + ".htm"))));
        TJunctionWindow* tJunction = newTJunction(run);
        QVERIFY(tJunction);
        QVERIFY(waitForPage(tJunction));
        COMPARE_GOLDEN(fileBytes(tJunction->reportPath()),
                       readBytes(goldenPath(qPrintable("default_tjunction_" + build + ".htm"))));

        // The golden projects opened and saved under another name; in the Chinese build, whose
        // marks of missing results they hold, computed again from an entry first.
        const QDir work(run.workFolder());
        for (const char* name : {"fourleg.KVQ", "tjunction.KVQ"}) {
            const QString opened = work.filePath(QString("opened ") + name);
            QVERIFY(QFile::copy(goldenPath(name), opened));
            QCOMPARE(run.main->openProjectFile(opened), 1);
            auto* ws = qobject_cast<WorksheetWindow*>(run.main->activeWorksheet());
            QVERIFY(ws);
            QVERIFY(waitForPage(ws));
            if (!english) {
                QLineEdit* volume = volumeCell(ws, 0, 4);
                enter(volume, volume->text());
                QVERIFY(ws->dirty_);
            }
            const QString saved = work.filePath(QString("saved ") + name);
            run.platform.saveFileNames.push_back(saved);
            QVERIFY(run.main->saveProjectAs());
            COMPARE_GOLDEN(fileBytes(saved), goldenProject(name, ws->panel_title->text()));
        }
        QVERIFY(run.platform.unexpected.empty());
    }
};

KVQ_WINDOW_TEST_MAIN(WorksheetWindowLocaleTest)
#include "WorksheetWindowLocaleTest.moc"
