#include "core/texts/FrameTexts.h"

namespace kvq {

std::string shortHint(const std::string& hint)
{
    auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(0, bar);
}

std::string longHint(const std::string& hint)
{
    auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

}  // namespace kvq
