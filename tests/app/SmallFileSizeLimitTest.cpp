// The program started under a file-size limit below what its web engine needs (as after
// `ulimit -f 100`): the start-up says why reports stay blank, print, preview and the export as PDF
// end at once saying why, and the program goes on to save the user's work and end as usual. Each
// build runs in a process of its own (KVQ_PROGRAM names it), which lowers its own limit first.
#include <QElapsedTimer>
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

}  // namespace

class SmallFileSizeLimitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { opened_.open(); }
    void cleanupTestCase() { opened_.close(); }

    void theStartUpSaysWhyReportsStayBlank() { QCOMPARE(startMessages.count(thisBuild().startUpNotice), 1); }

    // Each ends at once with the build's message and the reason, touching no file.
    void printPreviewAndExportEndAtOnceSayingWhy()
    {
        const Build build = thisBuild();
        const QString printed = opened_.folder.filePath("printed.pdf");
        const QString exported = opened_.folder.filePath("exported.pdf");
        writeBytes(printed, "the engineer's earlier print\r\n");
        writeBytes(exported, "the engineer's earlier export\r\n");
        const QStringList files = opened_.entries();

        const auto endsAtOnceSaying = [&](const std::function<void()>& command, const QString& message) {
            opened_.scripted->messages.clear();
            QElapsedTimer took;
            took.start();
            command();
            QCOMPARE_LT(took.elapsed(), atOnceMs);
            QCOMPARE(opened_.scripted->messageTexts(), QStringList{message});
            QCOMPARE(opened_.scripted->messages.back().request.icon, MessageIcon::Stop);
        };

        // Print says so before its dialog: no printer, file or setting chosen there could change it.
        endsAtOnceSaying([&] { opened_.main->printReport(); }, build.printFailed);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(opened_.scripted->printJobNames.empty());
        // The preview says so before it shows anything.
        endsAtOnceSaying([&] { opened_.main->previewReport(); }, build.previewFailed);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(opened_.scripted->previewCalls, 0);
        opened_.scripted->saveFileNames.push_back(exported);
        endsAtOnceSaying([&] { opened_.main->exportReport(); }, build.exportFailed);
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(readBytes(printed), QByteArray("the engineer's earlier print\r\n"));
        QCOMPARE(readBytes(exported), QByteArray("the engineer's earlier export\r\n"));
        QCOMPARE(opened_.entries(), files);
        QVERIFY(opened_.scripted->unexpected.empty());
    }

    // The comparison's Print, which only the Chinese build has, the same.
    void theComparisonsPrintEndsAtOnceSayingWhy()
    {
        CompareWindow* comparison = programWindows().compareWindow;
        if (!thisBuild().language.hasCaseComparison)
            QSKIP("The English build has no case comparison");
        QVERIFY(comparison);
        comparison->show();
        opened_.scripted->openFileNames.push_back(opened_.path);
        comparison->findChild<QPushButton*>("btn_browser1")->click();
        comparison->findChild<QPushButton*>("btn_compare")->click();
        auto* page = comparison->findChild<WebBrowser*>("CppWeb");
        QTRY_VERIFY_WITH_TIMEOUT(!page->locationUrl().isEmpty() && !page->isLoading(), 20'000);
        opened_.scripted->messages.clear();
        QElapsedTimer took;
        took.start();
        comparison->findChild<QPushButton*>("btn_Print")->click();
        QCOMPARE_LT(took.elapsed(), atOnceMs);
        QCOMPARE(opened_.scripted->messageTexts(), QStringList{thisBuild().printFailed});
        comparison->hide();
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
