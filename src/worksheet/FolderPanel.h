#pragma once

#include <QFrame>
#include <QStringList>

class QComboBox;
class QListWidget;

namespace kvq {

// The folder panel of a worksheet: a drive list that drives a folder list, which
// drives a file list filtered by the mask of the filter list.
class FolderPanel : public QFrame {
    Q_OBJECT
  public:
    // filter: "Name (*.x)|*.x|..." pairs.
    FolderPanel(const QString& filter, QWidget* parent = nullptr);

    QComboBox* DriveComboBox1 = nullptr;
    QListWidget* DirectoryListBox1 = nullptr;
    QListWidget* FileListBox1 = nullptr;
    QComboBox* FilterComboBox1 = nullptr;

    void setDirectory(const QString& path);
    QString directory() const { return directory_; }
    QString mask() const { return mask_; }
    // Reads the folder again (files saved meanwhile).
    void refresh();
    // Full path of the selected file, empty when none is selected.
    QString selectedFile() const;

  signals:
    // A double click on a file of the list.
    void fileDoubleClicked();

  private:
    void fillDrives();
    void fillDirectories();
    void fillFiles();
    void setMask(int filterIndex);

    QString directory_;
    QString mask_;
    QStringList masks_;
};

} // namespace kvq
