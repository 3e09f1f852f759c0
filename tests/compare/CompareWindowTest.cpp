/*
 * Drives the program's comparison window through its own controls and checks the page files and
 * messages it produces. Each test builds a Comparison, which starts the program through FrameRun,
 * takes the comparison window from programWindows() and shows it. The tests copy golden projects
 * into the work folder and queue the names the file dialog should return. They then click the
 * browse, select and compare buttons. What the window writes is checked against comparisonPage()
 * from the core and against the web view's location. run.platform records every message, beep,
 * print job name and modal dialog, and hands out the file and printer answers queued before each
 * click.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "PrintDialogDriver.h"
#include "PrintedPdf.h"
#include "TestMain.h"
#include "app/ProgramWindows.h"
#include "compare/CompareWindow.h"
#include "core/texts/CompareTexts.h"
#include "core/texts/Language.h"
#include "core/texts/ProjectFileTexts.h"
#include "frame/MainWindow.h"
#include "platform/WebBrowser.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// Names of the four-leg group's check boxes. The T group's boxes carry the same names with "1"
// appended. Position i must match group i of the core (checkBoxes[i], groups[i]), and the loops
// read up to kCompareGroups entries.
const char* const kBoxNames[] = {"chk_lannum",  "chk_gra",     "chk_right",  "chk_vph", "chk_median", "chk_angle",
                                 "chk_svolume", "chk_bvolume", "chk_cvolume", "chk_mvolume", "chk_volnum", "chk_V",
                                 "chk_con",     "chk_conm",    "chk_hw",     "chk_Cp",  "chk_VCp",    "chk_P",
                                 "chk_Cm",      "chk_Csh",     "chk_Cr",     "chk_LOS"};

// The comparison window of one program start, driven through its controls.
class Comparison {
public:
    // run is declared before form, so the program has started before programWindows() is read.
    // Reordering those fields would hand form a window from no running program.
    Comparison()
        : form(programWindows().compareWindow)
    {
        QVERIFY(form);
        // The start's own exchanges (the display-mode offer) are not the window's.
        startMessages = run.platform.messages.size();
        // Shown only after startMessages is taken, so any message raised while showing counts as
        // the window's own.
        form->show();
    }

    // Texts of the messages the window showed.
    QStringList messages() const { return run.platform.messageTexts().mid(static_cast<int>(startMessages)); }

    // A copy of a golden project in the working folder.
    QString project(const char* source, const QString& name)
    {
        // QFile::copy does not overwrite an existing file, so the stale copy is removed first.
        // Each call therefore starts from the golden bytes.
        QString path = QDir(run.workFolder()).filePath(name);
        QFile::remove(path);
        QFile::copy(goldenPath(source), path);
        return path;
    }

    // Slots are numbered 1 to 3, matching the edits edt_File1 to edt_File3 and the buttons
    // btn_browser1 to btn_browser3.
    QLineEdit* edit(int slot) const { return form->findChild<QLineEdit*>(QString("edt_File%1").arg(slot)); }
    QPushButton* button(const QString& name) const { return form->findChild<QPushButton*>(name); }
    QCheckBox* box(const QString& name) const { return form->findChild<QCheckBox*>(name); }
    QGroupBox* group(const char* name) const { return form->findChild<QGroupBox*>(name); }
    WebBrowser* web() const { return form->findChild<WebBrowser*>("CppWeb"); }

    // The browse button of a slot (1 to 3) with the name the dialog gives; empty: cancelled.
    void browse(int slot, const QString& name)
    {
        // The answer is queued before the click because the click opens the file dialog at once
        // and takes the front name from openFileNames.
        run.platform.openFileNames.push_back(name);
        button(QString("btn_browser%1").arg(slot))->click();
    }

    bool fourLegGroupShown() const
    {
        // isVisibleTo(form) reports what would show relative to the form, so these checks work
        // even while the form itself is hidden.
        return group("gbox_select_parameter")->isVisibleTo(form) &&
               !group("gbox_select_parameter1")->isVisibleTo(form);
    }
    bool tGroupShown() const
    {
        return group("gbox_select_parameter1")->isVisibleTo(form) &&
               !group("gbox_select_parameter")->isVisibleTo(form);
    }

    // The page the core writes for what the window holds now.
    std::string expectedPage(WorksheetKind rows, const char* suffix) const
    {
        // Slots whose edit is empty stay null. Any other text, including a name typed by hand that
        // was never loaded, passes the slot's current case to the core.
        ComparedCases cases{};
        CompareGroups groups{};
        for (std::size_t i = 0; i < 3; ++i) {
            if (!edit(static_cast<int>(i) + 1)->text().isEmpty())
                cases[i] = &form->caseSlot(i);
        }
        // suffix selects the group: "" for the four-leg boxes, "1" for the T boxes. The ticks are
        // read from the window as it stands.
        for (std::size_t i = 0; i < kCompareGroups; ++i)
            groups[i] = box(QString(kBoxNames[i]) + suffix)->isChecked();
        // Built with the Chinese page texts, which the window's test build is expected to use, and
        // with the pictures of the running program's data files.
        return comparisonPage(rows, cases, groups, reportPictures(run.main->dataFilePaths()),
                              chineseCompareTexts().page);
    }

    QStringList reportFiles() const
    {
        // Only plain files of the report folder are listed. Comparing two listings shows whether a
        // refused comparison left a page behind.
        return QDir(QString::fromStdString(run.main->reportFolder().folder().string())).entryList(QDir::Files);
    }

    void expectShown(const std::string& path) const
    {
        // The URL is awaited first and then the end of loading, each for up to 20 seconds, because
        // the web view loads the page asynchronously.
        QTRY_COMPARE_WITH_TIMEOUT(web()->locationUrl(), QUrl::fromLocalFile(QString::fromStdString(path)).toString(),
                                  20000);
        QTRY_VERIFY_WITH_TIMEOUT(!web()->isLoading(), 20000);
    }

    void expectLastMessage(const QString& title, const QString& text, Beep beep) const
    {
        // Messages from before the window was shown are excluded, so an empty result means the
        // window itself said nothing.
        QVERIFY(!messages().empty());
        const auto& shown = run.platform.messages.back();
        QCOMPARE(shown.request.title, title);
        QCOMPARE(shown.request.text, text);
        // A message with the error caption must carry the stop icon. Any other caption, such as a
        // warning, must carry the exclamation icon.
        QCOMPARE(shown.request.icon, title == "錯誤訊息視窗" ? MessageIcon::Stop : MessageIcon::Exclamation);
        QCOMPARE(shown.beepBefore, beep);
    }

    // Owns the running program together with its recording platform, the work folder and the main
    // window.
    FrameRun run;
    // A QPointer, so a deleted window reads as null instead of dangling; stateKeptWhileHidden
    // relies on this.
    QPointer<CompareWindow> form;
    // Number of platform messages recorded before the window was shown; messages() and the indexes
    // into platform.messages start from it.
    std::size_t startMessages = 0;
};

}  // namespace

// Each slot builds its own Comparison, so no state carries over from one test to the next.
class CompareWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheFourLegGroupAndNothingTicked()
    {
        Comparison c;
        QCOMPARE(c.form->windowTitle(), QString("案例比較"));
        QVERIFY(c.fourLegGroupShown());
        // Both groups must exist with every box unticked and labelled with the core's texts, ""
        // for four-leg and "1" for T.
        for (const char* suffix : {"", "1"}) {
            for (std::size_t i = 0; i < kCompareGroups; ++i) {
                QCheckBox* box = c.box(QString(kBoxNames[i]) + suffix);
                QVERIFY2(box, kBoxNames[i]);
                QVERIFY(!box->isChecked());
                QCOMPARE(box->text(), QString::fromStdString(chineseCompareTexts().checkBoxes[i]));
            }
        }
        // The exact label of the T group's V/Cp box, trailing blank included.
        QCOMPARE(c.box("chk_VCp1")->text(), QString("V/Cp "));
        QCOMPARE(c.form->findChild<QLabel*>("Label2")->text(), QString("案例二"));
        QCOMPARE(c.button("btn_compare1")->text(), QString("進行比較"));
        // No page has been written before the first comparison.
        QVERIFY(c.form->reportPath().empty());
    }

    // Three four-leg cases browsed and loaded, every group ticked: the page file is the core's page.
    void threeCasesComparedSideBySide()
    {
        Comparison c;
        // Three copies of one golden project under different names, one containing a blank. The
        // slots therefore differ only by file name.
        QString first = c.project("fourleg.KVQ", "east.KVQ");
        QString second = c.project("fourleg.KVQ", "west side.KVQ");
        QString third = c.project("fourleg.KVQ", "north.KVQ");
        c.browse(1, first);
        c.browse(2, second);
        c.browse(3, third);
        QCOMPARE(c.edit(1)->text(), first);
        QCOMPARE(c.edit(2)->text(), second);
        QCOMPARE(c.edit(3)->text(), third);
        // Slots 1 and 3 must hold exactly what the core loads from the same file.
        for (int slot : {1, 3}) {
            CaseLoading expected = loadCompareCase(c.edit(slot)->text().toStdString());
            QVERIFY(expected);
            QVERIFY(c.form->caseSlot(static_cast<std::size_t>(slot - 1)) == *expected.loaded);
        }
        QVERIFY(c.fourLegGroupShown());

        c.button("btn_selectall")->click();
        c.button("btn_compare")->click();
        QVERIFY(c.messages().empty());
        const std::string path = c.form->reportPath();
        QVERIFY(!path.empty());
        // The page is written into the main window's report folder, not into the work folder.
        QCOMPARE(QFileInfo(QString::fromStdString(path)).absolutePath(),
                 QString::fromStdString(c.run.main->reportFolder().folder().string()));
        const std::string page = c.expectedPage(WorksheetKind::FourLeg, "");
        // A third case column appears only because slot 3 is filled.
        QVERIFY(page.find("案例三") != std::string::npos);
        QCOMPARE(readBytes(QString::fromStdString(path)).toStdString(), page);
        c.expectShown(path);
        QVERIFY(c.run.platform.unexpected.empty());
    }

    void tJunctionCasesShowTheTGroupAndItsPage()
    {
        Comparison c;
        // A T case in slot 2 alone switches the window to the T group.
        c.browse(2, c.project("tjunction.KVQ", "tee.KVQ"));
        QVERIFY(c.tGroupShown());
        c.button("btn_selectall1")->click();
        // The other group's boxes are not touched.
        for (const char* name : kBoxNames)
            QVERIFY(!c.box(name)->isChecked());
        // Unticking V/Cp removes its rows, which is why the page below must not contain "V/Cp(".
        c.box("chk_VCp1")->setChecked(false);
        c.button("btn_compare1")->click();
        QVERIFY(c.messages().empty());
        const std::string path = c.form->reportPath();
        const std::string page = c.expectedPage(WorksheetKind::TJunction, "1");
        QVERIFY(page.find("潛在流量(北向右轉)") != std::string::npos);
        QVERIFY(page.find("V/Cp(") == std::string::npos);
        QCOMPARE(readBytes(QString::fromStdString(path)).toStdString(), page);
        c.expectShown(path);

        // Select-none of the T group must clear all of the T group's boxes.
        c.button("btn_selectnone1")->click();
        for (const char* name : kBoxNames)
            QVERIFY(!c.box(QString(name) + "1")->isChecked());
    }

    // No file named: a warning, no page file left behind, the page shown stays.
    void noFileChosenIsRefused()
    {
        Comparison c;
        c.browse(1, c.project("fourleg.KVQ", "east.KVQ"));
        // A first page is written and shown, so the test can check that the refusals leave it in
        // place.
        c.button("btn_compare")->click();
        const std::string shown = c.form->reportPath();
        c.expectShown(shown);
        c.edit(1)->clear();

        const QStringList files = c.reportFiles();
        // Both compare buttons refuse in the same way, each with exactly one exclamation beep, no
        // matter which group is shown.
        for (const char* name : {"btn_compare", "btn_compare1"}) {
            std::size_t beeps = c.run.platform.beeps.size();
            c.button(name)->click();
            c.expectLastMessage("警告訊息視窗", "請選擇檔案", Beep::Exclamation);
            QCOMPARE(c.run.platform.beeps.size(), beeps + 1);
        }
        QCOMPARE(c.reportFiles(), files);
        QCOMPARE(c.form->reportPath(), shown);
        QCOMPARE(c.web()->locationUrl(), QUrl::fromLocalFile(QString::fromStdString(shown)).toString());
    }

    // A file that cannot be read leaves its slot as it was, with one message, and the
    // edit names the file of the case the slot still holds (none: the edit is emptied).
    void failedLoadsLeaveTheSlot_data()
    {
        // Four failures for each of two starting states, eight rows in all. Rows whose slot starts
        // empty are prefixed "empty slot, ".
        QTest::addColumn<bool>("loadedBefore");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");  // null: no such file
        QTest::addColumn<QString>("message");
        const ProjectFileTexts& t = chineseProjectFileTexts();
        QByteArray good = readBytes(goldenPath("tjunction.KVQ"));
        QByteArray half = good.left(good.size() / 2);
        // The expected text for a half-written file comes from the core's own parser. The row then
        // follows whatever error the core reports for those bytes.
        const QString truncated = QString::fromStdString(t.message(parseProjectFile(half.toStdString()).error));
        for (bool loadedBefore : {true, false}) {
            auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s%s", loadedBefore ? "" : "empty slot, ", name) << loadedBefore;
            };
            row("missing") << "gone.KVQ" << QByteArray() << QString("檔案不存在，無法開啟");
            row("truncated") << "short.KVQ" << half << truncated;
            row("foreign") << "notes.KVQ" << QByteArray("hello\r\n") << QString::fromStdString(t.notProjectFile);
            // The good T project under a lower-case extension is still refused.
            row("lower-case extension") << "tee.kvq" << good << QString("檔案格式錯誤，無法開啟");
        }
    }

    void failedLoadsLeaveTheSlot()
    {
        QFETCH(bool, loadedBefore);
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        Comparison c;
        // With no case loaded before, the edit must end up empty; with one loaded, it keeps the
        // east project's name.
        const QString east = loadedBefore ? c.project("fourleg.KVQ", "east.KVQ") : QString();
        if (loadedBefore)
            c.browse(1, east);
        // A T case beside it: the kind warnings that follow see the case slot 1 still holds.
        c.browse(2, c.project("tjunction.KVQ", "tee.KVQ"));
        const auto shown = c.messages().size();
        const CompareCase before = c.form->caseSlot(0);
        QString path = QDir(c.run.workFolder()).filePath(name);
        // A null content writes nothing, so the dialog returns a name that does not exist.
        if (!content.isNull())
            writeBytes(path, content);
        c.browse(1, path);
        QStringList expected{message};
        // Only when slot 1 still holds the four-leg case does the kind warning about the T case in
        // slot 2 follow the refusal.
        if (loadedBefore)
            expected << "請選擇相同分析型態";
        QCOMPARE(c.messages().mid(shown), expected);
        // messages() is offset by startMessages, so the refusal's index into platform.messages
        // adds it back.
        const auto& refusal = c.run.platform.messages[c.startMessages + static_cast<std::size_t>(shown)];
        QCOMPARE(refusal.request.title, QString("錯誤訊息視窗"));
        QCOMPARE(refusal.beepBefore, Beep::Stop);
        // The slot's case compares equal to the copy taken before, whether it was loaded or empty.
        QVERIFY(c.form->caseSlot(0) == before);
        QCOMPARE(c.edit(1)->text(), east);
        QVERIFY(c.fourLegGroupShown());
    }

    // Cases of both kinds: a warning for each pair at a browse, one before a page, and
    // the page of the button pressed.
    void mixedKindsAreWarnedThenCompared()
    {
        Comparison c;
        // A single case raises no kind warning; the four-leg case in slot 2 then raises one.
        c.browse(1, c.project("tjunction.KVQ", "tee.KVQ"));
        QVERIFY(c.messages().empty());
        c.browse(2, c.project("fourleg.KVQ", "cross.KVQ"));
        QVERIFY(c.fourLegGroupShown());
        QCOMPARE(c.messages(), QStringList{"請選擇相同分析型態"});
        c.expectLastMessage("警告訊息視窗", "請選擇相同分析型態", Beep::Exclamation);
        // The second four-leg case adds one warning, making two.
        c.browse(3, c.project("fourleg.KVQ", "cross2.KVQ"));
        QCOMPARE(c.messages().size(), 2);

        // A cancelled dialog changes no name but shows the slot's group and warns again.
        c.browse(1, QString());
        QVERIFY(c.tGroupShown());
        QCOMPARE(c.edit(1)->text(), QDir(c.run.workFolder()).filePath("tee.KVQ"));
        QCOMPARE(c.messages().size(), 4);

        // The T page is compared first, then the four-leg page. Each compare adds one warning,
        // giving 5 and then 6.
        for (auto [rows, suffix] : {std::pair{WorksheetKind::TJunction, "1"}, std::pair{WorksheetKind::FourLeg, ""}}) {
            const std::string before = c.form->reportPath();
            c.button(QString("btn_selectall") + suffix)->click();
            c.button(QString("btn_compare") + suffix)->click();
            QCOMPARE(c.messages().size(), rows == WorksheetKind::TJunction ? 5 : 6);
            c.expectLastMessage("警告訊息視窗", "請選擇相同分析型態", Beep::Exclamation);
            const std::string path = c.form->reportPath();
            // Every comparison writes a new page name, so the path must change.
            QVERIFY(path != before);
            QCOMPARE(readBytes(QString::fromStdString(path)).toStdString(), c.expectedPage(rows, suffix));
            c.expectShown(path);
        }

        // Without the four-leg cases the T page comes without a warning.
        c.edit(2)->clear();
        c.edit(3)->clear();
        c.button("btn_compare1")->click();
        QCOMPARE(c.messages().size(), 6);
        QCOMPARE(readBytes(QString::fromStdString(c.form->reportPath())).toStdString(),
                 c.expectedPage(WorksheetKind::TJunction, "1"));
    }

    // A name typed by hand, never loaded, is a case of kind 0 in the warnings too.
    void typedNameCountsInTheKindWarnings()
    {
        Comparison c;
        // Typing into slot 3 loads nothing, yet the kind warning still counts that slot.
        QTest::keyClicks(c.edit(3), "typed by hand");
        c.browse(1, c.project("tjunction.KVQ", "tee.KVQ"));
        QCOMPARE(c.messages(), QStringList{"請選擇相同分析型態"});
        // Cancelling slot 3's browse shows the four-leg group for its empty case and warns once
        // more, making two messages.
        c.browse(3, QString());
        QVERIFY(c.fourLegGroupShown());
        QCOMPARE(c.messages().size(), 2);
    }

    // A name typed by hand, blanks alone included, counts as a case with empty values.
    void typedNameIsAnEmptyCase_data()
    {
        // Two rows: a plain name, and blanks alone, which must not be taken for an empty edit.
        QTest::addColumn<QString>("typed");
        QTest::newRow("a name") << "typed by hand";
        QTest::newRow("blanks") << "   ";
    }

    void typedNameIsAnEmptyCase()
    {
        QFETCH(QString, typed);
        Comparison c;
        c.browse(1, c.project("fourleg.KVQ", "east.KVQ"));
        // keyClicks types character by character, so the edit holds exactly the typed text.
        QTest::keyClicks(c.edit(3), typed);
        QCOMPARE(c.edit(3)->text(), typed);
        c.box("chk_vph")->setChecked(true);
        c.button("btn_compare")->click();
        const std::string page = readBytes(QString::fromStdString(c.form->reportPath())).toStdString();
        QCOMPARE(page, c.expectedPage(WorksheetKind::FourLeg, ""));
        // The third case column appears with a blank speed. Slot 1 shows 50 while slot 3 shows
        // only the padding before the unit.
        QVERIFY(page.find("<th width=100 align=\"center\">案例三</td>") != std::string::npos);
        QVERIFY(page.find("<td width=100 align=\"center\">50          kph</td>\r\n"
                          "<td width=100 align=\"center\">          kph</td>\r\n") != std::string::npos);
        QVERIFY(c.messages().empty());
    }

    // Each comparison gets a page of its own, also within one second; earlier pages stay.
    void everyComparisonHasItsOwnPage()
    {
        Comparison c;
        c.browse(1, c.project("fourleg.KVQ", "east.KVQ"));
        // Two comparisons in a row, fast enough to fall within one second, must still get two
        // different page names.
        c.button("btn_compare")->click();
        const std::string first = c.form->reportPath();
        c.button("btn_compare")->click();
        const std::string second = c.form->reportPath();
        QVERIFY(first != second);
        QVERIFY(QFile::exists(QString::fromStdString(first)));
        // Both pages come from the same window state, so their bytes are equal.
        QCOMPARE(readBytes(QString::fromStdString(second)), readBytes(QString::fromStdString(first)));
        // A page claimed later (a worksheet's) does not take either name.
        const std::string later = c.run.main->claimReportPage();
        QVERIFY(later != first && later != second);
        c.expectShown(second);
    }

    // A page that cannot be written is reported; the page shown before stays shown and named.
    void unwritablePageIsReported()
    {
        Comparison c;
        c.browse(1, c.project("fourleg.KVQ", "east.KVQ"));
        c.button("btn_compare")->click();
        const std::string shown = c.form->reportPath();
        c.expectShown(shown);

        const QString folder = QString::fromStdString(c.run.main->reportFolder().folder().string());
        // With the report folder gone, the next page cannot be written.
        QVERIFY(QDir(folder).removeRecursively());
        c.button("btn_compare")->click();
        QVERIFY(!c.messages().empty());
        QVERIFY2(c.messages().back().startsWith("無法寫入報表頁："), qPrintable(c.messages().back()));
        c.expectLastMessage("錯誤訊息視窗", c.messages().back(), Beep::Stop);
        // A failed write keeps the earlier path and URL.
        QCOMPARE(c.form->reportPath(), shown);
        QCOMPARE(c.web()->locationUrl(), QUrl::fromLocalFile(QString::fromStdString(shown)).toString());
        // The failed comparison does not recreate the folder.
        QVERIFY(!QDir(folder).exists());
    }

    void printAsksForAPrinterOnlyWhenAPageIsShown()
    {
        Comparison c;
        // With no page shown, Print asks for no printer and records nothing unexpected.
        c.button("btn_Print")->click();
        QVERIFY(c.run.platform.unexpected.empty());

        c.browse(1, c.project("tjunction.KVQ", "tee.KVQ"));
        c.button("btn_compare1")->click();
        c.expectShown(c.form->reportPath());
        const auto shownBefore = c.run.platform.messages.size();
        // A false answer cancels the printer dialog. The queue is empty afterwards, proving the
        // question was asked exactly once.
        c.run.platform.printerAnswers.push_back(false);
        c.button("btn_Print1")->click();
        QVERIFY(c.run.platform.printerAnswers.empty());
        QCOMPARE(c.run.platform.messages.size(), shownBefore);
        QVERIFY(c.run.platform.unexpected.empty());
        // The print job is named after the comparison, as its caption names it.
        QVERIFY(!c.form->windowTitle().isEmpty());
        QCOMPARE(c.run.platform.printJobNames, std::vector<QString>{c.form->windowTitle()});

        // A file that cannot be written: reported with its reason, never taken for printed.
        QTemporaryDir elsewhere;
        // The subfolder "missing" does not exist, so the PDF cannot be created there.
        const QString printed = QDir(elsewhere.path()).filePath("missing/printed.pdf");
        c.run.platform.printerSetup = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
        };
        c.run.platform.printerAnswers.push_back(true);
        c.button("btn_Print1")->click();
        // The message names the file, the reason and the fact that any existing file was left
        // unchanged, with a stop beep.
        c.expectLastMessage("錯誤訊息視窗",
                            QString::fromUtf8("報表未列印：無法寫入檔案\n") + printed +
                                QString::fromUtf8("\n找不到資料夾或檔案\n原有的檔案沒有改變"),
                            Beep::Stop);
        // The failed print does not create the missing folder.
        QVERIFY(!QDir(elsewhere.path()).exists("missing"));
    }

    // Printed at once after Compare, as the page is still loading: the print is the comparison
    // whole, as printed once it has loaded.
    void printedAtOnceIsTheWholeComparison()
    {
        Comparison c;
        c.browse(1, c.project("fourleg.KVQ", "east.KVQ"));
        c.browse(2, c.project("fourleg.KVQ", "west.KVQ"));
        // Each print needs its own printer setup and a queued yes answer before the click.
        const auto printTo = [&](const QString& pdf) {
            c.run.platform.printerSetup = [pdf](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
            };
            c.run.platform.printerAnswers.push_back(true);
            c.button("btn_Print")->click();
        };
        c.button("btn_selectall")->click();
        const QString atOnce = QDir(c.run.workFolder()).filePath("at once.pdf");
        c.button("btn_compare")->click();
        // Printed before expectShown, while the page may still be loading.
        printTo(atOnce);
        c.expectShown(c.form->reportPath());
        const QString settled = QDir(c.run.workFolder()).filePath("settled.pdf");
        printTo(settled);
        const QString text = documentText(atOnce);
        QVERIFY(text.contains(QString::fromUtf8("案例二")) && text.contains(QString::fromUtf8("實際容量")));
        // The early print must read the same as a print made after loading has ended.
        QCOMPARE(text, documentText(settled));
        QVERIFY(c.run.platform.unexpected.empty());
    }

    // Printed to a file through the toolkit's own print dialog: it proposes a file in the working
    // folder named after the comparison, and prints to it.
    void printToAFileGoesWhereTheDialogProposes()
    {
        // The check depends on the X11 print dialog, so other platforms skip it.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("The toolkit's print dialog proposes a file on X11 alone");
        // The dialog proposes a file in the working folder when that is in the home folder.
        const HomeFolder home(QDir::tempPath());
        Comparison c;
        // Uses the toolkit's real print dialog instead of the queued printer answers.
        c.run.platform.toolkitPrintDialogs = true;
        c.browse(1, c.project("tjunction.KVQ", "tee side.KVQ"));
        c.button("btn_compare1")->click();
        c.expectShown(c.form->reportPath());
        const QString expected = QDir(c.run.workFolder()).filePath(QString::fromUtf8("案例比較.pdf"));

        // printToTheProposedFile runs the click and accepts the file the dialog proposes,
        // reporting what it saw.
        const PrintToFile met = printToTheProposedFile([&] { c.button("btn_Print1")->click(); });
        QVERIFY(met.dialogShown);
        QCOMPARE(met.proposedFile, expected);
        QCOMPARE(met.warnings, QStringList());
        // The proposed file was really written as a PDF.
        QVERIFY(readBytes(expected).startsWith("%PDF"));
        QCOMPARE(c.messages(), QStringList());
        QCOMPARE(c.run.platform.printJobNames, std::vector<QString>{QString::fromUtf8("案例比較")});
    }

    // Opened from the main window, closed, opened again: everything is as it was left.
    void stateKeptWhileHidden()
    {
        Comparison c;
        // Hidden first, so that compareCases() below opens the same form as a modal dialog.
        c.form->hide();
        QString tee = c.project("tjunction.KVQ", "tee.KVQ");
        std::string page;
        // Modal scripts run while each modal dialog is open. The first one fills in the form,
        // compares and then closes it.
        c.run.platform.modalScripts.push_back([&](QDialog& dialog) {
            QCOMPARE(&dialog, static_cast<QDialog*>(c.form.data()));
            c.browse(1, tee);
            c.box("chk_LOS1")->setChecked(true);
            c.button("btn_compare1")->click();
            page = c.form->reportPath();
            c.expectShown(page);
            dialog.close();
        });
        // Closing the form only hides it; the QPointer still points to it.
        c.run.main->compareCases();
        QVERIFY(c.form);
        QVERIFY(!c.form->isVisible());

        // The second opening must find the name, the group, the ticks, the loaded case, the page
        // and the web view exactly as they were left.
        c.run.platform.modalScripts.push_back([&](QDialog&) {
            QCOMPARE(c.edit(1)->text(), tee);
            QVERIFY(c.tGroupShown());
            QVERIFY(c.box("chk_LOS1")->isChecked());
            QVERIFY(!c.box("chk_Cr1")->isChecked());
            QCOMPARE(c.form->caseSlot(0).LOS[2], std::string("F"));
            QCOMPARE(c.form->reportPath(), page);
            QCOMPARE(c.web()->locationUrl(), QUrl::fromLocalFile(QString::fromStdString(page)).toString());
        });
        c.run.main->compareCases();
        const auto& modal = c.run.platform.modalDialogs;
        // modalDialogs records object names; the last two entries are the two openings of the
        // form.
        QVERIFY(modal.size() >= 2);
        QCOMPARE(modal[modal.size() - 2], QString("CompareForm"));
        QCOMPARE(modal.back(), QString("CompareForm"));
        QVERIFY(c.run.platform.unexpected.empty());
    }
};

// The window-test entry point runs this class.
KVQ_WINDOW_TEST_MAIN(CompareWindowTest)
#include "CompareWindowTest.moc"
