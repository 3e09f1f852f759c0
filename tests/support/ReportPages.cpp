/*
 * Builds the HTML test pages and the engine-free page layouts that the printing tests hand to the
 * print pipeline. The page builders return UTF-8 bytes ready to load. Each layout is a closure
 * that takes a page layout and page ranges, paints the selected pages into an in-memory PDF at 72
 * dots an inch, and returns the PDF's bytes. Both layouts share one painting loop and differ only
 * in what each page gets: a solid colour chosen by page number, or noise seeded by page number.
 */
#include "ReportPages.h"

#include <QBuffer>
#include <QByteArrayList>
#include <QImage>
#include <QPageLayout>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <functional>

namespace kvq::test {

QByteArray reportPage(const QString& picture, const QString& title)
{
    // Picture and title go in as UTF-8 with no escaping, so quotes or markup in them become part
    // of the page's HTML.
    return "<html><style>table{font:12pt serif}</style><body><img id=\"layer\" src=\"" + picture.toUtf8()
        + "\" style=\"position:absolute;filter:alpha(opacity=35);   left:80; top:300;z-index:-5\" name=\"layer\""
          " width=\"510\" height=\"250\" ><table border=\"0\" cellspacing=0 cellpadding=4>\r\n"
          "<tr><th id=\"title\" width=900 align=\"center\" colspan=9>" + title.toUtf8()
        + "</th></tr></table>\r\n</body></html>\r\n";
}

bool saveRedLayer(const QString& path)
{
    // Format_RGB32 has no alpha channel, so the fill is opaque; save picks the file type from the
    // suffix of `path` and gives false when writing fails.
    QImage red(51, 25, QImage::Format_RGB32);
    red.fill(Qt::red);
    return red.save(path);
}

QByteArray widePage(int width)
{
    // Ten fixed cells share the width less 116 pixels: for a width of 816 each span is (816 - 116)
    // / 10 = 70 pixels, and integer division drops any remainder.
    const QByteArray cellWidth = QByteArray::number((width - 116) / 10);
    const auto cell = [&](const QByteArray& text) {
        return "<td><span style=\"display:inline-block; width:" + cellWidth + "px\">" + text + "</span></td>";
    };
    QByteArray cells = cell("leftmost");
    for (int i = 0; i < 8; ++i)
        cells += cell(QByteArray::number(i));
    // The cell of forty words has no fixed width, so it takes whatever room the ten fixed cells
    // leave and wraps when there is little.
    cells += "<td>" + QByteArrayList(40, "words").join(' ') + "</td>" + cell("rightmost");
    return "<html><body><table border=1><tr>" + cells + "</tr></table></body></html>";
}

QByteArray boxPage(int width)
{
    // The content width plus the two 1-pixel borders and the body's default 8-pixel margin on each
    // side adds back to `width`: for 600, 582 + 2 + 16 = 600.
    return "<html><body><div style=\"width:" + QByteArray::number(width - 18)
        + "px; border:1px solid black\">leftmost <span style=\"float:right\">rightmost</span></div></body></html>";
}

QByteArray colouredPages()
{
    // With the body margin at zero the blocks start at the content's corner, and break-after:page
    // sends the blue block onto a second page.
    return "<html><body style=\"margin:0\">"
           "<div style=\"height:400px; background:#ff0000; break-after:page\"></div>"
           "<div style=\"height:400px; background:#0000ff\"></div></body></html>";
}

namespace {

// What lays out `count` pages without the engine, each drawn by `paint` over the printable area
// (at 72 dots an inch), of the pages the ranges name.
PageLayOut paintedLayOut(int count, const std::function<void(QPainter&, const QRect&, int page)>& paint)
{
    // The closure holds its own copies of `count` and `paint`, so it can be called after
    // paintedLayOut has returned.
    return [count, paint](const QPageLayout& layout, const QPageRanges& ranges) {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(layout);
        // At 72 dots an inch one device pixel is one point, so paintRectPixels(72) gives the
        // printable area in the painter's units.
        writer.setResolution(72);
        QPainter painter(&writer);
        bool first = true;
        for (int page = 1; page <= count; ++page) {
            // Empty ranges mean every page; otherwise pages outside them are skipped but keep
            // their numbers, so page 3 printed alone still gets page 3's paint.
            if (!ranges.isEmpty() && !ranges.contains(page))
                continue;
            // The writer already has its first page open, so newPage runs only between printed
            // pages; calling it before the first would leave a blank sheet.
            if (!first)
                writer.newPage();
            first = false;
            // The painter's origin is the printable area's corner, so the area starts at (0, 0)
            // with the paint rectangle's size.
            paint(painter, QRect(QPoint(0, 0), layout.paintRectPixels(72).size()), page);
        }
        // Ending the painter finishes the PDF into the buffer before its bytes are handed back.
        painter.end();
        return pdf;
    };
}

}  // namespace

PageLayOut colouredLayOut(int count)
{
    return paintedLayOut(count, [](QPainter& painter, const QRect& area, int page) {
        // Odd pages are red and even ones blue: page 1 red, page 2 blue, as colouredPages shows
        // them.
        painter.fillRect(area, page % 2 ? Qt::red : Qt::blue);
    });
}

PageLayOut picturedLayOut(int count)
{
    return paintedLayOut(count, [](QPainter& painter, const QRect& area, int page) {
        // Seeding with the page number gives each page the same noise on every run, and a
        // different noise from its neighbours.
        QRandomGenerator random(static_cast<quint32>(page));
        QImage picture(300, 300, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, random.generate() | 0xff000000u);
        // The 300 x 300 picture is stretched over the whole printable area of the page.
        painter.drawImage(area, picture);
    });
}

}  // namespace kvq::test
