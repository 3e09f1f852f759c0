#include "platform/FileListModel.h"

#include <QFileSystemModel>
#include <QLocale>

#include "platform/BuildLocale.h"

namespace kvq {

namespace {

// A size as the locale writes it. Under a kibibyte the toolkit takes the locale's short unit,
// "byte" in Chinese and "bytes" in English whatever the number: these are whole words.
QString sizeText(const QLocale& locale, qint64 bytes)
{
    if (bytes >= 0 && bytes < 1024) {
        if (locale.language() == QLocale::Chinese && locale.territory() == QLocale::Taiwan)
            return locale.toString(bytes) + QString::fromUtf8(" 位元組");
        if (locale.language() == QLocale::English)
            return locale.toString(bytes) + (bytes == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
    }
    return locale.formattedDataSize(bytes);
}

}  // namespace

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
    case SizeColumn:
        if (!files->isDir(source))
            return sizeText(QLocale(), files->size(source));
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
