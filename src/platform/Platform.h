#pragma once

#include <functional>

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "core/texts/Notice.h"

class QDialog;
class QPrinter;
class QWidget;

namespace kvq {

enum class MessageIcon { None, Stop, Exclamation, Question, Information };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct MessageRequest {
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

struct FileDialogRequest {
    QString caption;
    QString directory;      // where the dialog opens
    QString proposedName;   // save dialogs: the name offered
    QStringList filters;    // "Kovertab Intersection Files (*.KVQ)", ...
    QString defaultSuffix;  // added when the name has none
    // Save dialogs whose filters are kinds of file: the suffix added is the chosen filter's own
    // (a page saved "as PDF" ends in ".pdf"), defaultSuffix until another filter is chosen.
    bool suffixFollowsFilter = false;
};

// What paints a print preview's pages: the printer, and the resolution the preview shows the
// paper at, in dots an inch of paper (0 where the preview cannot say).
using PreviewPaint = std::function<void(QPrinter* printer, int shownResolution)>;

// Help calls keep their file, window and context number even though no viewer exists here.
struct HelpRequest {
    enum class Command { Contents = 1, Index = 2, Context = 15 };
    QString helpFile;
    Command command = Command::Context;
    int context = 0;
};

// The desktop services the program calls. The Qt implementation talks to the real
// desktop; tests install a scripted one, so no test ever waits in a modal loop.
class Platform {
public:
    virtual ~Platform() = default;

    // Message boxes and beeps.
    virtual void beep(Beep kind) = 0;
    virtual MessageAnswer showMessage(QWidget* parent, const MessageRequest& request) = 0;

    // Open and save dialogs; an empty result means cancelled.
    virtual QString openFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString saveFileName(QWidget* parent, const FileDialogRequest& request) = 0;

    // The program's own modal dialogs: QDialog::exec, or the test's script.
    virtual int runModal(QDialog& dialog) = 0;

    // The print dialog: true when the user chose to print, with the printer set up.
    virtual bool askPrinter(QWidget* parent, QPrinter& printer) = 0;
    // The print preview, showing pages the callback paints, again whenever it shows them finer.
    virtual void showPrintPreview(QWidget* parent, QPrinter& printer, const PreviewPaint& paint) = 0;

    // The compiled help cannot be shown on Linux: the call is made and does nothing.
    virtual void showHelp(const HelpRequest& request) = 0;

    // Shell: open an address or a file with its default program; the system's search window.
    virtual void openUrl(const QUrl& url) = 0;
    virtual void openSearchWindow() = 0;

    // Display mode: the current size of the screen, and a request to change it.
    virtual QSize displayMode() = 0;
    virtual bool changeDisplayMode(QSize size) = 0;

    // The per-user application-data folder, without a closing separator.
    virtual QString appDataFolder() = 0;

    // The clock that names report pages.
    virtual QDateTime now() = 0;
};

struct Language;

// The build's texts and settings, set once at start-up.
const Language& buildLanguage();
void setBuildLanguage(const Language& language);

Platform& platform();
// Installs the platform of this run; the caller keeps ownership.
void setPlatform(Platform* platform);

// A file dialog's filters from "Name (*.X)|*.X|..." pairs: each shown name with the
// pattern that really applies ("*.*" for all files becomes "*", which also shows names
// without a dot).
QStringList fileDialogFilters(const std::string& filter);

// Shows what an exception says in the standard error box: the program's title and the stop
// icon, through the platform once one is installed.
void showException(const char* what);

// Beeps and shows a notice under the build's error or warning title.
MessageAnswer showNotice(QWidget* parent, const Notice& notice);

}  // namespace kvq
