#include "core/files/PageError.h"

#include <string>

namespace kvq {

namespace {

// Messages are the build's own (WriteErrorTexts); this name only tells the category apart.
class PageErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "page"; }
    std::string message(int value) const override { return "page error " + std::to_string(value); }
};

}  // namespace

const std::error_category& pageErrorCategory()
{
    static const PageErrorCategory category;
    return category;
}

std::error_code make_error_code(PageError error)
{
    return {static_cast<int>(error), pageErrorCategory()};
}

}  // namespace kvq
