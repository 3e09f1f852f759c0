#pragma once

#include "core/files/AtomicFile.h"

namespace kvq {

// How a Save As of a page (the report's Export) ended.
struct SaveAsResult {
    enum class Ending {
        Cancelled,    // no file chosen
        PageNotMade,  // the page could not be read or made: nothing written
        Written,      // the chosen file was written, as `saved` says
    };
    Ending ending = Ending::Cancelled;
    SaveResult saved{SaveState::Failed, {}};  // Written only
    std::error_code notMadeBecause{};         // PageNotMade: what the system said, where it said anything
};

}  // namespace kvq
