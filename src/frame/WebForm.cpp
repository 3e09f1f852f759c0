/*
 * A child window that shows a web browser: it starts at the root path, passes each finished
 * navigation's location to the main form, and turns the web tool bar on when activated. Closing
 * lowers the main form's browser window count and turns the tool bar off once the count reaches
 * zero.
 */
#include "frame/WebForm.h"

#include <QCloseEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "frame/Main.h"
#include "platform/WebBrowser.h"

namespace kvq {

TWebshow::TWebshow(TMainForm* mainForm)
    : mainForm_(mainForm)
{
    setObjectName("Webshow");
    setWindowIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    CWebbrow = new WebBrowser(this);
    CWebbrow->setObjectName("CWebbrow");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CWebbrow);
    connect(CWebbrow, &WebBrowser::navigateComplete, this, &TWebshow::CWebbrowNavigateComplete2);

    mainForm_->switchWorksheetCommandsOn(false);
    CWebbrow->navigate("/");
}

void TWebshow::formActivate()
{
    mainForm_->setWebToolbar(true);
}

void TWebshow::CWebbrowNavigateComplete2(const QString&)
{
    mainForm_->setBrowserLocation(CWebbrow->locationUrl());
}

void TWebshow::closeEvent(QCloseEvent* event)
{
    if (mainForm_->isLastChild(this))
        mainForm_->switchDocumentCommandsOff();
    --mainForm_->FBrowserWindowCount;
    mainForm_->childClosing(this);
    if (mainForm_->FBrowserWindowCount == 0)
        mainForm_->setWebToolbar(false);
    event->accept();
}

}  // namespace kvq
