#include "platform/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

#include "platform/BuildLocale.h"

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
    return translator;
}

}  // namespace kvq
