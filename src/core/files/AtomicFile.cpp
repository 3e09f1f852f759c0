#include "core/files/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

namespace kvq {

namespace {

namespace fs = std::filesystem;

std::error_code lastError(std::errc otherwise)
{
    return errno != 0 ? std::error_code(errno, std::generic_category()) : std::make_error_code(otherwise);
}

// A new file of our own beside the target; "x" never opens one that exists.
std::FILE* createTemporary(const fs::path& folder, fs::path& name, std::error_code& error)
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
        name = folder / (".~kvq-" + std::string(suffix) + ".tmp");
        errno = 0;
        if (std::FILE* file = std::fopen(name.c_str(), "wbx"))
            return file;
        error = lastError(std::errc::io_error);
        if (error != std::errc::file_exists)
            return nullptr;
    }
    return nullptr;
}

}  // namespace

std::error_code writeFileAtomically(const fs::path& target, std::string_view content)
{
    std::error_code error;
    fs::path destination = target;
    if (fs::is_symlink(target, error)) {
        destination = fs::canonical(target, error);
        if (error)
            return error;
    }
    const auto status = fs::status(destination, error);
    const bool exists = fs::exists(status);
    if (exists) {
        if (fs::is_directory(status))
            return std::make_error_code(std::errc::is_a_directory);
        if (!fs::is_regular_file(status))
            return std::make_error_code(std::errc::invalid_argument);
        // A file the user marked read-only stays as it is, whoever runs the program.
        constexpr auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        if ((status.permissions() & writable) == fs::perms::none)
            return std::make_error_code(std::errc::permission_denied);
    }

    fs::path folder = destination.parent_path();
    if (folder.empty())
        folder = ".";
    fs::path temporary;
    std::FILE* file = createTemporary(folder, temporary, error);
    if (!file)
        return error ? error : std::make_error_code(std::errc::io_error);

    errno = 0;
    bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    written = std::fflush(file) == 0 && written;
    written = !std::ferror(file) && written;
    if (!written)
        error = lastError(std::errc::io_error);
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = lastError(std::errc::io_error);
    }
    if (written && exists) {
        std::error_code ignored;  // the content matters more than the bits
        fs::permissions(temporary, status.permissions(), ignored);
    }
    if (written) {
        fs::rename(temporary, destination, error);
        if (!error)
            return {};
    }
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return error ? error : std::make_error_code(std::errc::io_error);
}

}  // namespace kvq
