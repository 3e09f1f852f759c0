#include "ReportPages.h"

#include <QImage>

namespace kvq::test {

QByteArray reportPage(const QString& picture, const QString& title)
{
    return "<html><style>table{font:12pt serif}</style><body><img id=\"layer\" src=\"" + picture.toUtf8()
        + "\" style=\"position:absolute;filter:alpha(opacity=35);   left:80; top:300;z-index:-5\" name=\"layer\""
          " width=\"510\" height=\"250\" ><table border=\"0\" cellspacing=0 cellpadding=4>\r\n"
          "<tr><th id=\"title\" width=900 align=\"center\" colspan=9>" + title.toUtf8()
        + "</th></tr></table>\r\n</body></html>\r\n";
}

bool saveRedLayer(const QString& path)
{
    QImage red(51, 25, QImage::Format_RGB32);
    red.fill(Qt::red);
    return red.save(path);
}

}  // namespace kvq::test
