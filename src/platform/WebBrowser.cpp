#include "platform/WebBrowser.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPageLayout>
#include <QPageRanges>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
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

#include <algorithm>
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

// A printed page is drawn as one picture at the printer's resolution; 1200 dpi would take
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

// Export's PDF: A4 upright, whatever printer is set up.
QPageLayout exportLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

// The copies the program itself draws: a printer that makes its copies itself gets each page once.
int copiesToDraw(const QPrinter& printer)
{
    return printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
}

// A print to a file, which the program writes itself.
bool printsToFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// A PDF file that takes each page once, in order and in colour: the engine's PDF is that file,
// text and all.
bool takesThePdfAsItIs(const QPrinter& printer)
{
    return printsToFile(printer) && copiesToDraw(printer) == 1 && printer.pageOrder() == QPrinter::FirstPageFirst &&
           printer.colorMode() == QPrinter::Color;
}

// Reads back a PDF the engine made; false when it cannot be read or has no page.
bool loadPdf(QPdfDocument& document, QBuffer& buffer, const QByteArray& pdf)
{
    buffer.setData(pdf);
    if (pdf.isEmpty() || !buffer.open(QIODevice::ReadOnly))
        return false;
    document.load(&buffer);
    return document.status() == QPdfDocument::Status::Ready && document.pageCount() > 0;
}

// The page ranges, kept to the pages 1 to pageCount.
QPageRanges keptTo(const QPageRanges& ranges, int pageCount)
{
    QPageRanges kept;
    for (const QPageRanges::Range& range : ranges.toRangeList())
        if (range.from <= pageCount)
            kept.addRange(range.from, std::min(range.to, pageCount));
    return kept;
}

// The pages (from 0) the ranges name; all of them for no range.
std::vector<int> pagesOf(const QPageRanges& ranges, int pageCount)
{
    std::vector<int> pages;
    for (const QPageRanges::Range& range : ranges.isEmpty() ? QList{QPageRanges::Range{1, pageCount}}
                                                            : ranges.toRangeList())
        for (int page = range.from; page <= range.to; ++page)
            pages.push_back(page - 1);
    return pages;
}

// Draws the chosen pages (from 0) of a PDF laid out for the printer's page layout on `device`
// (the printer, or a PDF of the same layout), one a sheet, each as one picture at the printer's
// resolution.
bool drawPages(QPdfDocument& document, const std::vector<int>& chosen, const QPrinter& printer,
               QPagedPaintDevice& device)
{
    // The engine laid each page on the whole sheet, its content inside the margins. That part,
    // the printable area, is rendered at the size it has on the printer and drawn where the
    // painter has its origin.
    const QPageLayout layout = printer.pageLayout();
    const int resolution = printer.resolution();
    const QRect area = layout.paintRectPixels(resolution);
    QPdfDocumentRenderOptions options;
    options.setScaledSize(layout.fullRectPixels(resolution).size());
    options.setScaledClipRect(area);
    const bool grey = printer.colorMode() == QPrinter::GrayScale;

    std::vector<int> sheets = WebBrowser::sheetOrder(static_cast<int>(chosen.size()), copiesToDraw(printer),
                                                     printer.collateCopies(),
                                                     printer.pageOrder() == QPrinter::LastPageFirst);
    for (int& sheet : sheets)
        sheet = chosen[static_cast<std::size_t>(sheet)];
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    QImage sheet;
    int drawn = -1;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        if (sheets[i] != drawn) {
            const QImage page = document.render(sheets[i], area.size(), options);
            if (page.size() != area.size())
                return false;
            // The page comes on a transparent ground; a printer takes an opaque picture best.
            sheet = QImage(area.size(), QImage::Format_RGB32);
            sheet.fill(Qt::white);
            QPainter ground(&sheet);
            ground.drawImage(0, 0, page);
            ground.end();
            if (grey)
                sheet = sheet.convertToFormat(QImage::Format_Grayscale8);
            drawn = sheets[i];
        }
        painter.drawImage(QPoint(0, 0), sheet);
    }
    return painter.end();
}

// The pages drawn as on the printer, into a PDF of the printer's page layout.
QByteArray drawnPdf(QPdfDocument& document, const std::vector<int>& chosen, const QPrinter& printer)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    QPdfWriter writer(&buffer);
    writer.setPageLayout(printer.pageLayout());
    writer.setResolution(printer.resolution());
    writer.setCreator(printer.creator());
    writer.setTitle(printer.docName());
    if (!drawPages(document, chosen, printer, writer))
        return {};
    buffer.close();
    return pdf;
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

std::vector<int> WebBrowser::sheetOrder(int pageCount, int copies, bool collate, bool lastPageFirst)
{
    std::vector<int> pages;
    for (int i = 0; i < pageCount; ++i)
        pages.push_back(lastPageFirst ? pageCount - 1 - i : i);
    copies = std::max(copies, 1);
    std::vector<int> sheets;
    if (collate) {
        for (int copy = 0; copy < copies; ++copy)
            sheets.insert(sheets.end(), pages.begin(), pages.end());
    } else {
        for (int page : pages)
            sheets.insert(sheets.end(), static_cast<std::size_t>(copies), page);
    }
    return sheets;
}

PrintResult WebBrowser::printOn(QPrinter& printer)
{
    const PrintResult notMade{.ending = PrintResult::Ending::PagesNotMade};
    const QPageLayout layout = printer.pageLayout();
    const QByteArray whole = pdfBytes(layout, {});
    QBuffer buffer;
    QPdfDocument document;
    if (!loadPdf(document, buffer, whole))
        return notMade;
    // The range kept to the pages there are: the engine would print every page for a range that
    // names none of them. When none is left, nothing is printed.
    const QPageRanges ranges = keptTo(printer.pageRanges(), document.pageCount());
    if (!printer.pageRanges().isEmpty() && ranges.isEmpty())
        return notMade;
    const std::vector<int> chosen = pagesOf(ranges, document.pageCount());
    if (!printsToFile(printer))
        return drawPages(document, chosen, printer, printer) ? PrintResult{.ending = PrintResult::Ending::Printed}
                                                             : notMade;

    // A file is written as every file the user asks for is, whole or not at all. Taken as it
    // is, it is the engine's own PDF of the chosen pages, which keeps their text.
    const QByteArray file = !takesThePdfAsItIs(printer) ? drawnPdf(document, chosen, printer)
                            : ranges.isEmpty()          ? whole
                                                        : pdfBytes(layout, ranges);
    if (file.isEmpty())
        return notMade;
    return {.ending = PrintResult::Ending::ToFile,
            .saved = writeFile(printer.outputFileName(), file),
            .file = printer.outputFileName().toStdString()};
}

PrintResult WebBrowser::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(printResolution);
    if (!platform().askPrinter(this, printer))
        return {};
    return printOn(printer);
}

PrintResult WebBrowser::printPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(printResolution);
    PrintResult shown{.ending = PrintResult::Ending::Printed};
    // Asked again whenever the user changes the page setup in the preview: the pages are laid out
    // anew for the printer as it is then. The preview's own Print asks once more, on the printer
    // the user chose there, a file perhaps.
    platform().showPrintPreview(this, printer, [this, &shown](QPrinter* target) {
        const PrintResult painted = printOn(*target);
        if (shown.ending != PrintResult::Ending::PagesNotMade)
            shown = painted;
    });
    return shown;
}

QByteArray WebBrowser::pdfBytes(const QPageLayout& layout, const QPageRanges& ranges)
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
        layout, ranges);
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
    const QByteArray pdf = pdfBytes(exportLayout(), {});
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
