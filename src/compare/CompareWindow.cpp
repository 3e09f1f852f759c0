/*
 * Builds and drives the case-comparison dialog. The constructor lays out three file slots, two
 * parameter groups of check boxes (four-leg, and T-intersection with a "1" suffix on its object
 * names) of which only one is visible at a time, and a result web view. Browsing a slot loads a
 * case file into cases_ or reports why it could not, then shows the group that matches the slot's
 * case kind and warns about mixed kinds. A compare button gathers the present cases and the
 * checked boxes, builds the page, writes it to a page file claimed from the frame and shows it.
 * Printing acts on the page last shown.
 */
#include "compare/CompareWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/texts/CompareTexts.h"
#include "core/texts/FrameTexts.h"
#include "core/texts/Language.h"
#include "core/texts/ProjectFileTexts.h"
#include "core/texts/ReportTexts.h"
#include "frame/Frame.h"
#include "platform/Platform.h"
#include "platform/WebBrowser.h"

namespace kvq {

namespace {

// Object names of the check boxes in row-group order; the T group adds "1".
constexpr const char* kBoxNames[kCompareGroups] = {
    "chk_lannum",  "chk_gra",     "chk_right",  "chk_vph", "chk_median", "chk_angle", "chk_svolume", "chk_bvolume",
    "chk_cvolume", "chk_mvolume", "chk_volnum", "chk_V",   "chk_con",    "chk_conm",  "chk_hw",      "chk_Cp",
    "chk_VCp",     "chk_P",       "chk_Cm",     "chk_Csh", "chk_Cr",     "chk_LOS"};

// The boxes stand in three columns of 8, 8 and 6, the buttons in a fourth.
constexpr int kBoxesPerColumn = 8;

// Colours of the three case labels, in slot order.
constexpr const char* kCaseColours[3] = {"maroon", "blue", "green"};

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

CompareWindow::CompareWindow(Frame* frame)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , frame_(frame)
    , texts_(*buildLanguage().compare)
{
    setObjectName("CompareForm");
    setWindowTitle(qs(texts_.caption));
    resize(708, 730);

    GroupBox1 = new QGroupBox(qs(texts_.filesGroup), this);
    GroupBox1->setObjectName("GroupBox1");
    auto* files = new QGridLayout(GroupBox1);
    // Slot i takes column i, with the label in row 0, the edit in row 1 and browse in row 2; names
    // count from 1, so slot 0 gets Label1, edt_File1 and btn_browser1.
    for (std::size_t i = 0; i < 3; ++i) {
        const QString number = QString::number(i + 1);
        auto* label = new QLabel(qs(texts_.caseLabels[i]), GroupBox1);
        label->setObjectName("Label" + number);
        label->setStyleSheet(QString("font-weight: bold; color: %1;").arg(kCaseColours[i]));
        auto* edit = new QLineEdit(GroupBox1);
        edit->setObjectName("edt_File" + number);
        auto* browse = makeButton(texts_.browse, "btn_browser" + number, GroupBox1);
        files->addWidget(label, 0, static_cast<int>(i));
        files->addWidget(edit, 1, static_cast<int>(i));
        files->addWidget(browse, 2, static_cast<int>(i), Qt::AlignLeft);
        fileEdits_[i] = edit;
        browseButtons_[i] = browse;
    }
    // The slot is captured by value, so each button loads its own slot.
    for (std::size_t slot = 0; slot < browseButtons_.size(); ++slot)
        connect(browseButtons_[slot], &QPushButton::clicked, this, [this, slot] { browse(slot); });

    gbox_select_parameter =
        makeParameterGroup("", fourLegBoxes_, btn_selectall, btn_selectnone, btn_compare, btn_Print);
    connect(btn_selectall, &QPushButton::clicked, this, &CompareWindow::selectAllFourLeg);
    connect(btn_selectnone, &QPushButton::clicked, this, &CompareWindow::selectNoneFourLeg);
    connect(btn_compare, &QPushButton::clicked, this, &CompareWindow::compareFourLeg);
    connect(btn_Print, &QPushButton::clicked, this, &CompareWindow::printShownPage);

    gbox_select_parameter1 =
        makeParameterGroup("1", tBoxes_, btn_selectall1, btn_selectnone1, btn_compare1, btn_Print1);
    connect(btn_selectall1, &QPushButton::clicked, this, &CompareWindow::selectAllTJunction);
    connect(btn_selectnone1, &QPushButton::clicked, this, &CompareWindow::selectNoneTJunction);
    connect(btn_compare1, &QPushButton::clicked, this, &CompareWindow::compareTJunction);
    connect(btn_Print1, &QPushButton::clicked, this, &CompareWindow::printShownPage);
    // The T group starts hidden, so the four-leg group shows until a browsed case is of the other
    // kind.
    gbox_select_parameter1->hide();

    gbox_result = new QGroupBox(qs(texts_.resultGroup), this);
    gbox_result->setObjectName("gbox_result");
    CppWeb = new WebBrowser(gbox_result);
    CppWeb->setObjectName("CppWeb");
    auto* result = new QVBoxLayout(gbox_result);
    result->addWidget(CppWeb);

    // The group shown stands directly below the files, whichever it is.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(gbox_select_parameter);
    layout->addWidget(gbox_select_parameter1);
    // The stretch factor of 1 gives the result group all the spare height.
    layout->addWidget(gbox_result, 1);
}

CompareWindow::~CompareWindow() = default;

QPushButton* CompareWindow::makeButton(const std::string& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(qs(caption), parent);
    button->setObjectName(name);
    // Enter in a file edit must not press a button of the dialog.
    button->setAutoDefault(false);
    return button;
}

QGroupBox* CompareWindow::makeParameterGroup(const char* suffix, Boxes& boxes, QPushButton*& selectAll,
                                            QPushButton*& selectNone, QPushButton*& compare, QPushButton*& print)
{
    auto* group = new QGroupBox(qs(texts_.parameterGroup), this);
    group->setObjectName(QString("gbox_select_parameter") + suffix);
    auto* grid = new QGridLayout(group);
    for (std::size_t i = 0; i < kCompareGroups; ++i) {
        auto* box = new QCheckBox(qs(texts_.checkBoxes[i]), group);
        box->setObjectName(QString(kBoxNames[i]) + suffix);
        const int index = static_cast<int>(i);
        // Box i goes to row i % 8 and column i / 8; box 19, for example, lands in row 3, column 2.
        grid->addWidget(box, index % kBoxesPerColumn, index / kBoxesPerColumn);
        boxes[i] = box;
    }
    selectAll = makeButton(texts_.selectAll, QString("btn_selectall") + suffix, group);
    selectNone = makeButton(texts_.selectNone, QString("btn_selectnone") + suffix, group);
    compare = makeButton(texts_.compare, QString("btn_compare") + suffix, group);
    print = makeButton(texts_.print, QString("btn_Print") + suffix, group);
    int row = 0;
    // Each button spans two grid rows of column 3, starting at rows 0, 2, 4 and 6, so the four
    // buttons cover the 8 box rows.
    for (QPushButton* button : {selectAll, selectNone, compare, print})
        grid->addWidget(button, 2 * row++, 3, 2, 1);
    return group;
}

void CompareWindow::browse(std::size_t slot)
{
    FileDialogRequest request;
    request.directory = QDir::currentPath();
    request.filters = fileDialogFilters(texts_.openFilter);
    request.defaultSuffix = "KVQ";
    const QString name = platform().openFileName(this, request);
    // A cancelled dialog returns an empty name: the slot is left as it is, and the working folder
    // does not move.
    if (!name.isEmpty()) {
        // The dialogs move the working folder as the analyst browses, as the main window's do.
        QDir::setCurrent(QFileInfo(name).absolutePath());
        fileEdits_[slot]->setText(name);
        // A wrong extension is refused without reading the file.
        if (hasProjectExtension(name.toStdString()))
            loadCaseFile(slot, name);
        else
            refuseCaseFile(slot, buildLanguage().projectFile->wrongExtension);
    }
    // This runs after a cancel too, so the group and the warnings always follow the case the slot
    // now holds.
    showParameterGroup(cases_[slot].kind());
    for (const Notice& warning : mixedKindWarnings(slot, presentCases(), texts_))
        showNotice(this, warning);
}

bool CompareWindow::loadCaseFile(std::size_t slot, const QString& path)
{
    CaseLoading loading = loadCompareCase(path.toStdString());
    // On failure the error code is turned into its message and the slot keeps its earlier case.
    if (!loading) {
        refuseCaseFile(slot, buildLanguage().projectFile->message(loading.error));
        return false;
    }
    cases_.at(slot) = std::move(*loading.loaded);
    // The edit shows the loaded case's File, which need not be the path that was typed or chosen.
    fileEdits_[slot]->setText(qs(cases_[slot].File));
    return true;
}

void CompareWindow::refuseCaseFile(std::size_t slot, const std::string& message)
{
    showNotice(this, {NoticeKind::Error, message, Beep::Stop});
    // The column keeps the case it holds, so its edit names that case's file again.
    fileEdits_[slot]->setText(qs(cases_[slot].File));
}

void CompareWindow::showParameterGroup(WorksheetKind kind)
{
    const bool fourLeg = kind == WorksheetKind::FourLeg;
    gbox_select_parameter1->setVisible(!fourLeg);
    gbox_select_parameter->setVisible(fourLeg);
}

// A slot counts as present whenever its edit is not empty, even if no case was ever loaded into
// it; the other entries stay null.
ComparedCases CompareWindow::presentCases() const
{
    ComparedCases cases{};
    for (std::size_t i = 0; i < 3; ++i) {
        // A name of blanks counts: the edit names something.
        if (!fileEdits_[i]->text().isEmpty())
            cases[i] = &cases_[i];
    }
    return cases;
}

void CompareWindow::setAll(const Boxes& boxes, bool checked)
{
    for (QCheckBox* box : boxes)
        box->setChecked(checked);
}

void CompareWindow::selectAllFourLeg()
{
    setAll(fourLegBoxes_, true);
}

void CompareWindow::selectNoneFourLeg()
{
    setAll(fourLegBoxes_, false);
}

void CompareWindow::selectAllTJunction()
{
    setAll(tBoxes_, true);
}

void CompareWindow::selectNoneTJunction()
{
    setAll(tBoxes_, false);
}

void CompareWindow::compareFourLeg()
{
    writeComparisonPage(WorksheetKind::FourLeg, fourLegBoxes_);
}

void CompareWindow::compareTJunction()
{
    writeComparisonPage(WorksheetKind::TJunction, tBoxes_);
}

// The order is refusal (which stops), mixed-kind warning (which does not stop), box states, page
// text, and only then the claimed page file.
void CompareWindow::writeComparisonPage(WorksheetKind rows, const Boxes& boxes)
{
    const ComparedCases cases = presentCases();
    // Refused before a page is claimed: no empty page file is left behind.
    if (auto refusal = comparisonRefusal(cases, texts_)) {
        showNotice(this, *refusal);
        return;
    }
    if (auto warning = mixedKindWarning(rows, cases, texts_))
        showNotice(this, *warning);
    CompareGroups groups{};
    for (std::size_t i = 0; i < kCompareGroups; ++i)
        groups[i] = boxes[i]->isChecked();
    const std::string page =
        comparisonPage(rows, cases, groups, reportPictures(frame_->dataFilePaths()), texts_.page);

    const std::string path = frame_->claimReportPage();
    std::string reason;
    // When the write fails, the claimed name is released again and the error shows the path and
    // the reason; reportPath_ and the page on view stay as they were.
    if (!frame_->writeReportPage(path, page, reason)) {
        frame_->releaseReportPage(path);
        showNotice(this, {NoticeKind::Error, pageWriteMessage(*buildLanguage().report, path, reason), Beep::Stop});
        return;
    }
    // Comparison pages are never released: they stay until the next start-up, and a
    // worksheet never gets one of their names.
    reportPath_ = path;
    CppWeb->navigateToFile(qs(reportPath_));
}

void CompareWindow::printShownPage()
{
    // Nothing to print before the first comparison.
    if (reportPath_.empty())
        return;
    // The print result becomes a notice only when printNotice returns one.
    if (const std::optional<Notice> notice =
            printNotice(*buildLanguage().frame, *buildLanguage().writeErrors, CppWeb->print(windowTitle())))
        showNotice(this, *notice);
}

}  // namespace kvq
