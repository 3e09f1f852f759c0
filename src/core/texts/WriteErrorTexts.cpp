#include "core/texts/WriteErrorTexts.h"

namespace kvq {

std::string writeErrorReason(const std::error_code& error, const WriteErrorTexts& texts)
{
    if (!error)
        return {};
    if (error == std::errc::no_space_on_device)
        return texts.noSpace;
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return texts.noPermission;
    if (error == std::errc::read_only_file_system)
        return texts.readOnlyFileSystem;
    return error.message();
}

}  // namespace kvq
