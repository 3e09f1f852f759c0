// The toolkit's file dialog as the open and save commands set it up.
#include <QAbstractProxyModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

#include <memory>

#include "TestMain.h"
#include "core/texts/FrameTexts.h"
#include "core/texts/Language.h"
#include "platform/BuildLocale.h"
#include "platform/FileDialogWatcher.h"
#include "platform/FileListFitter.h"
#include "platform/FileListModel.h"
#include "platform/QtPlatform.h"

using namespace kvq;

namespace {

// The names the dialog's list shows.
QStringList listed(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QListView*>("listView");
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

const QDateTime early(QDate(2026, 1, 1), QTime(1, 5));   // "2026/1/1 上午1:05"
const QDateTime late(QDate(2026, 12, 31), QTime(23, 59));  // "2026/12/31 下午11:59", wider

// A file of `size` bytes, last changed `modified`.
void touch(const QString& folder, const QString& name, const QDateTime& modified = early, int size = 0)
{
    QFile file(QDir(folder).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(QByteArray(size, 'x')), qint64(size));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}
void touch(const QTemporaryDir& folder, const QString& name, const QDateTime& modified = early, int size = 0)
{
    touch(folder.path(), name, modified, size);
}

// A folder made the current one while this lives, as the program's working folder is.
struct CurrentFolder {
    explicit CurrentFolder(const QString& folder)
        : previous(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~CurrentFolder() { QDir::setCurrent(previous); }
    const QString previous;
};

// Whether a spy on the file system model's reads saw `folder` read.
bool hasRead(const QSignalSpy& reads, const QString& folder)
{
    for (const QList<QVariant>& read : reads)
        if (QDir(read.value(0).toString()) == QDir(folder))
            return true;
    return false;
}

// Enough files, changed late, that no list on the screen shows them all: the folder's list scrolls.
void fillPastTheList(const QString& folder)
{
    for (int file = 1; file <= 60; ++file) {
        QFile reading(QDir(folder).filePath(QString("count %1.txt").arg(file, 2, 10, QLatin1Char('0'))));
        QVERIFY(reading.open(QIODevice::WriteOnly));
        QVERIFY(reading.setFileTime(late, QFileDevice::FileModificationTime));
    }
}

// The widths of a header's columns.
QList<int> widths(const QHeaderView& header)
{
    QList<int> sizes;
    for (int column = 0; column < header.count(); ++column)
        sizes << header.sectionSize(column);
    return sizes;
}

// An open dialog on a folder that holds "notes.txt" (changed early), or on another folder,
// shown, its list fitted to the folder once, with what a test watches of it. The dialog's filters
// are "All Files (*)" and "Text Files (*.txt)".
struct FittedDialog {
    QTemporaryDir folder;
    std::unique_ptr<QFileDialog> dialog;
    QTreeView* view = nullptr;
    QHeaderView* header = nullptr;
    std::unique_ptr<QSignalSpy> fits;   // each fitting of the columns
    std::unique_ptr<QSignalSpy> reads;  // each reading of a folder

    void show(const QString& start = QString())
    {
        touch(folder, "notes.txt");
        FileDialogRequest request;
        request.directory = start.isEmpty() ? folder.path() : start;
        request.filters = {"All Files (*)", "Text Files (*.txt)"};
        show(makeFileDialog(nullptr, request, false));
    }

    // Shows a dialog made elsewhere.
    void show(std::unique_ptr<QFileDialog> made)
    {
        dialog = std::move(made);
        // One the toolkit makes by itself is set up as it shows.
        if (!dialog->findChild<FileListFitter*>())
            dialog->show();
        view = dialog->findChild<QTreeView*>();
        auto* fitter = dialog->findChild<FileListFitter*>();
        QVERIFY(view && fitter);
        header = view->header();
        fits = std::make_unique<QSignalSpy>(fitter, &FileListFitter::fitted);
        auto* files = qobject_cast<QFileSystemModel*>(qobject_cast<QAbstractProxyModel*>(view->model())->sourceModel());
        QVERIFY(files);
        reads = std::make_unique<QSignalSpy>(files, &QFileSystemModel::directoryLoaded);
        dialog->show();
        // Active, as a dialog that opens is: the keys the user types go to it.
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QTRY_COMPARE(fits->count(), 1);
    }

    bool lists(const QString& name) const
    {
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            if (view->model()->index(row, 0, view->rootIndex()).data().toString() == name)
                return true;
        return false;
    }

    // A file comes (or goes) as another program writes (or deletes) it, and the dialog has read
    // the folder again and settled.
    void fileComes(const QString& name)
    {
        reads->clear();
        touch(folder, name);
        QTRY_VERIFY(lists(name) && !reads->isEmpty());
        QCoreApplication::processEvents();
    }
    void fileGoes(const QString& name)
    {
        reads->clear();
        QVERIFY(QFile::remove(folder.filePath(name)));
        QTRY_VERIFY(!lists(name) && !reads->isEmpty());
        QCoreApplication::processEvents();
    }

    // The user chooses a filter in the list of file types.
    void chooseFilter(int index)
    {
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        types->setCurrentIndex(index);
        emit types->activated(index);
        emit types->textActivated(types->itemText(index));
    }

    // The user lists another folder.
    void list(const QTemporaryDir& other)
    {
        const qsizetype before = fits->count();
        dialog->setDirectory(other.path());
        QTRY_COMPARE(fits->count(), before + 1);
    }

    // The width the texts of a column want.
    int wanted(int column) const
    {
        const QAbstractItemView* items = view;
        return std::max(items->sizeHintForColumn(column), header->sectionSizeHint(column));
    }

    // The user drags a column's right edge with the mouse, the program running meanwhile.
    void dragColumn(int column, int width)
    {
        QWidget* handles = header->viewport();
        const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
        const int y = handles->height() / 2;
        QTest::mousePress(handles, Qt::LeftButton, {}, QPoint(edge, y));
        QTest::mouseMove(handles, QPoint(edge - (header->sectionSize(column) - width), y));
        QCoreApplication::processEvents();
        QTest::mouseRelease(handles, Qt::LeftButton, {}, QPoint(edge - (header->sectionSize(column) - width), y));
    }

    // Every column shows whole, the names as far as the screen allows, and all in sight.
    void showsEveryColumnWhole() const
    {
        for (int column : {FileListModel::SizeColumn, FileListModel::TypeColumn, FileListModel::DateColumn})
            QVERIFY2(header->sectionSize(column) >= wanted(column), qPrintable(QString("column %1: %2 of %3")
                                                                                   .arg(column)
                                                                                   .arg(header->sectionSize(column))
                                                                                   .arg(wanted(column))));
        QVERIFY(header->sectionSize(FileListModel::NameColumn) >= wanted(FileListModel::NameColumn) ||
                dialog->frameGeometry().width() >= dialog->screen()->availableGeometry().width());
        QVERIFY2(header->length() <= view->viewport()->width(),
                 qPrintable(QString("%1 wide in %2").arg(header->length()).arg(view->viewport()->width())));
    }

    // The columns' widths add up to the list's exactly: no strip of the list is left beside them.
    void fillsTheList() const
    {
        int columns = 0;
        for (int column = 0; column < header->count(); ++column)
            columns += header->isSectionHidden(column) ? 0 : header->sectionSize(column);
        QVERIFY2(columns == view->viewport()->width(),
                 qPrintable(QString("columns %1 wide in a list %2 wide").arg(columns).arg(view->viewport()->width())));
    }

    // The user double-clicks a folder in the list, scrolled to it.
    void doubleClick(const QString& name)
    {
        QModelIndex item;
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            if (view->model()->index(row, 0, view->rootIndex()).data().toString() == name)
                item = view->model()->index(row, 0, view->rootIndex());
        QVERIFY(item.isValid());
        view->scrollTo(item);
        const QPoint at = view->visualRect(item).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    // The user right-clicks a column's edge: the header's menu of columns opens on the press and
    // takes the release, and the user closes it. True once the menu has shown.
    bool useHeaderMenu(int column)
    {
        QWidget* handles = header->viewport();
        const QPoint edge(header->sectionViewportPosition(column) + header->sectionSize(column) - 1,
                          handles->height() / 2);
        bool shown = false;
        QTimer menuOpen;
        menuOpen.setInterval(0);
        QObject::connect(&menuOpen, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            menuOpen.stop();
            shown = true;
            QTest::mouseRelease(menu, Qt::RightButton, {}, menu->rect().center());
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        menuOpen.start();
        QTest::mousePress(handles, Qt::RightButton, {}, edge);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, edge, handles->mapToGlobal(edge));
        QCoreApplication::sendEvent(handles, &menu);
        return shown && !QApplication::activePopupWidget();
    }
};

// How the user reaches a folder.
enum class Way { DoubleClicked, Typed, TypedWithoutSlash, Pasted, LookIn, Back, AltUp, Sidebar };

// Which folder holds more files than the list shows.
enum class Scrolls { Neither, Reached, Left };

// What changes a column's width before the next listing.
enum class WidthChange { DialogResized, TypeDragged, DateDragged };

// The folders of a dialog's folder for reaching "reports" in it: the dialog opens inside it ("older")
// to go up, in it to go into "older" and back, and above it to go into it.
struct ReportFolders {
    ReportFolders(const FittedDialog& shown, Way way)
    {
        const QDir top(shown.folder.path());
        top.mkpath("reports/older");
        reports = top.filePath("reports");
        older = top.filePath("reports/older");
        const bool fromInside = way == Way::LookIn || way == Way::AltUp || way == Way::Back;
        start = way == Way::Back ? reports : fromInside ? older : top.path();
    }
    QString reports;
    QString older;
    QString start;  // the folder the dialog opens on
};

// The user reaches `folder`, named "reports", the way given: a double-click in the folder above
// it, its path typed or pasted, the look-in list or Alt+Up from a folder inside it, Back to it, or
// the sidebar's first place.
void reach(FittedDialog& shown, Way way, const QString& folder)
{
    auto* name = shown.dialog->findChild<QLineEdit*>("fileNameEdit");
    shown.reads->clear();
    switch (way) {
    case Way::DoubleClicked: shown.doubleClick("reports"); break;
    case Way::Typed:
    case Way::TypedWithoutSlash:
    case Way::Pasted:
        name->setFocus();
        if (way == Way::Pasted) {
            QApplication::clipboard()->setText(folder + "/");
            QTest::keySequence(name, QKeySequence::Paste);
        } else {
            QTest::keyClicks(name, way == Way::Typed ? folder + "/" : folder);
        }
        // The field completes names in the folder, and so reads it, while the user goes on.
        if (way != Way::TypedWithoutSlash)
            QTRY_VERIFY(hasRead(*shown.reads, folder));
        QTest::keyClick(name, Qt::Key_Return);
        break;
    case Way::LookIn: {
        // It lists the folders above the one shown when it opens.
        auto* lookIn = shown.dialog->findChild<QComboBox*>("lookInCombo");
        lookIn->showPopup();
        const int item = lookIn->findText(QDir::toNativeSeparators(folder));
        QVERIFY2(item >= 0, "the look-in list lacks the folder above");
        QAbstractItemView* items = lookIn->view();
        const QPoint at = items->visualRect(lookIn->model()->index(item, lookIn->modelColumn())).center();
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, at);
        break;
    }
    case Way::Back: shown.dialog->findChild<QToolButton*>("backButton")->click(); break;
    case Way::AltUp: QTest::keyClick(shown.view, Qt::Key_Up, Qt::AltModifier); break;
    case Way::Sidebar: {
        auto* sidebar = shown.dialog->findChild<QListView*>("sidebar");
        const QModelIndex item = sidebar->model()->index(0, 0);
        QTest::mouseClick(sidebar->viewport(), Qt::LeftButton, {}, sidebar->visualRect(item).center());
        break;
    }
    }
    QTRY_COMPARE(QDir(shown.dialog->directory()), QDir(folder));
}

}  // namespace

Q_DECLARE_METATYPE(WidthChange)
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Scrolls)

class FileDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Dates as the Chinese build writes them, the wider of the two builds'.
    void initTestCase() { setBuildLocale(chineseLanguage()); }

    // Each dialog as on a first start: the toolkit keeps the last one's column widths.
    void init() { QSettings(QSettings::UserScope, "QtProject").remove("FileDialog"); }
    void cleanup() { setBuildLocale(chineseLanguage()); }

    void filtersOfTheProjectDialogs()
    {
        const QStringList filters = fileDialogFilters(chineseLanguage().frame->openFilter);
        QCOMPARE(filters, (QStringList{"KovertabIntersection Files (*.KVQ)", "Text Files (*.txt)", "All Files (*)"}));
        QCOMPARE(fileDialogFilters("Pages|*.htm *.*"), QStringList{"Pages (*.htm *)"});
        QCOMPARE(fileDialogFilters("Backups|*.*~"), QStringList{"Backups (*.*~)"});
    }

    void openDialogProposesProjectsAndShowsAllFiles()
    {
        QTemporaryDir folder;
        for (const char* name : {"a.KVQ", "b.kvq", "notes.txt", "README"}) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        FileDialogRequest request;
        request.directory = folder.path();
        request.proposedName = "*.KVQ";
        request.filters = fileDialogFilters(chineseLanguage().frame->openFilter);
        request.defaultSuffix = "KVQ";
        auto dialog = makeFileDialog(nullptr, request, false);
        dialog->show();
        QCOMPARE(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), QString("*.KVQ"));
        // The dialog matches without regard to case, as the desktop's do; Open refuses "b.kvq" itself.
        QTRY_COMPARE(listed(*dialog), (QStringList{"a.KVQ", "b.kvq"}));
        dialog->selectNameFilter(request.filters.last());
        QTRY_COMPARE(listed(*dialog), (QStringList{"README", "a.KVQ", "b.kvq", "notes.txt"}));
    }

    // A name typed without an extension takes the chosen filter's: a report exported "as PDF"
    // must not end in ".htm". A project's save keeps its suffix whatever the filter.
    void exportSuffixFollowsTheChosenFilter_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("follows");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("zh, page") << false << true << 0 << "htm";
        QTest::newRow("zh, PDF") << false << true << 1 << "pdf";
        QTest::newRow("en, PDF") << true << true << 1 << "pdf";
        QTest::newRow("en, PDF then page") << true << true << -1 << "htm";
        QTest::newRow("project, text filter") << false << false << 1 << "KVQ";
    }

    void exportSuffixFollowsTheChosenFilter()
    {
        QFETCH(bool, english);
        QFETCH(bool, follows);
        QFETCH(int, filter);
        QFETCH(QString, suffix);
        const FrameTexts& texts = *(english ? englishLanguage() : chineseLanguage()).frame;
        QTemporaryDir folder;
        FileDialogRequest request;
        request.directory = folder.path();
        request.filters = fileDialogFilters(follows ? texts.exportFilter : texts.saveFilter);
        request.defaultSuffix = follows ? "htm" : "KVQ";
        request.suffixFollowsFilter = follows;
        auto dialog = makeFileDialog(nullptr, request, true);
        dialog->show();
        // Chosen as a user chooses, in the list of file types.
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        const auto choose = [&](int index) {
            types->setCurrentIndex(index);
            emit types->activated(index);
            emit types->textActivated(types->itemText(index));
        };
        if (filter < 0) {
            choose(1);
            filter = 0;
        }
        choose(filter);
        QCOMPARE(dialog->defaultSuffix(), suffix);
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("report");
        QCOMPARE(dialog->selectedFiles(), QStringList{QDir(folder.path()).filePath("report." + suffix)});
    }

    // Sizes in the build's words: bytes as whole words, one byte in the singular, and larger
    // sizes as the toolkit writes them.
    void sizesInTheBuildsWords_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("sizes");  // of files of 0, 1, 2, 683, 1023, 1024 and 123456789 bytes
        const QString bytes = QString::fromUtf8(" 位元組");
        QTest::newRow("zh") << false
                            << QStringList{"0" + bytes, "1" + bytes, "2" + bytes, "683" + bytes, "1,023" + bytes,
                                           "1.00 KiB", "117.74 MiB"};
        QTest::newRow("en") << true
                            << QStringList{"0 bytes", "1 byte", "2 bytes", "683 bytes", "1,023 bytes", "1.00 KiB",
                                           "117.74 MiB"};
    }

    void sizesInTheBuildsWords()
    {
        QFETCH(bool, english);
        QFETCH(QStringList, sizes);
        setBuildLocale(english ? englishLanguage() : chineseLanguage());
        QTemporaryDir folder;
        QStringList names;
        for (qint64 size : {0, 1, 2, 683, 1023, 1024, 123456789}) {
            names << QString("%1 bytes.txt").arg(size, 9, 10, QLatin1Char('0'));
            QFile file(folder.filePath(names.last()));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(size));
        }
        QFileSystemModel files;
        FileListModel list;
        list.setSourceModel(&files);
        const QModelIndex root = list.mapFromSource(files.setRootPath(folder.path()));
        const auto listed = [&] {
            QStringList texts;
            for (const QString& name : names) {
                const QModelIndex file = list.mapFromSource(files.index(folder.filePath(name)));
                texts << list.index(file.row(), FileListModel::SizeColumn, root).data().toString();
            }
            return texts;
        };
        QTRY_COMPARE(listed(), sizes);
    }

    // The user narrows the dialog and a column: a file that appears later leaves both as the user
    // set them, and so does the next listing, which fits the other columns.
    void widthsTheUserSetStay()
    {
        FittedDialog shown;
        shown.show();
        // The window system resizes the dialog for its user.
        shown.dialog->windowHandle()->resize(500, shown.dialog->height());
        QTRY_COMPARE(shown.dialog->width(), 500);
        shown.dragColumn(FileListModel::TypeColumn, 30);
        QCOMPARE(shown.header->sectionSize(FileListModel::TypeColumn), 30);

        shown.fileComes("another file with a name long enough to want a wider column.txt");
        QCOMPARE(shown.header->sectionSize(FileListModel::TypeColumn), 30);
        QCOMPARE(shown.dialog->width(), 500);

        shown.chooseFilter(1);
        QTRY_COMPARE(shown.fits->count(), 2);
        QCOMPARE(shown.header->sectionSize(FileListModel::TypeColumn), 30);
        QCOMPARE(shown.dialog->width(), 500);
    }

    // A column counts as the user's only when the user drags its edge: a column that a resize of
    // the dialog widens, or that the list stretches along with the one dragged, is fitted to the
    // next listing's texts. This toolkit's list does not stretch its last column, the dates, to its
    // edge; a list that does is tried too. A right-click on the header before, which opens its
    // menu of columns, drags nothing.
    void nextListingFitsTheColumnsTheUserLeft_data()
    {
        QTest::addColumn<bool>("stretched");
        QTest::addColumn<bool>("headerMenu");
        QTest::addColumn<WidthChange>("change");
        QTest::addColumn<bool>("datesPinned");
        QTest::newRow("dialog resized") << false << false << WidthChange::DialogResized << false;
        QTest::newRow("dialog resized, dates stretched") << true << false << WidthChange::DialogResized << false;
        QTest::newRow("header menu, dialog resized, dates stretched")
            << true << true << WidthChange::DialogResized << false;
        QTest::newRow("type dragged") << false << false << WidthChange::TypeDragged << false;
        QTest::newRow("type dragged, dates stretched") << true << false << WidthChange::TypeDragged << false;
        QTest::newRow("dates dragged") << false << false << WidthChange::DateDragged << true;
        QTest::newRow("dates dragged, dates stretched") << true << false << WidthChange::DateDragged << true;
        QTest::newRow("header menu, dates dragged") << false << true << WidthChange::DateDragged << true;
    }

    void nextListingFitsTheColumnsTheUserLeft()
    {
        QFETCH(bool, stretched);
        QFETCH(bool, headerMenu);
        QFETCH(WidthChange, change);
        QFETCH(bool, datesPinned);
        const int type = FileListModel::TypeColumn;
        const int date = FileListModel::DateColumn;
        FittedDialog shown;
        shown.show();
        shown.header->setStretchLastSection(stretched);
        QCoreApplication::processEvents();
        if (headerMenu)
            QVERIFY(shown.useHeaderMenu(date));
        // By a few pixels only, so that the dates, stretched, still want more on the next listing.
        switch (change) {
        case WidthChange::DialogResized: {
            const int width = shown.dialog->width() + 6;
            shown.dialog->windowHandle()->resize(width, shown.dialog->height());
            QTRY_COMPARE(shown.dialog->width(), width);
            break;
        }
        case WidthChange::TypeDragged:
            shown.dragColumn(type, shown.header->sectionSize(type) - 6);
            break;
        case WidthChange::DateDragged:
            shown.dragColumn(date, shown.header->sectionSize(date) - 40);
            break;
        }
        QCoreApplication::processEvents();
        const int typeWidth = shown.header->sectionSize(type);
        const int dateWidth = shown.header->sectionSize(date);

        QTemporaryDir later;
        touch(later, "notes.txt", late);
        shown.list(later);
        QVERIFY2(shown.wanted(date) > dateWidth, qPrintable(QString("the later dates want %1, the column has %2")
                                                                 .arg(shown.wanted(date))
                                                                 .arg(dateWidth)));
        if (datesPinned)
            QCOMPARE(shown.header->sectionSize(date), dateWidth);
        else
            QVERIFY2(shown.header->sectionSize(date) >= shown.wanted(date),
                     qPrintable(QString("%1 of %2").arg(shown.header->sectionSize(date)).arg(shown.wanted(date))));
        if (change == WidthChange::TypeDragged)
            QCOMPARE(shown.header->sectionSize(type), typeWidth);
    }

    // A listing of short texts after long ones makes no column narrower.
    void nextListingNarrowsNoColumn()
    {
        FittedDialog shown;
        touch(shown.folder, "a report named at length, the way engineers name them, 2026 survey.txt", late, 123456);
        shown.show();
        QTemporaryDir shorter;
        touch(shorter, "a", early);
        const QList<int> before = widths(*shown.header);
        shown.list(shorter);
        QTRY_VERIFY(shown.lists("a"));
        const QList<int> after = widths(*shown.header);
        for (int column = 0; column < before.size(); ++column)
            QVERIFY2(after[column] >= before[column],
                     qPrintable(QString("column %1: %2, was %3").arg(column).arg(after[column]).arg(before[column])));
    }

    // The list fitted is the one that shows the program's model, whatever the toolkit names its
    // widgets.
    void listFoundByTheProgramsModel()
    {
        QTemporaryDir folder;
        touch(folder, "a report named at length, the way engineers name them, 2026 survey.txt");
        QFileDialog dialog(nullptr, QString(), folder.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        for (QObject* child : dialog.findChildren<QObject*>())
            child->setObjectName(QString());
        setUpFileList(dialog);
        auto* fitter = dialog.findChild<FileListFitter*>();
        auto* view = dialog.findChild<QTreeView*>();
        QVERIFY(fitter && view);
        QSignalSpy fits(fitter, &FileListFitter::fitted);
        const int names = view->header()->sectionSize(FileListModel::NameColumn);
        dialog.show();
        QTRY_COMPARE(fits.count(), 1);
        QVERIFY2(view->header()->sectionSize(FileListModel::NameColumn) > names,
                 qPrintable(QString("%1 wide").arg(view->header()->sectionSize(FileListModel::NameColumn))));
    }

    // Where no list shows the program's model, the dialog stays as the toolkit makes it.
    void dialogWithoutTheProgramsModelIsLeftAlone_data()
    {
        QTest::addColumn<bool>("anotherProxy");
        QTest::newRow("the toolkit's model") << false;
        QTest::newRow("another proxy model") << true;
    }

    void dialogWithoutTheProgramsModelIsLeftAlone()
    {
        QFETCH(bool, anotherProxy);
        QTemporaryDir folder;
        touch(folder, "notes.txt");
        QFileDialog dialog(nullptr, QString(), folder.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        if (anotherProxy)
            dialog.setProxyModel(new QIdentityProxyModel(&dialog));
        FileListFitter::attach(dialog);
        QVERIFY(!dialog.findChild<FileListFitter*>());
    }

    // A folder the user reaches is fitted however the user reaches it, as a double-clicked one
    // is: its file of 117 MiB with a long name shows whole. Its files come while the dialog lists
    // another folder. A column the user has dragged stays as the user left it. A folder of more
    // files than the list shows has a vertical scroll bar, which the columns leave room for, in
    // either build's dates; a folder that has none has the whole width of the list, whether the
    // folder left had one or not, as the folder inside has before Back leaves it.
    void folderReachedAnyWayIsFitted_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<bool>("typePinned");
        QTest::addColumn<Scrolls>("scrolls");
        QTest::addColumn<bool>("english");
        const Scrolls neither = Scrolls::Neither;
        QTest::newRow("double-clicked") << Way::DoubleClicked << false << neither << false;
        QTest::newRow("path typed") << Way::Typed << false << neither << false;
        QTest::newRow("path typed, type column dragged") << Way::Typed << true << neither << false;
        QTest::newRow("path typed without its last slash") << Way::TypedWithoutSlash << false << neither << false;
        QTest::newRow("path pasted") << Way::Pasted << false << neither << false;
        QTest::newRow("look-in list") << Way::LookIn << false << neither << false;
        QTest::newRow("back") << Way::Back << false << neither << false;
        QTest::newRow("alt+up") << Way::AltUp << false << neither << false;
        QTest::newRow("sidebar") << Way::Sidebar << false << neither << false;
        QTest::newRow("double-clicked, scrolls") << Way::DoubleClicked << false << Scrolls::Reached << false;
        QTest::newRow("double-clicked, scrolls, en") << Way::DoubleClicked << false << Scrolls::Reached << true;
        QTest::newRow("path typed, scrolls") << Way::Typed << false << Scrolls::Reached << false;
        QTest::newRow("path typed, type column dragged, scrolls, en") << Way::Typed << true << Scrolls::Reached << true;
        QTest::newRow("look-in list, scrolls, en") << Way::LookIn << false << Scrolls::Reached << true;
        QTest::newRow("back, scrolls") << Way::Back << false << Scrolls::Reached << false;
        QTest::newRow("sidebar, scrolls") << Way::Sidebar << false << Scrolls::Reached << false;
        QTest::newRow("double-clicked from a folder that scrolls")
            << Way::DoubleClicked << false << Scrolls::Left << false;
        QTest::newRow("alt+up from a folder that scrolls, en") << Way::AltUp << false << Scrolls::Left << true;
    }

    void folderReachedAnyWayIsFitted()
    {
        QFETCH(Way, way);
        QFETCH(bool, typePinned);
        QFETCH(Scrolls, scrolls);
        QFETCH(bool, english);
        if (english)
            setBuildLocale(englishLanguage());
        FittedDialog shown;
        const ReportFolders folders(shown, way);
        const QString& reports = folders.reports;
        const QString& start = folders.start;
        QVERIFY(QDir(folders.older).exists());
        if (scrolls == Scrolls::Reached)
            fillPastTheList(reports);
        if (scrolls == Scrolls::Left)
            fillPastTheList(start);
        shown.show(start);
        // A dialog that opens on a folder that scrolls is fitted beside its scroll bar too.
        QScrollBar* scrollBar = shown.view->verticalScrollBar();
        if (scrolls == Scrolls::Left) {
            QTRY_VERIFY(scrollBar->isVisible());
            shown.showsEveryColumnWhole();
            shown.fillsTheList();
            if (QTest::currentTestFailed())
                return;
        }
        if (way == Way::Sidebar)
            shown.dialog->setSidebarUrls({QUrl::fromLocalFile(reports)});
        if (way == Way::Back) {
            shown.doubleClick("older");
            QTRY_COMPARE(shown.fits->count(), 2);
            // Left for a folder that does not scroll and wants no wider a dialog, one that
            // scrolls gives the list its scroll bar's width back, and the columns take it.
            QTRY_VERIFY(!scrollBar->isVisible());
            shown.fillsTheList();
            if (QTest::currentTestFailed())
                return;
        }
        if (typePinned)
            shown.dragColumn(FileListModel::TypeColumn, 30);
        QFile survey(QDir(reports).filePath("survey of the morning peak at the four legs, all lanes, 2026.txt"));
        QVERIFY(survey.open(QIODevice::WriteOnly) && survey.resize(123456789));
        QVERIFY(survey.setFileTime(late, QFileDevice::FileModificationTime));
        survey.close();
        const qsizetype fits = shown.fits->count();
        const int width = shown.dialog->width();

        reach(shown, way, reports);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(shown.fits->count(), fits + 1);
        QVERIFY(shown.lists(survey.fileName().section('/', -1)));
        QVERIFY2(shown.dialog->width() > width,
                 qPrintable(QString("%1 wide, was %2").arg(shown.dialog->width()).arg(width)));
        // The list shows its scroll bar, or hides the one it had, a moment after it lists the folder.
        if (scrolls == Scrolls::Reached)
            QTRY_VERIFY(scrollBar->isVisible());
        else
            QTRY_VERIFY(!scrollBar->isVisible());
        if (typePinned) {
            QCOMPARE(shown.header->sectionSize(FileListModel::TypeColumn), 30);
            for (int column : {FileListModel::SizeColumn, FileListModel::DateColumn})
                QVERIFY(shown.header->sectionSize(column) >= shown.wanted(column));
        } else {
            shown.showsEveryColumnWhole();
        }
        // The dialog widened as far as its columns want and no further: none of the list's width is
        // kept for a scroll bar it does not have.
        QCOMPARE(shown.header->length(), shown.view->viewport()->width());
    }

    // A folder that scrolls, left for one that does not however the user leaves it, gives its
    // scroll bar's width back to the columns, in either build. The folder reached wants no wider a
    // dialog than the one left did, so no widening of the dialog hides a strip beside them.
    void leavingAFolderThatScrollsFillsTheList_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<bool>("english");
        QTest::newRow("double-clicked") << Way::DoubleClicked << false;
        QTest::newRow("path typed, en") << Way::Typed << true;
        QTest::newRow("path typed without its last slash") << Way::TypedWithoutSlash << false;
        QTest::newRow("path pasted") << Way::Pasted << false;
        QTest::newRow("look-in list, en") << Way::LookIn << true;
        QTest::newRow("back") << Way::Back << false;
        QTest::newRow("back, en") << Way::Back << true;
        QTest::newRow("alt+up") << Way::AltUp << false;
        QTest::newRow("sidebar, en") << Way::Sidebar << true;
    }

    void leavingAFolderThatScrollsFillsTheList()
    {
        QFETCH(Way, way);
        QFETCH(bool, english);
        if (english)
            setBuildLocale(englishLanguage());
        FittedDialog shown;
        const ReportFolders folders(shown, way);
        const QString& reports = folders.reports;
        const QString& start = folders.start;
        QVERIFY(QDir(folders.older).exists());
        const QString left = way == Way::Back ? folders.older : start;
        fillPastTheList(left);
        for (const QString& folder : {left, reports})
            touch(folder, "survey of the morning peak, all lanes, 2026.txt", late, 683);
        shown.show(start);
        if (way == Way::Sidebar)
            shown.dialog->setSidebarUrls({QUrl::fromLocalFile(reports)});
        if (way == Way::Back) {
            shown.doubleClick("older");
            QTRY_COMPARE(shown.fits->count(), 2);
        }
        QScrollBar* scrollBar = shown.view->verticalScrollBar();
        QTRY_VERIFY(scrollBar->isVisible());
        const qsizetype fits = shown.fits->count();
        const int width = shown.dialog->width();

        reach(shown, way, reports);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(shown.fits->count(), fits + 1);
        QTRY_VERIFY(!scrollBar->isVisible());
        QCOMPARE(shown.dialog->width(), width);
        shown.showsEveryColumnWhole();
        shown.fillsTheList();
    }

    // Every file dialog opens with its columns filling its list, in either build: the program's
    // Open, Save As and Export as their commands make them, in the working folder they open on,
    // and one the toolkit opens by itself, as the print dialog does to choose a file.
    void dialogOpensWithTheColumnsFillingTheList_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("english");
        for (const char* command : {"open", "save as", "export", "the toolkit's own"}) {
            QTest::addRow("%s", command) << QString(command) << false;
            QTest::addRow("%s, en", command) << QString(command) << true;
        }
    }

    void dialogOpensWithTheColumnsFillingTheList()
    {
        QFETCH(QString, command);
        QFETCH(bool, english);
        const Language& language = english ? englishLanguage() : chineseLanguage();
        setBuildLocale(language);
        const FrameTexts& texts = *language.frame;
        // The working folder as the program starts in it, with a project saved there.
        QTemporaryDir work;
        for (const char* table : {"KVQPcap.ini", "KVQPfac.ini", "KVQPcu.ini", "KVQPcuDef.ini"})
            QVERIFY(QFile::copy(QDir(KVQ_DATA_DIR).filePath(table), QDir(work.path()).filePath(table)));
        touch(work, "east side.KVQ");
        const CurrentFolder current(work.path());
        // The main window, and the worksheet's report that Export is asked from.
        QWidget main;
        main.resize(682, 512);
        auto* report = new QWidget(&main);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        FileDialogRequest request;
        std::unique_ptr<QFileDialog> dialog;
        if (command == "open") {
            request.directory = QDir::currentPath();
            request.proposedName = "*.KVQ";
            request.filters = fileDialogFilters(texts.openFilter);
            request.defaultSuffix = "KVQ";
            dialog = makeFileDialog(&main, request, false);
        } else if (command == "save as") {
            request.directory = QDir::currentPath();
            request.proposedName = "KOVERTAB1.KVQ";
            request.filters = fileDialogFilters(texts.saveFilter);
            request.defaultSuffix = "KVQ";
            dialog = makeFileDialog(&main, request, true);
        } else if (command == "export") {
            // Export names no folder, and the toolkit opens on the last one a file dialog listed:
            // the working folder, in a session that has listed no other. Named here, where this
            // test's earlier dialogs listed others.
            request.directory = QDir::currentPath();
            request.proposedName = "20260101010500.htm";
            request.filters = fileDialogFilters(texts.exportFilter);
            request.defaultSuffix = "htm";
            request.suffixFollowsFilter = true;
            dialog = makeFileDialog(report, request, true);
        }
        // The program watches for the toolkit's own while it runs.
        const FileDialogWatcher watcher;
        if (!dialog) {
            dialog = std::make_unique<QFileDialog>(&main, QString(), work.path());
            dialog->setOption(QFileDialog::DontUseNativeDialog, true);
        }
        FittedDialog shown;
        shown.show(std::move(dialog));
        shown.showsEveryColumnWhole();
        shown.fillsTheList();
    }

    // A dialog the user resizes keeps its columns filling its list: the names take what the user
    // adds, and give back first what the user takes, the other columns staying whole. The next
    // listing, fitted within the width the user set, fills it too.
    void resizedDialogKeepsTheListFilled_data()
    {
        QTest::addColumn<int>("change");  // what the user adds to the dialog's width
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<bool>("english");
        QTest::newRow("widened") << 150 << false << false;
        QTest::newRow("widened, en") << 150 << false << true;
        QTest::newRow("widened, scrolls") << 150 << true << false;
        QTest::newRow("narrowed") << -60 << false << false;
        QTest::newRow("narrowed, scrolls, en") << -60 << true << true;
    }

    void resizedDialogKeepsTheListFilled()
    {
        QFETCH(int, change);
        QFETCH(bool, scrolls);
        QFETCH(bool, english);
        if (english)
            setBuildLocale(englishLanguage());
        FittedDialog shown;
        if (scrolls)
            fillPastTheList(shown.folder.path());
        shown.show();
        QTRY_COMPARE(shown.view->verticalScrollBar()->isVisible(), scrolls);
        const QList<int> before = widths(*shown.header);
        // The window system resizes the dialog for its user.
        const int width = shown.dialog->width() + change;
        shown.dialog->windowHandle()->resize(width, shown.dialog->height());
        QTRY_COMPARE(shown.dialog->width(), width);
        shown.showsEveryColumnWhole();
        shown.fillsTheList();
        QList<int> after = widths(*shown.header);
        QCOMPARE(after[FileListModel::NameColumn], before[FileListModel::NameColumn] + change);
        after[FileListModel::NameColumn] = before[FileListModel::NameColumn];
        QCOMPARE(after, before);

        QTemporaryDir next;
        touch(next, "notes.txt", late);
        shown.list(next);
        QCOMPARE(shown.dialog->width(), width);
        shown.showsEveryColumnWhole();
        shown.fillsTheList();
    }

    // A long name that comes and goes while the dialog is open leaves it as wide as it was; the
    // next listing that has it widens the dialog.
    void dialogKeepsItsWidthForANameThatComesAndGoes()
    {
        FittedDialog shown;
        shown.show();
        const int width = shown.dialog->width();
        const QString longName = "a report with a name far longer than the dialog is wide, kept for a moment.txt";
        shown.fileComes(longName);
        QCOMPARE(shown.dialog->width(), width);
        shown.fileGoes(longName);
        QCOMPARE(shown.dialog->width(), width);

        shown.fileComes(longName);
        shown.chooseFilter(1);
        QTRY_COMPARE(shown.fits->count(), 2);
        QVERIFY2(shown.dialog->width() > width, qPrintable(QString("%1 wide").arg(shown.dialog->width())));
    }
};

KVQ_WINDOW_TEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
