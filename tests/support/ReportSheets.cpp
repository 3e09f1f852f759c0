/*
 * Judges sheets printed from the test pages. inkFault checks the bounding box of a page's ink
 * against its printable area, both in points, and names the first rule broken, or gives an empty
 * string. colourOf counts strongly red and strongly blue pixels to name a sheet's colour.
 */
#include "ReportSheets.h"

#include <QRgb>

namespace kvq::test {

QString inkFault(const QRectF& ink, const QRectF& area, bool fills)
{
    // The coordinates are formatted once so that whichever rule fails, its text shows both
    // rectangles.
    const QString where = QString("ink %1..%2 x %3..%4 of a printable %5..%6 x %7..%8 pt")
                              .arg(ink.left())
                              .arg(ink.right())
                              .arg(ink.top())
                              .arg(ink.bottom())
                              .arg(area.left())
                              .arg(area.right())
                              .arg(area.top())
                              .arg(area.bottom());
    // Half a point for the smoothing of the edges.
    if (!area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(ink))
        return "outside the printable area: " + where;
    // More than 12 points between the area's top and the first ink counts as starting too low.
    if (ink.top() - area.top() > 12)
        return "below the printable area's top: " + where;
    // A page that does not fill must have side gaps within 2 points of each other: ink 100..500 in
    // an area 0..600 leaves 100 and 100, a difference of 0.
    if (!fills && qAbs((ink.left() - area.left()) - (area.right() - ink.right())) > 2)
        return "not centred in the printable area: " + where;
    // A filling page must start within 7 points of the left edge and, below, span at least nine
    // tenths of the area's width.
    if (fills && ink.left() - area.left() > 7)
        return "not from the printable area's left edge: " + where;
    if (fills && ink.width() < 0.9 * area.width())
        return "narrower than the printable area: " + where;
    return {};
}

QString colourOf(const QImage& sheet)
{
    // Read a line at a time: a page drawn at 300 dots an inch has millions of pixels.
    const QImage rgb = sheet.convertToFormat(QImage::Format_ARGB32);
    int red = 0;
    int blue = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = line[x];
            // Each comparison adds 1 when true, so near-pure red and near-pure blue pixels are
            // counted apart and mixed colours count for neither.
            red += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
            blue += qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
        }
    }
    // One colour must cover more than a twentieth of the sheet and the other must be wholly
    // absent: a 2480 x 3508 sheet needs more than 434,992 red pixels and no blue pixel for "R".
    const int some = sheet.width() * sheet.height() / 20;
    if (red > some && blue == 0)
        return "R";
    if (blue > some && red == 0)
        return "B";
    return "?";
}

}  // namespace kvq::test
