/*
 * Runs a worksheet's controls on top of a model: each line edit maps to a Field, and every input
 * goes through apply(). apply() shows the model's notices, the edited field's text and sketch
 * label, the recomputed cells, and rewrites the HTML report page. FShowing marks values being
 * displayed so handlers don't send them back as input. FClosed stops commits and report writes
 * once controls are going. FCommitting blocks a re-entrant commit of the same edit. Creation has
 * two steps: the constructor starts the loading indicator, and completeCreation(model) must follow
 * before any input.
 */
#include "fourleg/WorksheetForm.h"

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
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

#include "core/Language.h"
#include "core/ProjectFile.h"
#include "core/ProjectFileTexts.h"
#include "core/ReportPage.h"
#include "core/ReportTexts.h"
#include "fourleg/FolderPanel.h"
#include "fourleg/UpDown.h"
#include "frame/AboutForm.h"
#include "frame/ChildForm2.h"
#include "frame/Main.h"
#include "frame/WinMain.h"
#include "platform/Platform.h"
#include "platform/WebBrowser.h"
#include "tjunction/pcu.h"

namespace kvq {

namespace {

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

// FLoading is held by reference, so the indicator must outlive the form.
WorksheetForm::WorksheetForm(TMainForm* mainForm, WorksheetFormSetup setup, LoadingReference& loading)
    : FMainForm(mainForm), FSetup(std::move(setup)), FLoading(loading)
{
    setObjectName(FSetup.objectName);
    FLoading.start(mainForm);
    // No help viewer exists here; the calls still go out with their context numbers.
    FHelpFilePath = QCoreApplication::applicationDirPath() + "/PLOXE2001HELP.chm";
    mainForm->switchWorksheetCommandsOn();
}

// Order matters: the model is stored before the form is built, values are shown before inputs are
// connected so filling them fires no handler, and the first report needs the page path claimed
// just before.
void WorksheetForm::completeCreation(WorksheetModelBase& model)
{
    FModel = &model;
    FMainForm->showNotices(FModel->creationNotices());

    buildForm();
    CreateShortcutCombo();
    FStatusPanels[0]->setText(qs(FSetup.resolutionStatus));
    FStatusPanels[1]->setText(qs(FModel->statusText()));
    // The page stays claimed until an accepted close releases it in closeEvent.
    FReportPath = QString::fromStdString(FMainForm->claimReportPage());
    showAll();
    connectInputs();
    // Set after showAll; the scroll bar's rangeChanged handler reads it to keep the pane at its
    // end.
    FKeepPaneAtEnd = FSetup.window->opensAtEnd;
    WriteReport();
}

WorksheetForm::~WorksheetForm()
{
    destroyControls();
}

void WorksheetForm::destroyControls()
{
    // Nothing is committed or written while the controls go, and they go while the
    // handlers connected to them can still run.
    FClosed = true;
    // Deleting the splitter deletes its child controls through Qt parenting; nulling it makes a
    // second call delete nothing.
    delete split_main;
    split_main = nullptr;
}

std::string WorksheetForm::text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

void WorksheetForm::connectInputs()
{
    // Each mapped edit gets the filter, for Enter, focus-out and F1, and textEdited, which Qt
    // sends only for user edits, not for setText.
    for (auto it = FFields.cbegin(); it != FFields.cend(); ++it) {
        QLineEdit* edit = it.key();
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { fieldTyped(edit); });
    }
    for (int a = 1; a <= FSetup.approaches; ++a)
        connect(UD_lannum[static_cast<std::size_t>(a - 1)], &TUpDown::stepped, this, [this, a](int step) {
            stepField({Field::Lanes, a}, step);
        });
    connect(UD_vph, &TUpDown::stepped, this, [this](int step) { stepField({Field::Speed, 0}, step); });
    connect(UD_angle, &TUpDown::stepped, this, [this](int step) { stepField({Field::Angle, 0}, step); });

    const std::pair<QCheckBox*, CheckBox> boxes[] = {{chk_right1, CheckBox::Right1},
                                                     {chk_right2, CheckBox::Right2},
                                                     {chk_stop3, CheckBox::Stop3},
                                                     {chk_stop4, CheckBox::Stop4}};
    for (auto [box, which] : boxes) {
        if (!hasCheckBox(which))
            continue;
        box->installEventFilter(this);
        connect(box, &QCheckBox::clicked, this,
                [this, which = which](bool checked) { apply(FModel->clickCheckBox(which, checked)); });
    }
    cbo_median->installEventFilter(this);
    connect(cbo_median, &QComboBox::activated, this, [this](int index) { apply(FModel->changeMedian(index)); });
    DateTimePicker->installEventFilter(this);
    // dateChanged also fires when showAll sets the date, hence the FShowing check.
    connect(DateTimePicker, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (!FShowing)
            apply(FModel->changeDate({date.year(), date.month(), date.day()}));
    });

    connect(btn_hide, &QPushButton::clicked, this, &WorksheetForm::btn_hideClick);
    connect(btn_openfile, &QPushButton::clicked, this, &WorksheetForm::btn_openfileClick);
    connect(btn_com, &QPushButton::clicked, this, &WorksheetForm::btn_comClick);
    connect(btn_pcu, &QPushButton::clicked, this, &WorksheetForm::btn_pcuClick);
    connect(pan_filelist, &TFolderPanel::fileDoubleClicked, this, &WorksheetForm::FileListBox1DblClick);

    QScrollBar* bar = sbox_data->verticalScrollBar();
    // While FKeepPaneAtEnd holds, each growth of the content keeps the pane scrolled to its end;
    // any user scroll action clears the flag.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (FKeepPaneAtEnd)
            bar->setValue(maximum);
    });
    connect(bar, &QScrollBar::actionTriggered, this, [this] { FKeepPaneAtEnd = false; });
    // A click in a section gives the pane the focus; the pane stays right-aligned.
    for (QWidget* section :
         std::initializer_list<QWidget*>{gbox_graph, gbox_geo, gbox_volume, gbox_conflict, gbox_result,
                                         sbox_data->viewport(), sbox_data->parentWidget()})
        section->installEventFilter(this);
    // The form and status bar are watched for Paint, which drives FormPaint.
    installEventFilter(this);
    child_SBar->installEventFilter(this);
}

// ---- the worksheet as the main window sees it ----

void WorksheetForm::formActivate()
{
    // The main window's save and undo commands follow this worksheet's dirty flag on each
    // activation.
    FMainForm->setSaveUndo(FDirty);
    FMainForm->setWebToolbar(false);
    pan_filelist->refresh();
}

QList<QMenu*> WorksheetForm::mergedMenus() const
{
    return {MMenu, HMenu};
}

bool WorksheetForm::WriteProjectFile(const QString& path, QString* error)
{
    // Returns true on success; otherwise the language's message for the failure goes to error,
    // which may be null.
    std::optional<ProjectFileError> failure = saveProjectFile(FModel->project(), path.toStdString());
    if (!failure)
        return true;
    if (error)
        *error = qs(buildLanguage().projectFile->message(*failure));
    return false;
}

void WorksheetForm::WriteReport()
{
    // A closing or closed form writes no page.
    if (FClosed)
        return;
    const Language& language = buildLanguage();
    const std::string page = reportPage();
    const std::string path = FReportPath.toStdString();
    std::string reason;
    // On failure the view shows the message instead of navigating, and FPageFailing is cleared
    // only after a later write succeeds.
    if (!FMainForm->reportFolder().writePage(path, page, reason)) {
        showPageWriteFailure(pageWriteMessage(*language.report, path, reason));
        return;
    }
    FPageFailing = false;
    CppWeb->navigateToFile(FReportPath);
}

void WorksheetForm::showPageWriteFailure(const std::string& message)
{
    // The view must not go on showing an older page as if it were the current one.
    QString shown = qs(message).toHtmlEscaped().replace('\n', "<br>");
    // Escaped so the message is shown as text, with line breaks turned into <br>.
    CppWeb->view()->setHtml("<html><body><p>" + shown + "</p></body></html>");
    // Once until a page is written again, not at every input.
    if (FPageFailing)
        return;
    FPageFailing = true;
    showNotice(this, {NoticeKind::Error, message, Beep::Stop});
}

QList<QLineEdit*> WorksheetForm::editableFields() const
{
    // Order: basic data, then lanes and grades per approach, speed and angle, the capacity columns
    // of three rows, and the 12 by 4 volume cells.
    QList<QLineEdit*> fields{edt_anaman,      edt_compan, edt_anatime, edt_intersection, edt_jurisdict, edt_anayear,
                             edt_prodescript, edt_EW,     edt_SN};
    for (auto* edits : {&edt_lannum, &edt_gra})
        for (int a = 1; a <= FSetup.approaches; ++a)
            fields << (*edits)[static_cast<std::size_t>(a - 1)];
    fields << edt_vph << edt_angle;
    for (auto* edits : {&edt_con, &edt_conm, &edt_hw})
        for (int k : FSetup.capacityColumns)
            fields << (*edits)[static_cast<std::size_t>(k)];
    for (int m = 1; m <= 12; ++m)
        for (int c = 0; c < 4; ++c)
            fields << static_cast<QLineEdit*>(FCells[static_cast<std::size_t>(cell::volume(c, m))]);
    return fields;
}

void WorksheetForm::clearChangeTracking()
{
    // The model is marked saved, then each edit's modified flag is cleared.
    FModel->markSaved();
    for (QLineEdit* edit : editableFields())
        edit->setModified(false);
}

Notices WorksheetForm::loadProject(const Project& project)
{
    // The model loads, the controls show it, and FDirty takes the model's state before any reset
    // marks it again.
    InputResponse response = FModel->load(project);
    showAll();
    FDirty = FModel->dirty();
    // A value the model had to reset counts as a change.
    if (response.markModified)
        MarkModified();
    WriteReport();
    // Cleared last, since showing the loaded values through setText would otherwise leave flags as
    // they were.
    for (QLineEdit* edit : editableFields())
        edit->setModified(false);
    return response.notices;
}

void WorksheetForm::commitPendingEdit()
{
    // Sends text still being typed in the focused field, not yet committed by Enter or focus loss,
    // to the model.
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (edit && FFields.contains(edit))
        commitField(edit);
}

void WorksheetForm::commitFields(const QList<QLineEdit*>& fields)
{
    for (QLineEdit* edit : fields)
        if (FFields.contains(edit))
            commitField(edit);
}

// ---- inputs ----

void WorksheetForm::commitField(QLineEdit* edit)
{
    // A nested commit of the same edit returns; previous is restored at the end, so nested commits
    // of other edits unwind in order.
    if (FClosed || FCommitting == edit)
        return;
    const Field field = FFields.value(edit);
    const std::string entered = text(edit);
    QLineEdit* previous = FCommitting;
    FCommitting = edit;
    switch (field.kind) {
    case Field::Basic: apply(FModel->basicDataKey(static_cast<BasicField>(field.index), entered, true), edit); break;
    case Field::Lanes:
        // Flagged before apply; if apply then sets a different text, setText clears the flag
        // again.
        edit->setModified(true);
        // Lanes and grades also update the matching sketch label, indexed approach - 1.
        apply(FModel->commitLanes(field.index, entered), edit, lab_N[static_cast<std::size_t>(field.index - 1)]);
        break;
    case Field::Grade:
        edit->setModified(true);
        apply(FModel->commitGrade(field.index, entered), edit, lab_gra[static_cast<std::size_t>(field.index - 1)]);
        break;
    case Field::Speed:
        edit->setModified(true);
        apply(FModel->commitSpeed(entered), edit);
        break;
    case Field::Angle:
        edit->setModified(true);
        apply(FModel->commitAngle(entered), edit);
        break;
    // Volumes go to the subclass, which passes them to its own model.
    case Field::Volume: commitVolume(edit, field.index); break;
    }
    FCommitting = previous;
}

void WorksheetForm::fieldTyped(QLineEdit* edit)
{
    if (FShowing)
        return;
    const Field field = FFields.value(edit);
    switch (field.kind) {
    case Field::Basic:
        // Basic fields reach the model on every keystroke, with false meaning not a commit; other
        // kinds are only noted as being typed.
        apply(FModel->basicDataKey(static_cast<BasicField>(field.index), text(edit), false), edit);
        break;
    case Field::Lanes: FModel->noteTyping({EditRef::Lanes, field.index}); break;
    case Field::Grade: FModel->noteTyping({EditRef::Grade, field.index}); break;
    case Field::Speed: FModel->noteTyping({EditRef::Speed}); break;
    case Field::Angle: FModel->noteTyping({EditRef::Angle}); break;
    case Field::Volume: FModel->noteTyping({EditRef::Volume, field.index}); break;
    }
}

void WorksheetForm::basicKey(QLineEdit* edit)
{
    // A key in an edit changed since the last load or save marks the worksheet modified.
    const Field field = FFields.value(edit);
    apply(FModel->basicDataKey(static_cast<BasicField>(field.index), text(edit), false), edit);
}

// Up-down steps are ignored once the form is closing.
void WorksheetForm::stepField(Field field, int step)
{
    if (FClosed)
        return;
    switch (field.kind) {
    case Field::Lanes: {
        std::size_t i = static_cast<std::size_t>(field.index - 1);
        apply(FModel->stepLanes(field.index, step), edt_lannum[i], lab_N[i]);
        // setText clears a QLineEdit's modified flag, so it is set again after apply has shown the
        // new value.
        edt_lannum[i]->setModified(true);
        break;
    }
    case Field::Speed:
        apply(FModel->stepSpeed(step), edt_vph);
        edt_vph->setModified(true);
        break;
    case Field::Angle:
        apply(FModel->stepAngle(step), edt_angle);
        edt_angle->setModified(true);
        break;
    default: break;
    }
}

void WorksheetForm::apply(const InputResponse& response, QLineEdit* field, QLabel* sketch,
                          const std::vector<int>& resetCells)
{
    // Order: modified state, notices, displayed values under FShowing, and last the report, so the
    // page sees the updated state.
    if (response.markModified)
        MarkModified();
    for (const Notice& notice : response.notices)
        showNotice(this, notice);
    // Raised while values are shown, so handlers such as dateChanged don't treat them as input.
    FShowing = true;
    if (response.fieldText && field)
        setShownText(field, *response.fieldText);
    if (response.sketchText && sketch)
        sketch->setText(qs(*response.sketchText));
    showRecomputed(response.recomputed);
    for (int index : resetCells)
        showCell(index);
    FShowing = false;
    if (response.rewriteReport)
        WriteReport();
}

void WorksheetForm::MarkModified()
{
    FDirty = true;
    FMainForm->setSaveUndo(true);
}

void WorksheetForm::updateClipboardCommands(QLineEdit* edit)
{
    // A disabled or non-focusable edit leaves the clipboard commands as they are.
    if (!edit->isEnabled() || edit->focusPolicy() == Qt::NoFocus)
        return;
    FMainForm->UpdatePasteState();
    FMainForm->UpdateCopyCutState(edit->hasSelectedText());
}

void WorksheetForm::help(int context)
{
    // A field without help in this build has no context number.
    if (context == 0)
        return;
    platform().showHelp({FHelpFilePath + ">Main", HelpRequest::Command::Context, context});
}

int WorksheetForm::helpContext(QObject* control) const
{
    const WorksheetHelp& numbers = FSetup.help;
    // Lanes, grades and angle fall to the default geometry number.
    if (auto* edit = qobject_cast<QLineEdit*>(control); edit && FFields.contains(edit)) {
        const Field field = FFields.value(edit);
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

void WorksheetForm::setShownText(QWidget* control, const std::string& shown)
{
    // Compared first so an unchanged value causes no signal and keeps the edit's modified flag,
    // which setText would clear.
    QString value = qs(shown);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (edit->text() != value)
            edit->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->text() != value)
            label->setText(value);
    }
}

void WorksheetForm::showCell(int index)
{
    // index must be valid both in FCells and in the sheet's cells.
    std::size_t i = static_cast<std::size_t>(index);
    setShownText(FCells[i], FModel->sheet().cells[i]);
}

void WorksheetForm::showVehicles(int movement)
{
    showCell(cell::vehicles(movement));
    showCell(cell::flowRate(movement));
}

void WorksheetForm::showFlowRates()
{
    for (int m = 1; m <= 12; ++m)
        showCell(cell::flowRate(m));
}

void WorksheetForm::showConflictVolumes()
{
    const Sheet& sheet = FModel->sheet();
    // The number of capacity movements decides how many conflict edits are filled.
    for (std::size_t k = 0; k < kCapacityMovements.size(); ++k) {
        setShownText(edt_con[k], sheet.carConflict[k]);
        setShownText(edt_conm[k], sheet.motorcycleConflict[k]);
    }
}

void WorksheetForm::showResults()
{
    const Sheet& sheet = FModel->sheet();
    for (std::size_t k = 0; k < kCapacityMovements.size(); ++k)
        setShownText(edt_hw[k], sheet.criticalGap[k]);
    // Every cell from the first potential capacity to the end counts as a result.
    for (int index = cell::potentialCapacity(0); index < cell::count; ++index)
        showCell(index);
}

void WorksheetForm::showRecomputed(const Recomputed& recomputed)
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

void WorksheetForm::showAll()
{
    // The previous value is restored, so a call nested inside apply doesn't lower the flag early.
    const bool wasShowing = FShowing;
    FShowing = true;
    const Project& project = FModel->project();
    const Sheet& sheet = project.sheet;
    panel_title->setText(qs(project.title));
    const BasicData& b = project.basic;
    // The order must match FBasicEdits, nine entries, one for each edit.
    const std::string* basic[] = {&b.analyst, &b.agency,   &b.client,      &b.period,     &b.location,
                                  &b.year,    &b.abstract, &b.majorStreet, &b.minorStreet};
    for (std::size_t i = 0; i < FBasicEdits.size(); ++i)
        setShownText(FBasicEdits[i], *basic[i]);
    DateTimePicker->setDate(QDate(project.date.year, project.date.month, project.date.day));
    // All four approaches are shown whatever the setup's count.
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
    FShowing = wasShowing;
}

// ---- sections, mode, commands ----

void WorksheetForm::ShortcutComboChange(int item)
{
    // -1 arrives when the combo has no selection.
    if (item < 0)
        return;
    FKeepPaneAtEnd = false;
    QWidget* const targets[] = {panel_basdata, gbox_graph, gbox_geo, gbox_volume, gbox_conflict, gbox_result};
    // Items 6 and above highlight no section and scroll to the top.
    QWidget* target = item < 6 ? targets[item] : nullptr;
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (QWidget* section : targets)
        paintBackground(section, section == target ? kMoneyGreen : face);
    // The bar keeps the position within its range.
    sbox_data->verticalScrollBar()->setValue(target ? target->y() : 0);
}

void WorksheetForm::btn_hideClick()
{
    btn_openfile->show();
    btn_openfile->raise();
    panel_basdata->hide();
    // Sections are restacked from the button's bottom edge while the basic data panel is hidden.
    restackFrom(btn_openfile->y() + btn_openfile->height());
}

void WorksheetForm::btn_openfileClick()
{
    btn_openfile->hide();
    panel_basdata->show();
    restackFrom(panel_basdata->y() + panel_basdata->height());
}

void WorksheetForm::M_AutoClick()
{
    // The model toggles the mode; calculation by button is possible only in manual mode.
    const ModeSwitch mode = FModel->switchMode();
    MessageRequest request;
    request.title = qs(buildLanguage().appTitle);
    request.text = qs(mode.message);
    platform().showMessage(this, request);
    FStatusPanels[1]->setText(qs(mode.statusText));
    M_Auto->setChecked(mode.automatic);
    M_Manual->setChecked(!mode.automatic);
    btn_com->setEnabled(!mode.automatic);
}

void WorksheetForm::btn_comClick()
{
    apply(FModel->calculate());
}

void WorksheetForm::btn_pcuClick()
{
    if (TpcuForm* dialog = appForms().pcuForm) {
        dialog->show();
        // The dialog is told which kind of worksheet opened it.
        dialog->FOpenerKind = static_cast<int>(kind());
    }
}

void WorksheetForm::HContentClick()
{
    platform().showHelp({FHelpFilePath, HelpRequest::Command::Contents, 0});
}

void WorksheetForm::HIndexClick()
{
    platform().showHelp({FHelpFilePath, HelpRequest::Command::Index, 0});
}

void WorksheetForm::HAboutClick()
{
    if (TAboutBox* about = appForms().AboutBox)
        platform().runModal(*about);
}

void WorksheetForm::FileListBox1DblClick()
{
    const QString path = pan_filelist->selectedFile();
    if (path.isEmpty())
        return;
    // Only the upper-case extension is a project; anything else goes to its own program.
    if (hasProjectExtension(path.toStdString()))
        FMainForm->OpenProjectFile(path);
    else
        platform().openUrl(QUrl::fromLocalFile(path));
}

// ---- window events ----

void WorksheetForm::FormPaint()
{
    // Only while loading runs and the progress bar has started.
    if (!FLoading.running() || FMainForm->FProgressBar->value() == 0)
        return;
    // Out of the paint: completing the bar repaints it and pauses.
    QTimer::singleShot(0, this, [this] { FLoading.completeOnPaint(FMainForm); });
}

void WorksheetForm::closeEvent(QCloseEvent* event)
{
    // A second close, after FClosed is set, is accepted without asking.
    if (FClosed) {
        event->accept();
        return;
    }
    bool closing = true;
    if (FDirty || FModel->hasUnsavedChanges()) {
        platform().beep(Beep::Exclamation);
        MessageRequest request;
        request.title = qs(FSetup.savePromptTitle);
        request.text = qs(savePrompt(FSavedName.toStdString()));
        request.icon = MessageIcon::None;
        request.buttons = MessageButtons::YesNoCancel;
        switch (platform().showMessage(this, request)) {
        case MessageAnswer::Yes:
            // Save acts on the active worksheet: make sure it is this one.
            FMainForm->activateChild(this);
            // Closes only if the save succeeded and left the worksheet clean.
            closing = FMainForm->FileSave() && !FDirty;
            break;
        case MessageAnswer::No: break;
        default: closing = false; break;
        }
    }
    // The indicator stops whether or not the close goes ahead.
    FLoading.stop();
    if (!closing) {
        event->ignore();
        return;
    }
    // Set before the main window is told, so no later commit or report write runs.
    FClosed = true;
    FMainForm->childClosing(this);
    if (FMainForm->isLastChild(this))
        FMainForm->switchDocumentCommandsOff();
    // Only now: a cancelled close keeps the page, which stays this window's own.
    FMainForm->releaseReportPage(FReportPath.toStdString());
    event->accept();
}

bool WorksheetForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint && (watched == this || watched == child_SBar)) {
        FormPaint();
        return false;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && FFields.contains(edit)) {
        switch (type) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter commits and is consumed so the edit sees no further key.
            if (isEnter(key)) {
                commitField(edit);
                return true;
            }
            if (FFields.value(edit).kind == Field::Basic)
                basicKey(edit);
            if (key == Qt::Key_F1)
                help(helpContext(edit));
            return false;
        }
        case QEvent::FocusOut: {
            // Leaving the field commits it; a box or a menu opening over it does not.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                commitField(edit);
            return false;
        }
        // After a mouse release the selection may have changed, so copy and cut are updated.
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
        // Each wheel notch moves the bar by its angle delta: one notch down, -120, raises the
        // value by 120.
        bar->setValue(bar->value() - static_cast<QWheelEvent*>(event)->angleDelta().y());
        FKeepPaneAtEnd = false;
        return true;
    }
    if (type == QEvent::MouseButtonPress && (watched == gbox_graph || watched == gbox_geo || watched == gbox_volume ||
                                             watched == gbox_conflict || watched == gbox_result)) {
        sbox_data->setFocus(Qt::MouseFocusReason);
        return false;
    }
    if (type == QEvent::Resize && watched == sbox_data->parentWidget()) {
        QWidget* content = sbox_data->parentWidget();
        // The pane stays 755 pixels wide, flush right: in content 1000 wide it starts at x = 245.
        sbox_data->setGeometry(content->width() - 755, 0, 755, content->height());
        return false;
    }
    // Other events go to the base filter.
    return Worksheet::eventFilter(watched, event);
}

} // namespace kvq
