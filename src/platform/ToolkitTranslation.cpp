#include "platform/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

#include "core/texts/Language.h"

namespace kvq {

QTranslator* installToolkitTranslation(const Language& language, const QString& folder)
{
    if (language.toolkitLocale.empty() || !QCoreApplication::instance())
        return nullptr;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load("qtbase_" + QString::fromStdString(language.toolkitLocale), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

}  // namespace kvq
