#pragma once

#include <map>
#include <string>

namespace kvq {

// A message pattern with its placeholders ("{line}", "{path}") filled in. Each
// placeholder is replaced once, left to right, so a filled-in text is never read again.
std::string fillPlaceholders(const std::string& pattern, const std::map<std::string, std::string>& values);

}  // namespace kvq
