/*
 * Qt Test suite that drives the T-junction worksheet through a FrameRun fixture and checks what
 * the window shows against what its model computes. Every test builds its own run and worksheet,
 * then feeds input through enter, type, key clicks or control clicks. It then checks the shown
 * cell texts, the warnings the run's platform records with their beep kinds, the dirty flag, the
 * Save/Undo actions, and the report page on disk against expectedPage. Tests that change inputs
 * wait for navigateComplete or waitForPage before reading the page file. The data-driven tests
 * take their rows from the matching _data functions.
 */
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

#include "TJunctionFixture.h"
#include "TestMain.h"
#include "app/ProgramWindows.h"
#include "core/models/TJunctionModel.h"
#include "frame/LoadingReference.h"
#include "worksheet/FolderPanel.h"
#include "worksheet/PceTableDialog.h"
#include "worksheet/UpDown.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// The save and undo menu items and their toolbar buttons, which must switch on and off together.
const char* const kSaveUndo[] = {"FileSaveItem", "sbtn_save", "EditUndoItem", "sbtn_undo"};

// True only when all four actions are enabled. A mixed state fails both this and saveUndoDisabled,
// so either assertion also catches a split between menu item and button.
bool saveUndoEnabled(const MainWindow* m)
{
    for (const char* name : kSaveUndo)
        if (!m->action(name)->isEnabled())
            return false;
    return true;
}

// True only when none of the four is enabled. It is not the negation of saveUndoEnabled: one
// enabled and three disabled makes both return false.
bool saveUndoDisabled(const MainWindow* m)
{
    for (const char* name : kSaveUndo)
        if (m->action(name)->isEnabled())
            return false;
    return true;
}

// The critical gaps and the result cells of movements 4, 7, 9 and of the two approach columns.
QStringList results(const TJunctionWindow* ws)
{
    // For each shown movement column this collects the gap text and four potential-capacity rows,
    // then three cells for each of two approaches: 3 × 5 + 2 × 3 = 21 texts, compared as a whole.
    QStringList texts;
    // Column indices 1, 2 and 4 are the columns of movements 4, 7 and 9. These are the only
    // conflict and gap columns the T shows (see unusedControlsStayDisabledAtZero).
    for (std::size_t k : {1, 2, 4}) {
        texts << ws->edt_hw[k]->text();
        // The potential-capacity block is laid out with a stride of 8 per row, so row 2 of column
        // 4 is potentialCapacity(0) + 16 + 4.
        for (int row = 0; row < 4; ++row)
            texts << shown(ws, cell::potentialCapacity(0) + 8 * row + static_cast<int>(k));
    }
    for (int j = 0; j < 2; ++j)
        for (int index : {cell::sharedLaneCapacity(j), cell::reserveCapacity(j), cell::levelOfService(j)})
            texts << shown(ws, index);
    return texts;
}

// Some traffic on every movement of the T, entered cell by cell.
void enterTraffic(TJunctionWindow* ws)
{
    // cars[i] pairs with kTMovements[i], so the two lists are read in step, one text per T
    // movement in the first vehicle class.
    const char* cars[] = {"300", "60", "120", "400", "90", "150"};
    for (std::size_t i = 0; i < std::size(kTMovements); ++i)
        enter(volumeCell(ws, 0, kTMovements[i]), cars[i]);
    // A second vehicle class (index 3) of movement 4 also carries traffic, so the results do not
    // rest on one class alone.
    enter(volumeCell(ws, 3, 4), "80");
}

using Typed = QList<QPair<int, QString>>; // volume cell and the text typed in it

// Maps a cell index to the widget's object name, e.g. 16 to "FCells16", so Typed rows can name
// cells by index.
QString cellName(int index)
{
    return QString("FCells%1").arg(index);
}

} // namespace

class TJunctionWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void creationShowsTheDefaultsAndTheirPage()
    {
        // The run provides the main window and a platform recorder that collects messages, help
        // requests and modal dialogs instead of showing them.
        FrameRun run;
        TJunctionWindow* ws = newTJunction(run);
        QVERIFY(ws);
        QCOMPARE(ws->objectName(), QString("ChiForm1"));
        QCOMPARE(ws->tag(), 1);
        QCOMPARE(ws->windowTitle(), QString("KOVERTAB1"));
        QCOMPARE(ws->panel_title->text(), QString("非號誌化路口運轉分析(T字型路口)"));
        for (int a = 1; a <= 3; ++a) {
            QCOMPARE(edit(ws, QString("edt_lannum%1").arg(a))->text(), QString("2"));
            QCOMPARE(control<QLabel>(ws, QString("lab_N%1").arg(a))->text(), QString("2"));
            QCOMPARE(edit(ws, QString("edt_gra%1").arg(a))->text(), QString("0"));
            QCOMPARE(control<QLabel>(ws, QString("lab_gra%1").arg(a))->text(), QString("0"));
        }
        // Only three approaches have sketch labels; a fourth must not exist at all.
        QVERIFY(!ws->findChild<QLabel*>("lab_N4") && !ws->findChild<QLabel*>("lab_gra4"));
        QCOMPARE(ws->edt_vph->text(), QString("70"));
        QCOMPARE(ws->edt_angle->text(), QString("90"));
        QCOMPARE(ws->cbo_median->currentText(), QString("無中央分隔"));
        QVERIFY(ws->chk_stop3->isChecked() && !ws->chk_right1->isChecked());
        QCOMPARE(ws->DateTimePicker->date(), QDate(2026, 12, 14));
        // With no traffic entered, the first approach already shows level of service A.
        QCOMPARE(shown(ws, cell::levelOfService(0)), QString("A"));
        // The compute button is only enabled in manual mode, and a new worksheet starts in
        // automatic mode.
        QVERIFY(!ws->btn_com->isEnabled());
        QCOMPARE(ws->statusPanels_[0]->text(), QString("適用最佳解析度：1024*768"));
        QCOMPARE(ws->statusPanels_[1]->text(),
                 QString("目前為[自動模式]，欲改為[手動模式]，請執行[模式切換]-->[手動模式]"));
        // mirrorDifference is empty when window and model agree, and otherwise its text becomes
        // the failure message.
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));

        // The page was written and is shown; nothing unsaved, nothing asked.
        QVERIFY(waitForPage(ws));
        // The page written at creation must match byte for byte the page expected from this window
        // and main window.
        QCOMPARE(fileBytes(ws->reportPath()), expectedPage(ws, run.main));
        QVERIFY(!ws->dirty_);
        QVERIFY(saveUndoDisabled(run.main));
        // Creation shows exactly one message; any further warning here would push the count above
        // 1.
        QCOMPARE(run.platform.messages.size(), std::size_t(1)); // the display-mode offer only

        QStringList menus;
        for (QAction* a : run.main->menuBar()->actions())
            menus << a->text();
        QVERIFY(menus.contains("模式切換") && menus.contains("說明(&H)"));
        // The shortcut combo has seven entries, first and last checked by text.
        QCOMPARE(ws->shortcutCombo_->count(), 7);
        QCOMPARE(ws->shortcutCombo_->itemText(0), QString("基本資料設定"));
        QCOMPARE(ws->shortcutCombo_->itemText(6), QString("返回主頁"));
        QCOMPARE(control<QLabel>(ws, "lab_intersection")->text(), QString("交叉路口"));
        QVERIFY(ws->btn_qkentry->isHidden());
    }

    // Approach 4 and the movements the T does not have keep their place, disabled, at "0".
    void unusedControlsStayDisabledAtZero()
    {
        FrameRun run;
        TJunctionWindow* ws = newTJunction(run);
        // Index 3 is the fourth approach, which the T lacks; it shows "0" rather than the default
        // 2.
        QCOMPARE(ws->edt_lannum[3]->text(), QString("0"));
        QCOMPARE(ws->edt_gra[3]->text(), QString("0"));
        for (QWidget* w : std::initializer_list<QWidget*>{ws->edt_lannum[3], ws->UD_lannum[3], ws->edt_gra[3],
                                                          ws->chk_right2, ws->chk_stop4})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        for (QWidget* w : std::initializer_list<QWidget*>{ws->edt_lannum[2], ws->UD_lannum[2], ws->edt_gra[2],
                                                          ws->chk_right1, ws->chk_stop3})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        // c runs over the four vehicle classes and m over movement numbers, so each unused
        // movement is checked in every class.
        for (int c = 0; c < 4; ++c) {
            for (int m : kUnusedMovements) {
                QLineEdit* cell = volumeCell(ws, c, m);
                QVERIFY2(!cell->isEnabled(), qPrintable(cell->objectName()));
                QCOMPARE(cell->text(), QString("0"));
            }
            for (int m : kTMovements)
                QVERIFY(volumeCell(ws, c, m)->isEnabled());
        }
        // Conflicts, gaps and capacities of movements 4, 7 and 9 only; two approach columns.
        for (std::size_t k = 0; k < 8; ++k) {
            const bool shownColumn = k == 1 || k == 2 || k == 4;
            QCOMPARE(!ws->edt_con[k]->isHidden(), shownColumn);
            QCOMPARE(!ws->edt_hw[k]->isHidden(), shownColumn);
            QCOMPARE(!ws->cells_[static_cast<std::size_t>(cell::potentialCapacity(static_cast<int>(k)))]->isHidden(),
                     shownColumn);
        }
        // Shared-lane capacity cells exist only for approaches 0 and 1; the other entries of
        // cells_ are null, which is why volumeGrid skips null cells.
        for (int l = 0; l < 4; ++l)
            QCOMPARE(ws->cells_[static_cast<std::size_t>(cell::sharedLaneCapacity(l))] != nullptr, l < 2);

        // Lots of traffic elsewhere leaves them as they were.
        enterTraffic(ws);
        // The right-turn click is a further recompute that must not touch approach 4 or the unused
        // movements either.
        ws->chk_right1->click();
        QCOMPARE(ws->edt_lannum[3]->text(), QString("0"));
        for (int c = 0; c < 4; ++c)
            for (int m : kUnusedMovements)
                QCOMPARE(volumeCell(ws, c, m)->text(), QString("0"));
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));
    }

    void titleIsTWhateverTheChosenKind()
    {
        FrameRun run;
        // The analysis type is set before the worksheet is created, and the title and page must
        // stay the T title regardless.
        run.main->setAnalysisType(0);
        auto* ws = qobject_cast<TJunctionWindow*>(run.main->createWorksheet(WorksheetKind::TJunction));
        QVERIFY(ws);
        QCOMPARE(ws->panel_title->text(), QString("非號誌化路口運轉分析(T字型路口)"));
        QVERIFY(waitForPage(ws));
        QVERIFY(fileBytes(ws->reportPath()).contains("非號誌化路口運轉分析(T字型路口)"));
    }

    void entries_data()
    {
        QTest::addColumn<QString>("field");
        // The before text is entered first and must be accepted. The refused row then shows that
        // the field resets to its default, not to this earlier value.
        QTest::addColumn<QString>("before"); // accepted first, when given
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("beep");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("sketch");
        auto row = [](const char* name, const char* field, const char* before, const char* text, const char* message,
                      Beep beep, const char* after, const char* sketch) {
            QTest::newRow(name) << QString(field) << QString(before) << QString(text) << QString(message)
                                << static_cast<int>(beep) << QString(after) << QString(sketch);
        };
        const Beep none = Beep::None;
        const Beep stop = Beep::Stop;
        const Beep bang = Beep::Exclamation;
        // A message of "" with Beep::None marks an accepted entry: no warning, and after equals
        // text.
        row("lanes 1", "edt_lannum1", "", "1", "", none, "1", "lab_N1");
        // 6 is the upper end of the lane range and is accepted; 7 and 0 fall outside 1~6.
        row("lanes 6", "edt_lannum3", "", "6", "", none, "6", "lab_N3");
        // After refusing 7, the field shows 2, the default, even though 5 was accepted just
        // before.
        row("lanes 7", "edt_lannum2", "5", "7", "車道數範圍: 1~6", bang, "2", "lab_N2");
        row("lanes 0", "edt_lannum1", "1", "0", "車道數範圍: 1~6", bang, "2", "lab_N1");
        row("lanes letter", "edt_lannum3", "4", "a", "請輸入正整數", stop, "2", "lab_N3");
        row("lanes empty", "edt_lannum3", "3", "", "請輸入車道數", bang, "2", "lab_N3");
        // Grades keep their decimal and sign: -2.5 and 6 lie inside -6~6, while 6.5 is refused and
        // reset to 0.
        row("grade -2.5", "edt_gra3", "", "-2.5", "", none, "-2.5", "lab_gra3");
        row("grade 6", "edt_gra1", "", "6", "", none, "6", "lab_gra1");
        row("grade 6.5, approach 1", "edt_gra1", "4", "6.5", "坡度範圍: -6~6", bang, "0", "lab_gra1");
        // A minus after a digit and a lone minus beep Stop, while a second decimal point beeps
        // Exclamation, though all three show the same message.
        row("grade minus after a digit", "edt_gra2", "-3", "2-", "請輸入數值", stop, "0", "lab_gra2");
        row("grade second point", "edt_gra3", "5", "1..2", "請輸入數值", bang, "0", "lab_gra3");
        row("grade lone minus", "edt_gra2", "", "-", "請輸入數值", stop, "0", "lab_gra2");
        row("speed 30", "edt_vph", "", "30", "", none, "30", "");
        // Speed is refused above 70 and reset to its default 70; angle is refused above 150 and
        // reset to 90.
        row("speed 71", "edt_vph", "40", "71", "幹道平均速率範圍: 30~70", bang, "70", "");
        row("speed letter", "edt_vph", "40", "4x", "請輸入幹道平均速率", stop, "70", "");
        row("angle 20", "edt_angle", "", "20", "", none, "20", "");
        row("angle 151", "edt_angle", "120", "151", "支道右轉轉角範圍: 20~150", bang, "90", "");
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
        TJunctionWindow* ws = newTJunction(run);
        enterTraffic(ws);
        // Results are captured with the default field values, so a refused entry, which falls back
        // to its default, must reproduce them exactly.
        const QStringList defaults = results(ws);
        QLineEdit* e = edit(ws, field);
        QVERIFY(e);
        if (!before.isEmpty()) {
            enter(e, before);
            QCOMPARE(e->text(), before);
        }
        // The count is taken after the before entry, so only a message caused by text is counted.
        const std::size_t shownBefore = run.platform.messages.size();
        // The spy starts after the before entry, so only a page written for the final entry
        // satisfies the later wait.
        QSignalSpy pages(ws->CppWeb, &WebBrowser::navigateComplete);
        enter(e, text);

        const auto& messages = run.platform.messages;
        if (message.isEmpty()) {
            QCOMPARE(messages.size(), shownBefore);
        } else {
            QCOMPARE(messages.size(), shownBefore + 1);
            const auto& shownMessage = messages.back();
            QCOMPARE(shownMessage.request.text, message);
            QCOMPARE(shownMessage.request.title, QString("警告訊息視窗"));
            QCOMPARE(shownMessage.request.icon, MessageIcon::Exclamation);
            QCOMPARE(static_cast<int>(shownMessage.beepBefore), beep);
            // A refused entry computes with its default, as if that had been entered.
            QCOMPARE(results(ws), defaults);
        }
        QCOMPARE(e->text(), after);
        // The sketch label must mirror whatever the field ends up showing, accepted or reset.
        if (!sketch.isEmpty())
            QCOMPARE(control<QLabel>(ws, sketch)->text(), after);
        // A refused entry still marks the worksheet dirty and enables Save and Undo.
        QVERIFY(ws->dirty_);
        QVERIFY(saveUndoEnabled(run.main));
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));
        // Waits up to 20 seconds for the browser to finish loading the rewritten page.
        QTRY_VERIFY_WITH_TIMEOUT(pages.count() > 0, 20000);
        QVERIFY(waitForPage(ws));
        QCOMPARE(fileBytes(ws->reportPath()), expectedPage(ws, run.main));
    }

    void volumeGrid_data()
    {
        // Typed pairs are (cell index, text), resolved to widgets by cellName.
        QTest::addColumn<Typed>("accepted"); // committed one by one first
        QTest::addColumn<Typed>("typed");    // then typed without committing
        QTest::addColumn<int>("committed");  // the cell Enter is pressed in
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QList<int>>("beeps");
        QTest::addColumn<Typed>("expected"); // what the cells show afterwards
        using namespace cell;
        const int bang = static_cast<int>(Beep::Exclamation);
        const int stop = static_cast<int>(Beep::Stop);

        // Nothing is committed first: two cells are typed, and Enter in a third checks the whole
        // grid at once. 9999 in class 0 of movement 2 shows vehicles 9999, while 25 in class 3 of
        // movement 9 leaves its vehicles at 0.
        QTest::newRow("accepted 9999, the whole grid at once")
            << Typed{} << Typed{{volume(0, 2), "9999"}, {volume(3, 9), "25"}} << volume(0, 4) << QStringList{}
            << QList<int>{}
            << Typed{{volume(0, 2), "9999"}, {vehicles(2), "9999"}, {volume(3, 9), "25"}, {vehicles(9), "0"}};
        // Each emptied cell raises its own warning, two in all, and each is reset to "0", which
        // also brings its movement's vehicles to 0.
        QTest::newRow("two emptied cells")
            << Typed{{volume(0, 2), "100"}, {volume(1, 4), "50"}} << Typed{{volume(0, 2), ""}, {volume(1, 4), ""}}
            << volume(1, 4) << QStringList{"請輸入各車種每小時車輛數", "請輸入各車種每小時車輛數"}
            << QList<int>{bang, bang}
            << Typed{{volume(0, 2), "0"}, {volume(1, 4), "0"}, {vehicles(2), "0"}, {vehicles(4), "0"}};
        // Movements 1 to 4 pass; the trailer of movement 5 stops the check, and the cells
        // after it show their last checked texts again.
        QTest::newRow("letter in a trailer cell of movement 5")
            << Typed{{volume(0, 7), "80"}}
            << Typed{{volume(0, 2), "100"},
                     {volume(0, 4), "200"},
                     {volume(2, 5), "1x"},
                     {volume(0, 7), "300"},
                     {volume(0, 9), "40"}}
            << volume(0, 9) << QStringList{"請輸入數值"} << QList<int>{stop}
            << Typed{{volume(0, 2), "100"}, {vehicles(2), "100"}, {volume(0, 4), "200"}, {vehicles(4), "200"},
                     {volume(2, 5), "0"},   {vehicles(5), "0"},   {volume(0, 7), "80"},  {vehicles(7), "80"},
                     {volume(0, 9), "0"},   {vehicles(9), "0"}};
    }

    // Enter in any volume cell checks the whole grid as the model does, and the window
    // shows every cell the model reset.
    void volumeGrid()
    {
        QFETCH(Typed, accepted);
        QFETCH(Typed, typed);
        QFETCH(int, committed);
        QFETCH(QStringList, messages);
        QFETCH(QList<int>, beeps);
        QFETCH(Typed, expected);
        FrameRun run;
        TJunctionWindow* ws = newTJunction(run);
        // Accepted cells are committed one at a time with enter before any uncommitted typing.
        for (const auto& [index, text] : accepted)
            enter(edit(ws, cellName(index)), text);
        // The baseline and the page wait come after the accepted entries, so the later checks see
        // only what the final Enter causes.
        const std::size_t before = run.platform.messages.size();
        QVERIFY(waitForPage(ws));
        // Typing without committing leaves these texts unchecked until the Enter below.
        for (const auto& [index, text] : typed)
            type(edit(ws, cellName(index)), text);
        QSignalSpy pages(ws->CppWeb, &WebBrowser::navigateComplete);
        // Return in a single cell triggers the check of every volume cell, not only this one.
        QTest::keyClick(edit(ws, cellName(committed)), Qt::Key_Return);

        QCOMPARE(run.platform.messages.size(), before + static_cast<std::size_t>(messages.size()));
        // Messages must appear in the listed order, each with its matching beep kind.
        for (qsizetype i = 0; i < messages.size(); ++i) {
            const auto& shownMessage = run.platform.messages[before + static_cast<std::size_t>(i)];
            QCOMPARE(shownMessage.request.text, messages[i]);
            QCOMPARE(static_cast<int>(shownMessage.beepBefore), beeps[i]);
        }
        for (const auto& [index, text] : expected)
            QCOMPARE(shown(ws, index), text);
        QVERIFY(ws->dirty_);
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));

        // The results are those of the volumes now shown, a refused cell's "0" included.
        TJunctionModel apart(run.main->dataFilePaths(), buildLanguage(), *buildLanguage().tJunction, {2026, 12, 14},
                             true);
        VolumeTexts volumes;
        // 48 volume cells: 12 movements by 4 vehicle classes.
        for (int i = 0; i < 48; ++i)
            volumes[static_cast<std::size_t>(i)] = str(shown(ws, i));
        apart.commitVolumes(volumes);
        // Null entries of cells_ (the shared-lane cells of approaches 2 and 3) are skipped.
        for (int i = cell::vehicles(1); i < cell::count; ++i)
            if (ws->cells_[static_cast<std::size_t>(i)])
                QCOMPARE(shown(ws, i), QString::fromStdString(apart.sheet().cells[static_cast<std::size_t>(i)]));
        QTRY_VERIFY_WITH_TIMEOUT(pages.count() > 0, 20000);
        QVERIFY(waitForPage(ws));
        QCOMPARE(fileBytes(ws->reportPath()), expectedPage(ws, run.main));
    }

    void aFiveDigitVolumeCannotBeTyped()
    {
        FrameRun run;
        TJunctionWindow* ws = newTJunction(run);
        QLineEdit* cell = volumeCell(ws, 1, 3);
        // The four-character limit truncates typing, so "12345" is stored as "1234" and accepted
        // without warning.
        QCOMPARE(cell->maxLength(), 4);
        QCOMPARE(cell->toolTip(), QString("流量範圍:0~9999"));
        enter(cell, "12345");
        QCOMPARE(cell->text(), QString("1234"));
        QCOMPARE(shown(ws, cell::vehicles(3)), QString("1234"));
    }

    void leavingAVolumeCellChecksTheWholeGrid()
    {
        FrameRun run;
        TJunctionWindow* ws = newTJunction(run);
        // The main window is activated first so that setFocus actually moves focus and the
        // worksheet sees the focus-out it checks on.
        run.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(run.main));
        QLineEdit* first = volumeCell(ws, 0, 2);
        QLineEdit* second = volumeCell(ws, 0, 3);
        first->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(first->hasFocus());
        // "150" is only typed; moving focus to the second cell is what commits it and updates
        // vehicles.
        type(first, "150");
        second->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(second->hasFocus());
        QCOMPARE(shown(ws, cell::vehicles(2)), QString("150"));
        QVERIFY(ws->dirty_);

        // A letter typed elsewhere is caught when another cell is left.
        type(second, "7a");
        first->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(first->hasFocus());
        QCOMPARE(run.platform.messageTexts().back(), QString("請輸入數值"));
        QCOMPARE(second->text(), QString("0"));
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));
    }

    void upDownsStepThroughTheModel()
    {
        FrameRun run;
        TJunctionWindow* ws = newTJunction(run);
        enterTraffic(ws);
        const QString conflictBefore = ws->edt_con[2]->text();
        // Lanes go from the default 2 down to 1, and the sketch label follows. The conflicting
        // volume of movement 7 (column 2) changes with it.
        control<UpDown>(ws, "UD_lannum1")->downButton()->click();
        QCOMPARE(ws->edt_lannum[0]->text(), QString("1"));
        QCOMPARE(ws->lab_N[0]->text(), QString("1"));
        QVERIFY(ws->edt_con[2]->text() != conflictBefore); // the lanes share the traffic movement 7 crosses
        QVERIFY(ws->dirty_);

        UpDown* speed = control<UpDown>(ws, "UD_vph");
        // Speed is already at its maximum 70, so the up button leaves it unchanged; down then
        // gives 69.
        speed->upButton()->click();
        QCOMPARE(ws->edt_vph->text(), QString("70"));
        speed->downButton()->click();
        QCOMPARE(ws->edt_vph->text(), QString("69"));
        control<UpDown>(ws, "UD_angle")->upButton()->click();
        // The angle steps from its default 90 to 91.
        QCOMPARE(ws->edt_angle->text(), QString("91"));
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));
        QVERIFY(waitForPage(ws));
        QCOMPARE(fileBytes(ws->reportPath()), expectedPage(ws, run.main));
    }

    void choicesRecompute()
    {
        FrameRun run;
        TJunctionWindow* ws = newTJunction(run);
        enterTraffic(ws);
        const QString conflict = ws->edt_con[2]->text();
        const QString gap = ws->edt_hw[2]->text();
        ws->chk_right1->click();
        // Column 2 is movement 7, whose conflicting volume drops once the right turn has its own
        // lane.
        QVERIFY(ws->edt_con[2]->text() != conflict); // the right turn no longer conflicts
        ws->chk_stop3->click();
        // The stop box starts checked, so this click clears stop3 in the model.
        QVERIFY(!ws->model().sheet().stop3);
        QVERIFY(ws->edt_hw[2]->text() != gap);
        ws->cbo_median->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which QComboBox only sends on a user choice, so
        // the test emits it to reach the worksheet's handler.
        emit ws->cbo_median->activated(0);
        QCOMPARE(ws->model().sheet().median, 0);
        const ChangeFlags& flags = ws->model().changeFlags();
        // Each of the three changes raises its own change flag in the model.
        QVERIFY(flags.right1 && flags.stop3 && flags.median);
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));
        QVERIFY(waitForPage(ws));
        const QByteArray page = fileBytes(ws->reportPath());
        QCOMPARE(page, expectedPage(ws, run.main));
        QVERIFY(page.contains("<b>有右轉專用道</b>") && page.contains("<b>讓</b>"));

        // Clicking STOP twice leaves it as it was, yet changed.
        ws->chk_stop3->click();
        // The second click restores stop3, yet the change flag stays set; the flag records a
        // change, not a difference from the start.
        QVERIFY(ws->model().sheet().stop3 && ws->model().changeFlags().stop3);
    }

    void angleIsShownAndComputesNothing()
    {
        FrameRun run;
        TJunctionWindow* ws = newTJunction(run);
        enterTraffic(ws);
        const QStringList before = results(ws);
        // The angle reaches the page as "35 度" but leaves all 21 result texts unchanged.
        enter(ws->edt_angle, "35");
        QCOMPARE(results(ws), before);
        QVERIFY(waitForPage(ws));
        QVERIFY(fileBytes(ws->reportPath()).contains("35 度"));
    }

    void basicDataAndDate()
    {
        FrameRun run;
        TJunctionWindow* ws = newTJunction(run);
        // Switching to manual mode shows that basic data still rewrite the page there.
        ws->M_Manual->trigger(); // the basic data rewrite the page in either mode
        QVERIFY(waitForPage(ws));

        QSignalSpy pages(ws->CppWeb, &WebBrowser::navigateComplete);
        // Return with no edit must neither load a page nor mark the worksheet dirty.
        QTest::keyClick(ws->edt_SN, Qt::Key_Return);
        // A page is written and its load begun within the key's handling, or not at all.
        QVERIFY(!ws->CppWeb->isLoading());
        QCOMPARE(pages.count(), 0);
        QVERIFY(!ws->dirty_);

        // The key event carries markup text, which the page must show escaped, as the check on
        // "&lt;b&gt;" below confirms.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, "<b>中山路");
        QApplication::sendEvent(ws->edt_SN, &typed);
        QVERIFY(ws->dirty_);
        QVERIFY(saveUndoEnabled(run.main));
        QTest::keyClick(ws->edt_SN, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(pages.count() > 0, 20000);
        QVERIFY(waitForPage(ws));
        QByteArray page = fileBytes(ws->reportPath());
        QCOMPARE(page, expectedPage(ws, run.main));
        QVERIFY(page.contains("&lt;b&gt;中山路"));

        pages.clear();
        // A date change rewrites the page on its own, with no Enter needed.
        ws->DateTimePicker->setDate(QDate(2025, 3, 9));
        QTRY_VERIFY_WITH_TIMEOUT(pages.count() > 0, 20000);
        QVERIFY(waitForPage(ws));
        QVERIFY(fileBytes(ws->reportPath()).contains("2025/3/9"));
    }

    void manualAndAutomaticModes()
    {
        FrameRun run;
        TJunctionWindow* ws = newTJunction(run);
        // Choosing the checked automatic item still switches, to manual.
        ws->M_Auto->trigger();
        QCOMPARE(run.platform.messages.back().request.text, QString("本檔案已改為手動模式!"));
        QCOMPARE(run.platform.messages.back().request.icon, MessageIcon::None);
        QCOMPARE(ws->statusPanels_[1]->text(), QString("[手動模式]：請按[執行計算]鈕進行計算"));
        QVERIFY(ws->M_Manual->isChecked() && !ws->M_Auto->isChecked());
        QVERIFY(ws->btn_com->isEnabled());
        QVERIFY(waitForPage(ws));

        // Vehicles, flow rates and conflicting volumes follow at once; results wait.
        const QStringList waiting = results(ws);
        const QByteArray page = fileBytes(ws->reportPath());
        // 500 in class 0 of movement 2 at once shows vehicles 500, flow rate 500 and conflicting
        // volume 500 in column 1. The results and the page stay as they were until the compute
        // button is pressed.
        enter(volumeCell(ws, 0, 2), "500");
        QCOMPARE(shown(ws, cell::vehicles(2)), QString("500"));
        QCOMPARE(shown(ws, cell::flowRate(2)), QString("500"));
        QCOMPARE(ws->edt_con[1]->text(), QString("500"));
        QCOMPARE(results(ws), waiting);
        QCOMPARE(fileBytes(ws->reportPath()), page);
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));

        // Only the compute button brings the results and page up to date in manual mode.
        ws->btn_com->click();
        QVERIFY(results(ws) != waiting);
        QVERIFY(waitForPage(ws));
        QCOMPARE(fileBytes(ws->reportPath()), expectedPage(ws, run.main));

        // Back to automatic: nothing computed until the next accepted input.
        const QStringList computed = results(ws);
        // Triggering the manual item while in manual mode switches back to automatic, and the last
        // computed results are kept.
        ws->M_Manual->trigger();
        QCOMPARE(run.platform.messages.back().request.text, QString("本檔案已改為自動模式!"));
        QCOMPARE(ws->statusPanels_[1]->text(), QString("[自動模式]"));
        QVERIFY(!ws->btn_com->isEnabled());
        QCOMPARE(results(ws), computed);
    }

    void helpContexts_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("field");
        // Context 0 means F1 must produce no help request at all.
        QTest::addColumn<int>("context"); // 0: no help
        auto row = [](const char* name, bool english, const char* field, int context) {
            QTest::newRow(name) << english << QString(field) << context;
        };
        // The Chinese build gives speed and volume cells their own contexts and the other listed
        // fields 10010. The English build gives contexts only to basic-data fields.
        row("speed", false, "edt_vph", 10042);
        row("volume cell", false, "FCells16", 10032);
        row("client", false, "edt_jurisdict", 10010);
        row("lanes", false, "edt_lannum2", 10010);
        row("grade", false, "edt_gra3", 10010);
        row("angle", false, "edt_angle", 10010);
        row("date", false, "DateTimePicker", 10010);
        row("median", false, "cbo_median", 10010);
        row("stop box", false, "chk_stop3", 10010);
        row("right-turn box", false, "chk_right1", 10010);
        row("en analyst", true, "edt_anaman", 60016);
        row("en minor street", true, "edt_SN", 60018);
        row("en agency", true, "edt_compan", 60020);
        row("en location", true, "edt_intersection", 60023);
        row("en date", true, "DateTimePicker", 60025);
        row("en speed", true, "edt_vph", 0);
        row("en volume cell", true, "FCells16", 0);
        row("en stop box", true, "chk_stop3", 0);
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
        TJunctionWindow* ws = newTJunction(run);
        const std::size_t messages = run.platform.messages.size();
        QWidget* target = control<QWidget>(ws, field);
        // A date edit takes keys through its inner line edit, so F1 is sent there.
        if (auto* date = qobject_cast<QDateEdit*>(target))
            target = date->findChild<QLineEdit*>();
        QTest::keyClick(target, Qt::Key_F1);
        if (context == 0) {
            QVERIFY(run.platform.helpRequests.empty());
        } else {
            QCOMPARE(run.platform.helpRequests.size(), std::size_t(1));
            const HelpRequest& request = run.platform.helpRequests.front();
            QCOMPARE(request.command, HelpRequest::Command::Context);
            QCOMPARE(request.context, context);
            QVERIFY(request.helpFile.endsWith("/PLOXE2001HELP.chm>Main"));
        }
        // Help must show no message and leave the worksheet clean.
        QCOMPARE(run.platform.messages.size(), messages);
        QVERIFY(!ws->dirty_);
    }

    void helpMenuAndDialogs()
    {
        FrameRun run;
        TJunctionWindow* ws = newTJunction(run);
        ws->HContent->trigger();
        ws->HIndex->trigger();
        QCOMPARE(run.platform.helpRequests.size(), std::size_t(2));
        QCOMPARE(run.platform.helpRequests[0].command, HelpRequest::Command::Contents);
        QCOMPARE(run.platform.helpRequests[1].command, HelpRequest::Command::Index);
        // The script rejects the next modal dialog, so the about box closes without blocking the
        // test.
        run.platform.modalScripts.push_back([](QDialog& dialog) { dialog.reject(); });
        ws->HAbout->trigger();
        QCOMPARE(run.platform.modalDialogs.back(), QString("AboutBox"));

        // The equivalent-table dialog opens without blocking and knows its opener's kind.
        ws->btn_pcu->click();
        QVERIFY(programWindows().pceTableDialog->isVisible());
        QCOMPARE(programWindows().pceTableDialog->openerKind_, 1);
        // The table dialog is not modal, so the modal count stays at three.
        QCOMPARE(run.platform.modalDialogs.size(), std::size_t(3)); // start dialog, chooser, about box
        programWindows().pceTableDialog->hide();
    }

    void editableFieldsInOrder()
    {
        FrameRun run;
        TJunctionWindow* ws = newTJunction(run);
        QStringList expected{"edt_anaman",       "edt_compan",    "edt_anatime",
                             "edt_intersection", "edt_jurisdict", "edt_anayear",
                             "edt_prodescript",  "edt_EW",        "edt_SN"};
        // After the nine basic-data fields come lanes 1–3, grades 1–3, speed and angle.
        for (const char* prefix : {"edt_lannum", "edt_gra"})
            for (int a = 1; a <= 3; ++a)
                expected << QString("%1%2").arg(prefix).arg(a);
        expected << "edt_vph"
                 << "edt_angle";
        // Conflict, second conflict and gap fields exist only for movements 4, 7 and 9.
        for (const char* prefix : {"edt_con", "edt_conm", "edt_hw"})
            for (int m : {4, 7, 9})
                expected << QString("%1%2").arg(prefix).arg(m);
        // The 48 volume cells by movement, then class; the disabled movements included.
        for (int m = 1; m <= 12; ++m)
            for (int c = 0; c < 4; ++c)
                expected << QString("FCells%1").arg(cell::volume(c, m));
        QStringList names;
        for (QLineEdit* e : ws->editableFields())
            names << e->objectName();
        // 9 basic + 6 lane and grade + 2 + 9 movement fields + 48 volume cells = 74.
        QCOMPARE(names.size(), 74);
        QCOMPARE(names, expected);
    }

    // Each kind keeps the loading indicator of its own latest worksheet.
    void loadingIndicatorsOfTheTwoKindsAreSeparate()
    {
        FrameRun run;
        MainWindow* m = run.main;
        auto* fourLeg = qobject_cast<FourLegWindow*>(m->createWorksheet(WorksheetKind::FourLeg));
        auto* tee = qobject_cast<TJunctionWindow*>(m->createWorksheet(WorksheetKind::TJunction));
        QVERIFY(fourLeg && tee);
        // Each kind's worksheet returns its own indicator object, compared by address.
        const LoadingReference& fourLegIndicator = fourLeg->loadingIndicator();
        const LoadingReference& teeIndicator = tee->loadingIndicator();
        QVERIFY(&fourLegIndicator != &teeIndicator);
        QVERIFY(fourLegIndicator.running() && teeIndicator.running());

        // Closing the T stops its own indicator only.
        m->action("FileClose")->trigger();
        QVERIFY(!teeIndicator.running());
        QVERIFY(fourLegIndicator.running());
        // The four-leg indicator then stops by itself within 5 seconds, after which the progress
        // bar returns to 0 and status panel 1 is cleared.
        QTRY_VERIFY_WITH_TIMEOUT(!fourLegIndicator.running(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(m->progressBar()->value() == 0 && m->statusText(1).isEmpty(), 5000);
    }

    void englishBuild()
    {
        FrameRun::Options options;
        options.language = &englishLanguage();
        FrameRun run(options);
        TJunctionWindow* ws = newTJunction(run);
        QCOMPARE(ws->panel_title->text(), QString("Kovertabized Intersection Analysis(T-Intersection)"));
        // The default median is index 0, shown in English as "Divided".
        QCOMPARE(ws->cbo_median->currentText(), QString("Divided"));
        QCOMPARE(ws->model().sheet().median, 0);
        QCOMPARE(control<QLabel>(ws, "lab_sketch_lanes3")->text(), QString("No. of Lanes(N3):"));
        QVERIFY(!ws->findChild<QLabel*>("lab_sketch_lanes4"));
        QCOMPARE(ws->statusPanels_[1]->text(), QString("[Automatic Mode]"));
        QCOMPARE(ws->pan_filelist->FilterComboBox1->toolTip(), QString("Select File Format"));
        QCOMPARE(ws->btn_openfile->text(), QString("Show"));
        QCOMPARE(ws->btn_openfile->toolTip(), QString("Show Basic Data Form"));
        // Grade 7 is outside -6~6 and must raise the English range warning with the English title.
        enter(ws->edt_gra[0], "7");
        QCOMPARE(run.platform.messageTexts().back(), QString("Grade Range: -6~6(%)"));
        QCOMPARE(run.platform.messages.back().request.title, QString("Warning"));
        enter(volumeCell(ws, 0, 4), "120");
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));
        QVERIFY(waitForPage(ws));
        const QByteArray page = fileBytes(ws->reportPath());
        QCOMPARE(page, expectedPage(ws, run.main));
        QVERIFY(page.contains("Divided"));
    }
};

// The macro supplies main for this test class. The .moc include after it is needed because the
// Q_OBJECT class is declared in this .cpp file.
KVQ_WINDOW_TEST_MAIN(TJunctionWindowTest)
#include "TJunctionWindowTest.moc"
