#pragma once

#include <string>
#include <string_view>

#include "core/files/DataFilePaths.h"
#include "core/models/Project.h"
#include "core/texts/Notice.h"

class QProgressBar;
class QString;
class QWidget;

namespace kvq {

class ChildWindow;
class Worksheet;

// The main window as its child windows and dialogs see it: the status line, the data
// files, the report pages, the state of the document commands, and the commands and
// dialogs they start. The main window implements it; a window holds no more of it.
class Frame {
public:
    // The main window itself: the parent of messages, the place a dialog centres on.
    virtual QWidget* widget() = 0;

    // The status line: panels 0 to 5, and the bar that covers panel 0.
    virtual void setStatusText(int panel, const std::string& text) = 0;
    virtual QProgressBar* progressBar() const = 0;
    // Beeps and shows each notice in a message box.
    virtual void showNotices(const Notices& notices) = 0;

    // The data files found at start-up; the equivalent-table dialog repoints the table's slot.
    virtual DataFilePaths& dataFilePaths() = 0;
    // The last path lookup's result (the equivalent-table dialog's Exit).
    virtual void setFoundPath(const QString& path) = 0;

    // A report page path from the clock, and its release when the window closes.
    virtual std::string claimReportPage() = 0;
    // Writes a claimed page in place; on failure false with the reason.
    virtual bool writeReportPage(const std::string& path, std::string_view page, std::string& reason) = 0;
    virtual void releaseReportPage(const std::string& path) = 0;

    // The document commands' state, as the child windows set it.
    virtual void switchDocumentCommandsOff() = 0;
    // A worksheet is created (with Print preview) or a browser window opened (without).
    virtual void switchWorksheetCommandsOn(bool withPreview) = 0;
    virtual void setWebToolbar(bool on) = 0;
    virtual void setSaveUndo(bool enabled) = 0;
    virtual void updatePasteState() = 0;
    virtual void updateCopyCutState(bool enabled) = 0;

    // The child windows.
    virtual int childCount() const = 0;
    virtual void activateChild(ChildWindow* child) = 0;
    // The document commands show this child's state.
    virtual bool isActiveChild(const ChildWindow* child) const = 0;
    // The child is the only child window left.
    virtual bool isLastChild(ChildWindow* child) const = 0;
    // A child window really closes: counts and signals it.
    virtual void childClosing(ChildWindow* child) = 0;
    // A browser window closes: the number of browser windows still open.
    virtual int browserWindowClosed() = 0;
    // A browser window's navigation completed.
    virtual void setBrowserLocation(const QString& location) = 0;

    // The worksheet kind the chooser last set: 0 four-leg, 1 T-intersection.
    virtual int analysisType() const = 0;
    virtual void setAnalysisType(int type) = 0;
    // A new worksheet of the kind, shown maximized and active.
    virtual Worksheet* createWorksheet(WorksheetKind kind) = 0;

    // The commands a window or dialog starts.
    virtual void newProject() = 0;
    virtual bool openProject() = 0;
    virtual int openProjectFile(const QString& path) = 0;
    virtual bool saveProject() = 0;
    virtual void showPceTable(WorksheetKind opener) = 0;
    virtual void showAboutBox() = 0;

protected:
    ~Frame() = default;
};

}  // namespace kvq
