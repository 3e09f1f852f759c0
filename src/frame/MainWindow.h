#pragma once

#include <array>
#include <functional>
#include <memory>

#include <QDialog>
#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include "core/files/DataFilePaths.h"
#include "core/files/RecentList.h"
#include "core/files/ReportFolder.h"
#include "core/models/Sheet.h"
#include "core/texts/FrameTexts.h"
#include "core/texts/Notice.h"
#include "frame/Frame.h"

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
class SingleInstance;
class StartDialog;
class BrowserWindow;

// The MDI frame: menus, tool bar, status line, the table of data-file paths, the
// report folder and the recent-project list; it hosts the worksheets and browser windows.
// Its child windows and dialogs reach it through Frame; only the start-up knows this class.
class MainWindow : public QMainWindow, public Frame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Another instance is running and has been asked to show itself: this one must end.
    bool isSecondInstance() const { return secondInstance_; }

    const Language& language() const;
    const FrameTexts& texts() const;

    // Commands by object name ("FileSaveItem", "sbtn_save", ...).
    QAction* action(const QString& name) const;
    QMdiArea* mdiArea() const { return mdiArea_; }

    // The child windows.
    ChildWindow* activeChild() const;
    Worksheet* activeWorksheet() const;
    QList<ChildWindow*> childWindows() const;
    Worksheet* worksheetWithPath(const QString& path) const;
    // Shows a new child window maximized and active.
    QMdiSubWindow* addChild(ChildWindow* child);

    // A new worksheet of the kind; the start-up's factory builds it.
    using WorksheetFactory = std::function<Worksheet*(MainWindow*, WorksheetKind)>;
    void setWorksheetFactory(WorksheetFactory factory) { worksheetFactory_ = std::move(factory); }

    // The program's dialogs this window opens; the start-up creates them.
    struct Dialogs {
        QPointer<StartDialog> start;
        QPointer<QDialog> kindChooser;
        QPointer<QDialog> aboutBox;
        QPointer<QDialog> comparison;  // Chinese build only
        std::function<void(WorksheetKind)> showPceTable;
    };
    void setDialogs(Dialogs dialogs) { dialogs_ = std::move(dialogs); }

    // Status panels 0 to 5.
    QString statusText(int panel) const;
    ReportFolder& reportFolder() { return *reportFolder_; }

    // Per-user application-data folder + "/GULN/" + name.
    QString appDataFilePath(const QString& name) const;

    // File commands.
    bool saveProjectAs();
    void previewReport();
    void printReport();
    void exportReport();
    void exitProgram();
    void compareCases();
    void openBrowserWindow();
    // Edit commands.
    void undoEdits();
    void cutText();
    void copyText();
    void pasteText();

    // The recent-project list.
    const RecentList& recentFiles() const { return recentFiles_; }
    void addRecentFile(const QString& path);
    const QString& recentListPath() const { return recentListPath_; }

    const QString& childCaption() const { return childCaption_; }
    const QString& foundPath() const { return foundPath_; }
    int browserWindowCount() const { return browserWindowCount_; }
    bool startDialogShown() const { return startDialogShown_; }

    // Frame.
    QWidget* widget() override { return this; }
    void setStatusText(int panel, const std::string& text) override;
    QProgressBar* progressBar() const override { return progressBar_; }
    void showNotices(const Notices& notices) override;
    DataFilePaths& dataFilePaths() override { return dataFilePaths_; }
    const DataFilePaths& dataFilePaths() const { return dataFilePaths_; }
    void setFoundPath(const QString& path) override { foundPath_ = path; }
    std::string claimReportPage() override;
    bool writeReportPage(const std::string& path, std::string_view page, std::string& reason) override;
    void releaseReportPage(const std::string& path) override;
    void switchDocumentCommandsOff() override;
    void switchWorksheetCommandsOn(bool withPreview = true) override;
    void setWebToolbar(bool on) override;
    void setSaveUndo(bool enabled) override;
    void updatePasteState() override;
    void updateCopyCutState(bool enabled) override;
    int childCount() const override;
    void activateChild(ChildWindow* child) override;
    bool isActiveChild(const ChildWindow* child) const override;
    bool isLastChild(ChildWindow* child) const override;
    void childClosing(ChildWindow* child) override;
    int browserWindowClosed() override;
    void setBrowserLocation(const QString& location) override;
    int analysisType() const override { return analysisType_; }
    void setAnalysisType(int type) override { analysisType_ = type; }
    Worksheet* createWorksheet(WorksheetKind kind) override;
    void newProject() override;
    bool openProject() override;
    int openProjectFile(const QString& path) override;
    bool saveProject() override;
    void showPceTable(WorksheetKind opener) override;
    void showAboutBox() override;

signals:
    // A child window closed for good.
    void childClosed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Start-up steps.
    void startUp();
    void buildMenus();
    void buildToolBar();
    void buildStatusLine();
    QAction* makeAction(const QString& name, const QString& caption = {});
    void setHint(QAction* action, const std::string& hint);
    void offerDisplayMode();
    void resolveDataFiles();
    void prepareReportFolder();
    void showStartDialogOnce();
    void onSubWindowActivated(QMdiSubWindow* window);
    void raiseFromSecondStart();
    // The key is a menu shortcut and goes to an input field of one of this window's worksheets.
    bool menuShortcutInField(QObject* watched, const QKeyEvent* key) const;

    // The browser windows' tool bar.
    void browseBack();
    void browseForward();
    void stopBrowsing();
    void refreshBrowser();
    void browseHome();
    void openSearchWindow();
    void navigateToTypedAddress();
    BrowserWindow* activeBrowser() const;

    // Window and view commands.
    void tileHorizontally();
    void tileVertically();
    void cascadeWindows();
    void arrangeIcons();
    void tileChildren(Qt::Orientation orientation);
    void toggleToolBar();
    void toggleStatusLine();
    void closeActiveWindow();
    void rebuildWindowList();

    // The recent-project list.
    void loadRecentList();
    void showRecentFiles(int count);
    void refreshRecentFiles();
    void openRecentFile(int item);
    void noticeError(const std::string& text, Beep beep = Beep::Stop);

    bool secondInstance_ = false;
    QString childCaption_;
    int analysisType_ = 0;
    QString foundPath_;
    DataFilePaths dataFilePaths_;
    int openChildCount_ = 0;
    int browserWindowCount_ = 0;
    bool startDialogShown_ = false;
    QProgressBar* progressBar_ = nullptr;
    QString recentListPath_;
    QMdiArea* mdiArea_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QComboBox* urlBox_ = nullptr;
    QAction* urlAction_ = nullptr;
    std::array<QLabel*, 6> statusPanels_{};
    QMap<QString, QAction*> actions_;
    QMap<QString, QMenu*> menus_;
    QList<QAction*> mergedMenuActions_;
    QList<QAction*> windowListActions_;
    WorksheetFactory worksheetFactory_;
    Dialogs dialogs_;
    std::unique_ptr<ReportFolder> reportFolder_;
    SingleInstance* singleInstance_ = nullptr;
    RecentList recentFiles_;
};

}  // namespace kvq
