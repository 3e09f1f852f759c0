#include "platform/FileDialogWatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>

#include "platform/QtPlatform.h"

namespace kvq {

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
