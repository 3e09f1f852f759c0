#include "ReportPages.h"

#include <QBuffer>
#include <QByteArrayList>
#include <QImage>
#include <QPageLayout>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>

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

QByteArray widePage(int width)
{
    const QByteArray cellWidth = QByteArray::number((width - 116) / 10);
    const auto cell = [&](const QByteArray& text) {
        return "<td><span style=\"display:inline-block; width:" + cellWidth + "px\">" + text + "</span></td>";
    };
    QByteArray cells = cell("leftmost");
    for (int i = 0; i < 8; ++i)
        cells += cell(QByteArray::number(i));
    cells += "<td>" + QByteArrayList(40, "words").join(' ') + "</td>" + cell("rightmost");
    return "<html><body><table border=1><tr>" + cells + "</tr></table></body></html>";
}

QByteArray boxPage(int width)
{
    return "<html><body><div style=\"width:" + QByteArray::number(width - 18)
        + "px; border:1px solid black\">leftmost <span style=\"float:right\">rightmost</span></div></body></html>";
}

QByteArray colouredPages()
{
    return "<html><body style=\"margin:0\">"
           "<div style=\"height:400px; background:#ff0000; break-after:page\"></div>"
           "<div style=\"height:400px; background:#0000ff\"></div></body></html>";
}

PageLayOut colouredLayOut(int count)
{
    return [count](const QPageLayout& layout, const QPageRanges& ranges) {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(layout);
        writer.setResolution(72);
        QPainter painter(&writer);
        bool first = true;
        for (int page = 1; page <= count; ++page) {
            if (!ranges.isEmpty() && !ranges.contains(page))
                continue;
            if (!first)
                writer.newPage();
            first = false;
            painter.fillRect(QRect(QPoint(0, 0), layout.paintRectPixels(72).size()), page % 2 ? Qt::red : Qt::blue);
        }
        painter.end();
        return pdf;
    };
}

}  // namespace kvq::test
