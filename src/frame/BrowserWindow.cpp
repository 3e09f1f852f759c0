/*
 * Hosts a WebBrowser control that fills the window and keeps the main window in step with it.
 * Opening turns on the worksheet commands without preview, activation shows the web tool bar, and
 * each completed navigation reports the location. Closing updates the counts and hides the tool
 * bar once no browser window is left.
 */
#include "frame/BrowserWindow.h"

#include <QCloseEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "frame/Frame.h"
#include "platform/WebBrowser.h"

namespace kvq {

BrowserWindow::BrowserWindow(Frame* frame)
    : frame_(frame)
{
    setObjectName("Webshow");
    setWindowIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    CWebbrow = new WebBrowser(this);
    CWebbrow->setObjectName("CWebbrow");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CWebbrow);
    connect(CWebbrow, &WebBrowser::navigateComplete, this, &BrowserWindow::navigationCompleted);

    frame_->switchWorksheetCommandsOn(false);
    CWebbrow->navigate("/");
}

void BrowserWindow::becameActive()
{
    frame_->setWebToolbar(true);
}

void BrowserWindow::navigationCompleted(const QString&)
{
    frame_->setBrowserLocation(CWebbrow->locationUrl());
}

void BrowserWindow::closeEvent(QCloseEvent* event)
{
    if (frame_->isLastChild(this))
        frame_->switchDocumentCommandsOff();
    const int browsersLeft = frame_->browserWindowClosed();
    frame_->childClosing(this);
    // browserWindowClosed returns the browser windows still open; only at 0 is the tool bar
    // switched off.
    if (browsersLeft == 0)
        frame_->setWebToolbar(false);
    event->accept();
}

}  // namespace kvq
