#pragma once

#include <string>

#include "core/texts/Notice.h"

namespace kvq {

// Where the dialog's beeps and warnings go: the window shows them, tests record them.
class QuickEntryFeedback {
public:
    virtual ~QuickEntryFeedback() = default;
    virtual void beep(Beep kind) = 0;
    // A modal box under the warning title with the exclamation icon and an OK button.
    virtual void warning(const std::string& text) = 0;
};

}  // namespace kvq
