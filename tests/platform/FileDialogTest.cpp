// The toolkit's file dialog as the open and save commands set it up.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>

#include "TestMain.h"
#include "core/texts/FrameTexts.h"
#include "core/texts/Language.h"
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

}  // namespace

class FileDialogTest : public QObject {
    Q_OBJECT

private slots:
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
};

KVQ_WINDOW_TEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
