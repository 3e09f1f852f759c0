/*
 * Keeps the recent-projects list in memory and in its list file. load reads the file once through
 * parse; add changes the entries and then calls sort; write turns the entries back into text with
 * fileText and saves it atomically, but only to the file that load found. canHold is checked by
 * both parse and add, so only paths that read back unchanged are ever listed.
 */
#include "core/files/RecentList.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "core/files/AtomicFile.h"
#include "core/files/FileAccess.h"

namespace kvq {

namespace {

namespace fs = std::filesystem;

// Ten entries take a few kilobytes; the rest of a larger file is not read.
constexpr std::size_t kMaxListFileSize = 1 << 20;

// Unlike the project file's blanks, this set includes '\n', because the list file is split into
// tokens as a whole.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::size_t characterCount(std::string_view text)
{
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts
    // as one character.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool fileExists(const std::string& path)
{
    std::error_code error;
    auto status = fs::status(path, error);
    // An error, a missing path or a folder all count as no file.
    return !error && fs::exists(status) && !fs::is_directory(status);
}

// Seconds of the last modification, even: an odd second counts as the one below.
std::optional<long long> dateKey(const std::string& path)
{
    if (!fileExists(path))
        return std::nullopt;
    std::error_code error;
    auto time = fs::last_write_time(path, error);
    if (error)
        return std::nullopt;
    auto seconds = std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(time));
    long long count = seconds.time_since_epoch().count();
    // Rounds down to an even second, also for negative counts: 1001 gives 1000, and -3 gives -4.
    return count - ((count % 2) + 2) % 2;
}

}  // namespace

bool RecentList::canHold(std::string_view path)
{
    // The limit counts characters, not bytes.
    if (path.empty() || path.front() == ' ' || path.back() == ' ' || characterCount(path) > kMaxPathLength)
        return false;
    // Two blanks in a row would read back as one, since parse joins tokens with a single blank,
    // and "?" ends an entry.
    if (path.find("  ") != std::string_view::npos || path.find('?') != std::string_view::npos)
        return false;
    return std::none_of(path.begin(), path.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

std::string RecentList::menuCaption(std::size_t item, const std::string& path)
{
    // There is no separator: item 3 and "p.KVQ" give "3p.KVQ".
    return std::to_string(item) + path;
}

std::vector<std::string> RecentList::parse(std::string_view text)
{
    std::vector<std::string> entries;
    std::string entry;
    std::size_t i = 0;
    while (i < text.size() && entries.size() < kCapacity) {
        while (i < text.size() && isSpace(text[i]))
            ++i;
        std::size_t start = i;
        while (i < text.size() && !isSpace(text[i]))
            ++i;
        // Only white space is left.
        if (i == start)
            break;
        std::string_view token = text.substr(start, i - start);
        const bool last = token.ends_with("??");
        const bool ends = token.ends_with('?');
        if (ends)
            token.remove_suffix(last ? 2 : 1);
        // A path with white space spans several tokens; they are joined with one blank.
        if (!token.empty()) {
            if (!entry.empty())
                entry += ' ';
            entry += token;
        }
        if (!ends)
            continue;
        // An empty entry, one too long to keep whole, or a repeat is left out.
        if (canHold(entry) && std::find(entries.begin(), entries.end(), entry) == entries.end())
            entries.push_back(entry);
        // Cleared whether or not the entry was kept; an entry with no "?" before the text ends is
        // never kept.
        entry.clear();
        if (last)
            break;
    }
    return entries;
}

void RecentList::load(const fs::path& workingFolder)
{
    // Cleared first so that a failed load leaves an empty list and an empty listPath_, and write
    // then does nothing.
    entries_.clear();
    listPath_.clear();
    std::error_code error;
    fs::path path = fs::absolute(workingFolder / kFileName, error);
    if (error)
        return;
    FileRead file = readRegularFile(path.string(), kMaxListFileSize);
    if (!file)
        return;
    // A list that could not be read is never written over.
    listPath_ = path;
    entries_ = parse(file.content);
}

bool RecentList::add(const std::string& path)
{
    if (!canHold(path) || std::find(entries_.begin(), entries_.end(), path) != entries_.end())
        return false;
    // When the list is full, the last entry is replaced; after the earlier sorts this is the
    // oldest file, or one that cannot be found.
    if (entries_.size() < kCapacity)
        entries_.push_back(path);
    else
        entries_.back() = path;
    sort();
    return true;
}

void RecentList::sort()
{
    std::vector<std::pair<std::optional<long long>, std::string>> keyed;
    for (auto& entry : entries_)
        keyed.emplace_back(dateKey(entry), std::move(entry));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // Keyed entries come before unkeyed ones, and two unkeyed entries compare equal, so
        // stable_sort keeps their order.
        if (!a.first || !b.first)
            return a.first.has_value() && !b.first.has_value();
        // Keys 1000, none and 1002 end up as 1002, 1000, none.
        return *a.first > *b.first;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        entries_[i] = std::move(keyed[i].second);
}

std::vector<std::size_t> RecentList::existingEntries() const
{
    std::vector<std::size_t> existing;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (fileExists(entries_[i]))
            existing.push_back(i);
    return existing;
}

std::string RecentList::fileText(const std::vector<std::string>& entries,
                                 const std::function<bool(const std::string&)>& written)
{
    std::string text;
    bool any = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!written(entries[i]))
            continue;
        // A line break before every entry but the first of the list, written or not.
        if (i > 0)
            text += "\r\n";
        text += entries[i];
        text += '?';
        any = true;
    }
    // The second "?" ends the list; when no entry is written, the text stays empty.
    if (any)
        text += '?';
    return text;
}

std::optional<SaveResult> RecentList::write(bool existingOnly) const
{
    std::error_code error;
    // The error_code overload of exists returns false on error, so a list file whose state cannot
    // be checked is not written either.
    if (listPath_.empty() || !fs::exists(listPath_, error))
        return std::nullopt;
    const std::string text =
        fileText(entries_, [existingOnly](const std::string& entry) { return !existingOnly || fileExists(entry); });
    return writeFileAtomically(listPath_, text);
}

}  // namespace kvq
