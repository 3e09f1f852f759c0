#include <cmath>
#include <cstring>

#include "FuzzSupport.h"
#include "core/computation/NumberText.h"

// Number texts both ways. A text the reader takes, written with 17 digits, reads back to
// the same number; as a 32-bit value it reads back with 9 digits and still reads with
// fewer; a whole number reads as the same number; the roundings give whole numbers on
// the right side; and any 64-bit value, whatever its bits, is written without fault.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kvq;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto number = parseNumber(text)) {
        fuzz::check(std::isfinite(*number), "a number read is finite");
        fuzz::check(parseNumber(numberText(*number, 17)) == *number, "a number written with 17 digits reads back");
        // The computation writes 32-bit values only.
        if (std::fabs(*number) <= 3.4e38) {
            const auto single = static_cast<float>(*number);
            for (int digits = 1; digits <= 9; ++digits)
                fuzz::check(parseNumber(numberText(single, digits)).has_value(), "a number written reads back");
            const auto back = parseNumber(numberText(single, 9));
            fuzz::check(static_cast<float>(*back) == single, "a 32-bit value written with 9 digits reads back");
            const float up = roundUp(single);
            fuzz::check(std::trunc(up) == up &&
                            (up == single || (up > single && static_cast<double>(up) - 1 < single)) &&
                            !(up == 0 && std::signbit(up)),
                        "rounding up gives the next whole number, never -0");
            const float half = roundHalfUp(single);
            fuzz::check(std::trunc(half) == half && std::fabs(static_cast<double>(half) - single) <= 0.5,
                        "rounding half up gives the nearest whole number");
        }
    }
    if (const auto whole = parseWholeNumber(text))
        fuzz::check(parseNumber(text) == static_cast<double>(*whole), "a whole number reads as the same number");
    if (size >= sizeof(double)) {
        double bits;
        std::memcpy(&bits, data, sizeof bits);
        for (int digits : {1, 2, 3, 4, 6, 9, 15, 17})
            fuzz::check(!numberText(bits, digits).empty(), "any value is written");
    }
    return 0;
}
