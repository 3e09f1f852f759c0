#include <gtest/gtest.h>

#include <string>

#include "core/texts/QuotedText.h"

using namespace kvq;

namespace {

std::string times(int count, const std::string& piece)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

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
        if (length == 0 || i + length > text.size())
            return -1;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return -1;
        i += length;
    }
    return count;
}

const std::string kEllipsis = "\u2026";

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
        EXPECT_LE(codePoints(quoted), 60);
        EXPECT_GE(codePoints(quoted), 0) << "a character cut in half";
    }
}
