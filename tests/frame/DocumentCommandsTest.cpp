// The main window's document commands on real worksheets: save and reopen, the edit commands
// and closing everything. The report commands have their own test.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>
#include <system_error>

#include "../tjunction/TJunctionFixture.h"
#include "FlushSeam.h"
#include "TestMain.h"
#include "app/ProgramWindows.h"
#include "core/files/ProjectFile.h"
#include "core/texts/Language.h"
#include "worksheet/FolderPanel.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// Enters a set of inputs in every kind of field.
void fillWorksheet(FourLegWindow* ws)
{
    const char* basic[] = {"王小明", "交通 顧問公司", "市政府", "07:00-08:00", "中山路口", "2026", "尖峰小時分析",
                           "中山路 東西向", "民生路"};
    for (std::size_t i = 0; i < 9; ++i) {
        // Chinese text arrives through the input method, not as key clicks.
        QLineEdit* field = ws->basicEdits_[i];
        field->setFocus();
        field->selectAll();
        field->insert(QString::fromUtf8(basic[i]));
        QTest::keyClick(field, Qt::Key_Return);
    }
    ws->DateTimePicker->setDate(QDate(2026, 3, 9));
    enter(ws->edt_lannum[0], "3");
    enter(ws->edt_lannum[3], "1");
    enter(ws->edt_gra[1], "2.5");
    enter(ws->edt_gra[2], "-4");
    enter(ws->edt_vph, "55");
    enter(ws->edt_angle, "120");
    ws->cbo_median->setCurrentIndex(1);
    emit ws->cbo_median->activated(1);  // as the user's choice
    ws->chk_right1->click();
    ws->chk_stop4->click();
    int n = 0;
    for (int m = 1; m <= 12; ++m)
        for (int c = 0; c < 4; ++c)
            if ((m + c) % 3 != 0)
                enter(volumeCell(ws, c, m), QString::number(15 * m + 7 * c + (n++ % 5)));
}

// Ctrl+Z typed in the field (a volume cell or a grade edit) after an accepted entry elsewhere.
template <class Form> void ctrlZRunsEditUndo(FrameRun& run, Form* ws, const QString& field)
{
    QVERIFY(ws);
    run.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(run.main));
    const QString vehicles = shown(ws, cell::vehicles(5));
    enter(volumeCell(ws, 0, 5), "100");  // accepted: Undo is enabled
    QVERIFY(shown(ws, cell::vehicles(5)) != vehicles);
    QVERIFY(run.main->action("EditUndoItem")->isEnabled());

    QLineEdit* typed = field == "volume cell" ? volumeCell(ws, 0, 4) : ws->edt_gra[1];
    const QString before = typed->text();
    typed->setFocus();
    type(typed, "3");
    QTest::keyClick(typed, Qt::Key_Z, Qt::ControlModifier);

    // As Edit > Undo: every modified field back, computed again, and Undo off.
    QCOMPARE(typed->text(), before);
    QCOMPARE(volumeCell(ws, 0, 5)->text(), QString("0"));
    QCOMPARE(shown(ws, cell::vehicles(5)), vehicles);
    QCOMPARE(mirrorDifference(ws), QString());
    QVERIFY(!run.main->action("EditUndoItem")->isEnabled());
    QVERIFY(!run.main->action("sbtn_undo")->isEnabled());
}


// A new worksheet of the kind (0 four-leg, 1 T-intersection) in a run of the build, active and
// in the active main window.
WorksheetWindow* newWorksheet(FrameRun& run, int kind)
{
    WorksheetWindow* ws = kind == 0 ? static_cast<WorksheetWindow*>(newFourLeg(run)) : newTJunction(run);
    if (!ws)
        return nullptr;
    run.main->activateWindow();
    if (!QTest::qWaitForWindowActive(run.main))
        return nullptr;
    return ws;
}

// Opens a menu from the keyboard in the field that has the focus: "Alt+F", "Alt+E", "Alt+W",
// "F10" (the first menu) or "F10, Right" (the menu right of it). The object name of the menu
// open, empty when none is.
QString openMenuByKeyboard(QWidget* field, const QString& keys)
{
    const QStringList steps = keys.split(", ");
    if (steps.first().startsWith("Alt+"))
        QTest::keyClick(field, QKeySequence(steps.first())[0].key(), Qt::AltModifier);
    else
        QTest::keyClick(field, Qt::Key_F10);
    if (steps.size() > 1 && steps.last() == "Right" && QApplication::activePopupWidget())
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu ? menu->objectName() : QString();
}

// Alt pressed and released alone: the menu bar takes the keyboard and opens no menu.
void pressAndReleaseAlt(QWidget* field)
{
    QTest::keyPress(field, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
}

// Escape: the menu closes and the menu bar keeps the keyboard, as it does after a menu
// opened with the mouse.
bool escapeFromMenu()
{
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
        return false;
    QTest::keyClick(popup, Qt::Key_Escape);
    return !QApplication::activePopupWidget() && qobject_cast<QMenuBar*>(QApplication::focusWidget());
}

QString windowMirrorDifference(const WorksheetWindow* ws)
{
    if (auto* fourLeg = qobject_cast<const FourLegWindow*>(ws))
        return mirrorDifference(fourLeg);
    return mirrorDifference(qobject_cast<const TJunctionWindow*>(ws));
}

bool saveButtonEnabled(const FrameRun& run)
{
    return run.main->action("sbtn_save")->isEnabled() || run.main->action("FileSaveItem")->isEnabled();
}

}  // namespace

class DocumentCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void everyFieldSurvivesSaveAndOpen()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        fillWorksheet(ws);
        QVERIFY(ws->dirty_);
        Project before = shownProject(ws);

        QString path = QDir(run.workFolder()).filePath("round.KVQ");
        run.platform.saveFileNames.push_back(path);
        QVERIFY(run.main->saveProject());  // a new project: Save As
        QCOMPARE(run.platform.saveRequests.back().proposedName, QString("KOVERTAB1.KVQ"));
        QCOMPARE(ws->windowTitle(), path);
        QCOMPARE(ws->savedName_, path);
        QVERIFY(!ws->dirty_);
        QVERIFY(!run.main->action("FileSaveItem")->isEnabled());
        QCOMPARE(run.main->recentFiles().entries(), std::vector<std::string>{path.toStdString()});
        QCOMPARE(fileBytes(path).count("\r\n"), 59);

        run.main->action("FileClose")->trigger();  // nothing changed since the save: no question
        QVERIFY(run.main->childWindows().isEmpty());
        QCOMPARE(run.main->openProjectFile(path), 1);
        auto* reopened = qobject_cast<FourLegWindow*>(run.main->activeWorksheet());
        QVERIFY(reopened);
        Project after = shownProject(reopened);
        QCOMPARE(after.basic.analyst, before.basic.analyst);
        QCOMPARE(after.basic.agency, before.basic.agency);
        QCOMPARE(after.basic.minorStreet, before.basic.minorStreet);
        QVERIFY(after.date == before.date);
        QCOMPARE(after.sheet.lanes, before.sheet.lanes);
        QCOMPARE(after.sheet.grades, before.sheet.grades);
        QCOMPARE(after.sheet.speed, before.sheet.speed);
        QCOMPARE(after.sheet.angle, before.sheet.angle);
        QCOMPARE(after.sheet.median, before.sheet.median);
        QCOMPARE(after.sheet.exclusiveRight1, before.sheet.exclusiveRight1);
        QCOMPARE(after.sheet.stop4, before.sheet.stop4);
        for (int i = 0; i < cell::count; ++i)
            QCOMPARE(after.sheet.cells[std::size_t(i)], before.sheet.cells[std::size_t(i)]);
        QCOMPARE(after.sheet.carConflict, before.sheet.carConflict);
        QCOMPARE(after.sheet.criticalGap, before.sheet.criticalGap);
        QCOMPARE(reopened->windowTitle(), QString("round.KVQ"));
        QVERIFY(!reopened->dirty_);

        // Saved again unchanged, the file is the same byte for byte.
        QByteArray first = fileBytes(path);
        QVERIFY(run.main->saveProject());
        QCOMPARE(fileBytes(path), first);
    }

    void failedSaveKeepsTheWorksheetChanged()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        enter(ws->edt_vph, "40");
        run.platform.saveFileNames.push_back(QDir(run.workFolder()).filePath("missing/folder/x.KVQ"));
        QVERIFY(!run.main->saveProject());
        QVERIFY(ws->dirty_);
        QVERIFY(ws->projectPath_.isEmpty());
        QCOMPARE(ws->windowTitle(), QString("KOVERTAB1"));
        QCOMPARE(run.platform.messages.back().request.icon, MessageIcon::Stop);
        QVERIFY(run.main->recentFiles().entries().empty());

        // Save As cancelled: nothing written, the worksheet stays changed.
        run.platform.saveFileNames.push_back(QString());
        QVERIFY(!run.main->saveProjectAs());
        QVERIFY(ws->dirty_);
    }

    // A save says what it did and why. A project that is in place but whose folder could not
    // be flushed counts as saved, and the user is told it may not be safe on disk yet.
    void saveReportsWhatItDid_data()
    {
        QTest::addColumn<int>("fileError");    // the new file's flush fails with it
        QTest::addColumn<int>("folderError");  // the folder's flush fails with it
        QTest::addColumn<bool>("readOnly");    // the file there is marked read-only
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("message");  // {path}: the path
        QTest::newRow("saved, not flushed") << 0 << EIO << false << true
                                            << "專案已儲存，但可能尚未安全寫入磁碟：\n{path}\n磁碟讀寫錯誤\n"
                                               "檔案已是新的內容；若此時斷電，這次的儲存可能遺失";
        QTest::newRow("no space left") << ENOSPC << 0 << false << false
                                       << "專案未儲存：無法寫入檔案\n{path}\n磁碟空間不足\n原有的檔案沒有改變";
        QTest::newRow("read-only file system") << EROFS << 0 << false << false
                                               << "專案未儲存：無法寫入檔案\n{path}\n磁碟為唯讀狀態\n原有的檔案沒有改變";
        QTest::newRow("no permission") << 0 << 0 << true << false
                                       << "專案未儲存：無法寫入檔案\n{path}\n沒有寫入的權限\n原有的檔案沒有改變";
    }

    void saveReportsWhatItDid()
    {
        QFETCH(int, fileError);
        QFETCH(int, folderError);
        QFETCH(bool, readOnly);
        QFETCH(bool, saved);
        QFETCH(QString, message);
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        enter(ws->edt_vph, "40");
        const QString path = QDir(run.workFolder()).filePath("east.KVQ");
        const QByteArray old = "the engineer's earlier work\r\n";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        file.close();
        if (readOnly)
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        const std::size_t before = run.platform.messages.size();
        run.platform.saveFileNames.push_back(path);
        {
            FlushSeam seam;
            seam.failFileWith = fileError;
            seam.failFolderWith = folderError;
            QCOMPARE(run.main->saveProject(), saved);
        }

        QCOMPARE(run.platform.messages.size(), before + 1);
        const auto& shown = run.platform.messages.back();
        QCOMPARE(shown.request.text, QString(message).replace("{path}", path));
        const Language& zh = chineseLanguage();
        QCOMPARE(shown.request.title, QString::fromStdString(saved ? zh.warningTitle : zh.errorTitle));
        QCOMPARE(shown.request.icon, saved ? MessageIcon::Exclamation : MessageIcon::Stop);
        if (saved) {
            // As after any save: its path, caption, recent entry, and nothing left unsaved.
            const ProjectReading reading = readProjectFile(path.toStdString());
            QVERIFY(reading);
            QCOMPARE(reading.project->sheet.speed, std::string("40"));
            QCOMPARE(ws->projectPath_, path);
            QCOMPARE(ws->windowTitle(), path);
            QCOMPARE(ws->savedName_, path);
            QVERIFY(!ws->dirty_);
            QVERIFY(!run.main->action("FileSaveItem")->isEnabled());
            QCOMPARE(run.main->recentFiles().entries(), std::vector<std::string>{path.toStdString()});
        } else {
            QCOMPARE(fileBytes(path), old);
            QVERIFY(ws->projectPath_.isEmpty());
            QCOMPARE(ws->windowTitle(), QString("KOVERTAB1"));
            QVERIFY(ws->dirty_);
            QVERIFY(run.main->recentFiles().entries().empty());
        }
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Save of a project that has its file: one whose folder could not be flushed after the
    // rename counts as saved as any other does, so that closing the worksheet asks nothing.
    void saveNotFlushedLeavesNothingUnsaved_data()
    {
        QTest::addColumn<int>("folderError");  // the folder's flush fails with it
        QTest::newRow("saved") << 0;
        QTest::newRow("saved, not flushed") << EIO;
    }

    void saveNotFlushedLeavesNothingUnsaved()
    {
        QFETCH(int, folderError);
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        const QString path = QDir(run.workFolder()).filePath("east.KVQ");
        run.platform.saveFileNames.push_back(path);
        QVERIFY(run.main->saveProject());
        enter(ws->edt_vph, "40");
        enter(volumeCell(ws, 0, 5), "120");
        QVERIFY(ws->dirty_);
        QVERIFY(run.main->action("FileSaveItem")->isEnabled());

        const std::size_t before = run.platform.messages.size();
        {
            FlushSeam seam;
            seam.failFolderWith = folderError;
            QVERIFY(run.main->saveProject());
        }
        QCOMPARE(run.platform.messages.size(), before + (folderError ? 1 : 0));
        const ProjectReading reading = readProjectFile(path.toStdString());
        QVERIFY(reading);
        QCOMPARE(reading.project->sheet.speed, std::string("40"));
        QCOMPARE(ws->windowTitle(), path);
        QCOMPARE(ws->savedName_, path);
        QVERIFY(!ws->dirty_);
        QVERIFY(!run.main->action("FileSaveItem")->isEnabled());
        QVERIFY(!run.main->action("sbtn_save")->isEnabled());

        run.main->action("FileClose")->trigger();
        QVERIFY(run.main->childWindows().isEmpty());
        QCOMPARE(run.platform.messages.size(), before + (folderError ? 1 : 0));  // no question at Close
    }

    // Save As cancelled leaves even a clean worksheet changed, so that closing it asks.
    void cancelledSaveAsLeavesACleanWorksheetChanged_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::newRow("just created") << false;
        QTest::newRow("just opened") << true;
    }

    void cancelledSaveAsLeavesACleanWorksheetChanged()
    {
        QFETCH(bool, opened);
        FrameRun run;
        if (opened) {
            const QString path = QDir(run.workFolder()).filePath("east.KVQ");
            QVERIFY(QFile::copy(goldenPath("fourleg.KVQ"), path));
            QCOMPARE(run.main->openProjectFile(path), 1);
        } else {
            newFourLeg(run);
        }
        Worksheet* ws = run.main->activeWorksheet();
        QVERIFY(ws && !ws->dirty_);
        run.platform.saveFileNames.push_back(QString());
        QVERIFY(!run.main->saveProjectAs());

        const std::size_t before = run.platform.messages.size();
        run.platform.messageAnswers.push_back(MessageAnswer::Cancel);
        run.main->action("FileClose")->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(run.platform.messages.size(), before + 1);
        QCOMPARE(run.platform.messages.back().request.buttons, MessageButtons::YesNoCancel);
        QCOMPARE(run.main->childWindows().size(), 1);
        QVERIFY(run.platform.messageAnswers.empty());
    }

    void editCommandsWalkTheFields()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        QClipboard* clipboard = QApplication::clipboard();
        run.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(run.main));

        ws->edt_vph->setFocus();
        ws->edt_vph->selectAll();
        run.main->copyText();
        QCOMPARE(clipboard->text(), QString("70"));
        run.main->cutText();
        QCOMPARE(ws->edt_vph->text(), QString());
        run.main->pasteText();
        QCOMPARE(ws->edt_vph->text(), QString("70"));
        QVERIFY(!run.main->action("EditCutItem")->isEnabled());
        QVERIFY(!run.main->action("EditCopyItem")->isEnabled());

        // Cut from a volume cell of the grid.
        QLineEdit* volume = volumeCell(ws, 0, 5);
        volume->setFocus();
        type(volume, "123");
        volume->selectAll();
        run.main->cutText();
        QCOMPARE(volume->text(), QString());
        QCOMPARE(clipboard->text(), QString("123"));

        // With the focus outside the list (the date), nothing happens. Leaving the
        // emptied cell committed it as "0".
        ws->DateTimePicker->setFocus();
        QCOMPARE(volume->text(), QString("0"));
        clipboard->setText("999");
        run.main->pasteText();
        QCOMPARE(volume->text(), QString("0"));
        QCOMPARE(ws->DateTimePicker->date(), run.platform.clock.date());

        // Undo reverts every modified field at once and disables itself.
        type(ws->basicEdits_[0], "abc");
        type(ws->edt_angle, "45");
        run.main->undoEdits();
        QCOMPARE(ws->basicEdits_[0]->text(), QString());
        QCOMPARE(ws->edt_angle->text(), QString("90"));
        QVERIFY(!run.main->action("EditUndoItem")->isEnabled());
        QVERIFY(!run.main->action("sbtn_undo")->isEnabled());
        // What the worksheet shows is what it computes and saves.
        QCOMPARE(mirrorDifference(ws), QString());
        QCOMPARE(ws->model().project().basic.analyst, std::string());

        // Committed entries taken back by Undo (every modified field at once) are
        // computed again: the conflicting volume follows the volumes shown.
        enter(volumeCell(ws, 0, 5), "100");
        enter(volumeCell(ws, 0, 6), "40");
        enter(ws->edt_lannum[3], "1");
        QCOMPARE(ws->edt_con[0]->text(), QString("140"));
        run.main->undoEdits();
        QCOMPARE(ws->edt_lannum[3]->text(), QString("2"));
        QCOMPARE(volumeCell(ws, 0, 5)->text(), QString("0"));
        QCOMPARE(ws->edt_con[0]->text(), QString("0"));
        QCOMPARE(mirrorDifference(ws), QString());
    }

    void menuShortcutsRunTheMenuFromEveryKindOfField_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        for (int kind : {0, 1})
            for (const char* field : {"basic edit", "grade edit", "volume cell", "combo box", "date picker"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(kind ? "T" : "four-leg", field))) << kind << field;
    }

    void menuShortcutsRunTheMenuFromEveryKindOfField()
    {
        QFETCH(int, kind);
        QFETCH(QString, field);
        FrameRun run;
        WorksheetWindow* ws = kind == 0 ? static_cast<WorksheetWindow*>(newFourLeg(run)) : newTJunction(run);
        QVERIFY(ws);
        run.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(run.main));
        QWidget* target = field == "basic edit"    ? static_cast<QWidget*>(ws->basicEdits_[0])
                          : field == "grade edit"  ? ws->edt_gra[1]
                          : field == "volume cell" ? volumeCell(ws, 0, 5)
                          : field == "combo box"   ? static_cast<QWidget*>(ws->cbo_median)
                                                   : ws->DateTimePicker;
        auto* edit = qobject_cast<QLineEdit*>(target);
        if (edit)
            edit->setText("12");
        const int median = ws->cbo_median->currentIndex();

        // Every item with a shortcut, enabled, counted instead of run.
        const char* const items[] = {"FileNewItem",  "FileOpenItem", "FileSaveItem",  "FilePrintItem",
                                     "FileExitItem", "EditUndoItem", "EditCutItem",   "EditCopyItem",
                                     "EditPasteItem", "ViewBrowser"};
        QApplication::clipboard()->setText("34");
        for (const char* name : items) {
            QAction* item = run.main->action(name);
            QVERIFY2(item, name);
            QVERIFY2(!item->shortcut().isEmpty(), name);
            disconnect(item, &QAction::triggered, nullptr, nullptr);
            item->setEnabled(true);
            QSignalSpy triggered(item, &QAction::triggered);
            target->setFocus();
            QCOMPARE(QApplication::focusWidget(), target);
            QTest::keySequence(target, item->shortcut());
            QVERIFY2(triggered.size() == 1, name);
            if (edit)
                QVERIFY2(edit->text() == "12", name);  // the field itself did nothing with the key
        }
        QCOMPARE(ws->DateTimePicker->date(), run.platform.clock.date());
        QCOMPARE(ws->cbo_median->currentIndex(), median);
    }

    // Opening a menu from the keyboard does not leave the field, as opening it with the mouse does not.
    void keyboardMenuLeavesASavedWorksheetUnchanged_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("keys");
        for (bool english : {false, true})
            for (int kind : {0, 1})
                for (const char* keys : {"Alt+F", "F10", "Alt", "Alt+E", "Alt+W", "F10, Right"})
                    QTest::newRow(qPrintable(QString("%1, %2, %3")
                                                 .arg(english ? "English" : "Chinese", kind ? "T" : "four-leg", keys)))
                        << english << kind << keys;
    }

    void keyboardMenuLeavesASavedWorksheetUnchanged()
    {
        QFETCH(bool, english);
        QFETCH(int, kind);
        QFETCH(QString, keys);
        FrameRun::Options options;
        options.language = english ? &englishLanguage() : &chineseLanguage();
        FrameRun run(options);
        WorksheetWindow* ws = newWorksheet(run, kind);
        QVERIFY(ws);
        run.platform.saveFileNames.push_back(QDir(run.workFolder()).filePath("north.KVQ"));
        QVERIFY(run.main->saveProjectAs());

        QLineEdit* field = volumeCell(ws, 0, 5);
        field->setFocus();
        enter(field, "100");
        QVERIFY(saveButtonEnabled(run));
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!saveButtonEnabled(run));
        QVERIFY(!ws->dirty_);

        if (keys == "Alt") {
            pressAndReleaseAlt(field);
            QVERIFY(!QApplication::activePopupWidget());
            QVERIFY(qobject_cast<QMenuBar*>(QApplication::focusWidget()));
        } else {
            const QString menu = keys == "Alt+E" || keys == "F10, Right" ? "EditMenu"
                                 : keys == "Alt+W"                      ? "WindowMenu"
                                                                        : "FileMenu";
            QCOMPARE(openMenuByKeyboard(field, keys), menu);
            QVERIFY(escapeFromMenu());
        }
        QVERIFY(!saveButtonEnabled(run));
        QVERIFY(!ws->dirty_);
        // A second Escape gives the keyboard back to the field, which was never left.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), field);
        QVERIFY(!saveButtonEnabled(run));
        QVERIFY(!ws->dirty_);

        // Close asks nothing.
        const std::size_t before = run.platform.messages.size();
        run.main->action("FileClose")->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(run.platform.messages.size(), before);
        QVERIFY(run.main->childWindows().isEmpty());
        QVERIFY(run.platform.unexpected.empty());
    }

    // A change typed before a keyboard menu is committed when the field is left, or saved.
    void changeTypedBeforeAKeyboardMenuIsCommittedLater_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("then");
        for (int kind : {0, 1})
            for (const char* then :
                 {"click on another field", "Escape, Tab", "Ctrl+S", "Save from the menu", "another worksheet",
                  "click in another worksheet"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(kind ? "T" : "four-leg", then))) << kind << then;
    }

    void changeTypedBeforeAKeyboardMenuIsCommittedLater()
    {
        QFETCH(int, kind);
        QFETCH(QString, then);
        FrameRun run;
        // A second worksheet, saved and so unchanged, behind the first.
        WorksheetWindow* other = nullptr;
        if (then.contains("another worksheet")) {
            other = newWorksheet(run, 1 - kind);
            QVERIFY(other);
            run.platform.saveFileNames.push_back(QDir(run.workFolder()).filePath("north.KVQ"));
            QVERIFY(run.main->saveProjectAs());
            QVERIFY(!other->dirty_);
        }
        WorksheetWindow* ws = newWorksheet(run, kind);
        QVERIFY(ws);
        const QString path = QDir(run.workFolder()).filePath("south.KVQ");
        run.platform.saveFileNames.push_back(path);
        QVERIFY(run.main->saveProjectAs());
        if (then == "click in another worksheet")
            run.main->action("WindowTitleVer")->trigger();  // both in sight
        enter(ws->edt_gra[1], "1");  // an accepted change: Save is offered
        QVERIFY(saveButtonEnabled(run));
        const QString vehicles = shown(ws, cell::vehicles(5));

        QLineEdit* field = volumeCell(ws, 0, 5);
        field->setFocus();
        type(field, "100");
        QCOMPARE(openMenuByKeyboard(field, "Alt+F"), QString("FileMenu"));
        if (then == "Save from the menu") {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S);
        } else {
            QVERIFY(escapeFromMenu());
            // Not yet left: nothing computed.
            QCOMPARE(shown(ws, cell::vehicles(5)), vehicles);
            if (then == "click on another field") {
                QTest::mouseClick(ws->edt_gra[1], Qt::LeftButton);
                QCOMPARE(QApplication::focusWidget(), ws->edt_gra[1]);
            } else if (then == "Escape, Tab") {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QCOMPARE(QApplication::focusWidget(), field);
                QTest::keyClick(field, Qt::Key_Tab);
                QVERIFY(QApplication::focusWidget() != field);
            } else if (then == "another worksheet") {
                run.main->activateChild(other);
                QCOMPARE(run.main->activeWorksheet(), other);
                QTest::mouseClick(other->edt_gra[1], Qt::LeftButton);
                QCOMPARE(QApplication::focusWidget(), other->edt_gra[1]);
            } else if (then == "click in another worksheet") {
                QTest::mouseClick(other->edt_gra[1], Qt::LeftButton);
                QCOMPARE(QApplication::focusWidget(), other->edt_gra[1]);
                QCOMPARE(run.main->activeWorksheet(), other);
            } else {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            }
        }

        QCOMPARE(field->text(), QString("100"));
        QVERIFY(shown(ws, cell::vehicles(5)) != vehicles);
        QCOMPARE(windowMirrorDifference(ws), QString());
        if (other) {
            // Committed to its own worksheet; Save and Undo show the active one, unchanged.
            QVERIFY(ws->dirty_);
            QVERIFY(!other->dirty_);
            QVERIFY(!saveButtonEnabled(run));
            QVERIFY(!run.main->action("EditUndoItem")->isEnabled());
            QVERIFY(!run.main->action("sbtn_undo")->isEnabled());
            run.main->activateChild(ws);
            QVERIFY(saveButtonEnabled(run));
            QVERIFY(run.main->action("EditUndoItem")->isEnabled());
            QVERIFY(run.main->action("sbtn_undo")->isEnabled());
        } else if (then.contains("S")) {
            // Saved with the change, and so unchanged since.
            QVERIFY(!saveButtonEnabled(run));
            QVERIFY(!ws->dirty_);
            const ProjectReading reading = readProjectFile(path.toStdString());
            QVERIFY(reading);
            QCOMPARE(reading.project->sheet.cells[static_cast<std::size_t>(cell::volume(0, 5))], std::string("100"));
        } else {
            QVERIFY(saveButtonEnabled(run));
            QVERIFY(ws->dirty_);
        }
        QVERIFY(run.platform.unexpected.empty());
    }

    void ctrlZInAFieldRunsEditUndo_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        for (int kind : {0, 1})
            for (const char* field : {"volume cell", "grade edit"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(kind ? "T" : "four-leg", field))) << kind << field;
    }

    void ctrlZInAFieldRunsEditUndo()
    {
        QFETCH(int, kind);
        QFETCH(QString, field);
        FrameRun run;
        if (kind == 0)
            ctrlZRunsEditUndo(run, newFourLeg(run), field);
        else
            ctrlZRunsEditUndo(run, newTJunction(run), field);
    }

    void editCommandsDoNothingWithoutAWorksheet()
    {
        FrameRun run;
        run.main->undoEdits();
        run.main->cutText();
        run.main->pasteText();
        QVERIFY(run.platform.unexpected.empty());
    }

    void folderPanelMovesTheWorkingFolder()
    {
        FrameRun run;
        FourLegWindow* ws = newFourLeg(run);
        QString folder = QDir(run.workFolder()).filePath("projects");
        QVERIFY(QDir().mkpath(folder));
        auto* panel = ws->findChild<FolderPanel*>();
        QVERIFY(panel);
        panel->setDirectory(folder);
        QCOMPARE(QDir::currentPath(), folder);
    }

    void closingTheMainWindowAsksEachWorksheet()
    {
        FrameRun::Options options;
        options.dataFiles << "KVQfile.ini";
        options.beforeStart = [](ScriptedPlatform&) {
            QFile list(QDir::current().filePath("KVQfile.ini"));
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write("/nowhere/gone.KVQ??");
        };
        FrameRun run(options);
        QString listPath = QDir(run.workFolder()).filePath("KVQfile.ini");
        QList<FourLegWindow*> sheets;
        for (int i = 0; i < 3; ++i) {
            sheets << newFourLeg(run);
            enter(sheets.back()->edt_vph, "50");
        }
        // The close walks the windows from the active one; answers: No, Cancel, No.
        run.platform.messageAnswers = {MessageAnswer::No, MessageAnswer::Cancel, MessageAnswer::No};
        run.main->exitProgram();
        QCOMPARE(run.main->childWindows().size(), 1);
        QVERIFY(run.main->isVisible());
        // Each worksheet was asked once, the active one (the last created) first.
        int prompts = 0;
        for (const auto& m : run.platform.messages) {
            if (m.request.buttons != MessageButtons::YesNoCancel)
                continue;
            ++prompts;
            QCOMPARE(m.request.title, QString("QAD KVQ"));
        }
        QCOMPARE(prompts, 3);
        QVERIFY(run.platform.messageAnswers.empty());
        QCOMPARE(run.main->activeWorksheet(), sheets[0]);
        // A refused close leaves the list file as File > Exit wrote it: every entry.
        QCOMPARE(fileBytes(listPath), QByteArray("/nowhere/gone.KVQ??"));

        // Closing again, the last worksheet answers No: everything closes and the list
        // keeps only files that exist.
        run.platform.messageAnswers = {MessageAnswer::No};
        run.main->close();
        QVERIFY(run.main->childWindows().isEmpty());
        QCOMPARE(fileBytes(listPath), QByteArray());
    }
};

KVQ_WINDOW_TEST_MAIN(DocumentCommandsTest)
#include "DocumentCommandsTest.moc"
