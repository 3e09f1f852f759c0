#include "platform/QtPlatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

#include "platform/FileListModel.h"

namespace kvq {

void QtPlatform::beep(Beep kind)
{
    if (kind != Beep::None)
        QApplication::beep();
}

MessageAnswer QtPlatform::showMessage(QWidget* parent, const MessageRequest& request)
{
    QMessageBox box(parent);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    switch (request.icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Stop: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    switch (request.buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: break;
    }
    // Closing a Yes/No/Cancel box by its close box or Escape is a Cancel.
    return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

namespace {

// Widens the list's columns to their texts and the dialog with them, never narrower than they
// are: sizes, types and dates show whole, and names too as far as the screen's width allows.
void fitColumns(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view || !view->isVisible())
        return;
    QHeaderView* header = view->header();
    const QAbstractItemView* items = view;  // where the width of a column's texts is public
    auto wanted = [&](int column) {
        return std::max(items->sizeHintForColumn(column), header->sectionSizeHint(column));
    };
    for (int column = 0; column < header->count(); ++column)
        if (header->sectionSize(column) < wanted(column))
            header->resizeSection(column, wanted(column));

    const QScreen* screen = dialog.screen();
    const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int frame = dialog.frameGeometry().width() - dialog.width();
    const int width = std::clamp(dialog.width() + header->length() - view->viewport()->width(), dialog.width(),
                                 std::max(dialog.width(), free.width() - frame));
    // The list takes what the dialog gains; what still does not fit comes off the names.
    const int listWidth = view->viewport()->width() + width - dialog.width();
    if (header->length() > listWidth) {
        const int name = FileListModel::NameColumn;
        header->resizeSection(name, std::max(header->sectionSizeHint(name),
                                             header->sectionSize(name) - (header->length() - listWidth)));
    }
    if (width > dialog.width()) {
        dialog.resize(width, dialog.height());
        // Still on the screen.
        if (dialog.x() + width + frame > free.right() + 1)
            dialog.move(std::max(free.left(), free.right() + 1 - width - frame), dialog.y());
    }
}

}  // namespace

void setUpFileList(QFileDialog& dialog)
{
    if (qobject_cast<FileListModel*>(dialog.proxyModel()))
        return;
    // Its file system model writes sizes and dates in the desktop's locale; the list shows the build's.
    dialog.setProxyModel(new FileListModel(&dialog));
    // The columns fit their texts once the dialog shows and whenever the list changes (a folder
    // read, another filter), once the change has settled.
    QFileDialog* shown = &dialog;
    auto* fitting = new QTimer(shown);
    fitting->setSingleShot(true);
    QObject::connect(fitting, &QTimer::timeout, shown, [shown] { fitColumns(*shown); });
    fitting->start();
    const QAbstractItemModel* list = dialog.proxyModel();
    auto refit = [fitting] { fitting->start(); };
    QObject::connect(list, &QAbstractItemModel::rowsInserted, fitting, refit);
    QObject::connect(list, &QAbstractItemModel::dataChanged, fitting, refit);
    QObject::connect(list, &QAbstractItemModel::layoutChanged, fitting, refit);
    QObject::connect(list, &QAbstractItemModel::modelReset, fitting, refit);
}

namespace {

// The extension of a filter's first pattern ("PDF (*.pdf)" gives "pdf"), or the fallback where
// the pattern names none ("*", "*.*").
QString filterSuffix(const QString& filter, const QString& fallback)
{
    static const QRegularExpression firstPattern(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)[ )]"));
    const QRegularExpressionMatch match = firstPattern.match(filter);
    return match.hasMatch() ? match.captured(1) : fallback;
}

}  // namespace

std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const FileDialogRequest& request, bool save)
{
    auto dialog = std::make_unique<QFileDialog>(parent, request.caption, request.directory);
    // The toolkit's own dialog speaks the build's language; a desktop's would speak the desktop's.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    setUpFileList(*dialog);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilters(request.filters);
    dialog->setDefaultSuffix(request.defaultSuffix);
    if (request.suffixFollowsFilter) {
        QObject::connect(dialog.get(), &QFileDialog::filterSelected, dialog.get(),
                         [dialog = dialog.get(), fallback = request.defaultSuffix](const QString& filter) {
                             dialog->setDefaultSuffix(filterSuffix(filter, fallback));
                         });
    }
    if (!request.proposedName.isEmpty())
        dialog->selectFile(request.proposedName);
    return dialog;
}

namespace {

QString chosenFile(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QString QtPlatform::openFileName(QWidget* parent, const FileDialogRequest& request)
{
    return chosenFile(*makeFileDialog(parent, request, false));
}

QString QtPlatform::saveFileName(QWidget* parent, const FileDialogRequest& request)
{
    return chosenFile(*makeFileDialog(parent, request, true));
}

int QtPlatform::runModal(QDialog& dialog)
{
    return dialog.exec();
}

bool QtPlatform::askPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void QtPlatform::showPrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint)
{
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* p) { paint(p); });
    dialog.exec();
}

void QtPlatform::showHelp(const HelpRequest&)
{
    // The compiled help and its viewer do not exist here: the help commands do nothing.
}

void QtPlatform::openUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

void QtPlatform::openSearchWindow()
{
    // No system search window on Linux.
}

QSize QtPlatform::displayMode()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

bool QtPlatform::changeDisplayMode(QSize)
{
    // Changing the display mode is the desktop's business here: the request cannot be carried out.
    return false;
}

QString QtPlatform::appDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QDateTime QtPlatform::now()
{
    return QDateTime::currentDateTime();
}

}  // namespace kvq
