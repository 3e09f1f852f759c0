/*
 * Measures pictures in grey levels from the squared steps between neighbouring pixels: summed for
 * sharpness, and compared by the parity of column and line for evenness.
 */
#include "PictureMeasures.h"

#include <algorithm>
#include <array>

namespace kvq::test {

double sharpness(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        // Starts at 1 so each step pairs a pixel with its left neighbour; a picture one pixel wide
        // sums to 0.
        for (int x = 1; x < grey.width(); ++x)
            sum += double(line[x] - line[x - 1]) * (line[x] - line[x - 1]);
    }
    return sum;
}

double evenness(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    std::array<double, 2> across{};
    std::array<double, 2> down{};
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        const uchar* next = y + 1 < grey.height() ? grey.constScanLine(y + 1) : nullptr;
        for (int x = 0; x < grey.width(); ++x) {
            // A step is binned by its first pixel's parity: column 0 to 1 goes to bin 0, column 1
            // to 2 to bin 1.
            if (x + 1 < grey.width())
                across[std::size_t(x % 2)] += double(line[x + 1] - line[x]) * (line[x + 1] - line[x]);
            if (next)
                down[std::size_t(y % 2)] += double(next[x] - line[x]) * (next[x] - line[x]);
        }
    }
    const auto even = [](const std::array<double, 2>& steps) {
        // Both bins at 0, as in a flat picture, count as even (1); bins of 4 and 8 give 0.5.
        return std::max(steps[0], steps[1]) > 0 ? std::min(steps[0], steps[1]) / std::max(steps[0], steps[1]) : 1.0;
    };
    return std::min(even(across), even(down));
}

}  // namespace kvq::test
