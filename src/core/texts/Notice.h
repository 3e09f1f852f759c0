#pragma once

#include <string>
#include <vector>

namespace kvq {

enum class Beep { None, Stop, Exclamation };

// Error: stop icon under the build's error title; Warning: exclamation icon under
// its warning title.
enum class NoticeKind { Error, Warning };

// A message the window shows in a modal box, after its beep.
struct Notice {
    NoticeKind kind = NoticeKind::Warning;
    std::string text;
    Beep beep = Beep::None;
    bool operator==(const Notice&) const = default;
};

using Notices = std::vector<Notice>;

}  // namespace kvq
