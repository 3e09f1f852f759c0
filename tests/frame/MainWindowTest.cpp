/*
 * Checks the main window frame end to end through FrameRun: data-file lookup and the display-mode
 * offer at start-up, the set of program windows, menus, tool-bar pictures and status panels, the
 * start dialog and kind chooser, and document commands that follow the child windows. It also
 * covers MDI tiling and cascading, loading indicators on the progress bar, exception reporting,
 * the report folder, second-instance hand-over and the about box. No modal dialog waits for a
 * user: the scripted platform records each modal's object name and runs the next script queued in
 * modalScripts against it. A test therefore queues its script before triggering the command that
 * opens the dialog. programWindows() is a registry of the forms, shared by the whole run.
 */
#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QLineEdit>

#include <stdexcept>

#include "TestMain.h"
#include "app/ProgramWindows.h"
#include "core/texts/Language.h"
#include "frame/AboutBox.h"
#include "frame/LoadingIndicator.h"
#include "frame/LoadingReference.h"
#include "frame/MainWindow.h"
#include "frame/StartDialog.h"
#include "frame/ToolBarPictures.h"
#include "frame/Worksheet.h"
#include "quickentry/QuickEntryDialog.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// Document menu entries, which are both hidden and disabled while no child window is open.
const char* const kDocumentMenuItems[] = {"FileSaveItem", "FileSaveAsItem", "FileClose", "FilePrintItem", "EditMenu",
                                          "WindowMenu"};
// Document tool-bar buttons, which are disabled but stay visible while no child window is open.
const char* const kDocumentButtons[] = {"sbtn_save", "sbtn_print", "sbtn_undo",  "sbtn_cut",    "sbtn_copy",
                                        "sbtn_paste", "sbtn_title", "sbtn_caste", "sbtn_arrange"};

// A start dialog script: chooses "new" and OK, and in the chooser the given kind.
std::function<void(QDialog&)> startNew(ScriptedPlatform& platform, int kind)
{
    // The chooser script must be queued before OK is clicked, because clicking OK opens the
    // chooser modally and the platform takes the next queued script at that moment. Kind 1 picks
    // the T-junction radio button, and any other kind keeps the default. The platform is captured
    // by reference and must outlive the dialog run.
    return [&platform, kind](QDialog& dialog) {
        platform.modalScripts.push_back([kind](QDialog& chooser) {
            if (kind == 1)
                chooser.findChild<QRadioButton*>("radgro_anatype_1")->click();
            clickButton(chooser, "btn_ok");
        });
        clickButton(dialog, "bbtn_ok");
    };
}

// Returns an empty caption for a null child, so comparisons fail cleanly instead of crashing.
QString captionOf(ChildWindow* child)
{
    return child ? child->windowTitle() : QString();
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    QList<QImage> seen_;

private slots:
    // With every data file present, the two pictures resolve under the platform's appData folder
    // and the tables resolve to absolute paths in the work folder. Slots 1 and 7 stay empty.
    void dataFilePathsWithEveryFile()
    {
        FrameRun run;
        const auto& table = run.main->dataFilePaths();
        const QString appData = run.platform.appData;
        QCOMPARE(QString::fromStdString(table[DataFilePaths::ReportLogo]), appData + "/GULN/Img/qad_logo_s.gif");
        QCOMPARE(QString::fromStdString(table[DataFilePaths::ReportBackground]), appData + "/GULN/Img/QAD.gif");
        QCOMPARE(QString::fromStdString(table[DataFilePaths::PotentialCapacityTable]),
                 QDir(run.workFolder()).absoluteFilePath("KVQPcap.ini"));
        QCOMPARE(QString::fromStdString(table[DataFilePaths::DefaultPceTable]),
                 QDir(run.workFolder()).absoluteFilePath("KVQPcuDef.ini"));
        QVERIFY(table.paths[1].empty());
        QVERIFY(table.paths[7].empty());
    }

    // Each row removes one data file and names the slot that should then stay empty.
    void dataFilePathsWithoutOneFile_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<int>("slot");
        QTest::newRow("logo") << "qad_logo_s.gif" << 0;
        QTest::newRow("background") << "QAD.gif" << 2;
        QTest::newRow("capacity") << "KVQPcap.ini" << 3;
        QTest::newRow("impedance") << "KVQPfac.ini" << 4;
        QTest::newRow("equivalents") << "KVQPcu.ini" << 5;
        QTest::newRow("default equivalents") << "KVQPcuDef.ini" << 6;
    }

    void dataFilePathsWithoutOneFile()
    {
        QFETCH(QString, missing);
        QFETCH(int, slot);
        FrameRun::Options options;
        options.dataFiles.removeAll(missing);
        FrameRun run(options);
        for (int s = 0; s < DataFilePaths::kSlots; ++s) {
            // Example: with KVQPcap.ini missing (slot 3), slots 0, 2, 4, 5 and 6 are expected
            // filled and slots 1, 3 and 7 empty.
            bool expectFilled = s != slot && s != 1 && s != 7;
            QCOMPARE(!run.main->dataFilePaths().paths[static_cast<std::size_t>(s)].empty(), expectFilled);
        }
        // Start-up goes on: besides the display-mode offer, only the equivalent-table dialog,
        // which reads its table at its creation, reports a missing table.
        QStringList texts = run.platform.messageTexts();
        // The first message is the display-mode offer a default run shows, so it is dropped before
        // comparing.
        texts.removeFirst();
        QCOMPARE(texts, missing == "KVQPcu.ini" ? QStringList{"找不到KVQPcu.ini檔"} : QStringList{});
    }

    // Only the first three sizes prompt the offer. 800x600 and 1024x600 differ only in width, and
    // 1280x1024 and 1280x768 differ only in height, so the rows show that both dimensions decide.
    void displayModeOffer_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("offered");
        QTest::newRow("800x800") << QSize(800, 800) << true;
        QTest::newRow("1280x1024") << QSize(1280, 1024) << true;
        QTest::newRow("800x600") << QSize(800, 600) << true;
        QTest::newRow("1024x600") << QSize(1024, 600) << false;
        QTest::newRow("1280x768") << QSize(1280, 768) << false;
        QTest::newRow("1024x768") << QSize(1024, 768) << false;
    }

    void displayModeOffer()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, offered);
        // Each size runs twice, answering Yes and then No. The answer is queued only when an offer
        // is expected, so no unused answer is left behind.
        for (MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
            FrameRun::Options options;
            options.beforeStart = [&](ScriptedPlatform& p) {
                p.screenSize = screen;
                if (offered)
                    p.messageAnswers.push_back(answer);
            };
            FrameRun run(options);
            if (!offered) {
                QVERIFY(run.platform.messages.empty());
                continue;
            }
            QCOMPARE(run.platform.messages.size(), std::size_t(1));
            const auto& offer = run.platform.messages.front();
            QCOMPARE(offer.request.title, QString("Warning"));
            QCOMPARE(offer.request.text, QString("本軟體適用螢幕解析度為:1024*768，請問是否修改為適用螢幕解析度?"));
            QCOMPARE(offer.request.icon, MessageIcon::Question);
            QCOMPARE(offer.request.buttons, MessageButtons::YesNo);
            // The offer is a question with Yes and No and makes no beep. Only Yes asks the
            // platform to switch to 1024x768.
            QVERIFY(run.platform.beeps.empty());
            QCOMPARE(run.platform.displayModeRequests.size(), std::size_t(answer == MessageAnswer::Yes ? 1 : 0));
            if (answer == MessageAnswer::Yes)
                QCOMPARE(run.platform.displayModeRequests.front(), QSize(1024, 768));
        }
    }

    // The English build shows no start-up message and has no comparison window, no FileNewItem and
    // no Compare action. action() returns null for these names. The title and the New button's
    // tips come from the English texts.
    void englishBuildMakesNoOfferAndHasNoComparison()
    {
        FrameRun::Options options;
        options.language = &englishLanguage();
        FrameRun run(options);
        QVERIFY(run.platform.messages.empty());
        QVERIFY(!programWindows().compareWindow);
        QVERIFY(!run.main->action("FileNewItem"));
        QVERIFY(!run.main->action("Compare"));
        QCOMPARE(run.main->windowTitle(), QString::fromStdString(englishLanguage().appTitle));
        QCOMPARE(run.main->action("sbtn_new")->toolTip(), QString("Creative New File"));
        QCOMPARE(run.main->action("sbtn_new")->statusTip(), QString("Creative New File"));
    }

    // All seven forms are registered after start-up, and the quick-entry form exists but is
    // hidden.
    void formsAreCreatedInOrder()
    {
        FrameRun run;
        const auto& f = programWindows();
        QVERIFY(f.mainWindow && f.aboutBox && f.kindChooser && f.quickEntry && f.startDialog && f.pceTableDialog && f.compareWindow);
        QCOMPARE(run.main->windowTitle(), QString::fromStdString(chineseLanguage().appTitle));
        QVERIFY(!f.quickEntry->isVisible());
        // The start dialog ran once, at the first paint, and not again on a repaint.
        QCOMPARE(run.platform.modalDialogs, std::vector<QString>{"StartForm"});
        run.main->repaint();
        // It would be shown from the event queue, out of the paint.
        QCoreApplication::processEvents();
        QCOMPARE(run.platform.modalDialogs.size(), std::size_t(1));
    }

    // Checks menu texts, shortcuts and tips in the Chinese build, the idle state of the document
    // commands, and the web-browsing buttons, which are always hidden.
    void menusToolBarAndStatusLine()
    {
        FrameRun run;
        MainWindow* m = run.main;
        QCOMPARE(m->action("FileMenu")->text(), QString("檔案(&F)"));
        QCOMPARE(m->action("FileNewItem")->shortcut(), QKeySequence("Ctrl+N"));
        QCOMPARE(m->action("FileExitItem")->shortcut(), QKeySequence("Ctrl+Q"));
        QCOMPARE(m->action("sbtn_save")->toolTip(), QString("存檔"));
        QCOMPARE(m->action("sbtn_save")->statusTip(), QString("儲存分析專案數值與結果"));
        QCOMPARE(m->action("sbtn_copy")->toolTip(), QString("複製"));
        QCOMPARE(m->action("FilePrintItem")->statusTip(), QString("列印分析專案結果"));
        for (const char* name : kDocumentMenuItems) {
            QVERIFY2(!m->action(name)->isVisible(), name);
            QVERIFY2(!m->action(name)->isEnabled(), name);
        }
        QVERIFY(!m->action("FilePreview")->isVisible());
        for (const char* name : kDocumentButtons) {
            QVERIFY2(!m->action(name)->isEnabled(), name);
            QVERIFY2(m->action(name)->isVisible(), name);  // disabled buttons stay visible
        }
        for (const char* name : {"sbtn_ff", "sbtn_bb", "sbtn_stop", "sbtn_refresh", "sbtn_uhome", "sbtn_search",
                                 "cbo_url"})
            QVERIFY2(!m->action(name)->isVisible(), name);
        QVERIFY(m->action("sbtn_new")->isEnabled() && m->action("sbtn_open")->isEnabled());
        QVERIFY(m->action("sbtn_vbw")->isEnabled());
        QVERIFY(!m->action("File_line3")->isVisible());

        // Six panels; the bar covers panel 0; a hint's long part goes to panel 1.
        auto panels = m->statusBar()->findChildren<QLabel*>(QRegularExpression("^StatusPanel"));
        QCOMPARE(panels.size(), 6);
        QCOMPARE(m->progressBar()->maximum(), 10);
        QCOMPARE(m->progressBar()->value(), 0);
        QCOMPARE(m->progressBar()->parentWidget()->objectName(), QString("StatusPanel0"));
        // showStatusText routes the action's status tip to the frame, which puts the hint's long
        // part in panel 1.
        m->action("sbtn_open")->showStatusText(m);
        QCOMPARE(m->statusText(1), QString("開啟已存檔的分析專案"));

        // View commands hide and show the tool bar and the status line.
        auto* bar = m->findChild<QToolBar*>("SpeedBar");
        m->action("ViewToolbar")->trigger();
        QVERIFY(bar->isHidden() && !bar->isEnabled());
        m->action("ViewToolbar")->trigger();
        QVERIFY(!bar->isHidden() && bar->isEnabled());
        m->action("ViewStatusbar")->trigger();
        QVERIFY(m->statusBar()->isHidden());
    }

    void toolBarPicturesAndTips_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("zh") << false;
        QTest::newRow("en") << true;
    }

    // The combo box is skipped, leaving 18 picture buttons. Each tool tip must equal the short
    // part of the button's hint, and every picture must differ from the others and from its own
    // disabled form. seen_ gathers the images for the pairwise check and is cleared so the next
    // data row starts empty.
    void toolBarPicturesAndTips()
    {
        QFETCH(bool, english);
        FrameRun::Options options;
        if (english)
            options.language = &englishLanguage();
        FrameRun run(options);
        MainWindow* m = run.main;
        const FrameTexts& texts = *(english ? englishLanguage() : chineseLanguage()).frame;
        auto* bar = m->findChild<QToolBar*>("SpeedBar");
        QList<qint64> pictures;
        int buttons = 0;
        for (QAction* a : bar->actions()) {
            if (a->objectName() == "cbo_url")
                continue;
            ++buttons;
            const QString name = a->objectName();
            // The tool tip is the hint's short part, or nothing at all.
            QCOMPARE(a->toolTip(), QString::fromStdString(shortHint(texts.item(name.toStdString()).hint)));
            QVERIFY2(!a->toolTip().contains("sbtn"), qPrintable(name));
            const QIcon icon = a->icon();
            QVERIFY2(!icon.isNull(), qPrintable(name));
            // A disabled button looks disabled.
            const QImage normal = icon.pixmap(24, QIcon::Normal).toImage();
            QVERIFY2(icon.pixmap(24, QIcon::Disabled).toImage() != normal, qPrintable(name));
            pictures << normal.cacheKey();
            // Each new picture is compared pixel for pixel with every earlier one, not by cache
            // key, so two separately built but identical images still fail.
            for (const QImage& other : std::as_const(seen_))
                QVERIFY2(other != normal, qPrintable(name + " looks like another button"));
            seen_ << normal;
        }
        seen_.clear();
        QCOMPARE(buttons, 18);
        // In the Chinese texts the search button's hint has no short part, so its tip is empty.
        if (!english)
            QVERIFY(m->action("sbtn_search")->toolTip().isEmpty());
        // The installed theme is chosen on a desktop that names none.
        QCOMPARE(QIcon::themeName(), QString("Adwaita"));
        QCOMPARE(m->action("sbtn_cut")->icon().name(), QString("edit-cut"));
        QCOMPARE(m->action("sbtn_print")->icon().name(), QString("document-print"));
        // Without the theme every button still has a picture.
        QIcon::setThemeName("not-installed");
        for (QAction* a : bar->actions())
            if (a->objectName() != "cbo_url")
                QVERIFY2(!toolBarPicture(a->objectName()).isNull(), qPrintable(a->objectName()));
        // The expected theme is restored so the checks after this one, and later rows, see the
        // normal icons.
        QIcon::setThemeName("Adwaita");
        // The program's own icon, not the toolkit's.
        QVERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(m->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }

    // With ShowExceptionsInErrorBox in place, a throw from a shortcut-triggered action and a throw
    // from a timer slot each produce one error box. The worksheet, its text and the active child
    // survive both.
    void exceptionInACommandReachesTheErrorBox()
    {
        test::ShowExceptionsInErrorBox shown;
        FrameRun run;
        MainWindow* m = run.main;
        run.platform.modalScripts.push_back([](QDialog& chooser) { clickButton(chooser, "btn_ok"); });
        m->newProject();
        ChildWindow* worksheet = m->activeChild();
        worksheet->findChild<QLineEdit*>("edt_anaman")->setText("kept");
        // The main window must be active for the shortcut key sequence below to reach its action.
        m->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m));
        // Clearing the messages makes the two error boxes indexes 0 and 1.
        run.platform.messages.clear();

        // A command of a menu, by its shortcut, and a slot run from the event loop.
        QAction failing("failing", m);
        failing.setShortcut(QKeySequence("Ctrl+Shift+F12"));
        m->addAction(&failing);
        connect(&failing, &QAction::triggered, this, [] { throw std::runtime_error("the command failed"); });
        QTest::keySequence(m, failing.shortcut());
        // Throwing an int, which carries no message, gives an error box with empty text.
        QTimer::singleShot(0, this, [] { throw 42; });
        // QTRY_COMPARE keeps the event loop running, so the queued timer fires and its exception
        // is caught.
        QTRY_COMPARE(run.platform.messages.size(), std::size_t(2));

        const auto& first = run.platform.messages[0].request;
        QCOMPARE(first.text, QString("the command failed"));
        QCOMPARE(first.title, QString::fromStdString(chineseLanguage().appTitle));
        QCOMPARE(first.icon, MessageIcon::Stop);
        QCOMPARE(run.platform.messages[1].request.text, QString());  // not an exception object

        // The program goes on with everything it held.
        QCOMPARE(m->activeChild(), worksheet);
        QCOMPARE(worksheet->findChild<QLineEdit*>("edt_anaman")->text(), QString("kept"));
        m->action("WindowCascadeItem")->trigger();
        QVERIFY(m->isVisible());
    }

    // The report folder outlives the run, and group and others have no read permission on it. The
    // next start removes the files in it but leaves subfolders.
    void reportFolderIsEmptiedAtStartUp()
    {
        QString folder;
        {
            FrameRun run;
            folder = QString::fromStdString(run.main->reportFolder().folder().string());
        }
        QVERIFY(QDir(folder).exists());
        QVERIFY((QFile::permissions(folder) & (QFile::ReadOther | QFile::ReadGroup)) == 0);
        QFile(folder + "/7510.htm").open(QIODevice::WriteOnly);
        QDir(folder).mkdir("kept");
        FrameRun second;
        QVERIFY(!QFile::exists(folder + "/7510.htm"));
        QVERIFY(QDir(folder + "/kept").exists());
    }

    // A second MainWindow built while the first lives reports isSecondInstance. It still shows the
    // offer, answered No from the queue, creates no actions and leaves the report folder's files
    // in place.
    void secondStartHandsOverAndTouchesNothing()
    {
        FrameRun run;
        QString folder = QString::fromStdString(run.main->reportFolder().folder().string());
        QFile(folder + "/page.htm").open(QIODevice::WriteOnly);
        MainWindow* first = programWindows().mainWindow;
        // The registry is copied and restored so the first run tears down the forms it built,
        // whatever the second window did to programWindows().
        ProgramWindows saved = programWindows();

        // The second start: the offer first (Chinese build), then the hand-over.
        run.platform.messageAnswers.push_back(MessageAnswer::No);
        std::size_t messagesBefore = run.platform.messages.size();
        auto* second = new MainWindow;
        QVERIFY(second->isSecondInstance());
        QCOMPARE(run.platform.messages.size(), messagesBefore + 1);
        QVERIFY(QFile::exists(folder + "/page.htm"));
        QVERIFY(!second->action("FileOpenItem"));  // it built nothing
        delete second;
        programWindows() = saved;
        QVERIFY(first->isVisible());
    }

    // startScript needs the platform to queue the chooser script, but run.platform cannot be
    // reached before the constructor returns, so beforeStart hands over a pointer to it.
    void startDialogNewCreatesAWorksheet()
    {
        FrameRun::Options options;
        ScriptedPlatform* platform = nullptr;
        options.beforeStart = [&](ScriptedPlatform& p) { platform = &p; };
        options.startScript = [&](QDialog& dialog) { startNew(*platform, 0)(dialog); };
        FrameRun run(options);
        QCOMPARE(run.platform.modalDialogs, (std::vector<QString>{"StartForm", "ChoForm"}));
        QCOMPARE(run.main->childWindows().size(), 1);
        Worksheet* worksheet = run.main->activeWorksheet();
        QVERIFY(worksheet);
        QCOMPARE(worksheet->kind(), WorksheetKind::FourLeg);
        // The first new worksheet is captioned KOVERTAB1, uses that caption as its saved name and
        // has no file path yet.
        QCOMPARE(captionOf(worksheet), QString("KOVERTAB1"));
        QCOMPARE(worksheet->savedName_, QString("KOVERTAB1"));
        QVERIFY(worksheet->projectPath_.isEmpty());
    }

    // A run with no start script leaves the start dialog without a project, so the frame is empty
    // and New and Open stay available.
    void startDialogCancelLeavesTheFrame()
    {
        FrameRun run;
        QVERIFY(run.main->childWindows().isEmpty());
        QVERIFY(run.main->action("FileOpenItem")->isEnabled());
        QVERIFY(run.main->action("sbtn_new")->isEnabled());
    }

    // Choosing "open old" enables the file list with row 0 selected and changes startChoice to 1.
    // No file name is queued, so the open dialog is cancelled, and the start dialog shows a second
    // time with "open old" still checked.
    void startDialogOpenShowsAgainWhenNothingOpened()
    {
        FrameRun::Options options;
        ScriptedPlatform* platform = nullptr;
        options.beforeStart = [&](ScriptedPlatform& p) { platform = &p; };
        options.startScript = [&](QDialog& dialog) {
            auto* start = static_cast<StartDialog*>(&dialog);
            QVERIFY(!start->lit_files->isEnabled());
            start->radgro_openOld->click();
            QVERIFY(start->lit_files->isEnabled());
            QCOMPARE(start->lit_files->currentRow(), 0);
            QCOMPARE(start->startChoice(), 1);
            // The open dialog is cancelled, so the dialog shows again; then Cancel.
            platform->modalScripts.push_back([](QDialog& again) {
                auto* s = static_cast<StartDialog*>(&again);
                QVERIFY(s->radgro_openOld->isChecked());
                clickButton(again, "bbtn_cancel");
            });
            clickButton(dialog, "bbtn_ok");
        };
        FrameRun run(options);
        QCOMPARE(run.platform.modalDialogs, (std::vector<QString>{"StartForm", "StartForm"}));
        QCOMPARE(run.platform.openRequests.size(), std::size_t(1));
        QVERIFY(run.main->childWindows().isEmpty());
    }

    // Going back to "new" disables the list again and sets startChoice to 0. The T-junction kind
    // is then chosen.
    void startDialogBackToNew()
    {
        FrameRun::Options options;
        ScriptedPlatform* platform = nullptr;
        options.beforeStart = [&](ScriptedPlatform& p) { platform = &p; };
        options.startScript = [&](QDialog& dialog) {
            auto* start = static_cast<StartDialog*>(&dialog);
            start->radgro_openOld->click();
            start->radgro_openNew->click();
            QVERIFY(!start->lit_files->isEnabled());
            QCOMPARE(start->startChoice(), 0);
            startNew(*platform, 1)(dialog);
        };
        FrameRun run(options);
        QCOMPARE(run.main->activeWorksheet()->kind(), WorksheetKind::TJunction);
    }

    // In every case here the caption number is one more than the count of open child windows: 1
    // with none, 2 with one, 4 with three (counting the browser window), and 3 after closing down
    // to two. A cancelled New still resets analysisType to 0.
    void chooserNumbersAndKinds()
    {
        FrameRun run;
        MainWindow* m = run.main;
        auto choose = [&](int kind, bool cancel = false) {
            run.platform.modalScripts.push_back([kind, cancel](QDialog& chooser) {
                // It always opens on the four-leg kind.
                QVERIFY(chooser.findChild<QRadioButton*>("radgro_anatype_0")->isChecked());
                if (kind == 1)
                    chooser.findChild<QRadioButton*>("radgro_anatype_1")->click();
                if (kind == 2) {  // T, then four-leg again
                    chooser.findChild<QRadioButton*>("radgro_anatype_1")->click();
                    chooser.findChild<QRadioButton*>("radgro_anatype_0")->click();
                }
                clickButton(chooser, cancel ? "btn_cancel" : "btn_ok");
            });
            m->action("sbtn_new")->trigger();
        };
        choose(1);
        QCOMPARE(m->activeWorksheet()->kind(), WorksheetKind::TJunction);
        QCOMPARE(captionOf(m->activeChild()), QString("KOVERTAB1"));
        QCOMPARE(m->analysisType(), 1);
        choose(2);
        QCOMPARE(m->activeWorksheet()->kind(), WorksheetKind::FourLeg);
        QCOMPARE(captionOf(m->activeChild()), QString("KOVERTAB2"));
        choose(0, true);
        QCOMPARE(m->childWindows().size(), 2);
        QCOMPARE(m->analysisType(), 0);  // New resets the kind

        // A browser window counts; after closing, numbers can repeat.
        m->action("sbtn_vbw")->trigger();
        choose(0);
        QCOMPARE(captionOf(m->activeChild()), QString("KOVERTAB4"));
        // Each FileClose closes the active child, so two closes bring the count from four windows
        // down to two.
        m->action("FileClose")->trigger();
        m->action("FileClose")->trigger();
        choose(0);
        QCOMPARE(captionOf(m->activeChild()), QString("KOVERTAB3"));
    }

    // Creating a worksheet makes the document menus visible and most commands enabled. Save, cut,
    // copy and undo wait for content, and the preview stays on after the last close.
    void documentCommandsFollowTheChildWindows()
    {
        FrameRun run;
        MainWindow* m = run.main;
        run.platform.modalScripts.push_back([](QDialog& chooser) { clickButton(chooser, "btn_ok"); });
        m->newProject();
        for (const char* name : kDocumentMenuItems)
            QVERIFY2(m->action(name)->isVisible(), name);
        for (const char* name : {"FileSaveAsItem", "FileClose", "FilePrintItem", "EditMenu", "WindowMenu", "sbtn_print",
                                 "sbtn_title", "sbtn_caste", "sbtn_arrange"})
            QVERIFY2(m->action(name)->isEnabled(), name);
        // Activation follows creation: Save waits for a change.
        QVERIFY(!m->action("FileSaveItem")->isEnabled() && !m->action("sbtn_save")->isEnabled());
        for (const char* name : {"EditCutItem", "EditUndoItem", "EditCopyItem", "sbtn_undo", "sbtn_cut", "sbtn_copy"})
            QVERIFY2(!m->action(name)->isEnabled(), name);
        QVERIFY(m->action("FilePreview")->isVisible() && m->action("FilePreview")->isEnabled());

        m->action("FileClose")->trigger();
        QVERIFY(m->childWindows().isEmpty());
        for (const char* name : kDocumentMenuItems)
            QVERIFY2(!m->action(name)->isVisible() && !m->action(name)->isEnabled(), name);
        for (const char* name : kDocumentButtons)
            QVERIFY2(!m->action(name)->isEnabled(), name);
        // Print preview keeps its state.
        QVERIFY(m->action("FilePreview")->isVisible() && m->action("FilePreview")->isEnabled());
        // Close with no child window open only switches the commands off again.
        m->action("FileClose")->trigger();
        QVERIFY(!m->action("FileSaveItem")->isVisible());
    }

    // Horizontal tiling gives each window the viewport's full width with the second below the
    // first. sbtn_title tiles side by side. Arrange lines the minimized windows up along the
    // bottom.
    void windowCommandsArrangeTheChildren()
    {
        FrameRun run;
        MainWindow* m = run.main;
        for (int i = 0; i < 2; ++i) {
            run.platform.modalScripts.push_back([](QDialog& chooser) { clickButton(chooser, "btn_ok"); });
            m->newProject();
        }
        auto windows = m->mdiArea()->subWindowList();
        m->action("WindowTiltleHor")->trigger();
        QCOMPARE(windows[0]->geometry().width(), m->mdiArea()->viewport()->width());
        QVERIFY(windows[0]->geometry().bottom() < windows[1]->geometry().top());
        m->action("sbtn_title")->trigger();  // vertical
        QVERIFY(windows[0]->geometry().right() < windows[1]->geometry().left());

        // Arrange lines the minimized windows up along the bottom.
        windows[0]->showMinimized();
        windows[1]->showMinimized();
        m->action("sbtn_arrange")->trigger();
        const int bottom = m->mdiArea()->viewport()->height();
        // QRect::bottom() is top + height - 1, so a window flush with the viewport's lower edge
        // has a bottom of height - 1.
        QCOMPARE(windows[0]->geometry().bottom(), bottom - 1);
        QCOMPARE(windows[1]->geometry().bottom(), bottom - 1);
        QVERIFY(windows[0]->geometry().right() < windows[1]->geometry().left());
    }

    void cascadeShowsEveryWindowLargeAndStepped_data()
    {
        // How the three windows stand before Cascade: as opened (the active one maximized), with
        // the active one restored, tiled, or every one restored ("normal"); which one is active;
        // which are minimized.
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("activated");
        QTest::addColumn<QList<int>>("minimized");
        QTest::newRow("maximized") << "maximized" << 1 << QList<int>{};
        QTest::newRow("tiled") << "tiled" << 1 << QList<int>{};
        QTest::newRow("some minimized") << "maximized" << 1 << QList<int>{2};
        QTest::newRow("all minimized") << "maximized" << 1 << QList<int>{0, 1, 2};
        QTest::newRow("restored") << "restored" << 1 << QList<int>{};
        QTest::newRow("first two minimized") << "maximized" << 0 << QList<int>{0, 1};
        QTest::newRow("first and last minimized") << "maximized" << 0 << QList<int>{0, 2};
        QTest::newRow("last two minimized") << "maximized" << 1 << QList<int>{1, 2};
        QTest::newRow("active minimized") << "maximized" << 1 << QList<int>{1};
        QTest::newRow("tiled, first minimized") << "tiled" << 2 << QList<int>{0};
        QTest::newRow("tiled, two minimized") << "tiled" << 2 << QList<int>{0, 1};
        QTest::newRow("normal, first minimized") << "normal" << 2 << QList<int>{0};
        QTest::newRow("normal, active and last minimized") << "normal" << 0 << QList<int>{0, 2};
        QTest::newRow("normal, first two minimized") << "normal" << 1 << QList<int>{0, 1};
    }

    // Three worksheets are set up in the state named by the row. Cascade must then restore every
    // window to at least half the viewport inside its bounds, keep the previously active window in
    // front and active, and place the windows on one diagonal.
    void cascadeShowsEveryWindowLargeAndStepped()
    {
        QFETCH(QString, before);
        QFETCH(int, activated);
        QFETCH(QList<int>, minimized);
        FrameRun run;
        MainWindow* m = run.main;
        for (int i = 0; i < 3; ++i) {
            run.platform.modalScripts.push_back([](QDialog& chooser) { clickButton(chooser, "btn_ok"); });
            m->newProject();
        }
        QMdiArea* area = m->mdiArea();
        const auto windows = area->subWindowList();
        if (before == "tiled")
            m->action("WindowTiltleHor")->trigger();
        if (before == "normal")
            for (QMdiSubWindow* window : windows)
                window->showNormal();
        // Minimized by the title bar's button, which only the active window shows when maximized.
        for (int i : minimized) {
            area->setActiveSubWindow(windows[i]);
            windows[i]->showMinimized();
        }
        area->setActiveSubWindow(windows[activated]);
        // Maximizing is skipped when the active window was minimized, so a row can start with its
        // active window minimized.
        if (before == "maximized" && !minimized.contains(activated))
            windows[activated]->showMaximized();
        if (before == "restored")  // as the title bar's restore button leaves a window
            windows[activated]->showNormal();
        // These checks confirm the setup itself before Cascade runs.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(windows[i]->isMinimized(), minimized.contains(i));
        QMdiSubWindow* active = area->currentSubWindow();
        QCOMPARE(active, windows[activated]);
        QCOMPARE(active->isMaximized(), before == "maximized" && !minimized.contains(activated));

        m->action("WindowCascadeItem")->trigger();
        const QSize size = area->viewport()->size();
        const auto stacked = area->subWindowList(QMdiArea::StackingOrder);
        QCOMPARE(stacked.size(), 3);
        QCOMPARE(stacked.last(), active);  // in front, and still the active one
        QCOMPARE(area->currentSubWindow(), active);
        for (QMdiSubWindow* window : stacked) {
            const QRect g = window->geometry();
            QVERIFY(!window->isMinimized() && !window->isMaximized());
            QVERIFY2(g.width() >= size.width() / 2 && g.height() >= size.height() / 2,
                     qPrintable(QString("%1x%2 in %3x%4").arg(g.width()).arg(g.height()).arg(size.width())
                                    .arg(size.height())));
            QVERIFY(QRect(QPoint(0, 0), size).contains(g));
            // The worksheet inside is as large as its window leaves it.
            QVERIFY(window->widget()->width() >= size.width() / 2 - 20);
        }
        // No window in front covers a title bar behind it, and each one takes a grab at its title.
        for (int i = 0; i < 3; ++i) {
            QMdiSubWindow* window = stacked[i];
            // The title strip spans the window's width from its top down to where its contents
            // begin.
            const QRect title(window->pos(), QSize(window->width(), window->contentsRect().top()));
            QVERIFY(title.height() >= 15);
            QRegion shown(title);
            for (int j = i + 1; j < 3; ++j)
                shown -= stacked[j]->geometry();
            int shownArea = 0;
            for (const QRect& r : shown)
                shownArea += r.width() * r.height();
            // At least 90 % of each title bar must stay uncovered by windows stacked in front,
            // checked in integers: a 400x20 title (8000 px) needs 7200 px showing.
            QVERIFY2(shownArea * 10 >= title.width() * title.height() * 9,
                     qPrintable(QString("window %1 of 3 from the back: %2 of %3 pixels of its title bar show")
                                    .arg(i + 1).arg(shownArea).arg(title.width() * title.height())));
            // Clicks are simulated at a quarter and at the middle of the title. The widget hit
            // there is climbed up to its sub-window, which must be this window.
            for (int x : {title.left() + title.width() / 4, title.center().x()}) {
                QWidget* hit = area->viewport()->childAt(QPoint(x, title.center().y()));
                while (hit && !qobject_cast<QMdiSubWindow*>(hit))
                    hit = hit->parentWidget();
                QCOMPARE(hit, window);
            }
        }

        // Each window one title bar further down and to the right, in the order they stand.
        const int step = stacked[1]->y() - stacked[0]->y();
        QVERIFY(step >= 15);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(stacked[i]->pos(), stacked[0]->pos() + QPoint(i * step, i * step));
        // The rearmost window's contents start within about one step of its top, so each step
        // uncovers exactly a title bar.
        QVERIFY(stacked[0]->widget()->mapTo(stacked[0], QPoint(0, 0)).y() <= step + 2);

        // Tile works again from here.
        m->action("sbtn_title")->trigger();
        QVERIFY(windows[0]->geometry().right() < windows[1]->geometry().left());
    }

    // A new worksheet opens maximized, and restoring it must still give at least half the viewport
    // in each direction.
    void restoredWindowIsLarge()
    {
        FrameRun run;
        MainWindow* m = run.main;
        run.platform.modalScripts.push_back([](QDialog& chooser) { clickButton(chooser, "btn_ok"); });
        m->newProject();
        QMdiSubWindow* window = m->mdiArea()->currentSubWindow();
        QVERIFY(window->isMaximized());
        window->showNormal();
        const QSize size = m->mdiArea()->viewport()->size();
        QVERIFY(window->width() >= size.width() / 2 && window->height() >= size.height() / 2);
    }

    // Emitting aboutToShow fills the Window menu, which then lists the worksheet's caption.
    void chineseWindowMenuListsTheWindows()
    {
        FrameRun run;
        MainWindow* m = run.main;
        run.platform.modalScripts.push_back([](QDialog& chooser) { clickButton(chooser, "btn_ok"); });
        m->newProject();
        auto* menu = m->menuBar()->findChild<QMenu*>("WindowMenu");
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << a->text();
        QVERIFY(texts.contains("KOVERTAB1"));
    }

    // Once started, the indicator moves the bar at least two steps and shows the loading text in
    // panel 1. Completing resets both, and the indicator then ends without touching the bar again.
    void loadingIndicatorFillsAndResetsTheBar()
    {
        FrameRun run;
        MainWindow* m = run.main;
        LoadingReference reference;
        reference.start(m);
        QTRY_VERIFY(m->progressBar()->value() >= 2);
        QCOMPARE(m->statusText(1), QString("載入中..."));
        reference.completeOnPaint(m);
        QVERIFY(!reference.running());
        QCOMPARE(m->progressBar()->value(), 0);
        QCOMPARE(m->statusText(1), QString());
        // Stopped: the indicator ends without moving the bar again.
        QTRY_VERIFY(!LoadingIndicator::anyRunning());
        QCOMPARE(m->progressBar()->value(), 0);
        QCOMPARE(m->statusText(1), QString());
    }

    // Completing before any start does nothing. A started indicator fills the bar to its maximum
    // of 10 within 3 seconds. After the text is cleared, a further step puts it back while the bar
    // stays full, and stop leaves the full bar as it is.
    void loadingIndicatorStaysFullUntilCompleted()
    {
        FrameRun run;
        MainWindow* m = run.main;
        LoadingReference reference;
        reference.completeOnPaint(m);  // nothing to complete
        reference.start(m);
        QTRY_VERIFY_WITH_TIMEOUT(m->progressBar()->value() == 10, 3000);
        // A step on the full bar (each step sets the loading text again) leaves it full.
        m->setStatusText(1, {});
        QTRY_VERIFY(!m->statusText(1).isEmpty());
        QCOMPARE(m->progressBar()->value(), 10);
        reference.stop();  // a close: the bar is left as it is
        QTRY_VERIFY(!LoadingIndicator::anyRunning());
        QCOMPARE(m->progressBar()->value(), 10);
    }

    void endOfProgramStopsIndicatorsThatEndMeanwhile()
    {
        // Worksheets created in a row leave their older indicators running to the end. At the
        // end, indicators that end while another is awaited free themselves; the wait must
        // not touch them afterwards.
        FrameRun run;
        MainWindow* m = run.main;
        // QPointer turns null once an indicator frees itself, so the checks below can tell freed
        // indicators from finished ones.
        QList<QPointer<LoadingIndicator>> stopped;
        QList<QPointer<LoadingIndicator>> running;
        for (int i = 0; i < 3; ++i)
            running << new LoadingIndicator(m);
        for (int i = 0; i < 20; ++i)
            stopped << new LoadingIndicator(m);
        QTRY_VERIFY(m->progressBar()->value() >= 1);  // steps are being served
        // The stopped ones end without a chance to free themselves yet: of all the events
        // only their own step calls are served, and the running ones wait for theirs.
        for (const auto& indicator : stopped)
            indicator->stop();
        for (const auto& indicator : stopped) {
            // The loop alternates a 10 ms wait with delivering only the queued method calls
            // addressed to this indicator. This lets it end while its other events, such as the
            // one that frees it, stay queued.
            while (!indicator->wait(QDeadlineTimer(10)))
                QCoreApplication::sendPostedEvents(indicator, QEvent::MetaCall);
        }

        LoadingIndicator::stopAll();
        for (const auto& indicator : running + stopped)
            QVERIFY(!indicator || indicator->isFinished());
        // All ended: nothing moves the bar any more.
        QTRY_VERIFY(!LoadingIndicator::anyRunning());
        // Once all indicators have ended, processing the pending events must leave the bar's value
        // unchanged.
        const int value = m->progressBar()->value();
        QCoreApplication::processEvents();
        QCOMPARE(m->progressBar()->value(), value);
    }

    // The Compare command runs the comparison form as a modal dialog, which the script rejects at
    // once.
    void compareCommandShowsTheComparisonModally()
    {
        FrameRun run;
        run.platform.modalScripts.push_back([](QDialog& dialog) { dialog.reject(); });
        run.main->action("Compare")->trigger();
        QCOMPARE(run.platform.modalDialogs.back(), QString("CompareForm"));
    }

    // The about box has a fixed size and a hidden picture that toggles at a fixed position.
    // Opening the web site hands exactly one URL, the texts' web address, to the platform.
    void aboutBox()
    {
        FrameRun run;
        AboutBox* about = programWindows().aboutBox;
        QCOMPARE(about->windowTitle(), QString("About"));
        QCOMPARE(about->size(), QSize(499, 275));
        QCOMPARE(about->Memo_update->toPlainText(), QString("2007/12/18 GULN2006 - 第3版版面更新"));
        QVERIFY(about->Img_hide->isHidden());
        about->toggleHiddenPicture();
        QVERIFY(!about->Img_hide->isHidden());
        QCOMPARE(about->Img_hide->pos(), QPoint(368, 8));
        about->toggleHiddenPicture();
        QVERIFY(about->Img_hide->isHidden());
        about->openWebSite();
        QCOMPARE(run.platform.openedUrls.size(), std::size_t(1));
        QCOMPARE(run.platform.openedUrls.front().toString(), QString::fromStdString(chineseFrameTexts().aboutWebAddress));
    }
};

KVQ_WINDOW_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
