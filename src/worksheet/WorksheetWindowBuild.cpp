// The form description of the worksheets: their controls, places and texts. The
// T-intersection keeps the four-leg layout, with what it does not use disabled or hidden.
#include <algorithm>

#include "worksheet/WorksheetWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/texts/Language.h"
#include "platform/Platform.h"
#include "platform/WebBrowser.h"
#include "worksheet/FolderPanel.h"
#include "worksheet/UpDown.h"

namespace kvq {

namespace {

// Colours shared by the builders: kLightYellow fills the inputs (the speed and angle edits, the
// lane, grade and volume edits, the shortcut list and the lab_fast caption), kSkyBlue fills every
// cell made by cellLabel, and kResultText colours the text of result cells.
const QColor kLightYellow(255, 255, 128);
const QColor kSkyBlue(166, 202, 240);
const QColor kResultText(0, 64, 128);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kNavy(0, 0, 128);
const QColor kCellGrey(192, 192, 192);

// Pixel sizes of the data pane. kPaneWidth is the width layOutPane gives the pane, kGroupLeft and
// kGroupWidth place each section group, kCellWidth and kCellHeight size one grid cell, and the
// row-label values size the captions at the left of each grid row.
constexpr int kPaneWidth = 740;
constexpr int kGroupLeft = 8;
constexpr int kGroupWidth = 724;
constexpr int kCellWidth = 41;
constexpr int kCellHeight = 21;
constexpr int kRowLabelLeft = 6;
constexpr int kRowLabelWidth = 118;

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// Gives the left edge of a movement's column in the volume, conflict and result grids, 48 px apart
// so that the 41 px cells leave 7 px between them. Movement 1 gives 126, movement 4 gives 270, and
// movement 12 gives 654, whose cell ends at 695, inside the 724 px group.
int movementLeft(int movement)
{
    return 126 + 48 * (movement - 1);
}

// Every caption built here gets an object name, so it can be found by name like the other controls
// of the form.
QLabel* staticLabel(QWidget* parent, const QString& objectName, const QString& text, QRect geometry,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

// A caption wider than its place is written smaller rather than cut.
void fitWidth(QLabel* label)
{
    // A font sized in points reports no pixel size and is left as it is. Otherwise the size drops
    // 1 px at a time while the text is wider than the label, and stops at 9 px even if the text
    // still does not fit. For example, a text 140 px wide at 12 px in a 124 px label is tried at
    // 11, then 10, then 9.
    QFont font = label->font();
    if (font.pixelSize() <= 0)
        return;
    while (font.pixelSize() > 9 && QFontMetrics(font).horizontalAdvance(label->text()) > label->width())
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
}

// A caption that may not fit its place in one line (the English texts): two lines, smaller.
QLabel* rowLabel(QWidget* parent, const char* name, const QString& caption, int top)
{
    // The label starts 3 px above the row and is 27 px high, so two wrapped lines sit centred on a
    // 21 px cell row. The single-line width decides the smaller 10 px font; nothing checks that
    // the wrapped text then fits in two lines.
    QLabel* label = staticLabel(parent, name, caption, QRect(kRowLabelLeft, top - 3, kRowLabelWidth, 27));
    label->setWordWrap(true);
    if (label->fontMetrics().horizontalAdvance(label->text()) > kRowLabelWidth) {
        QFont small = label->font();
        small.setPixelSize(10);
        label->setFont(small);
    }
    return label;
}

void paint(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    // Works on a copy of the widget's palette and sets it back, so only the one role changes and
    // the others stay as they were.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// A control the worksheet kind does not use: disabled, an edit in the button-face colour.
void disable(QWidget* control)
{
    // Only line edits are repainted. Their background takes the application's button colour, so an
    // unused edit looks inert. Every other control is only disabled.
    control->setEnabled(false);
    if (qobject_cast<QLineEdit*>(control))
        paint(control, QPalette::Base, QApplication::palette().color(QPalette::Button));
}

QLabel* cellLabel(QWidget* parent, int left, int top, const QString& text, bool result)
{
    // Labels paint no background unless autoFillBackground is set, so without it the sky-blue
    // Window colour would not show.
    auto* label = new QLabel(text, parent);
    label->setGeometry(left, top, kCellWidth, kCellHeight);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    paint(label, QPalette::Window, kSkyBlue);
    if (result)
        paint(label, QPalette::WindowText, kResultText);
    return label;
}

// Lets a list's drop-down show every entry whole, however narrow the list itself is: some
// styles make the drop-down as wide as the list, others widen it on their own.
void fitDropDownToEntries(QComboBox* list)
{
    // Measures every entry's size hint in the list's model column and adds the view's frame on
    // both sides. The scroll bar width is added only when there are more entries than
    // maxVisibleItems, since only then does the drop-down get a scroll bar. Only the drop-down's
    // minimum width is set; the closed list keeps its own width.
    QAbstractItemView* view = list->view();
    int widest = 0;
    for (int row = 0; row < list->count(); ++row)
        widest = std::max(widest, view->sizeHintForIndex(list->model()->index(row, list->modelColumn())).width());
    int width = widest + 2 * view->frameWidth();
    if (list->count() > list->maxVisibleItems())
        width += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    view->setMinimumWidth(width);
}

} // namespace

QString WorksheetWindow::caption(const char* name) const
{
    // Looks a control up by its form name in the kind's texts, so setup_.window must be set before
    // any builder runs, and every name passed here must have an entry there.
    return qs(setup_.window->control(name).caption);
}

QString WorksheetWindow::hint(const char* name) const
{
    return qs(setup_.window->control(name).hint);
}

bool WorksheetWindow::usesMovement(int movement) const
{
    // A linear search of the kind's setup lists. The three checks below answer whether the kind
    // uses a movement, shows a capacity column, or has a check box.
    return std::ranges::find(setup_.movements, movement) != setup_.movements.end();
}

bool WorksheetWindow::showsCapacityColumn(int column) const
{
    return std::ranges::find(setup_.capacityColumns, column) != setup_.capacityColumns.end();
}

bool WorksheetWindow::hasCheckBox(CheckBox box) const
{
    return std::ranges::find(setup_.checkBoxes, box) != setup_.checkBoxes.end();
}

QLineEdit* WorksheetWindow::addEdit(QWidget* parent, const char* name, QRect geometry, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    // A maxLength of zero or less leaves Qt's default limit. Edits made here are not entered in
    // fields_, so the input handlers do not treat them as model inputs.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QGroupBox* WorksheetWindow::sectionGroup(const char* name, QRect geometry)
{
    // The group is parented to dataPane_, so buildForm must create the pane before it calls the
    // section builders.
    auto* group = new QGroupBox(caption(name), dataPane_);
    group->setObjectName(name);
    group->setGeometry(geometry);
    group->setAutoFillBackground(true);
    return group;
}

QLineEdit* WorksheetWindow::addFieldEdit(QWidget* parent, const char* name, Field field, QRect geometry, int maxLength)
{
    QLineEdit* edit = addEdit(parent, name, geometry, maxLength);
    // Every field kind except basic data is numeric, so only those edits ask the input method for
    // digits.
    if (field.kind != Field::Basic)
        edit->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhPreferLatin);
    // fields_ is how the input handlers later learn what an edit stands for: its Field kind and
    // index.
    fields_.insert(edit, field);
    return edit;
}

void WorksheetWindow::buildForm()
{
    // The window gets a font with a pixel size, and its children inherit it. fitWidth and rowLabel
    // rely on this, because both work in pixel sizes.
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The vertical splitter holds the scrolled form above and the report below, and the status bar
    // sits under both in the outer layout.
    split_main = new QSplitter(Qt::Vertical, this);
    split_main->setObjectName("split_main");
    split_main->setHandleWidth(8);
    // Neither pane can be dragged down to nothing.
    split_main->setChildrenCollapsible(false);
    layout->addWidget(split_main, 1);

    sbox_main = new QScrollArea(split_main);
    sbox_main->setObjectName("sbox_main");
    sbox_main->setFrameShape(QFrame::NoFrame);
    // The scrolled content resizes with the viewport, but never below 1020 × 545 px; below that
    // size sbox_main scrolls instead.
    sbox_main->setWidgetResizable(true);
    auto* content = new QWidget;
    content->setObjectName("sbox_main_content");
    content->setMinimumSize(8 + 249 + 8 + 755, 545);
    buildLeftColumn(content);

    sbox_data = new QScrollArea(content);
    sbox_data->setObjectName("sbox_data");
    sbox_data->setFrameShape(QFrame::NoFrame);
    // The data pane has a fixed width of kPaneWidth, so it only ever scrolls vertically. With
    // click focus, tabbing through the form does not stop on the scroll area.
    sbox_data->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbox_data->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sbox_data->setFocusPolicy(Qt::ClickFocus);
    dataPane_ = new QWidget;
    dataPane_->setObjectName("sbox_data_content");
    sbox_data->setWidget(dataPane_);
    sbox_main->setWidget(content);

    panel_title = new QLabel(dataPane_);
    panel_title->setObjectName("panel_title");
    panel_title->setGeometry(kGroupLeft, 8, kGroupWidth, 33);
    panel_title->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel_title->setAlignment(Qt::AlignCenter);
    QFont titleFont = font;
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    panel_title->setFont(titleFont);

    // The open-file button sits on the right end of the title panel and stays hidden at creation.
    btn_openfile = new QPushButton(caption("btn_openfile"), dataPane_);
    btn_openfile->setObjectName("btn_openfile");
    btn_openfile->setToolTip(hint("btn_openfile"));
    btn_openfile->setGeometry(625, 13, 100, 25);
    btn_openfile->hide();

    buildBasicData();
    buildGraph();
    buildGeometry();
    buildVolumeGroup();
    buildConflictGroup();

    // btn_com sits between the conflict group, which ends at 1179, and the result group, which
    // starts at 1216. It starts disabled.
    btn_com = new QPushButton(caption("btn_com"), dataPane_);
    btn_com->setObjectName("btn_com");
    btn_com->setGeometry(600, 1186, 131, 25);
    QFont bold = font;
    bold.setBold(true);
    btn_com->setFont(bold);
    btn_com->setEnabled(false);

    buildResultGroup();
    // Must come after buildResultGroup, because the pane height is taken from the result group's
    // bottom.
    layOutPane();

    sbox_show = new QFrame(split_main);
    sbox_show->setObjectName("sbox_show");
    // However small the window, some of the report stays in view.
    sbox_show->setMinimumHeight(100);
    auto* showLayout = new QVBoxLayout(sbox_show);
    showLayout->setContentsMargins(0, 0, 0, 0);
    CppWeb = new WebBrowser(sbox_show);
    CppWeb->setObjectName("CppWeb");
    showLayout->addWidget(CppWeb);
    // Only the report pane takes extra height when the window grows; the form keeps its height.
    // The split starts at 550 px for the form and 200 px for the report.
    split_main->setStretchFactor(0, 0);
    split_main->setStretchFactor(1, 1);
    split_main->setSizes({550, 200});

    child_SBar = new QStatusBar(this);
    child_SBar->setObjectName("child_SBar");
    child_SBar->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QLabel(child_SBar);
        panel->setObjectName(QString("child_SBarPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusPanels_[static_cast<std::size_t>(i)] = panel;
    }
    // Panel 0 gives way before panel 1 cuts its text.
    statusPanels_[0]->setMinimumWidth(150);
    statusPanels_[0]->setMaximumWidth(600);
    // An Ignored horizontal policy lets panel 0 shrink below its text width, down to its 150 px
    // minimum, while panel 1 keeps its 200 px minimum and takes no stretch.
    statusPanels_[0]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusPanels_[1]->setMinimumWidth(200);
    statusPanels_[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    child_SBar->addWidget(statusPanels_[0], 1);
    child_SBar->addWidget(statusPanels_[1], 0);
    layout->addWidget(child_SBar);

    buildMenus();
}

void WorksheetWindow::buildLeftColumn(QWidget* content)
{
    const FourLegWindowTexts& t = *setup_.window;
    // The shortcut list is placed later by createShortcutCombo, 84 px right of this caption, in
    // the same parent widget.
    lab_fast = staticLabel(content, "lab_fast", caption("lab_fast"), QRect(8, 8, 81, 18), Qt::AlignCenter);
    QFont bold = lab_fast->font();
    bold.setBold(true);
    lab_fast->setFont(bold);
    lab_fast->setAutoFillBackground(true);
    paint(lab_fast, QPalette::Window, kLightYellow);
    paint(lab_fast, QPalette::WindowText, kMaroon);

    pan_filelist = new FolderPanel(qs(t.fileFilter), content);
    pan_filelist->setGeometry(8, 32, 249, 225);
    // Each part's tooltip is looked up by the part's object name, so the panel's parts must be
    // named like the control entries in the texts.
    for (QWidget* part : std::initializer_list<QWidget*>{pan_filelist->DriveComboBox1, pan_filelist->DirectoryListBox1,
                                                         pan_filelist->FileListBox1, pan_filelist->FilterComboBox1})
        part->setToolTip(hint(part->objectName().toLatin1().constData()));

    page_los = new QTabWidget(content);
    page_los->setObjectName("page_los");
    page_los->setGeometry(8, 268, 249, 269);
    tab_los = new QFrame;
    tab_los->setObjectName("tab_los");
    page_los->addTab(tab_los, caption("page_los"));
    auto* grid = new QGridLayout(tab_los);
    grid->setContentsMargins(10, 10, 10, 6);
    grid->setSpacing(0);
    // The label gets an empty geometry because the grid layout places it.
    auto boxed = [&](const QString& name, const QString& text, const QString& tip, int row, int column) {
        QLabel* label = staticLabel(tab_los, name, text, {}, Qt::AlignCenter);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setMinimumHeight(24);
        label->setToolTip(tip);
        grid->addWidget(label, row, column);
        return label;
    };
    QLabel* losHeader = boxed("lab_los_header", caption("lab_los_header"), hint("lab_los_header"), 0, 0);
    QLabel* crHeader = boxed("lab_cr_header", caption("lab_cr_header"), {}, 0, 1);
    losHeader->setFont(bold);
    crHeader->setFont(bold);
    crHeader->setWordWrap(true);
    // There are six rows, A to F, with each letter computed from its row: row 0 gives 'A' and row
    // 5 gives 'F'. The level's hint goes on the letter, and its caption goes in the second column.
    // t.losRows must hold at least six entries.
    for (int row = 0; row < 6; ++row) {
        const ItemText& level = t.losRows[static_cast<std::size_t>(row)];
        QString letter(QChar('A' + row));
        QLabel* letterLabel = boxed("lab_los_" + letter, letter, qs(level.hint), row + 1, 0);
        letterLabel->setFont(bold);
        boxed("lab_cr_" + letter, qs(level.caption), {}, row + 1, 1)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The criterion column gets three times the letter column's share of the width.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 3);
    QLabel* unit = staticLabel(tab_los, "lab_los_unit", caption("lab_los_unit"), {}, Qt::AlignRight | Qt::AlignVCenter);
    // The unit note spans both columns on the row below F.
    grid->addWidget(unit, 7, 0, 1, 2);
}

void WorksheetWindow::buildBasicData()
{
    panel_basdata = new QFrame(dataPane_);
    panel_basdata->setObjectName("panel_basdata");
    panel_basdata->setGeometry(kGroupLeft, 49, kGroupWidth, 160);
    panel_basdata->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel_basdata->setAutoFillBackground(true);

    struct Place {
        const char* name;
        BasicField field;
        int left;
        int top;
        int width;
    };
    // Left column labels at 16 and edits at 144, right column at 376 and 496.
    const Place places[] = {
        {"edt_anaman", BasicField::Analyst, 144, 8, 217},         {"edt_compan", BasicField::Agency, 144, 32, 217},
        {"edt_jurisdict", BasicField::Client, 144, 56, 217},      {"edt_anatime", BasicField::Period, 144, 80, 561},
        {"edt_intersection", BasicField::Location, 496, 8, 209},  {"edt_anayear", BasicField::Year, 496, 56, 209},
        {"edt_prodescript", BasicField::Abstract, 144, 128, 505}, {"edt_EW", BasicField::MajorStreet, 144, 104, 217},
        {"edt_SN", BasicField::MinorStreet, 496, 104, 209},
    };
    // Each edit gets a caption label. The label is named by replacing the "edt_" prefix with
    // "lab_", so "edt_anaman" becomes "lab_anaman". An edit at left 144 takes the left label
    // column (16, 124 px wide); any other edit takes the right one (376, 118 px wide).
    for (const Place& place : places) {
        QLineEdit* edit = addFieldEdit(panel_basdata, place.name, {Field::Basic, static_cast<int>(place.field)},
                                       QRect(place.left, place.top, place.width, kCellHeight), 0);
        edit->setToolTip(hint(place.name));
        basicEdits_[static_cast<std::size_t>(place.field)] = edit;
        QString labelName = QString("lab_") + QString(place.name).mid(4);
        fitWidth(
            staticLabel(panel_basdata, labelName, caption(labelName.toLatin1().constData()),
                        QRect(place.left == 144 ? 16 : 376, place.top, place.left == 144 ? 124 : 118, kCellHeight)));
    }
    // These indexes must match BasicField's values, or the named pointers would point at other
    // fields' edits.
    edt_anaman = basicEdits_[0];
    edt_compan = basicEdits_[1];
    edt_jurisdict = basicEdits_[2];
    edt_anatime = basicEdits_[3];
    edt_intersection = basicEdits_[4];
    edt_anayear = basicEdits_[5];
    edt_prodescript = basicEdits_[6];
    edt_EW = basicEdits_[7];
    edt_SN = basicEdits_[8];

    // The date picker is not a QLineEdit, so it has no entry in fields_ or basicEdits_.
    DateTimePicker = new QDateEdit(panel_basdata);
    DateTimePicker->setObjectName("DateTimePicker");
    DateTimePicker->setGeometry(496, 32, 209, kCellHeight);
    DateTimePicker->setCalendarPopup(true);
    // The short date form the project file and the report use.
    DateTimePicker->setDisplayFormat("yyyy/M/d");
    DateTimePicker->setToolTip(hint("DateTimePicker"));
    fitWidth(staticLabel(panel_basdata, "lab_DateTimePicker", caption("lab_DateTimePicker"),
                         QRect(376, 32, 118, kCellHeight)));

    btn_hide = new QPushButton(caption("btn_hide"), panel_basdata);
    btn_hide->setObjectName("btn_hide");
    btn_hide->setGeometry(657, 127, 48, 24);
    btn_hide->setToolTip(hint("btn_hide"));

    // The date picker is created after the edits, so the tab order is set explicitly. It follows
    // the right column from location through date to year, then goes on to the lower rows.
    const QList<QWidget*> order{edt_anaman,       edt_compan,     edt_jurisdict, edt_anatime,
                                edt_intersection, DateTimePicker, edt_anayear,   edt_prodescript,
                                edt_EW,           edt_SN,         btn_hide};
    // Chains each control to the next, so tab moves through the list once in order.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void WorksheetWindow::buildGraph()
{
    const FourLegWindowTexts& t = *setup_.window;
    gbox_graph = sectionGroup("gbox_graph", QRect(kGroupLeft, 219, kGroupWidth, 402));

    gbox_geo2 = new QFrame(gbox_graph);
    gbox_geo2->setObjectName("gbox_geo2");
    gbox_geo2->setGeometry(8, 22, 445, 372);
    gbox_geo2->setFrameStyle(QFrame::Box | QFrame::Plain);
    gbox_geo2->setAutoFillBackground(true);
    paint(gbox_geo2, QPalette::Window, Qt::white);

    Img_ic = new QLabel(gbox_geo2);
    Img_ic->setObjectName("Img_ic");
    const SketchLayout& sketch = setup_.sketch;
    const QSize size = sketch.picture.size();
    Img_ic->setPixmap(sketch.picture);
    // Centres the picture in the 445 × 372 frame. A 400 × 300 picture is placed at (22, 36).
    Img_ic->setGeometry((445 - size.width()) / 2, (372 - size.height()) / 2, size.width(), size.height());

    // An empty text creates no label, so a kind whose texts leave a caption out gets no overlay
    // for it.
    auto overlay = [&](const std::string& text, QRect place, const QString& name) {
        if (text.empty())
            return;
        QLabel* label = staticLabel(Img_ic, name, qs(text), place, Qt::AlignLeft | Qt::AlignVCenter);
        label->setAutoFillBackground(true);
        paint(label, QPalette::Window, Qt::white);
    };
    overlay(t.sketchMajorRoad, sketch.majorRoad, "lab_sketch_major");
    overlay(t.sketchMinorRoad, sketch.minorRoad, "lab_sketch_minor");
    // Stops at whichever is shorter, the sketch's approaches or the four value labels. For a kind
    // with fewer approaches, the remaining lab_N and lab_gra entries stay null.
    for (std::size_t i = 0; i < sketch.approaches.size() && i < lab_N.size(); ++i) {
        const int a = static_cast<int>(i) + 1;
        const SketchLayout::Approach& place = sketch.approaches[i];
        overlay(t.sketchLanes[i], place.lanesCaption, QString("lab_sketch_lanes%1").arg(a));
        overlay(t.sketchGrade, place.gradeCaption, QString("lab_sketch_grade%1").arg(a));
        // The values start as "2" lanes and "0" grade, which stand until the model's values are
        // shown. Approaches 1 and 2 are drawn in green and 3 and 4 in navy, as in the geometry
        // grid.
        lab_N[i] = staticLabel(Img_ic, QString("lab_N%1").arg(a), "2", place.lanesValue, Qt::AlignCenter);
        lab_gra[i] = staticLabel(Img_ic, QString("lab_gra%1").arg(a), "0", place.gradeValue, Qt::AlignCenter);
        for (QLabel* value : {lab_N[i], lab_gra[i]}) {
            QFont bold = value->font();
            bold.setBold(true);
            value->setFont(bold);
            paint(value, QPalette::WindowText, a <= 2 ? kGreen : kNavy);
        }
    }

    gbox_road = new QGroupBox(caption("gbox_road"), gbox_graph);
    gbox_road->setObjectName("gbox_road");
    gbox_road->setGeometry(462, 22, 254, 372);
    staticLabel(gbox_road, "lab_vph", caption("lab_vph"), QRect(14, 36, 230, 18));
    // The speed edit takes at most 2 characters and the angle edit at most 3. Their UpDown arrows
    // sit directly to the right of each edit.
    edt_vph = addFieldEdit(gbox_road, "edt_vph", {Field::Speed, 0}, QRect(14, 58, 65, kCellHeight), 2);
    UD_vph = new UpDown(gbox_road);
    UD_vph->setObjectName("UD_vph");
    UD_vph->setGeometry(79, 58, 17, kCellHeight);
    staticLabel(gbox_road, "lab_vph_unit", caption("lab_vph_unit"), QRect(102, 58, 40, kCellHeight));
    staticLabel(gbox_road, "lab_median", caption("lab_median"), QRect(14, 106, 230, 18));
    cbo_median = new QComboBox(gbox_road);
    cbo_median->setObjectName("cbo_median");
    cbo_median->setGeometry(14, 128, 100, 24);
    // The median choices come from the kind's texts, in their order.
    for (const std::string& item : t.medianItems)
        cbo_median->addItem(qs(item));
    staticLabel(gbox_road, "lab_angle", caption("lab_angle"), QRect(14, 176, 230, 18));
    edt_angle = addFieldEdit(gbox_road, "edt_angle", {Field::Angle, 0}, QRect(14, 198, 65, kCellHeight), 3);
    UD_angle = new UpDown(gbox_road);
    UD_angle->setObjectName("UD_angle");
    UD_angle->setGeometry(79, 198, 17, kCellHeight);
    btn_pcu = new QPushButton(caption("btn_pcu"), gbox_road);
    btn_pcu->setObjectName("btn_pcu");
    btn_pcu->setGeometry(14, 256, 130, 27);
    for (QWidget* w : std::initializer_list<QWidget*>{edt_vph, UD_vph})
        w->setToolTip(hint("edt_vph"));
    for (QWidget* w : std::initializer_list<QWidget*>{edt_angle, UD_angle})
        w->setToolTip(hint("edt_angle"));
    for (QLineEdit* e : {edt_vph, edt_angle})
        paint(e, QPalette::Base, kLightYellow);
}

void WorksheetWindow::buildGeometry()
{
    gbox_geo = sectionGroup("gbox_geo", QRect(kGroupLeft, 621, kGroupWidth, 148));
    // The left edges of the four approach columns. Each lane edit is 65 px wide, with its UpDown
    // arrows just right of it at x + 65.
    const int columns[] = {152, 296, 448, 592};
    rowLabel(gbox_geo, "lab_lannum", caption("lab_lannum"), 42);
    rowLabel(gbox_geo, "lab_gra", caption("lab_gra"), 76);
    rowLabel(gbox_geo, "lab_control", caption("lab_control"), 110);
    for (int a = 1; a <= 4; ++a) {
        std::size_t i = static_cast<std::size_t>(a - 1);
        int x = columns[i];
        QByteArray heading = QByteArray("lab_approach") + QByteArray::number(a);
        QLabel* head = staticLabel(gbox_geo, heading, caption(heading.constData()), QRect(x, 18, 100, 18));
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);

        // The columns of approaches the kind does not have are shown disabled.
        const bool inUse = a <= setup_.approaches;
        const QByteArray lanes = QByteArray("edt_lannum") + QByteArray::number(a);
        const QRect lanesPlace(x, 42, 65, kCellHeight);
        edt_lannum[i] = inUse ? addFieldEdit(gbox_geo, lanes.constData(), {Field::Lanes, a}, lanesPlace, 1)
                              : addEdit(gbox_geo, lanes.constData(), lanesPlace, 1);
        UD_lannum[i] = new UpDown(gbox_geo);
        UD_lannum[i]->setObjectName(QString("UD_lannum%1").arg(a));
        UD_lannum[i]->setGeometry(x + 65, 42, 17, kCellHeight);
        const QByteArray grade = QByteArray("edt_gra") + QByteArray::number(a);
        const QRect gradePlace(x, 76, 65, kCellHeight);
        edt_gra[i] = inUse ? addFieldEdit(gbox_geo, grade.constData(), {Field::Grade, a}, gradePlace, 4)
                           : addEdit(gbox_geo, grade.constData(), gradePlace, 4);
        QLabel* percent =
            staticLabel(gbox_geo, QString("lab_percent%1").arg(a), "%", QRect(x + 69, 76, 14, kCellHeight));
        for (QLineEdit* e : {edt_lannum[i], edt_gra[i]}) {
            paint(e, QPalette::Base, kLightYellow);
            paint(e, QPalette::Text, a <= 2 ? kGreen : kNavy);
        }
        edt_lannum[i]->setToolTip(hint("edt_lannum"));
        UD_lannum[i]->setToolTip(hint("edt_lannum"));
        edt_gra[i]->setToolTip(hint("edt_gra"));

        // Approaches 1 and 2 get a right-turn box, and 3 and 4 get a stop box. The stop boxes
        // start checked.
        auto* box = new QCheckBox(caption(a <= 2 ? "chk_right" : "chk_stop"), gbox_geo);
        box->setObjectName(a <= 2 ? QString("chk_right%1").arg(a) : QString("chk_stop%1").arg(a));
        box->setGeometry(x, 110, 138, kCellHeight);
        box->setChecked(a > 2);
        (a == 1 ? chk_right1 : a == 2 ? chk_right2 : a == 3 ? chk_stop3 : chk_stop4) = box;
        if (!inUse)
            for (QWidget* w : std::initializer_list<QWidget*>{edt_lannum[i], UD_lannum[i], edt_gra[i], percent})
                disable(w);
        // Indexed by approach, like the boxes built above. A box the kind's setup does not list is
        // disabled.
        const CheckBox boxes[] = {CheckBox::Right1, CheckBox::Right2, CheckBox::Stop3, CheckBox::Stop4};
        if (!hasCheckBox(boxes[i]))
            disable(box);
    }
}

void WorksheetWindow::buildVolumeGroup()
{
    gbox_volume = sectionGroup("gbox_volume", QRect(kGroupLeft, 772, kGroupWidth, 279));
    for (int a = 1; a <= 4; ++a) {
        QByteArray heading = QByteArray("lab_approach") + QByteArray::number(a);
        // Each approach heading spans its three movements, 3a-2 to 3a, and is 137 px wide, from
        // the first cell's left edge to the third cell's right edge. Approach 2, for example,
        // covers movements 4 to 6, starting at 270.
        QLabel* head = staticLabel(gbox_volume, QString("lab_volume_approach%1").arg(a), caption(heading.constData()),
                                   QRect(movementLeft(3 * a - 2), 20, 3 * 48 - 7, 18), Qt::AlignCenter);
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
    }
    for (int m = 1; m <= 12; ++m) {
        // The turn caption cycles 1, 2, 3 within each approach. Movement 5 gives (4 % 3) + 1 = 2.
        int turn = (m - 1) % 3 + 1;
        QByteArray name = QByteArray("lab_turn") + QByteArray::number(turn);
        staticLabel(gbox_volume, QString("lab_turn_m%1").arg(m), caption(name.constData()),
                    QRect(movementLeft(m), 44, kCellWidth, 18), Qt::AlignCenter);
        QLabel* header = cellLabel(gbox_volume, movementLeft(m), 68, QString::number(m), false);
        header->setObjectName(QString("lab_volume_m%1").arg(m));
    }
    const char* rows[] = {"lab_car", "lab_bus", "lab_trailer", "lab_motorcycle"};
    // The four vehicle-class rows sit at 104, 134, 164 and 194, the same tops createVolumeGrid
    // uses for the edits.
    for (int c = 0; c < 4; ++c)
        rowLabel(gbox_volume, rows[c], caption(rows[c]), 104 + 30 * c);
    rowLabel(gbox_volume, "lab_vehicles", caption("lab_vehicles"), 220);
    rowLabel(gbox_volume, "lab_flow", caption("lab_flow"), 245);
    createVolumeGrid();
}

void WorksheetWindow::createVolumeGrid()
{
    const QString tip = hint("edt_volume");
    for (int m = 1; m <= 12; ++m) {
        for (int c = 0; c < 4; ++c) {
            // cell::volume gives the cell index, which is also the edit's FCells name, its Field
            // index and its slot in cells_, so all three always agree.
            int index = cell::volume(c, m);
            QByteArray name = "FCells" + QByteArray::number(index);
            QLineEdit* edit = addFieldEdit(gbox_volume, name.constData(), {Field::Volume, index},
                                           QRect(movementLeft(m), 104 + 30 * c, kCellWidth, kCellHeight), 4);
            edit->setText("0");
            edit->setToolTip(tip);
            // Each edit carries its vehicle class and movement as dynamic properties, beside its
            // Field entry.
            edit->setProperty("vehicleClass", c);
            edit->setProperty("movement", m);
            paint(edit, QPalette::Base, kLightYellow);
            // Edits of unused movements are disabled but stay in fields_ and cells_.
            if (!usesMovement(m))
                disable(edit);
            cells_[static_cast<std::size_t>(index)] = edit;
        }
        // The vehicles and flow-rate labels are shown results, not inputs, so they are labels and
        // have no entry in fields_.
        QLabel* vehicles = cellLabel(gbox_volume, movementLeft(m), 220, "0", false);
        QLabel* flow = cellLabel(gbox_volume, movementLeft(m), 245, "0", false);
        vehicles->setObjectName(QString("FCells%1").arg(cell::vehicles(m)));
        flow->setObjectName(QString("FCells%1").arg(cell::flowRate(m)));
        if (!usesMovement(m)) {
            disable(vehicles);
            disable(flow);
        }
        cells_[static_cast<std::size_t>(cell::vehicles(m))] = vehicles;
        cells_[static_cast<std::size_t>(cell::flowRate(m))] = flow;
    }
}

void WorksheetWindow::buildConflictGroup()
{
    gbox_conflict = sectionGroup("gbox_conflict", QRect(kGroupLeft, 1058, kGroupWidth, 121));
    // The whole group is disabled and its edits are made without addFieldEdit, so nothing typed
    // into them is committed as input.
    gbox_conflict->setEnabled(false);
    rowLabel(gbox_conflict, "lab_con", caption("lab_con"), 24);
    rowLabel(gbox_conflict, "lab_conm", caption("lab_conm"), 54);
    rowLabel(gbox_conflict, "lab_hw", caption("lab_hw"), 84);
    // Column k shows movement kCapacityMovements[k]; the three rows sit at 24, 54 and 84, level
    // with their row labels.
    for (std::size_t k = 0; k < kCapacityMovements.size(); ++k) {
        int m = kCapacityMovements[k];
        auto make = [&](const char* prefix, int top) {
            auto* edit = new QLineEdit(gbox_conflict);
            edit->setObjectName(QString("%1%2").arg(prefix).arg(m));
            edit->setGeometry(movementLeft(m), top, kCellWidth, kCellHeight);
            edit->setAlignment(Qt::AlignCenter);
            // The group is disabled, yet its values must stay readable.
            QPalette palette = edit->palette();
            // Overrides only the Disabled colour group: a grey background with black text, so the
            // values stay readable although the group is disabled.
            palette.setColor(QPalette::Disabled, QPalette::Base, kCellGrey);
            palette.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
            edit->setPalette(palette);
            return edit;
        };
        edt_con[k] = make("edt_con", 24);
        edt_conm[k] = make("edt_conm", 54);
        edt_hw[k] = make("edt_hw", 84);
        // Columns the kind does not show are hidden rather than disabled, so no values appear
        // there.
        if (!showsCapacityColumn(static_cast<int>(k)))
            for (QLineEdit* edit : {edt_con[k], edt_conm[k], edt_hw[k]})
                edit->hide();
    }
}

void WorksheetWindow::buildResultGroup()
{
    gbox_result = sectionGroup("gbox_result", QRect(kGroupLeft, 1216, kGroupWidth, 309));
    for (int m = 1; m <= 12; ++m) {
        QLabel* header = cellLabel(gbox_result, movementLeft(m), 30, QString::number(m), false);
        header->setObjectName(QString("lab_result_m%1").arg(m));
        // The movement headers of the result group are green with white text.
        paint(header, QPalette::Window, kGreen);
        paint(header, QPalette::WindowText, Qt::white);
    }
    rowLabel(gbox_result, "lab_cp", caption("lab_cp"), 60);
    rowLabel(gbox_result, "lab_vcp", caption("lab_vcp"), 88);
    rowLabel(gbox_result, "lab_p", caption("lab_p"), 116);
    rowLabel(gbox_result, "lab_cm", caption("lab_cm"), 144);
    // gbox_end2 holds the per-approach rows (shared-lane capacity, reserve capacity and level of
    // service) under the capacity rows.
    gbox_end2 = new QGroupBox(gbox_result);
    gbox_end2->setObjectName("gbox_end2");
    gbox_end2->setGeometry(10, 174, 706, 104);
    // The labels in gbox_end2 are moved to x 4 and narrowed to 108 px, because this inner group is
    // inset inside the result group.
    for (auto [name, top] : {std::pair{"lab_csh", 20}, std::pair{"lab_cr", 48}, std::pair{"lab_los", 76}}) {
        QLabel* label = rowLabel(gbox_end2, name, caption(name), top);
        label->move(4, label->y());
        label->resize(108, label->height());
    }
    QLabel* note = staticLabel(gbox_result, "lab_note", caption("lab_note"), QRect(12, 282, 700, 20));
    paint(note, QPalette::WindowText, kMaroon);
    // The result cells are made last, so they are placed over the group's captions.
    createResultLabels();
}

void WorksheetWindow::createResultLabels()
{
    for (int row = 0; row < 4; ++row) {
        for (std::size_t k = 0; k < kCapacityMovements.size(); ++k) {
            // The four result rows are taken as consecutive blocks of eight cells starting at
            // potentialCapacity(0). Row 2, column 3, for example, is potentialCapacity(0) + 19.
            // The tops 60, 88, 116 and 144 match the lab_cp, lab_vcp, lab_p and lab_cm rows.
            int index = cell::potentialCapacity(0) + 8 * row + static_cast<int>(k);
            QLabel* label = cellLabel(gbox_result, movementLeft(kCapacityMovements[k]), 60 + 28 * row, "0", true);
            label->setObjectName(QString("FCells%1").arg(index));
            if (!showsCapacityColumn(static_cast<int>(k)))
                label->hide();
            cells_[static_cast<std::size_t>(index)] = label;
        }
    }
    // The kind's approach columns only; the cells of the others stay without a control.
    for (std::size_t l = 0; l < setup_.approachColumnLefts.size(); ++l) {
        const int column = static_cast<int>(l);
        for (int index :
             {cell::sharedLaneCapacity(column), cell::reserveCapacity(column), cell::levelOfService(column)}) {
            // The division by 4 requires that each of the three rows holds four consecutive cells
            // starting at sharedLaneCapacity(0). The row then comes out as 0, 1 or 2, and the top
            // as 20, 48 or 76, in line with lab_csh, lab_cr and lab_los.
            int row = (index - cell::sharedLaneCapacity(0)) / 4;
            QLabel* label = cellLabel(gbox_end2, setup_.approachColumnLefts[l], 20 + 28 * row, QString(), true);
            label->setObjectName(QString("FCells%1").arg(index));
            cells_[static_cast<std::size_t>(index)] = label;
        }
    }
}

void WorksheetWindow::createShortcutCombo()
{
    const FourLegWindowTexts& t = *setup_.window;
    // It is parented to the left column's content, the parent of lab_fast. It must be made after
    // the section groups exist, because their titles become its entries.
    shortcutCombo_ = new QComboBox(lab_fast->parentWidget());
    shortcutCombo_->setObjectName("FShortcutCombo");
    // The list holds seven entries: the first text, the five group titles in page order, and the
    // last text. goToSection receives the chosen entry's position in that order.
    shortcutCombo_->addItem(qs(t.shortcutFirst));
    for (QGroupBox* group : {gbox_graph, gbox_geo, gbox_volume, gbox_conflict, gbox_result})
        shortcutCombo_->addItem(group->title());
    shortcutCombo_->addItem(qs(t.shortcutLast));
    fitDropDownToEntries(shortcutCombo_);
    // A positive width from the texts overrides the list's own size hint.
    int width = t.shortcutWidth > 0 ? t.shortcutWidth : shortcutCombo_->sizeHint().width();
    shortcutCombo_->setGeometry(lab_fast->x() + 84, lab_fast->y() - 4, width, 25);
    paint(shortcutCombo_, QPalette::Base, kLightYellow);
    paint(shortcutCombo_, QPalette::Button, kLightYellow);
    paint(shortcutCombo_, QPalette::Text, kMaroon);
    paint(shortcutCombo_, QPalette::ButtonText, kMaroon);
    // The list starts on its last entry. Setting the index from code does not emit activated, so
    // this moves no section.
    shortcutCombo_->setCurrentIndex(shortcutCombo_->count() - 1);
    shortcutCombo_->show();
    // activated is emitted only when the user picks an entry, even if it is the one already shown.
    connect(shortcutCombo_, &QComboBox::activated, this, &WorksheetWindow::goToSection);
}

void WorksheetWindow::buildMenus()
{
    MMenu = new QMenu(caption("MMenu"), this);
    MMenu->setObjectName("MMenu");
    M_Manual = MMenu->addAction(caption("M_Manual"));
    M_Manual->setObjectName("M_Manual");
    M_Auto = MMenu->addAction(caption("M_Auto"));
    M_Auto->setObjectName("M_Auto");
    // The two mode items are checkable but not grouped, so nothing here unchecks one when the
    // other is checked. Both call switchMode.
    for (QAction* item : {M_Manual, M_Auto}) {
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, &WorksheetWindow::switchMode);
    }
    // The menu starts in automatic mode.
    M_Auto->setChecked(true);

    HMenu = new QMenu(caption("HMenu"), this);
    HMenu->setObjectName("HMenu");
    HContent = HMenu->addAction(caption("HContent"));
    HContent->setObjectName("HContent");
    HContent->setShortcut(QKeySequence("Ctrl+H"));
    HIndex = HMenu->addAction(caption("HIndex"));
    HIndex->setObjectName("HIndex");
    HMenu->addSeparator();
    HAbout = HMenu->addAction(caption("HAbout"));
    HAbout->setObjectName("HAbout");
    connect(HContent, &QAction::triggered, this, &WorksheetWindow::showHelpContents);
    connect(HIndex, &QAction::triggered, this, &WorksheetWindow::showHelpIndex);
    connect(HAbout, &QAction::triggered, this, &WorksheetWindow::showAbout);
}

void WorksheetWindow::layOutPane()
{
    // QRect::bottom is one less than top plus height, so 1 is added back. The result group at 1216
    // with height 309 gives 1525, and the pane becomes 1533 px high.
    int bottom = gbox_result->geometry().bottom() + 1;
    dataPane_->resize(kPaneWidth, bottom + 8);
}

void WorksheetWindow::restackFrom(int top)
{
    // Moves the sections down one after another, each 5 px below the previous one, keeping their
    // x. If top is 209, for example, gbox_graph moves to 214 and gbox_geo to 621. The pane is then
    // resized to the new bottom.
    constexpr int gap = 5;
    for (QWidget* w :
         std::initializer_list<QWidget*>{gbox_graph, gbox_geo, gbox_volume, gbox_conflict, btn_com, gbox_result}) {
        w->move(w->x(), top + gap);
        top = w->y() + w->height();
    }
    layOutPane();
}

} // namespace kvq
