// Each build's own locale in the toolkit's dialogs and the web engine's pages, whatever the
// desktop's: this test's desktop locale is whatever the machine has (C on a build machine).
#include <QAbstractItemView>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>
#include <optional>

#include "PageScript.h"
#include "TestMain.h"
#include "core/texts/Language.h"
#include "platform/BuildLocale.h"
#include "platform/FileListFitter.h"
#include "platform/FileListModel.h"
#include "platform/QtPlatform.h"
#include "platform/WebBrowser.h"

using namespace kvq;
using kvq::test::evaluate;

namespace {

const Language& build(bool english)
{
    return english ? englishLanguage() : chineseLanguage();
}

// A folder with a plain-text file of 697 bytes last changed on 9 March 2026 at 14:05, and
// a file with a long name.
struct ListedFolder {
    QTemporaryDir dir;
    QString longName = "a long name of a project report, kept whole by the dialog.txt";

    ListedFolder()
    {
        QFile notes(dir.filePath("notes.txt"));
        notes.open(QIODevice::WriteOnly);
        notes.write(QByteArray(697, 'x'));
        notes.flush();
        notes.setFileTime(QDateTime(QDate(2026, 3, 9), QTime(14, 5)), QFileDevice::FileModificationTime);
        notes.close();
        QFile other(dir.filePath(longName));
        other.open(QIODevice::WriteOnly);
    }
};

// The open dialog on the folder, shown, once it lists both files and has fitted its columns to
// them. With `another filter`, it opens on a filter that lists neither, and the user then chooses
// the filter for all files.
std::unique_ptr<QFileDialog> shownDialog(const ListedFolder& folder, bool anotherFilter = false)
{
    FileDialogRequest request;
    request.directory = folder.dir.path();
    request.filters = {"All Files (*)"};
    if (anotherFilter)
        request.filters.prepend("Projects (*.KVQ)");
    auto dialog = makeFileDialog(nullptr, request, false);
    auto* fitter = dialog->findChild<FileListFitter*>();
    auto* view = dialog->findChild<QTreeView*>("treeView");
    if (!fitter || !view)
        return nullptr;
    QSignalSpy fits(fitter, &FileListFitter::fitted);
    dialog->show();
    const auto fitted = [&](int count) { return QTest::qWaitFor([&] { return fits.count() >= count; }); };
    if (!fitted(1))  // the folder read
        return nullptr;
    if (anotherFilter) {
        dialog->selectNameFilter(request.filters.last());
        if (!fitted(2))
            return nullptr;
    }
    if (view->model()->rowCount(view->rootIndex()) != 2)
        return nullptr;
    return dialog;
}

// What the dialog's list shows of a file, column by column.
QStringList listedRow(QFileDialog& dialog, const QString& name)
{
    auto* view = dialog.findChild<QTreeView*>("treeView");
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        if (model->index(row, 0, view->rootIndex()).data().toString() != name)
            continue;
        QStringList texts;
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
            texts << model->index(row, column, view->rootIndex()).data().toString();
        return texts;
    }
    return {};
}

}  // namespace

class BuildLocaleTest : public QObject {
    Q_OBJECT

private slots:
    // Each file dialog as on a first start: the toolkit keeps the last one's column widths.
    void init() { QSettings(QSettings::UserScope, "QtProject").remove("FileDialog"); }
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    // First, before anything starts the web engine: it takes its language when it starts.
    void webEngineSpeaksTheBuildsLanguage()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // not this build's
        setBuildLocale(chineseLanguage());
        WebBrowser browser;
        browser.resize(800, 600);
        browser.show();
        QSignalSpy completed(&browser, &WebBrowser::navigateComplete);
        browser.navigate("/");
        QVERIFY(completed.wait(20000));
        const QString listing = evaluate(browser, "document.body.innerText").toString();
        QVERIFY2(listing.contains(QString::fromUtf8("/ 的索引")), qPrintable(listing.left(200)));
        QVERIFY2(listing.contains(QString::fromUtf8("名稱")), qPrintable(listing.left(200)));
        QCOMPARE(evaluate(browser, "navigator.language").toString(), QString("zh-TW"));
    }

    void theBuildsLocaleReplacesAnyOther_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortDate");
        QTest::newRow("zh") << false << "zh_TW" << "2026/3/9";
        QTest::newRow("en") << true << "en_US" << "3/9/26";
    }

    void theBuildsLocaleReplacesAnyOther()
    {
        QFETCH(bool, english);
        QFETCH(QString, name);
        QFETCH(QString, shortDate);
        // A desktop in the other build's language, or in a third one.
        for (const QLocale& desktop : {buildLocale(build(!english)), QLocale(QLocale::German, QLocale::Germany)}) {
            QLocale::setDefault(desktop);
            setBuildLocale(build(english));
            QCOMPARE(QLocale().name(), name);
            QCOMPARE(QLocale().toString(QDate(2026, 3, 9), QLocale::ShortFormat), shortDate);
        }
    }

    void shortDateTimes_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("morning");
        QTest::addColumn<QString>("afternoon");
        QTest::newRow("zh") << false << QString::fromUtf8("2026/3/9 上午9:05") << QString::fromUtf8("2026/3/9 下午2:05");
        QTest::newRow("en") << true << "3/9/26 9:05 AM" << "3/9/26 2:05 PM";
    }

    void shortDateTimes()
    {
        QFETCH(bool, english);
        QFETCH(QString, morning);
        QFETCH(QString, afternoon);
        const QLocale locale = buildLocale(build(english));
        QCOMPARE(shortDateTime(locale, QDateTime(QDate(2026, 3, 9), QTime(9, 5))), morning);
        QCOMPARE(shortDateTime(locale, QDateTime(QDate(2026, 3, 9), QTime(14, 5))), afternoon);
    }

    void fileDialogListsInTheBuildsLocale_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("row");  // name, size, type, date
        QTest::newRow("zh") << false
                            << QStringList{"notes.txt", QString::fromUtf8("697 位元組"),
                                           QString::fromUtf8("純文字文件"), QString::fromUtf8("2026/3/9 下午2:05")};
        QTest::newRow("en") << true << QStringList{"notes.txt", "697 bytes", "plain text document", "3/9/26 2:05 PM"};
    }

    void fileDialogListsInTheBuildsLocale()
    {
        QFETCH(bool, english);
        QFETCH(QStringList, row);
        // The desktop speaks the other build's language.
        QLocale::setDefault(buildLocale(build(!english)));
        setBuildLocale(build(english));
        ListedFolder folder;
        auto dialog = shownDialog(folder);
        QVERIFY(dialog);
        QCOMPARE(listedRow(*dialog, "notes.txt"), row);
        // A folder has no size.
        QVERIFY(QDir(folder.dir.path()).mkdir("sub"));
        QTRY_COMPARE(listedRow(*dialog, "sub").value(FileListModel::SizeColumn, "(no row)"), QString());
    }

    void fileDialogsTheToolkitOpensToo()
    {
        QLocale::setDefault(buildLocale(englishLanguage()));  // the desktop's
        setBuildLocale(chineseLanguage());
        ListedFolder folder;
        QtPlatform desktop;
        // A dialog the toolkit opens by itself, as the print dialog does for a file to print to.
        QFileDialog dialog(nullptr, QString(), folder.dir.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.show();
        auto* view = dialog.findChild<QTreeView*>("treeView");
        QVERIFY(view);
        QTRY_COMPARE(listedRow(dialog, "notes.txt"),
                     (QStringList{"notes.txt", QString::fromUtf8("697 位元組"), QString::fromUtf8("純文字文件"),
                                  QString::fromUtf8("2026/3/9 下午2:05")}));
        const QAbstractItemView* items = view;
        QTRY_VERIFY(view->header()->sectionSize(FileListModel::TypeColumn) >=
                    items->sizeHintForColumn(FileListModel::TypeColumn));
    }

    void fileDialogShowsEveryColumnWhole_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("anotherFilter");
        QTest::newRow("zh") << false << false;
        QTest::newRow("en") << true << false;
        QTest::newRow("zh, another filter chosen") << false << true;
        QTest::newRow("en, another filter chosen") << true << true;
    }

    void fileDialogShowsEveryColumnWhole()
    {
        QFETCH(bool, english);
        QFETCH(bool, anotherFilter);
        setBuildLocale(build(english));
        ListedFolder folder;
        auto dialog = shownDialog(folder, anotherFilter);
        QVERIFY(dialog);
        auto* view = dialog->findChild<QTreeView*>("treeView");
        const QAbstractItemView* items = view;
        QHeaderView* header = view->header();
        auto wanted = [&](int column) {
            return std::max(items->sizeHintForColumn(column), header->sectionSizeHint(column));
        };
        // Sizes, types and dates whole; the names too, unless the dialog already fills the screen.
        for (int column : {FileListModel::SizeColumn, FileListModel::TypeColumn, FileListModel::DateColumn})
            QVERIFY2(header->sectionSize(column) >= wanted(column),
                     qPrintable(QString("column %1: %2 of %3")
                                    .arg(column)
                                    .arg(header->sectionSize(column))
                                    .arg(wanted(column))));
        const int screenWidth = dialog->screen()->availableGeometry().width();
        QVERIFY(header->sectionSize(FileListModel::NameColumn) >= wanted(FileListModel::NameColumn) ||
                dialog->frameGeometry().width() >= screenWidth);
        // Every column in sight.
        QTRY_VERIFY2(header->length() <= view->viewport()->width(),
                     qPrintable(QString("%1 wide in %2").arg(header->length()).arg(view->viewport()->width())));
        QVERIFY(dialog->frameGeometry().width() <= screenWidth);
    }
};

KVQ_WINDOW_TEST_MAIN(BuildLocaleTest)
#include "BuildLocaleTest.moc"
