#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <utility>

// What the standard library cannot say about files: whether a path is a plain
// file before it is opened, and a folder held open so that nothing done inside
// it is redirected by a link put in its place later, nor by a link inside it.
namespace kvq {

// An open file or folder of the system, closed with its owner.
class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(int descriptor) : descriptor_(descriptor) {}
    FileHandle(FileHandle&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    int get() const { return descriptor_; }
    explicit operator bool() const { return descriptor_ >= 0; }

    // Gives the descriptor up to a new owner.
    int release() { return std::exchange(descriptor_, -1); }
    // Closes now; an error the system reports only at closing is returned.
    std::error_code close();

  private:
    int descriptor_ = -1;
};

// The error of the system call that just failed.
std::error_code lastSystemError();

struct FileRead {
    std::string content;
    bool truncated = false;  // the file holds more than the bytes read
    std::error_code error;   // nothing read
    explicit operator bool() const { return !error; }
};

// At most maxBytes of a plain file; a link to one is followed. A folder, pipe,
// device or socket is refused before anything is read from it, so that a path
// of the user's never blocks the program or fills its memory.
FileRead readRegularFile(const std::string& path, std::size_t maxBytes);

// Deletes each entry of an open folder that `doomed` picks by its name and what the
// entry itself is (a link is not followed): a link is deleted, never what it points to.
// Only entries whose names start with `prefix` are looked at.
void deleteEntries(const FileHandle& folder,
                   const std::function<bool(std::string_view name, const struct stat& entry)>& doomed,
                   std::string_view prefix = {});

}  // namespace kvq
