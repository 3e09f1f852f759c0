#include "core/texts/QuotedText.h"

namespace kvq {

namespace {

constexpr std::string_view kEllipsis = "\u2026";

bool continuesCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The bytes of the character that starts at `at`: a lead byte with the continuation
// bytes it calls for. A damaged text may hold a stray continuation byte, a lead
// byte without its continuations or a byte that is no UTF-8 at all: each such byte
// counts as a character of its own, so that no run of them escapes the count.
std::size_t characterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t wanted = 0;
    if (lead >= 0xC0 && lead < 0xE0)
        wanted = 1;
    else if (lead >= 0xE0 && lead < 0xF0)
        wanted = 2;
    else if (lead >= 0xF0 && lead < 0xF8)
        wanted = 3;
    std::size_t length = 1;
    while (length <= wanted && at + length < text.size() && continuesCharacter(text[at + length]))
        ++length;
    return length;
}

}  // namespace

std::string quotedText(std::string_view text)
{
    std::size_t characters = 0;
    std::size_t kept = 0;  // bytes of the characters that stay when the text is cut
    for (std::size_t i = 0; i < text.size(); i += characterLength(text, i)) {
        ++characters;
        if (characters == kQuotedTextLength)
            kept = i;
        else if (characters > kQuotedTextLength)
            return std::string(text.substr(0, kept)).append(kEllipsis);
    }
    return std::string(text);
}

}  // namespace kvq
