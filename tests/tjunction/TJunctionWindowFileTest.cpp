/*
 * Drives a T-intersection worksheet in the main window through closing, saving and opening:
 * closing with and without changes, the save prompt and each answer, two worksheets and a four-leg
 * one open at once, a report page that cannot be written, and opening saved projects, including
 * one with values the T cannot hold. Each test builds a FrameRun, queues the platform's answers
 * before the action that asks, and compares message counts taken before and after. Report pages
 * are waited for with waitForPage before their bytes are compared with expectedPage.
 */
#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "TJunctionFixture.h"
#include "TestMain.h"
#include "core/files/ProjectFile.h"
#include "core/models/TJunctionModel.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// Closes a child window as its close button would.
void closeWindow(MainWindow* m, QWidget* child)
{
    // Closing the sub-window that holds the child goes through the same close handling as its
    // title-bar button, prompt included; processEvents lets the events queued by the close run
    // before the test checks.
    for (QMdiSubWindow* window : m->mdiArea()->subWindowList())
        if (window->widget() == child)
            window->close();
    QCoreApplication::processEvents();
}

// Compares pointers only, so a window already closed is never dereferenced here.
bool isOpen(MainWindow* m, QWidget* child)
{
    for (ChildWindow* open : m->childWindows())
        if (open == child)
            return true;
    return false;
}

// Comparing file texts checks two projects field by field through the file format.
std::string projectText(const Project& project)
{
    return projectFileText(project).text;
}

QStringList fileLines(const QString& path)
{
    // Splits on CRLF and drops empty lines, so a trailing line end adds no line to the count.
    return QString::fromUtf8(fileBytes(path)).split("\r\n", Qt::SkipEmptyParts);
}

// A computed T project made apart from any window.
Project computedProject(const MainWindow* m)
{
    // Built on the main window's data files with the built-in language and a fixed date, so its
    // file text is the same on every run.
    TJunctionModel model(m->dataFilePaths(), buildLanguage(), *buildLanguage().tJunction, {2024, 5, 17}, true);
    model.basicDataKey(BasicField::Analyst, "Lin & Chen", true);
    model.basicDataKey(BasicField::MinorStreet, "民生路", true);
    model.commitLanes(3, "1");
    model.commitGrade(2, "2.5");
    model.commitSpeed("50");
    model.commitAngle("120");
    model.changeMedian(0);
    model.clickCheckBox(CheckBox::Right1, true);
    model.clickCheckBox(CheckBox::Stop3, false);
    VolumeTexts volumes = model.volumeTexts();
    // Each T movement gets 50 times its number, 100 for movement 2 up to 450 for movement 9, and
    // row 3 of movement 4 gets 300 besides.
    for (int m : kTMovements)
        volumes[static_cast<std::size_t>(cell::volume(0, m))] = std::to_string(50 * m);
    volumes[static_cast<std::size_t>(cell::volume(3, 4))] = "300";
    model.commitVolumes(volumes);
    return model.project();
}

} // namespace

class TJunctionWindowFileTest : public QObject {
    Q_OBJECT

  private slots:
    void closingWithoutChangesAsksNothing()
    {
        // A fresh worksheet has nothing unsaved, so closing shows no box and deletes its report
        // page, and FileSaveItem is hidden while FilePreview stays visible.
        FrameRun run;
        TJunctionWindow* ws = newTJunction(run);
        const QString page = ws->reportPath();
        QVERIFY(QFile::exists(page));
        const std::size_t messages = run.platform.messages.size();
        run.main->action("FileClose")->trigger();
        QCoreApplication::processEvents();
        QVERIFY(run.main->childWindows().isEmpty());
        QCOMPARE(run.platform.messages.size(), messages);
        QVERIFY(!QFile::exists(page));
        QVERIFY(!run.main->action("FileSaveItem")->isVisible());
        QVERIFY(run.main->action("FilePreview")->isVisible());
    }

    void closePrompt_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs"); // the save dialog's answer; empty: cancelled
        QTest::addColumn<bool>("stays");
        // The answer is stored as an int column and cast back in closePrompt; an empty saveAs
        // stands for cancelling the save dialog, which keeps the window open.
        auto row = [](const char* name, bool english, MessageAnswer answer, const char* saveAs, bool stays) {
            QTest::newRow(name) << english << static_cast<int>(answer) << QString(saveAs) << stays;
        };
        row("yes, saved", false, MessageAnswer::Yes, "tee.KVQ", false);
        row("yes, save cancelled", false, MessageAnswer::Yes, "", true);
        row("no", false, MessageAnswer::No, "", false);
        row("cancel", false, MessageAnswer::Cancel, "", true);
        row("english yes, saved", true, MessageAnswer::Yes, "tee.KVQ", false);
        row("english cancel", true, MessageAnswer::Cancel, "", true);
    }

    // Closing after a volume entry asks; the answer decides whether the window goes.
    void closePrompt()
    {
        QFETCH(bool, english);
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, stays);
        FrameRun::Options options;
        if (english)
            options.language = &englishLanguage();
        FrameRun run(options);
        TJunctionWindow* ws = newTJunction(run);
        enter(volumeCell(ws, 0, 5), "420");
        const QString page = ws->reportPath();
        // A name goes into the run's work folder; an empty one stays empty, so the save dialog
        // answers with nothing.
        const QString target = saveAs.isEmpty() ? QString() : QDir(run.workFolder()).filePath(saveAs);
        const std::size_t before = run.platform.messages.size();
        run.platform.messageAnswers.push_back(static_cast<MessageAnswer>(answer));
        // Only Yes reaches the save dialog, so a name is queued only then.
        if (answer == static_cast<int>(MessageAnswer::Yes))
            run.platform.saveFileNames.push_back(target);
        closeWindow(run.main, ws);

        // Exactly one box: a second one, such as a save error, would raise the count.
        QCOMPARE(run.platform.messages.size(), before + 1);
        const auto& prompt = run.platform.messages.back();
        QCOMPARE(prompt.beepBefore, Beep::Exclamation);
        QCOMPARE(prompt.request.title, QString("QAD KVQ"));
        QCOMPARE(prompt.request.icon, MessageIcon::None);
        QCOMPARE(prompt.request.buttons, MessageButtons::YesNoCancel);
        QCOMPARE(prompt.request.text,
                 english ? QString("The file has changed. Save Changes？") : QString("您要將變更儲存到KOVERTAB1嗎？"));
        // Every dialog found its scripted answer, the cancelled save included.
        QVERIFY(run.platform.unexpected.empty());
        QCOMPARE(isOpen(run.main, ws), stays);
        if (!target.isEmpty()) {
            // A T project of 55 lines, as shown.
            QCOMPARE(fileLines(target).size(), 55);
            QCOMPARE(fileLines(target).front(), QString("1"));
            ProjectReading saved = readProjectFile(str(target));
            QVERIFY(saved);
            QCOMPARE(saved.project->kind, WorksheetKind::TJunction);
            QCOMPARE(saved.project->sheet.cells[cell::volume(0, 5)], std::string("420"));
            // Only row 0 of movement 5 was entered, so the vehicle total equals the 420 typed.
            QCOMPARE(saved.project->sheet.cells[cell::vehicles(5)], std::string("420"));
        }
        // A window that closes takes its report page with it.
        if (!stays) {
            QVERIFY(!QFile::exists(page));
            return;
        }
        // Kept open with its inputs and its page, which the next input writes again.
        QVERIFY(ws->dirty_);
        QVERIFY(QFile::exists(page));
        enter(volumeCell(ws, 1, 5), "10");
        QVERIFY(waitForPage(ws));
        QCOMPARE(fileBytes(page), expectedPage(ws, run.main));
    }

    void twoTWorksheetsKeepTheirOwnPages()
    {
        FrameRun run; // the clock stands still: both are created in the same second
        TJunctionWindow* first = newTJunction(run);
        TJunctionWindow* second = newTJunction(run);
        QVERIFY(first && second && first != second);
        // Though made in the same second, the two worksheets get different page paths.
        QVERIFY(first->reportPath() != second->reportPath());
        enter(volumeCell(first, 0, 2), "111");
        enter(volumeCell(second, 0, 2), "222");
        QVERIFY(waitForPage(first) && waitForPage(second));
        QCOMPARE(fileBytes(first->reportPath()), expectedPage(first, run.main));
        QCOMPARE(fileBytes(second->reportPath()), expectedPage(second, run.main));
        // Each model keeps its own entry after both pages are written.
        QCOMPARE(first->model().sheet().cells[cell::volume(0, 2)], std::string("111"));

        const QString firstPage = first->reportPath();
        // No closes the first without saving; its page goes, while the second's stays and keeps
        // updating.
        run.platform.messageAnswers.push_back(MessageAnswer::No);
        closeWindow(run.main, first);
        QVERIFY(!QFile::exists(firstPage));
        QVERIFY(QFile::exists(second->reportPath()));
        enter(volumeCell(second, 0, 3), "5");
        QVERIFY(waitForPage(second));
        QCOMPARE(fileBytes(second->reportPath()), expectedPage(second, run.main));
    }

    void aTAndAFourLegWorksheetAtOnce()
    {
        FrameRun run;
        FourLegWindow* fourLeg = newFourLeg(run);
        TJunctionWindow* tee = newTJunction(run);
        QVERIFY(fourLeg && tee);
        QCOMPARE(fourLeg->panel_title->text(), QString("非號誌化路口運轉分析(十字型路口)"));
        QCOMPARE(tee->panel_title->text(), QString("非號誌化路口運轉分析(T字型路口)"));
        QVERIFY(fourLeg->reportPath() != tee->reportPath());
        enter(volumeCell(fourLeg, 0, 8), "333");
        enter(volumeCell(tee, 0, 7), "444");
        QVERIFY(waitForPage(fourLeg) && waitForPage(tee));
        QCOMPARE(fileBytes(fourLeg->reportPath()), expectedPage(fourLeg, run.main));
        QCOMPARE(fileBytes(tee->reportPath()), expectedPage(tee, run.main));

        // Save and Undo follow the active worksheet.
        run.main->activateChild(fourLeg);
        QVERIFY(run.main->action("FileSaveItem")->isEnabled());
        // dirty_ is cleared directly, and Save shows no change until the worksheet is activated
        // again, hence the switch to the T and back.
        fourLeg->dirty_ = false;
        run.main->activateChild(tee);
        run.main->activateChild(fourLeg);
        QVERIFY(!run.main->action("FileSaveItem")->isEnabled());
        run.main->activateChild(tee);
        QVERIFY(run.main->action("FileSaveItem")->isEnabled());
    }

    void pageThatCannotBeWrittenIsReported()
    {
        FrameRun run;
        TJunctionWindow* ws = newTJunction(run);
        QVERIFY(waitForPage(ws));
        // Removing the page's folder makes the next write of the page fail.
        const QString folder = QFileInfo(ws->reportPath()).absolutePath();
        QVERIFY(QDir(folder).removeRecursively());
        const std::size_t before = run.platform.messages.size();

        enter(volumeCell(ws, 0, 2), "100");
        // The failure shows one stop box naming the page's path.
        QCOMPARE(run.platform.messages.size(), before + 1);
        const auto& error = run.platform.messages.back();
        QCOMPARE(error.request.title, QString("錯誤訊息視窗"));
        QCOMPARE(error.request.icon, MessageIcon::Stop);
        QVERIFY(error.request.text.startsWith("無法寫入報表頁：" + ws->reportPath()));
        // The old page is no longer shown as if it were current.
        QTRY_VERIFY_WITH_TIMEOUT(ws->CppWeb->locationUrl() != pageUrl(ws), 20000);

        // With the folder back, the next entry writes the page again, byte for byte as expected.
        QVERIFY(QDir().mkpath(folder));
        enter(volumeCell(ws, 0, 3), "100");
        QVERIFY(waitForPage(ws));
        QCOMPARE(fileBytes(ws->reportPath()), expectedPage(ws, run.main));
    }

    void openedProjectShowsItsStoredValues()
    {
        FrameRun run;
        const Project project = computedProject(run.main);
        const QString path = QDir(run.workFolder()).filePath("stored.KVQ");
        // Saved straight to a file, with no window involved.
        QVERIFY(saveProjectFile(project, str(path)).saved.state == SaveState::Saved);
        run.main->setAnalysisType(0); // the last chosen kind does not matter

        QCOMPARE(run.main->openProjectFile(path), 1);
        // The file alone decides the kind, as the cast to TJunctionWindow checks.
        auto* ws = qobject_cast<TJunctionWindow*>(run.main->activeWorksheet());
        QVERIFY(ws);
        // An opened project is titled with its file name; after a save the title is the full path.
        QCOMPARE(ws->windowTitle(), QString("stored.KVQ"));
        QCOMPARE(ws->projectPath_, path);
        // The project read back from the widgets must serialise to the same text as the one saved.
        QCOMPARE(projectText(shownProject(ws)), projectText(project));
        // The lanes set for 3 and the grade set for 2 in computedProject show in lab_N[2] and
        // lab_gra[1].
        QCOMPARE(ws->lab_N[2]->text(), QString("1"));
        QCOMPARE(ws->lab_gra[1]->text(), QString("2.5"));
        QVERIFY(ws->chk_right1->isChecked() && !ws->chk_stop3->isChecked());
        QCOMPARE(ws->cbo_median->currentIndex(), 0);
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));
        // Opening counts as no change, so Save stays disabled.
        QVERIFY(!ws->dirty_);
        QVERIFY(!run.main->action("FileSaveItem")->isEnabled());
        QVERIFY(waitForPage(ws));
        QCOMPARE(fileBytes(ws->reportPath()), expectedPage(ws, run.main));
        // The ampersand in the analyst field reaches the page escaped.
        QVERIFY(fileBytes(ws->reportPath()).contains("Lin &amp; Chen"));

        // Nothing to ask at closing.
        const std::size_t messages = run.platform.messages.size();
        closeWindow(run.main, ws);
        QVERIFY(run.main->childWindows().isEmpty());
        QCOMPARE(run.platform.messages.size(), messages);
    }

    void openedProjectWithValuesItCannotHold()
    {
        FrameRun run;
        Project project = computedProject(run.main);
        // Nine lanes lie outside the allowed range of 1 to 6.
        project.sheet.lanes[1] = "9";
        project.sheet.cells[cell::volume(0, 8)] = "70"; // a movement the T does not have
        const QString path = QDir(run.workFolder()).filePath("odd.KVQ");
        QVERIFY(saveProjectFile(project, str(path)).saved.state == SaveState::Saved);
        const std::size_t before = run.platform.messages.size();
        QCOMPARE(run.main->openProjectFile(path), 1);
        auto* ws = qobject_cast<TJunctionWindow*>(run.main->activeWorksheet());
        QVERIFY(ws);
        // One box for each kind of value the T cannot hold: the lane count, and the volume on a
        // movement the T lacks.
        QCOMPARE(run.platform.messages.size(), before + 2);
        QVERIFY(run.platform.messageTexts().contains("車道數範圍: 1~6"));
        QVERIFY(run.platform.messageTexts().contains("T型路口沒有流動1、6、8、10、11、12，其流量已改為0"));
        // The rejected 9 comes back as 2, in both the entry and the label.
        QCOMPARE(ws->edt_lannum[1]->text(), QString("2"));
        QCOMPARE(ws->lab_N[1]->text(), QString("2"));
        QCOMPARE(volumeCell(ws, 0, 8)->text(), QString("0"));
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));
        // The resets count as a change.
        QVERIFY(ws->dirty_);
        QVERIFY(run.main->action("FileSaveItem")->isEnabled());
        QVERIFY(waitForPage(ws));
        QCOMPARE(fileBytes(ws->reportPath()), expectedPage(ws, run.main));
    }

    void saveCommitsTheFieldBeingEdited()
    {
        FrameRun run;
        TJunctionWindow* ws = newTJunction(run);
        run.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(run.main));
        QLineEdit* cell = volumeCell(ws, 0, 9);
        cell->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(cell->hasFocus());
        // The digits are typed into the focused cell and not committed; the saved volume and
        // vehicle total show that saveProject takes them from the field.
        type(cell, "120");
        const QString path = QDir(run.workFolder()).filePath("typed.KVQ");
        run.platform.saveFileNames.push_back(path);
        QVERIFY(run.main->saveProject());
        ProjectReading saved = readProjectFile(str(path));
        QVERIFY(saved);
        QCOMPARE(saved.project->sheet.cells[cell::volume(0, 9)], std::string("120"));
        QCOMPARE(saved.project->sheet.cells[cell::vehicles(9)], std::string("120"));
        saved.project->title = ws->model().project().title; // the reader passes over the title
        QCOMPARE(projectText(*saved.project), projectText(ws->model().project()));
        QVERIFY(!ws->dirty_);
        QVERIFY(!ws->model().hasUnsavedChanges());
        // After a save the title is the full path, where an opened file shows only its name.
        QCOMPARE(ws->windowTitle(), path);
    }
};

// Expands to a main that isolates the user folders, builds the test application and runs this test
// class.
KVQ_WINDOW_TEST_MAIN(TJunctionWindowFileTest)
#include "TJunctionWindowFileTest.moc"
