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
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

#include "core/files/FileSizeLimit.h"
#include "platform/Platform.h"
#include "platform/PrintPipeline.h"
#include "platform/WebEngineDefaults.h"

namespace kvq {

namespace {

// Generous: a page of a report prints in well under a second; these only stop a hang.
constexpr int loadTimeoutMs = 30'000;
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

// The engine cannot lay a page out as a PDF under this process's file-size limit.
const std::error_code overFileSizeLimit = std::make_error_code(std::errc::file_too_large);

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
    connect(startTimer_, &QTimer::timeout, this, [this] { startPending_ = false; });
    connect(view_, &QWebEngineView::loadStarted, this, [this] {
        startPending_ = false;
        loading_ = true;
    });
    connect(view_, &QWebEngineView::loadFinished, this, [this] {
        startPending_ = false;
        loading_ = false;
        emit navigateComplete(locationUrl());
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

void WebBrowser::expectLoad()
{
    startPending_ = true;
    startTimer_->start();
}

void WebBrowser::navigate(const QString& address)
{
    const QUrl url = addressUrl(address);
    if (!url.isValid())
        return;
    expectLoad();
    view_->setUrl(url);
}

void WebBrowser::navigateToFile(const QString& path)
{
    expectLoad();
    // A file URL built from the path, so that blanks, "#" and "?" in names stay part of the path.
    view_->setUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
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
    expectLoad();
    view_->setUrl(QUrl::fromLocalFile(QStringLiteral("/")));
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
    startPending_ = false;
    view_->stop();
}

QString WebBrowser::locationUrl() const
{
    return view_->url().toString();
}

bool WebBrowser::waitForLoad()
{
    if (startPending_) {
        auto started = std::make_shared<Pending>();
        const auto onStart = connect(view_, &QWebEngineView::loadStarted, this, [started] { started->finish(true); });
        const auto onEnd = connect(view_, &QWebEngineView::loadFinished, this, [started] { started->finish(true); });
        const auto onGrace = connect(startTimer_, &QTimer::timeout, this, [started] { started->finish(true); });
        waitFor(*started, startGraceMs);
        disconnect(onStart);
        disconnect(onEnd);
        disconnect(onGrace);
        startPending_ = false;
    }
    if (!loading_)
        return true;
    auto finished = std::make_shared<Pending>();
    const auto onEnd = connect(this, &WebBrowser::navigateComplete, this, [finished] { finished->finish(true); });
    waitFor(*finished, loadTimeoutMs);
    disconnect(onEnd);
    return !loading_;
}

PrintResult WebBrowser::print(const QString& jobName)
{
    const std::unique_ptr<QPrinter> printer = newPrinter();
    printer->setDocName(jobName);
    if (!platform().askPrinter(this, *printer))
        return {};
    if (fileSizeLimitBelowWebEngine())
        return printNotMade(*printer, overFileSizeLimit);
    return printPages(*printer, layOut());
}

PreviewResult WebBrowser::printPreview(const QString& jobName)
{
    const std::unique_ptr<QPrinter> printer = newPrinter();
    printer->setDocName(jobName);
    PreviewResult previewed;
    if (fileSizeLimitBelowWebEngine()) {
        previewed.ending = PreviewResult::Ending::PagesNotMade;
        previewed.notMadeBecause = overFileSizeLimit;
        return previewed;
    }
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
        const PrintResult painted = printPages(*target, layOutOnce, shownResolution);
        if (!paintsPreview(*target))
            previewed.printed = painted;
        else if (painted.ending == PrintResult::Ending::Printed)
            previewed.ending = PreviewResult::Ending::Shown;
        else
            previewed.ending = PreviewResult::Ending::PagesNotMade;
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
    if (printing_ || view_->url().isEmpty() || fileSizeLimitBelowWebEngine() || !waitForLoad())
        return {};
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
    const auto written = [&](const QByteArray& bytes) {
        return SaveAsResult{SaveAsResult::Ending::Written, saveFile(target, bytes)};
    };
    // The page as written needs no engine; the PDF and a page as it stands do.
    const bool asPdf = target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    if (fileSizeLimitBelowWebEngine() && (asPdf || !pageFile)) {
        if (asPdf)
            return {SaveAsResult::Ending::Written, {SaveState::Failed, overFileSizeLimit}};
        return {.ending = SaveAsResult::Ending::PageNotMade, .notMadeBecause = overFileSizeLimit};
    }
    if (asPdf) {
        const QByteArray pdf = pdfBytes(exportLayout(), {});
        return pdf.isEmpty() ? notMade : written(pdf);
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
