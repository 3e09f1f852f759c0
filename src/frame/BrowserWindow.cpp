#include "frame/BrowserWindow.h"

#include <QCloseEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "frame/MainWindow.h"
#include "platform/WebBrowser.h"

namespace kvq {

BrowserWindow::BrowserWindow(MainWindow* mainWindow)
    : mainWindow_(mainWindow)
{
    setObjectName("Webshow");
    setWindowIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    CWebbrow = new WebBrowser(this);
    CWebbrow->setObjectName("CWebbrow");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CWebbrow);
    connect(CWebbrow, &WebBrowser::navigateComplete, this, &BrowserWindow::CWebbrowNavigateComplete2);

    mainWindow_->switchWorksheetCommandsOn(false);
    CWebbrow->navigate("/");
}

void BrowserWindow::formActivate()
{
    mainWindow_->setWebToolbar(true);
}

void BrowserWindow::CWebbrowNavigateComplete2(const QString&)
{
    mainWindow_->setBrowserLocation(CWebbrow->locationUrl());
}

void BrowserWindow::closeEvent(QCloseEvent* event)
{
    if (mainWindow_->isLastChild(this))
        mainWindow_->switchDocumentCommandsOff();
    --mainWindow_->FBrowserWindowCount;
    mainWindow_->childClosing(this);
    if (mainWindow_->FBrowserWindowCount == 0)
        mainWindow_->setWebToolbar(false);
    event->accept();
}

}  // namespace kvq
