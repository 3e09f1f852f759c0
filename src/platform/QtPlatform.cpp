#include "platform/QtPlatform.h"

#include <algorithm>

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>

#include "platform/MessageText.h"
#include "platform/PreviewRedrawer.h"

namespace kvq {

void QtPlatform::beep(Beep kind)
{
    if (kind != Beep::None)
        QApplication::beep();
}

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const MessageRequest& request)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(request.title);
    // The box grows to its screen's width at most, and its text has a third of that, up to
    // 500 pixels, whatever the icon beside it.
    const QScreen* screen = box->screen();
    const qreal textWidth = std::min(screen ? screen->availableGeometry().width() / 3.0 : 260.0, 500.0);
    MessageText(request.text, QFontMetricsF(box->font()), textWidth).showIn(*box);
    switch (request.icon) {
    case MessageIcon::None: box->setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Stop: box->setIcon(QMessageBox::Critical); break;
    case MessageIcon::Exclamation: box->setIcon(QMessageBox::Warning); break;
    case MessageIcon::Question: box->setIcon(QMessageBox::Question); break;
    case MessageIcon::Information: box->setIcon(QMessageBox::Information); break;
    }
    switch (request.buttons) {
    case MessageButtons::Ok: box->setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::YesNo: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    return box;
}

MessageAnswer QtPlatform::showMessage(QWidget* parent, const MessageRequest& request)
{
    switch (makeMessageBox(parent, request)->exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: break;
    }
    // Closing a Yes/No/Cancel box by its close box or Escape is a Cancel.
    return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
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

void QtPlatform::showPrintPreview(QWidget* parent, QPrinter& printer, const PreviewPaint& paint)
{
    QPrintPreviewDialog dialog(&printer, parent);
    // The preview's own paint request, which the dialog passes on, is answered by the redrawer alone:
    // answered twice, every page would be drawn twice.
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>())
        new PreviewRedrawer(*preview, printer, paint);
    else
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* p) { paint(p, 0); });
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
