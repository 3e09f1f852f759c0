/*
 * Checks quotedText. It returns a text of at most 60 characters unchanged and cuts a longer one to
 * its first 59 characters plus an ellipsis, counting UTF-8 code points rather than bytes. In
 * damaged text, each stray byte counts as one character, and so does each lead byte that has too
 * few continuations, as the second table's expected values show. Each case is a QuoteCase row run
 * in a loop under SCOPED_TRACE, and the first test also runs every result through codePoints to
 * check its length and look for a sequence cut in half.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/texts/QuotedText.h"

using namespace kvq;

namespace {

// Appends piece count times; a count of zero or less gives an empty string.
std::string times(int count, const std::string& piece)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Reads the lead byte's top bits: below 0x80 is one byte, 110xxxxx is two, 1110xxxx is three and
// 11110xxx is four, while a continuation byte 10xxxxxx or anything from 0xF8 up gives 0. For
// example, 0xE8 & 0xF0 is 0xE0, so 0xE8 starts a three-byte sequence.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

// Code points of a UTF-8 text; -1 when a sequence is cut or malformed.
int codePoints(const std::string& text)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        std::size_t length = sequenceLength(static_cast<unsigned char>(text[i]));
        // A bad lead byte, or a sequence that runs past the end such as a lone 0xE8 as the last
        // byte, marks the whole text as damaged.
        if (length == 0 || i + length > text.size())
            return -1;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return -1;
        i += length;
    }
    return count;
}

// One code point stored in three bytes, so it adds one character, not three, to the 60.
const std::string kEllipsis = "\u2026";

// The 64 bytes that continue a character, 0x80 to 0xBF, in order.
std::string everyContinuationByte()
{
    std::string bytes;
    for (int byte = 0x80; byte <= 0xBF; ++byte)
        bytes += static_cast<char>(byte);
    return bytes;
}

struct QuoteCase {
    const char* name;
    std::string text;
    std::string quoted;
};

}  // namespace

TEST(QuotedText, KeepsSixtyCharactersAndCutsLongerOnesToFiftyNineAndAnEllipsis)
{
    const std::string road = "\u8def";       // 3 bytes
    const std::string accent = "\u00e9";     // 2 bytes
    const std::string smile = "\U0001F600";  // 4 bytes
    // "emoji across the cut" is 58 letters and three four-byte characters, 61 in all, so 58
    // letters and one whole emoji make up the 59 kept; "60 with emoji" has exactly 60 and stays
    // whole.
    const QuoteCase cases[] = {
        {"empty", "", ""},
        {"short", "12a", "12a"},
        {"exactly 60", times(60, "7"), times(60, "7")},
        {"61", times(61, "7"), times(59, "7") + kEllipsis},
        {"5000", times(5000, "7"), times(59, "7") + kEllipsis},
        {"60 Chinese", times(60, road), times(60, road)},
        {"61 Chinese", times(61, road), times(59, road) + kEllipsis},
        {"61 two-byte", times(61, accent), times(59, accent) + kEllipsis},
        {"61 emoji", times(61, smile), times(59, smile) + kEllipsis},
        {"emoji across the cut", times(58, "a") + times(3, smile), times(58, "a") + smile + kEllipsis},
        {"60 with emoji", times(57, "a") + times(3, smile), times(57, "a") + times(3, smile)},
        {"an ellipsis of its own", times(60, kEllipsis), times(60, kEllipsis)},
    };
    for (const QuoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string quoted = quotedText(c.text);
        EXPECT_EQ(quoted, c.quoted);
        // The upper bound holds because 59 characters and the ellipsis make 60; a result below 0
        // means codePoints met a cut or malformed sequence.
        EXPECT_LE(codePoints(quoted), 60);
        EXPECT_GE(codePoints(quoted), 0) << "a character cut in half";
    }
}

TEST(QuotedText, CountsEveryByteOfADamagedTextThatBelongsToNoCharacter)
{
    const std::string road = "\u8def";    // 3 bytes
    const std::string accent = "\u00e9";  // 2 bytes: C3 A9
    const std::string stray = "\x80";     // a continuation byte without its lead
    // "every continuation byte" repeats the 64 bytes 79 times, 5056 bytes cut to 5000, and keeps
    // 0x80 to 0xBA. In "a character followed by stray bytes", the first 0xA9 completes the C3
    // lead, so 61 characters remain and one character plus 58 strays are kept. A three-byte group
    // F0 9F 98 that lacks its fourth byte counts as one character.
    const QuoteCase cases[] = {
        {"60 stray bytes", times(60, stray), times(60, stray)},
        {"61 stray bytes", times(61, stray), times(59, stray) + kEllipsis},
        {"5000 stray bytes", times(5000, stray), times(59, stray) + kEllipsis},
        {"every continuation byte, 5000 of them", times(79, everyContinuationByte()).substr(0, 5000),
         everyContinuationByte().substr(0, 59) + kEllipsis},
        {"a character followed by stray bytes", accent + times(60, "\xA9"), accent + times(58, "\xA9") + kEllipsis},
        {"a character whole before stray bytes at the cut", times(58, "a") + road + times(3, stray),
         times(58, "a") + road + kEllipsis},
        {"stray bytes before a character at the cut", times(58, stray) + road + road, times(58, stray) + road + road},
        {"stray bytes before characters across the cut", times(58, stray) + times(3, road),
         times(58, stray) + road + kEllipsis},
        {"lead bytes without their continuations", times(61, "\xE8"), times(59, "\xE8") + kEllipsis},
        {"characters cut short", times(61, "\xF0\x9F\x98"), times(59, "\xF0\x9F\x98") + kEllipsis},
        {"a lead byte cut short by a letter", "\xE8" + times(60, "a"), "\xE8" + times(58, "a") + kEllipsis},
        {"bytes that are no UTF-8", times(61, "\xFF"), times(59, "\xFF") + kEllipsis},
    };
    for (const QuoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quotedText(c.text), c.quoted);
    }
}
