#include "core/texts/WriteErrorTexts.h"

#include <map>

#include "core/pages/TextTemplate.h"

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

std::string saveOutcomeMessage(const SaveResult& saved, const std::string& path, const WriteErrorTexts& reasons,
                               const std::string& failed, const std::string& notFlushed)
{
    const std::map<std::string, std::string> values{{"path", path}, {"reason", writeErrorReason(saved.error, reasons)}};
    switch (saved.state) {
    case SaveState::Saved: break;
    case SaveState::NotFlushed: return fillPlaceholders(notFlushed, values);
    case SaveState::Failed: return fillPlaceholders(failed, values);
    }
    return {};
}

}  // namespace kvq
