/*
 * Serves as the program's platform for tests: it hands itself to setPlatform while it lives,
 * records each call in public vectors, and answers dialogs by popping the front of queues the test
 * fills before it acts. A beep is held until the next message box, which records it as the beep
 * before it. An empty queue logs the call in `unexpected` and answers negatively, except a box
 * with only an OK button, which is answered Ok with no log entry. With toolkitPrintDialogs set,
 * print dialogs and previews go to the Qt platform once their job name is recorded.
 */
#include "ScriptedPlatform.h"

#include <QPrinter>

#include "platform/QtPlatform.h"

namespace kvq::test {

ScriptedPlatform::ScriptedPlatform()
    : clock(QDate(2026, 12, 14), QTime(10, 5, 7))
{
    // Registered on construction and unregistered with null on destruction.
    setPlatform(this);
}

ScriptedPlatform::~ScriptedPlatform()
{
    setPlatform(nullptr);
}

void ScriptedPlatform::beep(Beep kind)
{
    beeps.push_back(kind);
    // Kept for the next message box to claim; a later beep replaces one no box has claimed yet.
    pendingBeep_ = kind;
}

MessageAnswer ScriptedPlatform::showMessage(QWidget*, const MessageRequest& request)
{
    messages.push_back({request, pendingBeep_});
    // Cleared once claimed, so each beep belongs to one box at most.
    pendingBeep_ = Beep::None;
    if (messageAnswers.empty()) {
        // A plain OK box needs no script: it is answered Ok and not counted as unexpected.
        if (request.buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        unexpected.push_back("message: " + request.text);
        return MessageAnswer::Cancel;
    }
    MessageAnswer answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

QString ScriptedPlatform::openFileName(QWidget*, const FileDialogRequest& request)
{
    openRequests.push_back(request);
    if (openFileNames.empty()) {
        unexpected.push_back("open dialog: " + request.caption);
        // An unscripted file dialog answers with an empty name.
        return {};
    }
    QString name = openFileNames.front();
    openFileNames.pop_front();
    return name;
}

QString ScriptedPlatform::saveFileName(QWidget*, const FileDialogRequest& request)
{
    saveRequests.push_back(request);
    if (saveFileNames.empty()) {
        unexpected.push_back("save dialog: " + request.caption);
        return {};
    }
    QString name = saveFileNames.front();
    saveFileNames.pop_front();
    return name;
}

int ScriptedPlatform::runModal(QDialog& dialog)
{
    modalDialogs.push_back(dialog.objectName());
    if (modalScripts.empty()) {
        unexpected.push_back("modal dialog: " + dialog.objectName());
        return QDialog::Rejected;
    }
    // Taken off the queue before it runs, so a script that opens another modal dialog leaves the
    // next script for that one.
    auto script = std::move(modalScripts.front());
    modalScripts.pop_front();
    // Starting at Rejected means a script that clicks nothing leaves the dialog rejected; the
    // dialog is shown so the script's clicks land, and its result is whatever they set.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    script(dialog);
    dialog.hide();
    return dialog.result();
}

bool ScriptedPlatform::askPrinter(QWidget* parent, QPrinter& printer)
{
    // Recorded before choosing the path, so job names are kept for the toolkit's dialog as well as
    // the scripted one.
    printJobNames.push_back(printer.docName());
    if (toolkitPrintDialogs)
        return QtPlatform().askPrinter(parent, printer);
    // printerSetup runs on every scripted dialog, even when no answer is queued.
    if (printerSetup)
        printerSetup(printer);
    if (printerAnswers.empty()) {
        unexpected.push_back("print dialog");
        return false;
    }
    bool answer = printerAnswers.front();
    printerAnswers.pop_front();
    return answer;
}

void ScriptedPlatform::showPrintPreview(QWidget* parent, QPrinter& printer, const PreviewPaint& paint)
{
    ++previewCalls;
    printJobNames.push_back(printer.docName());
    if (toolkitPrintDialogs) {
        QtPlatform().showPrintPreview(parent, printer, paint);
        return;
    }
    if (printerSetup)
        printerSetup(printer);
    // The scripted preview opens no window: it runs the paint callback once on the printer handed
    // in, with 0 as its second argument.
    paint(&printer, 0);
}

void ScriptedPlatform::showHelp(const HelpRequest& request)
{
    helpRequests.push_back(request);
}

void ScriptedPlatform::openUrl(const QUrl& url)
{
    openedUrls.push_back(url);
}

void ScriptedPlatform::openSearchWindow()
{
    ++searchWindowCalls;
}

QSize ScriptedPlatform::displayMode()
{
    return screenSize;
}

bool ScriptedPlatform::changeDisplayMode(QSize size)
{
    displayModeRequests.push_back(size);
    // Every request is recorded and refused, so screenSize never changes through it.
    return false;
}

QString ScriptedPlatform::appDataFolder()
{
    return appData;
}

QDateTime ScriptedPlatform::now()
{
    // The clock stands still: it only moves when a test sets it.
    return clock;
}

QStringList ScriptedPlatform::messageTexts() const
{
    QStringList texts;
    for (const auto& m : messages)
        texts << m.request.text;
    return texts;
}

}  // namespace kvq::test
