#include "platform/BuildLocale.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QString>

#include "core/texts/Language.h"

namespace kvq {

QLocale buildLocale(const Language& language)
{
    return QLocale(QString::fromStdString(language.locale));
}

void setBuildLocale(const Language& language)
{
    QLocale::setDefault(buildLocale(language));
}

QString shortDateTime(const QLocale& locale, const QDateTime& dateTime)
{
    // The toolkit's Chinese short time names its day period "B", which it cannot write ("B9:05");
    // its morning and afternoon words stand in.
    static const QRegularExpression dayPeriod(QStringLiteral("B+"));
    QString format = locale.dateTimeFormat(QLocale::ShortFormat);
    format.replace(dayPeriod, QStringLiteral("AP"));
    return locale.toString(dateTime, format);
}

}  // namespace kvq
