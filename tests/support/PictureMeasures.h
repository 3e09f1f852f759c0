#pragma once

#include <QImage>

namespace kvq::test {

// How a picture of a page is drawn, whatever the page.

// How sharp a picture is: the sum of the squared steps between neighbouring pixels along its lines.
// A picture made smaller and stretched back to size spreads each edge over more pixels, which
// lowers it.
double sharpness(const QImage& picture);

// How evenly a picture's steps fall between its pixels: the squared steps between neighbours from an
// even to an odd column (or line) against those from an odd to an even one, the smaller over the
// larger, the least of both directions. Near 1 for a picture drawn at its size; 0 for one drawn at
// half the size and enlarged by repeating each pixel, whose steps all fall between pairs.
double evenness(const QImage& picture);

}  // namespace kvq::test
