/*
 * Replaces each "{name}" in a pattern whose name is a key of the map with that value, copying
 * every other character as it stands.
 */
#include "core/pages/TextTemplate.h"

namespace kvq {

std::string fillPlaceholders(const std::string& pattern, const std::map<std::string, std::string>& values)
{
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            auto close = pattern.find('}', i);
            if (close != std::string::npos) {
                auto found = values.find(pattern.substr(i + 1, close - i - 1));
                if (found != values.end()) {
                    out += found->second;
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unknown name or a "{" with no later "}" is copied literally, e.g. "{x}" stays "{x}".
        out += pattern[i++];
    }
    return out;
}

}  // namespace kvq
