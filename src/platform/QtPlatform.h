#pragma once

#include "platform/FileDialogWatcher.h"
#include "platform/Platform.h"

#include <memory>

class QFileDialog;
class QMessageBox;

namespace kvq {

// The toolkit's file dialog set up as asked, before it is shown: its filters, folder, default
// suffix and proposed name ("*.KVQ" in an open dialog lists the projects).
std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const FileDialogRequest& request, bool save);

// The toolkit's message box as a message asks for it, before it is shown: the message in plain
// text, wrapped inside the box, and whatever is copied from it the message as written.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const MessageRequest& request);

// The real desktop: Qt's message boxes, file and print dialogs, the screen and the clock.
class QtPlatform : public Platform {
public:
    void beep(Beep kind) override;
    MessageAnswer showMessage(QWidget* parent, const MessageRequest& request) override;
    QString openFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString saveFileName(QWidget* parent, const FileDialogRequest& request) override;
    int runModal(QDialog& dialog) override;
    bool askPrinter(QWidget* parent, QPrinter& printer) override;
    void showPrintPreview(QWidget* parent, QPrinter& printer, const PreviewPaint& paint) override;
    void showHelp(const HelpRequest& request) override;
    void openUrl(const QUrl& url) override;
    void openSearchWindow() override;
    QSize displayMode() override;
    bool changeDisplayMode(QSize size) override;
    QString appDataFolder() override;
    QDateTime now() override;

private:
    FileDialogWatcher fileDialogs_;  // the toolkit's own file dialogs set up as the program's
};

}  // namespace kvq
