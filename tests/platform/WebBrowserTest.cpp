#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPaintEngine>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

#include "FrameFixture.h"
#include "ScriptedPlatform.h"
#include "platform/WebBrowser.h"

using kvq::WebBrowser;
// How a print ended, as these tests tell it apart.
enum class Outcome { Cancelled, NotMade, Printed, Written, NotWritten };

Outcome outcomeOf(const kvq::PrintResult& printed)
{
    using Ending = kvq::PrintResult::Ending;
    switch (printed.ending) {
    case Ending::Cancelled: return Outcome::Cancelled;
    case Ending::PagesNotMade: return Outcome::NotMade;
    case Ending::Printed: return Outcome::Printed;
    case Ending::ToFile: break;
    }
    return printed.saved.inPlace() ? Outcome::Written : Outcome::NotWritten;
}

namespace {

constexpr int loadTimeoutMs = 30'000;

// How a Save As ended, in a word.
QString ending(const kvq::SaveAsResult& result)
{
    switch (result.ending) {
    case kvq::SaveAsResult::Ending::Cancelled: return "cancelled";
    case kvq::SaveAsResult::Ending::PageNotMade: return "not made";
    case kvq::SaveAsResult::Ending::Written: break;
    }
    switch (result.saved.state) {
    case kvq::SaveState::Saved: return "saved";
    case kvq::SaveState::NotFlushed: return "not flushed";
    case kvq::SaveState::Failed: break;
    }
    return "failed";
}

// Printers the scripted dialogs hand out write PDF files, so what was printed can be looked at.
class PdfPlatform : public kvq::test::ScriptedPlatform {
public:
    QString printFile;
    std::function<void(const std::function<void(QPrinter*)>&)> previewScript;

    bool askPrinter(QWidget* parent, QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        return ScriptedPlatform::askPrinter(parent, printer);
    }
    void showPrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) override
    {
        if (!previewScript)
            return ScriptedPlatform::showPrintPreview(parent, printer, paint);
        ++previewCalls;
        previewScript(paint);
    }
};

// Keeps the page pictures painted, as a preview would show them. It takes pictures as they are
// given, with the place they are laid in, so the painter stretches none itself.
class PictureEngine : public QPaintEngine {
public:
    PictureEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    QImage page;
    QRectF target;  // where it was laid, in the painter's coordinates

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF&) override
    {
        page = pixmap.toImage();
        target = rect;
    }
    void drawImage(const QRectF& rect, const QImage& image, const QRectF&, Qt::ImageConversionFlags) override
    {
        page = image.copy();
        target = rect;
    }
    Type type() const override { return User; }
};

// A PDF printer whose painting lands in a PictureEngine instead of the file.
class PicturePrinter : public QPrinter {
public:
    PicturePrinter() { setOutputFormat(QPrinter::PdfFormat); }
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable PictureEngine engine;
};

// Answers every request over HTTP with one page whose header declares no character set.
class PageServer : public QTcpServer {
public:
    explicit PageServer(QByteArray page)
        : page_(std::move(page))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                                  "Content-Length: " + QByteArray::number(page_.size()) + "\r\n\r\n" + page_);
                    socket->disconnectFromHost();
                });
            }
        });
    }

private:
    QByteArray page_;
};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString fileLocation(const QString& path)
{
    return QUrl::fromLocalFile(path).toString();
}

// A page as the report writer makes them: no doctype, no head, no character set, a picture
// layer behind the tables through the old alpha filter.
QByteArray reportPage(const QString& picture, const QString& title)
{
    return "<html><style>table{font:12pt serif}</style><body><img id=\"layer\" src=\"" + picture.toUtf8()
        + "\" style=\"position:absolute;filter:alpha(opacity=35);   left:80; top:300;z-index:-5\" name=\"layer\""
          " width=\"510\" height=\"250\" ><table border=\"0\" cellspacing=0 cellpadding=4>\r\n"
          "<tr><th id=\"title\" width=900 align=\"center\" colspan=9>" + title.toUtf8()
        + "</th></tr></table>\r\n</body></html>\r\n";
}

// Runs one of the poppler-utils, which read a PDF file as any reader of it does; its output, or
// nothing when it failed.
std::optional<QByteArray> poppler(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(2 * loadTimeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

int pageCount(const QString& pdf)
{
    const QByteArray info = poppler("pdfinfo", {pdf}).value_or(QByteArray());
    static const QRegularExpression pages("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(QString::fromUtf8(info));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The text of a page (from 1) as a reader of the file copies it.
QString pageText(const QString& pdf, int page)
{
    const QString number = QString::number(page);
    return QString::fromUtf8(poppler("pdftotext", {"-f", number, "-l", number, pdf, "-"}).value_or(QByteArray()));
}

// The pixel sizes of the pictures in a PDF file, in their order.
QList<QSize> pictureSizes(const QString& pdf)
{
    QList<QSize> sizes;
    const QByteArray list = poppler("pdfimages", {"-list", pdf}).value_or(QByteArray());
    // After two heading lines: page, number, type, width, height, ...
    for (const QByteArray& line : list.split('\n').mid(2)) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 4 && fields[2] == "image")
            sizes << QSize(fields[3].toInt(), fields[4].toInt());
    }
    return sizes;
}

// Where the ink of a sheet rendered at 2 pixels a point lies, in points: the rectangle of the pixels
// darker than a light grey.
QRectF inkOf(const QImage& sheet)
{
    const QImage grey = sheet.convertToFormat(QImage::Format_Grayscale8);
    QRect ink;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (line[x] < 224)
                ink |= QRect(x, y, 1, 1);
    }
    return QRectF(ink.left() / 2.0, ink.top() / 2.0, ink.width() / 2.0, ink.height() / 2.0);
}

// How sharp a picture is: the sum of the squared steps between neighbouring pixels along its lines.
// A picture made smaller and stretched back to size spreads each edge over more pixels, which
// lowers it.
double sharpness(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 1; x < grey.width(); ++x)
            sum += double(line[x] - line[x - 1]) * (line[x] - line[x - 1]);
    }
    return sum;
}

// What is wrong with the ink of a printed report page (in points) for its printable area; empty when
// nothing is. Its first line starts at the top of the printable area, below the page's own margin
// of 8 CSS pixels (at most 6 points) and the table's. A report wider than the printable area is
// shrunk to its width, which it then fills from the left edge on; a narrower one shows its tables
// centred.
QString inkFault(const QRectF& ink, const QRectF& area, bool fills)
{
    const QString where = QString("ink %1..%2 x %3..%4 of a printable %5..%6 x %7..%8 pt")
                              .arg(ink.left()).arg(ink.right()).arg(ink.top()).arg(ink.bottom())
                              .arg(area.left()).arg(area.right()).arg(area.top()).arg(area.bottom());
    // Half a point for the smoothing of the edges.
    if (!area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(ink))
        return "outside the printable area: " + where;
    if (ink.top() - area.top() > 12)
        return "below the printable area's top: " + where;
    if (!fills && qAbs((ink.left() - area.left()) - (area.right() - ink.right())) > 2)
        return "not centred in the printable area: " + where;
    if (fills && ink.left() - area.left() > 7)
        return "not from the printable area's left edge: " + where;
    if (fills && ink.width() < 0.9 * area.width())
        return "narrower than the printable area: " + where;
    return {};
}

// Two pages, the first red and the second blue all over, to tell the printed sheets apart.
QByteArray colouredPages()
{
    return "<html><body style=\"margin:0\">"
           "<div style=\"height:400px; background:#ff0000; break-after:page\"></div>"
           "<div style=\"height:400px; background:#0000ff\"></div></body></html>";
}

// The colour of a sheet of colouredPages: "R", "B", or "?".
QString colourOf(const QImage& sheet)
{
    int red = 0;
    int blue = 0;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            const QColor c = sheet.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            blue += c.blue() > 200 && c.red() < 60 && c.green() < 60;
        }
    }
    const int some = sheet.width() * sheet.height() / 20;
    if (red > some && blue == 0)
        return "R";
    if (blue > some && red == 0)
        return "B";
    return "?";
}

}  // namespace

class WebBrowserTest : public QObject {
    Q_OBJECT

private:
    PdfPlatform platform_;
    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

    QString writePage(const QString& name, const QByteArray& bytes)
    {
        const QString file = path(name);
        return writeFile(file, bytes) ? file : QString();
    }

    // Starts a navigation and waits for it to complete; the locations it reported, empty on time-out.
    static QStringList completes(WebBrowser& browser, const std::function<void()>& start)
    {
        QSignalSpy spy(&browser, &WebBrowser::navigateComplete);
        start();
        if (!spy.wait(loadTimeoutMs))
            return {};
        QStringList locations;
        for (const auto& arguments : spy)
            locations << arguments.at(0).toString();
        return locations;
    }

    static QVariant evaluate(WebBrowser& browser, const QString& script)
    {
        auto result = std::make_shared<std::optional<QVariant>>();
        browser.view()->page()->runJavaScript(script, [result](const QVariant& value) { *result = value; });
        if (!QTest::qWaitFor([&] { return result->has_value(); }, loadTimeoutMs))
            return {};
        return result->value_or(QVariant());
    }

    // Right-clicks the middle of a page element, as the user does; the menu shown, null when none is.
    static QMenu* rightClick(WebBrowser& browser, const QString& element)
    {
        const QVariantList middle =
            evaluate(browser, "(function () { var r = document.getElementById('" + element
                                  + "').getBoundingClientRect(); return [Math.round(r.left + r.width / 2),"
                                    " Math.round(r.top + r.height / 2)]; })()")
                .toList();
        if (middle.size() != 2)
            return nullptr;
        QWidget* surface = browser.view()->focusProxy();
        const QPoint at(middle[0].toInt(), middle[1].toInt());
        QTest::mousePress(surface, Qt::RightButton, {}, at);
        QTest::mouseRelease(surface, Qt::RightButton, {}, at);
        QMenu* menu = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            menu = browser.view()->findChild<QMenu*>();
            return menu && menu->isVisible();
        }, loadTimeoutMs);
        return shown ? menu : nullptr;
    }

    // A menu's entries as the engine's actions, in their order; -1 for an entry that is none.
    static QList<int> entries(WebBrowser& browser, const QMenu& menu)
    {
        QList<int> result;
        for (QAction* action : menu.actions()) {
            if (action->isSeparator())
                continue;
            int found = -1;
            for (int a = 0; a < QWebEnginePage::WebActionCount; ++a)
                if (action == browser.view()->pageAction(QWebEnginePage::WebAction(a)))
                    found = a;
            result << found;
        }
        return result;
    }

    static void closeMenu(QMenu* menu)
    {
        QPointer<QMenu> shown(menu);
        menu->close();
        QTRY_VERIFY(!shown);
    }

    // A page (from 1) of a PDF file as a reader of it sees it, at `dpi` pixels an inch.
    QImage sheet(const QString& pdf, int page, int dpi)
    {
        const QString number = QString::number(page);
        const QString picture = path("sheet");
        QFile::remove(picture + ".png");
        if (!poppler("pdftoppm", {"-r", QString::number(dpi), "-f", number, "-l", number, "-singlefile", "-png", pdf,
                                  picture}))
            return {};
        return QImage(picture + ".png");
    }

    // Prints the page shown through the print dialog, on a PDF file printer set up as `setUp` says.
    Outcome printToFile(WebBrowser& browser, const QString& file, const std::function<void(QPrinter&)>& setUp)
    {
        platform_.printFile = file;
        QFile::remove(file);
        platform_.printerAnswers = {true};
        platform_.printerSetup = setUp;
        return outcomeOf(browser.print());
    }

    // Shows one of the golden report pages; false when its navigation did not complete once.
    bool showsGolden(WebBrowser& browser, const QString& golden)
    {
        const std::string page = golden.toStdString();
        return completes(browser, [&] { browser.navigateToFile(kvq::test::goldenPath(page.c_str())); }).size() == 1;
    }

    static std::unique_ptr<WebBrowser> makeBrowser()
    {
        auto browser = std::make_unique<WebBrowser>();
        browser->resize(1000, 700);
        browser->show();
        return browser;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // A picture layer in solid red: printed at 35 percent it turns pink.
        QImage red(51, 25, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(path("layer.png")));
    }

    void init()
    {
        platform_.printerAnswers.clear();
        platform_.saveFileNames.clear();
        platform_.saveRequests.clear();
        platform_.unexpected.clear();
        platform_.previewCalls = 0;
        platform_.previewScript = nullptr;
        platform_.printerSetup = nullptr;
    }

    void loadsPagesAndReportsTheirLocation()
    {
        // The report folder's name has a blank; "#" must not start a fragment.
        QVERIFY(QDir(dir_.path()).mkpath("PLOXE Temp"));
        const QString page = writePage("PLOXE Temp/page #1.htm", reportPage({}, "first"));
        QVERIFY(!page.isEmpty());
        auto browser = makeBrowser();

        QString started;
        const QStringList locations = completes(*browser, [&] {
            browser->navigateToFile(page);
            started = browser->locationUrl();
        });
        // The address box reads the location right after the navigation started.
        QCOMPARE(started, fileLocation(page));
        QCOMPARE(locations, QStringList{fileLocation(page)});
        QCOMPARE(browser->locationUrl(), fileLocation(page));
        QVERIFY(!browser->isLoading());
        QCOMPARE(evaluate(*browser, "document.getElementById('title').innerText").toString(), QString("first"));

        // The writer rewrites the same file and navigates again: the new page shows, not a cached one.
        QVERIFY(writeFile(page, reportPage({}, "second")));
        QCOMPARE(completes(*browser, [&] { browser->navigateToFile(page); }), QStringList{fileLocation(page)});
        QCOMPARE(evaluate(*browser, "document.getElementById('title').innerText").toString(), QString("second"));

        // The location as the address box shows it can be typed back.
        QCOMPARE(completes(*browser, [&] { browser->navigate(browser->locationUrl()); }),
                 QStringList{fileLocation(page)});

        // A missing file completes too, with its own location, so the address box follows.
        const QString missing = path("missing.htm");
        QCOMPARE(completes(*browser, [&] { browser->navigateToFile(missing); }), QStringList{fileLocation(missing)});
    }

    void readsPagesWithoutCharacterSetAsUtf8()
    {
        const QString text = QString::fromUtf8("非號誌化路口分析 案例比較");
        const QByteArray bytes = "<html><body><p>" + text.toUtf8() + "</p></body></html>";
        auto browser = makeBrowser();

        const QString page = writePage("chinese.htm", bytes);
        QCOMPARE(completes(*browser, [&] { browser->navigateToFile(page); }).size(), 1);
        QCOMPARE(evaluate(*browser, "document.body.innerText").toString().trimmed(), text);

        // The engine guesses UTF-8 only for local files; a page from elsewhere falls back on the default.
        PageServer server(bytes);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QString address = QString("http://127.0.0.1:%1/").arg(server.serverPort());
        QCOMPARE(completes(*browser, [&] { browser->navigate(address); }), QStringList{address});
        QCOMPARE(evaluate(*browser, "document.body.innerText").toString().trimmed(), text);
    }

    void rendersTheAlphaFilterAsOpacity()
    {
        const QByteArray bytes = reportPage(path("layer.png"), "alpha")
            + "<div id=\"spaced\" style=\"color:blue; FILTER : Alpha( Opacity = 35 )\">x</div>"
              "<div id=\"full\" style=\"filter:alpha(opacity=100)\">x</div>"
              "<div id=\"none\" style=\"filter:alpha(opacity=0)\">x</div>"
              "<div id=\"plain\" style=\"color:red\">x</div>";
        const QString page = writePage("alpha.htm", bytes);
        auto browser = makeBrowser();
        QCOMPARE(completes(*browser, [&] { browser->navigateToFile(page); }).size(), 1);

        const QString script = "(function () { var s = getComputedStyle(document.getElementById('%1'));"
                               " return [s.opacity, s.position, s.left, s.zIndex].join(' '); })()";
        // The rest of the inline style stays in force.
        QCOMPARE(evaluate(*browser, script.arg("layer")).toString(), QString("0.35 absolute 80px -5"));
        QCOMPARE(evaluate(*browser, script.arg("spaced")).toString(), QString("0.35 static auto auto"));
        QCOMPARE(evaluate(*browser, script.arg("full")).toString(), QString("1 static auto auto"));
        QCOMPARE(evaluate(*browser, script.arg("none")).toString(), QString("0 static auto auto"));
        QCOMPARE(evaluate(*browser, script.arg("plain")).toString(), QString("1 static auto auto"));
        QCOMPARE(readFile(page), bytes);
    }

    void goesBackAndForward()
    {
        const QString first = writePage("first.htm", reportPage({}, "first"));
        const QString second = writePage("second.htm", reportPage({}, "second"));
        auto browser = makeBrowser();
        QCOMPARE(completes(*browser, [&] { browser->navigateToFile(first); }).size(), 1);
        QCOMPARE(completes(*browser, [&] { browser->navigateToFile(second); }).size(), 1);

        QCOMPARE(completes(*browser, [&] { browser->goBack(); }), QStringList{fileLocation(first)});
        QCOMPARE(browser->locationUrl(), fileLocation(first));
        QCOMPARE(completes(*browser, [&] { browser->goForward(); }), QStringList{fileLocation(second)});
        QCOMPARE(browser->locationUrl(), fileLocation(second));
        QCOMPARE(completes(*browser, [&] { browser->refresh(); }), QStringList{fileLocation(second)});
    }

    void opensLocalPathsAsFolders()
    {
        auto browser = makeBrowser();
        QCOMPARE(completes(*browser, [&] { browser->navigate("/"); }), QStringList{"file:///"});
        QCOMPARE(browser->locationUrl(), QString("file:///"));

        // A folder typed as a path lists its files.
        QVERIFY(!writePage("listed.htm", "x").isEmpty());
        QCOMPARE(completes(*browser, [&] { browser->navigate("  " + dir_.path() + "  "); }).size(), 1);
        QVERIFY(browser->locationUrl().startsWith(fileLocation(dir_.path())));
        QVERIFY(evaluate(*browser, "document.body.innerText").toString().contains("listed.htm"));

        QCOMPARE(completes(*browser, [&] { browser->goHome(); }), QStringList{"file:///"});

        QCOMPARE(WebBrowser::addressUrl("/home/x"), QUrl("file:///home/x"));
        QCOMPARE(WebBrowser::addressUrl("example.com"), QUrl("http://example.com"));
        QCOMPARE(WebBrowser::addressUrl("file:///tmp/a.htm"), QUrl("file:///tmp/a.htm"));
        QVERIFY(WebBrowser::addressUrl("   ").isEmpty());
    }

    void printsToPdf()
    {
        const QString page = writePage("pdf.htm", reportPage(path("layer.png"), "pdf"));
        auto browser = makeBrowser();
        QCOMPARE(completes(*browser, [&] { browser->navigateToFile(page); }).size(), 1);

        QVERIFY(browser->printToPdf(path("page.pdf")));
        const QByteArray pdf = readFile(path("page.pdf"));
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(pdf.size() > 1000);

        QVERIFY(!browser->printToPdf(path("no such folder/page.pdf")));
        QVERIFY(!QDir(path("no such folder")).exists());
    }

    void savesThePageAsWritten()
    {
        const QByteArray bytes = reportPage(path("layer.png"), QString::fromUtf8("路口"));
        const QString page = writePage("saved.htm", bytes);
        auto browser = makeBrowser();
        QCOMPARE(completes(*browser, [&] { browser->navigateToFile(page); }).size(), 1);

        // The page file, alpha filter and all, replacing what the target held.
        const QString copy = path("copy.html");
        QVERIFY(writeFile(copy, "an older, longer file that must go entirely"));
        platform_.saveFileNames = {copy};
        const QStringList filters{"Pages (*.htm *.html)", "PDF (*.pdf)"};
        QCOMPARE(ending(browser->saveAs(filters)), QString("saved"));
        QCOMPARE(readFile(copy), bytes);
        QCOMPARE(platform_.saveRequests.size(), size_t(1));
        QCOMPARE(platform_.saveRequests[0].proposedName, QString("saved.htm"));
        QCOMPARE(platform_.saveRequests[0].filters, filters);

        // A name ending in .pdf gets the page as printed.
        platform_.saveFileNames = {path("saved.PDF")};
        QCOMPARE(ending(browser->saveAs(filters)), QString("saved"));
        QVERIFY(readFile(path("saved.PDF")).startsWith("%PDF"));

        const QStringList before = QDir(dir_.path()).entryList(QDir::Files);
        platform_.saveFileNames.clear();  // the dialog answers Cancel
        QCOMPARE(ending(browser->saveAs(filters)), QString("cancelled"));
        QVERIFY(browser->targetPath().isEmpty());
        // A place that cannot be written, as the page or as PDF: said so, and nothing is left there.
        for (const QString& target : {path("no such folder/copy.htm"), path("no such folder/copy.pdf")}) {
            platform_.saveFileNames = {target};
            QCOMPARE(ending(browser->saveAs(filters)), QString("failed"));
            QCOMPARE(browser->targetPath(), target);
        }
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), before);
        QVERIFY(!QDir(path("no such folder")).exists());
    }

    void printsOnlyWhenTheUserChoosesTo()
    {
        const QString page = writePage("print.htm", reportPage(path("layer.png"), "print"));
        auto browser = makeBrowser();
        QCOMPARE(completes(*browser, [&] { browser->navigateToFile(page); }).size(), 1);

        platform_.printFile = path("declined.pdf");
        platform_.printerAnswers = {false};
        QCOMPARE(outcomeOf(browser->print()), Outcome::Cancelled);
        QVERIFY(platform_.unexpected.empty());
        QVERIFY(!QFile::exists(platform_.printFile));

        platform_.printFile = path("printed.pdf");
        platform_.printerAnswers = {true};
        QCOMPARE(outcomeOf(browser->print()), Outcome::Written);
        QVERIFY(readFile(platform_.printFile).startsWith("%PDF"));

        // A file that cannot be written, whether the engine's PDF is written or the pages are drawn
        // (for two copies): said so, and nothing is left there.
        QCOMPARE(printToFile(*browser, path("no such folder/printed.pdf"), nullptr), Outcome::NotWritten);
        QCOMPARE(printToFile(*browser, path("no such folder/printed.pdf"),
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
            QCOMPARE(outcomeOf(browser->print()), Outcome::NotWritten);
            QCOMPARE(readFile(kept), QByteArray("the old print"));
            QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }

        // In grey, as the dialog asks: the pages drawn in grey.
        const QString grey = path("grey.pdf");
        QCOMPARE(printToFile(*browser, grey, [](QPrinter& printer) { printer.setColorMode(QPrinter::GrayScale); }),
                 Outcome::Written);
        QVERIFY(!pictureSizes(grey).isEmpty());
        const QImage greySheet = sheet(grey, 1, 36);
        QVERIFY(!greySheet.isNull() && greySheet.allGray());
        platform_.printerSetup = nullptr;
    }

    static void addPaperRows(const QList<const char*>& goldens)
    {
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QPageLayout>("layout");
        QTest::addColumn<bool>("fills");  // the report is wider than the printable area
        const QList<std::pair<const char*, QPageLayout>> papers{
            {"A4", QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10))},
            {"A4 landscape", QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 15, 10, 15))},
            {"Letter", QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 12, 24, 12))},
            {"Letter landscape",
             QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(24, 12, 18, 20))},
        };
        for (const char* golden : goldens)
            for (const auto& [name, layout] : papers)
                QTest::addRow("%s, %s", golden, name)
                    << QString(golden) << layout << (layout.orientation() == QPageLayout::Portrait);
    }

    // A print to a PDF file is the engine's PDF for the paper, orientation and margins chosen: the
    // report's wide tables shrunk into the printable area, every side keeping its margin, and its
    // text there to find and copy.
    void printsToAPdfFileInsideThePaper_data()
    {
        addPaperRows({"busy_fourleg_en.htm", "busy_fourleg_zh.htm", "busy_tjunction_en.htm", "busy_tjunction_zh.htm"});
    }

    void printsToAPdfFileInsideThePaper()
    {
        QFETCH(QString, golden);
        QFETCH(QPageLayout, layout);
        QFETCH(bool, fills);
        auto browser = makeBrowser();
        QVERIFY(showsGolden(*browser, golden));

        const QString file = path("whole.pdf");
        QCOMPARE(printToFile(*browser, file, [&](QPrinter& printer) { printer.setPageLayout(layout); }), Outcome::Written);

        // Page 1 as a reader of the file sees it, at 2 pixels a point.
        const QImage page = sheet(file, 1, 144);
        QVERIFY2(!page.isNull(), "pdftoppm (poppler-utils) renders the printed file");
        QCOMPARE(page.size(), (layout.fullRect(QPageLayout::Point).size() * 2).toSize());
        const QString fault = inkFault(inkOf(page), layout.paintRect(QPageLayout::Point), fills);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        const QString text = pageText(file, 1);
        QVERIFY2(text.contains("QAD GULN"), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8("陳工程師")), qPrintable(text));
        // Text, not pictures: a fraction of what a picture of each page would take.
        QVERIFY2(QFileInfo(file).size() < 400'000, qPrintable(QString::number(QFileInfo(file).size())));
    }

    // The pages chosen in the print dialog, and no others.
    void printsThePagesChosen()
    {
        auto browser = makeBrowser();
        QVERIFY(showsGolden(*browser, "busy_fourleg_en.htm"));
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
        const QString whole = path("all pages.pdf");
        QCOMPARE(printToFile(*browser, whole, [&](QPrinter& printer) { printer.setPageLayout(a4); }), Outcome::Written);
        const int pages = pageCount(whole);
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));

        const QString second = path("page 2.pdf");
        QCOMPARE(printToFile(*browser, second,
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
    // printer does not make), each page is one picture the size of the printable area at the
    // printer's resolution, never one made smaller and stretched, laid into the printable area.
    void drawsEachPageAtThePrintersResolution_data()
    {
        addPaperRows({"busy_fourleg_zh.htm", "busy_tjunction_en.htm"});
    }

    void drawsEachPageAtThePrintersResolution()
    {
        QFETCH(QString, golden);
        QFETCH(QPageLayout, layout);
        QFETCH(bool, fills);
        auto browser = makeBrowser();
        QVERIFY(showsGolden(*browser, golden));

        const QString single = path("single.pdf");
        QCOMPARE(printToFile(*browser, single, [&](QPrinter& printer) { printer.setPageLayout(layout); }), Outcome::Written);
        const int pages = pageCount(single);
        QVERIFY(pages >= 1);

        const QString copies = path("copies.pdf");
        int resolution = 0;
        QCOMPARE(printToFile(*browser, copies,
                             [&](QPrinter& printer) {
                                 printer.setPageLayout(layout);
                                 printer.setCopyCount(2);
                                 printer.setCollateCopies(true);
                                 resolution = printer.resolution();
                             }),
                 Outcome::Written);
        QCOMPARE(pageCount(copies), 2 * pages);
        const QSize area = layout.paintRectPixels(resolution).size();
        QCOMPARE(pictureSizes(copies), QList<QSize>(2 * pages, area));

        // As sharp as the engine's page 1 rendered at the printer's resolution by a reader of the file
        // (its printable area): not rendered smaller and stretched back to size.
        const QRect areaPixels = layout.paintRectPixels(resolution);
        QVERIFY(poppler("pdfimages", {"-png", "-f", "1", "-l", "1", copies, path("drawn")}));
        QVERIFY(poppler("pdftoppm", {"-r", QString::number(resolution), "-x", QString::number(areaPixels.x()), "-y",
                                     QString::number(areaPixels.y()), "-W", QString::number(areaPixels.width()), "-H",
                                     QString::number(areaPixels.height()), "-f", "1", "-l", "1", "-singlefile", "-png",
                                     single, path("engine")}));
        const QImage drawnPicture(path("drawn-000.png"));
        const QImage enginePicture(path("engine.png"));
        QCOMPARE(drawnPicture.size(), area);
        QCOMPARE(enginePicture.size(), area);
        // Sharp drawings come to 0.83 to 0.93 of it; one from 85 % of the size, 0.57.
        const double sharp = sharpness(drawnPicture) / sharpness(enginePicture);
        QVERIFY2(sharp > 0.7, qPrintable(QString("sharpness %1 of the engine's").arg(sharp)));

        // Each sheet as the engine laid it out: the ink where it is on the engine's own sheet.
        for (int i = 1; i <= pages; ++i) {
            const QImage laidOut = sheet(single, i, 144);
            const QImage drawn = sheet(copies, i, 144);
            QVERIFY(!laidOut.isNull() && !drawn.isNull());
            QCOMPARE(drawn.size(), (layout.fullRect(QPageLayout::Point).size() * 2).toSize());
            const QRectF want = inkOf(laidOut);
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
        const std::vector<int> order = WebBrowser::sheetOrder(pages, copies, collate, lastFirst);
        QCOMPARE(QList<int>(order.begin(), order.end()), sheets);
    }

    // On a printer that makes no copies itself, the copies come out as asked, collated or not; a range
    // is applied once. A range that names no page of the report prints nothing and says so.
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
        QCOMPARE(completes(*browser, [&] { browser->navigateToFile(page); }).size(), 1);

        const QString file = path("copies.pdf");
        bool makesCopies = true;
        const Outcome outcome = printToFile(*browser, file, [&](QPrinter& printer) {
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
            QCOMPARE(outcome, Outcome::NotMade);
            QVERIFY(!QFile::exists(file));
            return;
        }
        QCOMPARE(outcome, Outcome::Written);
        QString printed;
        const int count = pageCount(file);
        for (int i = 1; i <= count; ++i)
            printed += colourOf(sheet(file, i, 18));
        QCOMPARE(printed, sheets);
    }

    // Each entry of a page's right-click menu acts here; the engine's entries that would do nothing
    // (saving the page, image or link, opening a link in a new window or tab, viewing the source) are
    // not offered.
    void rightClickMenuOffersWhatActs()
    {
        using Page = QWebEnginePage;
        const QString first = writePage("first.htm", reportPage({}, "first"));
        const QString page = writePage("menu.htm", "<html><body style=\"font:16px serif\">"
            "<p id=\"text\">plain text of a report</p><p><a id=\"link\" href=\"first.htm\">a link</a></p>"
            "<p><img id=\"image\" src=\"layer.png\" width=\"102\" height=\"50\"></p>"
            "<p id=\"chosen\">chosen words</p><input id=\"field\" value=\"typed\"></body></html>");
        auto browser = makeBrowser();
        QCOMPARE(completes(*browser, [&] { browser->navigateToFile(first); }).size(), 1);
        QCOMPARE(completes(*browser, [&] { browser->navigateToFile(page); }).size(), 1);
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QList<int> pageEntries{Page::Back, Page::Forward, Page::Reload};

        // On the link: the page's entries and copying its address.
        QMenu* menu = rightClick(*browser, "link");
        QVERIFY(menu);
        QCOMPARE(entries(*browser, *menu), pageEntries + QList<int>{Page::CopyLinkToClipboard});
        clipboard->clear();
        browser->view()->pageAction(Page::CopyLinkToClipboard)->trigger();
        QTRY_COMPARE(clipboard->text(), fileLocation(first));
        closeMenu(menu);

        // On the picture: the page's entries and copying it and its address.
        menu = rightClick(*browser, "image");
        QVERIFY(menu);
        QCOMPARE(entries(*browser, *menu),
                 pageEntries + QList<int>({Page::CopyImageToClipboard, Page::CopyImageUrlToClipboard}));
        clipboard->clear();
        browser->view()->pageAction(Page::CopyImageUrlToClipboard)->trigger();
        QTRY_COMPARE(clipboard->text(), fileLocation(path("layer.png")));
        browser->view()->pageAction(Page::CopyImageToClipboard)->trigger();
        QTRY_COMPARE(clipboard->image().size(), QSize(51, 25));
        closeMenu(menu);

        // On a selection: copying it.
        evaluate(*browser, "window.getSelection().selectAllChildren(document.getElementById('chosen'))");
        menu = rightClick(*browser, "chosen");
        QVERIFY(menu);
        QCOMPARE(entries(*browser, *menu), QList<int>{Page::Copy});
        clipboard->clear();
        browser->view()->pageAction(Page::Copy)->trigger();
        QTRY_COMPARE(clipboard->text().trimmed(), QString("chosen words"));
        closeMenu(menu);

        // In a field: the editing entries, pasting among them.
        evaluate(*browser, "var f = document.getElementById('field'); f.focus(); f.select(); 1");
        menu = rightClick(*browser, "field");
        QVERIFY(menu);
        QCOMPARE(entries(*browser, *menu), QList<int>({Page::Undo, Page::Redo, Page::Cut, Page::Copy, Page::Paste,
                                                       Page::PasteAndMatchStyle, Page::SelectAll}));
        clipboard->setText("pasted");
        QTRY_VERIFY(browser->view()->pageAction(Page::Paste)->isEnabled());
        browser->view()->pageAction(Page::Paste)->trigger();
        QTRY_COMPARE(evaluate(*browser, "document.getElementById('field').value").toString(), QString("pasted"));
        closeMenu(menu);

        // On the page itself: back, forward, reload; going back is there to do and does it.
        evaluate(*browser, "window.getSelection().removeAllRanges(); document.activeElement.blur(); 1");
        menu = rightClick(*browser, "text");
        QVERIFY(menu);
        QCOMPARE(entries(*browser, *menu), pageEntries);
        QVERIFY(browser->view()->pageAction(Page::Back)->isEnabled());
        QVERIFY(browser->view()->pageAction(Page::Reload)->isEnabled());
        QCOMPARE(completes(*browser, [&] { menu->actions().constFirst()->trigger(); }), QStringList{fileLocation(first)});
        closeMenu(menu);
    }

    void previewShowsThePageAsPrinted()
    {
        // A block coloured by its CSS background only, which prints when element backgrounds do.
        const QString page = writePage("preview.htm", reportPage(path("layer.png"), "preview")
            + "<div style=\"position:absolute; left:20px; top:100px; width:100px; height:100px;"
              " background:#0000ff\"></div>");
        const QString before = writePage("before.htm", reportPage({}, "before"));
        auto browser = makeBrowser();
        QCOMPARE(completes(*browser, [&] { browser->navigateToFile(before); }).size(), 1);
        // The page is previewed right after it was asked for, as when a worksheet has just rewritten
        // its report: the preview waits for it rather than showing the page before.
        browser->navigateToFile(page);
        QVERIFY(browser->isLoading());

        // A preview paints again whenever its settings change: here on pictures, upright, then turned
        // on its side in the preview, and once on a file.
        PicturePrinter printer;
        printer.setResolution(96);
        QPrinter pdfPrinter;
        pdfPrinter.setOutputFormat(QPrinter::PdfFormat);
        pdfPrinter.setOutputFileName(path("preview.pdf"));
        QImage upright;
        QRectF uprightTarget;
        platform_.previewScript = [&](const std::function<void(QPrinter*)>& paint) {
            paint(&printer);
            upright = printer.engine.page;
            uprightTarget = printer.engine.target;
            printer.setPageOrientation(QPageLayout::Landscape);
            paint(&printer);
            paint(&pdfPrinter);
        };
        QCOMPARE(outcomeOf(browser->printPreview()), Outcome::Written);
        QCOMPARE(platform_.previewCalls, 1);
        QVERIFY(readFile(path("preview.pdf")).startsWith("%PDF"));

        // Painted by the time the callback returned, as a preview needs it, each time as one picture
        // of the printable area at the printer's resolution, laid where the printable area's corner,
        // the painter's origin, is.
        QPageLayout layout = printer.pageLayout();
        const QRectF landscapeArea(QPointF(0, 0), layout.paintRectPixels(printer.resolution()).size());
        layout.setOrientation(QPageLayout::Portrait);
        const QRectF portraitArea(QPointF(0, 0), layout.paintRectPixels(printer.resolution()).size());
        QCOMPARE(upright.size(), portraitArea.size().toSize());
        QCOMPARE(uprightTarget, portraitArea);
        const QImage& picture = printer.engine.page;
        QCOMPARE(picture.size(), landscapeArea.size().toSize());
        QCOMPARE(printer.engine.target, landscapeArea);
        // Each time the page laid out for the paper as it is then: the red picture layer behind the page
        // at 35 percent, and the blue block square, at its size.
        for (const QImage& shown : {upright, picture}) {
            int pink = 0;
            QRect blue;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    const QColor c = shown.pixelColor(x, y);
                    pink += c.red() > 245 && qAbs(c.green() - 166) < 8 && qAbs(c.blue() - 166) < 8;
                    if (c.red() < 10 && c.green() < 10 && c.blue() > 245)
                        blue |= QRect(x, y, 1, 1);
                }
            }
            QVERIFY2(pink > 20'000, qPrintable(QString("pink pixels: %1").arg(pink)));
            QVERIFY2(qAbs(blue.width() - blue.height()) <= 2 && blue.width() > 90,
                     qPrintable(QString("blue block %1 x %2 pixels").arg(blue.width()).arg(blue.height())));
        }
    }
};

QTEST_MAIN(WebBrowserTest)
#include "WebBrowserTest.moc"
