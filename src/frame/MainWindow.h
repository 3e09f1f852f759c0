#pragma once

#include <array>
#include <functional>
#include <memory>

#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include "core/DataFilePaths.h"
#include "core/FrameTexts.h"
#include "core/Notice.h"
#include "core/RecentList.h"
#include "core/ReportFolder.h"
#include "core/Sheet.h"

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QToolBar;

namespace kvq {

struct Language;
class ChildWindow;
class SingleInstance;
class StartDialog;
class BrowserWindow;
class Worksheet;

// The MDI frame: menus, tool bar, status line, the table of data-file paths, the
// report folder and the recent-project list; it hosts the worksheets and browser windows.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Another instance is running and has been asked to show itself: this one must end.
    bool isSecondInstance() const { return FSecondInstance; }

    const Language& language() const;
    const FrameTexts& texts() const;

    // Commands by object name ("FileSaveItem", "sbtn_save", ...).
    QAction* action(const QString& name) const;
    QMdiArea* mdiArea() const { return FMdiArea; }

    // The child windows.
    ChildWindow* activeChild() const;
    Worksheet* activeWorksheet() const;
    QList<ChildWindow*> childWindows() const;
    Worksheet* worksheetWithPath(const QString& path) const;
    // Shows a new child window maximized and active.
    QMdiSubWindow* addChild(ChildWindow* child);
    void activateChild(ChildWindow* child);

    // A new worksheet of the kind; the frame's factory builds it.
    using WorksheetFactory = std::function<Worksheet*(MainWindow*, WorksheetKind)>;
    void setWorksheetFactory(WorksheetFactory factory) { FWorksheetFactory = std::move(factory); }
    Worksheet* createWorksheet(WorksheetKind kind);

    void setStartDialog(StartDialog* form);

    // Command states the child windows set.
    void switchDocumentCommandsOff();
    // A worksheet is created (with Print preview) or a browser window opened (without).
    void switchWorksheetCommandsOn(bool withPreview = true);
    void setWebToolbar(bool on);
    void setSaveUndo(bool enabled);
    void UpdatePasteState();
    void UpdateCopyCutState(bool enabled);

    // Status panels 0 to 5.
    void setStatusText(int panel, const std::string& text);
    QString statusText(int panel) const;

    // A report page path from the clock, and its release when the window closes.
    std::string claimReportPage();
    void releaseReportPage(const std::string& path);
    ReportFolder& reportFolder() { return *FReportFolder; }

    // Per-user application-data folder + "/GULN/" + name.
    QString AppDataFilePath(const QString& name);

    // File and window commands.
    void FileNew();
    bool FileOpen();
    int OpenProjectFile(const QString& path);
    bool FileSave();
    bool FileSaveAs();
    void FilePreviewClick();
    void FilePrint();
    void FileOutItemClick();
    void FileExit();
    void CompareClick();
    void ViewBrowserClick();
    void EditUndo();
    void EditCut();
    void EditCopy();
    void EditPaste();

    // The recent-project list.
    const RecentList& recentFiles() const { return FRecentFiles; }
    void AddRecentFile(const QString& path);

    // Beeps and shows a notice in a message box.
    void showNotices(const Notices& notices);

    // A child window really closes: counts and signals it.
    void childClosing(ChildWindow* child);
    // The child is the only child window left.
    bool isLastChild(ChildWindow* child) const;
    // A browser window's navigation completed.
    void setBrowserLocation(const QString& location);

    // Members other windows read and write.
    QString FChildCaption;
    int FAnalysisType = 0;
    QString FFoundPath;  // the last path lookup's result (the equivalent-table dialog's Exit)
    DataFilePaths FDataFilePaths;
    int FOpenChildCount = 0;
    int FBrowserWindowCount = 0;
    bool FStartDialogShown = false;
    QProgressBar* FProgressBar = nullptr;
    QString FRecentListPath;
    QString FAppDataPath;

signals:
    // A child window closed for good.
    void childClosed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void buildMenus();
    void buildToolBar();
    void buildStatusLine();
    QAction* makeAction(const QString& name, const QString& caption = {});
    void setHint(QAction* action, const std::string& hint);
    void offerDisplayMode();
    void resolveDataFiles();
    void prepareReportFolder();
    void FormPaint();
    void onSubWindowActivated(QMdiSubWindow* window);
    void raiseFromSecondStart();
    // The key is a menu shortcut and goes to an input field of one of this window's worksheets.
    bool menuShortcutInField(QObject* watched, const QKeyEvent* key) const;

    void sbtn_ffClick();
    void sbtn_bbClick();
    void sbtn_stopClick();
    void sbtn_refreshClick();
    void sbtn_uhomeClick();
    void sbtn_searchClick();
    void cbo_urlEnter();
    BrowserWindow* activeBrowser() const;

    void WindowTiltleHorClick();
    void WindowTitleVerClick();
    void WindowCascade();
    void WindowArrange();
    void tileChildren(Qt::Orientation orientation);
    void ViewToolbarClick();
    void ViewStatusbarClick();
    void FileCloseClick();
    void rebuildWindowList();
    void LoadRecentList();
    void ShowRecentFiles(int count);
    void RefreshRecentFiles();
    void File_historyClick(int item);
    void noticeError(const std::string& text, Beep beep = Beep::Stop);

    bool FSecondInstance = false;
    QMdiArea* FMdiArea = nullptr;
    QToolBar* FSpeedBar = nullptr;
    QComboBox* cbo_url = nullptr;
    QAction* FUrlAction = nullptr;
    std::array<QLabel*, 6> FPanels{};
    QMap<QString, QAction*> FActions;
    QMap<QString, QMenu*> FMenus;
    QList<QAction*> FMergedMenuActions;
    QList<QAction*> FWindowListActions;
    QAction* FWindowListSeparator = nullptr;
    WorksheetFactory FWorksheetFactory;
    QPointer<StartDialog> startDialog_;
    std::unique_ptr<ReportFolder> FReportFolder;
    SingleInstance* FSingleInstance = nullptr;
    RecentList FRecentFiles;
};

}  // namespace kvq
