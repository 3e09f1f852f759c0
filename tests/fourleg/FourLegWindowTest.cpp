/*
 * Qt Test suite that drives a four-leg intersection worksheet inside a simulated program frame and
 * checks that the window reflects its model at every step. Each slot builds its own FrameRun,
 * opens the worksheet with newFourLeg, then acts through widgets, signals or synthetic key and
 * mouse events. Outcomes are read from the records run.platform keeps (messages, help requests,
 * modal dialogs), from the report file compared byte for byte with expectedPage, from
 * mirrorDifference staying empty, and from the main window's save, undo and clipboard actions. The
 * helpers in the anonymous namespace bundle the action checks, a snapshot of the computed results
 * and the lookup tables the window reads.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

#include "../tjunction/TJunctionFixture.h"
#include "TestMain.h"
#include "app/ProgramWindows.h"
#include "core/computation/FourLeg.h"
#include "core/texts/FourLegTexts.h"
#include "frame/LoadingIndicator.h"
#include "worksheet/PceTableDialog.h"
#include "worksheet/UpDown.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// Menu item and toolbar button names for Save and Undo, checked as one group because editing is
// expected to switch all four together.
const char* const kSaveUndo[] = {"FileSaveItem", "sbtn_save", "EditUndoItem", "sbtn_undo"};

// True only when every one of the four actions is enabled; each is found by name through
// MainWindow::action.
bool saveUndoEnabled(const MainWindow* m)
{
    for (const char* name : kSaveUndo)
        if (!m->action(name)->isEnabled())
            return false;
    return true;
}

// True only when none of the four is enabled, so a mixed state makes both this and saveUndoEnabled
// return false rather than one of them passing.
bool saveUndoDisabled(const MainWindow* m)
{
    for (const char* name : kSaveUndo)
        if (m->action(name)->isEnabled())
            return false;
    return true;
}

// The critical gaps and every result cell, as shown.
QStringList results(const FourLegWindow* ws)
{
    // Critical gaps come first, then every cell from the first potential capacity to cell::count;
    // the fixed order lets two snapshots be compared as lists and catches a change in either part.
    QStringList texts;
    for (QLineEdit* gap : ws->edt_hw)
        texts << gap->text();
    for (int i = cell::potentialCapacity(0); i < cell::count; ++i)
        texts << shown(ws, i);
    return texts;
}

// Reads the three tables from the same paths the main window holds, so a computation done apart
// from the window uses the same data the window used; only the .table part of each read result is
// kept.
CapacityTables shippedTables(const MainWindow* m)
{
    CapacityTables tables;
    tables.potentialCapacity =
        readLookupTable(m->dataFilePaths()[DataFilePaths::PotentialCapacityTable], TableKind::PotentialCapacity).table;
    tables.impedance = readLookupTable(m->dataFilePaths()[DataFilePaths::ImpedanceTable], TableKind::Impedance).table;
    tables.pce = readLookupTable(m->dataFilePaths()[DataFilePaths::PceTable], TableKind::Pce).table;
    return tables;
}

// Shorthand for looking up a named QPushButton among the worksheet's children.
QPushButton* button(const QWidget* w, const char* name)
{
    return control<QPushButton>(w, name);
}

// Sends the key straight to the given widget, so callers pass the widget that should handle it,
// not necessarily the one with focus.
void pressF1(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_F1);
}

} // namespace

// Each slot is independent: it creates and tears down its own frame, so no worksheet state carries
// from one test to the next.
class FourLegWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Checks the freshly opened worksheet: default entries and the sketch labels that echo them,
    // the initial result, the status panels, the merged menus, and that writing the first page
    // neither marks it dirty nor enables Save and Undo.
    void creationShowsTheDefaultsAndTheirPage()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        QVERIFY(ws);
        QCOMPARE(ws->windowTitle(), QString("KOVERTAB1"));
        QCOMPARE(ws->panel_title->text(), QString("非號誌化路口運轉分析(十字型路口)"));
        // Approaches are numbered 1 to 4 in the object names; each lane edit and its sketch label
        // start at 2, each grade edit and label at 0.
        for (int a = 1; a <= 4; ++a) {
            QCOMPARE(edit(ws, QString("edt_lannum%1").arg(a))->text(), QString("2"));
            QCOMPARE(control<QLabel>(ws, QString("lab_N%1").arg(a))->text(), QString("2"));
            QCOMPARE(edit(ws, QString("edt_gra%1").arg(a))->text(), QString("0"));
            QCOMPARE(control<QLabel>(ws, QString("lab_gra%1").arg(a))->text(), QString("0"));
        }
        QCOMPARE(edit(ws, "edt_vph")->text(), QString("70"));
        QCOMPARE(edit(ws, "edt_angle")->text(), QString("90"));
        QCOMPARE(control<QComboBox>(ws, "cbo_median")->currentText(), QString("中央分隔"));
        QVERIFY(control<QCheckBox>(ws, "chk_stop3")->isChecked() && control<QCheckBox>(ws, "chk_stop4")->isChecked());
        QVERIFY(!control<QCheckBox>(ws, "chk_right1")->isChecked());
        QCOMPARE(control<QDateEdit>(ws, "DateTimePicker")->date(), QDate(2026, 12, 14));
        QCOMPARE(shown(ws, cell::levelOfService(0)), QString("A"));
        // The compute button stays disabled because the window opens in automatic mode.
        QVERIFY(!button(ws, "btn_com")->isEnabled());
        QCOMPARE(ws->statusPanels_[0]->text(), QString("適用最佳解析度：1024*768"));
        QCOMPARE(ws->statusPanels_[1]->text(),
                 QString("目前為[自動模式]，欲改為[手動模式]，請執行[模式切換]-->[手動模式]"));
        // mirrorDifference returns an empty string when widgets and model agree; otherwise its
        // text describes the mismatch and is printed as the failure message.
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));

        // Each volume cell knows its class and movement.
        QLineEdit* trailer5 = volumeCell(ws, 2, 5);
        // Volume cells carry their vehicle class and movement as dynamic properties, here class 2
        // and movement 5.
        QCOMPARE(trailer5->property("vehicleClass").toInt(), 2);
        QCOMPARE(trailer5->property("movement").toInt(), 5);
        // Four characters is exactly the width of the largest value, 9999, named in the tooltip
        // range.
        QCOMPARE(trailer5->maxLength(), 4);
        QCOMPARE(trailer5->toolTip(), QString("流量範圍:0~9999"));

        // The page was written and is shown; nothing unsaved, nothing asked.
        QVERIFY(waitForPage(ws));
        // waitForPage must succeed first so that the file on disk is the finished page rather than
        // one still being written or loaded.
        QCOMPARE(fileBytes(ws->reportPath()), expectedPage(ws, run.main));
        QVERIFY(!ws->dirty_);
        QVERIFY(saveUndoDisabled(run.main));
        // Opening shows exactly one platform message; any warning raised while filling defaults
        // would raise this count.
        QCOMPARE(run.platform.messages.size(), std::size_t(1)); // the display-mode offer only

        // The merged menus while it is active.
        QStringList menus;
        // The worksheet's menus appear on the main window's bar while it is active, so the bar's
        // actions are searched by their visible text.
        for (QAction* a : run.main->menuBar()->actions())
            menus << a->text();
        QVERIFY(menus.contains("模式切換") && menus.contains("說明(&H)"));
        QCOMPARE(ws->HContent->shortcut(), QKeySequence("Ctrl+H"));
        QVERIFY(ws->M_Auto->isChecked() && !ws->M_Manual->isChecked());
    }

    void titleIsFourLegWhateverTheChosenKind()
    {
        FrameRun run;
        // An analysis type is chosen on the main window before the worksheet is created, to show
        // that the choice does not change the four-leg title or page.
        run.main->setAnalysisType(1);
        // createWorksheet is called directly so the type set above is in force; qobject_cast
        // yields null if another window class comes back, failing the next check.
        auto* ws = qobject_cast<FourLegWindow*>(run.main->createWorksheet(WorksheetKind::FourLeg));
        QVERIFY(ws);
        QCOMPARE(ws->panel_title->text(), QString("非號誌化路口運轉分析(十字型路口)"));
        QVERIFY(waitForPage(ws));
        QVERIFY(fileBytes(ws->reportPath()).contains("非號誌化路口運轉分析(十字型路口)"));
    }

    // Rows drive entries(): the field's object name, an optional value accepted first, the text
    // under test, the expected warning (empty when none), the beep as an int, the text left in the
    // field, and the sketch label that must echo it (empty when none).
    void entries_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before"); // accepted first, when given
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("beep");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("sketch");
        // Converts the C string literals of one row into the QString and int columns declared
        // above.
        auto row = [](const char* name, const char* field, const char* before, const char* text, const char* message,
                      Beep beep, const char* after, const char* sketch) {
            QTest::newRow(name) << QString(field) << QString(before) << QString(text) << QString(message)
                                << static_cast<int>(beep) << QString(after) << QString(sketch);
        };
        const Beep none = Beep::None;
        const Beep stop = Beep::Stop;
        const Beep bang = Beep::Exclamation;
        row("lanes 1", "edt_lannum1", "", "1", "", none, "1", "lab_N1");
        row("lanes 6", "edt_lannum4", "", "6", "", none, "6", "lab_N4");
        // A refused entry falls back to the default, not to the value accepted before: 5 is
        // accepted, 0 is refused, and the field shows 2.
        row("lanes 0", "edt_lannum2", "5", "0", "車道數範圍: 1~6", bang, "2", "lab_N2");
        row("lanes 7", "edt_lannum3", "", "7", "車道數範圍: 1~6", bang, "2", "lab_N3");
        // Out-of-range numbers warn with an exclamation beep, while text that is not a number at
        // all uses the stop beep.
        row("lanes letter", "edt_lannum1", "", "a", "請輸入正整數", stop, "2", "lab_N1");
        row("lanes empty", "edt_lannum4", "3", "", "請輸入車道數", bang, "2", "lab_N4");
        row("grade -6", "edt_gra1", "", "-6", "", none, "-6", "lab_gra1");
        row("grade 0.5", "edt_gra3", "", "0.5", "", none, "0.5", "lab_gra3");
        // The range text differs by approach: approach 1 expects the percent suffix and approach 2
        // does not, so each row pins its own message.
        row("grade 6.1, approach 1", "edt_gra1", "4", "6.1", "坡度範圍: -6~6(%)", bang, "0", "lab_gra1");
        row("grade -6.5, approach 2", "edt_gra2", "", "-6.5", "坡度範圍: -6~6", bang, "0", "lab_gra2");
        // A second decimal point and a doubled minus sign get the same message but different
        // beeps, Exclamation here and Stop on the next row.
        row("grade second point", "edt_gra3", "", "1.2.", "請輸入數值", bang, "0", "lab_gra3");
        row("grade second minus", "edt_gra4", "", "--1", "請輸入數值", stop, "0", "lab_gra4");
        row("grade lone minus", "edt_gra2", "", "-", "請輸入數值", stop, "0", "lab_gra2");
        row("grade empty", "edt_gra1", "", "", "請輸入坡度", bang, "0", "lab_gra1");
        // Speed and angle have no sketch label, so the sketch column is empty and that check is
        // skipped.
        row("speed 30", "edt_vph", "", "30", "", none, "30", "");
        // 50 is accepted first, then 29 is refused and the field returns to 70, the default, not
        // to 50.
        row("speed 29", "edt_vph", "50", "29", "幹道平均速率範圍: 30~70", bang, "70", "");
        row("speed letter", "edt_vph", "50", "7a", "請輸入幹道平均速率", stop, "70", "");
        row("angle 150", "edt_angle", "", "150", "", none, "150", "");
        row("angle 19", "edt_angle", "", "19", "支道右轉轉角範圍: 20~150", bang, "90", "");
        // Volume cells are named FCells plus their cell index; an empty or non-numeric volume is
        // reset to 0.
        row("volume 9999", "FCells0", "", "9999", "", none, "9999", "");
        row("volume empty", "FCells13", "250", "", "請輸入各車種每小時車輛數", bang, "0", "");
        row("volume letter", "FCells40", "250", "1a", "請輸入數值", stop, "0", "");
    }

    // The window shows what the model answers: the warning, the reset, the sketch, the
    // cells it recomputed, Save and Undo, and the page.
    void entries()
    {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, beep);
        QFETCH(QString, after);
        QFETCH(QString, sketch);
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        // Snapshot of the gaps and results of an untouched worksheet, used to show that a refused
        // entry computes as if its default had been entered.
        const QStringList defaults = results(ws);
        QLineEdit* e = edit(ws, field);
        QVERIFY(e);
        // Accepting a non-default value first makes a later reset to the default visible in both
        // the field and the results.
        if (!before.isEmpty()) {
            enter(e, before);
            QCOMPARE(e->text(), before);
        }
        // The baseline is taken after the optional first entry so that only messages raised by the
        // entry under test are counted.
        const std::size_t shownBefore = run.platform.messages.size();
        // The spy is created before the entry so any page load it starts is counted.
        QSignalSpy pages(ws->CppWeb, &WebBrowser::navigateComplete);
        enter(e, text);

        const auto& messages = run.platform.messages;
        // An empty expected message means the entry must be accepted without any new platform
        // message.
        if (message.isEmpty()) {
            QCOMPARE(messages.size(), shownBefore);
        } else {
            QCOMPARE(messages.size(), shownBefore + 1);
            const auto& shownMessage = messages.back();
            QCOMPARE(shownMessage.request.text, message);
            QCOMPARE(shownMessage.request.title, QString("警告訊息視窗"));
            QCOMPARE(shownMessage.request.icon, MessageIcon::Exclamation);
            QCOMPARE(static_cast<int>(shownMessage.beepBefore), beep);
            // A refused entry computes with its default, as if it had been entered.
            if (!before.isEmpty())
                QCOMPARE(results(ws), defaults);
        }
        // After either acceptance or refusal the field holds the expected text, the worksheet is
        // dirty and Save and Undo are enabled.
        QCOMPARE(e->text(), after);
        if (!sketch.isEmpty())
            QCOMPARE(control<QLabel>(ws, sketch)->text(), after);
        QVERIFY(ws->dirty_);
        QVERIFY(saveUndoEnabled(run.main));
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));
        // The page load may finish asynchronously, so the spy is polled for up to 20 seconds
        // before the report file is compared.
        QTRY_VERIFY_WITH_TIMEOUT(pages.count() > 0, 20000);
        QVERIFY(waitForPage(ws));
        QCOMPARE(fileBytes(ws->reportPath()), expectedPage(ws, run.main));
    }

    void acceptedVolumeShowsItsMovementAndTheResults()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        // Class 0 and class 3 of movement 1 each get 100 vehicles.
        enter(volumeCell(ws, 0, 1), "100");
        enter(volumeCell(ws, 3, 1), "100");
        QCOMPARE(shown(ws, cell::vehicles(1)), QString("100"));
        // Car 1.0 and motorcycle 0.5 at grade 0.
        QCOMPARE(shown(ws, cell::flowRate(1)), QString("150"));

        // The same volumes computed apart from the window.
        Sheet expected;
        // An independent Sheet receives the same two volumes and is computed with the shipped
        // tables, so every result cell and conflict field can be checked against a computation
        // that does not go through the window.
        expected.cells[static_cast<std::size_t>(cell::volume(0, 1))] = "100";
        expected.cells[static_cast<std::size_t>(cell::volume(3, 1))] = "100";
        fourleg::computeAll(expected, shippedTables(run.main), ResultMarks::Marked);
        for (int i = cell::vehicles(1); i < cell::count; ++i)
            QCOMPARE(shown(ws, i), QString::fromStdString(expected.cells[static_cast<std::size_t>(i)]));
        // Eight entries per array, one per capacity movement, for car conflicts, motorcycle
        // conflicts and critical gaps.
        for (std::size_t k = 0; k < 8; ++k) {
            QCOMPARE(ws->edt_con[k]->text(), QString::fromStdString(expected.carConflict[k]));
            QCOMPARE(ws->edt_conm[k]->text(), QString::fromStdString(expected.motorcycleConflict[k]));
            QCOMPARE(ws->edt_hw[k]->text(), QString::fromStdString(expected.criticalGap[k]));
        }
        // Movement 7 yields to movement 1: its cars, and its motorcycles weighted by 0.3.
        QCOMPARE(ws->edt_con[2]->text(), QString("100"));
        QCOMPARE(ws->edt_conm[2]->text(), QString("30"));
        QVERIFY(waitForPage(ws));
        QCOMPARE(fileBytes(ws->reportPath()), expectedPage(ws, run.main));
        // The control shows the page as written now, not an earlier copy of the same file.
        QVERIFY(shownHtml(ws).contains("<td align=\"center\">150</td>"));
    }

    void upDownsStepThroughTheModel()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        // A volume on movement 6 gives the conflict at index 0 a value that depends on lane
        // counts, so changing lanes must change it.
        enter(volumeCell(ws, 0, 6), "600");
        const QString conflictBefore = ws->edt_con[0]->text();
        // Clicking the up arrow of approach 4 takes the lanes from 2 to 3 and updates the sketch
        // label with them.
        control<UpDown>(ws, "UD_lannum4")->upButton()->click();
        QCOMPARE(ws->edt_lannum[3]->text(), QString("3"));
        QCOMPARE(ws->lab_N[3]->text(), QString("3"));
        QVERIFY(ws->edt_con[0]->text() != conflictBefore); // the lanes share the right turns
        QVERIFY(ws->dirty_);
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));

        // The ends hold: no wrap.
        UpDown* speed = control<UpDown>(ws, "UD_vph");
        // Speed starts at 70, the top of its 30~70 range, so up leaves it at 70 and down gives 69;
        // the angle steps from 90 to 89.
        speed->upButton()->click();
        QCOMPARE(ws->edt_vph->text(), QString("70"));
        speed->downButton()->click();
        QCOMPARE(ws->edt_vph->text(), QString("69"));
        control<UpDown>(ws, "UD_angle")->downButton()->click();
        QCOMPARE(ws->edt_angle->text(), QString("89"));
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));
        QVERIFY(waitForPage(ws));
        QCOMPARE(fileBytes(ws->reportPath()), expectedPage(ws, run.main));
    }

    void choicesRecompute()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        // Movement 3 gets 300 vehicles so the right-turn choice on approach 1 changes the conflict
        // shown at index 2.
        enter(volumeCell(ws, 0, 3), "300");
        const QString conflict = ws->edt_con[2]->text();
        ws->chk_right1->click();
        QVERIFY(ws->edt_con[2]->text() != conflict); // the right turn no longer conflicts
        ws->chk_stop4->click();
        QVERIFY(!ws->model().sheet().stop4);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the signal is emitted by hand to reach the window's handler.
        ws->cbo_median->setCurrentIndex(1);
        emit ws->cbo_median->activated(1);
        QCOMPARE(ws->model().sheet().median, 1);
        // Each of the three choices sets its own change flag in the model.
        QVERIFY(ws->model().changeFlags().right1 && ws->model().changeFlags().stop4 &&
                ws->model().changeFlags().median);
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));
        QVERIFY(waitForPage(ws));
        const QByteArray page = fileBytes(ws->reportPath());
        QCOMPARE(page, expectedPage(ws, run.main));
        // The page must reflect all three choices, not just match expectedPage.
        QVERIFY(page.contains("<b>有右轉專用道</b>") && page.contains("<b>讓</b>") && page.contains("無中央分隔"));
    }

    void basicDataAndDate()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        // Switching to manual mode first shows that basic data rewrite the page even when results
        // wait for the compute button.
        ws->M_Manual->trigger(); // the basic data rewrite the page in either mode
        QVERIFY(waitForPage(ws));

        // Enter in an unchanged edit does nothing.
        QSignalSpy pages(ws->CppWeb, &WebBrowser::navigateComplete);
        // Return in an edit whose text has not changed must start no page: no load in progress
        // right after the key and no navigateComplete signal.
        QTest::keyClick(ws->edt_anaman, Qt::Key_Return);
        // A page is written and its load begun within the key's handling, or not at all.
        QVERIFY(!ws->CppWeb->isLoading());
        QCOMPARE(pages.count(), 0);
        QVERIFY(!ws->dirty_);

        // A key event carrying text inserts it into the focused line edit; the angle brackets
        // check that the page escapes HTML.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, "王<小明>");
        QApplication::sendEvent(ws->edt_anaman, &typed);
        QCOMPARE(ws->edt_anaman->text(), QString("王<小明>"));
        QVERIFY(ws->dirty_);
        QVERIFY(saveUndoEnabled(run.main));
        // Return commits the changed text, which writes a page whose load is then awaited.
        QTest::keyClick(ws->edt_anaman, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(pages.count() > 0, 20000);
        QVERIFY(waitForPage(ws));
        QByteArray page = fileBytes(ws->reportPath());
        QCOMPARE(page, expectedPage(ws, run.main));
        QVERIFY(page.contains("王&lt;小明&gt;"));

        pages.clear();
        // Changing the date rewrites the page with the date in unpadded year/month/day form and
        // stores it in the project data.
        ws->DateTimePicker->setDate(QDate(2025, 3, 9));
        QTRY_VERIFY_WITH_TIMEOUT(pages.count() > 0, 20000);
        QVERIFY(waitForPage(ws));
        QVERIFY(fileBytes(ws->reportPath()).contains("2025/3/9"));
        QCOMPARE(ws->model().project().date, (Date{2025, 3, 9}));
    }

    void manualAndAutomaticModes()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        const std::size_t before = run.platform.messages.size();
        // Switching to manual shows one informational message with only an OK button and no beep,
        // updates the status panel and checks, and enables the compute button.
        ws->M_Manual->trigger();
        QCOMPARE(run.platform.messages.size(), before + 1);
        const auto& switched = run.platform.messages.back();
        QCOMPARE(switched.request.text, QString("本檔案已改為手動模式!"));
        QCOMPARE(switched.request.icon, MessageIcon::None);
        QCOMPARE(switched.request.buttons, MessageButtons::Ok);
        QCOMPARE(switched.beepBefore, Beep::None);
        QCOMPARE(ws->statusPanels_[1]->text(), QString("[手動模式]：請按[執行計算]鈕進行計算"));
        QVERIFY(ws->M_Manual->isChecked() && !ws->M_Auto->isChecked());
        QVERIFY(ws->btn_com->isEnabled());
        QVERIFY(waitForPage(ws));

        // Vehicles, flow rates and conflicting volumes follow at once; results wait.
        const QStringList waiting = results(ws);
        const QByteArray page = fileBytes(ws->reportPath());
        enter(volumeCell(ws, 0, 4), "500");
        QCOMPARE(shown(ws, cell::vehicles(4)), QString("500"));
        QCOMPARE(shown(ws, cell::flowRate(4)), QString("500"));
        QCOMPARE(results(ws), waiting);
        QCOMPARE(fileBytes(ws->reportPath()), page);
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));

        // The compute button runs the deferred computation and writes the page.
        ws->btn_com->click();
        QVERIFY(results(ws) != waiting);
        QVERIFY(waitForPage(ws));
        QCOMPARE(fileBytes(ws->reportPath()), expectedPage(ws, run.main));

        // Clicking the checked item still switches; switching computes nothing.
        const QStringList computed = results(ws);
        // Triggering the already checked manual item still toggles back to automatic mode, and the
        // switch itself leaves the computed results untouched.
        ws->M_Manual->trigger();
        QCOMPARE(run.platform.messages.back().request.text, QString("本檔案已改為自動模式!"));
        QCOMPARE(ws->statusPanels_[1]->text(), QString("[自動模式]"));
        QVERIFY(ws->M_Auto->isChecked() && !ws->M_Manual->isChecked());
        QVERIFY(!ws->btn_com->isEnabled());
        QCOMPARE(results(ws), computed);
    }

    // Rows give the language, the widget receiving F1 and the expected help context; context 0
    // means no help request is expected, as for the English speed, volume and right-turn fields.
    void helpContexts_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("context"); // 0: no help
        auto row = [](const char* name, bool english, const char* field, int context) {
            QTest::newRow(name) << english << QString(field) << context;
        };
        row("speed", false, "edt_vph", 10042);
        row("volume cell", false, "FCells17", 10032);
        row("analyst", false, "edt_anaman", 10010);
        row("lanes", false, "edt_lannum3", 10010);
        row("grade", false, "edt_gra2", 10010);
        row("angle", false, "edt_angle", 10010);
        row("date", false, "DateTimePicker", 10010);
        row("median", false, "cbo_median", 10010);
        row("stop box", false, "chk_stop3", 10010);
        row("en analyst", true, "edt_anaman", 60016);
        row("en major street", true, "edt_EW", 60017);
        row("en abstract", true, "edt_prodescript", 60027);
        row("en date", true, "DateTimePicker", 60025);
        row("en speed", true, "edt_vph", 0);
        row("en volume cell", true, "FCells17", 0);
        row("en right-turn box", true, "chk_right2", 0);
    }

    void helpContexts()
    {
        QFETCH(bool, english);
        QFETCH(QString, field);
        QFETCH(int, context);
        FrameRun::Options options;
        if (english)
            options.language = &englishLanguage();
        FrameRun run(options);
        FourLegWindow* ws = newFourLeg(run);
        const std::size_t messages = run.platform.messages.size();
        // F1 is delivered to the date edit's inner QLineEdit, the child that handles its keys.
        QWidget* w = control<QWidget>(ws, field);
        QWidget* target = w;
        if (auto* date = qobject_cast<QDateEdit*>(w))
            target = date->findChild<QLineEdit*>();
        pressF1(target);
        // With a context, exactly one request must be recorded, of the Context command with that
        // number and a help file path ending in the expected file and window suffix.
        if (context == 0) {
            QVERIFY(run.platform.helpRequests.empty());
        } else {
            QCOMPARE(run.platform.helpRequests.size(), std::size_t(1));
            const HelpRequest& request = run.platform.helpRequests.front();
            QCOMPARE(request.command, HelpRequest::Command::Context);
            QCOMPARE(request.context, context);
            QVERIFY(request.helpFile.endsWith("/PLOXE2001HELP.chm>Main"));
        }
        // Help does nothing else.
        QCOMPARE(run.platform.messages.size(), messages);
        QVERIFY(!ws->dirty_);
    }

    void helpMenu()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        // Contents and Index each record one request, in the order triggered, with the help file
        // but no window suffix.
        ws->HContent->trigger();
        ws->HIndex->trigger();
        QCOMPARE(run.platform.helpRequests.size(), std::size_t(2));
        QCOMPARE(run.platform.helpRequests[0].command, HelpRequest::Command::Contents);
        QCOMPARE(run.platform.helpRequests[1].command, HelpRequest::Command::Index);
        for (const HelpRequest& request : run.platform.helpRequests)
            QVERIFY(request.helpFile.endsWith("/PLOXE2001HELP.chm"));
        // The script is queued before About is triggered so the modal dialog is rejected as soon
        // as it opens and the test does not block; modalDialogs records its name.
        run.platform.modalScripts.push_back([](QDialog& dialog) { dialog.reject(); });
        ws->HAbout->trigger();
        QCOMPARE(run.platform.modalDialogs.back(), QString("AboutBox"));
    }

    void editableFieldsInOrder()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        // Expected tab order: nine basic data edits, lanes then grades for approaches 1 to 4,
        // speed and angle, the three conflict and gap rows per capacity movement, then the volume
        // cells.
        QStringList expected{"edt_anaman",       "edt_compan",    "edt_anatime",
                             "edt_intersection", "edt_jurisdict", "edt_anayear",
                             "edt_prodescript",  "edt_EW",        "edt_SN"};
        for (const char* prefix : {"edt_lannum", "edt_gra"})
            for (int a = 1; a <= 4; ++a)
                expected << QString("%1%2").arg(prefix).arg(a);
        expected << "edt_vph"
                 << "edt_angle";
        for (const char* prefix : {"edt_con", "edt_conm", "edt_hw"})
            for (int m : kCapacityMovements)
                expected << QString("%1%2").arg(prefix).arg(m);
        // Volume cells run movement by movement, four classes each, named by cell::volume's index.
        for (int m = 1; m <= 12; ++m)
            for (int c = 0; c < 4; ++c)
                expected << QString("FCells%1").arg(cell::volume(c, m));
        QStringList names;
        for (QLineEdit* e : ws->editableFields())
            names << e->objectName();
        // 91 = 9 + 8 + 2 + 3 × 8 + 12 × 4, which holds when kCapacityMovements has eight entries.
        QCOMPARE(names.size(), 91);
        QCOMPARE(names, expected);
    }

    void hideAndShowBasicDataRestack()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        // Widgets stacked below the basic data area, from top to bottom.
        const QList<QWidget*> chain{ws->gbox_graph,    ws->gbox_geo, ws->gbox_volume,
                                    ws->gbox_conflict, ws->btn_com,  ws->gbox_result};
        // top starts at the bottom of the widget above the chain; each widget must sit 5 px below
        // it, and then its own bottom becomes the new top.
        auto verifyChain = [&](int top) {
            for (QWidget* w : chain) {
                QCOMPARE(w->y(), top + 5);
                top = w->y() + w->height();
            }
        };
        // Hiding the basic data shows the button that restores them, and the chain must start
        // under that button instead of the hidden panel.
        ws->btn_hide->click();
        QVERIFY(ws->btn_openfile->isVisible() && ws->panel_basdata->isHidden());
        verifyChain(ws->btn_openfile->y() + ws->btn_openfile->height());
        ws->btn_openfile->click();
        QVERIFY(ws->btn_openfile->isHidden() && ws->panel_basdata->isVisible());
        verifyChain(ws->panel_basdata->y() + ws->panel_basdata->height());
        // The pane ends below the results.
        QVERIFY(ws->dataPane_->height() > ws->gbox_result->y() + ws->gbox_result->height());
    }

    // The shortcut list has seven entries and opens on the last one.
    void shortcutListScrollsAndColours()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        QComboBox* list = ws->shortcutCombo_;
        QCOMPARE(list->count(), 7);
        QCOMPARE(list->itemText(0), QString("基本資料設定"));
        QCOMPARE(list->itemText(3), QString("各流動之流量"));
        QCOMPARE(list->itemText(6), QString("返回主頁"));
        QCOMPARE(list->currentIndex(), 6);
        QScrollBar* bar = ws->sbox_data->verticalScrollBar();
        // The Chinese form opens with the results in view.
        QTRY_VERIFY(bar->maximum() > 0 && bar->value() == bar->maximum());

        // The chosen group's background turns this green while the other groups keep the palette's
        // button colour.
        const QColor green(192, 220, 192);
        const QColor face = QApplication::palette().color(QPalette::Button);
        list->setCurrentIndex(3);
        emit list->activated(3);
        // Choosing the volume entry scrolls to that group's y, clamped to the bar's maximum.
        QCOMPARE(bar->value(), std::min(ws->gbox_volume->y(), bar->maximum()));
        QCOMPARE(ws->gbox_volume->palette().color(QPalette::Window), green);
        QCOMPARE(ws->gbox_geo->palette().color(QPalette::Window), face);
        QCOMPARE(ws->panel_basdata->palette().color(QPalette::Window), face);
        // The last entry scrolls back to the top and removes the highlight.
        list->setCurrentIndex(6);
        emit list->activated(6);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(ws->gbox_volume->palette().color(QPalette::Window), face);
    }

    void clipboardCommandsFollowTheField()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        // Text in the clipboard and a selection in the cell enable Paste, Copy and Cut.
        QApplication::clipboard()->setText("12");
        QLineEdit* cell = volumeCell(ws, 1, 7);
        cell->setText("345");
        cell->selectAll();
        // The edit actions are re-evaluated on mouse release, so a release is sent after each
        // change.
        QTest::mouseRelease(cell, Qt::LeftButton);
        QVERIFY(run.main->action("EditPasteItem")->isEnabled() && run.main->action("sbtn_paste")->isEnabled());
        QVERIFY(run.main->action("EditCopyItem")->isEnabled() && run.main->action("sbtn_cut")->isEnabled());
        // With no selection and an empty clipboard, Paste, Copy and Cut are disabled.
        cell->deselect();
        QApplication::clipboard()->clear();
        QTest::mouseRelease(cell, Qt::LeftButton);
        QVERIFY(!run.main->action("EditPasteItem")->isEnabled());
        QVERIFY(!run.main->action("EditCopyItem")->isEnabled() && !run.main->action("EditCutItem")->isEnabled());
    }

    void pcuDialogOpensWithoutBlocking()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        // The shared dialog's opener kind is set to 1 beforehand so that the click resetting it to
        // 0 can be observed.
        programWindows().pceTableDialog->openerKind_ = 1;
        ws->btn_pcu->click();
        QVERIFY(programWindows().pceTableDialog->isVisible());
        QCOMPARE(programWindows().pceTableDialog->openerKind_, 0);
        // Two modal dialogs means the table dialog was shown without a modal run.
        QVERIFY(run.platform.modalDialogs.size() == 2); // the start dialog and the chooser only
        // The dialog belongs to programWindows, shared across tests, so it is hidden before the
        // next test.
        programWindows().pceTableDialog->hide();
    }

    void leavingAFieldCommitsIt()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        // The main window must be active for focus changes to deliver the focus-out events that
        // commit fields.
        run.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(run.main));
        ws->edt_lannum[2]->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(ws->edt_lannum[2]->hasFocus());
        // Typing 9 and leaving the field commits it: the lane range warning appears and the field
        // returns to 2.
        type(ws->edt_lannum[2], "9");
        ws->edt_gra[0]->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(ws->edt_gra[0]->hasFocus());
        QCOMPARE(run.platform.messageTexts().back(), QString("車道數範圍: 1~6"));
        QCOMPARE(ws->edt_lannum[2]->text(), QString("2"));

        // Leaving an unchanged field commits it as well.
        run.main->action("FileSaveItem")->setEnabled(false);
        ws->dirty_ = false;
        ws->edt_vph->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(ws->edt_vph->hasFocus());
        QVERIFY(ws->dirty_);
        QVERIFY(run.main->action("FileSaveItem")->isEnabled());
    }

    void loadingIndicatorEndsAtFirstPaintOrAtClose()
    {
        FrameRun run;
        MainWindow* m = run.main;
        newFourLeg(run);
        // The first paint after the bar moved fills it, resets it and clears the text.
        QTRY_VERIFY_WITH_TIMEOUT(m->progressBar()->value() > 0 || !m->statusText(1).isEmpty(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(m->progressBar()->value() == 0 && m->statusText(1).isEmpty(), 5000);
        // Closing removes the worksheet; the wait ends once the main window has no child windows.
        m->action("FileClose")->trigger();
        QTRY_VERIFY(m->childWindows().isEmpty());

        // A worksheet closed before any paint stops its indicator: the bar stands still.
        QVERIFY(newFourLeg(run));
        m->action("FileClose")->trigger();
        QTRY_VERIFY(m->childWindows().isEmpty());
        const int value = m->progressBar()->value();
        QTRY_VERIFY(!LoadingIndicator::anyRunning());
        QCOMPARE(m->progressBar()->value(), value);
    }

    // The shortcut list keeps its width; its drop-down shows every entry whole, in a style that
    // widens the drop-down on its own and in one that makes it as wide as the list.
    void shortcutDropDownShowsEveryEntryWhole_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("style");
        // Eight rows: each language, with the four-leg and T worksheets, in the Fusion and Windows
        // styles.
        for (bool english : {false, true})
            for (int kind : {0, 1})
                for (const char* style : {"Fusion", "Windows"})
                    QTest::newRow(qPrintable(
                        QString("%1, %2, %3").arg(english ? "English" : "Chinese", kind ? "T" : "four-leg", style)))
                        << english << kind << style;
    }

    void shortcutDropDownShowsEveryEntryWhole()
    {
        QFETCH(bool, english);
        QFETCH(int, kind);
        QFETCH(QString, style);
        const QString previousStyle = QApplication::style()->name();
        QApplication::setStyle(QStyleFactory::create(style));
        // The destructor restores the previous style even when a failing check returns from the
        // test early.
        struct RestoreStyle {
            QString name;
            ~RestoreStyle() { QApplication::setStyle(QStyleFactory::create(name)); }
        } restore{previousStyle};

        FrameRun::Options options;
        options.language = english ? &englishLanguage() : &chineseLanguage();
        FrameRun run(options);
        // kind 0 opens a four-leg worksheet, kind 1 a T-junction one, both handled through the
        // WorksheetWindow base.
        WorksheetWindow* ws = kind == 0 ? static_cast<WorksheetWindow*>(newFourLeg(run)) : newTJunction(run);
        QVERIFY(ws);
        QComboBox* list = ws->shortcutCombo_;
        // The English list has a fixed width of 185 px; opening the drop-down must not change the
        // list's width in any row.
        if (english)
            QCOMPARE(list->width(), 185);
        const int width = list->width();
        list->showPopup();
        QAbstractItemView* view = list->view();
        QTRY_VERIFY(view->isVisible());
        const QFontMetrics metrics(view->font());
        // The item's text and the margins an item view keeps on each side of it.
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        // Every entry's text plus margins must fit the viewport, so no entry is cut off.
        for (int row = 0; row < list->count(); ++row) {
            const QString text = list->itemText(row);
            QVERIFY2(metrics.horizontalAdvance(text) + margins <= view->viewport()->width(),
                     qPrintable(QString("'%1' needs %2 px, the drop-down shows %3")
                                    .arg(text)
                                    .arg(metrics.horizontalAdvance(text) + margins)
                                    .arg(view->viewport()->width())));
        }
        list->hidePopup();
        QCOMPARE(list->width(), width);
    }

    void englishBuild()
    {
        FrameRun::Options options;
        options.language = &englishLanguage();
        FrameRun run(options);
        FourLegWindow* ws = newFourLeg(run);
        // The English build translates titles, shortcut entries, sketch labels, status text and
        // the median choices, and fixes the list width at 185 px.
        QCOMPARE(ws->panel_title->text(), QString("Kovertabized Intersection Analysis(4-leg Intersection)"));
        QCOMPARE(ws->shortcutCombo_->itemText(0), QString("Basic Data"));
        QCOMPARE(ws->shortcutCombo_->itemText(6), QString("Top"));
        QCOMPARE(ws->shortcutCombo_->width(), 185);
        QCOMPARE(control<QLabel>(ws, "lab_sketch_lanes3")->text(), QString("Lanes N3:"));
        QCOMPARE(ws->statusPanels_[1]->text(), QString("[Automatic Mode]"));
        QCOMPARE(ws->cbo_median->itemText(1), QString("Undivided"));
        // The English form opens at the start of its pane, once the pane has its range.
        QTRY_VERIFY(ws->sbox_data->verticalScrollBar()->maximum() > 0);
        QCOMPARE(ws->sbox_data->verticalScrollBar()->value(), 0);
        // Grade 7 is outside -6~6, so the English warning and title are expected.
        enter(ws->edt_gra[1], "7");
        QCOMPARE(run.platform.messageTexts().back(), QString("Grade Range: -6~6(%)"));
        QCOMPARE(run.platform.messages.back().request.title, QString("Warning"));
        QVERIFY(waitForPage(ws));
        QCOMPARE(fileBytes(ws->reportPath()), expectedPage(ws, run.main));
    }
};

KVQ_WINDOW_TEST_MAIN(FourLegWindowTest)
#include "FourLegWindowTest.moc"
