#pragma once

#include <QByteArray>
#include <QString>

namespace kvq::test {

// A page as the report writer makes them: no doctype, no head, no character set, a picture layer
// (`picture`, a file URL or path) behind a title table 900 pixels wide, through the old alpha filter.
QByteArray reportPage(const QString& picture, const QString& title);

// Saves a picture of 51 x 25 pixels in solid red: a picture layer printed at 35 percent turns pink.
bool saveRedLayer(const QString& path);

}  // namespace kvq::test
