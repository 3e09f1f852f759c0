// The program started under a file-size limit (as after `ulimit -f`): below what its web engine
// needs, the start-up says why reports stay blank, and print, preview and the export as PDF end at
// once saying why; at the least the engine needs, the start-up says nothing and each prints its
// file. Either way the program goes on to save the user's work and end as usual. Each build runs
// in a process of its own (KVQ_PROGRAM names it), which lowers its own limit first: to
// KVQ_TEST_FILE_SIZE_LIMIT bytes, or to 102400 (`ulimit -f 100`) without it.
#include <QElapsedTimer>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <string_view>

#include "LoweredFileSizeLimit.h"
#include "OpenedProject.h"
#include "PrintedPdf.h"
#include "ProgramStart.h"
#include "ScriptedPlatform.h"
#include "app/ProgramWindows.h"
#include "compare/CompareWindow.h"
#include "core/files/ProjectFile.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// The least the web engine needs, as measured: `ulimit -f 4100`.
constexpr rlim_t engineLeast = 4'198'400;
// The limit the program runs under, set before it starts.
rlim_t startLimit = 100 * 1024;

bool belowTheEngine()
{
    return startLimit < engineLeast;
}

// Far longer than a command that ends at once takes on a loaded machine, far shorter than the
// engine's own waits for a page process that is gone.
constexpr qint64 atOnceMs = 15'000;

struct Build {
    const Language& language;
    QString startUpNotice;
    // Each failure, with the reason in the limit's own words.
    QString printFailed;
    QString previewFailed;
    QString exportFailed;
};

Build thisBuild()
{
    const QString bytes = QString::number(startLimit);
    const QString blocks = QString::number(startLimit / 1024);  // ulimit -f counts whole blocks of 1024 bytes
    if (std::string_view(KVQ_PROGRAM) == "enkovertab") {
        const QString limit = QString("This program runs under a file-size limit of %1 bytes (ulimit -f %2), below the "
                                      "4198400 bytes (ulimit -f 4100) that its web engine needs")
                                  .arg(bytes, blocks);
        return {englishLanguage(),
                limit + ".\nReports stay blank, and they cannot be printed, previewed or exported as PDF.\nTo see and "
                        "print reports, raise the limit and start the program again.",
                "The report was not printed: its pages could not be made.\n" + limit,
                "The print preview could not be made.\n" + limit,
                "The report was not exported: its content could not be read or made.\n" + limit};
    }
    const QString limit =
        QString::fromUtf8("本程式執行時的檔案大小上限為 %1 位元組（ulimit -f %2），低於網頁引擎所需的 "
                          "4198400 位元組（ulimit -f 4100）")
            .arg(bytes, blocks);
    return {chineseLanguage(),
            limit + QString::fromUtf8("\n報表將空白顯示，也無法列印、預覽列印或輸出為 PDF\n"
                                      "若要顯示及列印報表，請提高上限後重新啟動本程式"),
            QString::fromUtf8("報表未列印：無法產生列印頁面\n") + limit,
            QString::fromUtf8("無法產生預覽列印的頁面\n") + limit,
            QString::fromUtf8("報表未輸出：無法讀取或產生報表的內容\n") + limit};
}

QStringList startMessages;

enum class Command { Print, Preview, ExportPdf, ComparisonPrint };

}  // namespace

Q_DECLARE_METATYPE(Command)

class SmallFileSizeLimitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { opened_.open(); }
    void cleanupTestCase() { opened_.close(); }

    // Below the least the engine needs, and only then, the start-up says why reports stay blank.
    void theStartUpSaysWhyReportsStayBlankBelowTheLeast()
    {
        QCOMPARE(startMessages.filter("ulimit -f"),
                 belowTheEngine() ? QStringList{thisBuild().startUpNotice} : QStringList());
    }

    // Below the least the engine needs, each ends at once with the build's message and the reason,
    // touching no file; at the least, each prints its file, saying nothing.
    void reportCommandsPrintOrEndAtOnceSayingWhy_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("name");     // of the PDF file it is asked for
        QTest::addColumn<QString>("message");  // below the least
        // What it asks at the least: the print dialog or the preview for the job named, if any.
        QTest::addColumn<QString>("job");
        QTest::addColumn<bool>("previews");
        QTest::addColumn<QString>("printedText");  // what its file shows at the least
        const Build build = thisBuild();
        const QString street = QString::fromUtf8("中山路");     // the project's
        const QString firstCase = QString::fromUtf8("案例一");  // the comparison's heading of the project
        // Print says so before its dialog: no printer, file or setting chosen there could change it.
        QTest::newRow("print") << Command::Print << "printed.pdf" << build.printFailed << "east.KVQ" << false << street;
        // The preview says so before it shows anything.
        QTest::newRow("print preview") << Command::Preview << "previewed.pdf" << build.previewFailed << "east.KVQ"
                                       << true << street;
        QTest::newRow("export as PDF") << Command::ExportPdf << "exported.pdf" << build.exportFailed << QString()
                                       << false << street;
        // The comparison's Print, which only the Chinese build has, the same.
        if (build.language.hasCaseComparison)
            QTest::newRow("the comparison's print")
                << Command::ComparisonPrint << "compared.pdf" << build.printFailed
                << programWindows().compareWindow->windowTitle() << false << firstCase;
    }

    void reportCommandsPrintOrEndAtOnceSayingWhy()
    {
        QFETCH(Command, command);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, job);
        QFETCH(bool, previews);
        QFETCH(QString, printedText);
        ScriptedPlatform& scripted = *opened_.scripted;
        const QString path = opened_.folder.filePath(name);
        writeBytes(path, "the engineer's earlier file\r\n");
        const QByteArray old = readBytes(path);
        const QStringList files = opened_.entries();
        if (command == Command::ComparisonPrint) {
            showComparison();
            if (QTest::currentTestFailed())
                return;
        }
        scripted.messages.clear();
        scripted.printJobNames.clear();
        scripted.previewCalls = 0;

        QElapsedTimer took;
        took.start();
        run(command, path);
        if (command == Command::ComparisonPrint)
            programWindows().compareWindow->hide();
        if (belowTheEngine()) {
            QCOMPARE_LT(took.elapsed(), atOnceMs);
            QCOMPARE(scripted.messageTexts(), QStringList{message});
            QCOMPARE(scripted.messages.back().request.icon, MessageIcon::Stop);
            QVERIFY(scripted.printJobNames.empty());  // no print dialog asked, no preview named
            QCOMPARE(scripted.previewCalls, 0);
            QCOMPARE(readBytes(path), old);
        } else {
            QCOMPARE(scripted.messageTexts(), QStringList());
            QCOMPARE(scripted.printJobNames, job.isEmpty() ? std::vector<QString>() : std::vector<QString>{job});
            QCOMPARE(scripted.previewCalls, previews ? 1 : 0);
            QVERIFY(readBytes(path).startsWith("%PDF"));
            const QString printed = documentText(path);
            QVERIFY2(printed.contains(printedText), qPrintable(printed));
        }
        QCOMPARE(opened_.entries(), files);  // no temporary file is left
        QVERIFY(scripted.unexpected.empty());
    }

    // What needs no engine goes on: the report exported as the page it is, the project saved.
    void theUsersWorkIsKept()
    {
        opened_.scripted->messages.clear();
        const QString page = opened_.folder.filePath("report.htm");
        opened_.scripted->saveFileNames.push_back(page);
        opened_.main->exportReport();
        QCOMPARE(readBytes(page), readBytes(opened_.worksheet->reportPath()));
        QVERIFY(readBytes(page).contains("</html>"));

        enter(opened_.worksheet->edt_vph, "45");
        QVERIFY(opened_.worksheet->dirty_);
        QVERIFY(opened_.main->saveProject());
        const ProjectReading reading = readProjectFile(opened_.path.toStdString());
        QVERIFY(reading);
        QCOMPARE(reading.project->sheet.speed, std::string("45"));
        QCOMPARE(opened_.scripted->messageTexts(), QStringList());
    }

private:
    // Runs a command through the program's own handlers, the print dialog or the preview, if it
    // comes to one, printing to the PDF file `path`, as does Export's save dialog.
    void run(Command command, const QString& path)
    {
        ScriptedPlatform& scripted = *opened_.scripted;
        scripted.printerAnswers.clear();
        scripted.printerSetup = [path](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
        };
        switch (command) {
        case Command::Print:
            scripted.printerAnswers.push_back(true);
            opened_.main->printReport();
            break;
        case Command::Preview:
            // The scripted preview paints on the printer it is given, as the preview's Print does.
            opened_.main->previewReport();
            break;
        case Command::ExportPdf:
            scripted.saveFileNames.push_back(path);
            opened_.main->exportReport();
            break;
        case Command::ComparisonPrint:
            scripted.printerAnswers.push_back(true);
            programWindows().compareWindow->findChild<QPushButton*>("btn_Print")->click();
            break;
        }
        scripted.printerSetup = nullptr;
    }

    // The comparison of the opened project, shown.
    void showComparison()
    {
        CompareWindow* comparison = programWindows().compareWindow;
        QVERIFY(comparison);
        comparison->show();
        opened_.scripted->openFileNames.push_back(opened_.path);
        comparison->findChild<QPushButton*>("btn_browser1")->click();
        comparison->findChild<QPushButton*>("btn_compare")->click();
        auto* page = comparison->findChild<WebBrowser*>("CppWeb");
        QTRY_VERIFY_WITH_TIMEOUT(!page->locationUrl().isEmpty() && !page->isLoading(), 20'000);
    }

    OpenedProject opened_;
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("KVQ_TEST_FILE_SIZE_LIMIT")) {
        bool read = false;
        startLimit = qEnvironmentVariable("KVQ_TEST_FILE_SIZE_LIMIT").toULongLong(&read);
        if (!read) {
            std::fprintf(stderr, "KVQ_TEST_FILE_SIZE_LIMIT is not a number of bytes\n");
            return 1;
        }
    }
    const LoweredFileSizeLimit limit(startLimit);
    if (!limit.lowered()) {
        std::fprintf(stderr, "cannot set the file-size limit to %llu bytes\n",
                     static_cast<unsigned long long>(startLimit));
        return 1;
    }
    isolateUserFolders();
    int failures = 1;
    const bool ran = runProgramThen(argv[0], thisBuild().language, [&](const QStringList& said) {
        startMessages = said;
        SmallFileSizeLimitTest test;
        failures = QTest::qExec(&test, argc, argv);
    });
    return ran ? failures : 1;
}

#include "SmallFileSizeLimitTest.moc"
