/*
 * Builds the quick-entry form at fixed pixel places and keeps it a view of a QuickEntryState. Each
 * user action (an approach, lane-type or road-class button, a click on the picture, Enter in or
 * leaving a volume edit, Clear, OK, Cancel) goes to the state, and showState then copies the
 * state's controls back onto every widget. Text in a volume edit is filtered by VolumeValidator,
 * handed to the state as it changes, and committed by Enter or by leaving the edit.
 * settingWidgets_ is raised while the dialog writes its own widgets, so the signals that writing
 * raises are not taken as user input. Beeps, warnings and help go out through platform().
 */
#include "quickentry/QuickEntryDialog.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QValidator>

#include <algorithm>

#include "platform/Platform.h"
#include "quickentry/QuickEntryPicture.h"
#include "quickentry/QuickEntryWords.h"

namespace kvq {

namespace {

// Codes the key handlers take in place of Qt's key values; handlerKey maps Qt's keys onto them and
// gives 0 for any other key.
constexpr int kEnterKey = 13;
constexpr int kF1Key = 112;

// Help contexts passed to help(): F1 in a volume edit, on Clear, on OK and on Cancel.
constexpr int kVolumeHelp = 60031;
constexpr int kClearHelp = 60032;
constexpr int kOkHelp = 60033;
constexpr int kCancelHelp = 60034;

// Where Image1 lies on the form.
constexpr int kPictureLeft = 24;
constexpr int kPictureTop = 32;

// The quickwords texts are UTF-8, so their non-ASCII captions keep their characters.
QString qs(const char* text)
{
    return QString::fromUtf8(text);
}

// A label's object name and top-left corner; the width is given apart.
struct LabelPlace {
    const char* name;
    int left;
    int top;
};

// Volume labels and movement-name labels by approach and QuickMovement, in form coordinates.
constexpr LabelPlace kVolumeLabels[4][4] = {
    {{"lab_n1", 144, 296}, {"lab_n2", 195, 296}, {"lab_n3", 246, 296}, {"lab_n4", 297, 296}},
    {{"lab_w1", 286, 232}, {"lab_w2", 286, 208}, {"lab_w3", 286, 184}, {"lab_w4", 286, 160}},
    {{"lab_s1", 246, 120}, {"lab_s2", 195, 120}, {"lab_s3", 144, 120}, {"lab_s4", 93, 120}},
    {{"lab_e1", 103, 184}, {"lab_e2", 103, 208}, {"lab_e3", 103, 232}, {"lab_e4", 103, 256}},
};
// Each name label sits beside its volume label: below it on the north arm, above it on the south,
// to its right on the west and to its left on the east (lab_n1 at 144,296, lab_nl at 149,309).
constexpr LabelPlace kNameLabels[4][4] = {
    {{"lab_nl", 149, 309}, {"lab_ns", 200, 309}, {"lab_nr", 251, 309}, {"lab_np", 302, 309}},
    {{"lab_wl", 322, 232}, {"lab_ws", 322, 208}, {"lab_wr", 322, 184}, {"lab_wp", 322, 160}},
    {{"lab_sl", 251, 107}, {"lab_ss", 200, 107}, {"lab_sr", 149, 107}, {"lab_sp", 98, 107}},
    {{"lab_el", 83, 184}, {"lab_es", 83, 208}, {"lab_er", 83, 232}, {"lab_ep", 83, 256}},
};
// Name labels of the side arms are narrower.
constexpr int kNameLabelWidths[4] = {28, 20, 28, 20};

// QChar::isDigit would also take digits of other scripts; only '0' to '9' pass here.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// What a volume edit admits, decided on the whole new text whichever way it comes (a key,
// an input method's commit, a paste, a middle click, a drop): its blanks (tabs, no-break
// spaces and line ends too) are dropped, and what is left must be ASCII digits, digits of
// other scripts refused, no longer than the edit's length. A refused text leaves the edit
// as it was. An input mask would not do: it makes every position required. The edit has
// no maximum length of its own, which would cut an inserted text before this sees it.
class VolumeValidator : public QValidator {
public:
    // length is the most characters the edit may hold, from longestVolumeText for its movement.
    VolumeValidator(std::size_t length, QObject* parent)
        : QValidator(parent)
        , length_(length)
    {
    }

    State validate(QString& input, int& pos) const override
    {
        // Walks from the end so that removing a blank does not shift the characters still to be
        // checked, and moves the cursor back once for each blank removed before it: " 12 3" with
        // the cursor at 5 becomes "123" with the cursor at 3.
        for (qsizetype i = input.size() - 1; i >= 0; --i) {
            if (input[i].isSpace()) {
                input.remove(i, 1);
                if (i < pos)
                    --pos;
            }
        }
        // Counted after the blanks are gone, so "1 2 3" is three characters.
        if (static_cast<std::size_t>(input.size()) > length_)
            return Invalid;
        // An empty text passes both checks, so an edit may be cleared.
        if (!std::all_of(input.begin(), input.end(), isAsciiDigit))
            return Invalid;
        return Acceptable;
    }

private:
    std::size_t length_;
};

// Return on the main keyboard and Enter on the keypad both count.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

int handlerKey(int qtKey)
{
    if (isEnter(qtKey))
        return kEnterKey;
    return qtKey == Qt::Key_F1 ? kF1Key : 0;
}

// Every label of the form is 13 pixels high; the caller gives its place and width.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(left, top, width, 13);
    return label;
}

// The labels over the picture start empty, centred, in an 11-pixel font, black on an opaque grey
// fill that covers the picture beneath; showState fills their texts.
QLabel* makePictureLabel(QWidget* parent, const LabelPlace& place, int width)
{
    QLabel* label = makeLabel(parent, place.name, QString(), place.left, place.top, width);
    label->setAlignment(Qt::AlignCenter);
    QFont small = label->font();
    small.setPixelSize(11);
    label->setFont(small);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

QToolButton* makeToolButton(QWidget* parent, const char* name, const QString& text, QRect geometry, bool checkable)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setGeometry(geometry);
    button->setCheckable(checkable);
    if (checkable) {
        // The button that is down must show it plainly, as a sunken speed button does.
        button->setStyleSheet("QToolButton { border: 1px solid #8a8a8a; border-radius: 2px; background: #f4f4f4; }"
                              "QToolButton:checked { border: 2px inset #6a6a6a; background: #c4c4c4; }"
                              "QToolButton:disabled { color: #9a9a9a; }");
    }
    // Speed buttons never take the focus, so a volume edit keeps it while they are clicked.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

// MSWindowsFixedSizeDialogHint together with the fixed size set in buildForm keeps the window from
// being resized.
QuickEntryDialog::QuickEntryDialog()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , state_(*this)
{
    setObjectName("Qentry");
    // The same caption in both builds, the program's title.
    setWindowTitle(qs(quickwords::kCaption));
    // buildForm must run first: initialize ends in showState, which writes to every widget
    // buildForm makes.
    buildForm();
    initialize();
}

QuickEntryDialog::~QuickEntryDialog() = default;

void QuickEntryDialog::buildForm()
{
    // Every control below is placed in pixels on this fixed size, with a 12-pixel font.
    setFixedSize(430, 546);
    move(286, 126);
    QFont formFont = font();
    formFont.setPixelSize(12);
    setFont(formFont);

    // The navy shape under the picture shows below its last row.
    auto* Shape1 = new QWidget(this);
    // Made before Image1, so as the earlier sibling it is painted beneath it.
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(kPictureLeft, kPictureTop, kPictureSize, kPictureSize);
    Shape1->setAutoFillBackground(true);
    QPalette navy = Shape1->palette();
    navy.setColor(QPalette::Window, QColor(kNavy.red, kNavy.green, kNavy.blue));
    Shape1->setPalette(navy);

    // The picture is given the state; its presses and releases are forwarded, and only a release
    // refreshes the widgets.
    Image1 = new QuickEntryPicture(state_, this);
    Image1->setGeometry(kPictureLeft, kPictureTop, kPictureSize, kPictureControlHeight);
    Image1->onMouseDown = [this](Qt::MouseButton button, int x, int y) { pictureMouseDown(button, x, y); };
    Image1->onMouseUp = [this](Qt::MouseButton button, int x, int y) { pictureMouseUp(button, x, y); };

    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setGeometry(188, 186, 49, 49);
    Image2->setPixmap(compassPicture());

    // laneGlyph counts approaches and types from 1, the array from 0; every approach's glyphs are
    // made once here and showState picks a row by glyphSet.
    for (int q = 1; q <= kQuickApproaches; ++q)
        for (int t = 1; t <= kLaneTypes; ++t)
            laneGlyphs_[static_cast<std::size_t>(q - 1)][static_cast<std::size_t>(t - 1)] = QIcon(laneGlyph(q, t));

    // Lane-type buttons are plain, not checkable and in no group: a click only sends its type, and
    // the state decides what changes.
    for (int i = 0; i < kLaneTypes; ++i) {
        const QByteArray name = "sb" + QByteArray::number(i + 1);
        QToolButton* button = makeToolButton(this, name.constData(), QString(), QRect(80 + 40 * i, 416, 30, 30), false);
        button->setIconSize(QSize(16, 16));
        // sb1 to sb7 stand for lane types 1 to 7.
        connect(button, &QToolButton::clicked, this, [this, i] { chooseLaneType(i + 1); });
        laneTypeButtons_[static_cast<std::size_t>(i)] = button;
    }

    // A QButtonGroup is exclusive by default, so checking one approach button unchecks the others.
    approachGroup_ = new QButtonGroup(this);
    struct ApproachButton {
        const char* name;
        const char* text;
        QRect geometry;
        int approach;
    };
    // showState checks approachButtons_[a] when approachDown is a + 1, so this order must follow
    // the approach numbers.
    const ApproachButton approaches[] = {
        {"nsb", quickwords::kNorthbound, QRect(193, 240, 41, 22), kNorthbound},
        {"wsb", quickwords::kWestbound, QRect(238, 200, 41, 22), kWestbound},
        {"ssb", quickwords::kSouthbound, QRect(193, 160, 41, 22), kSouthbound},
        {"esb", quickwords::kEastbound, QRect(148, 200, 41, 22), kEastbound},
    };
    for (std::size_t a = 0; a < kQuickApproaches; ++a) {
        const ApproachButton& entry = approaches[a];
        QToolButton* button = makeToolButton(this, entry.name, qs(entry.text), entry.geometry, true);
        approachGroup_->addButton(button);
        connect(button, &QToolButton::clicked, this, [this, approach = entry.approach] { pressApproach(approach); });
        approachButtons_[a] = button;
    }

    // A second exclusive group: major and minor road are one choice, and showState checks
    // whichever majorDown names.
    roadClassGroup_ = new QButtonGroup(this);
    sbtn_major = makeToolButton(this, "sbtn_major", qs(quickwords::kMajorRoad), QRect(160, 8, 57, 22), true);
    sbtn_minor = makeToolButton(this, "sbtn_minor", qs(quickwords::kMinorRoad), QRect(216, 8, 57, 22), true);
    roadClassGroup_->addButton(sbtn_major);
    roadClassGroup_->addButton(sbtn_minor);
    connect(sbtn_major, &QToolButton::clicked, this, &QuickEntryDialog::pressMajorRoad);
    connect(sbtn_minor, &QToolButton::clicked, this, &QuickEntryDialog::pressMinorRoad);

    makeLabel(this, "lab1", qs(quickwords::kLeftCaption), 96, 456, 33);
    makeLabel(this, "lab2", qs(quickwords::kThroughCaption), 176, 456, 33);
    makeLabel(this, "lab3", qs(quickwords::kRightCaption), 256, 456, 33);
    makeLabel(this, "lab4", qs(quickwords::kPedestrianCaption), 336, 456, 33);
    makeLabel(this, "lab5", qs(quickwords::kVolumeCaption), 40, 472, 33);

    // Indexed by movement, each edit under its caption lab1 to lab4.
    const char* editNames[] = {"medt_ltu", "medt_stu", "medt_rtu", "medt_ptu"};
    const int editLefts[] = {72, 152, 232, 312};
    for (std::size_t m = 0; m < kQuickMovements; ++m) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(editNames[m]);
        bool pedestrians = m == kPedestrians;
        edit->setGeometry(editLefts[m], 472, pedestrians ? 71 : 72, 21);
        // The validator is parented to the edit, so it goes when the edit does.
        edit->setValidator(new VolumeValidator(longestVolumeText(static_cast<int>(m)), edit));
        // What the validator refuses beeps, whichever way it came; the dialog's own texts do not.
        connect(edit, &QLineEdit::inputRejected, this, [this] {
            if (!settingWidgets_)
                beep(Beep::Stop);
        });
        // An open edit has the window colour, a closed one the button face.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Active, QPalette::Button));
        edit->setPalette(palette);
        // The dialog sees the edit's keys and focus loss first; see eventFilter.
        edit->installEventFilter(this);
        // Each accepted change is passed on at once, so the state holds the edit's text before
        // Enter or leaving commits it; changes showState makes are held back by settingWidgets_.
        connect(edit, &QLineEdit::textChanged, this, [this, m](const QString& text) {
            if (!settingWidgets_)
                state_.setEditText(static_cast<int>(m), text.toStdString());
        });
        volumeEdits_[m] = edit;
    }

    // Push buttons get the filter too, so F1 opens the help of each.
    auto makePushButton = [this](const char* name, const char* text, int left) {
        auto* button = new QPushButton(qs(text), this);
        button->setObjectName(name);
        button->setGeometry(left, 512, 75, 25);
        button->installEventFilter(this);
        return button;
    };
    btn_clear = makePushButton("btn_clear", quickwords::kClear, 96);
    bt_ok = makePushButton("bt_ok", quickwords::kOk, 184);
    bt_cel = makePushButton("bt_cel", quickwords::kCancel, 272);
    connect(btn_clear, &QPushButton::clicked, this, &QuickEntryDialog::clearEntries);
    connect(bt_ok, &QPushButton::clicked, this, &QuickEntryDialog::acceptEntries);
    connect(bt_cel, &QPushButton::clicked, this, &QuickEntryDialog::cancelEntries);

    for (std::size_t a = 0; a < kQuickApproaches; ++a) {
        for (std::size_t m = 0; m < kQuickMovements; ++m) {
            volumeLabels_[a][m] = makePictureLabel(this, kVolumeLabels[a][m], 38);
            nameLabels_[a][m] = makePictureLabel(this, kNameLabels[a][m], kNameLabelWidths[a]);
        }
    }

    // Tab order: OK, Cancel, the first three edits, Clear, then the pedestrian edit.
    setTabOrder(bt_ok, bt_cel);
    setTabOrder(bt_cel, volumeEdits_[0]);
    setTabOrder(volumeEdits_[0], volumeEdits_[1]);
    setTabOrder(volumeEdits_[1], volumeEdits_[2]);
    setTabOrder(volumeEdits_[2], btn_clear);
    setTabOrder(btn_clear, volumeEdits_[3]);
}

void QuickEntryDialog::initialize()
{
    // The help file is looked for beside the executable.
    helpFilePath_ = QCoreApplication::applicationDirPath() + "/PLOXE2001HELP.chm";
    // The state is set up first; showState then brings every widget in line with it.
    state_.initialize();
    showState();
}

void QuickEntryDialog::showEvent(QShowEvent* event)
{
    // Only a show the program asks for resets the entry; one from the window system, such as a
    // restore, keeps what is on screen.
    if (!event->spontaneous()) {
        prepareShowing();
        // Each showing starts on the first control of the tab order, as the form does.
        settingWidgets_ = true;
        // Moving the focus here may take it from a volume edit; with settingWidgets_ raised, that
        // focus loss does not commit.
        bt_ok->setFocus(Qt::OtherFocusReason);
        settingWidgets_ = false;
    }
    QDialog::showEvent(event);
}

void QuickEntryDialog::prepareShowing()
{
    // The state's own preparation runs first so the widgets show what it sets for this showing.
    state_.prepareShowing();
    showState();
}

void QuickEntryDialog::showState()
{
    const QuickEntryControls& c = state_.controls();
    // Raised for the whole copy: setText and setChecked raise signals, and disabling a focused
    // edit makes it lose the focus, none of which may count as input.
    settingWidgets_ = true;
    for (std::size_t a = 0; a < kQuickApproaches; ++a)
        approachButtons_[a]->setChecked(static_cast<int>(a) + 1 == c.approachDown);
    for (std::size_t i = 0; i < kLaneTypes; ++i) {
        // glyphSet counts from 1, so it must lie between 1 and the number of approaches.
        laneTypeButtons_[i]->setIcon(laneGlyphs_[static_cast<std::size_t>(c.glyphSet - 1)][i]);
        laneTypeButtons_[i]->setEnabled(c.typeEnabled[i]);
    }
    (c.majorDown ? sbtn_major : sbtn_minor)->setChecked(true);
    sbtn_major->setEnabled(c.roadClassEnabled);
    sbtn_minor->setEnabled(c.roadClassEnabled);

    for (std::size_t m = 0; m < kQuickMovements; ++m) {
        QLineEdit* edit = volumeEdits_[m];
        const QString text = QString::fromStdString(c.editText[m]);
        if (edit->text() != text)
            edit->setText(text);
        edit->setEnabled(c.editEnabled[m]);
    }
    for (std::size_t a = 0; a < kQuickApproaches; ++a) {
        for (std::size_t m = 0; m < kQuickMovements; ++m) {
            volumeLabels_[a][m]->setText(QString::fromStdString(c.volumeLabel[a][m]));
            nameLabels_[a][m]->setText(QString::fromStdString(c.nameLabel[a][m]));
        }
    }
    settingWidgets_ = false;
    Image1->update();
}

void QuickEntryDialog::pressApproach(int approach)
{
    state_.pressApproach(approach);
    showState();
}

void QuickEntryDialog::chooseLaneType(int laneType)
{
    state_.chooseLaneType(laneType);
    showState();
}

void QuickEntryDialog::pictureMouseDown(Qt::MouseButton button, int x, int y)
{
    // A press only goes to the state; the widgets are refreshed on the release. Any button but the
    // left is passed as false.
    state_.pictureMouseDown(button == Qt::LeftButton, x, y);
}

void QuickEntryDialog::pictureMouseUp(Qt::MouseButton button, int x, int y)
{
    state_.pictureMouseUp(button == Qt::LeftButton, x, y);
    showState();
}

void QuickEntryDialog::volumeKey(int movement, int key)
{
    // Enter commits the edit's text to the state and refreshes the widgets; F1 only opens help;
    // any other code does nothing.
    if (key == kEnterKey) {
        state_.commitVolume(movement);
        showState();
    }
    if (key == kF1Key)
        help(kVolumeHelp);
}

void QuickEntryDialog::pressMajorRoad()
{
    state_.pressMajor();
    showState();
}

void QuickEntryDialog::pressMinorRoad()
{
    state_.pressMinor();
    showState();
}

void QuickEntryDialog::clearEntries()
{
    state_.clearEntries();
    showState();
}

void QuickEntryDialog::acceptEntries()
{
    state_.acceptEntries();
    showState();
    // accept() closes the dialog with the Accepted result after the state has taken the entries.
    accept();
}

void QuickEntryDialog::cancelEntries()
{
    // No showState: the dialog is closing, and the next showing starts from prepareShowing.
    state_.cancelEntries();
    reject();
}

void QuickEntryDialog::help(int context)
{
    HelpRequest request;
    request.helpFile = helpFilePath_ + ">Main";
    request.command = HelpRequest::Command::Context;
    request.context = context;
    platform().showHelp(request);
}

bool QuickEntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Finds the volume edit the event belongs to, if any; events of the push buttons fall through
    // to the F1 check below.
    for (std::size_t m = 0; m < kQuickMovements; ++m) {
        if (watched != volumeEdits_[m])
            continue;
        if (event->type() == QEvent::KeyPress) {
            // Only Enter and F1 are taken; other keys reach the edit and its validator.
            int key = handlerKey(static_cast<QKeyEvent*>(event)->key());
            if (key != 0) {
                volumeKey(static_cast<int>(m), key);
                return true;  // Enter commits here and never reaches the dialog's buttons
            }
        } else if (event->type() == QEvent::FocusOut && !settingWidgets_) {
            // Leaving for another control commits; a message box or another window taking over does not.
            Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Tab, a click elsewhere or a shortcut commits through the same Enter path, which
            // refreshes the widgets.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                volumeKey(static_cast<int>(m), kEnterKey);
        }
        // Focus events are never swallowed, so the edit itself still sees its focus loss.
        return QDialog::eventFilter(watched, event);
    }
    // Reached for the push buttons: F1 on any of them opens that button's help and is consumed;
    // other keys pass on.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (watched == btn_clear)
            help(kClearHelp);
        else if (watched == bt_ok)
            help(kOkHelp);
        else if (watched == bt_cel)
            help(kCancelHelp);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void QuickEntryDialog::beep(Beep kind)
{
    platform().beep(kind);
}

void QuickEntryDialog::warning(const std::string& text)
{
    // The dialog keeps its Chinese title in both builds.
    MessageRequest request;
    request.title = qs(quickwords::kWarningTitle);
    request.text = QString::fromStdString(text);
    request.icon = MessageIcon::Exclamation;
    request.buttons = MessageButtons::Ok;
    platform().showMessage(this, request);
}

}  // namespace kvq
