#include "platform/FileListModel.h"

#include <QFileSystemModel>
#include <QLocale>

#include "platform/BuildLocale.h"

namespace kvq {

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
    case SizeColumn:
        if (!files->isDir(source))
            return QLocale().formattedDataSize(files->size(source));
        break;
    case DateColumn:
        if (const QDateTime modified = files->lastModified(source); modified.isValid())
            return shortDateTime(QLocale(), modified);
        break;
    default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
}

}  // namespace kvq
