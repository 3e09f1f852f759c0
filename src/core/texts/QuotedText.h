#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvq {

// The most characters (Unicode code points) of a text a message quotes.
inline constexpr std::size_t kQuotedTextLength = 60;

// A text the user typed or a file held, as a message quotes it: whole up to 60
// characters; a longer one is cut to its first 59 and "…". The text is UTF-8, and a
// character is never cut in half. A byte of a damaged text that belongs to no
// character (a stray continuation byte, a lead byte cut short, a byte that is no
// UTF-8) counts as one character.
std::string quotedText(std::string_view text);

}  // namespace kvq
