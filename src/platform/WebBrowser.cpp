#include "platform/WebBrowser.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMutex>
#include <QMutexLocker>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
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

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "core/files/AtomicFile.h"
#include "platform/Platform.h"

namespace kvq {

namespace {

// Generous: a page of a report prints in well under a second; these only stop a hang.
constexpr int loadTimeoutMs = 30'000;
// A navigation starts within milliseconds of the call; one that has not started by then (a jump
// within the page, an address the engine refuses) never will.
constexpr int startGraceMs = 3'000;
constexpr int pdfTimeoutMs = 60'000;
constexpr int printTimeoutMs = 120'000;

// The engine rasterises each page at the printer's resolution; 1200 dpi would take
// half a gigabyte a page.
constexpr int printResolution = 300;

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

// Keeps the pages the engine paints instead of printing them. The engine paints each printed
// page as one picture, from its own thread.
class PageCapture : public QPaintEngine {
public:
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap& pixmap, const QRectF&) override { keep(pixmap.toImage()); }
    void drawImage(const QRectF&, const QImage& image, const QRectF&, Qt::ImageConversionFlags) override
    {
        keep(image);
    }
    Type type() const override { return User; }

    std::vector<QImage> takePages()
    {
        QMutexLocker lock(&mutex_);
        return std::move(pages_);
    }

private:
    void keep(const QImage& image)
    {
        QMutexLocker lock(&mutex_);
        pages_.push_back(image);
    }

    QMutex mutex_;
    std::vector<QImage> pages_;
};

// The printer the engine prints on: a sheet the size of the real printer's printable area, without
// margins, so that the engine fits the page to the printable width and each page it paints can be
// laid into the printable area whole. (The engine itself lays a page made for the printable area over
// the whole sheet from the margin on, which cuts off its right and bottom edges.)
class CapturePrinter : public QPrinter {
public:
    explicit CapturePrinter(const QPrinter& target)
        : QPrinter(QPrinter::HighResolution)
    {
        setOutputFormat(QPrinter::PdfFormat);
        setResolution(target.resolution());
        const QPageLayout layout = target.pageLayout();
        const QSizeF area = layout.paintRect(QPageLayout::Millimeter).size();
        const bool landscape = area.width() > area.height();
        setPageLayout(QPageLayout(QPageSize(landscape ? area.transposed() : area, QPageSize::Millimeter, QString(),
                                            QPageSize::ExactMatch),
                                  landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        setColorMode(target.colorMode());
        setPageRanges(target.pageRanges());
        setPageOrder(target.pageOrder());
        setCollateCopies(target.collateCopies());
        // A printer that makes its copies itself gets each page once.
        setCopyCount(target.supportsMultipleCopies() ? 1 : target.copyCount());
    }

    QPaintEngine* paintEngine() const override { return &capture; }
    mutable PageCapture capture;
};

// Lays the pages into the printer's printable area, one a sheet.
bool printPages(const std::vector<QImage>& pages, QPrinter& printer)
{
    if (pages.empty())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF area(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage())
            return false;
        const QSizeF size = QSizeF(pages[i].size()).scaled(area.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(area.topLeft(), size), pages[i]);
    }
    return painter.end();
}

// Keeps a printer alive until a print that outlasted its wait has finished with it.
void keepUntilPrinted(QWebEngineView* view, std::unique_ptr<QPrinter> printer)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    QPrinter* orphan = printer.release();
    *connection = QObject::connect(view, &QWebEngineView::printFinished, view, [orphan, connection] {
        QObject::disconnect(*connection);
        delete orphan;
    });
}

std::unique_ptr<QPrinter> makePrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setResolution(printResolution);
    return printer;
}

}  // namespace

WebBrowser::WebBrowser(QWidget* parent)
    : QWidget(parent)
    , view_(new QWebEngineView(this))
    , startTimer_(new QTimer(this))
{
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
    connect(view_, &QWebEngineView::printFinished, this, [this] { printing_ = false; });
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

bool WebBrowser::enginePrint(QPrinter& printer)
{
    auto pending = std::make_shared<Pending>();
    const auto connection = connect(view_, &QWebEngineView::printFinished, this,
                                    [pending](bool success) { pending->finish(success); });
    printing_ = true;
    view_->print(&printer);
    const bool finished = waitFor(*pending, printTimeoutMs);
    disconnect(connection);
    return finished && pending->ok;
}

bool WebBrowser::printOn(QPrinter& printer)
{
    if (printing_ || !waitForLoad())
        return false;
    auto capture = std::make_unique<CapturePrinter>(printer);
    if (!enginePrint(*capture)) {
        if (printing_)
            keepUntilPrinted(view_, std::move(capture));
        return false;
    }
    std::vector<QImage> pages = capture->capture.takePages();
    // The capture rests on how the engine paints (one picture a page). An engine that paints
    // otherwise leaves it empty: it then prints on the printer itself, as it lays pages out.
    if (pages.empty())
        return enginePrint(printer);
    return printPages(pages, printer);
}

WebBrowser::Outcome WebBrowser::print()
{
    std::unique_ptr<QPrinter> printer = makePrinter();
    if (!platform().askPrinter(this, *printer))
        return Outcome::Cancelled;
    const bool printed = printOn(*printer);
    if (printing_)
        keepUntilPrinted(view_, std::move(printer));
    return printed ? Outcome::Done : Outcome::Failed;
}

bool WebBrowser::printPreview()
{
    std::unique_ptr<QPrinter> printer = makePrinter();
    bool painted = true;
    platform().showPrintPreview(this, *printer, [this, &painted](QPrinter* target) {
        if (!printOn(*target))
            painted = false;
    });
    if (printing_)
        keepUntilPrinted(view_, std::move(printer));
    return painted;
}

QByteArray WebBrowser::pdfBytes()
{
    if (printing_ || view_->url().isEmpty() || !waitForLoad())
        return {};
    auto pending = std::make_shared<Pending>();
    QPointer<WebBrowser> self(this);
    printing_ = true;
    view_->page()->printToPdf(
        [pending, self](const QByteArray& data) {
            if (self)
                self->printing_ = false;
            pending->data = data;
            pending->finish(!data.isEmpty());
        },
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                    QPageLayout::Millimeter));
    if (!waitFor(*pending, pdfTimeoutMs) || !pending->ok)
        return {};
    return pending->data;
}

SaveResult WebBrowser::writeFile(const QString& path, const QByteArray& bytes)
{
    // Saved as every file the user asks for is, so a failed write leaves the old file whole.
    const std::filesystem::path target(QFile::encodeName(path).toStdString());
    return writeFileAtomically(target, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool WebBrowser::printToPdf(const QString& path)
{
    const QByteArray pdf = pdfBytes();
    return !pdf.isEmpty() && writeFile(path, pdf).inPlace();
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
        return SaveAsResult{SaveAsResult::Ending::Written, writeFile(target, bytes)};
    };
    if (target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        const QByteArray pdf = pdfBytes();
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
