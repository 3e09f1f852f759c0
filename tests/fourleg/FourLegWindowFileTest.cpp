/*
 * Drives a four-leg worksheet window inside a FrameRun whose platform records every message and
 * serves queued answers. Each test queues answers in messageAnswers and saveFileNames before the
 * action that asks, then checks the recorded messages. The cases are: closing with and without
 * changes, each answer to the save prompt, one report page per window, a page that cannot be
 * written, opening stored projects including out-of-range values, saving while a field is being
 * edited, and the folder panel. The helpers close a child window, check whether it is still
 * listed, double-click a list row, and build a computed project through FourLegModel with no
 * window.
 */
#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include "../worksheet/WorksheetFixture.h"
#include "TestMain.h"
#include "core/files/ProjectFile.h"
#include "core/models/FourLegModel.h"
#include "core/texts/FourLegTexts.h"
#include "worksheet/FolderPanel.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// Closes a child window as its close button would.
void closeWindow(MainWindow* m, QWidget* child)
{
    // Closes every sub-window wrapping the child; processing events lets the close handling run
    // before the caller checks the result.
    for (QMdiSubWindow* window : m->mdiArea()->subWindowList())
        if (window->widget() == child)
            window->close();
    QCoreApplication::processEvents();
}

// Checks the main window's own list of child windows, not the MDI area's.
bool isOpen(MainWindow* m, QWidget* child)
{
    for (ChildWindow* open : m->childWindows())
        if (open == child)
            return true;
    return false;
}

// A double click on a row, as the mouse gives it: a press, then the double click.
void doubleClick(QListWidget* list, int row)
{
    // Mouse events go to the viewport, so the row's centre is taken in viewport coordinates.
    QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Projects are compared through their file text.
std::string projectText(const Project& project)
{
    return projectFileText(project).text;
}

// A computed project made apart from any window.
Project computedProject(const MainWindow* m)
{
    FourLegModel model(m->dataFilePaths(), buildLanguage(), *buildLanguage().fourLeg, {2024, 5, 17}, true);
    // The analyst's "&" comes back escaped as "Lin &amp; Chen" in the report page checked later.
    model.basicDataKey(BasicField::Analyst, "Lin & Chen", true);
    model.basicDataKey(BasicField::MajorStreet, "中正路", true);
    // Lane input 3 shows in label lab_N[2], and grade input 2 in lab_gra[1], as the opening test
    // expects.
    model.commitLanes(3, "1");
    model.commitGrade(2, "2.5");
    model.commitSpeed("50");
    model.commitAngle("120");
    model.changeMedian(1);
    model.clickCheckBox(CheckBox::Right2, true);
    model.clickCheckBox(CheckBox::Stop4, false);
    for (int m = 1; m <= 12; ++m)
        model.commitVolume(cell::volume(0, m), std::to_string(40 * m));
    model.commitVolume(cell::volume(3, 8), "300");
    return model.project();
}

} // namespace

class FourLegWindowFileTest : public QObject {
    Q_OBJECT

  private slots:
    // A fresh window with no input closes without a prompt and deletes its page; once no worksheet
    // is left, Save is hidden and Preview stays visible.
    void closingWithoutChangesAsksNothing()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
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

    // Yes with a file name saves and closes; Yes with a cancelled save dialog keeps the window; No
    // closes without saving; Cancel keeps it.
    void closePrompt_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs"); // the save dialog's answer; empty: cancelled
        QTest::addColumn<bool>("stays");
        auto row = [](const char* name, bool english, MessageAnswer answer, const char* saveAs, bool stays) {
            QTest::newRow(name) << english << static_cast<int>(answer) << QString(saveAs) << stays;
        };
        row("yes, saved", false, MessageAnswer::Yes, "saved.KVQ", false);
        row("yes, save cancelled", false, MessageAnswer::Yes, "", true);
        row("no", false, MessageAnswer::No, "", false);
        row("cancel", false, MessageAnswer::Cancel, "", true);
        row("english no", true, MessageAnswer::No, "", false);
    }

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
        FourLegWindow* ws = newFourLeg(run);
        enter(volumeCell(ws, 0, 5), "420");
        const QString page = ws->reportPath();
        const QString target = saveAs.isEmpty() ? QString() : QDir(run.workFolder()).filePath(saveAs);
        const std::size_t before = run.platform.messages.size();
        // The answer is queued before the close; a save name is queued only for Yes, and the check
        // that nothing was unexpected shows that no dialog went unanswered.
        run.platform.messageAnswers.push_back(static_cast<MessageAnswer>(answer));
        if (answer == static_cast<int>(MessageAnswer::Yes))
            run.platform.saveFileNames.push_back(target);
        closeWindow(run.main, ws);

        // Exactly one message is expected: the prompt.
        QCOMPARE(run.platform.messages.size(), before + 1);
        const auto& prompt = run.platform.messages.back();
        QCOMPARE(prompt.beepBefore, Beep::Exclamation);
        QCOMPARE(prompt.request.title, QString("QAD KVQ"));
        QCOMPARE(prompt.request.icon, MessageIcon::None);
        QCOMPARE(prompt.request.buttons, MessageButtons::YesNoCancel);
        QCOMPARE(prompt.request.text,
                 english ? QString("The file has changed. Save Changes？") : QString("您要將變更儲存到KOVERTAB1嗎？"));
        QVERIFY(run.platform.unexpected.empty());
        QCOMPARE(isOpen(run.main, ws), stays);
        // The saved file holds both the entered volume and the vehicle count derived from it.
        if (!target.isEmpty()) {
            ProjectReading saved = readProjectFile(str(target));
            QVERIFY(saved);
            QCOMPARE(saved.project->sheet.cells[cell::volume(0, 5)], std::string("420"));
            QCOMPARE(saved.project->sheet.cells[cell::vehicles(5)], std::string("420"));
        }
        if (!stays) {
            QVERIFY(!QFile::exists(page));
            return;
        }
        // Kept open with its inputs and its page, which the next input writes again.
        QVERIFY(ws->dirty_);
        QVERIFY(QFile::exists(page));
        QCOMPARE(ws->reportPath(), page);
        enter(volumeCell(ws, 1, 5), "10");
        QVERIFY(waitForPage(ws));
        QCOMPARE(fileBytes(page), expectedPage(ws, run.main));
        QVERIFY(fileBytes(page).contains("<td align=\"center\">10</td>"));
    }

    void twoWorksheetsKeepTheirOwnPages()
    {
        // Even though both windows are created in the same second, each must get its own page
        // path.
        FrameRun run; // the clock stands still: both are created in the same second
        FourLegWindow* first = newFourLeg(run);
        FourLegWindow* second = newFourLeg(run);
        QVERIFY(first && second && first != second);
        QVERIFY(first->reportPath() != second->reportPath());
        enter(volumeCell(first, 0, 1), "111");
        enter(volumeCell(second, 0, 1), "222");
        QVERIFY(waitForPage(first) && waitForPage(second));
        QCOMPARE(fileBytes(first->reportPath()), expectedPage(first, run.main));
        QCOMPARE(fileBytes(second->reportPath()), expectedPage(second, run.main));

        const QString firstPage = first->reportPath();
        // The first window has changes, so its close asks, and No closes it.
        run.platform.messageAnswers.push_back(MessageAnswer::No);
        closeWindow(run.main, first);
        QVERIFY(!QFile::exists(firstPage));
        QVERIFY(QFile::exists(second->reportPath()));
        enter(volumeCell(second, 0, 2), "5");
        QVERIFY(waitForPage(second));
        QCOMPARE(fileBytes(second->reportPath()), expectedPage(second, run.main));
    }

    void pageThatCannotBeWrittenIsReported()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        QVERIFY(waitForPage(ws));
        const QString folder = QFileInfo(ws->reportPath()).absolutePath();
        // Removing the page's folder makes the next page write fail.
        QVERIFY(QDir(folder).removeRecursively());
        const std::size_t before = run.platform.messages.size();

        enter(volumeCell(ws, 0, 1), "100");
        QCOMPARE(run.platform.messages.size(), before + 1);
        const auto& error = run.platform.messages.back();
        QCOMPARE(error.request.title, QString("錯誤訊息視窗"));
        QCOMPARE(error.request.icon, MessageIcon::Stop);
        QCOMPARE(error.beepBefore, Beep::Stop);
        // The reason in the build's own words, not the system's.
        QCOMPARE(error.request.text, "無法寫入報表頁：" + ws->reportPath() + "\n找不到資料夾或檔案");
        // The old page is no longer shown as if it were current.
        QTRY_VERIFY_WITH_TIMEOUT(ws->CppWeb->locationUrl() != pageUrl(ws), 20000);

        // Reported once, not at every input; a page written again ends the failure.
        enter(volumeCell(ws, 0, 2), "100");
        // The second failing input adds no message.
        QCOMPARE(run.platform.messages.size(), before + 1);
        // Recreating the folder lets the page be written again, which ends the failure, so a new
        // failure is reported once more (before + 2).
        QVERIFY(QDir().mkpath(folder));
        enter(volumeCell(ws, 0, 3), "100");
        QVERIFY(waitForPage(ws));
        QCOMPARE(fileBytes(ws->reportPath()), expectedPage(ws, run.main));
        QVERIFY(QDir(folder).removeRecursively());
        enter(volumeCell(ws, 0, 4), "100");
        QCOMPARE(run.platform.messages.size(), before + 2);
    }

    void openedProjectShowsItsStoredValues()
    {
        FrameRun run;
        const Project project = computedProject(run.main);
        const QString path = QDir(run.workFolder()).filePath("stored.KVQ");
        QVERIFY(saveProjectFile(project, str(path)).saved.state == SaveState::Saved);
        // The opened file, not this choice, decides the kind of window.
        run.main->setAnalysisType(1); // the last chosen kind does not matter

        QCOMPARE(run.main->openProjectFile(path), 1);
        auto* ws = qobject_cast<FourLegWindow*>(run.main->activeWorksheet());
        QVERIFY(ws);
        QCOMPARE(ws->windowTitle(), QString("stored.KVQ"));
        QCOMPARE(ws->projectPath_, path);
        // The shown project must match the stored one, and the window must stay unchanged and not
        // dirty.
        QCOMPARE(projectText(shownProject(ws)), projectText(project));
        QCOMPARE(ws->lab_N[2]->text(), QString("1"));
        QCOMPARE(ws->lab_gra[1]->text(), QString("2.5"));
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));
        QVERIFY(!ws->dirty_);
        QVERIFY(!run.main->action("FileSaveItem")->isEnabled());
        QVERIFY(waitForPage(ws));
        QCOMPARE(fileBytes(ws->reportPath()), expectedPage(ws, run.main));
        QVERIFY(fileBytes(ws->reportPath()).contains("Lin &amp; Chen"));

        // Nothing to ask at closing.
        const std::size_t messages = run.platform.messages.size();
        closeWindow(run.main, ws);
        // An unchanged opened project closes without a prompt.
        QVERIFY(run.main->childWindows().isEmpty());
        QCOMPARE(run.platform.messages.size(), messages);
    }

    // A value beyond its field opens the file, reported and reset as a refused entry.
    void openedProjectWithAValueOutOfRange_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // Lanes 9 is reset to "2" and volume 10000 to "0", each with its range warning.
        QTest::newRow("lanes 9") << "lanes" << "車道數範圍: 1~6" << "2";
        QTest::newRow("volume 10000") << "volume" << "流量範圍: 0~9999" << "0";
    }

    void openedProjectWithAValueOutOfRange()
    {
        QFETCH(QString, field);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        FrameRun run;
        // The value is spoiled after the model builds the project, so only the saved file carries
        // it.
        Project project = computedProject(run.main);
        const bool lanes = field == "lanes";
        if (lanes)
            project.sheet.lanes[0] = "9";
        else
            project.sheet.cells[cell::volume(1, 2)] = "10000";  // large vehicles, eastbound through
        const QString path = QDir(run.workFolder()).filePath("beyond.KVQ");
        QVERIFY(saveProjectFile(project, str(path)).saved.state == SaveState::Saved);
        const std::size_t before = run.platform.messages.size();
        QCOMPARE(run.main->openProjectFile(path), 1);
        auto* ws = qobject_cast<FourLegWindow*>(run.main->activeWorksheet());
        QVERIFY(ws);
        // One warning for the opened file.
        QCOMPARE(run.platform.messages.size(), before + 1);
        QCOMPARE(run.platform.messages.back().request.text, message);
        QCOMPARE(run.platform.messages.back().request.title, QString("警告訊息視窗"));
        if (lanes) {
            QCOMPARE(ws->edt_lannum[0]->text(), shown);
            QCOMPARE(ws->lab_N[0]->text(), shown);
        } else {
            QCOMPARE(volumeCell(ws, 1, 2)->text(), shown);
        }
        QVERIFY2(mirrorDifference(ws).isEmpty(), qPrintable(mirrorDifference(ws)));
        // The reset counts as a change.
        QVERIFY(ws->dirty_);
        QVERIFY(run.main->action("FileSaveItem")->isEnabled());
    }

    void saveCommitsTheFieldBeingEdited()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        // The window must be active for the cell to take focus.
        run.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(run.main));
        QLineEdit* cell = volumeCell(ws, 0, 9);
        cell->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(cell->hasFocus());
        // The text is typed but not committed; saveProject must commit it before writing.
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
        // After saving, both the window title and the saved name hold the full path.
        QCOMPARE(ws->windowTitle(), path);
        QCOMPARE(ws->savedName_, path);
    }

    void folderPanelOpensProjectsAndHandsOverOtherFiles()
    {
        FrameRun run;
        QTemporaryDir folder;
        const Project project = computedProject(run.main);
        // Two project files that differ in the case of their extension, plus a text file that the
        // default filter hides.
        for (const char* name : {"a.KVQ", "b.kvq"})
            QVERIFY(saveProjectFile(project, str(folder.filePath(name))).saved.state == SaveState::Saved);
        QFile(folder.filePath("c.txt")).open(QIODevice::WriteOnly);
        FourLegWindow* ws = newFourLeg(run);
        FolderPanel* panel = ws->pan_filelist;
        panel->setDirectory(folder.path());
        QListWidget* files = panel->FileListBox1;
        QStringList listed;
        for (int i = 0; i < files->count(); ++i)
            listed << files->item(i)->text();
        QCOMPARE(listed, (QStringList{"a.KVQ", "b.kvq"}));

        // Nothing selected: nothing happens.
        ws->openListedFile();
        QCOMPARE(run.main->childWindows().size(), 1);

        // The listed b.kvq is handed to the platform as a URL rather than opened as a worksheet.
        doubleClick(files, 1);
        QCOMPARE(run.platform.openedUrls.size(), std::size_t(1));
        QCOMPARE(run.platform.openedUrls.front(), QUrl::fromLocalFile(folder.filePath("b.kvq")));
        QCOMPARE(run.main->childWindows().size(), 1);

        // a.KVQ opens as a second worksheet titled with its file name.
        doubleClick(files, 0);
        QCOMPARE(run.main->childWindows().size(), 2);
        QCOMPARE(run.main->activeWorksheet()->windowTitle(), QString("a.KVQ"));

        panel->FilterComboBox1->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the signal is sent by hand; the second
        // filter also lists the text file.
        emit panel->FilterComboBox1->activated(1);
        QCOMPARE(files->count(), 3);
    }
};

KVQ_WINDOW_TEST_MAIN(FourLegWindowFileTest)
#include "FourLegWindowFileTest.moc"
