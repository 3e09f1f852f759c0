/*
 * A worksheet with no inputs of its own: built, it turns the main form's worksheet commands on; it
 * refuses every save with an error text, and on closing it leaves the main form's child list.
 */
#include "frame/MinimalWorksheet.h"

#include <QCloseEvent>

#include "frame/Main.h"

namespace kvq {

MinimalWorksheet::MinimalWorksheet(TMainForm* mainForm, WorksheetKind kind)
    : mainForm_(mainForm)
    , kind_(kind)
{
    setObjectName(kind == WorksheetKind::FourLeg ? "ChiForm" : "ChiForm1");
    mainForm_->switchWorksheetCommandsOn();
}

void MinimalWorksheet::formActivate()
{
    mainForm_->setSaveUndo(FDirty);
    mainForm_->setWebToolbar(false);
}

bool MinimalWorksheet::WriteProjectFile(const QString&, QString* error)
{
    if (error)
        *error = QStringLiteral("This kind of worksheet cannot be saved yet.");
    // Returns false so the caller treats the save as failed; the text is written only when an
    // error pointer is given.
    return false;
}

void MinimalWorksheet::closeEvent(QCloseEvent* event)
{
    mainForm_->childClosing(this);
    if (mainForm_->isLastChild(this))
        mainForm_->switchDocumentCommandsOff();
    event->accept();
}

}  // namespace kvq
