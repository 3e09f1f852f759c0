/*
 * Shows one worksheet: line edits, check boxes, a median combo and a date picker bound to a
 * WorksheetModelBase, beside a web view of a generated report page. Creation has two steps: the
 * constructor starts loading and turns on the frame's worksheet commands, and completeCreation
 * must then be given the model before anything else runs. Typing goes to fieldTyped, leaving a
 * field or pressing Enter goes to commitField, and the arrows go to stepField. Each model call
 * returns an InputResponse, and apply turns it into notices, the modified state, shown texts and a
 * report rewrite. The showing_ flag marks values the window sets itself, closed_ stops commits and
 * writes while closing or destroying, and heldField_ delays a commit while the menu bar has the
 * keyboard.
 */
#include "worksheet/WorksheetWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

#include "core/files/ProjectFile.h"
#include "core/pages/ReportPage.h"
#include "core/texts/Language.h"
#include "core/texts/ReportTexts.h"
#include "frame/Frame.h"
#include "frame/LoadingReference.h"
#include "platform/Platform.h"
#include "platform/WebBrowser.h"
#include "worksheet/FolderPanel.h"
#include "worksheet/UpDown.h"

namespace kvq {

namespace {

// Background colour of the section picked in goToSection. The other sections get the button
// colour.
const QColor kMoneyGreen(192, 220, 192);

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void paintBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

} // namespace

WorksheetWindow::WorksheetWindow(Frame* frame, WorksheetWindowSetup setup, LoadingReference& loading)
    : frame_(frame), setup_(std::move(setup)), loading_(loading)
{
    setObjectName(setup_.objectName);
    loading_.start(frame);
    // No help viewer exists here; the calls still go out with their context numbers.
    helpFilePath_ = QCoreApplication::applicationDirPath() + "/PLOXE2001HELP.chm";
    frame->switchWorksheetCommandsOn(true);
}

// The order matters. model_ must be set before anything that reads it, and buildForm creates the
// controls that the later steps use. showAll runs before connectInputs, so filling in the initial
// values reaches none of the change handlers. keepPaneAtEnd_ is set only after the scroll bar
// handlers exist. The report is written last, once the claimed page path is known.
void WorksheetWindow::completeCreation(WorksheetModelBase& model)
{
    model_ = &model;
    frame_->showNotices(model_->creationNotices());

    buildForm();
    createShortcutCombo();
    statusPanels_[0]->setText(qs(setup_.resolutionStatus));
    statusPanels_[1]->setText(qs(model_->statusText()));
    reportPath_ = QString::fromStdString(frame_->claimReportPage());
    showAll();
    connectInputs();
    keepPaneAtEnd_ = setup_.window->opensAtEnd;
    writeReport();
}

WorksheetWindow::~WorksheetWindow()
{
    destroyControls();
}

// This runs from the destructor. closed_ is set first so that focus changes and other handlers
// fired while the controls are deleted find commitField, stepField and writeReport returning at
// once. Deleting split_main takes its child controls with it.
void WorksheetWindow::destroyControls()
{
    // Nothing is committed or written while the controls go, and they go while the
    // handlers connected to them can still run.
    closed_ = true;
    delete split_main;
    split_main = nullptr;
}

std::string WorksheetWindow::text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

// Each field edit gets this window as its event filter for Enter, F1, focus and mouse release.
// textEdited fires only on user edits, never on setText, so values the window shows do not come
// back as typing.
void WorksheetWindow::connectInputs()
{
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
        QLineEdit* edit = it.key();
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { fieldTyped(edit); });
    }
    for (int a = 1; a <= setup_.approaches; ++a)
        connect(UD_lannum[static_cast<std::size_t>(a - 1)], &UpDown::stepped, this, [this, a](int step) {
            stepField({Field::Lanes, a}, step);
        });
    connect(UD_vph, &UpDown::stepped, this, [this](int step) { stepField({Field::Speed, 0}, step); });
    connect(UD_angle, &UpDown::stepped, this, [this](int step) { stepField({Field::Angle, 0}, step); });

    const std::pair<QCheckBox*, CheckBox> boxes[] = {{chk_right1, CheckBox::Right1},
                                                     {chk_right2, CheckBox::Right2},
                                                     {chk_stop3, CheckBox::Stop3},
                                                     {chk_stop4, CheckBox::Stop4}};
    // A check box this worksheet setup lacks is neither filtered nor connected.
    for (auto [box, which] : boxes) {
        if (!hasCheckBox(which))
            continue;
        box->installEventFilter(this);
        connect(box, &QCheckBox::clicked, this,
                [this, which = which](bool checked) { apply(model_->clickCheckBox(which, checked)); });
    }
    cbo_median->installEventFilter(this);
    // activated fires only when the user picks an entry, not on the setCurrentIndex in showAll.
    connect(cbo_median, &QComboBox::activated, this, [this](int index) { apply(model_->changeMedian(index)); });
    DateTimePicker->installEventFilter(this);
    // dateChanged also fires on a programmatic setDate, which is why dates set while showing_ is
    // true are kept from the model.
    connect(DateTimePicker, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (!showing_)
            apply(model_->changeDate({date.year(), date.month(), date.day()}));
    });

    connect(btn_hide, &QPushButton::clicked, this, &WorksheetWindow::hideBasicData);
    connect(btn_openfile, &QPushButton::clicked, this, &WorksheetWindow::showBasicData);
    connect(btn_com, &QPushButton::clicked, this, &WorksheetWindow::calculate);
    connect(btn_pcu, &QPushButton::clicked, this, &WorksheetWindow::openPceTable);
    connect(pan_filelist, &FolderPanel::fileDoubleClicked, this, &WorksheetWindow::openListedFile);

    QScrollBar* bar = sbox_data->verticalScrollBar();
    // While keepPaneAtEnd_ holds, any growth of the range pins the pane at its bottom. The first
    // scroll action by the user ends that.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (keepPaneAtEnd_)
            bar->setValue(maximum);
    });
    connect(bar, &QScrollBar::actionTriggered, this, [this] { keepPaneAtEnd_ = false; });
    // A click in a section gives the pane the focus; the pane stays right-aligned.
    for (QWidget* section :
         std::initializer_list<QWidget*>{gbox_graph, gbox_geo, gbox_volume, gbox_conflict, gbox_result,
                                         sbox_data->viewport(), sbox_data->parentWidget()})
        section->installEventFilter(this);
    // Paints of the window and of its status bar finish the loading bar; see
    // completeLoadingOnPaint.
    installEventFilter(this);
    child_SBar->installEventFilter(this);
    // The focus change is watched application-wide, so a field held for the menu bar is committed
    // when the focus lands anywhere else.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
}

// ---- the worksheet as the main window sees it ----

void WorksheetWindow::becameActive()
{
    // Save and Undo reflect this worksheet's own dirty flag whenever it becomes the active one.
    frame_->setSaveUndo(dirty_);
    frame_->setWebToolbar(false);
    pan_filelist->refresh();
}

QList<QMenu*> WorksheetWindow::mergedMenus() const
{
    return {MMenu, HMenu};
}

ProjectSaveResult WorksheetWindow::writeProjectFile(const QString& path)
{
    return saveProjectFile(model_->project(), path.toStdString());
}

// Writes the page to the path claimed at creation. On a failure the view shows the message
// instead, and navigation is skipped. A success clears pageFailing_, so the next failure is
// announced again.
void WorksheetWindow::writeReport()
{
    if (closed_)
        return;
    const Language& language = buildLanguage();
    const std::string page = reportPage();
    const std::string path = reportPath_.toStdString();
    std::string reason;
    if (!frame_->writeReportPage(path, page, reason)) {
        showPageWriteFailure(pageWriteMessage(*language.report, path, reason));
        return;
    }
    pageFailing_ = false;
    CppWeb->navigateToFile(reportPath_);
}

void WorksheetWindow::showPageWriteFailure(const std::string& message)
{
    // The view must not go on showing an older page as if it were the current one.
    QString shown = qs(message).toHtmlEscaped().replace('\n', "<br>");
    CppWeb->view()->setHtml("<html><body><p>" + shown + "</p></body></html>");
    // Once until a page is written again, not at every input.
    if (pageFailing_)
        return;
    pageFailing_ = true;
    showNotice(this, {NoticeKind::Error, message, Beep::Stop});
}

// The order is the basic edits, then lanes and grades for the configured approaches, then speed
// and angle. After them come the conflict, motorcycle conflict and gap edits for the configured
// capacity columns only, then the 48 volume cells: 12 movements × 4 columns.
QList<QLineEdit*> WorksheetWindow::editableFields() const
{
    QList<QLineEdit*> fields{edt_anaman,      edt_compan, edt_anatime, edt_intersection, edt_jurisdict, edt_anayear,
                             edt_prodescript, edt_EW,     edt_SN};
    for (auto* edits : {&edt_lannum, &edt_gra})
        for (int a = 1; a <= setup_.approaches; ++a)
            fields << (*edits)[static_cast<std::size_t>(a - 1)];
    fields << edt_vph << edt_angle;
    for (auto* edits : {&edt_con, &edt_conm, &edt_hw})
        for (int k : setup_.capacityColumns)
            fields << (*edits)[static_cast<std::size_t>(k)];
    for (int m = 1; m <= 12; ++m)
        for (int c = 0; c < 4; ++c)
            fields << static_cast<QLineEdit*>(cells_[static_cast<std::size_t>(cell::volume(c, m))]);
    return fields;
}

// Clearing each edit's modified flag starts change tracking afresh from the saved state.
void WorksheetWindow::clearChangeTracking()
{
    model_->markSaved();
    for (QLineEdit* edit : editableFields())
        edit->setModified(false);
}

// The modified flags are cleared only after the values are shown and the report is written, so
// loaded values count as unedited. dirty_ is taken from the model, not simply reset.
Notices WorksheetWindow::loadProject(const Project& project)
{
    InputResponse response = model_->load(project);
    showAll();
    dirty_ = model_->dirty();
    // A value the model had to reset counts as a change.
    if (response.markModified)
        markModified();
    writeReport();
    for (QLineEdit* edit : editableFields())
        edit->setModified(false);
    return response.notices;
}

// If the focused widget is not a worksheet field, the field held for the menu bar is committed
// instead, if there is one.
void WorksheetWindow::commitPendingEdit()
{
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!edit || !fields_.contains(edit))
        edit = heldField_;
    if (edit && fields_.contains(edit))
        commitField(edit);
}

void WorksheetWindow::commitFields(const QList<QLineEdit*>& fields)
{
    for (QLineEdit* edit : fields)
        if (fields_.contains(edit))
            commitField(edit);
}

// ---- inputs ----

void WorksheetWindow::commitField(QLineEdit* edit)
{
    // A commit of the edit already being committed, re-entered through a handler run during apply,
    // returns at once. Commits of other edits may nest, and committing_ is put back to previous
    // afterwards.
    if (closed_ || committing_ == edit)
        return;
    const Field field = fields_.value(edit);
    const std::string entered = text(edit);
    QLineEdit* previous = committing_;
    committing_ = edit;
    switch (field.kind) {
    // true tells the model this is a commit, not a keystroke; fieldTyped passes false.
    case Field::Basic: apply(model_->basicDataKey(static_cast<BasicField>(field.index), entered, true), edit); break;
    case Field::Lanes:
        edit->setModified(true);
        apply(model_->commitLanes(field.index, entered), edit, lab_N[static_cast<std::size_t>(field.index - 1)]);
        break;
    case Field::Grade:
        edit->setModified(true);
        apply(model_->commitGrade(field.index, entered), edit, lab_gra[static_cast<std::size_t>(field.index - 1)]);
        break;
    case Field::Speed:
        edit->setModified(true);
        apply(model_->commitSpeed(entered), edit);
        break;
    case Field::Angle:
        edit->setModified(true);
        apply(model_->commitAngle(entered), edit);
        break;
    case Field::Volume: commitVolume(edit, field.index); break;
    }
    committing_ = previous;
}

// Leaving the field commits it. A box or a menu opening over it does not, and neither does the
// menu bar taking the keyboard (Alt, a menu's Alt+letter, Escape out of a menu): the field is
// held until the focus goes on from the menu bar to another control of the window.
void WorksheetWindow::fieldLeft(QLineEdit* edit, Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason: return;
    case Qt::MenuBarFocusReason: heldField_ = edit; return;
    default: commitField(edit); return;
    }
}

void WorksheetWindow::focusMoved(QWidget* now)
{
    if (!heldField_ || !now || now == heldField_)
        return;
    // Still in the menus, or in another window (a box, a dialog): as a popup or another
    // window taking the focus, that does not leave the field.
    if (qobject_cast<QMenuBar*>(now) || now->window() != heldField_->window())
        return;
    // heldField_ is cleared before committing, so a focus change caused by the commit, such as a
    // notice box, cannot commit the field a second time.
    QLineEdit* edit = heldField_;
    heldField_ = nullptr;
    commitField(edit);
}

// Basic fields send their text to the model on every edit. Numeric fields only tell the model
// which edit is being typed in, and their value reaches it on commit.
void WorksheetWindow::fieldTyped(QLineEdit* edit)
{
    if (showing_)
        return;
    const Field field = fields_.value(edit);
    switch (field.kind) {
    case Field::Basic:
        apply(model_->basicDataKey(static_cast<BasicField>(field.index), text(edit), false), edit);
        break;
    case Field::Lanes: model_->noteTyping({EditRef::Lanes, field.index}); break;
    case Field::Grade: model_->noteTyping({EditRef::Grade, field.index}); break;
    case Field::Speed: model_->noteTyping({EditRef::Speed}); break;
    case Field::Angle: model_->noteTyping({EditRef::Angle}); break;
    case Field::Volume: model_->noteTyping({EditRef::Volume, field.index}); break;
    }
}

// This runs from the event filter on KeyPress, before the edit handles the key, so the text passed
// is the text from before that key.
void WorksheetWindow::basicKey(QLineEdit* edit)
{
    // A key in an edit changed since the last load or save marks the worksheet modified.
    const Field field = fields_.value(edit);
    apply(model_->basicDataKey(static_cast<BasicField>(field.index), text(edit), false), edit);
}

// Only lanes, speed and angle have arrows; any other kind is ignored. Only lanes have a sketch
// label to update.
void WorksheetWindow::stepField(Field field, int step)
{
    if (closed_)
        return;
    switch (field.kind) {
    case Field::Lanes: {
        std::size_t i = static_cast<std::size_t>(field.index - 1);
        apply(model_->stepLanes(field.index, step), edt_lannum[i], lab_N[i]);
        edt_lannum[i]->setModified(true);
        break;
    }
    case Field::Speed:
        apply(model_->stepSpeed(step), edt_vph);
        edt_vph->setModified(true);
        break;
    case Field::Angle:
        apply(model_->stepAngle(step), edt_angle);
        edt_angle->setModified(true);
        break;
    default: break;
    }
}

// Notices are shown before any value changes. The new texts are set under showing_, so the date
// handler ignores them. The report is rewritten only after showing_ is cleared again. A null field
// or sketch label skips that text.
void WorksheetWindow::apply(const InputResponse& response, QLineEdit* field, QLabel* sketch,
                          const std::vector<int>& resetCells)
{
    if (response.markModified)
        markModified();
    for (const Notice& notice : response.notices)
        showNotice(this, notice);
    showing_ = true;
    if (response.fieldText && field)
        setShownText(field, *response.fieldText);
    if (response.sketchText && sketch)
        sketch->setText(qs(*response.sketchText));
    showRecomputed(response.recomputed);
    for (int index : resetCells)
        showCell(index);
    showing_ = false;
    if (response.rewriteReport)
        writeReport();
}

void WorksheetWindow::markModified()
{
    dirty_ = true;
    // A field held while a keyboard menu was open is committed when the focus moves on, which
    // may be into another worksheet, by then the active one: Save and Undo show that one's state.
    if (frame_->isActiveChild(this))
        frame_->setSaveUndo(true);
}

// A disabled edit, or one that takes no focus, leaves the copy, cut and paste states alone.
void WorksheetWindow::updateClipboardCommands(QLineEdit* edit)
{
    if (!edit->isEnabled() || edit->focusPolicy() == Qt::NoFocus)
        return;
    frame_->updatePasteState();
    frame_->updateCopyCutState(edit->hasSelectedText());
}

void WorksheetWindow::help(int context)
{
    // A field without help in this build has no context number.
    if (context == 0)
        return;
    platform().showHelp({helpFilePath_ + ">Main", HelpRequest::Command::Context, context});
}

// Lanes, grade and angle edits, the median and the check boxes all share the geometry number.
int WorksheetWindow::helpContext(QObject* control) const
{
    const WorksheetHelp& numbers = setup_.help;
    if (auto* edit = qobject_cast<QLineEdit*>(control); edit && fields_.contains(edit)) {
        const Field field = fields_.value(edit);
        switch (field.kind) {
        case Field::Basic: return numbers.basicData[static_cast<std::size_t>(field.index)];
        case Field::Speed: return numbers.speed;
        case Field::Volume: return numbers.volume;
        default: return numbers.geometry;
        }
    }
    if (control == DateTimePicker)
        return numbers.date;
    return numbers.geometry; // the median and the check boxes
}

// ---- showing the model ----

void WorksheetWindow::setShownText(QWidget* control, const std::string& shown)
{
    QString value = qs(shown);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (edit->text() != value)
            edit->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->text() != value)
            label->setText(value);
    }
}

// cells_ and the sheet's cells share one index.
void WorksheetWindow::showCell(int index)
{
    std::size_t i = static_cast<std::size_t>(index);
    setShownText(cells_[i], model_->sheet().cells[i]);
}

void WorksheetWindow::showVehicles(int movement)
{
    showCell(cell::vehicles(movement));
    showCell(cell::flowRate(movement));
}

void WorksheetWindow::showFlowRates()
{
    for (int m = 1; m <= 12; ++m)
        showCell(cell::flowRate(m));
}

void WorksheetWindow::showConflictVolumes()
{
    const Sheet& sheet = model_->sheet();
    for (std::size_t k = 0; k < kCapacityMovements.size(); ++k) {
        setShownText(edt_con[k], sheet.carConflict[k]);
        setShownText(edt_conm[k], sheet.motorcycleConflict[k]);
    }
}

void WorksheetWindow::showResults()
{
    const Sheet& sheet = model_->sheet();
    for (std::size_t k = 0; k < kCapacityMovements.size(); ++k)
        setShownText(edt_hw[k], sheet.criticalGap[k]);
    // The result cells run contiguously from potentialCapacity(0) to the end of the cell list.
    for (int index = cell::potentialCapacity(0); index < cell::count; ++index)
        showCell(index);
}

// Only the parts the model marked as recomputed are redrawn.
void WorksheetWindow::showRecomputed(const Recomputed& recomputed)
{
    if (recomputed.flowRates)
        showFlowRates();
    for (int movement : recomputed.movements)
        showVehicles(movement);
    if (recomputed.conflictVolumes)
        showConflictVolumes();
    if (recomputed.results)
        showResults();
}

void WorksheetWindow::showAll()
{
    // The previous showing_ value is restored, so a showAll nested inside apply does not end
    // apply's own showing early.
    const bool wasShowing = showing_;
    showing_ = true;
    const Project& project = model_->project();
    const Sheet& sheet = project.sheet;
    panel_title->setText(qs(project.title));
    const BasicData& b = project.basic;
    const std::string* basic[] = {&b.analyst, &b.agency,   &b.client,      &b.period,     &b.location,
                                  &b.year,    &b.abstract, &b.majorStreet, &b.minorStreet};
    for (std::size_t i = 0; i < basicEdits_.size(); ++i)
        setShownText(basicEdits_[i], *basic[i]);
    DateTimePicker->setDate(QDate(project.date.year, project.date.month, project.date.day));
    // All four approaches are always shown, whatever setup_.approaches is.
    for (std::size_t i = 0; i < 4; ++i) {
        setShownText(edt_lannum[i], sheet.lanes[i]);
        setShownText(lab_N[i], sheet.lanes[i]);
        setShownText(edt_gra[i], sheet.grades[i]);
        setShownText(lab_gra[i], sheet.grades[i]);
    }
    chk_right1->setChecked(sheet.exclusiveRight1);
    chk_right2->setChecked(sheet.exclusiveRight2);
    chk_stop3->setChecked(sheet.stop3);
    chk_stop4->setChecked(sheet.stop4);
    setShownText(edt_vph, sheet.speed);
    setShownText(edt_angle, sheet.angle);
    cbo_median->setCurrentIndex(sheet.median);
    for (int index = 0; index < cell::count; ++index)
        showCell(index);
    showConflictVolumes();
    showResults();
    showing_ = wasShowing;
}

// ---- sections, mode, commands ----

void WorksheetWindow::goToSection(int item)
{
    // Items 0–5 pick a section. Item 6 or more clears the highlight and scrolls to the top, and a
    // negative item does nothing. keepPaneAtEnd_ is cleared so a later range change does not pull
    // the pane back down.
    if (item < 0)
        return;
    keepPaneAtEnd_ = false;
    QWidget* const targets[] = {panel_basdata, gbox_graph, gbox_geo, gbox_volume, gbox_conflict, gbox_result};
    QWidget* target = item < 6 ? targets[item] : nullptr;
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (QWidget* section : targets)
        paintBackground(section, section == target ? kMoneyGreen : face);
    // The bar keeps the position within its range.
    sbox_data->verticalScrollBar()->setValue(target ? target->y() : 0);
}

void WorksheetWindow::hideBasicData()
{
    btn_openfile->show();
    btn_openfile->raise();
    panel_basdata->hide();
    // The sections below are restacked from just under the button, or under the panel when it is
    // shown again.
    restackFrom(btn_openfile->y() + btn_openfile->height());
}

void WorksheetWindow::showBasicData()
{
    btn_openfile->hide();
    panel_basdata->show();
    restackFrom(panel_basdata->y() + panel_basdata->height());
}

void WorksheetWindow::switchMode()
{
    const ModeSwitch mode = model_->switchMode();
    MessageRequest request;
    request.title = qs(buildLanguage().appTitle);
    request.text = qs(mode.message);
    platform().showMessage(this, request);
    statusPanels_[1]->setText(qs(mode.statusText));
    M_Auto->setChecked(mode.automatic);
    M_Manual->setChecked(!mode.automatic);
    // Calculate is enabled only in manual mode.
    btn_com->setEnabled(!mode.automatic);
}

void WorksheetWindow::calculate()
{
    apply(model_->calculate());
}

void WorksheetWindow::openPceTable()
{
    frame_->showPceTable(kind());
}

void WorksheetWindow::showHelpContents()
{
    platform().showHelp({helpFilePath_, HelpRequest::Command::Contents, 0});
}

void WorksheetWindow::showHelpIndex()
{
    platform().showHelp({helpFilePath_, HelpRequest::Command::Index, 0});
}

void WorksheetWindow::showAbout()
{
    frame_->showAboutBox();
}

void WorksheetWindow::openListedFile()
{
    const QString path = pan_filelist->selectedFile();
    if (path.isEmpty())
        return;
    // Only the upper-case extension is a project; anything else goes to its own program.
    if (hasProjectExtension(path.toStdString()))
        frame_->openProjectFile(path);
    else
        platform().openUrl(QUrl::fromLocalFile(path));
}

// ---- window events ----

void WorksheetWindow::completeLoadingOnPaint()
{
    // Completion waits until loading is running and the progress bar has left zero.
    if (!loading_.running() || frame_->progressBar()->value() == 0)
        return;
    // Out of the paint: completing the bar repaints it and pauses.
    QTimer::singleShot(0, this, [this] { loading_.completeOnPaint(frame_); });
}

void WorksheetWindow::closeEvent(QCloseEvent* event)
{
    // A window already closed, or closed through its own handling, accepts at once without asking
    // again.
    if (closed_) {
        event->accept();
        return;
    }
    bool closing = true;
    if (dirty_ || model_->hasUnsavedChanges()) {
        platform().beep(Beep::Exclamation);
        MessageRequest request;
        request.title = qs(setup_.savePromptTitle);
        request.text = qs(savePrompt(savedName_.toStdString()));
        request.icon = MessageIcon::None;
        request.buttons = MessageButtons::YesNoCancel;
        switch (platform().showMessage(this, request)) {
        case MessageAnswer::Yes:
            // Save acts on the active worksheet: make sure it is this one.
            frame_->activateChild(this);
            // The window closes only if the save reports success and dirty_ is false afterwards.
            // Cancel, or any other answer, keeps it open.
            closing = frame_->saveProject() && !dirty_;
            break;
        case MessageAnswer::No: break;
        default: closing = false; break;
        }
    }
    // Loading stops whether or not the close goes ahead.
    loading_.stop();
    if (!closing) {
        event->ignore();
        return;
    }
    // closed_ is set before the frame is told, so events during teardown commit and write nothing.
    closed_ = true;
    frame_->childClosing(this);
    if (frame_->isLastChild(this))
        frame_->switchDocumentCommandsOff();
    // Only now: a cancelled close keeps the page, which stays this window's own.
    frame_->releaseReportPage(reportPath_.toStdString());
    event->accept();
}

bool WorksheetWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint && (watched == this || watched == child_SBar)) {
        completeLoadingOnPaint();
        return false;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && fields_.contains(edit)) {
        switch (type) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter commits and is consumed, so the edit does not also handle it. Other keys, F1
            // included, go on to the edit.
            if (isEnter(key)) {
                commitField(edit);
                return true;
            }
            if (fields_.value(edit).kind == Field::Basic)
                basicKey(edit);
            if (key == Qt::Key_F1)
                help(helpContext(edit));
            return false;
        }
        case QEvent::FocusIn:
            if (edit == heldField_)
                heldField_ = nullptr;  // back from the menu bar: still being edited
            return false;
        case QEvent::FocusOut: fieldLeft(edit, static_cast<QFocusEvent*>(event)->reason()); return false;
        case QEvent::MouseButtonRelease: updateClipboardCommands(edit); return false;
        default: return false;
        }
    }
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        (watched == DateTimePicker || watched == cbo_median || watched == chk_right1 || watched == chk_right2 ||
         watched == chk_stop3 || watched == chk_stop4)) {
        help(helpContext(watched));
        return true;
    }
    if (type == QEvent::Wheel &&
        (watched == sbox_data->viewport() || watched == cbo_median || watched == DateTimePicker)) {
        // The wheel scrolls the pane; it never changes a choice or a date by accident.
        QScrollBar* bar = sbox_data->verticalScrollBar();
        // angleDelta is in eighths of a degree, often 120 per notch, and is used as a pixel amount
        // directly. It is subtracted so that turning the wheel up moves the pane up.
        bar->setValue(bar->value() - static_cast<QWheelEvent*>(event)->angleDelta().y());
        keepPaneAtEnd_ = false;
        return true;
    }
    if (type == QEvent::MouseButtonPress && (watched == gbox_graph || watched == gbox_geo || watched == gbox_volume ||
                                             watched == gbox_conflict || watched == gbox_result)) {
        sbox_data->setFocus(Qt::MouseFocusReason);
        return false;
    }
    if (type == QEvent::Resize && watched == sbox_data->parentWidget()) {
        QWidget* content = sbox_data->parentWidget();
        // The pane is pinned to the right edge at 755 px wide and full height. For example,
        // content 1000 px wide places it at x 245.
        sbox_data->setGeometry(content->width() - 755, 0, 755, content->height());
        return false;
    }
    return Worksheet::eventFilter(watched, event);
}

} // namespace kvq
