/*
 * The main window holds the child windows of an MDI area and builds the menus, the tool bar and a
 * six-panel status line. Every command is kept in FActions under its object name, so the state
 * switches and handlers look commands up by name, and menu and tool-bar commands act on the active
 * child window, a worksheet or a browser. The constructor runs FormCreate, which stops after the
 * single-instance claim in a second start, so that window gets no menus, tool bar, status line or
 * start dialog. Activating a sub-window merges that child's menus into the menu bar, and the
 * recent-project list fills ten hidden history items in the File menu. Closing the window asks
 * each child in turn and counts down through childClosing.
 */
#include "frame/Main.h"

#include <algorithm>

#include <QAction>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QToolBar>

#include "compare/Compare.h"
#include "core/Language.h"
#include "core/ProjectFile.h"
#include "core/ProjectFileTexts.h"
#include "core/TextTemplate.h"
#include "frame/ChildWindow.h"
#include "frame/ChoiceForm.h"
#include "frame/SttForm.h"
#include "frame/ToolBarPictures.h"
#include "frame/WebForm.h"
#include "frame/WinMain.h"
#include "platform/Platform.h"
#include "platform/SingleInstance.h"
#include "platform/WebBrowser.h"

namespace kvq {

namespace {

// fromStdString reads the language tables' text as UTF-8.
QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// The commands that exist only while a child window is open.
const char* const kDocumentMenuItems[] = {"FileSaveItem", "FileSaveAsItem", "FileClose", "FilePrintItem", "EditMenu",
                                          "WindowMenu"};
// With no child window these buttons are disabled but stay visible; switchWorksheetCommandsOn
// later enables only some of them.
const char* const kDocumentButtons[] = {"sbtn_save", "sbtn_print", "sbtn_undo",  "sbtn_cut",    "sbtn_copy",
                                        "sbtn_paste", "sbtn_title", "sbtn_caste", "sbtn_arrange"};
// setWebToolbar switches every one of these together, both enabled state and visibility.
const char* const kWebToolbar[] = {"sbtn_ff", "sbtn_bb", "sbtn_stop", "sbtn_refresh", "sbtn_uhome", "sbtn_search",
                                   "cbo_url"};

// An event filter that stops the events the predicate picks.
class EventPredicate : public QObject {
public:
    // The owner parents the filter, so it goes away with the main window; a true result from the
    // predicate swallows the event for whatever object it was sent to.
    EventPredicate(QObject* owner, std::function<bool(QObject*, QEvent*)> stops)
        : QObject(owner)
        , stops_(std::move(stops))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override { return stops_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> stops_;
};

}  // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("MainForm");
    setWindowTitle(qs(language().appTitle));
    // Every window and dialog carries the program's own icon, and the tool bar a theme's pictures.
    QApplication::setWindowIcon(programIcon());
    chooseIconTheme();
    FMdiArea = new QMdiArea(this);
    FMdiArea->setObjectName("MdiArea");
    setCentralWidget(FMdiArea);
    // Every activation change, including one to no window, re-merges the child menus in
    // onSubWindowActivated.
    connect(FMdiArea, &QMdiArea::subWindowActivated, this, &TMainForm::onSubWindowActivated);
    // In a second instance FormCreate returns before any menu exists, which is why the shortcut
    // filter below is not installed then.
    FormCreate();
    // A worksheet field would keep Ctrl+Z and the clipboard keys to itself; a menu's shortcut
    // runs the menu's command instead. A disabled command leaves the key to the field.
    if (!FSecondInstance)
        qApp->installEventFilter(new EventPredicate(this, [this](QObject* watched, QEvent* event) {
            // A swallowed ShortcutOverride never reaches the field, so the field cannot accept it
            // and the shortcut map triggers the matching menu action; menuShortcutInField decides
            // which keys this applies to.
            return event->type() == QEvent::ShortcutOverride &&
                   menuShortcutInField(watched, static_cast<QKeyEvent*>(event));
        }));
}

TMainForm::~TMainForm()
{
    // Hiding the child windows on the way out activates none; the menu bar is gone by then.
    disconnect(FMdiArea, nullptr, this, nullptr);
}

// The start form is read only when FormPaint's zero-delay timer fires after the first show or
// paint; a form set after that is never shown.
void TMainForm::setStartForm(TStartForm* form)
{
    FStartForm = form;
}

const Language& TMainForm::language() const
{
    return buildLanguage();
}

// Dereferences the frame table directly, so the built language must carry one.
const FrameTexts& TMainForm::texts() const
{
    return *buildLanguage().frame;
}

// Returns null for an unknown name. Callers in this file use the result at once, so every name
// they pass must already have been registered by makeAction, a menu, a separator or the tool bar.
QAction* TMainForm::action(const QString& name) const
{
    return FActions.value(name, nullptr);
}

void TMainForm::FormCreate()
{
    // This is asked before the single-instance claim, so a second start also gets the display-mode
    // question.
    if (language().offersDisplayMode)
        offerDisplayMode();

    // The application name is set before the claim, and the claim uses the same title as its key.
    QApplication::setApplicationName(qs(language().appTitle));
    FSingleInstance = new SingleInstance(this);
    // The claim fails when another instance already holds the title. This instance then builds
    // nothing further, and both the shortcut filter and the start dialog are skipped.
    if (!FSingleInstance->claim(qs(language().appTitle))) {
        FSecondInstance = true;
        return;
    }
    // Only the instance holding the claim is connected here; it brings itself forward through
    // raiseFromSecondStart.
    connect(FSingleInstance, &SingleInstance::raiseRequested, this, &TMainForm::raiseFromSecondStart);

    buildMenus();
    buildToolBar();
    buildStatusLine();
    // This needs the menus and the tool bar both built, because it looks up names from both and
    // dereferences each result.
    switchDocumentCommandsOff();
    // Preview stays hidden until switchWorksheetCommandsOn is called with a preview.
    action("FilePreview")->setEnabled(false);
    action("FilePreview")->setVisible(false);

    FBrowserWindowCount = 0;
    FStartDialogShown = false;
    // Data files are found relative to the working folder at start-up, before any file dialog has
    // moved it.
    resolveDataFiles();
    prepareReportFolder();
    // The recent list is also keyed by the start-up working folder.
    LoadRecentList();
}

void TMainForm::offerDisplayMode()
{
    QSize mode = platform().displayMode();
    if (mode.width() == 1024 || mode.height() == 768)
        return;
    MessageRequest request;
    request.title = qs(texts().displayModeOfferTitle);
    request.text = qs(texts().displayModeOffer);
    request.icon = MessageIcon::Question;
    request.buttons = MessageButtons::YesNo;
    // Only a Yes answer changes the mode; any other answer leaves it as it is.
    if (platform().showMessage(this, request) == MessageAnswer::Yes)
        platform().changeDisplayMode(QSize(1024, 768));
}

// An empty caption takes the caption from the frame texts. The hint is looked up either way.
// Inserting under a name that already exists replaces the entry in FActions, so action() then
// returns only the later action.
QAction* TMainForm::makeAction(const QString& name, const QString& caption)
{
    const ItemText& item = texts().item(name.toStdString());
    auto* action = new QAction(caption.isEmpty() ? qs(item.caption) : caption, this);
    action->setObjectName(name);
    setHint(action, item.hint);
    FActions.insert(name, action);
    return action;
}

// An empty hint leaves both tips unset. Otherwise the short part becomes the tool tip and the long
// part the status tip, which event() sends to panel 1.
void TMainForm::setHint(QAction* action, const std::string& hint)
{
    if (hint.empty())
        return;
    action->setToolTip(qs(shortHint(hint)));
    action->setStatusTip(qs(longHint(hint)));
}

void TMainForm::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu");
    // Each menu is registered twice: the QMenu goes in FMenus, and its menu action goes in
    // FActions so that the whole menu can be shown, hidden or disabled by name.
    auto addMenu = [&](const QString& name) {
        QMenu* menu = bar->addMenu(qs(texts().item(name.toStdString()).caption));
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        FMenus.insert(name, menu);
        FActions.insert(name, menu->menuAction());
        return menu;
    };
    // Separators get names so they can be hidden and shown like commands; File_line3, for example,
    // follows the recent list.
    auto separator = [&](QMenu* menu, const QString& name) {
        QAction* line = menu->addSeparator();
        line->setObjectName(name);
        FActions.insert(name, line);
        return line;
    };

    QMenu* file = addMenu("FileMenu");
    // The New menu item exists only when the language asks for it, but the sbtn_new tool button is
    // built in every case.
    if (language().fileMenuHasNew) {
        QAction* fileNew = makeAction("FileNewItem");
        fileNew->setShortcut(QKeySequence("Ctrl+N"));
        connect(fileNew, &QAction::triggered, this, &TMainForm::FileNew);
        file->addAction(fileNew);
    }
    QAction* open = makeAction("FileOpenItem");
    open->setShortcut(QKeySequence("Ctrl+O"));
    connect(open, &QAction::triggered, this, [this] { FileOpen(); });
    file->addAction(open);
    QAction* save = makeAction("FileSaveItem");
    save->setShortcut(QKeySequence("Ctrl+S"));
    connect(save, &QAction::triggered, this, [this] { FileSave(); });
    file->addAction(save);
    QAction* saveAs = makeAction("FileSaveAsItem");
    connect(saveAs, &QAction::triggered, this, [this] { FileSaveAs(); });
    file->addAction(saveAs);
    QAction* close = makeAction("FileClose");
    connect(close, &QAction::triggered, this, &TMainForm::FileCloseClick);
    file->addAction(close);
    separator(file, "File_line1");
    QAction* out = makeAction("FileOutItem");
    connect(out, &QAction::triggered, this, &TMainForm::FileOutItemClick);
    file->addAction(out);
    QAction* preview = makeAction("FilePreview");
    connect(preview, &QAction::triggered, this, &TMainForm::FilePreviewClick);
    file->addAction(preview);
    QAction* print = makeAction("FilePrintItem");
    print->setShortcut(QKeySequence("Ctrl+P"));
    connect(print, &QAction::triggered, this, &TMainForm::FilePrint);
    file->addAction(print);
    separator(file, "File_line2");
    // Ten history slots all start hidden. k is captured by value, so each slot calls
    // File_historyClick with its own 1-based number.
    for (int k = 1; k <= 10; ++k) {
        // The caption is a single space so that the frame texts' caption is not used. The text is
        // cleared at once and filled later by ShowRecentFiles or RefreshRecentFiles.
        QAction* history = makeAction(QString("File_history%1").arg(k), QStringLiteral(" "));
        history->setText(QString());
        history->setVisible(false);
        connect(history, &QAction::triggered, this, [this, k] { File_historyClick(k); });
        file->addAction(history);
    }
    if (language().hasCaseComparison) {
        QAction* compare = makeAction("Compare");
        connect(compare, &QAction::triggered, this, &TMainForm::CompareClick);
        file->addAction(compare);
    }
    // File_line3 starts hidden. ShowRecentFiles shows it when the list has entries, and
    // RefreshRecentFiles shows it every time it runs.
    separator(file, "File_line3")->setVisible(false);
    QAction* exit = makeAction("FileExitItem");
    exit->setShortcut(QKeySequence("Ctrl+Q"));
    connect(exit, &QAction::triggered, this, &TMainForm::FileExit);
    file->addAction(exit);

    QMenu* edit = addMenu("EditMenu");
    QAction* undo = makeAction("EditUndoItem");
    undo->setShortcut(QKeySequence("Ctrl+Z"));
    connect(undo, &QAction::triggered, this, &TMainForm::EditUndo);
    edit->addAction(undo);
    separator(edit, "Edit_line1");
    // Names, keys and handlers are matched by index, so both arrays must stay in the same order.
    const std::pair<const char*, const char*> editItems[] = {
        {"EditCutItem", "Ctrl+X"}, {"EditCopyItem", "Ctrl+C"}, {"EditPasteItem", "Ctrl+V"}};
    const std::array<void (TMainForm::*)(), 3> editHandlers{&TMainForm::EditCut, &TMainForm::EditCopy,
                                                           &TMainForm::EditPaste};
    for (std::size_t i = 0; i < 3; ++i) {
        auto [name, key] = editItems[i];
        QAction* item = makeAction(name);
        connect(item, &QAction::triggered, this, editHandlers[i]);
        item->setShortcut(QKeySequence(key));
        edit->addAction(item);
    }

    QMenu* view = addMenu("ViewMenu");
    // Both View items start checked to match the visible bars, and their handlers read the checked
    // state after the toggle.
    QAction* viewToolbar = makeAction("ViewToolbar");
    viewToolbar->setCheckable(true);
    viewToolbar->setChecked(true);
    connect(viewToolbar, &QAction::triggered, this, &TMainForm::ViewToolbarClick);
    view->addAction(viewToolbar);
    QAction* viewStatus = makeAction("ViewStatusbar");
    viewStatus->setCheckable(true);
    viewStatus->setChecked(true);
    connect(viewStatus, &QAction::triggered, this, &TMainForm::ViewStatusbarClick);
    view->addAction(viewStatus);
    separator(view, "View_line1");
    QAction* browser = makeAction("ViewBrowser");
    browser->setShortcut(QKeySequence("Ctrl+B"));
    connect(browser, &QAction::triggered, this, &TMainForm::ViewBrowserClick);
    view->addAction(browser);

    QMenu* window = addMenu("WindowMenu");
    // The tile submenu is built by hand rather than through addMenu, which would put it on the
    // menu bar. It is still registered in FActions, together with its hint.
    QMenu* tile = window->addMenu(qs(texts().item("WindowTileItem").caption));
    tile->setObjectName("WindowTileItem");
    tile->menuAction()->setObjectName("WindowTileItem");
    setHint(tile->menuAction(), texts().item("WindowTileItem").hint);
    FActions.insert("WindowTileItem", tile->menuAction());
    QAction* hor = makeAction("WindowTiltleHor");
    connect(hor, &QAction::triggered, this, &TMainForm::WindowTiltleHorClick);
    tile->addAction(hor);
    QAction* ver = makeAction("WindowTitleVer");
    connect(ver, &QAction::triggered, this, &TMainForm::WindowTitleVerClick);
    tile->addAction(ver);
    QAction* cascade = makeAction("WindowCascadeItem");
    connect(cascade, &QAction::triggered, this, &TMainForm::WindowCascade);
    window->addAction(cascade);
    QAction* arrange = makeAction("WindowArrangeItem");
    connect(arrange, &QAction::triggered, this, &TMainForm::WindowArrange);
    window->addAction(arrange);
    // With this option the window list is rebuilt each time the menu opens, so it always shows the
    // current child windows and marks the active one.
    if (language().windowMenuListsWindows)
        connect(window, &QMenu::aboutToShow, this, &TMainForm::rebuildWindowList);
}

void TMainForm::buildToolBar()
{
    FSpeedBar = addToolBar(QString());
    FSpeedBar->setObjectName("SpeedBar");
    FSpeedBar->setMovable(false);
    FSpeedBar->setFloatable(false);
    // The bar cannot be hidden from its own context menu, so only ViewToolbar hides it and the
    // check mark stays in step.
    FSpeedBar->toggleViewAction()->setEnabled(false);
    const char* const buttons[] = {"sbtn_new",   "sbtn_open",  "sbtn_save",   "sbtn_cut",     "sbtn_copy",
                                   "sbtn_paste", "sbtn_title", "sbtn_caste",  "sbtn_arrange", "sbtn_print",
                                   "sbtn_vbw",   "sbtn_undo",  "sbtn_ff",     "sbtn_bb",      "sbtn_stop",
                                   "sbtn_refresh", "sbtn_uhome", "sbtn_search"};
    for (const char* name : buttons) {
        // The text is the short hint, so that a button without a hint has no tool tip at all.
        QAction* a = makeAction(name);
        a->setText(qs(shortHint(texts().item(name).hint)));
        a->setIcon(toolBarPicture(name));
        FSpeedBar->addAction(a);
    }
    cbo_url = new QComboBox(FSpeedBar);
    cbo_url->setObjectName("cbo_url");
    cbo_url->setEditable(true);
    // Entries are added only by cbo_urlEnter; typing Enter never inserts an item by itself.
    cbo_url->setInsertPolicy(QComboBox::NoInsert);
    cbo_url->setFixedWidth(385);
    const std::string& urlHint = texts().item("cbo_url").hint;
    cbo_url->setToolTip(qs(shortHint(urlHint)));
    cbo_url->setStatusTip(qs(longHint(urlHint)));
    // Enter reaches the box once whether typed into it or into its line edit.
    cbo_url->installEventFilter(this);
    // The returned action stands for the box on the bar. Its visibility, switched by setWebToolbar
    // through FActions, is what shows or hides the box.
    FUrlAction = FSpeedBar->addWidget(cbo_url);
    FUrlAction->setObjectName("cbo_url");
    FActions.insert("cbo_url", FUrlAction);
    // The web tools start hidden and disabled until a browser window is opened.
    setWebToolbar(false);

    connect(action("sbtn_new"), &QAction::triggered, this, &TMainForm::FileNew);
    connect(action("sbtn_open"), &QAction::triggered, this, [this] { FileOpen(); });
    connect(action("sbtn_save"), &QAction::triggered, this, [this] { FileSave(); });
    connect(action("sbtn_print"), &QAction::triggered, this, &TMainForm::FilePrint);
    connect(action("sbtn_undo"), &QAction::triggered, this, &TMainForm::EditUndo);
    connect(action("sbtn_cut"), &QAction::triggered, this, &TMainForm::EditCut);
    connect(action("sbtn_copy"), &QAction::triggered, this, &TMainForm::EditCopy);
    connect(action("sbtn_paste"), &QAction::triggered, this, &TMainForm::EditPaste);
    connect(action("sbtn_vbw"), &QAction::triggered, this, &TMainForm::ViewBrowserClick);
    // The tool-bar tile button tiles side by side, which is the vertical case; the menu offers
    // both directions.
    connect(action("sbtn_title"), &QAction::triggered, this, &TMainForm::WindowTitleVerClick);
    connect(action("sbtn_caste"), &QAction::triggered, this, &TMainForm::WindowCascade);
    connect(action("sbtn_arrange"), &QAction::triggered, this, &TMainForm::WindowArrange);
    connect(action("sbtn_ff"), &QAction::triggered, this, &TMainForm::sbtn_ffClick);
    connect(action("sbtn_bb"), &QAction::triggered, this, &TMainForm::sbtn_bbClick);
    connect(action("sbtn_stop"), &QAction::triggered, this, &TMainForm::sbtn_stopClick);
    connect(action("sbtn_refresh"), &QAction::triggered, this, &TMainForm::sbtn_refreshClick);
    connect(action("sbtn_uhome"), &QAction::triggered, this, &TMainForm::sbtn_uhomeClick);
    connect(action("sbtn_search"), &QAction::triggered, this, &TMainForm::sbtn_searchClick);
}

void TMainForm::buildStatusLine()
{
    QStatusBar* line = statusBar();
    line->setObjectName("StatusLine");
    line->setSizeGripEnabled(false);
    // Six fixed-width panels. Panel 0 is covered by the progress bar and also takes browser
    // locations, and panel 1 takes status tips.
    const int widths[6] = {200, 400, 50, 50, 50, 50};
    for (int i = 0; i < 6; ++i) {
        auto* panel = new QLabel(line);
        panel->setObjectName(QString("StatusPanel%1").arg(i));
        panel->setFixedWidth(widths[i]);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        line->addWidget(panel);
        FPanels[static_cast<std::size_t>(i)] = panel;
    }
    // The bar covers panel 0 whatever the status line's size.
    FProgressBar = new QProgressBar(FPanels[0]);
    FProgressBar->setObjectName("FProgressBar");
    // With a range of 0 to 10, a bar moved by one at a time fills in ten steps.
    FProgressBar->setRange(0, 10);
    FProgressBar->setValue(0);
    FProgressBar->setTextVisible(false);
    auto* layout = new QHBoxLayout(FPanels[0]);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FProgressBar);
}

void TMainForm::resolveDataFiles()
{
    const QDir work = QDir::current();
    // Presence is checked in the working folder only. For the logo and the background, that check
    // decides whether the app-data path is kept.
    auto present = [&](const char* name) { return QFileInfo(work.filePath(name)).isFile(); };
    auto keep = [&](DataFilePaths::Slot slot, const QString& path) {
        // A path longer than DataFilePaths::kMaxPath characters is dropped, and the slot keeps
        // what it held before. Converting the separators does not change the length.
        if (static_cast<std::size_t>(path.size()) <= DataFilePaths::kMaxPath)
            FDataFilePaths[slot] = QDir::toNativeSeparators(path).toStdString();
    };
    if (present("qad_logo_s.gif"))
        keep(DataFilePaths::ReportLogo, AppDataFilePath("Img/qad_logo_s.gif"));
    const std::pair<DataFilePaths::Slot, const char*> tables[] = {
        {DataFilePaths::PotentialCapacityTable, "KVQPcap.ini"},
        {DataFilePaths::ImpedanceTable, "KVQPfac.ini"},
        {DataFilePaths::PceTable, "KVQPcu.ini"},
        {DataFilePaths::DefaultPceTable, "KVQPcuDef.ini"},
    };
    for (auto [slot, name] : tables)
        if (present(name))
            keep(slot, work.absoluteFilePath(name));
    if (present("QAD.gif"))
        keep(DataFilePaths::ReportBackground, AppDataFilePath("Img/QAD.gif"));
}

QString TMainForm::AppDataFilePath(const QString& name)
{
    // The built path is also stored, so FAppDataPath always holds the most recent path made here.
    FAppDataPath = platform().appDataFolder() + "/GULN/" + name;
    return FAppDataPath;
}

void TMainForm::prepareReportFolder()
{
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // The folder name includes the language code, so runs in different languages use separate page
    // folders under the cache location.
    FReportFolder = std::make_unique<ReportFolder>(cache.toStdString(), "PLOXE Temp/F_temp/" + language().code);
    FReportFolder->prepare();
}

std::string TMainForm::claimReportPage()
{
    // The current time of day is passed to the report folder, which returns the claimed page path.
    QTime time = platform().now().time();
    return FReportFolder->claimPage(time.hour(), time.minute(), time.second());
}

void TMainForm::releaseReportPage(const std::string& path)
{
    FReportFolder->releasePage(path);
}

void TMainForm::setStatusText(int panel, const std::string& text)
{
    // panel must be from 0 to 5, as the index is not range-checked. The status line must also
    // exist, which it never does in a second instance.
    FPanels[static_cast<std::size_t>(panel)]->setText(qs(text));
}

QString TMainForm::statusText(int panel) const
{
    return FPanels[static_cast<std::size_t>(panel)]->text();
}

bool TMainForm::menuShortcutInField(QObject* watched, const QKeyEvent* key) const
{
    auto* field = qobject_cast<QWidget*>(watched);
    // Only line edits, spin boxes and combo boxes count as fields; key events for any other widget
    // go on as usual.
    if (!field || !(qobject_cast<QLineEdit*>(field) || qobject_cast<QAbstractSpinBox*>(field) ||
                    qobject_cast<QComboBox*>(field)))
        return false;
    bool inWorksheet = false;
    // The walk stops at the first Worksheet ancestor, so a field nested at any depth inside a
    // worksheet qualifies.
    for (QWidget* w = field->parentWidget(); w && !inWorksheet; w = w->parentWidget())
        inWorksheet = qobject_cast<Worksheet*>(w) != nullptr;
    // The field must also lie inside this main window.
    if (!inWorksheet || !isAncestorOf(field))
        return false;
    // Only each action's primary shortcut is compared. An exact match with any action claims the
    // key, and Qt leaves a disabled action's key to the field.
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* action : FActions)
        if (!action->shortcut().isEmpty() && action->shortcut() == pressed)
            return true;
    return false;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on cbo_url only. The key press continues to the base class afterwards, so the box
    // still handles Enter itself.
    if (watched == cbo_url && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            cbo_urlEnter();
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        // The long part of the hint goes to panel 1, not over the panels.
        if (!FPanels[1])
            return true;
        // The tip replaces whatever panel 1 showed, and an empty tip clears it.
        FPanels[1]->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    // Either a show or a paint may come first. FStartDialogShown ensures the start dialog is
    // scheduled only once, and a second instance never schedules it.
    case QEvent::Paint:
    case QEvent::Show:
        if (!FStartDialogShown && !FSecondInstance)
            FormPaint();
        break;
    default: break;
    }
    return QMainWindow::event(event);
}

void TMainForm::FormPaint()
{
    // The flag is set before the timer fires, so paints during the dialog's own loop do not
    // schedule it again.
    FStartDialogShown = true;
    // Out of the paint: the start dialog runs its own modal loop.
    QTimer::singleShot(0, this, [this] {
        if (FStartForm)
            FStartForm->showModal();
    });
}

void TMainForm::raiseFromSecondStart()
{
    // A minimized window comes back maximized; any other window keeps its state and is only
    // brought to the front.
    if (isMinimized())
        showMaximized();
    raise();
    activateWindow();
}

// ---- child windows ----

ChildWindow* TMainForm::activeChild() const
{
    QMdiSubWindow* window = FMdiArea->currentSubWindow();
    // A sub-window whose widget is not a ChildWindow gives null here.
    return window ? qobject_cast<ChildWindow*>(window->widget()) : nullptr;
}

Worksheet* TMainForm::activeWorksheet() const
{
    ChildWindow* child = activeChild();
    // The static cast relies on isWorksheet returning true only for Worksheet objects.
    return child && child->isWorksheet() ? static_cast<Worksheet*>(child) : nullptr;
}

TWebshow* TMainForm::activeBrowser() const
{
    return qobject_cast<TWebshow*>(activeChild());
}

QList<ChildWindow*> TMainForm::childWindows() const
{
    QList<ChildWindow*> children;
    for (QMdiSubWindow* window : FMdiArea->subWindowList())
        if (auto* child = qobject_cast<ChildWindow*>(window->widget()))
            children << child;
    return children;
}

Worksheet* TMainForm::worksheetWithPath(const QString& path) const
{
    // Paths are compared as exact strings, so the same file reached through another spelling is
    // not found.
    for (ChildWindow* child : childWindows())
        if (child->isWorksheet() && static_cast<Worksheet*>(child)->FProjectPath == path)
            return static_cast<Worksheet*>(child);
    return nullptr;
}

QMdiSubWindow* TMainForm::addChild(ChildWindow* child)
{
    QMdiSubWindow* window = FMdiArea->addSubWindow(child);
    // Closing deletes the sub-window and, with it, the child widget it wraps.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(child->objectName() + "Window");
    // Restored from maximized, a window comes back at this size rather than at its smallest.
    const QSize area = FMdiArea->viewport()->size();
    // For example, a 1200 by 800 viewport gives a normal size of 900 by 600.
    window->resize(area.width() * 3 / 4, area.height() * 3 / 4);
    window->showMaximized();
    FMdiArea->setActiveSubWindow(window);
    return window;
}

void TMainForm::activateChild(ChildWindow* child)
{
    for (QMdiSubWindow* window : FMdiArea->subWindowList())
        if (window->widget() == child)
            FMdiArea->setActiveSubWindow(window);
}

Worksheet* TMainForm::createWorksheet(WorksheetKind kind)
{
    // Worksheets come only from the installed factory; without one, OpenProjectFile builds nothing
    // and returns 0.
    if (!FWorksheetFactory)
        return nullptr;
    return FWorksheetFactory(this, kind);
}

void TMainForm::onSubWindowActivated(QMdiSubWindow* window)
{
    // The previous child's menus are removed first, so the bar holds at most one child's merged
    // menus. Only the menu actions are removed; the menus stay with their owner.
    for (QAction* a : FMergedMenuActions)
        menuBar()->removeAction(a);
    FMergedMenuActions.clear();
    ChildWindow* child = window ? qobject_cast<ChildWindow*>(window->widget()) : nullptr;
    // When no window is active, or its widget is not a ChildWindow, the bar is left with the main
    // menus only.
    if (!child)
        return;
    for (QMenu* menu : child->mergedMenus()) {
        menuBar()->addMenu(menu);
        FMergedMenuActions << menu->menuAction();
    }
    // The child's activation runs after its menus are on the bar.
    child->formActivate();
}

// ---- command states ----

void TMainForm::switchDocumentCommandsOff()
{
    // Menu items and whole menus are disabled and hidden, while the buttons stay visible and are
    // only disabled.
    for (const char* name : kDocumentMenuItems) {
        action(name)->setEnabled(false);
        action(name)->setVisible(false);
    }
    for (const char* name : kDocumentButtons)
        action(name)->setEnabled(false);
}

void TMainForm::switchWorksheetCommandsOn(bool withPreview)
{
    // These are the same six names as kDocumentMenuItems, each enabled and shown.
    for (const char* name : {"FileSaveItem", "FileSaveAsItem", "FileClose", "FilePrintItem", "EditMenu", "WindowMenu"}) {
        action(name)->setEnabled(true);
        action(name)->setVisible(true);
    }
    if (withPreview) {
        action("FilePreview")->setEnabled(true);
        action("FilePreview")->setVisible(true);
    }
    for (const char* name : {"sbtn_save", "sbtn_print", "sbtn_title", "sbtn_caste", "sbtn_arrange"})
        action(name)->setEnabled(true);
    // Undo, cut and copy start disabled; setSaveUndo and UpdateCopyCutState switch them on.
    for (const char* name : {"EditCutItem", "EditUndoItem", "EditCopyItem", "sbtn_undo", "sbtn_cut", "sbtn_copy"})
        action(name)->setEnabled(false);
    // Paste follows the clipboard's current text.
    UpdatePasteState();
}

void TMainForm::setWebToolbar(bool on)
{
    for (const char* name : kWebToolbar) {
        action(name)->setEnabled(on);
        action(name)->setVisible(on);
    }
    // The box is enabled along with the actions; its visibility goes through its action in the
    // loop above.
    cbo_url->setEnabled(on);
}

void TMainForm::setSaveUndo(bool enabled)
{
    // Save and undo share one switch that covers both menu items and both buttons.
    for (const char* name : {"FileSaveItem", "sbtn_save", "EditUndoItem", "sbtn_undo"})
        action(name)->setEnabled(enabled);
}

void TMainForm::UpdatePasteState()
{
    const QClipboard* clipboard = QApplication::clipboard();
    // Paste is enabled only when the clipboard holds non-empty text; any other clipboard content
    // counts as nothing.
    bool hasText = clipboard && !clipboard->text().isEmpty();
    action("EditPasteItem")->setEnabled(hasText);
    action("sbtn_paste")->setEnabled(hasText);
}

void TMainForm::UpdateCopyCutState(bool enabled)
{
    for (const char* name : {"EditCopyItem", "EditCutItem", "sbtn_copy", "sbtn_cut"})
        action(name)->setEnabled(enabled);
}

// ---- commands ----

void TMainForm::FileNew()
{
    // FAnalysisType is reset to 0 before the chooser runs. The chooser runs only when the
    // application forms hold one.
    FAnalysisType = 0;
    if (TChoForm* chooser = appForms().ChoForm)
        platform().runModal(*chooser);
}

void TMainForm::noticeError(const std::string& text, Beep beep)
{
    showNotice(this, {NoticeKind::Error, text, beep});
}

void TMainForm::showNotices(const Notices& notices)
{
    for (const Notice& notice : notices)
        showNotice(this, notice);
}

bool TMainForm::FileOpen()
{
    FileDialogRequest request;
    request.directory = QDir::currentPath();
    // The dialog opens in the working folder and proposes any .KVQ file.
    request.proposedName = "*.KVQ";
    request.filters = fileDialogFilters(texts().openFilter);
    request.defaultSuffix = "KVQ";
    QString name = platform().openFileName(this, request);
    bool opened = false;
    // An empty name means a cancelled dialog: nothing opens, and the start form is told opened =
    // false.
    if (!name.isEmpty()) {
        // The dialogs move the working folder as the analyst browses.
        QDir::setCurrent(QFileInfo(name).absolutePath());
        // This checks only the extension of the name; the file's content is checked by
        // OpenProjectFile.
        if (hasProjectExtension(name.toStdString())) {
            OpenProjectFile(name);
            AddRecentFile(name);
            opened = true;
        } else {
            noticeError(language().projectFile->wrongExtension);
        }
    }
    if (FStartForm)
        FStartForm->FProjectOpened = opened;
    return opened;
}

int TMainForm::OpenProjectFile(const QString& path)
{
    const ProjectFileTexts& t = *language().projectFile;
    ProjectReading reading = readProjectFile(path.toStdString());
    // A file that cannot be opened is reported before the already-open check. Any other reading
    // error is reported after it, so a path that is already open brings its worksheet forward
    // instead.
    if (!reading && reading.error.problem == ProjectFileProblem::CannotOpen) {
        noticeError(t.cannotOpen);
        return 0;
    }
    if (Worksheet* open = worksheetWithPath(path)) {
        activateChild(open);
        showNotice(this, {NoticeKind::Warning, t.alreadyOpen, Beep::Exclamation});
        return 0;
    }
    if (!reading) {
        // Nothing is built from a damaged file, so no later Save can overwrite it.
        noticeError(t.message(reading.error));
        return 0;
    }
    // The worksheet kind comes from the file, not from the New chooser.
    Worksheet* worksheet = createWorksheet(reading.project->kind);
    if (!worksheet)
        return 0;
    worksheet->FProjectPath = path;
    worksheet->FSavedName = path;
    // The caption is the file name without its folder.
    FChildCaption = QFileInfo(path).fileName();
    worksheet->setWindowTitle(FChildCaption);
    // Save starts disabled because a freshly loaded worksheet matches its file.
    action("FileSaveItem")->setEnabled(false);
    action("sbtn_save")->setEnabled(false);
    // Notices from loading are shown only after the worksheet window exists.
    showNotices(worksheet->loadProject(*reading.project));
    return 1;
}

bool TMainForm::FileSave()
{
    Worksheet* worksheet = activeWorksheet();
    if (!worksheet)
        return false;
    // A worksheet that has never been saved goes through Save As, which sets the path and comes
    // back here.
    if (worksheet->FProjectPath.isEmpty())
        return FileSaveAs();
    // The field being edited is committed first, so its value is included in the file.
    worksheet->commitPendingEdit();
    QString error;
    if (!worksheet->WriteProjectFile(worksheet->FProjectPath, &error)) {
        // The old file is intact; the worksheet keeps its changes, caption and name.
        noticeError(error.toStdString());
        return false;
    }
    // After a save, the caption becomes the full path instead of the file name set on opening.
    worksheet->setWindowTitle(worksheet->FProjectPath);
    worksheet->FSavedName = worksheet->FProjectPath;
    action("FileSaveItem")->setEnabled(false);
    action("sbtn_save")->setEnabled(false);
    worksheet->FDirty = false;
    // Only a successful write enters the path in the recent list.
    AddRecentFile(worksheet->FProjectPath);
    worksheet->clearChangeTracking();
    return true;
}

bool TMainForm::FileSaveAs()
{
    Worksheet* worksheet = activeWorksheet();
    if (!worksheet)
        return false;
    FileDialogRequest request;
    request.directory = QDir::currentPath();
    request.proposedName = worksheet->windowTitle() + ".KVQ";
    request.filters = fileDialogFilters(texts().saveFilter);
    request.defaultSuffix = "KVQ";
    QString name = platform().saveFileName(this, request);
    // A cancelled dialog leaves the path unchanged and marks the worksheet as changed.
    if (name.isEmpty()) {
        worksheet->FDirty = true;
        return false;
    }
    QDir::setCurrent(QFileInfo(name).absolutePath());
    // The new path is set before FileSave so that the write goes there. On failure the previous
    // path is restored, so a later Save still targets the old file.
    QString previous = worksheet->FProjectPath;
    worksheet->FProjectPath = name;
    if (!FileSave()) {
        worksheet->FProjectPath = previous;
        worksheet->FDirty = true;
        return false;
    }
    worksheet->FDirty = false;
    return true;
}

void TMainForm::FilePreviewClick()
{
    // Only a worksheet with a report view can preview; in every other case the command does
    // nothing.
    if (Worksheet* worksheet = activeWorksheet(); worksheet && worksheet->reportView())
        if (!worksheet->reportView()->printPreview())
            noticeError(texts().previewFailed);
}

void TMainForm::FilePrint()
{
    // Only Outcome::Failed is reported; any other outcome passes silently.
    if (Worksheet* worksheet = activeWorksheet(); worksheet && worksheet->reportView())
        if (worksheet->reportView()->print() == WebBrowser::Outcome::Failed)
            noticeError(texts().printFailed);
}

void TMainForm::FileOutItemClick()
{
    Worksheet* worksheet = activeWorksheet();
    WebBrowser* view = worksheet ? worksheet->reportView() : nullptr;
    // The view's failed path fills the path placeholder in the export message.
    if (view && view->saveAs() == WebBrowser::Outcome::Failed)
        noticeError(fillPlaceholders(texts().exportFailed, {{"path", view->failedPath().toStdString()}}));
}

void TMainForm::FileExit()
{
    // The list is written here with false, and again with true in closeEvent once every child has
    // closed, so an exit that succeeds writes it twice.
    FRecentFiles.write(false);
    close();
}

// ---- recent-project list ----

void TMainForm::LoadRecentList()
{
    FRecentFiles.load(QDir::currentPath().toStdString());
    FRecentListPath = QString::fromStdString(FRecentFiles.listPath().string());
    // The list is sorted before the menu is filled, so item k shows entry k-1 of the sorted list.
    FRecentFiles.sort();
    ShowRecentFiles(static_cast<int>(FRecentFiles.entries().size()));
}

void TMainForm::ShowRecentFiles(int count)
{
    // With no entries, the ten items and File_line3 stay hidden, as buildMenus left them.
    if (count <= 0)
        return;
    const auto& entries = FRecentFiles.entries();
    for (int k = 1; k <= 10; ++k) {
        QAction* item = action(QString("File_history%1").arg(k));
        // Only the first ten entries are shown. count must not exceed the number of entries, since
        // entries[k-1] is read for every k up to count.
        bool used = k <= count;
        QString path = used ? QString::fromStdString(entries[static_cast<std::size_t>(k - 1)]) : QString();
        // Ampersands are doubled so that a & in a path appears as itself instead of marking a
        // mnemonic.
        item->setText(used ? QString::fromStdString(RecentList::menuCaption(static_cast<std::size_t>(k - 1),
                                                                             path.toStdString()))
                                 .replace('&', "&&")
                           : QString());
        // The path itself is kept in the item's data, which File_historyClick reads; the caption
        // is for display only.
        item->setData(path);
        item->setVisible(used);
    }
    action("File_line3")->setVisible(true);
}

void TMainForm::RefreshRecentFiles()
{
    const auto& entries = FRecentFiles.entries();
    // existing holds indices into entries, and item k shows entries[existing[k-1]]. For example,
    // existing {0, 2} shows entries 0 and 2 in items 1 and 2 and hides items 3 to 10.
    const auto existing = FRecentFiles.existingEntries();
    for (int k = 1; k <= 10; ++k) {
        QAction* item = action(QString("File_history%1").arg(k));
        std::size_t slot = static_cast<std::size_t>(k - 1);
        if (slot < existing.size()) {
            const std::string& path = entries[existing[slot]];
            item->setText(QString::fromStdString(RecentList::menuCaption(slot, path)).replace('&', "&&"));
            item->setData(QString::fromStdString(path));
            item->setVisible(true);
        } else {
            item->setText(QString());
            item->setData(QString());
            item->setVisible(false);
        }
    }
    // File_line3 is shown even when every item is hidden.
    action("File_line3")->setVisible(true);
}

void TMainForm::AddRecentFile(const QString& path)
{
    // The menu is refreshed only when add reports a change.
    if (FRecentFiles.add(path.toStdString()))
        RefreshRecentFiles();
}

void TMainForm::File_historyClick(int item)
{
    QString path = action(QString("File_history%1").arg(item))->data().toString();
    // The stored path is checked by extension only before it is opened.
    if (hasProjectExtension(path.toStdString()))
        OpenProjectFile(path);
    else
        noticeError(language().projectFile->recentWrongExtension);
}

// ---- edit commands ----

void TMainForm::EditUndo()
{
    Worksheet* worksheet = activeWorksheet();
    if (!worksheet)
        return;
    QList<QLineEdit*> reverted;
    for (QLineEdit* edit : worksheet->editableFields()) {
        // Only fields the user has modified are undone, and only those whose text actually changed
        // are passed on.
        if (!edit->isModified())
            continue;
        QString before = edit->text();
        // One step per field: undo() reverts only that field's last edit.
        edit->undo();
        if (edit->text() != before)
            reverted << edit;
    }
    // The worksheet computes and saves what it shows.
    worksheet->commitFields(reverted);
    // Undo is switched off after one use, until editing enables it again.
    action("EditUndoItem")->setEnabled(false);
    action("sbtn_undo")->setEnabled(false);
}

namespace {

// Returns the worksheet field with keyboard focus, if any. With focus elsewhere, or with no
// worksheet active, the clipboard commands do nothing.
QLineEdit* focusedField(const Worksheet* worksheet)
{
    if (!worksheet)
        return nullptr;
    for (QLineEdit* edit : worksheet->editableFields())
        if (edit->hasFocus())
            return edit;
    return nullptr;
}

}  // namespace

void TMainForm::EditCut()
{
    if (QLineEdit* edit = focusedField(activeWorksheet()))
        edit->cut();
}

void TMainForm::EditCopy()
{
    if (QLineEdit* edit = focusedField(activeWorksheet()))
        edit->copy();
}

void TMainForm::EditPaste()
{
    if (QLineEdit* edit = focusedField(activeWorksheet())) {
        edit->paste();
        // Pasting leaves no selection, so copy and cut are switched off.
        UpdateCopyCutState(false);
    }
}

void TMainForm::CompareClick()
{
    if (TCompareForm* compare = appForms().CompareForm)
        platform().runModal(*compare);
}

void TMainForm::FileCloseClick()
{
    // With no windows left, the document commands are switched off here and nothing is closed.
    if (FMdiArea->subWindowList().isEmpty()) {
        switchDocumentCommandsOff();
        return;
    }
    // The child may refuse the close, in which case the window stays open.
    if (QMdiSubWindow* window = FMdiArea->currentSubWindow())
        window->close();
}

void TMainForm::ViewBrowserClick()
{
    // The web tools are shown before the first browser window opens.
    setWebToolbar(true);
    auto* browser = new TWebshow(this);
    addChild(browser);
    browser->setWindowTitle(qs(texts().browserStartCaption));
    ++FBrowserWindowCount;
}

void TMainForm::sbtn_ffClick()
{
    if (TWebshow* browser = activeBrowser())
        browser->CWebbrow->goBack();
}

void TMainForm::sbtn_bbClick()
{
    if (TWebshow* browser = activeBrowser())
        browser->CWebbrow->goForward();
}

void TMainForm::sbtn_stopClick()
{
    if (TWebshow* browser = activeBrowser())
        browser->CWebbrow->stop();
}

void TMainForm::sbtn_refreshClick()
{
    if (TWebshow* browser = activeBrowser())
        browser->CWebbrow->refresh();
}

void TMainForm::sbtn_uhomeClick()
{
    if (TWebshow* browser = activeBrowser())
        browser->CWebbrow->goHome();
}

void TMainForm::sbtn_searchClick()
{
    platform().openSearchWindow();
}

void TMainForm::cbo_urlEnter()
{
    TWebshow* browser = activeBrowser();
    QString address = cbo_url->currentText();
    // Without an active browser, or with an empty address, Enter does nothing.
    if (!browser || address.isEmpty())
        return;
    browser->CWebbrow->navigate(address);
    cbo_url->addItem(address);
    QString location = browser->CWebbrow->locationUrl();
    cbo_url->addItem(location);
    // The edit text ends up as the browser's location, which may differ from what was typed.
    cbo_url->setEditText(location);
}

void TMainForm::setBrowserLocation(const QString& location)
{
    cbo_url->setEditText(location);
    // The location is also written to panel 0, the panel the progress bar covers.
    FPanels[0]->setText(location);
}

void TMainForm::WindowTiltleHorClick()
{
    tileChildren(Qt::Horizontal);
}

void TMainForm::WindowTitleVerClick()
{
    tileChildren(Qt::Vertical);
}

void TMainForm::tileChildren(Qt::Orientation orientation)
{
    QList<QMdiSubWindow*> windows;
    // Minimized windows are left out and keep their place.
    for (QMdiSubWindow* window : FMdiArea->subWindowList())
        if (!window->isMinimized())
            windows << window;
    if (windows.isEmpty())
        return;
    const QRect area = FMdiArea->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* window = windows[i];
        // The window leaves the maximized state first, so the geometry set next applies to a
        // normal window.
        window->showNormal();
        // Horizontal: one above the other, full width; vertical: side by side.
        if (orientation == Qt::Horizontal) {
            // For example, 3 windows in a 600-high area are each 200 high, at y = 0, 200 and 400;
            // any remainder of fewer than n pixels is left empty at the bottom.
            int h = area.height() / n;
            window->setGeometry(0, i * h, area.width(), h);
        } else {
            int w = area.width() / n;
            window->setGeometry(i * w, 0, w, area.height());
        }
    }
}

void TMainForm::WindowCascade()
{
    // The toolkit's own cascade gives each window its normal size, which a window only ever
    // maximized does not have: here every window is large, stepped by one title bar, in its
    // stacking order with the active one in front.
    QMdiSubWindow* active = FMdiArea->currentSubWindow();
    QList<QMdiSubWindow*> windows;
    // Stacking order runs from bottom to top. The active window is moved to the end, so it is
    // placed last and ends up in front.
    for (QMdiSubWindow* window : FMdiArea->subWindowList(QMdiArea::StackingOrder))
        if (window != active)
            windows << window;
    if (active)
        windows << active;
    if (windows.isEmpty())
        return;
    const QRect area = FMdiArea->viewport()->rect();
    QStyleOptionTitleBar titleBar;
    titleBar.initFrom(windows.first());
    // Each step is one title bar's height in the current style, and never less than 1.
    const int step = std::max(1, windows.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &titleBar,
                                                                       windows.first()));
    const int n = static_cast<int>(windows.size());
    // At least three quarters of the area each; past that the steps start again at the top.
    const QSize size(std::max(area.width() * 3 / 4, area.width() - (n - 1) * step),
                     std::max(area.height() * 3 / 4, area.height() - (n - 1) * step));
    // Continuing the example, steps = 1 + min(90, 90) / 30 = 4, so the windows sit at offsets 0,
    // 30, 60 and 90, and a fifth window would start again at 0.
    const int steps = 1 + std::min(area.width() - size.width(), area.height() - size.height()) / step;
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* window = windows[i];
        window->showNormal();
        const int offset = (i % steps) * step;
        window->setGeometry(QRect(QPoint(offset, offset), size));
        // Raising each window in order leaves the last one on top.
        window->raise();
    }
    FMdiArea->setActiveSubWindow(windows.last());
}

void TMainForm::WindowArrange()
{
    // Minimized windows in a row along the bottom.
    int x = 0;
    // Minimized windows are lined up from x = 0 along the viewport's bottom edge, in one row that
    // does not wrap.
    const int bottom = FMdiArea->viewport()->height();
    for (QMdiSubWindow* window : FMdiArea->subWindowList()) {
        if (!window->isMinimized())
            continue;
        window->move(x, bottom - window->height());
        x += window->width();
    }
}

void TMainForm::ViewToolbarClick()
{
    bool on = action("ViewToolbar")->isChecked();
    // The bar is disabled as well as hidden, so its shortcuts do not fire while it is off.
    FSpeedBar->setEnabled(on);
    FSpeedBar->setVisible(on);
}

void TMainForm::ViewStatusbarClick()
{
    bool on = action("ViewStatusbar")->isChecked();
    statusBar()->setEnabled(on);
    statusBar()->setVisible(on);
}

void TMainForm::rebuildWindowList()
{
    QMenu* menu = FMenus.value("WindowMenu");
    // The previous list, separator included, is removed before rebuilding, so items do not pile up
    // across openings. deleteLater is used because this runs as the menu is about to show.
    for (QAction* a : FWindowListActions) {
        menu->removeAction(a);
        a->deleteLater();
    }
    FWindowListActions.clear();
    const auto windows = FMdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    FWindowListActions << menu->addSeparator();
    for (QMdiSubWindow* window : windows) {
        QAction* item = menu->addAction(window->windowTitle());
        item->setCheckable(true);
        item->setChecked(window == FMdiArea->currentSubWindow());
        // The captured window is valid for this showing, because the list is rebuilt every time
        // the menu opens.
        connect(item, &QAction::triggered, this, [this, window] { FMdiArea->setActiveSubWindow(window); });
        FWindowListActions << item;
    }
}

void TMainForm::childClosing(ChildWindow*)
{
    // Each close reported here takes one from the count that closeEvent set.
    --FOpenChildCount;
    emit childClosed();
}

bool TMainForm::isLastChild(ChildWindow* child) const
{
    const auto windows = FMdiArea->subWindowList();
    // Returns true when there are no windows at all, or when the single window left wraps child.
    return windows.size() <= 1 && (windows.isEmpty() || windows.first()->widget() == child);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // Each child window is asked once, the active one first, then the others in turn;
    // a window that refuses stays and is not asked again.
    QList<QPointer<QMdiSubWindow>> windows;
    if (QMdiSubWindow* current = FMdiArea->currentSubWindow())
        windows << current;
    for (QMdiSubWindow* window : FMdiArea->subWindowList())
        if (window != FMdiArea->currentSubWindow())
            windows << window;
    // The count starts at the number of windows and goes down only through childClosing, so any
    // refusal leaves it above zero.
    FOpenChildCount = static_cast<int>(windows.size());
    for (const QPointer<QMdiSubWindow>& window : windows) {
        // A window already deleted by an earlier close shows as null here and is skipped.
        if (window.isNull())
            continue;
        // Each window is made active before it is asked, so its own prompt appears in front.
        FMdiArea->setActiveSubWindow(window);
        window->close();
    }
    if (FOpenChildCount > 0) {
        event->ignore();
        return;
    }
    // The recent list is written, with true, only when every child has closed.
    FRecentFiles.write(true);
    event->accept();
}

}  // namespace kvq
