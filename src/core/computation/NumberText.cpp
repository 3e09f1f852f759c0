#include "core/computation/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kvq {

std::string numberText(double value, int digits)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return std::string(buffer, result.ptr);
}

float roundUp(float value)
{
    return std::ceil(value) + 0.0f;
}

float roundHalfUp(float value)
{
    float whole = std::floor(value);
    return (whole + 0.5f > value) ? whole : std::ceil(value);
}

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Checks the shape of a decimal number; from_chars alone would also take "inf" and "nan".
bool isDecimal(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    return i == text.size();
}

// Whether a decimal text, whose value from_chars found beyond the 64-bit range, is too large
// rather than too small: its value is at least 1. The exponent is read saturated, as it may
// have any number of digits.
bool isAtLeastOne(std::string_view text)
{
    std::size_t i = (text.front() == '+' || text.front() == '-') ? 1 : 0;
    long long order = 0;  // the decimal order of the first digit that is not 0, before the exponent
    bool leading = true;
    bool point = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            point = true;
        } else if (leading && text[i] == '0') {
            if (point)
                --order;
        } else if (leading) {
            leading = false;
            order = point ? order : 1;
        } else if (!point) {
            ++order;
        }
    }
    if (leading)
        return false;  // all zeros
    constexpr long long kSaturated = 1'000'000'000'000LL;
    long long exponent = 0;
    bool negative = false;
    if (i < text.size()) {
        ++i;
        if (text[i] == '+' || text[i] == '-')
            negative = text[i++] == '-';
        for (; i < text.size(); ++i)
            exponent = std::min(kSaturated, exponent * 10 + (text[i] - '0'));
    }
    order = std::clamp(order, -kSaturated, kSaturated);
    return order + (negative ? -exponent : exponent) > 0;
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text)
{
    if (!isDecimal(text))
        return std::nullopt;
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ptr != text.data() + text.size())
        return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars tells neither the side nor the sign of a value beyond the 64-bit range.
        const double sign = text.front() == '-' ? -1.0 : 1.0;
        return isAtLeastOne(text) ? sign * std::numeric_limits<double>::infinity() : sign * 0.0;
    }
    if (result.ec != std::errc())
        return std::nullopt;
    return value;
}

std::optional<double> parseNumber(std::string_view text)
{
    auto value = parseDecimal(text);
    if (!value || std::isinf(*value))
        return std::nullopt;
    return value;
}

std::optional<float> parseFloat(std::string_view text)
{
    auto value = parseNumber(text);
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<long> parseWholeNumber(std::string_view text)
{
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    long value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace kvq
