#pragma once

#include <QLibraryInfo>
#include <QString>

class QTranslator;

namespace kvq {

struct Language;

// Installs the toolkit's own translation of the build's language, so that its standard dialogs
// (message box buttons, file, print and preview dialogs) and the edit fields' context menus
// speak it. Read from the folder, the toolkit's translations by default; the Chinese build's own
// words for what that translation lacks or gets wrong (ChineseToolkitWords) come with it. Returns
// the installed translator, owned by the application, which takes those words with it when it is
// deleted; or null when the build speaks the toolkit's English or the file is missing or
// unreadable: the program then runs with English dialogs.
QTranslator* installToolkitTranslation(const Language& language,
                                       const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

}  // namespace kvq
