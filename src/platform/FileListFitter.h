#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

class QFileDialog;
class QFileSystemModel;
class QTreeView;

namespace kvq {

// Fits the columns of a file dialog's detail list to their texts, and the dialog's width with them,
// once for each listing: a folder listed, however the user reached it, once it has been read, or
// the folder listed through another filter. A file that comes or goes later changes nothing, and
// a column width the user has dragged or a dialog width the user has set is never changed again.
// The names fill the list's width whatever it is: they take what the other columns leave, and give
// it back first where the list lacks room, as it does when it shows a scroll bar or the user
// narrows the dialog.
// The list is the dialog's tree view that shows the program's FileListModel: where none does, the
// dialog stays as the toolkit makes it.
class FileListFitter : public QObject {
    Q_OBJECT
public:
    // Fits the dialog's list from now on; nothing when no list shows a FileListModel. Owned by the dialog.
    static void attach(QFileDialog& dialog);

signals:
    // The columns were fitted to a new listing.
    void fitted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FileListFitter(QFileDialog& dialog, QTreeView& view, const QFileSystemModel& files);

    void rootChanged(const QString& root);
    void folderRead(const QString& folder);
    void listingChanged();
    void fit();
    void fitNames(int listWidth);

    QFileDialog& dialog_;
    QTreeView& view_;
    const QFileSystemModel& files_;
    QString root_;                // the folder the model lists
    QSet<QString> readFolders_;   // the folders the model has read and holds
    bool rootLoaded_ = false;     // the folder listed has been read
    QStringList fittedListing_;   // the folder and filters last fitted to
    bool pending_ = false;        // a listing to fit once the list shows
    bool fitting_ = false;
    int names_ = -1;              // the names' width fitted to their texts, before they fill the list
    QSet<int> userColumns_;       // the columns whose width the user has set
    bool pressed_ = false;        // the left mouse button is down on the header
    int dragged_ = -1;            // the column resized first since then
    bool userSized_ = false;      // the user has set the dialog's size
};

}  // namespace kvq
