/*
 * Checks the number texts and readers: numberText must write a double to a given count of
 * significant digits in the general-conversion style, and roundUp and roundHalfUp must round
 * floats upward. parseNumber, parseDecimal, parseFloat and parseWholeNumber must accept only plain
 * decimal text, and they differ in which ranges they let through. Parameterised cases print and
 * are named by their name field, and the locale test puts the process back to "C" for later tests.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "core/computation/NumberText.h"

using namespace kvq;

namespace {

struct TextCase {
    const char* name;
    double value;
    int digits;
    const char* text;
};

// googletest finds this overload by argument-dependent lookup and prints only the case name when a
// parameter appears in a failure message.
void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

class NumberTextCases : public testing::TestWithParam<TextCase> {};

TEST_P(NumberTextCases, WritesLikeGeneralConversion)
{
    // Several values are float literals widened to double. 5.029f is about 5.0289998; at 2 digits
    // that is 5.0, and with the zero and point dropped it prints "5". 0.35f is about 0.34999999,
    // which rounds back to "0.35" at 3 digits.
    const auto& c = GetParam();
    EXPECT_EQ(numberText(c.value, c.digits), c.text);
}

// The expected texts follow the general rule: with exponent X and precision P, the exponent form
// is used when X < -4 or X >= P. 12346 has X = 4, so it gives "1.235e+04" at 4 digits and "12346"
// at 6. 1234567 has X = 6. 0.0001 has X = -4 and stays decimal, but 0.00001 has X = -5.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberTextCases,
    testing::Values(TextCase{"gapRoundsToTwoDigits", 5.029f, 2, "5"}, TextCase{"gapKeepsPoint", 5.499f, 2, "5.5"},
                    TextCase{"ratioOfFloat", 0.35f, 3, "0.35"}, TextCase{"flowAfterGrade", 12346, 4, "1.235e+04"},
                    TextCase{"flowAfterVolume", 12346, 6, "12346"}, TextCase{"wholeCapacity", 1157, 6, "1157"},
                    TextCase{"millionNeedsExponent", 1234567, 6, "1.23457e+06"},
                    TextCase{"smallStaysDecimal", 0.0001, 3, "0.0001"}, TextCase{"tinyUsesExponent", 0.00001, 3, "1e-05"},
                    TextCase{"negativeReserve", -50, 6, "-50"}, TextCase{"trailingZerosDropped", 1.5f, 6, "1.5"},
                    TextCase{"missingValue", -1, 3, "-1"}, TextCase{"zero", 0, 3, "0"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(NumberText, IgnoresTheProcessLocale)
{
    // A desktop session may run in a locale with a decimal comma.
    const char* chosen = nullptr;
    // Takes the first locale the system has; if none exists, chosen stays null and the checks run
    // in the current locale.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C.UTF-8"})
        if ((chosen = std::setlocale(LC_ALL, name)))
            break;
    EXPECT_EQ(numberText(0.35f, 3), "0.35");
    EXPECT_EQ(parseNumber("0.35").value_or(0), 0.35);
    // EXPECT does not leave the test, so this reset runs even after a failure.
    std::setlocale(LC_ALL, "C");
}

TEST(NumberText, RoundUp)
{
    EXPECT_EQ(roundUp(399.2f), 400.0f);
    EXPECT_EQ(roundUp(400.0f), 400.0f);
    EXPECT_EQ(roundUp(-50.5f), -50.0f);
    EXPECT_EQ(roundUp(-1.0f), -1.0f);
    // A value between -1 and 0 rounds up to "0", never "-0".
    EXPECT_EQ(numberText(roundUp(-0.5f), 6), "0");
    // A plain ceiling of -0.25 gives -0.0, whose sign bit is set; the test requires it clear.
    EXPECT_FALSE(std::signbit(roundUp(-0.25f)));
}

TEST(NumberText, RoundHalfUp)
{
    // Halves go up whatever the parity of the whole part: 10.5 and 12.5 give 11 and 13, where
    // rounding half to even would give 10 and 12.
    EXPECT_EQ(roundHalfUp(10.5f), 11.0f);
    EXPECT_EQ(roundHalfUp(12.5f), 13.0f);
    EXPECT_EQ(roundHalfUp(12.49f), 12.0f);
    EXPECT_EQ(roundHalfUp(130.0f), 130.0f);
    EXPECT_EQ(roundHalfUp(0.0f), 0.0f);
}

TEST(NumberText, ParsesDecimalNumbers)
{
    struct Case {
        const char* text;
        double value;
    };
    for (auto c : {Case{"1.235e+04", 12350}, Case{"-6", -6}, Case{"+3", 3}, Case{".5", 0.5}, Case{"5.", 5},
                   Case{"0.0658", 0.0658}, Case{"1E2", 100}, Case{"-0.5", -0.5}}) {
        auto value = parseNumber(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_DOUBLE_EQ(*value, c.value) << c.text;
    }
}

TEST(NumberText, RefusesWhatIsNoNumber)
{
    for (const char* text : {"", "-", ".", "-.", "+", "1.2.", "abc", "inf", "nan", "1e", "1e+", "1,5", " 1", "1 ", "Z",
                             "--1", "1-", "0x10", "1e999"})
        EXPECT_FALSE(parseNumber(text)) << '"' << text << '"';
}

// Every decimal text is a number, however far it lies beyond a double's range: too small, it
// is the nearest double, a zero of its sign; too large, an infinity of its sign, which the
// finite reading refuses.
TEST(NumberText, NumbersBeyondTheRangeOfADouble)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::string nines(400, '9');
    const std::string zeros(400, '0');
    struct Case {
        std::string text;
        double value;
    };
    // Some cases need digits and exponent weighed together: "1" followed by 400 zeros is 10^400,
    // and with e-400 it is exactly 1; 400 nines with e-800 lies below 10^-400 and becomes zero.
    const Case cases[] = {
        {"1e400", inf},
        {"-1e400", -inf},
        {"+1e400", inf},
        {nines, inf},
        {"-" + nines, -inf},
        {nines + ".5", inf},
        {"1" + zeros + "e-90", inf},
        {"0." + zeros + "1e800", inf},
        {"1e99999999999999999999999", inf},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"0." + zeros + "1", 0.0},
        {"-0." + zeros + "1", -0.0},
        {nines + "e-800", 0.0},
        {"1e-99999999999999999999999", 0.0},
        {"1" + zeros + "e-400", 1.0},
        {"0e99999999999999999999999", 0.0},
    };
    for (const Case& c : cases) {
        const auto decimal = parseDecimal(c.text);
        ASSERT_TRUE(decimal) << c.text;
        EXPECT_EQ(*decimal, c.value) << c.text;
        EXPECT_EQ(std::signbit(*decimal), std::signbit(c.value)) << c.text;
        // parseNumber must refuse exactly the infinite cases and otherwise match parseDecimal.
        const auto number = parseNumber(c.text);
        if (std::isinf(c.value))
            EXPECT_FALSE(number) << c.text;
        else
            EXPECT_EQ(number, decimal) << c.text;
    }
    for (const char* text : {"", "abc", "inf", "-inf", "nan", "1e", "0x1p9999", "1e400x", " 1e400"})
        EXPECT_FALSE(parseDecimal(text)) << '"' << text << '"';
}

// A 32-bit value, or none where one would be infinite.
TEST(NumberText, FloatsStayWithinTheirRange)
{
    // 3e38 lies below the largest float, about 3.4028235e38; 4e38 lies above it and is refused.
    EXPECT_EQ(parseFloat("-2.5").value_or(0), -2.5f);
    EXPECT_EQ(parseFloat("3e38").value_or(0), 3e38f);
    for (const char* text : {"4e38", "-4e38", "1e300", "1e400", "abc"})
        EXPECT_FALSE(parseFloat(text)) << '"' << text << '"';
    // Underflow is not refused: the fallback of 1 shows that a 0 was returned.
    EXPECT_EQ(parseFloat("1e-400").value_or(1), 0.0f);
}

TEST(NumberText, WholeNumbersAreDigitsOnly)
{
    EXPECT_EQ(parseWholeNumber("9999").value_or(-1), 9999);
    EXPECT_EQ(parseWholeNumber("0").value_or(-1), 0);
    EXPECT_FALSE(parseWholeNumber(""));
    EXPECT_FALSE(parseWholeNumber("-1"));
    EXPECT_FALSE(parseWholeNumber("1.0"));
    EXPECT_FALSE(parseWholeNumber("12a"));
    EXPECT_FALSE(parseWholeNumber("1234567890123"));
}

}  // namespace
