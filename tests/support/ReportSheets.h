#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

namespace kvq::test {

// What the sheets printed from the test pages (ReportPages) show.

// What is wrong with the ink of a printed report page (in points) for its printable area; empty when
// nothing is. Its first line starts at the top of the printable area, below the page's own margin
// of 8 CSS pixels (at most 6 points) and the table's. A report wider than the printable area is
// shrunk to its width, which it then fills from the left edge on; a narrower one shows its tables
// centred.
QString inkFault(const QRectF& ink, const QRectF& area, bool fills);

// The colour of a sheet of colouredPages or colouredLayOut: "R", "B", or "?".
QString colourOf(const QImage& sheet);

}  // namespace kvq::test
