/*
 * File commands open, save, print and export projects of the active worksheet. Opening reads and
 * checks the file before any worksheet exists, then builds one of the kind read and adds the path
 * to the recent list. Save writes to the worksheet's path, and only a save done in place updates
 * its caption, saved name and Save controls. Save As asks for a name, then runs Save, and restores
 * the old path if that fails. Preview, print and export first commit the field being edited.
 */
#include "frame/MainWindow.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileInfo>

#include "core/files/ProjectFile.h"
#include "core/texts/Language.h"
#include "core/texts/ProjectFileTexts.h"
#include "core/texts/WriteErrorTexts.h"
#include "frame/StartDialog.h"
#include "frame/Worksheet.h"
#include "platform/Platform.h"
#include "platform/WebBrowser.h"

namespace kvq {

namespace {

// A print job is named after the document, as a browser names a printed page: the project's file
// name, or the caption of a worksheet that has no file yet. The print dialog names the file it
// proposes to print to after it.
QString printJobName(const Worksheet& worksheet)
{
    return worksheet.projectPath_.isEmpty() ? worksheet.windowTitle() : QFileInfo(worksheet.projectPath_).fileName();
}

}  // namespace

void MainWindow::newProject()
{
    analysisType_ = 0;
    if (dialogs_.kindChooser)
        platform().runModal(*dialogs_.kindChooser);
}

bool MainWindow::openProject()
{
    FileDialogRequest request;
    request.directory = QDir::currentPath();
    request.proposedName = "*.KVQ";
    request.filters = fileDialogFilters(texts().openFilter);
    request.defaultSuffix = "KVQ";
    QString name = platform().openFileName(this, request);
    bool opened = false;
    if (!name.isEmpty()) {
        // The dialogs move the working folder as the analyst browses.
        QDir::setCurrent(QFileInfo(name).absolutePath());
        // A name with another extension is refused before reading, so it never reaches the recent
        // list.
        if (hasProjectExtension(name.toStdString())) {
            openProjectFile(name);
            addRecentFile(name);
            opened = true;
        } else {
            noticeError(language().projectFile->wrongExtension);
        }
    }
    // The start dialog is told the outcome, including false when the dialog was cancelled.
    if (dialogs_.start)
        dialogs_.start->setProjectOpened(opened);
    return opened;
}

int MainWindow::openProjectFile(const QString& path)
{
    const ProjectFileTexts& t = *language().projectFile;
    ProjectReading reading = readProjectFile(path.toStdString());
    // An unopenable file is reported first; other read errors wait until after the duplicate
    // check, so a path already open just activates its window even if the file on disk is damaged.
    if (!reading && reading.error.problem == ProjectFileProblem::CannotOpen) {
        noticeError(t.cannotOpen);
        return 0;
    }
    if (Worksheet* open = worksheetWithPath(path)) {
        activateChild(open);
        showNotice(this, {NoticeKind::Warning, t.alreadyOpen, Beep::Exclamation});
        return 0;
    }
    if (!reading) {
        // Nothing is built from a damaged file, so no later Save can overwrite it.
        noticeError(t.message(reading.error));
        return 0;
    }
    Worksheet* worksheet = createWorksheet(reading.project->kind);
    // A null worksheet ends the open silently with 0.
    if (!worksheet)
        return 0;
    worksheet->projectPath_ = path;
    worksheet->savedName_ = path;
    childCaption_ = QFileInfo(path).fileName();
    worksheet->setWindowTitle(childCaption_);
    // A freshly loaded project has nothing to save, so both Save controls start disabled.
    action("FileSaveItem")->setEnabled(false);
    action("sbtn_save")->setEnabled(false);
    // Loading notices are shown once the worksheet is named; 1 tells the caller a worksheet was
    // made.
    showNotices(worksheet->loadProject(*reading.project));
    return 1;
}

bool MainWindow::saveProject()
{
    Worksheet* worksheet = activeWorksheet();
    if (!worksheet)
        return false;
    // A worksheet never saved goes through Save As, which sets the path and calls back here.
    if (worksheet->projectPath_.isEmpty())
        return saveProjectAs();
    worksheet->commitPendingEdit();
    const ProjectSaveResult result = worksheet->writeProjectFile(worksheet->projectPath_);
    const std::string message =
        language().projectFile->saveMessage(result, worksheet->projectPath_.toStdString(), *language().writeErrors);
    // The message is built before the branch because both the failure and the not-flushed warning
    // use it.
    if (!result.saved.inPlace()) {
        // The old file is intact; the worksheet keeps its changes, caption and name.
        noticeError(message);
        return false;
    }
    // The caption becomes the full path, not the bare file name set when opening.
    worksheet->setWindowTitle(worksheet->projectPath_);
    worksheet->savedName_ = worksheet->projectPath_;
    action("FileSaveItem")->setEnabled(false);
    action("sbtn_save")->setEnabled(false);
    worksheet->dirty_ = false;
    addRecentFile(worksheet->projectPath_);
    worksheet->clearChangeTracking();
    // Saved all the same: the file holds the new project, which a power cut may still lose.
    if (result.saved.state == SaveState::NotFlushed)
        showNotice(this, {NoticeKind::Warning, message, Beep::Exclamation});
    return true;
}

bool MainWindow::saveProjectAs()
{
    Worksheet* worksheet = activeWorksheet();
    if (!worksheet)
        return false;
    FileDialogRequest request;
    request.directory = QDir::currentPath();
    request.proposedName = worksheet->windowTitle() + ".KVQ";
    request.filters = fileDialogFilters(texts().saveFilter);
    request.defaultSuffix = "KVQ";
    QString name = platform().saveFileName(this, request);
    // A cancelled dialog leaves the worksheet marked dirty, so its changes still count as unsaved.
    if (name.isEmpty()) {
        worksheet->dirty_ = true;
        return false;
    }
    QDir::setCurrent(QFileInfo(name).absolutePath());
    // The previous path is restored on failure; an empty one leaves the worksheet unsaved, so the
    // next Save asks for a name again.
    QString previous = worksheet->projectPath_;
    worksheet->projectPath_ = name;
    if (!saveProject()) {
        worksheet->projectPath_ = previous;
        worksheet->dirty_ = true;
        return false;
    }
    worksheet->dirty_ = false;
    return true;
}

// The report shows the field being edited too, as a save holds it.
void MainWindow::previewReport()
{
    if (Worksheet* worksheet = activeWorksheet(); worksheet && worksheet->reportView()) {
        worksheet->commitPendingEdit();
        // A notice appears only when previewNotice derives one from the result.
        const PreviewResult previewed = worksheet->reportView()->printPreview(printJobName(*worksheet));
        if (const std::optional<Notice> notice = previewNotice(texts(), *language().writeErrors, previewed))
            showNotice(this, *notice);
    }
}

void MainWindow::printReport()
{
    if (Worksheet* worksheet = activeWorksheet(); worksheet && worksheet->reportView()) {
        worksheet->commitPendingEdit();
        const PrintResult printed = worksheet->reportView()->print(printJobName(*worksheet));
        if (const std::optional<Notice> notice = printNotice(texts(), *language().writeErrors, printed))
            showNotice(this, *notice);
    }
}

void MainWindow::exportReport()
{
    Worksheet* worksheet = activeWorksheet();
    WebBrowser* view = worksheet ? worksheet->reportView() : nullptr;
    if (!view)
        return;
    worksheet->commitPendingEdit();
    // The notice gets the view's target path, read after saveAs has returned.
    const SaveAsResult exported = view->saveAs(fileDialogFilters(texts().exportFilter));
    if (const std::optional<Notice> notice =
            exportNotice(texts(), *language().writeErrors, exported, view->targetPath().toStdString()))
        showNotice(this, *notice);
}

void MainWindow::exitProgram()
{
    // The recent list is written out before the window closes.
    recentFiles_.write(false);
    close();
}
void MainWindow::compareCases()
{
    if (dialogs_.comparison)
        platform().runModal(*dialogs_.comparison);
}

}  // namespace kvq
