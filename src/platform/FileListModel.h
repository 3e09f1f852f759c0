#pragma once

#include <QIdentityProxyModel>

namespace kvq {

// The file dialog's list as the toolkit's file system model gives it, with the sizes and dates written
// in the program's locale: the model itself writes them in the desktop's. Sizes under a kibibyte
// are in whole words, "683 位元組", "1 byte", "2 bytes".
class FileListModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The file system model's columns.
    enum Column { NameColumn = 0, SizeColumn = 1, TypeColumn = 2, DateColumn = 3 };

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

}  // namespace kvq
