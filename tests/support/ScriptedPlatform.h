#pragma once

#include <deque>
#include <functional>
#include <vector>

#include <QDialog>

#include "platform/Platform.h"

namespace kvq::test {

// A platform for tests: records every message, help call and shell call, and
// answers dialogs from queues the test fills beforehand. An exchange that has no
// answer queued is recorded as unexpected and answered with Cancel.
class ScriptedPlatform : public Platform {
public:
    struct Message {
        MessageRequest request;
        Beep beepBefore = Beep::None;  // the beep that came right before the box, if any
    };

    ScriptedPlatform();
    ~ScriptedPlatform() override;

    // Queues.
    std::deque<MessageAnswer> messageAnswers;
    std::deque<QString> openFileNames;
    std::deque<QString> saveFileNames;
    // Each runs while the dialog is shown (for instance clicks its OK button) and returns.
    std::deque<std::function<void(QDialog&)>> modalScripts;
    std::deque<bool> printerAnswers;
    // Sets up the printer a print dialog or a preview hands over (for instance a PDF file).
    std::function<void(QPrinter&)> printerSetup;
    // Print dialogs and previews are the toolkit's own, as the program shows them, for the test
    // to drive; the queues above then play no part in them.
    bool toolkitPrintDialogs = false;

    // Records.
    std::vector<Message> messages;
    std::vector<Beep> beeps;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<QString> modalDialogs;  // object names of the dialogs run modally
    std::vector<HelpRequest> helpRequests;
    std::vector<QUrl> openedUrls;
    int searchWindowCalls = 0;
    int previewCalls = 0;
    std::vector<QString> printJobNames;  // the document name of each printer asked for or previewed
    std::vector<QSize> displayModeRequests;
    std::vector<QString> unexpected;  // exchanges that had no answer queued

    QSize screenSize{800, 800};
    QString appData;
    QDateTime clock;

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

    // Texts of the messages shown so far.
    QStringList messageTexts() const;

private:
    Beep pendingBeep_ = Beep::None;
    Platform* previous_ = nullptr;
};

}  // namespace kvq::test
