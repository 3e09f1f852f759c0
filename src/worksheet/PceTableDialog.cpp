/*
 * Shows the passenger-car-equivalent table in an editable grid and lets the user restore the
 * default table, save the edited one, or close the dialog. The table is read through loadPceTable
 * and shown as text by fillGrid. On save, the grid's texts are read back, checked by checkPceGrid,
 * written to the table the program reads, and shown again as stored. Closing searches for the
 * table file from the start-up working folder and PATH and records what it finds in the frame.
 * Keys pressed in the grid and in its in-place editors pass through eventFilter, where Return or
 * Enter sets edited_.
 */
#include "worksheet/PceTableDialog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "core/files/PceTableFile.h"
#include "core/texts/Language.h"
#include "core/texts/PceTexts.h"
#include "core/texts/WriteErrorTexts.h"
#include "frame/Frame.h"
#include "platform/Platform.h"

namespace kvq {

namespace {

namespace fs = std::filesystem;

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// The in-place editors report their keys to the dialog too, as the grid's own keys do.
class CellDelegate : public QStyledItemDelegate {
public:
    // keyWatcher is the object that receives the editors' key events; parent owns the delegate.
    CellDelegate(QObject* keyWatcher, QObject* parent)
        : QStyledItemDelegate(parent)
        , keyWatcher_(keyWatcher)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Every editor the base delegate creates gets the watcher's event filter, so keys typed
        // while editing reach it as well.
        if (editor)
            editor->installEventFilter(keyWatcher_);
        return editor;
    }

private:
    QObject* keyWatcher_;
};

// The fonts named by the form may be missing here, and a wider one must not cut the texts short.
QFont fitted(QFont font, const QStringList& texts, int width)
{
    // Measures each text with the font as it stands at that moment, so the loop below sees each
    // reduction.
    auto widest = [&] {
        int widest = 0;
        for (const QString& text : texts)
            widest = std::max(widest, QFontMetrics(font).horizontalAdvance(text));
        return widest;
    };
    // Shrinks the font one pixel at a time until the widest text fits or the size reaches 8. A
    // font sized in points has a pixelSize of -1 and comes back unchanged.
    while (font.pixelSize() > 8 && widest() > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

bool ownedByUserOrAdministrator(const fs::path& path)
{
    // A path whose status cannot be read counts as not owned.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    // Owned when its owner is the effective user or root, uid 0.
    return info.st_uid == ::geteuid() || info.st_uid == 0;
}

}  // namespace

PceTableDialog::PceTableDialog(Frame* frame)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , frame_(frame)
{
    setObjectName("pcuForm");
    // Left open, it must not keep the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    const PceTexts& t = *buildLanguage().pce;
    setWindowTitle(qs(t.caption));
    setFixedSize(350, 310);

    Label1 = new QLabel(qs(t.title), this);
    Label1->setObjectName("Label1");
    const PceTitleStyle& style = t.titleStyle;
    // Place, font and vertical alignment of the title all come from the language's title style, so
    // each build lays it out its own way.
    Label1->setGeometry(style.left, style.top, style.width, style.height);
    QFont font(qs(style.fontFamily));
    font.setPixelSize(style.pixelSize);
    font.setBold(style.bold);
    Label1->setFont(fitted(font, {Label1->text()}, style.width));
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 0, 64));
    Label1->setPalette(palette);
    Label1->setAlignment(Qt::AlignHCenter | (style.centredVertically ? Qt::AlignVCenter : Qt::AlignTop));

    sgr = new QTableWidget(kPceGridRows, kPceGridColumns, this);
    sgr->setObjectName("sgr");
    sgr->setGeometry(32, 64, 289, 177);
    sgr->verticalHeader()->hide();
    // Rows are fixed at 20 pixels and columns at 55; the header font is later fitted to that
    // 55-pixel width.
    sgr->verticalHeader()->setMinimumSectionSize(20);
    sgr->verticalHeader()->setDefaultSectionSize(20);
    sgr->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgr->horizontalHeader()->setMinimumSectionSize(55);
    sgr->horizontalHeader()->setDefaultSectionSize(55);
    sgr->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgr->horizontalHeader()->setFixedHeight(20);
    sgr->horizontalHeader()->setSectionsClickable(false);
    sgr->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // AnyKeyPressed lets typing in a selected cell start editing it at once.
    sgr->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                         QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The dialog is the key watcher, so its eventFilter sees the editors' keys; the grid owns the
    // delegate.
    sgr->setItemDelegate(new CellDelegate(this, sgr));
    sgr->setToolTip(qs(t.gridHint));
    // Catches keys pressed on the grid itself, outside any editor.
    sgr->installEventFilter(this);

    auto button = [this](const char* name, const std::string& caption, int left, int width) {
        auto* b = new QPushButton(qs(caption), this);
        b->setObjectName(name);
        b->setGeometry(left, 256, width, 25);
        // Enter belongs to the grid's editing; it must never press a button.
        b->setAutoDefault(false);
        return b;
    };
    btn_def = button("btn_def", t.defaultButton, 32, 81);
    btn_save = button("btn_save", t.saveButton, 144, 75);
    btn_close = button("btn_close", t.closeButton, 248, 75);
    // Tab moves from the grid to Save, then Close, then Default.
    setTabOrder(sgr, btn_save);
    setTabOrder(btn_save, btn_close);
    setTabOrder(btn_close, btn_def);

    connect(btn_def, &QPushButton::clicked, this, &PceTableDialog::restoreDefaults);
    connect(btn_save, &QPushButton::clicked, this, &PceTableDialog::saveTable);
    connect(btn_close, &QPushButton::clicked, this, &PceTableDialog::closeTable);

    // The grid is filled last, once the buttons and the delegate exist.
    fillFromCurrentTable();
}

PceTableDialog::~PceTableDialog() = default;

void PceTableDialog::fillFromCurrentTable()
{
    // Clears the Enter flag, since the grid is about to hold the stored table again.
    edited_ = 0;
    const PceTexts& t = *buildLanguage().pce;
    QStringList headers;
    for (const std::string& header : t.headers)
        headers << qs(header);
    sgr->setHorizontalHeaderLabels(headers);
    QFont headerFont = sgr->horizontalHeader()->font();
    // The header font gets an explicit pixel size first, so that fitted can shrink it; 8 pixels of
    // each 55-pixel column are left as padding.
    headerFont.setPixelSize(QFontInfo(headerFont).pixelSize());
    constexpr int kHeaderPadding = 8;
    sgr->horizontalHeader()->setFont(fitted(headerFont, headers, 55 - kHeaderPadding));
    // Kind 1 reads the current table; any other kind reads the default one.
    pceTable_ = readPceTable(1);
    fillGrid();
}

LookupTable PceTableDialog::readPceTable(int kind)
{
    PceLoading loading =
        loadPceTable(frame_->dataFilePaths(), kind == 1 ? PceSource::Current : PceSource::Default, buildLanguage());
    // Loading notices go to the dialog while it is shown, and to the main window otherwise.
    for (const Notice& notice : loading.notices)
        showNotice(messageParent(), notice);
    return std::move(loading.table);
}

void PceTableDialog::fillGrid()
{
    // A new item for every cell replaces whatever the grid held, edits included.
    const PceGrid texts = pceGridTexts(pceTable_);
    for (int row = 0; row < kPceGridRows; ++row)
        for (int column = 0; column < kPceGridColumns; ++column)
            sgr->setItem(row, column, new QTableWidgetItem(qs(texts[row][column])));
}

PceGrid PceTableDialog::gridTexts() const
{
    PceGrid texts;
    for (int row = 0; row < kPceGridRows; ++row)
        for (int column = 0; column < kPceGridColumns; ++column)
            if (const QTableWidgetItem* item = sgr->item(row, column))
                texts[row][column] = item->text().toStdString();
    return texts;
}

void PceTableDialog::restoreDefaults()
{
    pceTable_ = readPceTable(0);
    fillGrid();
}

void PceTableDialog::saveTable()
{
    const Language& language = buildLanguage();
    // A cell that is not a number gets the application's stop box, and any other problem gets an
    // error notice; in both cases nothing is written.
    const PceGridCheck check = checkPceGrid(gridTexts());
    if (check.problem == PceGridProblem::NotANumber) {
        // The conversion error comes in the application's standard error box.
        MessageRequest request;
        request.title = qs(language.appTitle);
        request.text = qs(pceGridMessage(check, *language.pce));
        request.icon = MessageIcon::Stop;
        platform().showMessage(this, request);
        return;
    }
    if (check.problem != PceGridProblem::None) {
        showNotice(this, {NoticeKind::Error, pceGridMessage(check, *language.pce), Beep::Stop});
        return;
    }

    // Into the table the program reads, not the folder the user last browsed.
    const SaveResult saved = saveCurrentPceTable(frame_->dataFilePaths(), check.cells);
    std::string path = currentPceTableFile(frame_->dataFilePaths());
    // When no current table file is known, the message names the standard PCE table file.
    if (path.empty())
        path = tableFileName(TableKind::Pce);
    const std::string message = saveOutcomeMessage(saved, path, *language.writeErrors, language.pce->cannotWrite,
                                                   language.pce->savedNotFlushed);
    // On failure, the table in memory and the grid both stay as edited.
    if (saved.state == SaveState::Failed) {
        showNotice(this, {NoticeKind::Error, message, Beep::Stop});
        return;
    }
    // The checked table becomes the dialog's table only after the file was written.
    pceTable_ = check.table;
    // The grid shows what the file holds.
    for (int row = 0; row < kPceGridRows; ++row)
        for (int column = 0; column < kPceGridColumns; ++column)
            if (QTableWidgetItem* item = sgr->item(row, column))
                item->setText(qs(check.cells[row][column]));

    // A save that is not flushed returns after its warning, so the saved notice appears only after
    // a full save.
    if (saved.state == SaveState::NotFlushed) {
        // Saved: the one message says so, and that it may not be safe on disk yet.
        showNotice(this, {NoticeKind::Warning, message, Beep::Exclamation});
        return;
    }
    MessageRequest notice;
    notice.title = qs(language.pce->savedNoticeTitle);
    notice.text = qs(language.pce->savedNotice);
    notice.icon = MessageIcon::Exclamation;
    platform().showMessage(this, notice);
}

void PceTableDialog::closeTable()
{
    // The search starts where the program reads and saves the table, the start-up's working
    // folder, so that it finds the table just saved rather than one where the user browsed.
    const fs::path work = frame_->dataFilePaths().workFolder;
    const QByteArray searchPath = qgetenv("PATH");
    // ownedByUserOrAdministrator is handed to the search as its test of a candidate. A path that
    // is found is recorded both as the frame's shown path and in the data file paths; otherwise
    // both stay as they were.
    if (auto found = findPceTableFile(work, searchPath.toStdString(), ownedByUserOrAdministrator)) {
        frame_->setFoundPath(qs(*found));
        frame_->dataFilePaths()[DataFilePaths::PceTable] = *found;
    }
    // Closing only hides the dialog, so the object and its grid remain for the next showing.
    hide();
}

void PceTableDialog::gridKeyPressed(int key)
{
    // Any other key leaves edited_ as it is; only fillFromCurrentTable clears it.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        edited_ = 1;
}

bool PceTableDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        gridKeyPressed(static_cast<QKeyEvent*>(event)->key());
    // The event is never consumed here, so the grid and its editors still handle every key.
    return QDialog::eventFilter(watched, event);
}

void PceTableDialog::showFor(WorksheetKind opener)
{
    show();
    // Stores the opener as the integer value of its WorksheetKind.
    openerKind_ = static_cast<int>(opener);
}

void PceTableDialog::setVisible(bool visible)
{
    // Centred over the main window only when going from hidden to shown, so a dialog that is
    // already open keeps its place.
    if (visible && !isVisible() && frame_) {
        QRect placed(QPoint(), size());
        placed.moveCenter(frame_->widget()->geometry().center());
        move(placed.topLeft());
    }
    QDialog::setVisible(visible);
    if (visible) {
        // Every showing, including one of a dialog already open, brings it to the front and
        // activates it.
        raise();
        activateWindow();
    }
}

QWidget* PceTableDialog::messageParent()
{
    // Messages belong to the dialog only while it is visible, so a notice from a load done while
    // it is hidden goes to the main window.
    return isVisible() ? static_cast<QWidget*>(this) : frame_->widget();
}

}  // namespace kvq
