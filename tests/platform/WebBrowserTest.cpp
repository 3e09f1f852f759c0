#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "AheadOfPosted.h"
#include "PageScript.h"
#include "PrintFixture.h"
#include "PrintedPdf.h"
#include "RecordingPrinter.h"
#include "ReportPages.h"
#include "ScriptedPlatform.h"
#include "platform/WebBrowser.h"

using kvq::WebBrowser;
using kvq::test::evaluate;
using kvq::test::reportPage;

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

// Serves the page it holds at any address, as a slow disk or a busy machine gives a page: its first
// half at once and the rest a moment later, so that a page asked for is shown for a while before
// it has loaded whole.
class SlowPageServer : public QTcpServer {
public:
    QByteArray page;

    SlowPageServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    const QByteArray served = page;
                    const qsizetype half = served.size() / 2;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n"
                                  "Cache-Control: no-store\r\nContent-Length: " +
                                  QByteArray::number(served.size()) + "\r\n\r\n" + served.left(half));
                    QTimer::singleShot(restMs, socket, [socket, rest = served.mid(half)] {
                        socket->write(rest);
                        socket->disconnectFromHost();
                    });
                });
            }
        });
    }

private:
    static constexpr int restMs = 500;
};

// A report long enough for three sheets of A4, its version in its title and on its last line, as a
// worksheet writes its report anew for each entry.
QByteArray longReport(int version)
{
    const QByteArray number = QByteArray::number(version);
    QByteArray page = "<html><body><h1>version " + number + "</h1>";
    for (int row = 1; row <= 150; ++row)
        page += "<p>row " + QByteArray::number(row) + " of version " + number + "</p>";
    return page + "<p>last row of version " + number + "</p></body></html>";
}

}  // namespace

class WebBrowserTest : public QObject {
    Q_OBJECT

private:
    kvq::test::PdfPlatform platform_;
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
        QVERIFY(kvq::test::saveRedLayer(path("layer.png")));
    }

    void init()
    {
        platform_.reset();
        platform_.saveFileNames.clear();
        platform_.saveRequests.clear();
        platform_.printFile.clear();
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

    // A report written anew and asked for while the engine still reports on the one before, then
    // printed at once, as when an entry follows another and Print follows at once: the PDF is of
    // the last page asked for, whole. The engine reports the end of a load a moment after it, so
    // that report may come after the next page is asked for, and must not end the wait for it.
    void printsTheLastPageAskedForWhole_data()
    {
        QTest::addColumn<QString>("askedAgain");
        QTest::newRow("as the engine ends the load before") << "ended";
        QTest::newRow("while the engine loads the page before") << "started";
        QTest::newRow("right after the page before") << "at once";
    }

    void printsTheLastPageAskedForWhole()
    {
        QFETCH(QString, askedAgain);
        SlowPageServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QString address = QString("http://127.0.0.1:%1/report.htm").arg(server.serverPort());
        server.page = longReport(1);
        auto browser = makeBrowser();
        QCOMPARE(completes(*browser, [&] { browser->navigate(address); }).size(), 1);

        QWebEnginePage* engine = browser->view()->page();
        QEventLoop asked;
        bool askedOnce = false;
        const auto askAgain = [&] {
            if (std::exchange(askedOnce, true))
                return;
            server.page = longReport(3);
            browser->navigate(address);
            asked.quit();
        };
        server.page = longReport(2);
        kvq::test::AheadOfPosted askAgainAhead(askAgain);
        if (askedAgain == "ended") {
            // The engine disables its Stop as the load ends, and posts the report of that end.
            connect(browser->view()->pageAction(QWebEnginePage::Stop), &QAction::enabledChanged, &asked,
                    [&](bool enabled) {
                        if (!enabled)
                            askAgainAhead.post();
                    });
        } else if (askedAgain == "started") {
            connect(engine, &QWebEnginePage::loadStarted, &asked, askAgain);
        }
        browser->navigate(address);
        if (askedAgain == "at once") {
            askAgain();
        } else {
            QTimer::singleShot(loadTimeoutMs, &asked, &QEventLoop::quit);
            asked.exec();
        }
        // At once.
        const bool loadingWhenPrinted = browser->isLoading();
        const QString pdf = path("report.pdf");
        QVERIFY(browser->printToPdf(pdf));
        const QString text = kvq::test::documentText(pdf);
        QVERIFY2(text.contains("version 3") && text.contains("last row of version 3"), qPrintable(text.right(300)));
        QVERIFY(!text.contains("version 2"));
        QVERIFY(loadingWhenPrinted);
        QVERIFY(!browser->isLoading());
    }

    // A page that did not load, and whose file has come since (a limit raised, a folder back), is
    // loaded once more and printed; one that fails again is not printed, and says why.
    void aPageThatFailedIsLoadedOnceMore()
    {
        const QString page = path("late.htm");
        QFile::remove(page);
        auto browser = makeBrowser();
        QCOMPARE(completes(*browser, [&] { browser->navigateToFile(page); }), QStringList{fileLocation(page)});
        QVERIFY(writeFile(page, longReport(4)));
        const QString pdf = path("late.pdf");
        QVERIFY(browser->printToPdf(pdf));
        QVERIFY(kvq::test::documentText(pdf).contains("last row of version 4"));
    }

    void aPageThatFailsAgainIsNotPrinted_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("print to a file") << "print";
        QTest::newRow("print on a printer") << "printer";
        QTest::newRow("preview") << "preview";
        QTest::newRow("the preview's print to a file") << "preview's print";
        QTest::newRow("export as PDF") << "export";
    }

    void aPageThatFailsAgainIsNotPrinted()
    {
        QFETCH(QString, command);
        const QString page = path("gone.htm");
        QFile::remove(page);
        auto browser = makeBrowser();
        QCOMPARE(completes(*browser, [&] { browser->navigateToFile(page); }), QStringList{fileLocation(page)});
        const QString pdf = path("gone.pdf");
        QVERIFY(writeFile(pdf, "the engineer's earlier file"));
        const std::error_code missing = std::make_error_code(std::errc::no_such_file_or_directory);

        if (command == "export") {
            platform_.saveFileNames.push_back(pdf);
            const kvq::SaveAsResult exported = browser->saveAs({"PDF (*.pdf)"});
            QCOMPARE(ending(exported), QString("not made"));
            QCOMPARE(exported.notMadeBecause, missing);
        } else if (command == "preview") {
            kvq::test::RecordingEngine engine(true);
            kvq::test::RecordingPrinter preview(engine);
            platform_.previewScript = [&](QPrinter&, const kvq::PreviewPaint& paint) { paint(&preview, 0); };
            const kvq::PreviewResult previewed = browser->printPreview("gone");
            QCOMPARE(int(previewed.ending), int(kvq::PreviewResult::Ending::PagesNotMade));
            QCOMPARE(previewed.notMadeBecause, missing);
            QCOMPARE(engine.sheets, 0);
        } else if (command == "preview's print") {
            const std::unique_ptr<QPrinter> file = kvq::newPrinter();
            file->setOutputFormat(QPrinter::PdfFormat);
            file->setOutputFileName(pdf);
            platform_.previewScript = [&](QPrinter&, const kvq::PreviewPaint& paint) { paint(file.get(), 0); };
            const kvq::PreviewResult previewed = browser->printPreview("gone");
            QCOMPARE(int(previewed.printed.ending), int(kvq::PrintResult::Ending::PagesNotMade));
            QCOMPARE(previewed.printed.notMadeBecause, missing);
        } else {
            // The printer on a PDF file, or on no file, as a printer that prints no file.
            if (command == "print")
                platform_.printFile = pdf;
            platform_.printerAnswers.push_back(true);
            const kvq::PrintResult printed = browser->print("gone");
            QCOMPARE(int(printed.ending), int(kvq::PrintResult::Ending::PagesNotMade));
            QCOMPARE(printed.notMadeBecause, missing);
        }
        QCOMPARE(readFile(pdf), QByteArray("the engineer's earlier file"));
        QVERIFY(platform_.unexpected.empty());
    }

    // The engine's process that showed a page ended (killed, or out of memory): the page is gone
    // from the view, and a print loads it once more.
    void aPageWhoseProcessEndedIsLoadedOnceMore()
    {
        const QString page = writePage("ended.htm", longReport(5));
        auto browser = makeBrowser();
        QCOMPARE(completes(*browser, [&] { browser->navigateToFile(page); }).size(), 1);
        QWebEnginePage* engine = browser->view()->page();
        QSignalSpy ended(engine, &QWebEnginePage::renderProcessTerminated);
        QVERIFY(engine->renderProcessPid() > 0);
        QCOMPARE(::kill(static_cast<pid_t>(engine->renderProcessPid()), SIGKILL), 0);
        QVERIFY(ended.wait(loadTimeoutMs));
        const QString pdf = path("ended.pdf");
        QVERIFY(browser->printToPdf(pdf));
        QVERIFY(kvq::test::documentText(pdf).contains("last row of version 5"));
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
};

QTEST_MAIN(WebBrowserTest)
#include "WebBrowserTest.moc"
