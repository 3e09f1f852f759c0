/*
 * Drives the main window's browser windows through the test frame: opening one with the sbtn_vbw
 * action, the web tool bar and the document commands it switches on or off, its right-click menu,
 * the address box and closing. Each test builds a FrameRun, acts through MainWindow actions or
 * methods, and checks action visibility and enabled state together with what the scripted platform
 * recorded: save requests, preview and search calls, and unexpected calls. Page loads and context
 * menus arrive asynchronously, so the helpers and tests wait on the web engine with timeouts of up
 * to 20 seconds.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "TestMain.h"
#include "frame/BrowserWindow.h"
#include "frame/MainWindow.h"
#include "frame/Worksheet.h"
#include "platform/WebBrowser.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// Object names of the web tool bar's actions; both checks below look each one up through
// MainWindow::action.
const char* const kWebToolbar[] = {"sbtn_ff", "sbtn_bb", "sbtn_stop", "sbtn_refresh", "sbtn_uhome", "sbtn_search",
                                   "cbo_url"};

// True only when every tool bar action is both visible and enabled; a single hidden or disabled
// action fails it.
bool webToolbarShown(MainWindow* m)
{
    for (const char* name : kWebToolbar)
        if (!m->action(name)->isVisible() || !m->action(name)->isEnabled())
            return false;
    return true;
}

// True only when every action is both hidden and disabled, so a mix of states counts as neither
// shown nor hidden.
bool webToolbarHidden(MainWindow* m)
{
    for (const char* name : kWebToolbar)
        if (m->action(name)->isVisible() || m->action(name)->isEnabled())
            return false;
    return true;
}

// The engine's entries of the menu a right-click near the page's corner shows; empty when none shows.
QList<int> menuEntries(WebBrowser* browser)
{
    // The mouse events go to the view's focus proxy rather than to the view itself.
    QWidget* surface = browser->view()->focusProxy();
    QTest::mousePress(surface, Qt::RightButton, {}, {4, 4});
    QTest::mouseRelease(surface, Qt::RightButton, {}, {4, 4});
    QMenu* menu = nullptr;
    // Waits up to 20 seconds for a visible menu that is a child of the view; an empty list means
    // none appeared.
    if (!QTest::qWaitFor([&] { return (menu = browser->view()->findChild<QMenu*>()) && menu->isVisible(); }, 20000))
        return {};
    QList<int> entries;
    // Each entry that is not a separator is matched by pointer against every page action; an entry
    // that is no page action stays -1 in the list, so an extra entry of the program's own still
    // shows up in the comparison.
    for (QAction* action : menu->actions()) {
        int found = -1;
        for (int a = 0; a < QWebEnginePage::WebActionCount; ++a)
            if (action == browser->view()->pageAction(QWebEnginePage::WebAction(a)))
                found = a;
        if (!action->isSeparator())
            entries << found;
    }
    // A QPointer turns null once the menu object is deleted, which the wait below relies on; the
    // entries are returned only if that happens within five seconds.
    QPointer<QMenu> shown(menu);
    menu->close();
    // A menu still open would answer the next right-click.
    return QTest::qWaitFor([&] { return !shown; }, 5000) ? entries : QList<int>{};
}

// Triggers the action and takes whatever child is active afterwards; null when that child is not a
// BrowserWindow.
BrowserWindow* openBrowser(MainWindow* m)
{
    m->action("sbtn_vbw")->trigger();
    return qobject_cast<BrowserWindow*>(m->activeChild());
}

}  // namespace

class BrowserWindowTest : public QObject {
    Q_OBJECT

private slots:
    void browserWindowOpensAtTheRoot()
    {
        FrameRun run;
        MainWindow* m = run.main;
        // With text on the clipboard, Paste is expected to be enabled below even though it does
        // nothing for a browser.
        QApplication::clipboard()->setText("text");
        BrowserWindow* browser = openBrowser(m);
        QVERIFY(browser);
        // The first browser window gets tag 1, and the root as its title.
        QCOMPARE(browser->tag(), 1);
        QVERIFY(!browser->isWorksheet());
        QCOMPARE(browser->windowTitle(), QString("/"));
        QCOMPARE(m->browserWindowCount(), 1);
        QVERIFY(webToolbarShown(m));
        for (const char* name : {"FileSaveItem", "FileSaveAsItem", "FileClose", "FilePrintItem", "EditMenu", "WindowMenu"})
            QVERIFY2(m->action(name)->isVisible(), name);
        QVERIFY(m->action("EditPasteItem")->isEnabled());  // enabled, and does nothing for a browser
        QVERIFY(!m->action("EditCutItem")->isEnabled());
        QVERIFY(!m->action("FilePreview")->isVisible());  // a browser window leaves Print preview as it was

        auto* url = m->findChild<QComboBox*>("cbo_url");
        QTRY_VERIFY_WITH_TIMEOUT(url->currentText().startsWith("file:///"), 20000);
        QCOMPARE(m->statusText(0), url->currentText());
    }

    // Both kinds of page offer the same right-click menu: going back and forward and reloading, and
    // not the engine's entries that would do nothing (saving the page, viewing its source).
    void rightClickMenusOfferOnlyWhatActs()
    {
        FrameRun run;
        MainWindow* m = run.main;
        BrowserWindow* browser = openBrowser(m);
        // The browser must finish loading and have a location before the worksheet is opened, so
        // both pages are loaded when their menus are read.
        QTRY_VERIFY_WITH_TIMEOUT(!browser->CWebbrow->isLoading() && !browser->CWebbrow->locationUrl().isEmpty(), 20000);
        // The scripted platform answers the new-project chooser by clicking its OK button.
        run.platform.modalScripts.push_back([](QDialog& chooser) { clickButton(chooser, "btn_ok"); });
        m->newProject();
        WebBrowser* report = m->activeWorksheet()->reportView();
        QTRY_VERIFY_WITH_TIMEOUT(!report->isLoading() && !report->locationUrl().isEmpty(), 20000);

        const QList<int> pageEntries{QWebEnginePage::Back, QWebEnginePage::Forward, QWebEnginePage::Reload};
        QCOMPARE(menuEntries(report), pageEntries);
        // Brings the browser window back to the front before its menu is read.
        m->mdiArea()->activatePreviousSubWindow();
        QCOMPARE(menuEntries(browser->CWebbrow), pageEntries);
    }

    void documentCommandsDoNothingForABrowser()
    {
        FrameRun run;
        MainWindow* m = run.main;
        openBrowser(m);
        // Save and Save As return false, and print, preview, export and paste must ask the
        // platform for nothing at all.
        QVERIFY(!m->saveProject());
        QVERIFY(!m->saveProjectAs());
        m->printReport();
        m->previewReport();
        m->exportReport();
        m->pasteText();
        QVERIFY(run.platform.saveRequests.empty());
        QCOMPARE(run.platform.previewCalls, 0);
        QVERIFY(run.platform.unexpected.empty());
    }

    void webToolbarFollowsTheBrowserWindows()
    {
        FrameRun run;
        MainWindow* m = run.main;
        openBrowser(m);
        openBrowser(m);
        QCOMPARE(m->browserWindowCount(), 2);
        // FileClose closes only the active one of the two, so the tool bar stays shown for the
        // other.
        m->action("FileClose")->trigger();
        QCOMPARE(m->browserWindowCount(), 1);
        QVERIFY(webToolbarShown(m));

        // A worksheet that becomes active hides the tool bar; the browser shows it again.
        run.platform.modalScripts.push_back([](QDialog& chooser) { clickButton(chooser, "btn_ok"); });
        m->newProject();
        QVERIFY(webToolbarHidden(m));
        m->mdiArea()->activatePreviousSubWindow();
        QVERIFY(qobject_cast<BrowserWindow*>(m->activeChild()));
        QVERIFY(webToolbarShown(m));

        m->action("FileClose")->trigger();  // the last browser window
        QCOMPARE(m->browserWindowCount(), 0);
        // With no browser left the tool bar hides, even though a worksheet is still open.
        QVERIFY(webToolbarHidden(m));
        QVERIFY(m->action("FileSaveAsItem")->isVisible());  // the worksheet is still open
        m->action("FileClose")->trigger();
        QVERIFY(!m->action("FileSaveAsItem")->isVisible());
    }

    void lastBrowserWindowSwitchesTheDocumentCommandsOff()
    {
        FrameRun run;
        MainWindow* m = run.main;
        openBrowser(m);
        // Closing the only browser window leaves no child windows, and every document command and
        // the paste button switch off.
        m->action("FileClose")->trigger();
        QVERIFY(m->childWindows().isEmpty());
        for (const char* name : {"FileSaveItem", "FileSaveAsItem", "FileClose", "FilePrintItem", "EditMenu", "WindowMenu"})
            QVERIFY2(!m->action(name)->isVisible(), name);
        QVERIFY(!m->action("sbtn_paste")->isEnabled());
        QVERIFY(webToolbarHidden(m));
    }

    // Closing the main window closes a browser window with the worksheets, and the main
    // window then closes and writes the recent list (only files that exist).
    void closingTheMainWindowClosesTheBrowserWindowsToo()
    {
        FrameRun::Options options;
        options.dataFiles << "KVQfile.ini";
        options.beforeStart = [](ScriptedPlatform&) {
            // The recent list starts with a single entry whose file does not exist.
            writeBytes(QDir::current().filePath("KVQfile.ini"), "/nowhere/gone.KVQ??");
        };
        FrameRun run(options);
        MainWindow* m = run.main;
        const QString listPath = QDir(run.workFolder()).filePath("KVQfile.ini");
        openBrowser(m);
        run.platform.modalScripts.push_back([](QDialog& chooser) { clickButton(chooser, "btn_ok"); });
        m->newProject();
        openBrowser(m);
        // Two browser windows and one worksheet make three children.
        QCOMPARE(m->childWindows().size(), 3);
        m->close();
        QVERIFY(m->childWindows().isEmpty());
        QVERIFY(!m->isVisible());
        // Empty bytes show that the entry naming a missing file was dropped.
        QCOMPARE(readBytes(listPath), QByteArray());
        QVERIFY(run.platform.unexpected.empty());
    }

    void addressBox()
    {
        FrameRun run;
        MainWindow* m = run.main;
        BrowserWindow* browser = openBrowser(m);
        auto* url = m->findChild<QComboBox*>("cbo_url");
        QTRY_VERIFY_WITH_TIMEOUT(url->currentText().startsWith("file:///"), 20000);

        // Enter in an empty box does nothing.
        url->setEditText(QString());
        QTest::keyClick(url, Qt::Key_Return);
        // The combo gains no entry.
        QCOMPARE(url->count(), 0);

        QString page = QDir(run.workFolder()).filePath("page.htm");
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body>page</body></html>");
        file.close();
        QSignalSpy done(browser->CWebbrow, &WebBrowser::navigateComplete);
        url->setEditText(page);
        QTest::keyClick(url, Qt::Key_Return);
        // Return adds two entries, with the typed path first.
        QCOMPARE(url->count(), 2);
        QCOMPARE(url->itemText(0), page);
        // Passes when the signal arrives within 20 seconds or had already arrived before the wait
        // began.
        QVERIFY(done.wait(20000) || !done.isEmpty());
        // The box then shows the page as a file URL rather than as the typed path.
        QTRY_COMPARE_WITH_TIMEOUT(url->currentText(), QUrl::fromLocalFile(page).toString(), 20000);

        m->action("sbtn_search")->trigger();
        // Search is checked through the scripted platform's count of search-window calls, which
        // must be exactly one.
        QCOMPARE(run.platform.searchWindowCalls, 1);
    }
};

KVQ_WINDOW_TEST_MAIN(BrowserWindowTest)
#include "BrowserWindowTest.moc"
