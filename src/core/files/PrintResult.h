#pragma once

#include <string>

#include "core/files/AtomicFile.h"

namespace kvq {

// How a Print of a page ended.
struct PrintResult {
    enum class Ending {
        Cancelled,     // the print dialog was cancelled
        PagesNotMade,  // the pages could not be made or drawn: nothing printed
        Printed,       // on the printer
        ToFile,        // to the file the print dialog named, written as `saved` says
    };
    Ending ending = Ending::Cancelled;
    SaveResult saved{SaveState::Failed, {}};  // ToFile only
    std::string file{};                        // ToFile only
};

}  // namespace kvq
