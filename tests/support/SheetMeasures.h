#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

namespace kvq::test {

// What a printed sheet, or a picture of a page, shows.

// How sharp a picture is: the sum of the squared steps between neighbouring pixels along its lines.
// A picture made smaller and stretched back to size spreads each edge over more pixels, which
// lowers it.
double sharpness(const QImage& picture);

// How evenly a picture's steps fall between its pixels: the squared steps between neighbours from an
// even to an odd column (or line) against those from an odd to an even one, the smaller over the
// larger, the least of both directions. Near 1 for a picture drawn at its size; 0 for one drawn at
// half the size and enlarged by repeating each pixel, whose steps all fall between pairs.
double evenness(const QImage& picture);

// What is wrong with the ink of a printed report page (in points) for its printable area; empty when
// nothing is. Its first line starts at the top of the printable area, below the page's own margin
// of 8 CSS pixels (at most 6 points) and the table's. A report wider than the printable area is
// shrunk to its width, which it then fills from the left edge on; a narrower one shows its tables
// centred.
QString inkFault(const QRectF& ink, const QRectF& area, bool fills);

// The colour of a sheet of colouredPages (ReportPages): "R", "B", or "?".
QString colourOf(const QImage& sheet);

}  // namespace kvq::test
