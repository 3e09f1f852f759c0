#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/AtomicFile.h"

namespace kvq {

// The recently used projects of the File menu, newest file first, and their list
// file "KVQfile.ini": each path followed by "?", one per line, the last followed
// by a second "?". Reading splits at white space, so the list takes only paths
// that read back as they were written.
class RecentList {
  public:
    static constexpr std::size_t kCapacity = 10;
    static constexpr std::size_t kMaxPathLength = 254;  // characters
    static constexpr const char* kFileName = "KVQfile.ini";

    // Reads the list file of the working folder, once at start-up. Without one, or
    // with one that cannot be read, the list starts empty and is never written.
    void load(const std::filesystem::path& workingFolder);

    const std::vector<std::string>& entries() const { return entries_; }
    // The list file found at start-up, or empty.
    const std::filesystem::path& listPath() const { return listPath_; }

    // A path not yet listed (exact comparison) that the format can hold: appended,
    // or in place of the last entry (the oldest file) when the list is full; then
    // the list is sorted. False when nothing changed, not even the order.
    bool add(const std::string& path);

    // Newest modification time first, counted in steps of two seconds; equal times
    // keep their order, and entries whose files cannot be found go last.
    void sort();

    // Positions of the entries whose files exist, in list order: the menu's items
    // after a change.
    std::vector<std::size_t> existingEntries() const;

    // Writes the list file found at start-up: every entry, or only those whose
    // files exist now. Nothing when there was none at start-up, or it has gone since:
    // then nothing is written.
    std::optional<SaveResult> write(bool existingOnly) const;

    // A non-empty path of at most 254 characters without "?", control characters,
    // leading or trailing blanks or two blanks in a row.
    static bool canHold(std::string_view path);

    // The caption of history item `item` (0 to 9): its digit, then the path.
    static std::string menuCaption(std::size_t item, const std::string& path);

    // The entries of a list file's text: the first ten that the list can hold,
    // each once; what follows the last "?" is not read.
    static std::vector<std::string> parse(std::string_view text);

    // The list file's text of the entries that `written` keeps.
    static std::string fileText(const std::vector<std::string>& entries,
                                const std::function<bool(const std::string&)>& written);

  private:
    std::vector<std::string> entries_;
    std::filesystem::path listPath_;
};

}  // namespace kvq
