// Printing a page through the web-browser control: the engine lays the page out as a PDF, and the
// pages chosen are printed, drawn into a preview or written to the file printed to.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

#include "FrameFixture.h"
#include "PageScript.h"
#include "PictureMeasures.h"
#include "PrintFixture.h"
#include "PrintedPdf.h"
#include "RecordingPrinter.h"
#include "ReportPages.h"
#include "ReportSheets.h"
#include "platform/PrintPipeline.h"
#include "platform/WebBrowser.h"

using kvq::WebBrowser;
using namespace kvq::test;

namespace {

// What the screen shows of a page: where the view is scrolled to, how far it could be, and the box
// of every element.
QString screenLayout(WebBrowser& browser)
{
    return evaluate(browser, R"js(
        (function () {
            var shown = [window.scrollX + ',' + window.scrollY,
                         document.documentElement.scrollWidth + ',' + document.documentElement.scrollHeight];
            var elements = document.getElementsByTagName('*');
            for (var i = 0; i < elements.length; ++i) {
                var box = elements[i].getBoundingClientRect();
                shown.push(elements[i].tagName + ' ' + [box.left, box.top, box.width, box.height].join(','));
            }
            return shown.join(';');
        })()
    )js")
        .toString();
}

// The first thing that differs between two layouts of the screen; empty when none does.
QString changeOf(const QString& before, const QString& after)
{
    const QStringList was = before.split(';');
    const QStringList is = after.split(';');
    for (int i = 0; i < std::max(was.size(), is.size()); ++i)
        if (was.value(i) != is.value(i))
            return QString("item %1 was \"%2\", is \"%3\"").arg(i).arg(was.value(i), is.value(i));
    return {};
}

// The engine's own print of the page shown, with nothing of the program's in between.
bool enginePrints(WebBrowser& browser, const QString& file, const QPageLayout& layout)
{
    QSignalSpy done(browser.view()->page(), &QWebEnginePage::pdfPrintingFinished);
    browser.view()->page()->printToPdf(file, layout);
    return done.wait(60'000) && done.at(0).at(1).toBool();
}

}  // namespace

class PrintPipelineTest : public QObject, private PrintFixture {
    Q_OBJECT

private:
    // Prints the page shown through the print dialog, on a PDF file printer set up as `setUp` says.
    kvq::PrintResult printToFile(WebBrowser& browser, const QString& file, const std::function<void(QPrinter&)>& setUp)
    {
        platform_.printFile = file;
        QFile::remove(file);
        platform_.printerAnswers = {true};
        platform_.printerSetup = setUp;
        return browser.print(jobName);
    }

    Outcome printedToFile(WebBrowser& browser, const QString& file, const std::function<void(QPrinter&)>& setUp)
    {
        return outcomeOf(printToFile(browser, file, setUp));
    }

    // A golden report printed to a PDF file laid out as the print dialog sets it.
    struct PrintedReport {
        Outcome outcome = Outcome::NotMade;
        QString file;
        int pages = 0;
    };
    // A page of a printed file as a reader of it renders it at 2 pixels a point: how large, and where
    // its ink lies; an empty size where it could not be rendered.
    struct PrintedSheet {
        QSize size;
        QRectF ink;
    };
    // Each golden report shown once a test case, in a browser of its own, and printed from there by
    // the tests that print it as shown.
    std::map<QString, std::unique_ptr<WebBrowser>> goldenBrowsers_;
    // Each print made once a test case, and each of its pages read once, shared by the tests that
    // look at the same print: by report, paper, orientation and margins.
    std::map<QString, PrintedReport> printedReports_;
    std::map<std::pair<QString, int>, QList<PrintedWord>> printedWords_;
    std::map<std::pair<QString, int>, PrintedSheet> printedSheets_;

    // The browser that shows a golden report; null when it could not show it.
    WebBrowser* goldenShown(const QString& golden)
    {
        std::unique_ptr<WebBrowser>& browser = goldenBrowsers_[golden];
        if (!browser) {
            browser = makeBrowser();
            if (!showsGolden(*browser, golden))
                browser.reset();
        }
        return browser.get();
    }

    PrintedReport printedReport(const QString& golden, const QPageLayout& layout)
    {
        const QRectF paper = layout.fullRect(QPageLayout::Point);
        const QRectF area = layout.paintRect(QPageLayout::Point);
        const QString key = QString("%1, %2 x %3 pt, printable %4, %5, %6 x %7 pt")
                                .arg(golden)
                                .arg(paper.width(), 0, 'g', 10)
                                .arg(paper.height(), 0, 'g', 10)
                                .arg(area.left(), 0, 'g', 10)
                                .arg(area.top(), 0, 'g', 10)
                                .arg(area.width(), 0, 'g', 10)
                                .arg(area.height(), 0, 'g', 10);
        if (const auto found = printedReports_.find(key); found != printedReports_.end())
            return found->second;
        PrintedReport printed;
        printed.file = path(QString("report %1.pdf").arg(printedReports_.size() + 1));
        WebBrowser* browser = goldenShown(golden);
        if (!browser)
            return printed;
        printed.outcome =
            printedToFile(*browser, printed.file, [&](QPrinter& printer) { printer.setPageLayout(layout); });
        printed.pages = pageCount(printed.file);
        if (printed.outcome == Outcome::Written && printed.pages > 0)
            printedReports_[key] = printed;
        return printed;
    }

    // The words of a page (from 1) of a printed report.
    QList<PrintedWord> printedWords(const PrintedReport& printed, int page)
    {
        const auto key = std::make_pair(printed.file, page);
        if (const auto found = printedWords_.find(key); found != printedWords_.end())
            return found->second;
        return printedWords_[key] = words(printed.file, page);
    }

    PrintedSheet printedSheet(const PrintedReport& printed, int page)
    {
        const auto key = std::make_pair(printed.file, page);
        if (const auto found = printedSheets_.find(key); found != printedSheets_.end())
            return found->second;
        const QImage sheet = sheetOf(printed.file, page, 144);
        const PrintedSheet read{sheet.size(), inkOf(sheet)};
        if (!sheet.isNull())
            printedSheets_[key] = read;
        return read;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY(kvq::test::saveRedLayer(path("layer.png")));
    }

    void init() { platform_.reset(); }

    void printsOnlyWhenTheUserChoosesTo()
    {
        const QString page = writePage("print.htm", reportPage(path("layer.png"), "print"));
        auto browser = makeBrowser();
        QVERIFY(shows(*browser, page));

        platform_.printFile = path("declined.pdf");
        platform_.printerAnswers = {false};
        QCOMPARE(outcomeOf(browser->print(jobName)), Outcome::Cancelled);
        QVERIFY(platform_.unexpected.empty());
        QVERIFY(!QFile::exists(platform_.printFile));

        platform_.printFile = path("printed.pdf");
        platform_.printerAnswers = {true};
        QCOMPARE(outcomeOf(browser->print(jobName)), Outcome::Written);
        QVERIFY(readBytes(platform_.printFile).startsWith("%PDF"));

        // A file that cannot be written, whether the engine's PDF is written or the pages are drawn
        // (for two copies): said so, and nothing is left there.
        QCOMPARE(printedToFile(*browser, path("no such folder/printed.pdf"), nullptr), Outcome::NotWritten);
        QCOMPARE(printedToFile(*browser, path("no such folder/printed.pdf"),
                               [](QPrinter& printer) { printer.setCopyCount(2); }),
                 Outcome::NotWritten);
        QVERIFY(!QDir(path("no such folder")).exists());

        // A file marked read-only is left as it is, whoever prints, on either path.
        const QString kept = path("kept.pdf");
        for (int copies : {1, 2}) {
            QVERIFY(writeFile(kept, "the old print"));
            QVERIFY(QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
            platform_.printFile = kept;
            platform_.printerAnswers = {true};
            platform_.printerSetup = [&](QPrinter& printer) { printer.setCopyCount(copies); };
            QCOMPARE(outcomeOf(browser->print(jobName)), Outcome::NotWritten);
            QCOMPARE(readBytes(kept), QByteArray("the old print"));
            QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }

        // In grey, as the dialog asks: the pages drawn in grey.
        const QString grey = path("grey.pdf");
        QCOMPARE(printedToFile(*browser, grey, [](QPrinter& printer) { printer.setColorMode(QPrinter::GrayScale); }),
                 Outcome::Written);
        QVERIFY(!pictureSizes(grey).isEmpty());
        const QImage greySheet = sheetOf(grey, 1, 36);
        QVERIFY(!greySheet.isNull() && greySheet.allGray());
    }

    static void addPaperRows(const QList<const char*>& goldens)
    {
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QPageLayout>("layout");
        QTest::addColumn<bool>("fills");  // the report is wider than the printable area
        const QList<std::tuple<const char*, QPageLayout, bool>> papers{
            {"A4", QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)), true},
            {"A4 landscape", QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 15, 10, 15)),
             false},
            {"Letter", QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 12, 24, 12)),
             true},
            {"Letter landscape",
             QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(24, 12, 18, 20)), false},
            // Margins of an inch and of two at the sides, beyond what the engine shrinks a page for.
            {"A4, 25.4 mm at the sides",
             QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(25.4, 10, 25.4, 10),
                         QPageLayout::Millimeter),
             true},
            {"Letter landscape, 50.8 mm at the sides",
             QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(50.8, 10, 50.8, 10),
                         QPageLayout::Millimeter),
             true},
        };
        for (const char* golden : goldens)
            for (const auto& [name, layout, fills] : papers)
                QTest::addRow("%s, %s", golden, name) << QString(golden) << layout << fills;
    }

    // A print to a PDF file is the engine's PDF for the paper, orientation and margins chosen: the
    // report's wide tables shrunk into the printable area, every side keeping its margin, and its
    // text, to its rightmost column, there to find and copy.
    void printsToAPdfFileInsideThePaper_data()
    {
        addPaperRows({"busy_fourleg_en.htm", "busy_fourleg_zh.htm", "busy_tjunction_en.htm", "busy_tjunction_zh.htm"});
    }

    void printsToAPdfFileInsideThePaper()
    {
        QFETCH(QString, golden);
        QFETCH(QPageLayout, layout);
        QFETCH(bool, fills);
        const PrintedReport printed = printedReport(golden, layout);
        QCOMPARE(printed.outcome, Outcome::Written);

        // Page 1 as a reader of the file sees it, at 2 pixels a point.
        const PrintedSheet sheet = printedSheet(printed, 1);
        QVERIFY2(!sheet.size.isEmpty(), "pdftoppm (poppler-utils) renders the printed file");
        QCOMPARE(sheet.size, (layout.fullRect(QPageLayout::Point).size() * 2).toSize());
        const QString fault = inkFault(sheet.ink, layout.paintRect(QPageLayout::Point), fills);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        QString text;
        for (int i = 1; i <= printed.pages; ++i)
            text += pageText(printed.file, i);
        QVERIFY2(text.contains("QAD GULN"), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8("陳工程師")), qPrintable(text));
        // The rightmost column, the units of the volume and result tables, printed inside the area.
        const QStringList rightmost = golden.endsWith("_zh.htm") ? QStringList{"pcph", "vph", QString::fromUtf8("秒")}
                                                                 : QStringList{"pcph", "vph", "sec"};
        for (const QString& unit : rightmost) {
            QList<QRectF> boxes;
            for (int i = 1; i <= printed.pages; ++i)
                for (const PrintedWord& word : printedWords(printed, i))
                    if (word.text == unit)
                        boxes << word.box;
            QVERIFY2(!boxes.isEmpty(), qPrintable(unit + " in\n" + text));
            for (const QRectF& box : boxes)
                QVERIFY2(layout.paintRect(QPageLayout::Point).adjusted(-0.5, -0.5, 0.5, 0.5).contains(box),
                         qPrintable(QString("%1 at %2..%3 pt").arg(unit).arg(box.left()).arg(box.right())));
        }
        // Text, not pictures: a fraction of what a picture of each page would take.
        const qint64 size = QFileInfo(printed.file).size();
        QVERIFY2(size < 400'000, qPrintable(QString::number(size)));
    }

    // A page wider than the printable area is made smaller until it fits its width, whatever the
    // margins, on a PDF file, on a printer and in a preview; one that fits keeps its size.
    void fitsAWidePageIntoThePrintableWidth_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<int>("width");  // of the page at the printable width, in CSS pixels
        QTest::addColumn<QPageLayout>("layout");
        const auto a4 = [](qreal side) {
            return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(side, 10, side, 10),
                               QPageLayout::Millimeter);
        };
        const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(50.8, 10, 50.8, 10),
                                 QPageLayout::Millimeter);
        QTest::newRow("1100 px, A4, 10 mm at the sides") << widePage(1100) << 1100 << a4(10);
        QTest::newRow("1100 px, A4, 25.4 mm at the sides") << widePage(1100) << 1100 << a4(25.4);
        QTest::newRow("1100 px, Letter landscape, 50.8 mm at the sides") << widePage(1100) << 1100 << letter;
        QTest::newRow("3000 px, A4, 10 mm at the sides") << widePage(3000) << 3000 << a4(10);
        QTest::newRow("a box of 1100 px, A4, 25.4 mm at the sides") << boxPage(1100) << 1100 << a4(25.4);
        QTest::newRow("a box of 500 px, A4, 25.4 mm at the sides") << boxPage(500) << 500 << a4(25.4);
        // Either side of what the engine shrinks by itself: a page half as wide again as the printable
        // width, which the engine fits, and one a little wider, which it would cut.
        QTest::newRow("a box of 1083 px, A4, 10 mm at the sides") << boxPage(1083) << 1083 << a4(10);
        QTest::newRow("a box of 1095 px, A4, 10 mm at the sides") << boxPage(1095) << 1095 << a4(10);
    }

    void fitsAWidePageIntoThePrintableWidth()
    {
        QFETCH(QByteArray, page);
        QFETCH(int, width);
        QFETCH(QPageLayout, layout);
        auto browser = makeBrowser();
        QVERIFY(shows(*browser, writePage("wide.htm", page)));
        const QRectF area = layout.paintRect(QPageLayout::Point);
        // The page's width in points less its margins, at its size.
        const qreal inkWidth = (width - 16) * 72.0 / 96;
        const bool fits = inkWidth <= area.width();
        const auto checkInk = [&](const QImage& sheet, const char* where) {
            QVERIFY2(!sheet.isNull(), where);
            const QRectF ink = inkOf(sheet);
            const QString shown = QString("%1: ink %2..%3 pt of a printable %4..%5 pt")
                                      .arg(where).arg(ink.left()).arg(ink.right()).arg(area.left()).arg(area.right());
            QVERIFY2(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(ink), qPrintable(shown));
            if (fits)
                QVERIFY2(qAbs(ink.width() - inkWidth) < 2, qPrintable(shown));
            else
                QVERIFY2(ink.width() > 0.95 * area.width(), qPrintable(shown));
        };

        // A PDF file, the engine's: every cell there, in its text.
        const QString file = path("wide.pdf");
        QCOMPARE(printedToFile(*browser, file, [&](QPrinter& printer) { printer.setPageLayout(layout); }),
                 Outcome::Written);
        QCOMPARE(pageCount(file), 1);
        for (const char* cell : {"leftmost", "rightmost"}) {
            const QList<QRectF> boxes = wordBoxes(file, 1, cell);
            QCOMPARE(boxes.size(), 1);
            QVERIFY2(area.contains(boxes[0]),
                     qPrintable(QString("%1 at %2..%3 pt").arg(cell).arg(boxes[0].left()).arg(boxes[0].right())));
        }
        checkInk(sheetOf(file, 1, 144), "the engine's PDF");

        // Drawn, as on a printer.
        const QString drawn = path("wide drawn.pdf");
        QCOMPARE(printedToFile(*browser, drawn,
                               [&](QPrinter& printer) {
                                   printer.setPageLayout(layout);
                                   printer.setColorMode(QPrinter::GrayScale);
                               }),
                 Outcome::Written);
        checkInk(sheetOf(drawn, 1, 144), "the drawn page");

        // In a preview: the picture it shows, laid into the printable area.
        RecordingEngine engine(true);
        RecordingPrinter preview(engine);
        preview.setPageLayout(layout);
        QCOMPARE(outcomeOf(kvq::printPages(preview, browser->layOut())), Outcome::Printed);
        QCOMPARE(engine.drawn.size(), 1);
        QImage shown(layout.fullRectPixels(144).size(), QImage::Format_RGB32);
        shown.fill(Qt::white);
        QPainter painter(&shown);
        painter.drawImage(QRectF(layout.paintRectPixels(144)), engine.drawn[0].picture);
        painter.end();
        checkInk(shown, "the preview");

        // Export's PDF too; and the page on screen keeps its size.
        QVERIFY(browser->printToPdf(path("exported.pdf")));
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Millimeter);
        const QList<QRectF> exported = wordBoxes(path("exported.pdf"), 1, "rightmost");
        QCOMPARE(exported.size(), 1);
        QVERIFY(a4.paintRect(QPageLayout::Point).contains(exported[0]));
        QVariant shownWidth;
        browser->view()->page()->runJavaScript("document.body.firstElementChild.getBoundingClientRect().width",
                                               [&](const QVariant& value) { shownWidth = value; });
        QTRY_VERIFY(shownWidth.isValid());
        QVERIFY2(shownWidth.toDouble() > width - 16.5, qPrintable(shownWidth.toString()));
    }

    // The page on screen after a print, a preview or an export is the page before it: every element
    // where it was, and the view scrolled where the user had it, whether the page was fitted to the
    // paper or left to the engine.
    void leavesThePageOnScreenAsItWas_data()
    {
        QTest::addColumn<QByteArray>("page");  // empty for the English four-leg report
        QTest::newRow("the English four-leg report") << QByteArray();
        QTest::newRow("a page of 1100 px") << widePage(1100);
        // Narrower when laid out at the printable width than the view is wide, where the view could
        // not stay scrolled to the right.
        QTest::newRow("a block of 130 percent")
            << QByteArray("<html><body><div style=\"width:130%; height:2000px; border:1px solid black\">"
                          "leftmost</div></body></html>");
    }

    void leavesThePageOnScreenAsItWas()
    {
        QFETCH(QByteArray, page);
        auto browser = makeBrowser();
        QVERIFY(page.isEmpty() ? showsGolden(*browser, "busy_fourleg_en.htm")
                               : shows(*browser, writePage("shown.htm", page)));
        // A view narrower than the page, scrolled.
        browser->resize(500, 400);
        evaluate(*browser, "window.scrollTo(150, 200)");
        const QString before = screenLayout(*browser);
        const QStringList scrolled = before.section(';', 0, 0).split(',');
        QVERIFY2(scrolled.value(0).toDouble() > 50 && scrolled.value(1).toDouble() > 50, qPrintable(before.left(40)));

        const auto millimetres = [](qreal side) {
            return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(side, 10, side, 10),
                               QPageLayout::Millimeter);
        };
        for (const QPageLayout& layout : {millimetres(40), millimetres(3.53), millimetres(25.4)}) {
            const QString paper = QString("%1 mm wide, ").arg(layout.paintRect(QPageLayout::Millimeter).width());
            QCOMPARE(
                printedToFile(*browser, path("printed.pdf"), [&](QPrinter& printer) { printer.setPageLayout(layout); }),
                Outcome::Written);
            QString change = changeOf(before, screenLayout(*browser));
            QVERIFY2(change.isEmpty(), qPrintable(paper + "printed: " + change));

            RecordingEngine engine(true);
            RecordingPrinter preview(engine);
            preview.setPageLayout(layout);
            QCOMPARE(outcomeOf(kvq::printPages(preview, browser->layOut())), Outcome::Printed);
            change = changeOf(before, screenLayout(*browser));
            QVERIFY2(change.isEmpty(), qPrintable(paper + "previewed: " + change));
        }
        QVERIFY(browser->printToPdf(path("exported.pdf")));
        const QString change = changeOf(before, screenLayout(*browser));
        QVERIFY2(change.isEmpty(), qPrintable("exported: " + change));
    }

    // A page the engine prints whole by itself is printed as the engine prints it: the same words on
    // the same lines, each where the engine puts it.
    void printsAPageThatFitsAsTheEngineDoes_data()
    {
        QTest::addColumn<QString>("golden");  // empty for `page`
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QPageLayout>("layout");
        // The margins the print dialog offers, of ten points.
        const QPageLayout offered(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
        const QPageLayout inch(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(25.4, 10, 25.4, 10),
                               QPageLayout::Millimeter);
        for (const char* golden : {"busy_fourleg_en.htm", "busy_fourleg_zh.htm", "busy_tjunction_en.htm",
                                   "busy_tjunction_zh.htm", "compare_fourleg_all.htm"})
            QTest::addRow("%s, the dialog's margins", golden) << QString(golden) << QByteArray() << offered;
        QTest::newRow("busy_fourleg_zh.htm, 25.4 mm at the sides")
            << QString("busy_fourleg_zh.htm") << QByteArray() << inch;
        // Shrunk by the engine by a third at the most.
        QTest::newRow("a page of 1000 px, the dialog's margins") << QString() << widePage(1000) << offered;
        QTest::newRow("a box of 500 px, 25.4 mm at the sides") << QString() << boxPage(500) << inch;
    }

    void printsAPageThatFitsAsTheEngineDoes()
    {
        QFETCH(QString, golden);
        QFETCH(QByteArray, page);
        QFETCH(QPageLayout, layout);
        // A golden report's print is the one the other tests look at.
        std::unique_ptr<WebBrowser> pageShown;
        WebBrowser* browser = nullptr;
        PrintedReport printed;
        if (golden.isEmpty()) {
            pageShown = makeBrowser();
            browser = pageShown.get();
            QVERIFY(shows(*browser, writePage("fits.htm", page)));
            printed.file = path("printed.pdf");
            QCOMPARE(printedToFile(*browser, printed.file, [&](QPrinter& printer) { printer.setPageLayout(layout); }),
                     Outcome::Written);
        } else {
            browser = goldenShown(golden);
            QVERIFY(browser);
            printed = printedReport(golden, layout);
            QCOMPARE(printed.outcome, Outcome::Written);
        }
        const auto printedWordsOf = [&](int page) {
            return golden.isEmpty() ? words(printed.file, page) : printedWords(printed, page);
        };

        const QString engines = path("engine.pdf");
        QVERIFY(enginePrints(*browser, engines, layout));
        QCOMPARE(pageCount(printed.file), pageCount(engines));
        for (int page = 1; page <= pageCount(engines); ++page) {
            const QList<PrintedWord> expected = words(engines, page);
            const QList<PrintedWord> found = printedWordsOf(page);
            QVERIFY(!expected.isEmpty());
            QCOMPARE(lineTexts(found), lineTexts(expected));
            for (int i = 0; i < expected.size(); ++i) {
                const QPointF moved = found[i].box.topLeft() - expected[i].box.topLeft();
                QVERIFY2(qAbs(moved.x()) <= 1 && qAbs(moved.y()) <= 1 &&
                             qAbs(found[i].box.width() - expected[i].box.width()) <= 1,
                         qPrintable(QString("page %1: \"%2\" at %3, %4 pt, %5 pt wide; the engine's at %6, %7, %8 wide")
                                        .arg(page)
                                        .arg(found[i].text)
                                        .arg(found[i].box.left())
                                        .arg(found[i].box.top())
                                        .arg(found[i].box.width())
                                        .arg(expected[i].box.left())
                                        .arg(expected[i].box.top())
                                        .arg(expected[i].box.width())));
            }
        }
    }

    // A report the engine would cut is laid out as on a wide screen and made smaller as a whole: what
    // is centred on it stays centred, one above the other, and its title stays on one line.
    void keepsWhatIsCentredCentred_data()
    {
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QString>("title");  // a word of the title row
        QTest::addColumn<QString>("heading");  // a word of the heading of the table below it
        QTest::addColumn<QPageLayout>("layout");
        const QList<std::tuple<const char*, const char*, const char*>> reports{
            {"busy_fourleg_en.htm", "Analysis(4-leg", "Roadway"},
            {"busy_tjunction_en.htm", "Analysis(T-Intersection)----------------", "Roadway"},
            {"busy_fourleg_zh.htm", "十字型", "道路設計資料"},
            {"busy_tjunction_zh.htm", "T字型", "道路設計資料"},
        };
        const auto sides = [](QPageSize::PageSizeId paper, QPageLayout::Orientation orientation, qreal side) {
            return QPageLayout(QPageSize(paper), orientation, QMarginsF(side, 10, side, 10), QPageLayout::Millimeter);
        };
        const QList<std::pair<const char*, QPageLayout>> papers{
            {"A4, 25.4 mm at the sides", sides(QPageSize::A4, QPageLayout::Portrait, 25.4)},
            {"A4, 40 mm at the sides", sides(QPageSize::A4, QPageLayout::Portrait, 40)},
            {"Letter landscape, 40 mm at the sides", sides(QPageSize::Letter, QPageLayout::Landscape, 40)},
        };
        for (const auto& [golden, title, heading] : reports)
            for (const auto& [paper, layout] : papers)
                QTest::addRow("%s, %s", golden, paper)
                    << QString(golden) << QString::fromUtf8(title) << QString::fromUtf8(heading) << layout;
    }

    void keepsWhatIsCentredCentred()
    {
        QFETCH(QString, golden);
        QFETCH(QString, title);
        QFETCH(QString, heading);
        QFETCH(QPageLayout, layout);
        const PrintedReport printed = printedReport(golden, layout);
        QCOMPARE(printed.outcome, Outcome::Written);
        const QList<PrintedWord> found = printedWords(printed, 1);
        const QList<PrintedWord> titleRow = lineOf(found, title);
        const QList<PrintedWord> headingRow = lineOf(found, heading);
        QVERIFY2(!titleRow.isEmpty() && !headingRow.isEmpty(), qPrintable(lineTexts(found).join('\n')));
        QString titleText;
        for (const PrintedWord& word : titleRow)
            titleText += word.text;
        QVERIFY2(titleText.startsWith("----------------") && titleText.endsWith("----------------"),
                 qPrintable(titleText));
        const qreal titleCentre = extentOf(titleRow).center().x();
        const qreal headingCentre = extentOf(headingRow).center().x();
        QVERIFY2(qAbs(titleCentre - headingCentre) <= 3,
                 qPrintable(
                     QString("the title centred at %1 pt, the heading at %2 pt").arg(titleCentre).arg(headingCentre)));
        // Inside the printable area, and filling its width.
        const QRectF area = layout.paintRect(QPageLayout::Point);
        const PrintedSheet sheet = printedSheet(printed, 1);
        QVERIFY2(!sheet.size.isEmpty(), "pdftoppm (poppler-utils) renders the printed file");
        const QString fault = inkFault(sheet.ink, area, true);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The pages chosen in the print dialog, and no others.
    void printsThePagesChosen()
    {
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
        const PrintedReport printed = printedReport("busy_fourleg_zh.htm", a4);
        QCOMPARE(printed.outcome, Outcome::Written);
        const QString whole = printed.file;
        const int pages = printed.pages;
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));

        WebBrowser* browser = goldenShown("busy_fourleg_zh.htm");
        QVERIFY(browser);

        const QString second = path("page 2.pdf");
        QCOMPARE(printedToFile(*browser, second,
                               [&](QPrinter& printer) {
                                   printer.setPageLayout(a4);
                                   printer.setPrintRange(QPrinter::PageRange);
                                   printer.setFromTo(2, 2);
                               }),
                 Outcome::Written);
        QCOMPARE(pageCount(second), 1);
        const QString text = pageText(second, 1);
        QVERIFY(!text.trimmed().isEmpty());
        QCOMPARE(text, pageText(whole, 2));
        QVERIFY(text != pageText(whole, 1));
    }

    // Where the program draws the pages itself (here on a PDF file asked for two copies, which the PDF
    // printer does not make), each page is one picture the size of the printable area at 300 dots an
    // inch, never one made smaller and enlarged, laid into the printable area.
    void drawsEachPageAt300Dpi_data() { addPaperRows({"busy_fourleg_zh.htm", "busy_tjunction_en.htm"}); }

    void drawsEachPageAt300Dpi()
    {
        QFETCH(QString, golden);
        QFETCH(QPageLayout, layout);
        QFETCH(bool, fills);
        // The engine's PDF of the page, as a single copy prints it.
        const PrintedReport printed = printedReport(golden, layout);
        QCOMPARE(printed.outcome, Outcome::Written);
        const QString single = printed.file;
        const int pages = printed.pages;
        QVERIFY(pages >= 1);

        WebBrowser* browser = goldenShown(golden);
        QVERIFY(browser);
        const QString copies = path("copies.pdf");
        QCOMPARE(printedToFile(*browser, copies,
                               [&](QPrinter& printer) {
                                   printer.setPageLayout(layout);
                                   printer.setCopyCount(2);
                                   printer.setCollateCopies(true);
                               }),
                 Outcome::Written);
        QCOMPARE(pageCount(copies), 2 * pages);
        const QRect area = layout.paintRectPixels(printResolution);
        QCOMPARE(pictureSizes(copies), QList<QSize>(2 * pages, area.size()));

        // As sharp as the engine's page 1 rendered at 300 dpi by a reader of the file (its printable
        // area): not rendered smaller and enlarged.
        // Both written uncompressed, as PPM files: compressing pictures of this size takes longer than
        // making them.
        QFile::remove(path("drawn-000.ppm"));
        QVERIFY(poppler("pdfimages", {"-f", "1", "-l", "1", copies, path("drawn")}));
        QVERIFY(poppler("pdftoppm",
                        {"-r", QString::number(printResolution), "-x", QString::number(area.x()), "-y",
                         QString::number(area.y()), "-W", QString::number(area.width()), "-H",
                         QString::number(area.height()), "-f", "1", "-l", "1", "-singlefile", single, path("engine")}));
        const QImage drawnPicture(path("drawn-000.ppm"));
        const QImage enginePicture(path("engine.ppm"));
        QCOMPARE(drawnPicture.size(), area.size());
        QCOMPARE(enginePicture.size(), area.size());
        // Sharp drawings come to 0.83 to 0.93 of it; one from 85 % of the size, 0.57.
        const double sharp = sharpness(drawnPicture) / sharpness(enginePicture);
        QVERIFY2(sharp > 0.7, qPrintable(QString("sharpness %1 of the engine's").arg(sharp)));
        // Nor one rendered at half the size with its pixels doubled, which keeps its steps sharp
        // but puts them all between pairs of pixels.
        const double even = evenness(drawnPicture);
        QVERIFY2(even > 0.5, qPrintable(QString("steps between pixel pairs %1 of the others").arg(even)));

        // Each sheet as the engine laid it out: the ink where it is on the engine's own sheet.
        for (int i = 1; i <= pages; ++i) {
            const PrintedSheet laidOut = printedSheet(printed, i);
            const QImage drawn = sheetOf(copies, i, 144);
            QVERIFY(!laidOut.size.isEmpty() && !drawn.isNull());
            QCOMPARE(drawn.size(), (layout.fullRect(QPageLayout::Point).size() * 2).toSize());
            const QRectF want = laidOut.ink;
            const QRectF got = inkOf(drawn);
            QVERIFY2(qAbs(got.left() - want.left()) <= 1.5 && qAbs(got.top() - want.top()) <= 1.5
                         && qAbs(got.right() - want.right()) <= 1.5 && qAbs(got.bottom() - want.bottom()) <= 1.5,
                     qPrintable(QString("page %1: ink %2..%3 x %4..%5 pt where the engine laid it at %6..%7 x %8..%9")
                                    .arg(i).arg(got.left()).arg(got.right()).arg(got.top()).arg(got.bottom())
                                    .arg(want.left()).arg(want.right()).arg(want.top()).arg(want.bottom())));
            if (i == 1) {
                const QString fault = inkFault(got, layout.paintRect(QPageLayout::Point), fills);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
        }
    }

    void ordersTheSheets_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<bool>("lastFirst");
        QTest::addColumn<QList<int>>("sheets");
        QTest::newRow("one copy") << 3 << 1 << false << false << QList<int>{0, 1, 2};
        QTest::newRow("one copy, collated") << 3 << 1 << true << false << QList<int>{0, 1, 2};
        QTest::newRow("two collated") << 2 << 2 << true << false << QList<int>{0, 1, 0, 1};
        QTest::newRow("two uncollated") << 2 << 2 << false << false << QList<int>{0, 0, 1, 1};
        QTest::newRow("three collated") << 2 << 3 << true << false << QList<int>{0, 1, 0, 1, 0, 1};
        QTest::newRow("last first") << 3 << 1 << false << true << QList<int>{2, 1, 0};
        QTest::newRow("last first, two collated") << 2 << 2 << true << true << QList<int>{1, 0, 1, 0};
        QTest::newRow("last first, two uncollated") << 2 << 2 << false << true << QList<int>{1, 1, 0, 0};
        QTest::newRow("one page, two collated") << 1 << 2 << true << false << QList<int>{0, 0};
        QTest::newRow("no copies asked") << 2 << 0 << true << false << QList<int>{0, 1};
        QTest::newRow("no pages") << 0 << 2 << true << false << QList<int>{};
    }

    void ordersTheSheets()
    {
        QFETCH(int, pages);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(bool, lastFirst);
        QFETCH(QList<int>, sheets);
        const std::vector<int> order = kvq::sheetOrder(pages, copies, collate, lastFirst);
        QCOMPARE(QList<int>(order.begin(), order.end()), sheets);
    }

    // On a printer that makes no copies itself, the copies come out as asked, collated or not; a range
    // is applied once. A range that names no page of the report prints nothing and says how many
    // pages the report has.
    void printsTheCopiesInTheirOrder_data()
    {
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<bool>("lastFirst");
        QTest::addColumn<int>("from");  // 0: all pages
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("sheets");  // empty: not printed
        QTest::newRow("one copy") << 1 << false << false << 0 << 0 << "RB";
        QTest::newRow("two collated") << 2 << true << false << 0 << 0 << "RBRB";
        QTest::newRow("two uncollated") << 2 << false << false << 0 << 0 << "RRBB";
        QTest::newRow("last first") << 1 << false << true << 0 << 0 << "BR";
        QTest::newRow("last first, two collated") << 2 << true << true << 0 << 0 << "BRBR";
        QTest::newRow("pages 2 to 2, two copies") << 2 << true << false << 2 << 2 << "BB";
        QTest::newRow("pages 1 to 1, two copies") << 2 << false << false << 1 << 1 << "RR";
        QTest::newRow("pages 2 to 5") << 1 << false << false << 2 << 5 << "B";
        QTest::newRow("pages 3 to 3") << 1 << false << false << 3 << 3 << "";
        QTest::newRow("pages 3 to 9, two copies") << 2 << true << false << 3 << 9 << "";
    }

    void printsTheCopiesInTheirOrder()
    {
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(bool, lastFirst);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, sheets);
        const QString page = writePage("coloured.htm", colouredPages());
        auto browser = makeBrowser();
        QVERIFY(shows(*browser, page));

        const QString file = path("copies.pdf");
        bool makesCopies = true;
        const kvq::PrintResult printed = printToFile(*browser, file, [&](QPrinter& printer) {
            printer.setPageLayout(
                QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)));
            printer.setCopyCount(copies);
            printer.setCollateCopies(collate);
            printer.setPageOrder(lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
            if (from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            }
            makesCopies = printer.supportsMultipleCopies();
        });
        QVERIFY(!makesCopies);
        if (sheets.isEmpty()) {
            QCOMPARE(outcomeOf(printed), Outcome::BeyondTheReport);
            QCOMPARE(printed.pageCount, 2);
            QVERIFY(!QFile::exists(file));
            return;
        }
        QCOMPARE(outcomeOf(printed), Outcome::Written);
        QString shown;
        const int count = pageCount(file);
        for (int i = 1; i <= count; ++i)
            shown += colourOf(sheetOf(file, i, 18));
        QCOMPARE(shown, sheets);
    }

    // Copies drawn into a file show each page's one picture again: the file is about the size of one
    // copy, however many it holds.
    void copiesInAFileHoldEachPageOnce()
    {
        WebBrowser* browser = goldenShown("busy_fourleg_zh.htm");
        QVERIFY(browser);
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
        const QString one = path("one copy.pdf");
        QCOMPARE(printedToFile(*browser, one,
                               [&](QPrinter& printer) {
                                   printer.setPageLayout(a4);
                                   printer.setPageOrder(QPrinter::LastPageFirst);
                               }),
                 Outcome::Written);
        const int pages = pageCount(one);
        QVERIFY(pages >= 2);
        for (bool collate : {true, false}) {
            const QString three = path("three copies.pdf");
            QCOMPARE(printedToFile(*browser, three,
                                   [&](QPrinter& printer) {
                                       printer.setPageLayout(a4);
                                       printer.setCopyCount(3);
                                       printer.setCollateCopies(collate);
                                   }),
                     Outcome::Written);
            QCOMPARE(pageCount(three), 3 * pages);
            QCOMPARE(distinctPictures(three), pages);
            QVERIFY2(QFileInfo(three).size() < 1.1 * QFileInfo(one).size(),
                     qPrintable(QString("%1 bytes for three copies, %2 for one")
                                    .arg(QFileInfo(three).size()).arg(QFileInfo(one).size())));
        }
    }

    // A printer that makes its copies itself gets each page once: it prints them as often as asked.
    void aPrinterThatMakesTheCopiesGetsEachPageOnce_data()
    {
        QTest::addColumn<bool>("makesCopies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QList<int>>("sheets");  // the sheet each page picture is drawn on, red 1, blue 2
        QTest::newRow("makes its copies, collated") << true << true << QList<int>{1, 2};
        QTest::newRow("makes its copies, uncollated") << true << false << QList<int>{1, 2};
        QTest::newRow("makes none, collated") << false << true << QList<int>{1, 2, 1, 2, 1, 2};
        QTest::newRow("makes none, uncollated") << false << false << QList<int>{1, 1, 1, 2, 2, 2};
    }

    void aPrinterThatMakesTheCopiesGetsEachPageOnce()
    {
        QFETCH(bool, makesCopies);
        QFETCH(bool, collate);
        QFETCH(QList<int>, sheets);
        RecordingEngine engine(false, makesCopies);
        RecordingPrinter printer(engine);
        printer.setCopyCount(3);
        printer.setCollateCopies(collate);
        QCOMPARE(printer.supportsMultipleCopies(), makesCopies);
        QCOMPARE(outcomeOf(kvq::printPages(printer, colouredLayOut(2))), Outcome::Printed);
        QCOMPARE(engine.sheets, int(sheets.size()));
        QList<int> pages;
        for (const RecordingEngine::Drawn& drawn : engine.drawn) {
            QCOMPARE(drawn.picture.size(), printer.pageLayout().paintRectPixels(printResolution).size());
            QCOMPARE(drawn.target, QRectF(QPointF(0, 0), QSizeF(drawn.picture.size())));
            const QString colour = colourOf(drawn.picture);
            pages << (colour == "R" ? 1 : colour == "B" ? 2 : 0);
        }
        QCOMPARE(pages, sheets);
        for (int i = 0; i < engine.drawn.size(); ++i)
            QCOMPARE(engine.drawn[i].sheet, i + 1);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    PrintPipelineTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "PrintPipelineTest.moc"
