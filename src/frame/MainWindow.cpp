/*
 * Implements the MDI frame: the constructor puts a QMdiArea in the middle, runs the start-up and,
 * unless another instance is running, installs an application-wide filter that lets menu shortcuts
 * beat worksheet input fields. Each time a sub-window becomes active, that child's merged menus go
 * into the menu bar and the child is told it became active. Commands are looked up by object name
 * in actions_ and switched in groups as documents open, close or change. Closing the frame asks
 * every child in turn and writes the recent list only when none refused.
 */
#include "frame/MainWindow.h"

#include <algorithm>

#include <QAction>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QToolBar>

#include "core/texts/Language.h"
#include "core/texts/WriteErrorTexts.h"
#include "frame/BrowserWindow.h"
#include "frame/ToolBarPictures.h"
#include "frame/Worksheet.h"
#include "platform/Platform.h"
#include "platform/SingleInstance.h"
#include "platform/WebBrowser.h"

namespace kvq {

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// The commands that exist only while a child window is open.
const char* const kDocumentMenuItems[] = {"FileSaveItem", "FileSaveAsItem", "FileClose", "FilePrintItem", "EditMenu",
                                          "WindowMenu"};
// Switched off with the menu items, but switchWorksheetCommandsOn turns back on only save, print,
// title, caste and arrange; undo, cut and copy stay off until their own updates, and paste follows
// the clipboard.
const char* const kDocumentButtons[] = {"sbtn_save", "sbtn_print", "sbtn_undo",  "sbtn_cut",    "sbtn_copy",
                                        "sbtn_paste", "sbtn_title", "sbtn_caste", "sbtn_arrange"};
// Shown and enabled together only through setWebToolbar; the URL box's widget is switched there as
// well.
const char* const kWebToolbar[] = {"sbtn_ff", "sbtn_bb", "sbtn_stop", "sbtn_refresh", "sbtn_uhome", "sbtn_search",
                                   "cbo_url"};

// An event filter that stops the events the predicate picks.
class EventPredicate : public QObject {
public:
    // The owner is the QObject parent, so the filter is deleted with it; a true result swallows
    // the event, false passes it on.
    EventPredicate(QObject* owner, std::function<bool(QObject*, QEvent*)> stops)
        : QObject(owner)
        , stops_(std::move(stops))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override { return stops_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> stops_;
};

}  // namespace

// The filter is installed after startUp, and only if secondInstance_ is still false at that point.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("MainForm");
    setWindowTitle(qs(language().appTitle));
    // Every window and dialog carries the program's own icon, and the tool bar a theme's pictures.
    QApplication::setWindowIcon(programIcon());
    chooseIconTheme();
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName("MdiArea");
    setCentralWidget(mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &MainWindow::onSubWindowActivated);
    startUp();
    // A worksheet field would keep Ctrl+Z and the clipboard keys to itself; a menu's shortcut
    // runs the menu's command instead. A disabled command leaves the key to the field.
    if (!secondInstance_)
        qApp->installEventFilter(new EventPredicate(this, [this](QObject* watched, QEvent* event) {
            // Swallowing ShortcutOverride means the field never accepts the key, so Qt's shortcut
            // handling passes it to the matching action.
            return event->type() == QEvent::ShortcutOverride &&
                   menuShortcutInField(watched, static_cast<QKeyEvent*>(event));
        }));
}

MainWindow::~MainWindow()
{
    // Hiding the child windows on the way out activates none; the menu bar is gone by then.
    disconnect(mdiArea_, nullptr, this, nullptr);
}

const Language& MainWindow::language() const
{
    return buildLanguage();
}

const FrameTexts& MainWindow::texts() const
{
    return *buildLanguage().frame;
}

QAction* MainWindow::action(const QString& name) const
{
    // Yields nullptr for an unknown name, yet callers in this file dereference the result at once,
    // so every name they pass must already be in actions_.
    return actions_.value(name, nullptr);
}

std::string MainWindow::claimReportPage()
{
    QTime time = platform().now().time();
    // The page is claimed under the current hour, minute and second from the platform clock.
    return reportFolder_->claimPage(time.hour(), time.minute(), time.second());
}

bool MainWindow::writeReportPage(const std::string& path, std::string_view page, std::string& reason)
{
    std::error_code error;
    const bool written = reportFolder_->writePage(path, page, error);
    // reason is overwritten on every call, even after a successful write, from whatever error code
    // the write left.
    reason = writeErrorReason(error, *language().writeErrors);
    return written;
}

void MainWindow::releaseReportPage(const std::string& path)
{
    reportFolder_->releasePage(path);
}

void MainWindow::setStatusText(int panel, const std::string& text)
{
    // Neither the index nor the pointer is checked: panel must be 0 to 5, and the array starts out
    // all null.
    statusPanels_[static_cast<std::size_t>(panel)]->setText(qs(text));
}

QString MainWindow::statusText(int panel) const
{
    return statusPanels_[static_cast<std::size_t>(panel)]->text();
}

// Returns true only for a line edit, spin box or combo box that has a Worksheet ancestor and lies
// inside this window, and only when the key matches some command's shortcut.
bool MainWindow::menuShortcutInField(QObject* watched, const QKeyEvent* key) const
{
    auto* field = qobject_cast<QWidget*>(watched);
    if (!field || !(qobject_cast<QLineEdit*>(field) || qobject_cast<QAbstractSpinBox*>(field) ||
                    qobject_cast<QComboBox*>(field)))
        return false;
    bool inWorksheet = false;
    for (QWidget* w = field->parentWidget(); w && !inWorksheet; w = w->parentWidget())
        inWorksheet = qobject_cast<Worksheet*>(w) != nullptr;
    if (!inWorksheet || !isAncestorOf(field))
        return false;
    // A key press builds a one-key sequence, so only single-key shortcuts can equal it.
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* action : actions_)
        if (!action->shortcut().isEmpty() && action->shortcut() == pressed)
            return true;
    return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Return or Enter in the URL box starts navigation; the event still reaches the base class and
    // the combo box afterwards.
    if (watched == urlBox_ && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            navigateToTypedAddress();
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent* event)
{
    switch (event->type()) {
    // Returning true without calling the base class keeps QMainWindow from showing the tip as a
    // temporary status-bar message.
    case QEvent::StatusTip:
        // The long part of the hint goes to panel 1, not over the panels.
        if (!statusPanels_[1])
            return true;
        statusPanels_[1]->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    case QEvent::Paint:
    case QEvent::Show:
        // Paint and Show both test the flag, so each of them retries the start dialog step until
        // startDialogShown_ is true.
        if (!startDialogShown_ && !secondInstance_)
            showStartDialogOnce();
        break;
    default: break;
    }
    return QMainWindow::event(event);
}

void MainWindow::raiseFromSecondStart()
{
    // A minimized window comes back maximized, not at its old normal size.
    if (isMinimized())
        showMaximized();
    raise();
    activateWindow();
}

// ---- child windows ----

ChildWindow* MainWindow::activeChild() const
{
    QMdiSubWindow* window = mdiArea_->currentSubWindow();
    // Null when no sub-window is current or its widget is not a ChildWindow.
    return window ? qobject_cast<ChildWindow*>(window->widget()) : nullptr;
}

Worksheet* MainWindow::activeWorksheet() const
{
    ChildWindow* child = activeChild();
    // isWorksheet is what makes this static_cast valid.
    return child && child->isWorksheet() ? static_cast<Worksheet*>(child) : nullptr;
}

BrowserWindow* MainWindow::activeBrowser() const
{
    return qobject_cast<BrowserWindow*>(activeChild());
}

QList<ChildWindow*> MainWindow::childWindows() const
{
    QList<ChildWindow*> children;
    // Sub-windows whose widget is not a ChildWindow are skipped.
    for (QMdiSubWindow* window : mdiArea_->subWindowList())
        if (auto* child = qobject_cast<ChildWindow*>(window->widget()))
            children << child;
    return children;
}

Worksheet* MainWindow::worksheetWithPath(const QString& path) const
{
    // Exact string match; the first worksheet with that path wins.
    for (ChildWindow* child : childWindows())
        if (child->isWorksheet() && static_cast<Worksheet*>(child)->projectPath_ == path)
            return static_cast<Worksheet*>(child);
    return nullptr;
}

QMdiSubWindow* MainWindow::addChild(ChildWindow* child)
{
    QMdiSubWindow* window = mdiArea_->addSubWindow(child);
    // Closing the sub-window deletes it together with the child it holds.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(child->objectName() + "Window");
    // Restored from maximized, a window comes back at this size rather than at its smallest.
    const QSize area = mdiArea_->viewport()->size();
    // With an 800 by 600 viewport the restored size is 600 by 450.
    window->resize(area.width() * 3 / 4, area.height() * 3 / 4);
    window->showMaximized();
    mdiArea_->setActiveSubWindow(window);
    return window;
}

void MainWindow::activateChild(ChildWindow* child)
{
    // No break: every sub-window that holds the child is activated in turn, and the last one ends
    // up active.
    for (QMdiSubWindow* window : mdiArea_->subWindowList())
        if (window->widget() == child)
            mdiArea_->setActiveSubWindow(window);
}

Worksheet* MainWindow::createWorksheet(WorksheetKind kind)
{
    // Null until setWorksheetFactory has been called.
    if (!worksheetFactory_)
        return nullptr;
    return worksheetFactory_(this, kind);
}

void MainWindow::onSubWindowActivated(QMdiSubWindow* window)
{
    // The previous child's menus come off first so that menus never pile up; when no ChildWindow
    // is active the bar is left without merged menus.
    for (QAction* a : mergedMenuActions_)
        menuBar()->removeAction(a);
    mergedMenuActions_.clear();
    ChildWindow* child = window ? qobject_cast<ChildWindow*>(window->widget()) : nullptr;
    if (!child)
        return;
    for (QMenu* menu : child->mergedMenus()) {
        menuBar()->addMenu(menu);
        mergedMenuActions_ << menu->menuAction();
    }
    child->becameActive();
}

// ---- command states ----

void MainWindow::switchDocumentCommandsOff()
{
    // Menu items are both hidden and disabled, while tool-bar buttons stay visible but disabled.
    for (const char* name : kDocumentMenuItems) {
        action(name)->setEnabled(false);
        action(name)->setVisible(false);
    }
    for (const char* name : kDocumentButtons)
        action(name)->setEnabled(false);
}

void MainWindow::switchWorksheetCommandsOn(bool withPreview)
{
    for (const char* name : {"FileSaveItem", "FileSaveAsItem", "FileClose", "FilePrintItem", "EditMenu", "WindowMenu"}) {
        action(name)->setEnabled(true);
        action(name)->setVisible(true);
    }
    // FilePreview is only ever switched on here; switchDocumentCommandsOff leaves it as it was.
    if (withPreview) {
        action("FilePreview")->setEnabled(true);
        action("FilePreview")->setVisible(true);
    }
    for (const char* name : {"sbtn_save", "sbtn_print", "sbtn_title", "sbtn_caste", "sbtn_arrange"})
        action(name)->setEnabled(true);
    for (const char* name : {"EditCutItem", "EditUndoItem", "EditCopyItem", "sbtn_undo", "sbtn_cut", "sbtn_copy"})
        action(name)->setEnabled(false);
    updatePasteState();
}

void MainWindow::setWebToolbar(bool on)
{
    for (const char* name : kWebToolbar) {
        action(name)->setEnabled(on);
        action(name)->setVisible(on);
    }
    urlBox_->setEnabled(on);
}

void MainWindow::setSaveUndo(bool enabled)
{
    for (const char* name : {"FileSaveItem", "sbtn_save", "EditUndoItem", "sbtn_undo"})
        action(name)->setEnabled(enabled);
}

void MainWindow::updatePasteState()
{
    const QClipboard* clipboard = QApplication::clipboard();
    // Only text counts: a clipboard that holds only non-text data disables paste.
    bool hasText = clipboard && !clipboard->text().isEmpty();
    action("EditPasteItem")->setEnabled(hasText);
    action("sbtn_paste")->setEnabled(hasText);
}

void MainWindow::updateCopyCutState(bool enabled)
{
    for (const char* name : {"EditCopyItem", "EditCutItem", "sbtn_copy", "sbtn_cut"})
        action(name)->setEnabled(enabled);
}

// ---- messages and dialogs ----

void MainWindow::noticeError(const std::string& text, Beep beep)
{
    showNotice(this, {NoticeKind::Error, text, beep});
}

void MainWindow::showNotices(const Notices& notices)
{
    for (const Notice& notice : notices)
        showNotice(this, notice);
}

void MainWindow::showPceTable(WorksheetKind opener)
{
    if (dialogs_.showPceTable)
        dialogs_.showPceTable(opener);
}

void MainWindow::showAboutBox()
{
    if (dialogs_.aboutBox)
        platform().runModal(*dialogs_.aboutBox);
}

int MainWindow::childCount() const
{
    // Counts ChildWindow widgets that are present now, which is separate from openChildCount_.
    return static_cast<int>(childWindows().size());
}

int MainWindow::browserWindowClosed()
{
    // Returns the count after lowering it, so 0 means the last browser window has gone.
    return --browserWindowCount_;
}

void MainWindow::childClosing(ChildWindow*)
{
    // closeEvent relies on this decrement: each child that really closes lowers the count it set.
    --openChildCount_;
    emit childClosed();
}

bool MainWindow::isActiveChild(const ChildWindow* child) const
{
    return child && activeChild() == child;
}

bool MainWindow::isLastChild(ChildWindow* child) const
{
    const auto windows = mdiArea_->subWindowList();
    // True when no sub-windows are open or the only one holds this child.
    return windows.size() <= 1 && (windows.isEmpty() || windows.first()->widget() == child);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Each child window is asked once, the active one first, then the others in turn;
    // a window that refuses stays and is not asked again.
    QList<QPointer<QMdiSubWindow>> windows;
    if (QMdiSubWindow* current = mdiArea_->currentSubWindow())
        windows << current;
    for (QMdiSubWindow* window : mdiArea_->subWindowList())
        if (window != mdiArea_->currentSubWindow())
            windows << window;
    // Starts at the number of windows asked; any count left above zero after the loop means a
    // window refused.
    openChildCount_ = static_cast<int>(windows.size());
    for (const QPointer<QMdiSubWindow>& window : windows) {
        // An earlier close can delete this window through WA_DeleteOnClose, which nulls the
        // QPointer.
        if (window.isNull())
            continue;
        // Making the window active first means it is the active child, with its menus merged,
        // while it answers.
        mdiArea_->setActiveSubWindow(window);
        window->close();
    }
    if (openChildCount_ > 0) {
        event->ignore();
        return;
    }
    // The recent list is written only after every child has closed.
    recentFiles_.write(true);
    event->accept();
}

}  // namespace kvq
