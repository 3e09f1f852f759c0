// The print preview of a page through the web-browser control: the page laid out by the engine
// drawn as sharp as the preview shows it, at what that costs, and the preview's own Print.
#include <QDeadlineTimer>
#include <QFile>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <malloc.h>

#include <functional>
#include <memory>

#include "PictureMeasures.h"
#include "PrintFixture.h"
#include "PrintedPdf.h"
#include "RecordingPrinter.h"
#include "ReportPages.h"
#include "ReportSheets.h"
#include "platform/PreviewRedrawer.h"
#include "platform/PrintPipeline.h"
#include "platform/QtPlatform.h"
#include "platform/WebBrowser.h"

using kvq::WebBrowser;
using namespace kvq::test;

namespace {

// The resident memory of this process, in bytes.
qint64 residentBytes()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// How many pixels across a point of the screen is in this run: QT_SCALE_FACTOR, 1 where unset.
int screenScale()
{
    bool set = false;
    const int scale = qEnvironmentVariableIntValue("QT_SCALE_FACTOR", &set);
    return set ? scale : 1;
}

// Whether a preview paints nothing over a few of its redrawer's settle periods.
bool staysUnpainted(QPrintPreviewWidget& preview)
{
    QSignalSpy painted(&preview, &QPrintPreviewWidget::paintRequested);
    return !painted.wait(4 * kvq::PreviewRedrawer::settleMs);
}

// Waits until a preview has its pages drawn for its zoom: it paints nothing more over a few settle
// periods. False when it still paints after half a minute.
bool settles(QPrintPreviewWidget& preview)
{
    const QDeadlineTimer deadline(30'000);
    while (!deadline.hasExpired())
        if (staysUnpainted(preview))
            return true;
    return false;
}

// The share of the paper a preview shows that is inked: its dark pixels on the lines and columns
// that show paper (a white pixel), which leaves out the shadows beside and below the pages.
qreal inkOnPaper(const QImage& shown)
{
    const QImage grey = shown.convertToFormat(QImage::Format_Grayscale8);
    QList<bool> paperLines(grey.height(), false);
    QList<bool> paperColumns(grey.width(), false);
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            if (grey.constScanLine(y)[x] > 250) {
                paperLines[y] = true;
                paperColumns[x] = true;
            }
        }
    }
    qint64 paper = 0;
    qint64 dark = 0;
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            if (paperLines[y] && paperColumns[x]) {
                ++paper;
                dark += grey.constScanLine(y)[x] < 128;
            }
        }
    }
    return paper > 0 ? qreal(dark) / paper : 0;
}
}  // namespace

class PrintPreviewTest : public QObject, private PrintFixture {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY(kvq::test::saveRedLayer(path("layer.png")));
    }

    void init() { platform_.reset(); }

    // A preview draws its pages at about the screen's resolution, the page laid out anew for each page
    // setup; the printer it prints on from its own Print gets them at 300 dots an inch.
    void previewShowsThePageAsPrinted()
    {
        // A block coloured by its CSS background only, which prints when element backgrounds do.
        const QString page = writePage(
            "preview.htm", "<html><body><img src=\"" + path("layer.png").toUtf8() +
                               "\" style=\"position:absolute;filter:alpha(opacity=35); left:80; top:300; z-index:-5\""
                               " width=\"510\" height=\"250\"><div style=\"position:absolute; left:20px; top:100px;"
                               " width:100px; height:100px; background:#0000ff\"></div></body></html>");
        const QString before = writePage("before.htm", reportPage({}, "before"));
        auto browser = makeBrowser();
        QVERIFY(shows(*browser, before));
        // The page is previewed right after it was asked for, as when a worksheet has just rewritten
        // its report: the preview waits for it rather than showing the page before.
        browser->navigateToFile(page);
        QVERIFY(browser->isLoading());

        // A preview paints again whenever its settings change: here upright, then turned on its side,
        // and once on a file, from its own Print, in grey, so that the pages are drawn.
        RecordingEngine engine(true);
        RecordingPrinter preview(engine);
        const std::unique_ptr<QPrinter> pdfPrinter = kvq::newPrinter();
        pdfPrinter->setOutputFormat(QPrinter::PdfFormat);
        pdfPrinter->setOutputFileName(path("preview.pdf"));
        pdfPrinter->setColorMode(QPrinter::GrayScale);
        platform_.previewScript = [&](QPrinter&, const kvq::PreviewPaint& paint) {
            paint(&preview, 0);
            preview.setPageOrientation(QPageLayout::Landscape);
            paint(&preview, 150);
            paint(pdfPrinter.get(), 150);
        };
        const kvq::PreviewResult previewed = browser->printPreview(jobName);
        QCOMPARE(previewed.ending, kvq::PreviewResult::Ending::Shown);
        QCOMPARE(outcomeOf(previewed.printed), Outcome::Written);
        QCOMPARE(platform_.previewCalls, 1);
        QCOMPARE(pictureSizes(path("preview.pdf")),
                 QList<QSize>{pdfPrinter->pageLayout().paintRectPixels(printResolution).size()});

        // Painted by the time the callback returned, as a preview needs it, each time as one picture
        // of the printable area at the resolution the preview shows it at (the screen's where it does
        // not say), laid over the printable area, where the painter's origin is.
        // The screen's: 96 dots an inch, as main sets it, each of them screenScale pixels across.
        const int screenResolution = 96 * screenScale();
        QCOMPARE(engine.drawn.size(), 2);
        QPageLayout layout = preview.pageLayout();
        for (int i = 0; i < 2; ++i) {
            const RecordingEngine::Drawn& drawn = engine.drawn.at(i);
            layout.setOrientation(i == 0 ? QPageLayout::Portrait : QPageLayout::Landscape);
            QCOMPARE(drawn.picture.size(), layout.paintRectPixels(i == 0 ? screenResolution : 150).size());
            QCOMPARE(drawn.target, QRectF(QPointF(0, 0), QSizeF(layout.paintRectPixels(printResolution).size())));
            // The red picture layer behind the page at 35 percent, and the blue block square, at its
            // size.
            const qreal scale = drawn.picture.width() / qreal(layout.paintRectPixels(96).width());
            int pink = 0;
            QRect blue;
            for (int y = 0; y < drawn.picture.height(); ++y) {
                for (int x = 0; x < drawn.picture.width(); ++x) {
                    const QColor c = drawn.picture.pixelColor(x, y);
                    pink += c.red() > 245 && qAbs(c.green() - 166) < 8 && qAbs(c.blue() - 166) < 8;
                    if (c.red() < 10 && c.green() < 10 && c.blue() > 245)
                        blue |= QRect(x, y, 1, 1);
                }
            }
            QVERIFY2(pink > 2'000 * scale * scale, qPrintable(QString("pink pixels: %1").arg(pink)));
            QVERIFY2(qAbs(blue.width() - 100 * scale) <= 2 && qAbs(blue.height() - 100 * scale) <= 2,
                     qPrintable(QString("blue block %1 x %2 pixels").arg(blue.width()).arg(blue.height())));
        }
    }

    // The preview the program shows, the toolkit's dialog, costs what its pages cost at the resolution
    // it shows them at: as it opens, about what they cost on the screen, well under what they would
    // cost drawn at the screen's resolution whatever the zoom; zoomed to 400 %, what they cost at the
    // printer's 300 dots an inch, where it stops.
    void previewCostsWhatItShows()
    {
        const int scale = screenScale();
        auto browser = makeBrowser();
        QVERIFY(showsGolden(*browser, "busy_fourleg_zh.htm"));
        kvq::QtPlatform desktop;
        bool measured = false;
        int pages = 0;
        qreal openingZoom = 0;
        int openingResolution = 0;
        qint64 before = 0;
        qint64 opened = 0;
        qint64 zoomed = 0;
        QPageLayout layout;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            watch.stop();
            [&] {
                auto* preview = dialog->findChild<QPrintPreviewWidget*>();
                QVERIFY(preview);
                auto* redrawer = preview->findChild<kvq::PreviewRedrawer*>();
                QVERIFY(redrawer);
                QTRY_VERIFY(preview->pageCount() > 0);
                QVERIFY2(settles(*preview), "still painting after half a minute");
                pages = preview->pageCount();
                if (!measured)
                    return;
                opened = residentBytes();
                openingZoom = preview->zoomFactor();
                openingResolution = redrawer->drawnResolution();
                preview->setZoomFactor(4);
                QTRY_COMPARE(redrawer->drawnResolution(), printResolution);
                QVERIFY2(settles(*preview), "still painting after half a minute");
                zoomed = residentBytes();
            }();
            dialog->reject();
        });
        platform_.previewScript = [&](QPrinter& printer, const kvq::PreviewPaint& paint) {
            layout = printer.pageLayout();
            watch.start();
            desktop.showPrintPreview(browser.get(), printer, paint);
        };
        // Once for what the first preview starts; then measured.
        QCOMPARE(browser->printPreview(jobName).ending, kvq::PreviewResult::Ending::Shown);
        measured = true;
        before = residentBytes();
        QCOMPARE(browser->printPreview(jobName).ending, kvq::PreviewResult::Ending::Shown);
        QCOMPARE(pages, 2);
        QVERIFY(opened > 0 && zoomed > 0);

        // What the two pages' pictures take at a resolution: the printable area, 4 bytes a pixel.
        const auto pictures = [&](int resolution) {
            const QSize area = layout.paintRectPixels(resolution).size();
            return 2 * qint64(area.width()) * area.height() * 4;
        };
        const QString figures =
            QString("the preview took %1 MB as it opened at a zoom of %2, drawn at %3 dots an inch (its pictures "
                    "%4 MB), and %5 MB at 400 %, drawn at 300 (its pictures %6 MB)")
                .arg((opened - before) / 1e6, 0, 'f', 1)
                .arg(openingZoom, 0, 'f', 3)
                .arg(openingResolution)
                .arg(pictures(openingResolution) / 1e6, 0, 'f', 1)
                .arg((zoomed - before) / 1e6, 0, 'f', 1)
                .arg(pictures(printResolution) / 1e6, 0, 'f', 1);
        qInfo("%s", qPrintable(figures));
        // Opened smaller than the paper: drawn coarser than the screen, well under what the pages
        // drawn at the screen's resolution alone would take.
        QVERIFY2(openingZoom < 0.8, qPrintable(figures));
        QVERIFY2(opened - before < pictures(96 * scale) * 3 / 4, qPrintable(figures));
        // At 400 %: the pictures at 300 dots an inch, once, and little besides.
        QVERIFY2(zoomed - before > pictures(printResolution) * 3 / 4, qPrintable(figures));
        QVERIFY2(zoomed - before < pictures(printResolution) * 5 / 4, qPrintable(figures));
    }

    // Zoomed, the preview is as sharp as the screen shows it, from the smallest zoom up to the
    // printer's resolution: the pages are drawn again at the resolution the zoom shows them at, from
    // the page as laid out for the preview; once drawn for a zoom, they are not drawn again.
    void previewIsAsSharpAsItShows()
    {
        // This run's screen: 96 dots an inch, as main sets it, each of them `scale` pixels across.
        const int scale = screenScale();
        QVERIFY2(scale == 1 || scale == 2, qPrintable(QString::number(scale)));
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), qreal(scale));
        auto browser = makeBrowser();
        QVERIFY(showsGolden(*browser, "busy_fourleg_en.htm"));
        const QString otherPage = writePage("red and blue.htm", colouredPages());
        platform_.previewScript = [&](QPrinter& printer, const kvq::PreviewPaint& paint) {
            QPrintPreviewWidget widget(&printer);
            kvq::PreviewRedrawer redrawer(widget, printer, paint);
            widget.resize(700, 700);
            widget.show();
            QTRY_COMPARE(widget.pageCount(), 2);
            QCOMPARE(widget.logicalDpiY(), 96);
            // Opened to show the whole page: drawn no coarser than shown.
            const qreal opened = widget.zoomFactor() * 96 * scale;
            QVERIFY2(redrawer.drawnResolution() >= opened - 0.01,
                     qPrintable(QString("drawn at %1, shown at %2").arg(redrawer.drawnResolution()).arg(opened)));
            QWidget* view = widget.findChild<QGraphicsView*>()->viewport();

            // Zoomed out as far as a preview draws at its least, 24 dots an inch, then in to 96 of the
            // screen's pixels an inch: at first the pages drawn before, enlarged four times, blurred;
            // then drawn again, as sharp as the screen at that zoom.
            widget.setZoomFactor(0.1);
            QTRY_COMPARE(redrawer.drawnResolution(), 24);
            widget.setZoomFactor(1.0 / scale);
            const QImage enlarged = view->grab().toImage();
            QTRY_COMPARE(redrawer.drawnResolution(), 96);
            const QImage drawnAgain = view->grab().toImage();
            QVERIFY2(
                sharpness(drawnAgain) > 1.5 * sharpness(enlarged),
                qPrintable(QString("sharpness %1, enlarged %2").arg(sharpness(drawnAgain)).arg(sharpness(enlarged))));
            QVERIFY2(staysUnpainted(widget), "painted again at a zoom it was drawn for");

            // Zoomed in: drawn finer, up to the printer's 300 dots an inch; out: coarser again. Each
            // zoom's pages drawn once.
            struct Step {
                qreal zoom;
                int drawn[2];  // on a screen of 1 and of 2 pixels a point
            };
            for (const Step& step : {Step{1.5, {144, 288}}, Step{4, {300, 300}}, Step{0.5, {48, 96}}}) {
                widget.setZoomFactor(step.zoom);
                QTRY_COMPARE(redrawer.drawnResolution(), step.drawn[scale - 1]);
                QVERIFY2(staysUnpainted(widget), qPrintable(QString("painted again at a zoom of %1").arg(step.zoom)));
            }

            // Drawn again, not laid out again: another page shown meanwhile does not come into it. The
            // report is there, its ink on the paper, and no red or blue.
            QVERIFY(shows(*browser, otherPage));
            widget.setZoomFactor(1);
            QTRY_COMPARE(redrawer.drawnResolution(), 96 * scale);
            QCOMPARE(widget.pageCount(), 2);
            const QImage shown = view->grab().toImage();
            QCOMPARE(colourOf(shown), QString("?"));
            const qreal ink = inkOnPaper(shown);
            QVERIFY2(ink > 0.005, qPrintable(QString("ink on %1 of the paper shown").arg(ink)));
        };
        QCOMPARE(browser->printPreview(jobName).ending, kvq::PreviewResult::Ending::Shown);
    }

    // The toolkit's preview dialog, as the program shows it, has its pages drawn again when zoomed.
    // Each painting is told the resolution the preview shows the paper at, never left to the
    // screen's, and a repaint paints the pages once.
    void theToolkitsPreviewDialogFollowsItsZoom()
    {
        const int scale = screenScale();
        kvq::QtPlatform desktop;
        const std::unique_ptr<QPrinter> printer = kvq::newPrinter();
        QList<int> shownResolutions;  // what each painting was told
        bool came = false;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            watch.stop();
            came = true;
            [&] {
                auto* preview = dialog->findChild<QPrintPreviewWidget*>();
                QVERIFY(preview);
                QTRY_COMPARE(preview->pageCount(), 2);
                QVERIFY2(settles(*preview), "still painting after half a minute");
                preview->setZoomFactor(2);
                QTRY_COMPARE(shownResolutions.last(), 192 * scale);
                QVERIFY2(settles(*preview), "still painting after half a minute");
                const qsizetype painted = shownResolutions.size();
                preview->updatePreview();
                QCOMPARE(shownResolutions.size(), painted + 1);
                QCOMPARE(preview->pageCount(), 2);
            }();
            dialog->reject();
        });
        watch.start();
        desktop.showPrintPreview(nullptr, *printer, [&](QPrinter* target, int shownResolution) {
            kvq::printPages(*target, colouredLayOut(2), shownResolution);
            shownResolutions << shownResolution;
        });
        QVERIFY(came);
        QVERIFY(shownResolutions.size() >= 2);
        QStringList told;
        for (int shownResolution : shownResolutions)
            told << QString::number(shownResolution);
        QVERIFY2(!shownResolutions.contains(0), qPrintable("painted for " + told.join(", ")));
    }

    // A print job is named as the caller names it, what the page is: in the print dialog and the
    // preview, and in a file drawn for it.
    void namesThePrintJob()
    {
        const QString page = writePage("named.htm", colouredPages());
        auto browser = makeBrowser();
        QVERIFY(shows(*browser, page));
        platform_.printJobNames.clear();
        const QString named = QString::fromUtf8("十字路口 1.KVQ");
        const QString file = path("named.pdf");
        platform_.printFile = file;
        platform_.printerAnswers = {true};
        platform_.printerSetup = [](QPrinter& printer) { printer.setCopyCount(2); };
        QCOMPARE(outcomeOf(browser->print(named)), Outcome::Written);
        const QString info = QString::fromUtf8(poppler("pdfinfo", {file}).value_or(QByteArray()));
        const QRegularExpression title("^Title:\\s+" + QRegularExpression::escape(named) + "$",
                                       QRegularExpression::MultilineOption);
        QVERIFY2(title.match(info).hasMatch(), qPrintable(info));

        RecordingEngine engine(true);
        RecordingPrinter preview(engine);
        platform_.printerSetup = nullptr;
        platform_.previewScript = [&](QPrinter& printer, const kvq::PreviewPaint& paint) {
            QCOMPARE(printer.docName(), QString("Comparison"));
            paint(&preview, 0);
        };
        QCOMPARE(browser->printPreview("Comparison").ending, kvq::PreviewResult::Ending::Shown);
        QCOMPARE(platform_.printJobNames, (std::vector<QString>{named, "Comparison"}));
    }

    // How a preview ended: its pages shown as last laid out, apart from how a print from it ended.
    void previewSaysHowItEnded()
    {
        const QString page = writePage("coloured.htm", colouredPages());
        auto browser = makeBrowser();
        RecordingEngine engine(true);
        RecordingPrinter preview(engine);
        QPrinter file;
        file.setOutputFormat(QPrinter::PdfFormat);

        // Nothing to lay out: not made. Nothing at first, then the page, as when the user changes the
        // page setup: shown.
        platform_.previewScript = [&](QPrinter&, const kvq::PreviewPaint& paint) { paint(&preview, 0); };
        kvq::PreviewResult previewed = browser->printPreview(jobName);
        QCOMPARE(previewed.ending, kvq::PreviewResult::Ending::PagesNotMade);
        QCOMPARE(outcomeOf(previewed.printed), Outcome::Cancelled);
        platform_.previewScript = [&](QPrinter&, const kvq::PreviewPaint& paint) {
            paint(&preview, 0);
            QVERIFY(shows(*browser, page));
            paint(&preview, 0);
        };
        previewed = browser->printPreview(jobName);
        QCOMPARE(previewed.ending, kvq::PreviewResult::Ending::Shown);
        QCOMPARE(outcomeOf(previewed.printed), Outcome::Cancelled);

        // Printed from the preview: pages beyond the report, or a file that cannot be written, while
        // the preview itself was shown.
        const auto printFromPreview = [&](const std::function<void()>& setUp) {
            platform_.previewScript = [&](QPrinter&, const kvq::PreviewPaint& paint) {
                paint(&preview, 0);
                setUp();
                paint(&file, 0);
            };
            return browser->printPreview(jobName);
        };
        previewed = printFromPreview([&] {
            file.setOutputFileName(path("range.pdf"));
            file.setPrintRange(QPrinter::PageRange);
            file.setFromTo(3, 3);
        });
        QCOMPARE(previewed.ending, kvq::PreviewResult::Ending::Shown);
        QCOMPARE(outcomeOf(previewed.printed), Outcome::BeyondTheReport);
        QCOMPARE(previewed.printed.pageCount, 2);
        QVERIFY(!QFile::exists(path("range.pdf")));

        // Pages 2 to 2, one copy in colour: the engine's PDF of that page alone, not the whole
        // report the preview shows.
        previewed = printFromPreview([&] {
            file.setOutputFileName(path("page 2.pdf"));
            file.setPrintRange(QPrinter::PageRange);
            file.setFromTo(2, 2);
            file.setCopyCount(1);
            file.setColorMode(QPrinter::Color);
        });
        QCOMPARE(previewed.ending, kvq::PreviewResult::Ending::Shown);
        QCOMPARE(outcomeOf(previewed.printed), Outcome::Written);
        QCOMPARE(pageCount(path("page 2.pdf")), 1);
        QCOMPARE(colourOf(sheetOf(path("page 2.pdf"), 1, 18)), QString("B"));

        previewed = printFromPreview([&] {
            file.setPrintRange(QPrinter::AllPages);
            file.setOutputFileName(path("missing folder/printed.pdf"));
        });
        QCOMPARE(previewed.ending, kvq::PreviewResult::Ending::Shown);
        QCOMPARE(outcomeOf(previewed.printed), Outcome::NotWritten);
        QCOMPARE(QString::fromStdString(previewed.printed.file), path("missing folder/printed.pdf"));
    }
};

int main(int argc, char** argv)
{
    // Large blocks of memory go back to the system when they are freed, from the start, so that no
    // freed block is there to be taken again unseen when the preview's memory is measured.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    PrintPreviewTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "PrintPreviewTest.moc"
