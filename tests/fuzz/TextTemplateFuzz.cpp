#include <map>

#include "FuzzSupport.h"
#include "core/pages/TextTemplate.h"

// Message patterns with placeholders, any pattern and any values: each value is put in
// as it is and never read again, so the message is the pattern filled with markers,
// each marker then replaced by its value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kvq;
    fuzz::Input in(data, size);
    const std::string pattern = in.text();
    std::map<std::string, std::string> values;
    std::map<std::string, std::string> markers;
    std::map<char, std::string> valueOfMarker;
    bool markerInInput = pattern.find('\x01') != std::string::npos;
    for (int i = 0, count = in.pick(5); i < count; ++i) {
        const std::string key = in.text();
        const std::string value = in.text();
        markerInInput =
            markerInInput || key.find('\x01') != std::string::npos || value.find('\x01') != std::string::npos;
        const char digit = static_cast<char>('0' + i);
        values[key] = value;
        markers[key] = std::string{'\x01', digit, '\x01'};
        valueOfMarker[digit] = value;
    }
    const std::string filled = fillPlaceholders(pattern, values);
    if (markerInInput)
        return 0;
    const std::string marked = fillPlaceholders(pattern, markers);
    std::string expected;
    for (std::size_t at = 0; at < marked.size(); ++at) {
        if (marked[at] == '\x01') {
            expected += valueOfMarker.at(marked[at + 1]);
            at += 2;
        } else {
            expected += marked[at];
        }
    }
    fuzz::check(filled == expected, "each value is put in as it is and never read again");
    return 0;
}
