// The main window's report commands on real worksheets: export (as the page or as PDF), print
// and print preview, what they take and what they say.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "../worksheet/WorksheetFixture.h"
#include "AheadOfPosted.h"
#include "FlushSeam.h"
#include "PrintDialogDriver.h"
#include "PrintedPdf.h"
#include "TestMain.h"
#include "app/ProgramWindows.h"
#include "core/files/ProjectFile.h"
#include "core/texts/Language.h"

using namespace kvq;
using namespace kvq::test;

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name, and that slot reads the row's columns with QFETCH.
class ReportCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Print, preview and export show the field being edited as it would be once left.
    void reportCommandsTakeTheFieldBeingEdited_data()
    {
        // One row per report command; the test body branches on this exact string, so a new
        // command needs both a row here and a branch below.
        QTest::addColumn<QString>("command");
        QTest::newRow("export") << "export";
        QTest::newRow("preview") << "preview";
        QTest::newRow("print") << "print";
    }

    void reportCommandsTakeTheFieldBeingEdited()
    {
        QFETCH(QString, command);
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        QVERIFY(ws);
        // The window is made active and the page is loaded before focusing, so that setFocus
        // really puts the field into editing and the typed text reaches it.
        run.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(run.main));
        QVERIFY(waitForPage(ws));
        // The vehicles cell is read before typing; the check after the command requires it to have
        // changed, which shows the typed volume was taken in although the field was never left.
        const QString vehicles = shown(ws, cell::vehicles(5));
        QLineEdit* field = volumeCell(ws, 0, 5);
        field->setFocus();
        // The text is typed while the field keeps focus, so the entry is still being edited when
        // the command runs.
        type(field, "100");

        const QString exported = QDir(run.workFolder()).filePath("exported.htm");
        if (command == "export") {
            // The save prompt's answer is queued before the command that asks for it.
            run.platform.saveFileNames.push_back(exported);
            run.main->exportReport();
        } else if (command == "preview") {
            run.main->previewReport();
            // previewCalls counts openings of the scripted preview; one shows the command reached
            // it.
            QCOMPARE(run.platform.previewCalls, 1);
        } else {
            // Answering the print dialog with false cancels it; the queue being empty afterwards
            // proves the dialog was asked.
            run.platform.printerAnswers.push_back(false);
            run.main->printReport();
            QVERIFY(run.platform.printerAnswers.empty());
        }
        QVERIFY(shown(ws, cell::vehicles(5)) != vehicles);
        QCOMPARE(mirrorDifference(ws), QString());
        // Whichever command ran, the report file on disk must equal the page expected for the
        // current entries, and an export must have written that same page.
        QCOMPARE(fileBytes(ws->reportPath()), expectedPage(ws, run.main));
        if (command == "export")
            QCOMPARE(fileBytes(exported), expectedPage(ws, run.main));
        // unexpected must stay empty: the run must not have made a platform call the test did not
        // script.
        QVERIFY(run.platform.unexpected.empty());
    }

    // Print, the preview's Print and Export as PDF at once after a new worksheet, or after two
    // entries in a row, the second at once or as the first one's report ends loading, as on a busy
    // machine: what they make is the last report, whole, as made once everything has settled.
    void reportCommandsAtOnceTakeTheLastEntryWhole_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("after");
        // Nine rows, three commands times three timings, named for example "print, after two
        // entries".
        for (const char* command : {"print", "the preview's print", "export"})
            for (const char* after : {"a new worksheet", "two entries", "a second entry as the page before ends"})
                QTest::addRow("%s, after %s", command, after) << QString(command) << QString(after);
    }

    void reportCommandsAtOnceTakeTheLastEntryWhole()
    {
        QFETCH(QString, command);
        QFETCH(QString, after);
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        QVERIFY(ws);
        // The second entry goes into another volume cell with a value that the produced document
        // is later searched for.
        const auto secondEntry = [ws] { enter(volumeCell(ws, 0, 2), "654"); };
        // Except on a new worksheet, the first entry is made only after the first page has loaded,
        // so there is a finished report for the entry to replace.
        if (after != "a new worksheet") {
            QVERIFY(waitForPage(ws));
            enter(volumeCell(ws, 0, 1), "321");
        }
        if (after == "two entries") {
            secondEntry();
        } else if (after == "a second entry as the page before ends") {
            // The engine disables its Stop as a load ends, and reports that end a moment later.
            QEventLoop entered;
            // The second entry is wrapped so it runs only once second.post() is called, and it
            // quits the local loop when it has run.
            AheadOfPosted second([&] {
                secondEntry();
                entered.quit();
            });
            // Stop turning disabled is taken as the sign that the first entry's page is ending its
            // load, so the second entry is posted at that moment.
            connect(ws->CppWeb->view()->pageAction(QWebEnginePage::Stop), &QAction::enabledChanged, &entered,
                    [&](bool enabled) {
                        if (!enabled)
                            second.post();
                    });
            // The 20-second timer bounds the wait if Stop never turns disabled; the compare below
            // then fails instead of the test hanging.
            QTimer::singleShot(20'000, &entered, &QEventLoop::quit);
            entered.exec();
            // Whichever way the loop ended, the second entry must have been made.
            QCOMPARE(shown(ws, cell::volume(0, 2)), QString("654"));
        }

        // make() produces one PDF at the given path with the row's command; for the two print
        // commands printerSetup points the printer at that PDF file instead of a device.
        const auto make = [&](const QString& pdf) {
            if (command == "export") {
                run.platform.saveFileNames.push_back(pdf);
                run.main->exportReport();
                return;
            }
            run.platform.printerSetup = [pdf](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
            };
            if (command == "print") {
                // Answering true accepts the print dialog, so the print goes ahead to the PDF.
                run.platform.printerAnswers.push_back(true);
                run.main->printReport();
            } else {
                // The scripted preview paints on the printer it is given, as the preview's Print does.
                run.main->previewReport();
            }
        };
        const QString atOnce = QDir(run.workFolder()).filePath("at once.pdf");
        // No message may appear from either make(); the count is compared against this one after
        // both.
        const std::size_t shownBefore = run.platform.messages.size();
        make(atOnce);
        // The second document is made only once the page has settled, to serve as the reference.
        QVERIFY(waitForPage(ws));
        const QString settled = QDir(run.workFolder()).filePath("settled.pdf");
        make(settled);
        QCOMPARE(run.platform.messages.size(), shownBefore);

        const QString text = documentText(atOnce);
        QVERIFY(!text.isEmpty());
        // After a new worksheet nothing was entered, so "654" must be absent; after either entry
        // path it must be present.
        QCOMPARE(text.contains("654"), after != "a new worksheet");
        // Equal text proves the document made at once is the last report, whole, and not an
        // earlier or half-loaded one.
        QCOMPARE(text, documentText(settled));
        QVERIFY(run.platform.unexpected.empty());
    }

    void exportPreviewAndPrint()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        enter(volumeCell(ws, 0, 1), "100");
        QVERIFY(waitForPage(ws));

        QString page = QDir(run.workFolder()).filePath("exported.htm");
        run.platform.saveFileNames.push_back(page);
        run.main->exportReport();
        QCOMPARE(fileBytes(page), fileBytes(ws->reportPath()));
        // The exported page must carry this text from the report.
        QVERIFY(fileBytes(page).contains("QAD GULN"));

        QString pdf = QDir(run.workFolder()).filePath("exported.pdf");
        run.platform.saveFileNames.push_back(pdf);
        run.main->exportReport();
        // The same export command with a .pdf name writes a PDF, recognised by its "%PDF" header.
        QVERIFY(fileBytes(pdf).startsWith("%PDF"));

        run.main->previewReport();
        QCOMPARE(run.platform.previewCalls, 1);

        run.platform.printerAnswers.push_back(false);
        run.main->printReport();
        QVERIFY(run.platform.printerAnswers.empty());
        QVERIFY(run.platform.unexpected.empty());
        // The print jobs are named after the worksheet, as its caption names it.
        QVERIFY2(ws->windowTitle().startsWith("KOVERTAB"), qPrintable(ws->windowTitle()));
        // Exactly two job names must have been recorded, each equal to the worksheet's caption.
        QCOMPARE(run.platform.printJobNames, (std::vector<QString>{ws->windowTitle(), ws->windowTitle()}));
    }

    // Printed to a file through the toolkit's own print dialog, from Print and from the preview's
    // Print: the dialog proposes a file in the working folder named after the project, or after the
    // worksheet before it has a file, and prints to it.
    void printToAFileGoesWhereTheDialogProposes_data()
    {
        QTest::addColumn<QString>("worksheet");  // new, saved as, saved, opened
        QTest::addColumn<bool>("fromPreview");
        // Eight rows: each worksheet state, once from Print and once from the preview's Print.
        for (const char* worksheet : {"new", "saved as", "saved", "opened"}) {
            QTest::addRow("%s, Print", worksheet) << QString(worksheet) << false;
            QTest::addRow("%s, the preview's Print", worksheet) << QString(worksheet) << true;
        }
    }

    void printToAFileGoesWhereTheDialogProposes()
    {
        QFETCH(QString, worksheet);
        QFETCH(bool, fromPreview);
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("The toolkit's print dialog proposes a file on X11 alone");
        // The dialog proposes a file in the working folder when that is in the home folder.
        const HomeFolder home(QDir::tempPath());
        FrameRun run;
        run.platform.toolkitPrintDialogs = true;
        FourLegWindow* ws = newFourLeg(run);
        QVERIFY(ws);
        const QDir work(run.workFolder());
        const QString project = work.filePath("east side.KVQ");
        // Before it has a file the worksheet's own name gives the PDF and job name; once saved,
        // the project file gives them, with ".pdf" in place of ".KVQ" for the file.
        QString expected = work.filePath("KOVERTAB1.pdf");
        QString jobName = "KOVERTAB1";
        if (worksheet != "new") {
            run.platform.saveFileNames.push_back(project);
            QVERIFY(run.main->saveProject());
            expected = work.filePath("east side.pdf");
            jobName = "east side.KVQ";
        }
        if (worksheet == "saved") {
            // "saved" makes an entry after Save As and then saves again, so the project has been
            // written twice.
            enter(volumeCell(ws, 0, 1), "100");
            QVERIFY(run.main->saveProject());
        }
        if (worksheet == "opened") {
            run.main->action("FileClose")->trigger();
            QCOMPARE(run.main->openProjectFile(project), 1);
            // The worksheet is looked up afresh, since the window used until now was closed with
            // the project.
            ws = qobject_cast<FourLegWindow*>(run.main->activeWorksheet());
            QVERIFY(ws);
        }
        QVERIFY(waitForPage(ws));
        // The PDF must not exist beforehand, so the check on its header below proves this print
        // wrote it.
        QVERIFY(!QFile::exists(expected));
        // Messages from saving and opening are dropped so that only those of the print are
        // checked.
        run.platform.messages.clear();

        // printToTheProposedFile runs the command while it handles the toolkit's dialog, and
        // returns what it met: whether the dialog appeared, the file it proposed, warnings, and
        // whether a preview stayed open.
        const PrintToFile met = printToTheProposedFile([&] {
            if (fromPreview)
                run.main->previewReport();
            else
                run.main->printReport();
        });
        QVERIFY(met.dialogShown);
        QCOMPARE(met.proposedFile, expected);
        QCOMPARE(met.warnings, QStringList());
        // A print from the preview must also close the preview.
        QVERIFY(!met.previewStillOpen);
        QVERIFY(readBytes(expected).startsWith("%PDF"));
        QCOMPARE(run.platform.messageTexts(), QStringList());
        // What a print queue lists.
        QCOMPARE(run.platform.printJobNames.back(), jobName);
        QVERIFY(run.platform.unexpected.empty());
    }

    // An export says what it did and why, as a save does.
    void exportReportsWhatItDid_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("fileError");
        QTest::addColumn<int>("folderError");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("message");  // {path}: the path
        // %1 takes each row's reason; {path} is replaced with the real path in the test body.
        const QString failed = "報表未輸出：無法寫入檔案\n{path}\n%1\n原有的檔案沒有改變";
        // Only the folder fails its flush, after the file was written: the export counts as done
        // but warns, with an Exclamation icon, and the file holds the new report.
        QTest::newRow("written, not flushed") << "report.htm" << 0 << EIO << false << true
                                              << "報表已輸出，但可能尚未安全寫入磁碟：\n{path}\n磁碟讀寫錯誤\n"
                                                 "檔案已是新的內容；若此時斷電，這次的輸出可能遺失";
        QTest::newRow("no space left") << "report.htm" << ENOSPC << 0 << false << false << failed.arg("磁碟空間不足");
        QTest::newRow("no space left for the PDF")
            << "report.pdf" << ENOSPC << 0 << false << false << failed.arg("磁碟空間不足");
        QTest::newRow("read-only file system")
            << "report.htm" << EROFS << 0 << false << false << failed.arg("磁碟為唯讀狀態");
        // This row gets its failure from the permissions of an existing file, not from the seam,
        // whose errors are both zero.
        QTest::newRow("no permission") << "report.htm" << 0 << 0 << true << false << failed.arg("沒有寫入的權限");
        QTest::newRow("a folder that is gone")
            << "missing/report.htm" << 0 << 0 << false << false << failed.arg("找不到資料夾或檔案");
    }

    void exportReportsWhatItDid()
    {
        QFETCH(QString, name);
        QFETCH(int, fileError);
        QFETCH(int, folderError);
        QFETCH(bool, readOnly);
        QFETCH(bool, written);
        QFETCH(QString, message);
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        QVERIFY(waitForPage(ws));
        const QString path = QDir(run.workFolder()).filePath(name);
        const QByteArray old = "an earlier export";
        // An earlier export is written and made read-only, so the test can check that the failed
        // export left it untouched.
        if (readOnly) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
            file.close();
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        }
        const std::size_t before = run.platform.messages.size();
        run.platform.saveFileNames.push_back(path);
        {
            // The seam's injected errors hold only within this block, during the export.
            FlushSeam seam;
            seam.failFileWith = fileError;
            seam.failFolderWith = folderError;
            run.main->exportReport();
        }

        // Every row, success with a warning or failure, must show exactly one message.
        QCOMPARE(run.platform.messages.size(), before + 1);
        const auto& shown = run.platform.messages.back();
        QCOMPARE(shown.request.text, QString(message).replace("{path}", path));
        QCOMPARE(shown.request.icon, written ? MessageIcon::Exclamation : MessageIcon::Stop);
        if (written)
            QCOMPARE(fileBytes(path), fileBytes(ws->reportPath()));
        else
            QCOMPARE(fileBytes(path), readOnly ? old : QByteArray());
        // Gives the owner write access again, so the read-only file does not stay behind that way.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }

    void exportOffersTheBuildsFilters_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("filters");
        // The Chinese row uses the default language, since no language option is set.
        QTest::newRow("zh") << false
                            << QStringList{QString::fromUtf8("網頁 (*.htm *.html)"),
                                           QString::fromUtf8("PDF 檔案 (*.pdf)")};
        QTest::newRow("en") << true << QStringList{"Web page (*.htm *.html)", "PDF (*.pdf)"};
    }

    void exportOffersTheBuildsFilters()
    {
        QFETCH(bool, english);
        QFETCH(QStringList, filters);
        FrameRun::Options options;
        if (english)
            options.language = &englishLanguage();
        FrameRun run(options);
        FourLegWindow* ws = newFourLeg(run);
        QVERIFY(waitForPage(ws));
        const std::size_t messages = run.platform.messages.size();
        // An empty name answers the save prompt as cancelled, so only the request itself is
        // inspected.
        run.platform.saveFileNames.push_back(QString());  // looked at, then cancelled
        run.main->exportReport();
        QCOMPARE(run.platform.saveRequests.size(), std::size_t(1));
        QCOMPARE(run.platform.saveRequests[0].filters, filters);
        // The suffix must follow the chosen filter, so picking PDF gives a name ending in ".pdf".
        QVERIFY(run.platform.saveRequests[0].suffixFollowsFilter);  // "as PDF" ends in ".pdf"
        // The proposed name is the report file's own name.
        QCOMPARE(run.platform.saveRequests[0].proposedName, QFileInfo(ws->reportPath()).fileName());
        QCOMPARE(run.platform.messages.size(), messages);
    }

    void failedExportPrintAndPreviewAreReported()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        QVERIFY(waitForPage(ws));
        const QDir work(run.workFolder());
        // A folder named like a page, so an export to that name cannot write a file there.
        QVERIFY(work.mkdir("folder.htm"));
        // The folder's entries are taken now and compared after the failed exports, which must
        // leave nothing behind, hidden files included.
        const QStringList before = work.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        // A folder that does not exist, as the page or as PDF; a folder where the page would go.
        for (const QString& target :
             {work.filePath("missing/report.htm"), work.filePath("missing/report.pdf"), work.filePath("folder.htm")}) {
            run.platform.messages.clear();
            run.platform.saveFileNames.push_back(target);
            run.main->exportReport();
            QCOMPARE(run.platform.messages.size(), std::size_t(1));
            const auto& shown = run.platform.messages.front();
            QCOMPARE(shown.request.icon, MessageIcon::Stop);
            // The title comes from the Chinese text table, the language in use when no option sets
            // another.
            QCOMPARE(shown.request.title, QString::fromStdString(chineseLanguage().errorTitle));
            QVERIFY2(shown.request.text.contains(target), qPrintable(shown.request.text));
            QVERIFY(shown.request.text.startsWith(QString::fromUtf8("報表未輸出")));
        }
        QCOMPARE(work.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        QVERIFY(QDir(work.filePath("folder.htm")).isEmpty());

        // Cancelled: nothing to report.
        run.platform.messages.clear();
        run.platform.saveFileNames.push_back(QString());
        run.main->exportReport();
        QVERIFY(run.platform.messages.empty());

        // A file that cannot be written, for Print and for a print from the preview: the file, and why.
        const QString printed = work.filePath("missing/printed.pdf");
        // The printer is pointed at a PDF in a folder that does not exist, so writing it must
        // fail.
        run.platform.printerSetup = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
        };
        const QStringList notWritten{QString::fromUtf8("報表未列印：無法寫入檔案\n") + printed +
                                     QString::fromUtf8("\n找不到資料夾或檔案\n原有的檔案沒有改變")};
        run.platform.printerAnswers.push_back(true);
        run.main->printReport();
        QCOMPARE(run.platform.messageTexts(), notWritten);
        run.platform.messages.clear();
        // The preview's Print uses the same printer setup and must report the same text.
        run.main->previewReport();
        QCOMPARE(run.platform.messageTexts(), notWritten);
        // Neither failed print may create the missing folder.
        QVERIFY(!QDir(work.filePath("missing")).exists());

        // Pages the report does not have, for Print and from the preview: how many it has.
        run.platform.printerSetup = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(work.filePath("range.pdf"));
            printer.setPrintRange(QPrinter::PageRange);
            // Only page 9 is asked for; the expected message allows any page count from 1 to 8, so
            // the report must be shorter than nine pages.
            printer.setFromTo(9, 9);
        };
        const QRegularExpression onlyPages(QString::fromUtf8("^報表未列印：報表只有 [1-8] 頁$"));
        run.platform.messages.clear();
        run.platform.printerAnswers.push_back(true);
        run.main->printReport();
        QCOMPARE(run.platform.messages.size(), std::size_t(1));
        QVERIFY2(onlyPages.match(run.platform.messages[0].request.text).hasMatch(),
                 qPrintable(run.platform.messages[0].request.text));
        run.platform.messages.clear();
        run.main->previewReport();
        QCOMPARE(run.platform.messages.size(), std::size_t(1));
        QVERIFY2(onlyPages.match(run.platform.messages[0].request.text).hasMatch(),
                 qPrintable(run.platform.messages[0].request.text));
        // Neither print may leave a PDF behind for the range it could not print.
        QVERIFY(!QFile::exists(work.filePath("range.pdf")));
        QVERIFY(run.platform.unexpected.empty());
    }
};

KVQ_WINDOW_TEST_MAIN(ReportCommandsTest)
#include "ReportCommandsTest.moc"
