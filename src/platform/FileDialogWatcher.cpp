#include "platform/FileDialogWatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>

#include "platform/FileListFitter.h"
#include "platform/FileListModel.h"

namespace kvq {

void setUpFileList(QFileDialog& dialog)
{
    if (qobject_cast<FileListModel*>(dialog.proxyModel()))
        return;
    // Its file system model writes sizes and dates in the desktop's locale; the list shows the build's.
    dialog.setProxyModel(new FileListModel(&dialog));
    FileListFitter::attach(dialog);
}

FileDialogWatcher::FileDialogWatcher(QObject* parent)
    : QObject(parent)
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

bool FileDialogWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show)
        if (auto* dialog = qobject_cast<QFileDialog*>(watched))
            setUpFileList(*dialog);
    return false;
}

}  // namespace kvq
