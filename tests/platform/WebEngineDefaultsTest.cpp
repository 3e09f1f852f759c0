// A report prints the same, in the same fonts and with the same page breaks, whatever the
// desktop's locale, and the web engine's folder listings write numbers as the build does.
// The locale is the process's environment, read as the process starts, so the program runs on
// each simulated desktop in a process of its own: this executable started again with
// `--on-this-desktop`, which starts the program as its entry point does, prints the golden
// report pages of its build to PDF files, reads a folder listing and ends. The test then reads
// the files as a reader would, with poppler-utils.
//
// Every desktop has the fonts the install step puts on the machine, and no others, with one
// preference of its own: for Traditional-Chinese text it ranks another CJK face first, as a
// desktop with more CJK fonts does (one that has Droid Sans Fallback, for example).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "PageScript.h"
#include "PrintedPdf.h"
#include "ProgramStart.h"
#include "TestMain.h"
#include "core/texts/Language.h"
#include "platform/WebBrowser.h"

using namespace kvq;
using kvq::test::evaluate;

namespace {

constexpr char onThisDesktop[] = "--on-this-desktop";
constexpr char ownWord[] = "\nOn this desktop: ";
constexpr int waitMs = 60'000;

// A simulated desktop: its locale, and fontconfig's language where it sets one.
struct Desktop {
    QString locale;
    QString fontconfigLanguage;  // empty: not set

    // Also names the folder of its runs' files.
    QString name() const { return fontconfigLanguage.isEmpty() ? locale : locale + ", FC_LANG=" + fontconfigLanguage; }
};

// The last sets fontconfig's language itself, which the program sets to the build's for its own
// fonts and gives back for the programs it opens.
const QList<Desktop> desktops = {{"C", {}},           {"en_US.UTF-8", {}}, {"de_DE.UTF-8", {}},
                                 {"zh_TW.UTF-8", {}}, {"zh_TW.UTF-8", "zh-tw"}};
const QStringList printedPages = {"busy_fourleg", "default_fourleg"};  // + "_zh.htm" or "_en.htm"
// The variables of the desktop's locale and of fontconfig's language: the programs opened from the
// program start with the desktop's.
const QStringList localeVariables = {"FC_LANG", "LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE", "LC_MESSAGES",
                                     "LC_NUMERIC", "LC_TIME"};

// A listed folder: one file of 2900 bytes last changed on 9 March 2026 at 14:05.
const QString listedName = "notes.bin";
const QDateTime listedTime(QDate(2026, 3, 9), QTime(14, 5));

// ---- The program on the desktop this process was started on ----

struct DesktopRun {
    QString build;  // "zh" or "en"
    QString listedFolder;
    QDir output;
    QProcessEnvironment desktop;  // as the process started
    std::optional<QString> error;  // set once the run ended; empty when it did its work
};

bool navigated(WebBrowser& browser, const std::function<void()>& start)
{
    QSignalSpy completed(&browser, &WebBrowser::navigateComplete);
    start();
    return QTest::qWaitFor([&] { return !completed.isEmpty(); }, waitMs) && !browser.isLoading();
}

bool writeText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// The environment a program opened from here (a saved file, a web address) starts with: that of a
// child that writes it out.
std::optional<QProcessEnvironment> openedProgramsEnvironment()
{
    QProcess child;
    child.start("env", {"-0"});
    if (!child.waitForFinished(waitMs) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    QProcessEnvironment environment;
    for (const QByteArray& entry : child.readAllStandardOutput().split('\0')) {
        const qsizetype equals = entry.indexOf('=');
        if (equals > 0)
            environment.insert(QString::fromLocal8Bit(entry.left(equals)), QString::fromLocal8Bit(entry.mid(equals + 1)));
    }
    return environment;
}

// Prints the build's golden pages through a report view, as Export's PDF does, writes what the
// listing of the folder says, and the locale variables in which a program opened from here
// differs from the desktop.
QString printAndList(const DesktopRun& run)
{
    WebBrowser browser;
    browser.resize(1000, 700);
    browser.show();
    for (const QString& page : printedPages) {
        const QString name = page + "_" + run.build;
        const QString golden = test::goldenPath(qPrintable(name + ".htm"));
        if (!navigated(browser, [&] { browser.navigateToFile(golden); }))
            return name + " was not shown";
        if (!browser.printToPdf(run.output.filePath(name + ".pdf")))
            return name + " was not printed";
    }
    if (!navigated(browser, [&] { browser.navigate(run.listedFolder); }))
        return "the folder listing was not shown";
    if (!writeText(run.output.filePath("listing.txt"), evaluate(browser, "document.body.innerText").toString()))
        return "the listing was not written";
    const std::optional<QProcessEnvironment> opened = openedProgramsEnvironment();
    if (!opened)
        return "no program could be opened from here";
    QStringList changed;
    const QProcessEnvironment& now = *opened;
    for (const QString& variable : localeVariables)
        if (now.contains(variable) != run.desktop.contains(variable) ||
            now.value(variable) != run.desktop.value(variable))
            changed << variable + "=" + (now.contains(variable) ? now.value(variable) : "(unset)");
    if (!writeText(run.output.filePath("changed.txt"), changed.join('\n')))
        return "the environment was not written";
    return {};
}

// argv: the program, the flag, the build, the listed folder, the output folder.
int runOnThisDesktop(char** argv)
{
    test::isolateUserFolders();
    DesktopRun run{argv[2], QString::fromLocal8Bit(argv[3]), QDir(QString::fromLocal8Bit(argv[4])),
                   QProcessEnvironment::systemEnvironment(), std::nullopt};
    test::runProgramThen(argv[0], run.build == "en" ? englishLanguage() : chineseLanguage(),
                         [&run](const QStringList&) { run.error = printAndList(run); });
    if (!run.error || !run.error->isEmpty()) {
        std::fprintf(stderr, "%s%s\n", ownWord, qPrintable(run.error.value_or("the program ended first")));
        return 1;
    }
    return 0;
}

// ---- Reading the printed files ----

// Each page's text, as a reader copies it.
QStringList pagesOf(const QString& pdf)
{
    QStringList pages;
    const int count = test::pageCount(pdf);
    for (int page = 1; page <= count; ++page)
        pages << test::pageText(pdf, page);
    return pages;
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

class WebEngineDefaultsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QHash<QString, QString> failures_;  // by build and desktop: what a run said that did not do its work

    static QString key(const QString& build, const Desktop& desktop) { return build + "/" + desktop.name(); }
    QString output(const QString& build, const Desktop& desktop) const { return dir_.filePath(key(build, desktop)); }

    // Debian ships the sources of every locale but compiles only those asked for: the desktops'
    // are compiled into a folder of the test's own.
    bool makeLocales()
    {
        QStringList locales;
        for (const Desktop& desktop : desktops)
            if (desktop.locale != "C" && !locales.contains(desktop.locale))
                locales << desktop.locale;
        std::vector<std::unique_ptr<QProcess>> compilers;
        QDir(dir_.path()).mkpath("locales");
        for (const QString& locale : locales) {
            auto& localedef = compilers.emplace_back(std::make_unique<QProcess>());
            localedef->start("localedef",
                             {"-i", locale.section('.', 0, 0), "-f", "UTF-8", dir_.filePath("locales/" + locale)});
        }
        bool made = true;
        for (const auto& localedef : compilers)
            made = localedef->waitForFinished(4 * waitMs) && made;
        for (const QString& locale : locales)
            made = QFile::exists(dir_.filePath("locales/" + locale + "/LC_NUMERIC")) && made;
        return made;
    }

    bool writeDesktopFonts()
    {
        return writeText(dir_.filePath("fonts.conf"), R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include>/etc/fonts/fonts.conf</include>
  <!-- Where Debian's fonts-dejavu-core and fonts-wqy-microhei put them. Every other font file
       (a name with a dot) is rejected; the folders stay, to be read. -->
  <selectfont>
    <acceptfont>
      <glob>/usr/share/fonts/truetype/dejavu/*</glob>
      <glob>/usr/share/fonts/truetype/wqy/*</glob>
    </acceptfont>
    <rejectfont><glob>*.*</glob></rejectfont>
  </selectfont>
  <!-- This desktop's own choice for Traditional-Chinese text. -->
  <match target="pattern">
    <test name="lang" compare="contains"><string>zh-tw</string></test>
    <test name="family"><string>serif</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>WenQuanYi Micro Hei Mono</string></edit>
  </match>
  <match target="pattern">
    <test name="lang" compare="contains"><string>zh-tw</string></test>
    <test name="family"><string>sans-serif</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>WenQuanYi Micro Hei Mono</string></edit>
  </match>
</fontconfig>
)");
    }

    bool makeListedFolder()
    {
        QFile file(dir_.filePath("listed/" + listedName));
        return QDir(dir_.path()).mkpath("listed") && file.open(QIODevice::WriteOnly) &&
               file.write(QByteArray(2900, 'x')) == 2900 && file.flush() &&
               file.setFileTime(listedTime, QFileDevice::FileModificationTime);
    }

    // The environment of the desktop.
    QProcessEnvironment desktopEnvironment(const Desktop& desktop) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& variable : localeVariables)
            environment.remove(variable);
        for (const QString& variable : environment.keys())
            if (variable.startsWith("LC_"))
                environment.remove(variable);
        environment.insert("LANG", desktop.locale);
        environment.insert("LC_ALL", desktop.locale);
        if (!desktop.fontconfigLanguage.isEmpty())
            environment.insert("FC_LANG", desktop.fontconfigLanguage);
        environment.insert("LOCPATH", dir_.filePath("locales"));
        environment.insert("FONTCONFIG_FILE", dir_.filePath("fonts.conf"));
        return environment;
    }

    // Runs the program on every desktop, for each build, a few at a time: each starts a web engine.
    void runOnEveryDesktop()
    {
        struct Run {
            QString build;
            Desktop desktop;
            std::unique_ptr<QProcess> process;
        };
        std::deque<Run> waiting;
        for (const QString build : {"zh", "en"})
            for (const Desktop& desktop : desktops)
                waiting.push_back({build, desktop, std::make_unique<QProcess>()});
        std::vector<Run> started;
        started.reserve(waiting.size());
        const int atOnce = std::clamp(QThread::idealThreadCount() / 2, 1, 4);
        int running = 0;
        std::function<void()> startNext = [&] {
            while (running < atOnce && !waiting.empty()) {
                Run& run = started.emplace_back(std::move(waiting.front()));
                waiting.pop_front();
                QDir().mkpath(output(run.build, run.desktop));
                run.process->setProcessEnvironment(desktopEnvironment(run.desktop));
                run.process->setProcessChannelMode(QProcess::MergedChannels);
                const auto ended = [&] {
                    --running;
                    startNext();
                };
                QObject::connect(run.process.get(), &QProcess::finished, run.process.get(), ended);
                QObject::connect(run.process.get(), &QProcess::errorOccurred, run.process.get(),
                                 [ended](QProcess::ProcessError error) {
                                     if (error == QProcess::FailedToStart)
                                         ended();
                                 });
                run.process->start(QCoreApplication::applicationFilePath(),
                                   {onThisDesktop, run.build, dir_.filePath("listed"), output(run.build, run.desktop)});
                ++running;
            }
        };
        startNext();
        // Every core may be busy: a run takes seconds on an idle machine.
        (void)QTest::qWaitFor([&] { return waiting.empty() && running == 0; }, 10 * 60'000);
        for (Run& run : started) {
            QProcess& process = *run.process;
            process.disconnect();
            if (process.error() == QProcess::FailedToStart) {
                failures_[key(run.build, run.desktop)] = "did not start: " + process.errorString();
            } else if (process.state() != QProcess::NotRunning) {
                process.kill();
                process.waitForFinished();
                failures_[key(run.build, run.desktop)] = "did not end";
            } else if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
                // Its own word on what failed, else how its output ends.
                const QByteArray said = process.readAll();
                const qsizetype own = said.lastIndexOf(ownWord);
                failures_[key(run.build, run.desktop)] =
                    QString::fromLocal8Bit(own >= 0 ? said.mid(own + qstrlen(ownWord)) : said.right(500));
            }
        }
    }

    // Whether the program did its work on that desktop; its words when not.
    QByteArray ranOn(const QString& build, const Desktop& desktop) const
    {
        const QString failure = failures_.value(key(build, desktop), QString());
        return failure.isEmpty() ? QByteArray() : (key(build, desktop) + ": " + failure).toUtf8();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY2(makeLocales(), "localedef (Debian packages libc-bin and locales) made no locale");
        QVERIFY(writeDesktopFonts());
        QVERIFY(makeListedFolder());
        runOnEveryDesktop();
    }

    void printsTheSameOnEveryDesktop_data()
    {
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("fonts");
        const QStringList chinese = {"WenQuanYiMicroHei"};
        // The full-width colons of the English pages are CJK characters.
        const QStringList english = {"DejaVuSerif", "DejaVuSerif-Bold", "WenQuanYiMicroHei"};
        QTest::newRow("zh, busy four-leg") << "zh" << "busy_fourleg" << chinese;
        QTest::newRow("zh, new four-leg") << "zh" << "default_fourleg" << chinese;
        QTest::newRow("en, busy four-leg") << "en" << "busy_fourleg" << english;
        QTest::newRow("en, new four-leg") << "en" << "default_fourleg" << english;
    }

    void printsTheSameOnEveryDesktop()
    {
        QFETCH(QString, build);
        QFETCH(QString, page);
        QFETCH(QStringList, fonts);
        QStringList firstPages;
        for (const Desktop& desktop : desktops) {
            QVERIFY2(ranOn(build, desktop).isEmpty(), ranOn(build, desktop).constData());
            const QString pdf = output(build, desktop) + "/" + page + "_" + build + ".pdf";
            const QStringList printedFonts = test::fontsOf(pdf);
            QVERIFY2(printedFonts == fonts,
                     qPrintable(desktop.name() + ": printed in " + printedFonts.join(", ") + " for " + fonts.join(", ")));
            const QStringList pages = pagesOf(pdf);
            QVERIFY2(!pages.isEmpty(), qPrintable(desktop.name() + ": no page"));
            if (firstPages.isEmpty()) {
                firstPages = pages;
                continue;
            }
            QVERIFY2(pages.size() == firstPages.size(),
                     qPrintable(QString("%1: %2 pages for %3").arg(desktop.name()).arg(pages.size()).arg(firstPages.size())));
            for (qsizetype number = 0; number < pages.size(); ++number)
                QVERIFY2(pages[number] == firstPages[number],
                         qPrintable(QString("%1: page %2 holds\n%3\nfor\n%4")
                                        .arg(desktop.name())
                                        .arg(number + 1)
                                        .arg(pages[number], firstPages[number])));
        }
    }

    void folderListingWritesNumbersAsTheBuild_data()
    {
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("row");  // name, size, date
        QTest::newRow("zh") << "zh" << listedName + QString::fromUtf8("\t2.8 kB\t2026/3/9 下午2:05:00");
        // A narrow no-break space before PM, as ICU writes it.
        QTest::newRow("en") << "en" << listedName + QString::fromUtf8("\t2.8 kB\t3/9/26, 2:05:00\u202FPM");
    }

    void folderListingWritesNumbersAsTheBuild()
    {
        QFETCH(QString, build);
        QFETCH(QString, row);
        for (const Desktop& desktop : desktops) {
            QVERIFY2(ranOn(build, desktop).isEmpty(), ranOn(build, desktop).constData());
            const QStringList lines = readText(output(build, desktop) + "/listing.txt").split('\n');
            const auto listed = std::find_if(lines.begin(), lines.end(),
                                             [](const QString& line) { return line.startsWith(listedName); });
            QVERIFY2(listed != lines.end(), qPrintable(desktop.name() + ": " + lines.join('\n')));
            QVERIFY2(*listed == row, qPrintable(desktop.name() + ": " + *listed));
        }
    }

    // A program opened from the program (a saved file, a web address) starts on the desktop's
    // locale and fontconfig's language: FC_LANG, which the program sets for itself, is the
    // desktop's again where the desktop set it, and unset where it did not.
    void leavesTheDesktopsLocaleVariables_data()
    {
        QTest::addColumn<QString>("build");
        QTest::addColumn<int>("desktop");  // in desktops
        for (const QString build : {"zh", "en"})
            for (int desktop = 0; desktop < desktops.size(); ++desktop)
                QTest::newRow(qPrintable(build + ", " + desktops[desktop].name())) << build << desktop;
    }

    void leavesTheDesktopsLocaleVariables()
    {
        QFETCH(QString, build);
        QFETCH(int, desktop);
        const Desktop& on = desktops[desktop];
        QVERIFY2(ranOn(build, on).isEmpty(), ranOn(build, on).constData());
        QVERIFY(QFile::exists(output(build, on) + "/changed.txt"));
        QCOMPARE(readText(output(build, on) + "/changed.txt"), QString());
    }
};

int main(int argc, char** argv)
{
    if (argc == 5 && std::string_view(argv[1]) == onThisDesktop)
        return runOnThisDesktop(argv);
    test::isolateUserFolders();
    test::TestApplication app(argc, argv);
    WebEngineDefaultsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WebEngineDefaultsTest.moc"
