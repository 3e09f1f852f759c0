#include "platform/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

#include "platform/BuildLocale.h"
#include "platform/ChineseToolkitWords.h"

namespace kvq {

QTranslator* installToolkitTranslation(const Language& language, const QString& folder)
{
    // The toolkit speaks English by itself.
    const QLocale locale = buildLocale(language);
    if (locale.language() == QLocale::English || !QCoreApplication::instance())
        return nullptr;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load("qtbase_" + locale.name(), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    // Installed after the toolkit's, so that its words win; it goes with the toolkit's translator.
    if (locale.language() == QLocale::Chinese && locale.territory() == QLocale::Taiwan)
        QCoreApplication::installTranslator(new ChineseToolkitWords(translator));
    return translator;
}

}  // namespace kvq
