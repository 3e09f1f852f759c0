#pragma once

#include <system_error>
#include <type_traits>

namespace kvq {

// Why a page could not be printed, previewed or exported where the system gave no error number
// of its own.
enum class PageError {
    fileSizeLimitBelowEngine = 1,  // the process's file-size limit is below what the web engine needs
    jobOverFileSizeLimit,          // a print job larger than the process's file-size limit
    notLoaded,                     // the engine could not load the page, also when asked again
    notLoadedInTime,               // the page had not loaded by the end of the wait for it
    pageProcessEnded,              // the engine's process that showed the page ended
};

const std::error_category& pageErrorCategory();
std::error_code make_error_code(PageError error);

}  // namespace kvq

template <>
struct std::is_error_code_enum<kvq::PageError> : std::true_type {
};
