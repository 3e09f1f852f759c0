#include "platform/FileListFitter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTreeView>

#include <algorithm>

#include "platform/FileListModel.h"

namespace kvq {

void FileListFitter::attach(QFileDialog& dialog)
{
    if (dialog.findChild<FileListFitter*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // The detail list is the tree view that shows the program's model; with none, or with two
    // that cannot be told apart, the dialog stays as the toolkit makes it.
    QTreeView* list = nullptr;
    const QFileSystemModel* files = nullptr;
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        const auto* listed = qobject_cast<const FileListModel*>(view->model());
        if (!listed)
            continue;
        if (list)
            return;
        list = view;
        files = qobject_cast<const QFileSystemModel*>(listed->sourceModel());
    }
    if (list && files)
        new FileListFitter(dialog, *list, *files);
}

FileListFitter::FileListFitter(QFileDialog& dialog, QTreeView& view, const QFileSystemModel& files)
    : QObject(&dialog)
    , dialog_(dialog)
    , view_(view)
    , files_(files)
    , root_(QDir::cleanPath(files.rootPath()))
{
    dialog.installEventFilter(this);
    view.installEventFilter(this);
    view.viewport()->installEventFilter(this);
    view.header()->viewport()->installEventFilter(this);
    // Every way of reaching a folder (a double-click, a typed path, the look-in list, Back, the
    // sidebar) changes the model's root.
    connect(&files, &QFileSystemModel::rootPathChanged, this, &FileListFitter::rootChanged);
    connect(&files, &QFileSystemModel::directoryLoaded, this, &FileListFitter::folderRead);
    // Another filter lists the folder anew.
    connect(view.model(), &QAbstractItemModel::layoutChanged, this, [this] {
        if (rootLoaded_)
            listingChanged();
    });
    // A column is the user's once the user drags its edge (or double-clicks it). Only the first
    // column resized while the left button is down is the one dragged: a list that stretches its last
    // column resizes that one along with it, as it does when the dialog is resized.
    connect(view.header(), &QHeaderView::sectionResized, this, [this](int column) {
        if (fitting_ || !pressed_)
            return;
        if (dragged_ < 0)
            dragged_ = column;
        if (column == dragged_)
            userColumns_.insert(column);
    });
}

void FileListFitter::rootChanged(const QString& root)
{
    // The model reads the folder it leaves anew when it comes back to it.
    readFolders_.remove(root_);
    root_ = QDir::cleanPath(root);
    // A folder read before it is listed, as the file-name field reads the folder whose path the
    // user types, is read no more. The dialog shows it in its list once the model has changed.
    rootLoaded_ = readFolders_.contains(root_);
    if (rootLoaded_) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (rootLoaded_)
                    listingChanged();
            },
            Qt::QueuedConnection);
    }
}

void FileListFitter::folderRead(const QString& folder)
{
    const QString read = QDir::cleanPath(folder);
    readFolders_.insert(read);
    if (read != root_)
        return;
    rootLoaded_ = true;
    listingChanged();
}

bool FileListFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_.header()->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            dragged_ = -1;
            [[fallthrough]];
        case QEvent::MouseButtonRelease:
            // Only the left button drags an edge. The right one opens the header's menu, which
            // takes its release: counted, it would leave the next resize taken for a drag.
            pressed_ = static_cast<const QMouseEvent*>(event)->buttons().testFlag(Qt::LeftButton);
            break;
        default:
            break;
        }
        return false;
    }
    if (watched == &view_ && event->type() == QEvent::Show && pending_)
        QMetaObject::invokeMethod(this, &FileListFitter::fit, Qt::QueuedConnection);
    // The list's width changes without a new listing when its scroll bar shows or hides and when
    // the dialog is resized. A list that stretches its last column fills itself.
    if (watched == view_.viewport() && event->type() == QEvent::Resize && names_ >= 0 && !fitting_ &&
        !view_.header()->stretchLastSection()) {
        const auto* resize = static_cast<const QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width()) {
            fitting_ = true;
            fitNames(resize->size().width());
            fitting_ = false;
        }
    }
    // A size that comes from the window system while the dialog shows is the user's (or the
    // desktop's, for the user): the program's own resizing arrives as a plain event.
    if (watched == &dialog_ && event->type() == QEvent::Resize && event->spontaneous() && dialog_.isVisible()) {
        const auto* resize = static_cast<const QResizeEvent*>(event);
        if (resize->oldSize().isValid() && resize->size() != resize->oldSize())
            userSized_ = true;
    }
    return false;
}

void FileListFitter::listingChanged()
{
    // A file that comes or goes in the folder is not a new listing: the folder and filters are.
    const QStringList listing{files_.rootPath(), files_.nameFilters().join(QLatin1Char('\n')),
                              QString::number(files_.filter().toInt())};
    if (listing == fittedListing_)
        return;
    fittedListing_ = listing;
    pending_ = true;
    if (view_.isVisible())
        fit();
}

void FileListFitter::fit()
{
    if (!pending_ || !view_.isVisible())
        return;
    pending_ = false;
    fitting_ = true;
    // The list lays out the folder's rows, and so learns whether they scroll, only when it next
    // measures or paints them, and shows or hides its vertical scroll bar a turn later still. Both
    // now: the width the columns share is the list's beside the bar it will show for this folder,
    // or without the one it showed for the last.
    view_.doItemsLayout();
    QEvent layout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(&view_, &layout);

    // Sizes, types and dates show whole, and names too as far as the screen's width allows; a
    // column is never made narrower than it is, nor the names than they were fitted: what they
    // have besides only fills the list, as a list that stretches its last column does itself.
    const int name = FileListModel::NameColumn;
    QHeaderView* header = view_.header();
    const bool namesFill = names_ >= 0 && !header->stretchLastSection();
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column) || userColumns_.contains(column))
            continue;
        const int before = column == name && namesFill ? names_ : header->sectionSize(column);
        view_.resizeColumnToContents(column);
        if (header->sectionSize(column) != before)
            header->resizeSection(column, std::max(header->sectionSize(column), before));
    }
    names_ = header->sectionSize(name);

    // The dialog widens with its columns, up to the screen's width.
    const int listWidth = view_.viewport()->width();
    if (!userSized_) {
        const QScreen* screen = dialog_.screen();
        const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        const int frame = dialog_.frameGeometry().width() - dialog_.width();
        const int width = std::clamp(dialog_.width() + header->length() - listWidth, dialog_.width(),
                                     std::max(dialog_.width(), free.width() - frame));
        if (width > dialog_.width()) {
            dialog_.resize(width, dialog_.height());
            // Still on the screen.
            if (dialog_.x() + width + frame > free.right() + 1)
                dialog_.move(std::max(free.left(), free.right() + 1 - width - frame), dialog_.y());
        }
    }
    fitNames(view_.viewport()->width());
    fitting_ = false;
    emit fitted();
}

void FileListFitter::fitNames(int listWidth)
{
    // The names take the list's width that the other columns leave, and what still does not fit
    // comes off them, down to their heading's width.
    const int name = FileListModel::NameColumn;
    QHeaderView* header = view_.header();
    if (userColumns_.contains(name) || header->isSectionHidden(name))
        return;
    const int others = header->length() - header->sectionSize(name);
    int width = std::max(header->sectionSizeHint(name), listWidth - others);
    // A list that stretches its last column fills itself: the names only give way there.
    if (header->stretchLastSection())
        width = std::min(width, header->sectionSize(name));
    if (width != header->sectionSize(name))
        header->resizeSection(name, width);
}

}  // namespace kvq
