#include "core/files/FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace kvq {

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    if (this != &other) {
        close();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

FileHandle::~FileHandle()
{
    close();
}

std::error_code FileHandle::close()
{
    if (descriptor_ < 0)
        return {};
    // Linux frees the descriptor even when close fails, so it is never closed twice.
    const int closed = ::close(std::exchange(descriptor_, -1));
    return closed == 0 || errno == EINTR ? std::error_code() : lastSystemError();
}

std::error_code lastSystemError()
{
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

FileRead readRegularFile(const std::string& path, std::size_t maxBytes)
{
    FileRead read;
    struct stat status {};
    // Asked before opening: opening some devices already does something.
    if (::stat(path.c_str(), &status) != 0) {
        read.error = lastSystemError();
        return read;
    }
    if (!S_ISREG(status.st_mode)) {
        read.error =
            std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
        return read;
    }
    // Not blocking, in case a pipe took the file's place since.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file || ::fstat(file.get(), &status) != 0) {
        read.error = lastSystemError();
        return read;
    }
    if (!S_ISREG(status.st_mode)) {
        read.error = std::make_error_code(std::errc::invalid_argument);
        return read;
    }
    // One byte more than wanted tells whether the file goes on.
    char buffer[1 << 16];
    while (read.content.size() <= maxBytes) {
        const std::size_t wanted = std::min(sizeof buffer, maxBytes + 1 - read.content.size());
        const ssize_t n = ::read(file.get(), buffer, wanted);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            read.error = lastSystemError();
            read.content.clear();
            return read;
        }
        if (n == 0)
            break;
        read.content.append(buffer, static_cast<std::size_t>(n));
    }
    read.truncated = read.content.size() > maxBytes;
    if (read.truncated)
        read.content.resize(maxBytes);
    return read;
}

void deleteEntries(const FileHandle& folder,
                   const std::function<bool(std::string_view name, const struct stat& entry)>& doomed,
                   std::string_view prefix)
{
    // A listing of its own: the folder's descriptor keeps its place for other uses.
    FileHandle listing(::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing)
        return;
    std::unique_ptr<DIR, int (*)(DIR*)> entries(::fdopendir(listing.get()), ::closedir);
    if (!entries)
        return;
    listing.release();
    while (const dirent* entry = ::readdir(entries.get())) {
        if (!std::string_view(entry->d_name).starts_with(prefix))
            continue;
        struct stat status {};
        if (::fstatat(folder.get(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && doomed(entry->d_name, status))
            ::unlinkat(folder.get(), entry->d_name, 0);
    }
}

}  // namespace kvq
