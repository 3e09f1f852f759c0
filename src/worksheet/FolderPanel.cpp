/*
 * Builds a browsing panel of four linked widgets: a combo of mounted volume roots, a list of the
 * current folder's ancestors and subfolders, a list of its files matching the chosen mask, and a
 * combo of filter names. setDirectory is the hub: it sets directory_ and the process working
 * folder, picks the drive that holds the folder, and refills both lists. Drive and folder choices
 * lead back to setDirectory, while a filter choice only refills the file list. Each list item
 * stores its absolute path under kPathRole, so selections never depend on the indented display
 * text.
 */
#include "worksheet/FolderPanel.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStorageInfo>
#include <QStyle>

namespace kvq {

namespace {

// The role under which every drive, folder and file item stores its absolute path.
constexpr int kPathRole = Qt::UserRole;

} // namespace

FolderPanel::FolderPanel(const QString& filter, QWidget* parent) : QFrame(parent)
{
    setObjectName("pan_filelist");
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName("DriveComboBox1");
    DirectoryListBox1 = new QListWidget(this);
    DirectoryListBox1->setObjectName("DirectoryListBox1");
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName("FileListBox1");
    FilterComboBox1 = new QComboBox(this);
    FilterComboBox1->setObjectName("FilterComboBox1");

    DriveComboBox1->setGeometry(0, 0, 249, 22);
    DirectoryListBox1->setGeometry(0, 25, 249, 90);
    FileListBox1->setGeometry(0, 118, 249, 82);
    FilterComboBox1->setGeometry(0, 203, 249, 22);

    // "Name (*.x)|*.x|...": the names are listed, the patterns applied.
    const QStringList parts = filter.split('|');
    // Parts are taken two at a time, so a trailing name without a pattern is dropped; for example,
    // "A|*.a|B" gives only the filter A.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        FilterComboBox1->addItem(parts[i]);
        // "*.*" means every file, also those without an extension.
        masks_ << (parts[i + 1] == "*.*" ? QStringLiteral("*") : parts[i + 1]);
    }
    // With no filter pairs at all, the mask falls back to every file.
    mask_ = masks_.value(0, QStringLiteral("*"));

    connect(DriveComboBox1, &QComboBox::activated, this, [this](int index) {
        // Each drive item's data is the root path that fillDrives stored there.
        QString root = DriveComboBox1->itemData(index, kPathRole).toString();
        // Staying in the current folder when it is on the chosen drive.
        if (!directory_.startsWith(root))
            setDirectory(root);
    });
    connect(DirectoryListBox1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { setDirectory(item->data(kPathRole).toString()); });
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this, [this] { emit fileDoubleClicked(); });
    connect(FilterComboBox1, &QComboBox::activated, this, &FolderPanel::setMask);

    // Drives must be listed before setDirectory runs, because it searches them for the one that
    // holds the start folder.
    fillDrives();
    setDirectory(QDir::currentPath());
}

void FolderPanel::fillDrives()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            roots << volume.rootPath();
    // Several mounts may report the same root; removing duplicates and sorting gives one combo
    // entry per root, in path order.
    roots.removeDuplicates();
    roots.sort();
    for (const QString& root : roots)
        DriveComboBox1->addItem(root, root);
}

void FolderPanel::setDirectory(const QString& path)
{
    QFileInfo info(path);
    // A path that is not an existing folder leaves the panel, the working folder and the lists
    // unchanged.
    if (!info.isDir())
        return;
    directory_ = info.absoluteFilePath();
    // Browsing moves the working folder, as the open and save dialogs do. (The data
    // files stay those of the start-up's working folder.)
    QDir::setCurrent(directory_);
    // The drive is the deepest mount point that holds the folder.
    int best = -1;
    // The longest root that holds the folder wins. A root holds it when the two are equal or the
    // folder starts with the root plus a separator. For /home/u/x with roots / and /home, /home is
    // chosen, and a root /ho does not match.
    int bestLength = -1;
    for (int i = 0; i < DriveComboBox1->count(); ++i) {
        QString root = DriveComboBox1->itemData(i, kPathRole).toString();
        bool holds = directory_ == root || directory_.startsWith(root.endsWith('/') ? root : root + '/');
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = static_cast<int>(root.size());
        }
    }
    // When no root holds the folder, the combo keeps its previous choice.
    if (best >= 0)
        DriveComboBox1->setCurrentIndex(best);
    fillDirectories();
    fillFiles();
}

void FolderPanel::fillDirectories()
{
    DirectoryListBox1->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The folder's ancestors from the root down, then its subfolders, indented by depth.
    QStringList chain;
    // cdUp fails at the filesystem root, which ends the loop; for /home/u the chain becomes /,
    // /home, /home/u.
    for (QDir dir(directory_);;) {
        chain.prepend(dir.absolutePath());
        if (!dir.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& folder : chain) {
        // Only the root shows its full path; deeper folders show their last name, indented two
        // blanks per level.
        QString name = depth == 0 ? folder : QFileInfo(folder).fileName();
        auto* item = new QListWidgetItem(open, QString(depth * 2, ' ') + name, DirectoryListBox1);
        item->setData(kPathRole, folder);
        ++depth;
    }
    // The last ancestor row, which is the current folder itself, becomes the selected row.
    DirectoryListBox1->setCurrentRow(static_cast<int>(chain.size()) - 1);
    const QDir dir(directory_);
    // Subfolders are indented one level deeper than the current folder, since depth now equals the
    // chain's length.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(closed, QString(depth * 2, ' ') + name, DirectoryListBox1);
        item->setData(kPathRole, dir.absoluteFilePath(name));
    }
}

void FolderPanel::fillFiles()
{
    FileListBox1->clear();
    // Name filters compare without regard to case, as the mask "*.kvq" is meant.
    const QDir dir(directory_);
    // Only plain files that match the single current mask are listed.
    for (const QString& name : dir.entryList(QStringList{mask_}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(name, FileListBox1);
        item->setData(kPathRole, dir.absoluteFilePath(name));
    }
}

void FolderPanel::refresh()
{
    // The selected path is noted before the refill clears the list, and that file is selected
    // again if it is still listed.
    QString selected = selectedFile();
    fillFiles();
    for (int i = 0; i < FileListBox1->count(); ++i)
        if (FileListBox1->item(i)->data(kPathRole).toString() == selected)
            FileListBox1->setCurrentRow(i);
}

void FolderPanel::setMask(int filterIndex)
{
    // An index with no matching mask falls back to every file.
    mask_ = masks_.value(filterIndex, QStringLiteral("*"));
    fillFiles();
}

QString FolderPanel::selectedFile() const
{
    QListWidgetItem* item = FileListBox1->currentItem();
    // The current item counts only when it is also selected.
    return item && item->isSelected() ? item->data(kPathRole).toString() : QString();
}

} // namespace kvq
