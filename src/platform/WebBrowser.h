#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <system_error>

#include "core/files/FileSizeLimit.h"
#include "core/files/PrintResult.h"
#include "core/files/SaveAsResult.h"
#include "platform/PrintPipeline.h"

class QEventLoop;
class QFileInfo;
class QMenu;
class QPageLayout;
class QPageRanges;
class QPrinter;
class QTimer;
class QWebEngineLoadingInfo;
class QWebEngineView;

namespace kvq {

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
    bool isLoading() const { return load_ != Load::Ended; }

    // Print asking the user (through the platform's print dialog), as the print pipeline prints a
    // page laid out by the engine: the page fitted to the printable width where the engine would
    // cut it. The print job is named `jobName`, what the page is. Every print, preview and PDF
    // takes the page asked for last, once it has loaded whole and without error: a page that failed
    // is loaded once more, and when it fails again nothing is made, for that reason. Under a
    // file-size limit below the engine's, nothing is printed, for that reason, before any dialog,
    // and Print preview and the PDF of Save As end the same way, each at once.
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
    // A navigation asked of the engine: `url` is what to load again should it fail (empty: the
    // current page).
    void expectLoad(const QUrl& url = {});
    // What the engine reports of a navigation, from its start to its end.
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void onPageProcessEnded();
    // Waits for the last navigation asked for to end; false when it has not by the time limit.
    bool waitForLoad();
    // Waits for the page asked for last, loaded whole and without error, loading it once more
    // when it failed; what kept it from being shown otherwise.
    std::error_code waitForPage();
    // The page as the engine prints it to PDF, fitted to the printable width; empty when it could
    // not be made, and then notMadeBecause_ says why where anything does.
    QByteArray pdfBytes(const QPageLayout& layout, const QPageRanges& ranges);
    // The print pipeline's print of pages this browser lays out, with the reason they could not be
    // laid out where the pipeline has none of its own.
    PrintResult printPagesSayingWhy(QPrinter& printer, const PageLayOut& layOut, int shownResolution = 0);
    // Runs a script of the program's own, apart from the page's scripts, and waits until it has run.
    void runScript(const QString& script);
    SaveAsResult saveTo(const QString& target, const QFileInfo& source, bool pageFile);

    // Where the last navigation asked for stands. The engine posts its reports, so a report of an
    // earlier navigation (its end above all) may come after a new one is asked for: the reports
    // that come before the marker posted with each request are of earlier navigations.
    enum class Load {
        Asked,    // asked for, no report of it yet
        Started,  // under way
        Ended,    // over, as `loadFailure_` says
    };
    QWebEngineView* view_ = nullptr;
    QTimer* startTimer_ = nullptr;  // ends a wait for a navigation that never starts
    quint64 asked_ = 0;             // navigations asked for
    quint64 heard_ = 0;             // the last of them whose marker came through
    Load load_ = Load::Ended;
    std::error_code loadFailure_;  // how the last navigation ended: none when it loaded whole
    QUrl reloadUrl_;               // what to load again when it failed; empty for the current page
    QPointer<QEventLoop> loadWait_;
    bool printing_ = false;  // a PDF job of the engine runs
    std::error_code notMadeBecause_;  // why the last layout of the page was not made, where known
    QString targetPath_;
};

}  // namespace kvq
