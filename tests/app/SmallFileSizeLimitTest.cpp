// The program started under a file-size limit below what its web engine needs (as after
// `ulimit -f 100`): the start-up says why reports stay blank, print, preview and the export as PDF
// end at once saying why, and the program goes on to save the user's work and end as usual. Each
// build runs in a process of its own (KVQ_PROGRAM names it), which lowers its own limit first.
#include <QElapsedTimer>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <string_view>

#include "LoweredFileSizeLimit.h"
#include "OpenedProject.h"
#include "ProgramStart.h"
#include "ScriptedPlatform.h"
#include "app/ProgramWindows.h"
#include "compare/CompareWindow.h"
#include "core/files/ProjectFile.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// `ulimit -f 100`.
constexpr rlim_t smallLimit = 100 * 1024;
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
    if (std::string_view(KVQ_PROGRAM) == "enkovertab") {
        const QString limit = "This program runs under a file-size limit of 102400 bytes (ulimit -f 100), below the "
                              "4198400 bytes (ulimit -f 4100) that its web engine needs";
        return {englishLanguage(),
                limit + ".\nReports stay blank, and they cannot be printed, previewed or exported as PDF.\nTo see and "
                        "print reports, raise the limit and start the program again.",
                "The report was not printed: its pages could not be made.\n" + limit,
                "The print preview could not be made.\n" + limit,
                "The report was not exported: its content could not be read or made.\n" + limit};
    }
    const QString limit =
        QString::fromUtf8("本程式執行時的檔案大小上限為 102400 位元組（ulimit -f 100），低於網頁引擎所需的 "
                          "4198400 位元組（ulimit -f 4100）");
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

    void theStartUpSaysWhyReportsStayBlank() { QCOMPARE(startMessages.count(thisBuild().startUpNotice), 1); }

    // Each ends at once with the build's message and the reason, touching no file.
    void reportCommandsEndAtOnceSayingWhy_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("name");  // of the PDF file it is asked for
        QTest::addColumn<QString>("message");
        const Build build = thisBuild();
        // Print says so before its dialog: no printer, file or setting chosen there could change it.
        QTest::newRow("print") << Command::Print << "printed.pdf" << build.printFailed;
        // The preview says so before it shows anything.
        QTest::newRow("print preview") << Command::Preview << "previewed.pdf" << build.previewFailed;
        QTest::newRow("export as PDF") << Command::ExportPdf << "exported.pdf" << build.exportFailed;
        // The comparison's Print, which only the Chinese build has, the same.
        if (build.language.hasCaseComparison)
            QTest::newRow("the comparison's print") << Command::ComparisonPrint << "compared.pdf" << build.printFailed;
    }

    void reportCommandsEndAtOnceSayingWhy()
    {
        QFETCH(Command, command);
        QFETCH(QString, name);
        QFETCH(QString, message);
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
        QCOMPARE_LT(took.elapsed(), atOnceMs);
        QCOMPARE(scripted.messageTexts(), QStringList{message});
        QCOMPARE(scripted.messages.back().request.icon, MessageIcon::Stop);
        QVERIFY(scripted.printJobNames.empty());  // no print dialog asked, no preview named
        QCOMPARE(scripted.previewCalls, 0);
        QCOMPARE(readBytes(path), old);
        QCOMPARE(opened_.entries(), files);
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
    const LoweredFileSizeLimit limit(smallLimit);
    if (!limit.lowered()) {
        std::fprintf(stderr, "cannot set the file-size limit to %llu bytes\n",
                     static_cast<unsigned long long>(smallLimit));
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
