#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "../support/FlushSeam.h"
#include "TableFixtures.h"
#include "core/files/AtomicFile.h"
#include "core/files/FileSizeLimit.h"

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

// How a save ended in a process of its own that ran under a file-size limit.
struct SaveUnderLimit {
    bool alive = false;  // the process went on after the save, to report it
    int endedBySignal = 0;
    SaveState state = SaveState::Saved;
    std::error_code error;
};

// Saves `content` over `target` in a child process whose file-size limit is `limit` bytes and
// which catches the limit's signal, as the program's start-up does; the limit is the process's,
// so it never reaches this one.
SaveUnderLimit saveUnderLimit(const fs::path& target, const std::string& content, rlim_t limit)
{
    int report[2];
    if (::pipe(report) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        catchFileSizeSignal();
        rlimit lowered{};
        ::getrlimit(RLIMIT_FSIZE, &lowered);
        lowered.rlim_cur = limit;
        if (::setrlimit(RLIMIT_FSIZE, &lowered) != 0)
            ::_exit(2);
        const SaveResult saved = writeFileAtomically(target, content);
        const bool generic = !saved.error || saved.error.category() == std::generic_category();
        const int said[3] = {static_cast<int>(saved.state), saved.error.value(), generic};
        const bool told = ::write(report[1], said, sizeof said) == static_cast<ssize_t>(sizeof said);
        ::_exit(told ? 0 : 3);
    }
    ::close(report[1]);
    int said[3] = {-1, 0, 0};
    const bool heard = ::read(report[0], said, sizeof said) == static_cast<ssize_t>(sizeof said);
    ::close(report[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return {};
    SaveUnderLimit ended;
    ended.alive = heard && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    ended.endedBySignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    ended.state = static_cast<SaveState>(said[0]);
    if (said[1] != 0)
        ended.error = std::error_code(said[1], said[2] ? std::generic_category() : std::system_category());
    return ended;
}

// A save larger than the process's file-size limit fails as any other: the reason is the
// limit's, the old file is whole, no temporary file is left, and the process goes on. One
// at the limit or under it saves. Root is held to the limit as anyone is.
TEST(SafeSave, AFileSizeLimitFailsTheSaveAndLeavesTheOldFile)
{
    constexpr rlim_t limit = 4096;
    struct Case {
        const char* name;
        std::size_t size;
        SaveState state;
    };
    const Case cases[] = {
        {"a byte over the limit", limit + 1, SaveState::Failed},
        // The first write stops at the limit part-way; the next one fails.
        {"three times the limit", 3 * limit, SaveState::Failed},
        {"at the limit", limit, SaveState::Saved},
        {"a byte under the limit", limit - 1, SaveState::Saved},
    };
    for (const Case& c : cases) {
        for (bool existing : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (existing ? ", replacing a file" : ", a new file"));
            Target target(existing);
            const std::string content(c.size, 'k');
            const SaveUnderLimit saved = saveUnderLimit(target.path, content, limit);
            ASSERT_TRUE(saved.alive) << "ended by signal " << saved.endedBySignal;
            EXPECT_EQ(saved.state, c.state);
            EXPECT_EQ(saved.error, c.state == SaveState::Failed ? std::make_error_code(std::errc::file_too_large)
                                                                : std::error_code());
            const std::string now = target.now();
            EXPECT_TRUE(now == (c.state == SaveState::Saved ? content : target.before)) << now.size() << " bytes";
            EXPECT_EQ(namesIn(target.folder.path()),
                      existing || c.state == SaveState::Saved ? std::vector<std::string>{"project.KVQ"}
                                                              : std::vector<std::string>{})
                << "no temporary file is left";
        }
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
