#pragma once

#include <string>
#include <system_error>

#include "core/files/AtomicFile.h"

namespace kvq {

// How a Print of a page ended.
struct PrintResult {
    enum class Ending {
        Cancelled,        // the print dialog was cancelled
        PagesNotMade,     // the pages could not be made or drawn: nothing printed
        BeyondTheReport,  // the pages chosen are not in the report, which has `pageCount`: nothing printed
        Printed,          // on the printer
        ToFile,           // to the file the print dialog named, written as `saved` says
    };
    Ending ending = Ending::Cancelled;
    SaveResult saved{SaveState::Failed, {}};  // ToFile only
    std::string file{};                        // ToFile only
    int pageCount = 0;                         // BeyondTheReport only
    std::error_code notMadeBecause{};          // PagesNotMade: what the system said, where it said anything
};

// How a Print preview ended: whether the pages it showed last could be made, and how a print
// started from the preview's own Print ended (Cancelled when none was).
struct PreviewResult {
    enum class Ending {
        Shown,         // the pages were shown
        PagesNotMade,  // the pages of the page setup shown last could not be made
    };
    Ending ending = Ending::Shown;
    PrintResult printed{};
    std::error_code notMadeBecause{};  // PagesNotMade: what the system said, where it said anything
};

}  // namespace kvq
