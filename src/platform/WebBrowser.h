#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <cstdint>
#include <optional>

#include "core/files/PrintResult.h"
#include "core/files/SaveAsResult.h"
#include "platform/PrintPipeline.h"

class QFileInfo;
class QMenu;
class QPageLayout;
class QPageRanges;
class QTimer;
class QWebEngineView;

namespace kvq {

// The least file-size limit (ulimit -f) under which the web engine shows and prints pages: it maps
// a shared-memory file of 4 MiB and a page. Under less, its page processes end as they start, so
// pages stay blank, and a PDF of a page ends the program. Measured on Debian 12's engine: a report
// shows and prints at 4,198,400 bytes (ulimit -f 4100), and at a byte less it does not.
inline constexpr std::uint64_t webEngineLeastFileSizeLimit = 4'198'400;

// The file-size limit this process runs under when it is below what the web engine needs; none
// otherwise.
std::optional<std::uint64_t> fileSizeLimitBelowWebEngine();

// The web-browser control the report pages and the browser window are shown in,
// with the verbs the windows use. Pages without a character-set declaration are
// read as UTF-8, and the old alpha filter ("filter:alpha(opacity=35)") of a page
// is rendered as CSS opacity, so the pages stay as they are written.
class WebBrowser : public QWidget {
    Q_OBJECT
public:
    explicit WebBrowser(QWidget* parent = nullptr);
    ~WebBrowser() override;

    // An address as typed: a web address, a local path ("/", "/home/x"), or a file URL.
    void navigate(const QString& address);
    // A local file, such as a report page.
    void navigateToFile(const QString& path);

    void goBack();
    void goForward();
    void goHome();  // the root folder "/"
    void refresh();
    void stop();

    // The current location as text, as the address box shows it.
    QString locationUrl() const;
    // From the navigation call on: the engine starts a navigation a moment after it is asked for.
    bool isLoading() const { return loading_ || startPending_; }

    // Print asking the user (through the platform's print dialog), as the print pipeline prints a
    // page laid out by the engine: the page fitted to the printable width where the engine would
    // cut it. The print job is named `jobName`, what the page is. Under a file-size limit below the
    // engine's, nothing is printed, for that reason (EFBIG), and Print preview and the PDF of Save
    // As end the same way, each at once.
    PrintResult print(const QString& jobName);
    // Print preview without asking: the page as printed, background included, for the page setup
    // chosen in the preview, as sharp as the preview shows it, and a print from the preview's own
    // Print, named `jobName`.
    PreviewResult printPreview(const QString& jobName);
    // Save the page where the user says (through the platform's save dialog, offering the filters);
    // a name ending in ".pdf" gets the page as printed. Nothing is written unless the whole page is.
    // Unless cancelled, targetPath() is the file chosen.
    SaveAsResult saveAs(const QStringList& filters);
    QString targetPath() const { return targetPath_; }
    // Write the shown page to a PDF file (A4 upright, as Export writes it); false on failure.
    // Blocks until done; a navigation under way is waited for first, and every wait has a time limit.
    bool printToPdf(const QString& path);
    // What lays the shown page out for the print pipeline: the engine's PDF of it.
    PageLayOut layOut();

    QWebEngineView* view() const { return view_; }

    // The right-click menu for the place last right-clicked: the engine's own entries that act here
    // (going back and forward, reloading, the clipboard and editing); null when none does. The caller
    // owns it; shown, it deletes itself when it closes. Every right-click shows it.
    QMenu* contextMenu() const;

    // The URL an address typed into the address box stands for; empty for an empty address.
    static QUrl addressUrl(const QString& address);

signals:
    // A navigation completed (successfully or not), with the new location.
    void navigateComplete(const QString& location);

private:
    void expectLoad();
    bool waitForLoad();
    // The page as the engine prints it to PDF, fitted to the printable width; empty when it could
    // not be made.
    QByteArray pdfBytes(const QPageLayout& layout, const QPageRanges& ranges);
    // Runs a script of the program's own, apart from the page's scripts, and waits until it has run.
    void runScript(const QString& script);
    SaveAsResult saveTo(const QString& target, const QFileInfo& source, bool pageFile);

    QWebEngineView* view_ = nullptr;
    QTimer* startTimer_ = nullptr;  // ends a wait for a navigation that never starts
    bool loading_ = false;
    bool startPending_ = false;  // asked for, not started yet
    bool printing_ = false;      // a PDF job of the engine runs
    QString targetPath_;
};

}  // namespace kvq
