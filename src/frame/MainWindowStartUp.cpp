/*
 * The main window is assembled at start-up: after an optional display-mode offer it claims the
 * single-instance lock, and a second start stops there with secondInstance_ set and nothing built.
 * The first instance builds menus, tool bar and status line, registering each named action that
 * later steps fetch with action(), then switches document commands off, locates data files from
 * the working folder, prepares the report folder and loads the recent list. showStartDialogOnce,
 * called separately, defers the start dialog to a zero-delay timer.
 */
#include "frame/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "core/texts/Language.h"
#include "frame/StartDialog.h"
#include "frame/ToolBarPictures.h"
#include "platform/Platform.h"
#include "platform/SingleInstance.h"
#include "platform/WebBrowser.h"

namespace kvq {

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

void MainWindow::startUp()
{
    // The offer comes before the lock, so a second start can still show it.
    if (language().offersDisplayMode)
        offerDisplayMode();

    QApplication::setApplicationName(qs(language().appTitle));
    // The application title is both the application name and the key the lock is claimed under.
    singleInstance_ = new SingleInstance(this);
    if (!singleInstance_->claim(qs(language().appTitle))) {
        secondInstance_ = true;
        return;
    }
    // Only the first instance listens for later starts asking it to come forward.
    connect(singleInstance_, &SingleInstance::raiseRequested, this, &MainWindow::raiseFromSecondStart);

    buildMenus();
    buildToolBar();
    buildStatusLine();
    switchDocumentCommandsOff();
    // Preview is disabled and hidden on top of the document commands switched off above.
    action("FilePreview")->setEnabled(false);
    action("FilePreview")->setVisible(false);

    browserWindowCount_ = 0;
    startDialogShown_ = false;
    // The data files and the recent list are both found from the current working folder, which the
    // file dialogs later move.
    resolveDataFiles();
    prepareReportFolder();
    loadRecentList();
}

void MainWindow::offerDisplayMode()
{
    QSize mode = platform().displayMode();
    // A display with width 1024 or height 768 is left alone: 1280 by 768 gets no offer, 800 by 600
    // does.
    if (mode.width() == 1024 || mode.height() == 768)
        return;
    MessageRequest request;
    request.title = qs(texts().displayModeOfferTitle);
    request.text = qs(texts().displayModeOffer);
    request.icon = MessageIcon::Question;
    request.buttons = MessageButtons::YesNo;
    // The mode changes only on Yes.
    if (platform().showMessage(this, request) == MessageAnswer::Yes)
        platform().changeDisplayMode(QSize(1024, 768));
}

QAction* MainWindow::makeAction(const QString& name, const QString& caption)
{
    // Caption and hint come from texts() under the action's own name; a non-empty caption argument
    // replaces only the caption, the hint still applies.
    const ItemText& item = texts().item(name.toStdString());
    auto* action = new QAction(caption.isEmpty() ? qs(item.caption) : caption, this);
    action->setObjectName(name);
    setHint(action, item.hint);
    // Registering by name in actions_ is what lets action() find the item later.
    actions_.insert(name, action);
    return action;
}

void MainWindow::setHint(QAction* action, const std::string& hint)
{
    // An empty hint sets neither tip; otherwise the short form is the tool tip and the long form
    // the status-line tip.
    if (hint.empty())
        return;
    action->setToolTip(qs(shortHint(hint)));
    action->setStatusTip(qs(longHint(hint)));
}

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu");
    // Each menu's own action is stored in actions_ under the menu's name, so action() reaches
    // menus as well as items.
    auto addMenu = [&](const QString& name) {
        QMenu* menu = bar->addMenu(qs(texts().item(name.toStdString()).caption));
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        menus_.insert(name, menu);
        actions_.insert(name, menu->menuAction());
        return menu;
    };
    // Separators are named and registered so they can be shown or hidden by name, as File_line3
    // is.
    auto separator = [&](QMenu* menu, const QString& name) {
        QAction* line = menu->addSeparator();
        line->setObjectName(name);
        actions_.insert(name, line);
        return line;
    };

    QMenu* file = addMenu("FileMenu");
    // New appears only where the language asks for it; the tool bar's sbtn_new is made regardless.
    if (language().fileMenuHasNew) {
        QAction* fileNew = makeAction("FileNewItem");
        fileNew->setShortcut(QKeySequence("Ctrl+N"));
        connect(fileNew, &QAction::triggered, this, &MainWindow::newProject);
        file->addAction(fileNew);
    }
    QAction* open = makeAction("FileOpenItem");
    open->setShortcut(QKeySequence("Ctrl+O"));
    connect(open, &QAction::triggered, this, [this] { openProject(); });
    file->addAction(open);
    QAction* save = makeAction("FileSaveItem");
    save->setShortcut(QKeySequence("Ctrl+S"));
    connect(save, &QAction::triggered, this, [this] { saveProject(); });
    file->addAction(save);
    QAction* saveAs = makeAction("FileSaveAsItem");
    connect(saveAs, &QAction::triggered, this, [this] { saveProjectAs(); });
    file->addAction(saveAs);
    QAction* close = makeAction("FileClose");
    connect(close, &QAction::triggered, this, &MainWindow::closeActiveWindow);
    file->addAction(close);
    separator(file, "File_line1");
    QAction* out = makeAction("FileOutItem");
    connect(out, &QAction::triggered, this, &MainWindow::exportReport);
    file->addAction(out);
    QAction* preview = makeAction("FilePreview");
    connect(preview, &QAction::triggered, this, &MainWindow::previewReport);
    file->addAction(preview);
    QAction* print = makeAction("FilePrintItem");
    print->setShortcut(QKeySequence("Ctrl+P"));
    connect(print, &QAction::triggered, this, &MainWindow::printReport);
    file->addAction(print);
    separator(file, "File_line2");
    for (int k = 1; k <= 10; ++k) {
        // The placeholder caption keeps makeAction from setting a text caption; the text is then
        // cleared, and each slot captures its number k, so openRecentFile receives 1 to 10.
        QAction* history = makeAction(QString("File_history%1").arg(k), QStringLiteral(" "));
        history->setText(QString());
        history->setVisible(false);
        connect(history, &QAction::triggered, this, [this, k] { openRecentFile(k); });
        file->addAction(history);
    }
    if (language().hasCaseComparison) {
        QAction* compare = makeAction("Compare");
        connect(compare, &QAction::triggered, this, &MainWindow::compareCases);
        file->addAction(compare);
    }
    // File_line3 starts hidden; the recent-list code shows it once slots are filled.
    separator(file, "File_line3")->setVisible(false);
    QAction* exit = makeAction("FileExitItem");
    exit->setShortcut(QKeySequence("Ctrl+Q"));
    connect(exit, &QAction::triggered, this, &MainWindow::exitProgram);
    file->addAction(exit);

    QMenu* edit = addMenu("EditMenu");
    QAction* undo = makeAction("EditUndoItem");
    undo->setShortcut(QKeySequence("Ctrl+Z"));
    connect(undo, &QAction::triggered, this, &MainWindow::undoEdits);
    edit->addAction(undo);
    separator(edit, "Edit_line1");
    // Cut, copy and paste are paired with their handlers by index, so both arrays must stay in the
    // same order.
    const std::pair<const char*, const char*> editItems[] = {
        {"EditCutItem", "Ctrl+X"}, {"EditCopyItem", "Ctrl+C"}, {"EditPasteItem", "Ctrl+V"}};
    const std::array<void (MainWindow::*)(), 3> editHandlers{&MainWindow::cutText, &MainWindow::copyText,
                                                           &MainWindow::pasteText};
    for (std::size_t i = 0; i < 3; ++i) {
        auto [name, key] = editItems[i];
        QAction* item = makeAction(name);
        connect(item, &QAction::triggered, this, editHandlers[i]);
        item->setShortcut(QKeySequence(key));
        edit->addAction(item);
    }

    QMenu* view = addMenu("ViewMenu");
    QAction* viewToolbar = makeAction("ViewToolbar");
    // Both view items start checked to match a tool bar and status line that start visible; the
    // toggles read the checked state rather than flipping it.
    viewToolbar->setCheckable(true);
    viewToolbar->setChecked(true);
    connect(viewToolbar, &QAction::triggered, this, &MainWindow::toggleToolBar);
    view->addAction(viewToolbar);
    QAction* viewStatus = makeAction("ViewStatusbar");
    viewStatus->setCheckable(true);
    viewStatus->setChecked(true);
    connect(viewStatus, &QAction::triggered, this, &MainWindow::toggleStatusLine);
    view->addAction(viewStatus);
    separator(view, "View_line1");
    QAction* browser = makeAction("ViewBrowser");
    browser->setShortcut(QKeySequence("Ctrl+B"));
    connect(browser, &QAction::triggered, this, &MainWindow::openBrowserWindow);
    view->addAction(browser);

    QMenu* window = addMenu("WindowMenu");
    // Tile is a submenu, so its menu action is named, hinted and registered by hand.
    QMenu* tile = window->addMenu(qs(texts().item("WindowTileItem").caption));
    tile->setObjectName("WindowTileItem");
    tile->menuAction()->setObjectName("WindowTileItem");
    setHint(tile->menuAction(), texts().item("WindowTileItem").hint);
    actions_.insert("WindowTileItem", tile->menuAction());
    // These names are keys into texts() and must match them letter for letter.
    QAction* hor = makeAction("WindowTiltleHor");
    connect(hor, &QAction::triggered, this, &MainWindow::tileHorizontally);
    tile->addAction(hor);
    QAction* ver = makeAction("WindowTitleVer");
    connect(ver, &QAction::triggered, this, &MainWindow::tileVertically);
    tile->addAction(ver);
    QAction* cascade = makeAction("WindowCascadeItem");
    connect(cascade, &QAction::triggered, this, &MainWindow::cascadeWindows);
    window->addAction(cascade);
    QAction* arrange = makeAction("WindowArrangeItem");
    connect(arrange, &QAction::triggered, this, &MainWindow::arrangeIcons);
    window->addAction(arrange);
    // Where the language lists windows, the list is rebuilt each time the menu opens.
    if (language().windowMenuListsWindows)
        connect(window, &QMenu::aboutToShow, this, &MainWindow::rebuildWindowList);

    // F10 opens the first menu, as on other desktops; the toolkit gives the key no meaning.
    auto* menuKey = new QAction(this);
    menuKey->setObjectName("MenuKey");
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(menuKey);
    // The first visible, enabled top-level menu is opened; with none, F10 does nothing.
    connect(menuKey, &QAction::triggered, this, [bar] {
        for (QAction* menu : bar->actions())
            if (menu->isVisible() && menu->isEnabled()) {
                bar->setActiveAction(menu);
                return;
            }
    });
}

void MainWindow::buildToolBar()
{
    toolBar_ = addToolBar(QString());
    toolBar_->setObjectName("SpeedBar");
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    // With the bar fixed and its own toggle action disabled, only the View menu item shows or
    // hides it.
    toolBar_->toggleViewAction()->setEnabled(false);
    // Buttons appear in this order; their handlers are wired after the loop by name, so the two
    // lists must agree.
    const char* const buttons[] = {"sbtn_new",   "sbtn_open",  "sbtn_save",   "sbtn_cut",     "sbtn_copy",
                                   "sbtn_paste", "sbtn_title", "sbtn_caste",  "sbtn_arrange", "sbtn_print",
                                   "sbtn_vbw",   "sbtn_undo",  "sbtn_ff",     "sbtn_bb",      "sbtn_stop",
                                   "sbtn_refresh", "sbtn_uhome", "sbtn_search"};
    for (const char* name : buttons) {
        // The text is the short hint, so that a button without a hint has no tool tip at all.
        QAction* a = makeAction(name);
        a->setText(qs(shortHint(texts().item(name).hint)));
        a->setIcon(toolBarPicture(name));
        toolBar_->addAction(a);
    }
    urlBox_ = new QComboBox(toolBar_);
    urlBox_->setObjectName("cbo_url");
    urlBox_->setEditable(true);
    // Typed text is not added to the list by the box itself; navigateToTypedAddress adds entries.
    urlBox_->setInsertPolicy(QComboBox::NoInsert);
    urlBox_->setFixedWidth(385);
    const std::string& urlHint = texts().item("cbo_url").hint;
    urlBox_->setToolTip(qs(shortHint(urlHint)));
    urlBox_->setStatusTip(qs(longHint(urlHint)));
    // Enter reaches the box once whether typed into it or into its line edit.
    urlBox_->installEventFilter(this);
    // The box joins the bar as a widget action registered as cbo_url, so it can be looked up like
    // any other item.
    urlAction_ = toolBar_->addWidget(urlBox_);
    urlAction_->setObjectName("cbo_url");
    actions_.insert("cbo_url", urlAction_);
    // The web controls start off; openBrowserWindow turns them on.
    setWebToolbar(false);

    connect(action("sbtn_new"), &QAction::triggered, this, &MainWindow::newProject);
    connect(action("sbtn_open"), &QAction::triggered, this, [this] { openProject(); });
    connect(action("sbtn_save"), &QAction::triggered, this, [this] { saveProject(); });
    connect(action("sbtn_print"), &QAction::triggered, this, &MainWindow::printReport);
    connect(action("sbtn_undo"), &QAction::triggered, this, &MainWindow::undoEdits);
    connect(action("sbtn_cut"), &QAction::triggered, this, &MainWindow::cutText);
    connect(action("sbtn_copy"), &QAction::triggered, this, &MainWindow::copyText);
    connect(action("sbtn_paste"), &QAction::triggered, this, &MainWindow::pasteText);
    connect(action("sbtn_vbw"), &QAction::triggered, this, &MainWindow::openBrowserWindow);
    connect(action("sbtn_title"), &QAction::triggered, this, &MainWindow::tileVertically);
    connect(action("sbtn_caste"), &QAction::triggered, this, &MainWindow::cascadeWindows);
    connect(action("sbtn_arrange"), &QAction::triggered, this, &MainWindow::arrangeIcons);
    connect(action("sbtn_ff"), &QAction::triggered, this, &MainWindow::browseBack);
    connect(action("sbtn_bb"), &QAction::triggered, this, &MainWindow::browseForward);
    connect(action("sbtn_stop"), &QAction::triggered, this, &MainWindow::stopBrowsing);
    connect(action("sbtn_refresh"), &QAction::triggered, this, &MainWindow::refreshBrowser);
    connect(action("sbtn_uhome"), &QAction::triggered, this, &MainWindow::browseHome);
    connect(action("sbtn_search"), &QAction::triggered, this, &MainWindow::openSearchWindow);
}

void MainWindow::buildStatusLine()
{
    QStatusBar* line = statusBar();
    line->setObjectName("StatusLine");
    line->setSizeGripEnabled(false);
    // Six fixed panels, 200 and 400 pixels then four of 50, 800 in all; panel 0 also receives the
    // browser location text.
    const int widths[6] = {200, 400, 50, 50, 50, 50};
    for (int i = 0; i < 6; ++i) {
        auto* panel = new QLabel(line);
        panel->setObjectName(QString("StatusPanel%1").arg(i));
        panel->setFixedWidth(widths[i]);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        line->addWidget(panel);
        statusPanels_[static_cast<std::size_t>(i)] = panel;
    }
    // The bar covers panel 0 whatever the status line's size.
    progressBar_ = new QProgressBar(statusPanels_[0]);
    progressBar_->setObjectName("FProgressBar");
    // Progress is counted in ten steps, 0 to 10, with no text shown.
    progressBar_->setRange(0, 10);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    auto* layout = new QHBoxLayout(statusPanels_[0]);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(progressBar_);
}

void MainWindow::resolveDataFiles()
{
    // Presence is checked in the working folder, yet the logo and background paths stored point
    // into the application data folder, while the tables keep their working-folder paths.
    const QDir work = QDir::current();
    // The folder is stored with native separators, for example backslashes on Windows.
    if (!QDir::currentPath().isEmpty())
        dataFilePaths_.workFolder = QDir::toNativeSeparators(work.absolutePath()).toStdString();
    auto present = [&](const char* name) { return QFileInfo(work.filePath(name)).isFile(); };
    auto keep = [&](DataFilePaths::Slot slot, const QString& path) {
        // A path longer than kMaxPath is not stored, leaving that slot as it was.
        if (static_cast<std::size_t>(path.size()) <= DataFilePaths::kMaxPath)
            dataFilePaths_[slot] = QDir::toNativeSeparators(path).toStdString();
    };
    if (present("qad_logo_s.gif"))
        keep(DataFilePaths::ReportLogo, appDataFilePath("Img/qad_logo_s.gif"));
    const std::pair<DataFilePaths::Slot, const char*> tables[] = {
        {DataFilePaths::PotentialCapacityTable, "KVQPcap.ini"},
        {DataFilePaths::ImpedanceTable, "KVQPfac.ini"},
        {DataFilePaths::PceTable, "KVQPcu.ini"},
        {DataFilePaths::DefaultPceTable, "KVQPcuDef.ini"},
    };
    // Each table is kept by absolute path only when it exists in the working folder.
    for (auto [slot, name] : tables)
        if (present(name))
            keep(slot, work.absoluteFilePath(name));
    if (present("QAD.gif"))
        keep(DataFilePaths::ReportBackground, appDataFilePath("Img/QAD.gif"));
}

QString MainWindow::appDataFilePath(const QString& name) const
{
    // For example, Img/QAD.gif resolves to the application data folder followed by
    // /GULN/Img/QAD.gif.
    return platform().appDataFolder() + "/GULN/" + name;
}

void MainWindow::prepareReportFolder()
{
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // Reports go under the generic cache location, in a subfolder ending with the language code;
    // prepare() runs at once, during start-up.
    reportFolder_ = std::make_unique<ReportFolder>(cache.toStdString(), "PLOXE Temp/F_temp/" + language().code);
    reportFolder_->prepare();
}

void MainWindow::showStartDialogOnce()
{
    // The flag is set at once, not when the dialog appears.
    startDialogShown_ = true;
    // Out of the paint: the start dialog runs its own modal loop.
    QTimer::singleShot(0, this, [this] {
        // Blank reports would say nothing of why.
        if (const std::optional<std::uint64_t> limit = fileSizeLimitBelowWebEngine())
            showNotice(this, fileSizeLimitNotice(texts(), *limit, webEngineLeastFileSizeLimit));
        // Without a start dialog only the limit notice can appear.
        if (dialogs_.start)
            dialogs_.start->showModal();
    });
}

}  // namespace kvq
