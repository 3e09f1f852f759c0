#include "FuzzSupport.h"
#include "core/files/RecentList.h"

// The recent-project list file on any bytes: at most ten entries, each one the list can
// hold and none twice; the list written back, whole or with every other entry left
// out, reads back to the entries written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kvq;
    const auto entries = RecentList::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::check(entries.size() <= RecentList::kCapacity, "at most ten entries");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        fuzz::check(RecentList::canHold(entries[i]), "every entry is one the list can hold");
        for (std::size_t j = 0; j < i; ++j)
            fuzz::check(entries[i] != entries[j], "no entry twice");
        RecentList::menuCaption(i, entries[i]);
    }
    fuzz::check(RecentList::parse(RecentList::fileText(entries, [](const std::string&) { return true; })) == entries,
                "the list written reads back");
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < entries.size(); i += 2)
        kept.push_back(entries[i]);
    const auto everyOther = [&](const std::string& entry) {
        return std::find(kept.begin(), kept.end(), entry) != kept.end();
    };
    fuzz::check(RecentList::parse(RecentList::fileText(entries, everyOther)) == kept,
                "the list written without some entries reads back to the others");
    return 0;
}
