#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "core/files/FileAccess.h"

namespace kvq {

// How a save of a file the user keeps ended.
enum class SaveState {
    Saved,       // in place and flushed to disk
    NotFlushed,  // in place, but its folder could not be flushed: a power cut may still lose the change
    Failed,      // not written: the old file, if any, is as it was
};

struct SaveResult {
    SaveState state = SaveState::Saved;
    std::error_code error;  // NotFlushed, Failed: what the system said

    // The new content is what the file holds now.
    bool inPlace() const { return state != SaveState::Failed; }
};

// Puts `content` in place of a file the user keeps (a project, a table, the recent
// list). It is written to a new file beside the target, readable by its owner alone,
// flushed to disk, given the target's permissions and renamed over the target, and
// the folder is flushed after the rename: a failure or a crash at any step before the
// rename leaves the old file whole, and a save reported Saved survives a power cut.
// Only the folder's flush can fail after the rename (NotFlushed). Temporary files that
// an interrupted save of the same target left over a minute ago are removed. Through
// a link, the file it points to is replaced. A folder, a device or a file with no
// write permission is refused.
SaveResult writeFileAtomically(const std::filesystem::path& target, std::string_view content);

// The same for a file the program keeps for itself in an open folder of its own (a
// report page): whatever holds `name` there, a link included, is replaced and never
// followed; a folder or a file with no write permission is refused. Nothing is
// flushed to disk, and no leftovers are looked for: the folder is emptied at start-up.
std::error_code replaceFileIn(const FileHandle& folder, const std::string& name, std::string_view content);

}  // namespace kvq
