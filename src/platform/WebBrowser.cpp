#include "platform/WebBrowser.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPageLayout>
#include <QPageRanges>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

#include "core/files/FileSizeLimit.h"
#include "core/files/PageError.h"
#include "platform/Platform.h"
#include "platform/PrintPipeline.h"
#include "platform/WebEngineDefaults.h"

namespace kvq {

namespace {

// Generous: a page of a report loads and prints in well under a second, a few on a machine with
// every core busy; these only stop a hang.
constexpr int loadTimeoutMs = 60'000;
// A navigation starts within milliseconds of the call; one that has not started by then (a jump
// within the page, an address the engine refuses) never will.
constexpr int startGraceMs = 3'000;
constexpr int pdfTimeoutMs = 60'000;

// Scans inline styles for the old alpha filter and gives the element the same CSS opacity.
// The attribute is read raw, since the style engine drops the unknown filter value.
constexpr char alphaFilterScript[] = R"js(
(function () {
    var alpha = /alpha\s*\(\s*opacity\s*=\s*([0-9]+(?:\.[0-9]*)?)\s*\)/i;
    var elements = document.querySelectorAll('[style]');
    for (var i = 0; i < elements.length; ++i) {
        var match = alpha.exec(elements[i].getAttribute('style') || '');
        if (match)
            elements[i].style.opacity = String(Math.min(parseFloat(match[1]), 100) / 100);
    }
})();
)js";

// How many times the printable width a page may reach for the engine to shrink it into that width
// by itself; what reaches further it cuts. Measured on this engine: of a printable width of 718 CSS
// pixels, a box reaching 1,077 pixels prints whole, one reaching 1,078 is cut.
constexpr double engineShrinkLimit = 1.5;

// Fits a page that the engine would cut into the printable width, as a browser's "fit to page width"
// does. The engine lays a page out at the printable width and, where it reaches beyond, lays it out
// again as wide as it reached and shrinks it, but by a third at the most; what is wider still it
// cuts off, and a table that can grow grows into the wider layout. Such a page is measured as laid
// out at the printable width, in CSS pixels, and zoomed out in print by as much as it reaches
// beyond, so that it is laid out as wide as it reached, its text still text. A page the engine
// prints whole is left to it. The screen keeps its layout and its scroll position, and the next
// print measures the page again.
constexpr char fitToWidthScript[] = R"js(
(function (printableWidth, engineShrinkLimit) {
    var root = document.documentElement;
    if (!root || !document.adoptedStyleSheets)
        return 1;
    // The live list would take in the sheet added below: a copy is what the page had.
    var sheets = Array.prototype.slice.call(document.adoptedStyleSheets);
    // The narrower layout, and the engine's print, may move the view: it goes back where the user had it.
    var scrolled = {x: window.scrollX, y: window.scrollY};
    window.kvqScrolled = scrolled;
    var measured = new CSSStyleSheet();
    measured.replaceSync('html { width: ' + printableWidth + 'px !important; }');
    document.adoptedStyleSheets = sheets.concat([measured]);
    var right = 0;
    var elements = document.getElementsByTagName('*');
    for (var i = 0; i < elements.length; ++i) {
        var box = elements[i].getBoundingClientRect();
        if (box.width > 0 || box.height > 0)
            right = Math.max(right, box.right + window.scrollX);
    }
    // Text that runs out of its box.
    var text = document.createRange();
    text.selectNodeContents(root);
    right = Math.max(right, text.getBoundingClientRect().right + window.scrollX);
    document.adoptedStyleSheets = sheets;
    window.scrollTo(scrolled.x, scrolled.y);
    // The engine's own limit, on its whole pixels, less a pixel to stay clear of it.
    if (right <= Math.floor(printableWidth) * engineShrinkLimit - 1)
        return 1;
    var zoom = Math.floor(printableWidth / right * 10000) / 10000;
    var fitted = new CSSStyleSheet({media: 'print'});
    fitted.replaceSync('html { zoom: ' + zoom + ' !important; }');
    document.adoptedStyleSheets = sheets.concat([fitted]);
    window.kvqFittedSheet = fitted;
    return zoom;
})(%1, %2)
)js";

constexpr char unfitScript[] = R"js(
(function () {
    var fitted = window.kvqFittedSheet;
    if (fitted)
        document.adoptedStyleSheets = document.adoptedStyleSheets.filter(function (s) { return s !== fitted; });
    delete window.kvqFittedSheet;
    var scrolled = window.kvqScrolled;
    if (scrolled)
        window.scrollTo(scrolled.x, scrolled.y);
    delete window.kvqScrolled;
    return 1;
})()
)js";

// The engine's menu entries that act here. The others would need what this program does not give
// the engine: a download manager (Save page, Save image, Save link), new windows and tabs (Open link
// in a new window or tab, View page source) or developer tools (Inspect).
constexpr QWebEnginePage::WebAction offeredEntries[] = {
    QWebEnginePage::Back,
    QWebEnginePage::Forward,
    QWebEnginePage::Reload,
    QWebEnginePage::Undo,
    QWebEnginePage::Redo,
    QWebEnginePage::Cut,
    QWebEnginePage::Copy,
    QWebEnginePage::Paste,
    QWebEnginePage::PasteAndMatchStyle,
    QWebEnginePage::SelectAll,
    QWebEnginePage::CopyLinkToClipboard,
    QWebEnginePage::CopyImageToClipboard,
    QWebEnginePage::CopyImageUrlToClipboard,
};

// Drops separators that no longer separate anything.
void tidySeparators(QMenu& menu)
{
    QAction* previous = nullptr;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() && (!previous || previous->isSeparator()))
            menu.removeAction(action);
        else
            previous = action;
    }
    if (previous && previous->isSeparator())
        menu.removeAction(previous);
}

// One asynchronous answer awaited in a local event loop. It is shared with the engine's
// callback, which may come after the wait gave up.
struct Pending {
    bool done = false;
    bool ok = false;
    QByteArray data;
    QPointer<QEventLoop> loop;

    void finish(bool success)
    {
        done = true;
        ok = success;
        if (loop)
            loop->quit();
    }
};

// User input is held back so that no command runs in the middle of another.
bool waitFor(Pending& pending, int timeoutMs)
{
    if (pending.done)
        return true;
    QEventLoop loop;
    pending.loop = &loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return pending.done;
}

// Export's PDF: A4 upright, whatever printer is set up.
QPageLayout exportLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

// Why a load that ended without the page is not the page asked for.
std::error_code loadFailure(const QWebEngineLoadingInfo& info)
{
    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus && !info.isErrorPage())
        return {};
    // The engine's network error numbers for the failures a local page meets.
    constexpr int fileNotFound = -6;
    constexpr int accessDenied = -10;
    if (info.errorDomain() == QWebEngineLoadingInfo::ConnectionErrorDomain ||
        info.errorDomain() == QWebEngineLoadingInfo::InternalErrorDomain) {
        if (info.errorCode() == fileNotFound)
            return std::make_error_code(std::errc::no_such_file_or_directory);
        if (info.errorCode() == accessDenied)
            return std::make_error_code(std::errc::permission_denied);
    }
    return PageError::notLoaded;
}

}  // namespace

std::optional<std::uint64_t> fileSizeLimitBelowWebEngine()
{
    const std::optional<std::uint64_t> limit = fileSizeLimit();
    if (limit && *limit < webEngineLeastFileSizeLimit)
        return limit;
    return std::nullopt;
}

WebBrowser::WebBrowser(QWidget* parent)
    : QWidget(parent)
    , view_(new QWebEngineView(this))
    , startTimer_(new QTimer(this))
{
    applyWebEngineFonts();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    setFocusProxy(view_);

    // The engine sniffs UTF-8 in local files by itself; pages it does not sniff fall back on this.
    QWebEngineSettings* settings = view_->page()->settings();
    settings->setDefaultTextEncoding(QStringLiteral("UTF-8"));
    settings->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);

    // In the page's own world: an isolated world is made anew for every page, which costs a
    // report update a tenth of its time. The script keeps no state a page could reach.
    QWebEngineScript alphaFilter;
    alphaFilter.setName(QStringLiteral("kvq-alpha-filter"));
    alphaFilter.setInjectionPoint(QWebEngineScript::DocumentReady);
    alphaFilter.setWorldId(QWebEngineScript::MainWorld);
    alphaFilter.setRunsOnSubFrames(true);
    alphaFilter.setSourceCode(QString::fromLatin1(alphaFilterScript));
    view_->page()->scripts().insert(alphaFilter);

    // Every web view of the program shows its right-click menu through here.
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        if (QMenu* menu = contextMenu())
            menu->popup(view_->mapToGlobal(position));
    });

    startTimer_->setSingleShot(true);
    startTimer_->setInterval(startGraceMs);
    connect(startTimer_, &QTimer::timeout, this, [this] {
        if (load_ != Load::Asked)
            return;
        // Still starting, though it has not said so yet.
        if (view_->page()->isLoading()) {
            startTimer_->start();
            return;
        }
        load_ = Load::Ended;
        if (loadWait_)
            loadWait_->quit();
    });
    connect(view_->page(), &QWebEnginePage::loadingChanged, this, &WebBrowser::onLoadingChanged);
    connect(view_->page(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                if (status != QWebEnginePage::NormalTerminationStatus)
                    onPageProcessEnded();
            });
}

WebBrowser::~WebBrowser() = default;

QMenu* WebBrowser::contextMenu() const
{
    // Valid only while the engine's request is answered; the menu is built from it at once.
    QMenu* menu = view_->createStandardContextMenu();
    if (!menu)
        return nullptr;
    const auto offered = [this](QAction* action) {
        for (QWebEnginePage::WebAction entry : offeredEntries)
            if (action == view_->pageAction(entry))
                return true;
        return false;
    };
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && !offered(action))
            menu->removeAction(action);
    tidySeparators(*menu);
    if (menu->actions().isEmpty()) {
        delete menu;
        return nullptr;
    }
    return menu;
}

QUrl WebBrowser::addressUrl(const QString& address)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return {};
    // An absolute path becomes a file URL; anything else is read as a browser's address box reads it.
    return QUrl::fromUserInput(text);
}

void WebBrowser::expectLoad(const QUrl& url)
{
    ++asked_;
    load_ = Load::Asked;
    reloadUrl_ = url;
    startTimer_->stop();
    // Posted after whatever the engine has reported so far, so it comes through after those reports.
    QTimer::singleShot(0, this, [this, asked = asked_] {
        if (asked != asked_)
            return;
        heard_ = asked;
        if (load_ == Load::Asked)
            startTimer_->start();
    });
}

void WebBrowser::onLoadingChanged(const QWebEngineLoadingInfo& info)
{
    // A report of a navigation that an asked one has since replaced.
    if (heard_ != asked_)
        return;
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        load_ = Load::Started;
        startTimer_->stop();
        return;
    }
    load_ = Load::Ended;
    loadFailure_ = loadFailure(info);
    if (loadWait_)
        loadWait_->quit();
    emit navigateComplete(locationUrl());
}

void WebBrowser::onPageProcessEnded()
{
    // The page shown is gone with its process, also when it had loaded.
    loadFailure_ = PageError::pageProcessEnded;
    if (load_ == Load::Started)
        load_ = Load::Ended;
    if (loadWait_)
        loadWait_->quit();
}

void WebBrowser::navigate(const QString& address)
{
    const QUrl url = addressUrl(address);
    if (!url.isValid())
        return;
    expectLoad(url);
    view_->setUrl(url);
}

void WebBrowser::navigateToFile(const QString& path)
{
    // A file URL built from the path, so that blanks, "#" and "?" in names stay part of the path.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    expectLoad(url);
    view_->setUrl(url);
}

void WebBrowser::goBack()
{
    if (view_->history()->canGoBack())
        expectLoad();
    view_->back();
}

void WebBrowser::goForward()
{
    if (view_->history()->canGoForward())
        expectLoad();
    view_->forward();
}

void WebBrowser::goHome()
{
    const QUrl root = QUrl::fromLocalFile(QStringLiteral("/"));
    expectLoad(root);
    view_->setUrl(root);
}

void WebBrowser::refresh()
{
    if (!view_->url().isEmpty())
        expectLoad();
    view_->reload();
}

void WebBrowser::stop()
{
    // A navigation stopped before it started never reports; one under way reports its end.
    if (load_ == Load::Asked)
        load_ = Load::Ended;
    view_->stop();
}

QString WebBrowser::locationUrl() const
{
    return view_->url().toString();
}

bool WebBrowser::waitForLoad()
{
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(loadTimeoutMs);
    const QPointer<QEventLoop> outer = loadWait_;
    loadWait_ = &loop;
    // User input is held back so that no command runs in the middle of another.
    while (load_ != Load::Ended && limit.isActive())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    loadWait_ = outer;
    return load_ == Load::Ended;
}

std::error_code WebBrowser::waitForPage()
{
    for (int attempt = 0;; ++attempt) {
        if (!waitForLoad())
            return PageError::notLoadedInTime;
        if (!loadFailure_ || attempt == 1)
            return loadFailure_;
        // Once more, in case what failed has passed: a page process that ended, a limit since raised.
        const QUrl again = reloadUrl_.isEmpty() ? view_->url() : reloadUrl_;
        expectLoad(reloadUrl_);
        view_->setUrl(again);
    }
}

PrintResult WebBrowser::print(const QString& jobName)
{
    // Said before the dialog: no setting chosen there could change it.
    if (fileSizeLimitBelowWebEngine())
        return {.ending = PrintResult::Ending::PagesNotMade, .notMadeBecause = PageError::fileSizeLimitBelowEngine};
    const std::unique_ptr<QPrinter> printer = newPrinter();
    printer->setDocName(jobName);
    if (!platform().askPrinter(this, *printer))
        return {};
    return printPagesSayingWhy(*printer, layOut());
}

PrintResult WebBrowser::printPagesSayingWhy(QPrinter& printer, const PageLayOut& layOut, int shownResolution)
{
    PrintResult printed = printPages(printer, layOut, shownResolution);
    if (printed.ending == PrintResult::Ending::PagesNotMade && !printed.notMadeBecause)
        printed.notMadeBecause = notMadeBecause_;
    return printed;
}

PreviewResult WebBrowser::printPreview(const QString& jobName)
{
    PreviewResult previewed;
    if (fileSizeLimitBelowWebEngine()) {
        previewed.ending = PreviewResult::Ending::PagesNotMade;
        previewed.notMadeBecause = PageError::fileSizeLimitBelowEngine;
        return previewed;
    }
    const std::unique_ptr<QPrinter> printer = newPrinter();
    printer->setDocName(jobName);
    // The page is laid out anew whenever the user changes the page setup in the preview; drawn
    // again for a zoom, it is not.
    QPageLayout laidOutFor;
    QByteArray laidOut;
    const PageLayOut layOutOnce = [this, &laidOutFor, &laidOut](const QPageLayout& layout, const QPageRanges& ranges) {
        if (!ranges.isEmpty())
            return pdfBytes(layout, ranges);
        if (laidOut.isEmpty() || laidOutFor != layout) {
            laidOut = pdfBytes(layout, ranges);
            laidOutFor = layout;
        }
        return laidOut;
    };
    // The preview's own Print asks once more, on the printer the user chose there, a file perhaps.
    platform().showPrintPreview(this, *printer, [&](QPrinter* target, int shownResolution) {
        const PrintResult painted = printPagesSayingWhy(*target, layOutOnce, shownResolution);
        if (!paintsPreview(*target)) {
            previewed.printed = painted;
        } else if (painted.ending == PrintResult::Ending::Printed) {
            previewed.ending = PreviewResult::Ending::Shown;
            previewed.notMadeBecause.clear();
        } else {
            previewed.ending = PreviewResult::Ending::PagesNotMade;
            previewed.notMadeBecause = painted.notMadeBecause;
        }
    });
    return previewed;
}

PageLayOut WebBrowser::layOut()
{
    return [this](const QPageLayout& layout, const QPageRanges& ranges) { return pdfBytes(layout, ranges); };
}

void WebBrowser::runScript(const QString& script)
{
    auto pending = std::make_shared<Pending>();
    view_->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                 [pending](const QVariant&) { pending->finish(true); });
    waitFor(*pending, loadTimeoutMs);
}

QByteArray WebBrowser::pdfBytes(const QPageLayout& layout, const QPageRanges& ranges)
{
    notMadeBecause_.clear();
    if (printing_ || view_->url().isEmpty())
        return {};
    if (fileSizeLimitBelowWebEngine()) {
        notMadeBecause_ = PageError::fileSizeLimitBelowEngine;
        return {};
    }
    if (const std::error_code failure = waitForPage()) {
        notMadeBecause_ = failure;
        return {};
    }
    // Until the engine answers, even after a wait that gave up: it makes one PDF at a time.
    printing_ = true;
    // CSS pixels, 96 an inch.
    const qreal printableWidth = layout.paintRect(QPageLayout::Point).width() * 96 / 72;
    runScript(QString::fromLatin1(fitToWidthScript).arg(printableWidth, 0, 'f', 3).arg(engineShrinkLimit));
    auto pending = std::make_shared<Pending>();
    QPointer<WebBrowser> self(this);
    view_->page()->printToPdf(
        [pending, self](const QByteArray& data) {
            if (self)
                self->printing_ = false;
            pending->data = data;
            pending->finish(!data.isEmpty());
        },
        layout, ranges);
    const bool made = waitFor(*pending, pdfTimeoutMs) && pending->ok;
    runScript(QString::fromLatin1(unfitScript));
    return made ? pending->data : QByteArray();
}

bool WebBrowser::printToPdf(const QString& path)
{
    const QByteArray pdf = pdfBytes(exportLayout(), {});
    return !pdf.isEmpty() && saveFile(path, pdf).inPlace();
}

SaveAsResult WebBrowser::saveAs(const QStringList& filters)
{
    targetPath_.clear();
    const SaveAsResult cancelled{SaveAsResult::Ending::Cancelled};
    const QUrl url = view_->url();
    if (url.isEmpty())
        return cancelled;
    const QFileInfo source(url.isLocalFile() ? url.toLocalFile() : QString());
    const bool pageFile = url.isLocalFile() && source.isFile();

    FileDialogRequest request;  // no caption: the dialog's own "Save As" title
    request.proposedName = pageFile ? source.fileName() : QString();
    request.filters = filters;
    request.defaultSuffix = QStringLiteral("htm");
    request.suffixFollowsFilter = true;
    const QString target = platform().saveFileName(this, request);
    if (target.isEmpty())
        return cancelled;
    targetPath_ = target;
    return saveTo(target, source, pageFile);
}

SaveAsResult WebBrowser::saveTo(const QString& target, const QFileInfo& source, bool pageFile)
{
    const SaveAsResult notMade{SaveAsResult::Ending::PageNotMade};
    const auto notMadeFor = [](std::error_code reason) {
        return SaveAsResult{.ending = SaveAsResult::Ending::PageNotMade, .notMadeBecause = reason};
    };
    const auto written = [&](const QByteArray& bytes) {
        return SaveAsResult{SaveAsResult::Ending::Written, saveFile(target, bytes)};
    };
    // The page as written needs no engine; the PDF and a page as it stands do.
    const bool asPdf = target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    if (fileSizeLimitBelowWebEngine() && (asPdf || !pageFile))
        return notMadeFor(PageError::fileSizeLimitBelowEngine);
    if (asPdf) {
        const QByteArray pdf = pdfBytes(exportLayout(), {});
        return pdf.isEmpty() ? notMadeFor(notMadeBecause_) : written(pdf);
    }

    if (pageFile) {
        // The page as written, not as shown: the alpha filter stays as it is in the file.
        QFile file(source.filePath());
        if (!file.open(QIODevice::ReadOnly))
            return notMade;
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError || bytes.size() != file.size())
            return notMade;
        return written(bytes);
    }

    // Another page (a web page, a folder listing): the document as it stands, in UTF-8 with a
    // byte-order mark, which outranks any character set the page declares.
    auto pending = std::make_shared<Pending>();
    view_->page()->toHtml([pending](const QString& html) {
        pending->data = QByteArray("\xEF\xBB\xBF") + html.toUtf8();
        pending->finish(!html.isEmpty());
    });
    if (!waitFor(*pending, loadTimeoutMs) || !pending->ok)
        return notMade;
    return written(pending->data);
}

}  // namespace kvq
