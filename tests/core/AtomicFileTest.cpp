#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <vector>

#include "../support/FlushSeam.h"
#include "TableFixtures.h"
#include "core/files/AtomicFile.h"

using namespace kvq;
using namespace kvq::test;
namespace fs = std::filesystem;

namespace {

fs::perms operator""_mode(unsigned long long bits)
{
    return static_cast<fs::perms>(bits);
}

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// What a save leaves where it writes: the target as it was before, or nothing.
struct Target {
    TempFolder folder;
    fs::path path;
    std::string before;

    explicit Target(bool existing)
    {
        path = folder.path() / "project.KVQ";
        before = existing ? "old content" : FlushSeam::kMissing;
        if (existing)
            folder.file("project.KVQ", before);
    }
    std::string now() const { return fs::exists(path) ? readBytes(path) : FlushSeam::kMissing; }
};

// The data reach the disk before the new file takes the old one's place, and the
// rename itself reaches it before the save is reported done.
TEST(SafeSave, FlushesTheNewFileBeforeTheRenameAndTheFolderAfterIt)
{
    for (bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "replacing a file" : "a new file");
        Target target(existing);
        FlushSeam seam(target.path);
        const SaveResult saved = writeFileAtomically(target.path, "new content");
        EXPECT_EQ(saved.state, SaveState::Saved);
        EXPECT_FALSE(saved.error);
        ASSERT_EQ(seam.flushes.size(), 2u);
        EXPECT_FALSE(seam.flushes[0].folder);
        EXPECT_EQ(seam.flushes[0].flushedFile, "new content") << "the new file is flushed once written";
        EXPECT_EQ(seam.flushes[0].targetHolds, target.before) << "and before the rename";
        EXPECT_TRUE(seam.flushes[1].folder);
        EXPECT_EQ(seam.flushes[1].targetHolds, "new content") << "the folder is flushed after the rename";
        EXPECT_EQ(target.now(), "new content");
    }
}

TEST(SafeSave, AFailedFlushSaysWhetherTheNewContentIsInPlace)
{
    struct Case {
        const char* name;
        int fileError;
        int folderError;
        SaveState state;
        int error;
    };
    const Case cases[] = {
        {"the folder's flush fails", 0, EIO, SaveState::NotFlushed, EIO},
        {"no space left at the folder's flush", 0, ENOSPC, SaveState::NotFlushed, ENOSPC},
        {"a file system that cannot flush a folder", 0, EINVAL, SaveState::Saved, 0},
        {"the disk fills at the file's flush", ENOSPC, 0, SaveState::Failed, ENOSPC},
        {"the file's flush fails", EIO, 0, SaveState::Failed, EIO},
    };
    for (const Case& c : cases) {
        for (bool existing : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (existing ? ", replacing a file" : ", a new file"));
            Target target(existing);
            FlushSeam seam(target.path);
            seam.failFileWith = c.fileError;
            seam.failFolderWith = c.folderError;
            const SaveResult saved = writeFileAtomically(target.path, "new content");
            EXPECT_EQ(saved.state, c.state);
            EXPECT_EQ(saved.error, c.error ? std::make_error_code(std::errc(c.error)) : std::error_code());
            EXPECT_EQ(saved.inPlace(), c.state != SaveState::Failed);
            EXPECT_EQ(target.now(), saved.inPlace() ? "new content" : target.before);
            EXPECT_EQ(seam.flushes.size(), c.fileError ? 1u : 2u) << "no rename after a failed flush of the data";
            EXPECT_EQ(namesIn(target.folder.path()),
                      existing || saved.inPlace() ? std::vector<std::string>{"project.KVQ"}
                                                  : std::vector<std::string>{})
                << "no temporary file is left";
        }
    }
}

// A failed save names the step that failed: the calls that give the new file its group
// and its permissions come after the write and its flush, and must not put their own
// error in the place of the write's.
TEST(SafeSave, AFailedSaveNamesTheStepThatFailed)
{
    struct Case {
        const char* name;
        int fileError;   // the new file's flush fails with it
        int groupError;  // the call that gives it the old file's group
        int modeError;   // the call that gives it the old file's permissions
        SaveState state;
        int error;
        fs::perms mode;  // what the target's permissions are after the save
        fs::perms before = 0664_mode;
    };
    const fs::perms before = 0664_mode;
    const Case cases[] = {
        {"the disk fills at the flush, and the group and permissions would fail too", ENOSPC, EPERM, EACCES,
         SaveState::Failed, ENOSPC, before},
        {"the flush fails, and the permissions would fail too", EIO, 0, EPERM, SaveState::Failed, EIO, before},
        {"the permissions cannot be given", 0, 0, EACCES, SaveState::Failed, EACCES, before},
        // The file is then left in the user's group, which gets what others have: never
        // more than before for anyone, and never less than everyone else.
        {"the group cannot be kept: it gets what others have", 0, EPERM, 0, SaveState::Saved, 0, 0644_mode},
        {"the group cannot be kept, others have nothing", 0, EPERM, 0, SaveState::Saved, 0, 0600_mode, 0660_mode},
        {"the group cannot be kept, others may read and write", 0, EPERM, 0, SaveState::Saved, 0, 0666_mode,
         0666_mode},
        {"the group cannot be kept, it had less than others", 0, EPERM, 0, SaveState::Saved, 0, 0644_mode,
         0604_mode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target target(true);
        fs::permissions(target.path, c.before);
        FlushSeam seam(target.path);
        seam.failFileWith = c.fileError;
        seam.failGroupWith = c.groupError;
        seam.failModeWith = c.modeError;
        const SaveResult saved = writeFileAtomically(target.path, "new content");
        EXPECT_EQ(saved.state, c.state);
        EXPECT_EQ(saved.error, c.error ? std::make_error_code(std::errc(c.error)) : std::error_code());
        EXPECT_EQ(target.now(), saved.inPlace() ? "new content" : target.before);
        EXPECT_EQ(fs::status(target.path).permissions(), c.mode);
        EXPECT_EQ(seam.groupCalls, c.fileError ? 0 : 1) << "the group is given once the data are flushed";
        EXPECT_EQ(namesIn(target.folder.path()), std::vector<std::string>{"project.KVQ"})
            << "no temporary file is left";
    }
}

// The program's own pages are written at every input and the folder is emptied at
// each start: they are not worth a flush.
TEST(SafeSave, ReportPagesAreNotFlushed)
{
    TempFolder folder;
    FileHandle handle(::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(handle);
    FlushSeam seam;
    EXPECT_FALSE(replaceFileIn(handle, "7510.htm", "<html></html>"));
    EXPECT_EQ(readBytes(folder.path() / "7510.htm"), "<html></html>");
    EXPECT_TRUE(seam.flushes.empty());
}

}  // namespace
