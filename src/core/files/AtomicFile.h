#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace kvq {

// Puts `content` in place of the file at `target`: it is written to a new file in
// the same folder, which is then renamed over the target, so a failure at any
// step leaves the old file as it was. Through a link, the file it points to is
// replaced. A folder, a device or a file with no write permission is refused.
// Returns the error, or an empty code when the file is in place.
std::error_code writeFileAtomically(const std::filesystem::path& target, std::string_view content);

}  // namespace kvq
