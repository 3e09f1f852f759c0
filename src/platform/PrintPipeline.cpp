#include "platform/PrintPipeline.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageRanges>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryFile>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string_view>

#include "core/files/AtomicFile.h"
#include "core/files/FileSizeLimit.h"
#include "core/files/PageError.h"

namespace kvq {

namespace {

// 1200 dpi would take half a gigabyte a page.
constexpr int printResolution = 300;
// A preview zoomed out further still shows its pages no worse than this.
constexpr int leastPreviewResolution = 24;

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

// The resolution the pages are drawn at: the printer's, or for a preview, which keeps a picture of
// every page it shows, the preview's, at a zoom of 1 the screen's.
int drawingResolution(const QPrinter& printer, int shownResolution)
{
    if (!paintsPreview(printer))
        return printer.resolution();
    if (shownResolution <= 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        shownResolution = screen ? qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio()) : 96;
    }
    return previewDrawingResolution(printer, shownResolution);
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

// A page (from 0) rendered as an opaque picture of the given size; null when it could not be.
QImage renderedPage(QPdfDocument& document, int page, QSize size, const QPdfDocumentRenderOptions& options, bool grey)
{
    const QImage rendered = document.render(page, size, options);
    if (rendered.size() != size)
        return {};
    // The page comes on a transparent ground; a printer takes an opaque picture best.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter ground(&picture);
    ground.drawImage(0, 0, rendered);
    ground.end();
    return grey ? picture.convertToFormat(QImage::Format_Grayscale8) : picture;
}

// Draws the chosen pages (from 0) of a PDF laid out for the printer's page layout on `device`
// (the printer, or a PDF of the same layout), one a sheet, each as one picture.
bool drawPages(QPdfDocument& document, const std::vector<int>& chosen, const QPrinter& printer,
               QPagedPaintDevice& device, int shownResolution = 0)
{
    // The engine laid each page on the whole sheet, its content inside the margins. That part, the
    // printable area, is rendered and drawn where the painter has its origin, at the printable
    // area's size on the printer.
    const QPageLayout layout = printer.pageLayout();
    const QRect area(QPoint(0, 0), layout.paintRectPixels(printer.resolution()).size());
    const int resolution = drawingResolution(printer, shownResolution);
    const QRect rendered = layout.paintRectPixels(resolution);
    QPdfDocumentRenderOptions options;
    options.setScaledSize(layout.fullRectPixels(resolution).size());
    options.setScaledClipRect(rendered);
    const bool grey = printer.colorMode() == QPrinter::GrayScale;

    std::vector<int> sheets = sheetOrder(static_cast<int>(chosen.size()), copiesToDraw(printer),
                                         printer.collateCopies(), printer.pageOrder() == QPrinter::LastPageFirst);
    std::map<int, int> sheetsLeft;
    for (int& sheet : sheets) {
        sheet = chosen[static_cast<std::size_t>(sheet)];
        ++sheetsLeft[sheet];
    }
    // A page is rendered once and kept while a later sheet shows it: a PDF then holds its picture
    // once, however many copies show it.
    std::map<int, QImage> pictures;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        const int page = sheets[i];
        auto picture = pictures.find(page);
        if (picture == pictures.end()) {
            QImage drawn = renderedPage(document, page, rendered.size(), options, grey);
            if (drawn.isNull())
                return false;
            picture = pictures.emplace(page, std::move(drawn)).first;
        }
        if (picture->second.size() == area.size())
            painter.drawImage(area.topLeft(), picture->second);
        else
            painter.drawImage(QRectF(area), picture->second);
        if (--sheetsLeft[page] == 0)
            pictures.erase(picture);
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

// Whether the sheets a printer is about to get fit in a file under `limit`, as the toolkit spools
// them before it sends them: drawn the same way into a PDF file of the printer's settings, which
// meets the limit as the spool file would. Unknown, when no such file can be made, counts as fits.
bool spoolFits(QPdfDocument& document, const std::vector<int>& chosen, const QPrinter& printer, std::uint64_t limit)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/kvq-print-XXXXXX.pdf"));
    if (!file.open())
        return true;
    file.close();
    QPrinter spool(QPrinter::HighResolution);
    spool.setOutputFormat(QPrinter::PdfFormat);
    spool.setOutputFileName(file.fileName());
    spool.setPageLayout(printer.pageLayout());
    spool.setResolution(printer.resolution());
    spool.setColorMode(printer.colorMode());
    spool.setDocName(printer.docName());
    spool.setCreator(printer.creator());
    if (!drawPages(document, chosen, printer, spool))
        return true;
    // A file cut at the limit is as long as the limit.
    return static_cast<std::uint64_t>(QFileInfo(file.fileName()).size()) < limit;
}

}  // namespace

SaveResult saveFile(const QString& path, const QByteArray& bytes)
{
    const std::filesystem::path target(QFile::encodeName(path).toStdString());
    return writeFileAtomically(target, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::unique_ptr<QPrinter> newPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setResolution(printResolution);
    return printer;
}

bool paintsPreview(const QPrinter& printer)
{
    // A preview records the pages it shows through a picture engine; a printer or a file paints
    // through its own.
    const QPaintEngine* engine = printer.paintEngine();
    return engine && engine->type() == QPaintEngine::Picture;
}

int previewDrawingResolution(const QPrinter& printer, int shownResolution)
{
    return std::min(printer.resolution(), std::max(leastPreviewResolution, shownResolution));
}

std::vector<int> sheetOrder(int pageCount, int copies, bool collate, bool lastPageFirst)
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

PrintResult printPages(QPrinter& printer, const PageLayOut& layOut, int shownResolution)
{
    const PrintResult notMade{.ending = PrintResult::Ending::PagesNotMade};
    const QPageLayout layout = printer.pageLayout();
    const QByteArray whole = layOut(layout, {});
    QBuffer buffer;
    QPdfDocument document;
    if (!loadPdf(document, buffer, whole))
        return notMade;
    // The range kept to the pages there are: the engine would print every page for a range that
    // names none of them.
    const int pageCount = document.pageCount();
    const QPageRanges asked = printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
    const QPageRanges ranges = keptTo(asked, pageCount);
    if (!asked.isEmpty() && ranges.isEmpty())
        return {.ending = PrintResult::Ending::BeyondTheReport, .pageCount = pageCount};
    const std::vector<int> chosen = pagesOf(ranges, pageCount);
    // A spool file cut at the file-size limit would be sent as it is, cut.
    if (const std::optional<std::uint64_t> limit = fileSizeLimit();
        limit && !paintsPreview(printer) && !printsToFile(printer) && !spoolFits(document, chosen, printer, *limit))
        return {.ending = PrintResult::Ending::PagesNotMade, .notMadeBecause = PageError::jobOverFileSizeLimit};
    if (paintsPreview(printer) || !printsToFile(printer))
        return drawPages(document, chosen, printer, printer, shownResolution)
                   ? PrintResult{.ending = PrintResult::Ending::Printed}
                   : notMade;

    // A file is written as every file the user asks for is, whole or not at all. Taken as it
    // is, it is the engine's own PDF of the chosen pages, which keeps their text.
    const QByteArray file = !takesThePdfAsItIs(printer) ? drawnPdf(document, chosen, printer)
                            : ranges.isEmpty()          ? whole
                                                        : layOut(layout, ranges);
    if (file.isEmpty())
        return notMade;
    return {.ending = PrintResult::Ending::ToFile,
            .saved = saveFile(printer.outputFileName(), file),
            .file = printer.outputFileName().toStdString()};
}

}  // namespace kvq
