#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvq {

// The n-digit text of a value, as the %g conversion writes it with precision n
// ("5", "0.35", "1.235e+04"). Never depends on the process locale.
std::string numberText(double value, int digits);

// The smallest whole number not below the value, as a 32-bit float; never -0.
float roundUp(float value);

// Half up: 10.5 gives 11, 12.49 gives 12.
float roundHalfUp(float value);

// A decimal number (optional sign, digits, optional point and fraction,
// optional exponent), the whole text and nothing else. No locale, no "inf".
// A value too small for a 64-bit double reads as a zero of its sign, as the
// nearest double; one too large for it reads as an infinity of its sign, so that
// a number of any size is told apart from a text that is none.
std::optional<double> parseDecimal(std::string_view text);

// The same, but none for a value too large for a double: always finite.
std::optional<double> parseNumber(std::string_view text);

// The same as a 32-bit value; none for a number beyond their range, which would
// otherwise become infinite.
std::optional<float> parseFloat(std::string_view text);

// A whole number of digits only, as the volume cells hold them.
std::optional<long> parseWholeNumber(std::string_view text);

}  // namespace kvq
