#include "PrintDialogDriver.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTimer>

namespace kvq::test {

namespace {

// Generous: a preview prints a report in a second or two.
constexpr qint64 previewClosesWithinMs = 60'000;

// Chooses the print dialog's file printer, the last of its printers, unless chosen already.
void chooseFilePrinter(QPrintDialog& dialog, QLineEdit& file)
{
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    if (!file.isEnabled() && printers && printers->count() > 0)
        printers->setCurrentIndex(printers->count() - 1);
}

// The preview's Print, which has no object name: known by its words in the build's language.
QAction* previewPrintAction(QPrintPreviewDialog& preview)
{
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (auto* action : preview.findChildren<QAction*>())
        if (action->text() == print)
            return action;
    return nullptr;
}

void pressPrint(QPrintDialog& dialog)
{
    for (auto* buttons : dialog.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole && button->isVisible()) {
                button->click();
                return;
            }
}

}  // namespace

PrintToFile printToTheProposedFile(const std::function<void()>& open)
{
    PrintToFile met;
    bool pressed = false;
    bool previewPrinted = false;
    bool dialogEnded = false;
    QElapsedTimer printed;  // since the print dialog was accepted
    // What runs a dialog is queued: the watch's own turn must end for it to turn again inside.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            met.warnings << box->text();
            box->reject();
        } else if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
            if (pressed) {  // still open after its warning
                dialog->reject();
                return;
            }
            auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            if (!file)
                return;
            QObject::connect(dialog, &QDialog::finished, dialog, [&](int result) {
                dialogEnded = true;
                if (result == QDialog::Accepted)
                    printed.start();
            });
            chooseFilePrinter(*dialog, *file);
            met.dialogShown = true;
            met.proposedFile = file->text();
            pressed = true;
            QTimer::singleShot(0, dialog, [dialog] { pressPrint(*dialog); });
        } else if (auto* preview = qobject_cast<QPrintPreviewDialog*>(modal)) {
            if (previewPrinted) {
                // After an accepted print dialog, the preview prints and then closes by itself.
                if (dialogEnded && (!printed.isValid() || printed.hasExpired(previewClosesWithinMs))) {
                    met.previewStillOpen = printed.isValid();
                    preview->reject();
                }
                return;
            }
            QAction* print = previewPrintAction(*preview);
            if (!print)
                return;
            previewPrinted = true;
            QTimer::singleShot(0, print, &QAction::trigger);
        }
    });
    watch.start();
    open();
    return met;
}

}  // namespace kvq::test
