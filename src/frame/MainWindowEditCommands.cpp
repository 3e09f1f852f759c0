/*
 * Edit commands act on the line edits of the active worksheet, and each does nothing without one.
 * Undo steps back each modified field and passes only the fields whose text changed to the
 * worksheet to commit. Cut, copy and paste go to whichever field has keyboard focus, found by
 * scanning the editable fields.
 */
#include "frame/MainWindow.h"

#include <QAction>
#include <QLineEdit>

#include "frame/Worksheet.h"

namespace kvq {

void MainWindow::undoEdits()
{
    Worksheet* worksheet = activeWorksheet();
    if (!worksheet)
        return;
    QList<QLineEdit*> reverted;
    for (QLineEdit* edit : worksheet->editableFields()) {
        if (!edit->isModified())
            continue;
        QString before = edit->text();
        edit->undo();
        // A field that is flagged modified but whose text undo leaves unchanged is not committed.
        if (edit->text() != before)
            reverted << edit;
    }
    // The worksheet computes and saves what it shows.
    worksheet->commitFields(reverted);
    action("EditUndoItem")->setEnabled(false);
    action("sbtn_undo")->setEnabled(false);
}

namespace {

QLineEdit* focusedField(const Worksheet* worksheet)
{
    if (!worksheet)
        return nullptr;
    for (QLineEdit* edit : worksheet->editableFields())
        if (edit->hasFocus())
            return edit;
    return nullptr;
}

}  // namespace

void MainWindow::cutText()
{
    if (QLineEdit* edit = focusedField(activeWorksheet()))
        edit->cut();
}

void MainWindow::copyText()
{
    if (QLineEdit* edit = focusedField(activeWorksheet()))
        edit->copy();
}

void MainWindow::pasteText()
{
    if (QLineEdit* edit = focusedField(activeWorksheet())) {
        edit->paste();
        updateCopyCutState(false);
    }
}

}  // namespace kvq
