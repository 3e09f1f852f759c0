// The toolkit's file dialog as the open and save commands set it up.
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>

#include "TestMain.h"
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
};

KVQ_WINDOW_TEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
