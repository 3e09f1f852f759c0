#include "frame/MainWindow.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolBar>

#include "frame/BrowserWindow.h"
#include "platform/Platform.h"
#include "platform/WebBrowser.h"

namespace kvq {

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

void MainWindow::closeActiveWindow()
{
    if (mdiArea_->subWindowList().isEmpty()) {
        switchDocumentCommandsOff();
        return;
    }
    if (QMdiSubWindow* window = mdiArea_->currentSubWindow())
        window->close();
}

void MainWindow::openBrowserWindow()
{
    setWebToolbar(true);
    auto* browser = new BrowserWindow(this);
    addChild(browser);
    browser->setWindowTitle(qs(texts().browserStartCaption));
    ++browserWindowCount_;
}

void MainWindow::browseBack()
{
    if (BrowserWindow* browser = activeBrowser())
        browser->CWebbrow->goBack();
}

void MainWindow::browseForward()
{
    if (BrowserWindow* browser = activeBrowser())
        browser->CWebbrow->goForward();
}

void MainWindow::stopBrowsing()
{
    if (BrowserWindow* browser = activeBrowser())
        browser->CWebbrow->stop();
}

void MainWindow::refreshBrowser()
{
    if (BrowserWindow* browser = activeBrowser())
        browser->CWebbrow->refresh();
}

void MainWindow::browseHome()
{
    if (BrowserWindow* browser = activeBrowser())
        browser->CWebbrow->goHome();
}

void MainWindow::openSearchWindow()
{
    platform().openSearchWindow();
}

void MainWindow::navigateToTypedAddress()
{
    BrowserWindow* browser = activeBrowser();
    QString address = urlBox_->currentText();
    if (!browser || address.isEmpty())
        return;
    browser->CWebbrow->navigate(address);
    urlBox_->addItem(address);
    QString location = browser->CWebbrow->locationUrl();
    urlBox_->addItem(location);
    urlBox_->setEditText(location);
}

void MainWindow::setBrowserLocation(const QString& location)
{
    urlBox_->setEditText(location);
    statusPanels_[0]->setText(location);
}

void MainWindow::tileHorizontally()
{
    tileChildren(Qt::Horizontal);
}

void MainWindow::tileVertically()
{
    tileChildren(Qt::Vertical);
}

void MainWindow::tileChildren(Qt::Orientation orientation)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : mdiArea_->subWindowList())
        if (!window->isMinimized())
            windows << window;
    if (windows.isEmpty())
        return;
    const QRect area = mdiArea_->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* window = windows[i];
        window->showNormal();
        // Horizontal: one above the other, full width; vertical: side by side.
        if (orientation == Qt::Horizontal) {
            int h = area.height() / n;
            window->setGeometry(0, i * h, area.width(), h);
        } else {
            int w = area.width() / n;
            window->setGeometry(i * w, 0, w, area.height());
        }
    }
}

void MainWindow::cascadeWindows()
{
    // The toolkit's own cascade gives each window its normal size, which a window only ever
    // maximized does not have: here every window is large, stepped by one title bar, in its
    // stacking order with the active one in front.
    QMdiSubWindow* active = mdiArea_->currentSubWindow();
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::StackingOrder))
        if (window != active)
            windows << window;
    if (active)
        windows << active;
    if (windows.isEmpty())
        return;
    const QRect area = mdiArea_->viewport()->rect();
    QStyleOptionTitleBar titleBar;
    titleBar.initFrom(windows.first());
    const int step = std::max(1, windows.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &titleBar,
                                                                       windows.first()));
    const int n = static_cast<int>(windows.size());
    // At least three quarters of the area each; past that the steps start again at the top.
    const QSize size(std::max(area.width() * 3 / 4, area.width() - (n - 1) * step),
                     std::max(area.height() * 3 / 4, area.height() - (n - 1) * step));
    const int steps = 1 + std::min(area.width() - size.width(), area.height() - size.height()) / step;
    // Restoring a window activates it, and the MDI area raises windows as their state changes,
    // the one active before among them: so every window is restored and the front one activated
    // before the stacking is set. Maximized windows first: a window restored while a maximized
    // one is active comes back maximized.
    for (QMdiSubWindow* window : windows)
        if (window->isMaximized())
            window->showNormal();
    for (QMdiSubWindow* window : windows)
        if (window->isMinimized())
            window->showNormal();
    mdiArea_->setActiveSubWindow(windows.last());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* window = windows[i];
        const int offset = (i % steps) * step;
        window->setGeometry(QRect(QPoint(offset, offset), size));
        window->raise();
    }
}

void MainWindow::arrangeIcons()
{
    // Minimized windows in a row along the bottom.
    int x = 0;
    const int bottom = mdiArea_->viewport()->height();
    for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
        if (!window->isMinimized())
            continue;
        window->move(x, bottom - window->height());
        x += window->width();
    }
}

void MainWindow::toggleToolBar()
{
    bool on = action("ViewToolbar")->isChecked();
    toolBar_->setEnabled(on);
    toolBar_->setVisible(on);
}

void MainWindow::toggleStatusLine()
{
    bool on = action("ViewStatusbar")->isChecked();
    statusBar()->setEnabled(on);
    statusBar()->setVisible(on);
}

void MainWindow::rebuildWindowList()
{
    QMenu* menu = menus_.value("WindowMenu");
    for (QAction* a : windowListActions_) {
        menu->removeAction(a);
        a->deleteLater();
    }
    windowListActions_.clear();
    const auto windows = mdiArea_->subWindowList();
    if (windows.isEmpty())
        return;
    windowListActions_ << menu->addSeparator();
    for (QMdiSubWindow* window : windows) {
        QAction* item = menu->addAction(window->windowTitle());
        item->setCheckable(true);
        item->setChecked(window == mdiArea_->currentSubWindow());
        connect(item, &QAction::triggered, this, [this, window] { mdiArea_->setActiveSubWindow(window); });
        windowListActions_ << item;
    }
}

}  // namespace kvq
