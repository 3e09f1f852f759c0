#pragma once

#include <functional>

#include <QStringList>

namespace kvq {
struct Language;
}  // namespace kvq

namespace kvq::test {

// Runs the program as the build's entry point does (no arguments, the build's language) in a
// fresh working folder seeded with the shipped data files. What its start-up opens on its own
// (the Chinese build's display-mode offer on the small test screen, a message, the start dialog)
// is closed as it comes, the start dialog cancelled; then `work` runs in the program's own event
// loop, given the texts of the messages closed, and the program ends. False when the program
// ended before `work` ran.
bool runProgramThen(char* programName, const Language& language,
                    const std::function<void(const QStringList& startMessages)>& work);

}  // namespace kvq::test
