/*
 * Keeps the run's platform and build language as two file-wide pointers that the setters install
 * and the getters assert on. On top of them it builds file dialog filters from name and pattern
 * pairs, the error box for an exception, and notices with their beep and title. showException
 * works before either pointer is set, falling back to the application name and a plain toolkit
 * box, while showNotice needs both.
 */
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QRegularExpression>

#include "core/texts/Language.h"

namespace kvq {

namespace {

Platform* current = nullptr;
const Language* currentLanguage = nullptr;

}  // namespace

const Language& buildLanguage()
{
    Q_ASSERT(currentLanguage);
    return *currentLanguage;
}

void setBuildLanguage(const Language& language)
{
    currentLanguage = &language;
}

Platform& platform()
{
    Q_ASSERT(current);
    return *current;
}

void setPlatform(Platform* platform)
{
    current = platform;
}

QStringList fileDialogFilters(const std::string& filter)
{
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    // Parts go two at a time, so a trailing name without its patterns is dropped: "A (*.a)|*.a|B"
    // gives one filter.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        int open = name.indexOf('(');
        // A name that starts with "(" keeps it whole; otherwise "Text (*.txt)" becomes "Text"
        // before the real patterns are added back.
        if (open > 0)
            name = name.left(open).trimmed();
        // "*.*" would hide the names without a dot; all files means every file here.
        QString patterns = parts[i + 1];
        // "*.a *.*" becomes "*.a *": the lookahead leaves the following space in place.
        patterns.replace(QRegularExpression(R"((^|\s)\*\.\*(?=\s|$))"), R"(\1*)");
        filters << QString("%1 (%2)").arg(name, patterns);
    }
    return filters;
}

void showException(const char* what)
{
    const QString title = currentLanguage ? QString::fromStdString(currentLanguage->appTitle)
                                          : QCoreApplication::applicationName();
    // A null message shows an empty text rather than failing.
    const QString text = QString::fromLocal8Bit(what ? what : "");
    if (!current) {
        QMessageBox::critical(nullptr, title, text);
        return;
    }
    MessageRequest request;
    request.title = title;
    request.text = text;
    request.icon = MessageIcon::Stop;
    current->showMessage(nullptr, request);
}

MessageAnswer showNotice(QWidget* parent, const Notice& notice)
{
    const Language& language = buildLanguage();
    if (notice.beep != Beep::None)
        platform().beep(notice.beep);
    MessageRequest request;
    request.text = QString::fromStdString(notice.text);
    if (notice.kind == NoticeKind::Error) {
        request.title = QString::fromStdString(language.errorTitle);
        request.icon = MessageIcon::Stop;
    } else {
        request.title = QString::fromStdString(language.warningTitle);
        request.icon = MessageIcon::Exclamation;
    }
    return platform().showMessage(parent, request);
}

}  // namespace kvq
