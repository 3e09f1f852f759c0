#include "core/texts/QuotedText.h"

namespace kvq {

namespace {

constexpr std::string_view kEllipsis = "\u2026";

bool continuesCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::string quotedText(std::string_view text)
{
    std::size_t characters = 0;
    std::size_t kept = 0;  // bytes of the characters that stay when the text is cut
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (continuesCharacter(text[i]))
            continue;
        ++characters;
        if (characters == kQuotedTextLength)
            kept = i;
        else if (characters > kQuotedTextLength)
            return std::string(text.substr(0, kept)).append(kEllipsis);
    }
    return std::string(text);
}

}  // namespace kvq
