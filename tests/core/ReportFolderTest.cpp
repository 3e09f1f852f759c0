/*
 * Tests ReportFolder, which keeps report pages in a folder at kInside below a cache folder.
 * pageName builds a page name from three numbers, and prepare makes or empties the folder with a
 * mode for its owner alone. claimPage takes a free name and creates an empty file, writePage
 * replaces a claimed page whole, and releasePage deletes it. The tests call prepare first, then
 * claim before writing or releasing. Most tests plant links, files or another user's folder where
 * the code expects its own, then compare snapshots to show that nothing these point to or hold is
 * deleted, written or given a new mode.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <unistd.h>

#include "TableFixtures.h"
#include "core/files/ReportFolder.h"

using namespace kvq;
using kvq::test::readBytes;
namespace fs = std::filesystem;

namespace {

// Three folder levels below the cache folder, so tests can put a link in place of each one.
constexpr const char* kInside = "PLOXE Temp/F_temp/zh";
// 0755, unlike the 0700 the report folder gets, so a mode change made through a link shows up in a
// snapshot.
constexpr fs::perms kUsersMode = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec;

// Every file and folder below a folder with its mode, and each file with its bytes.
std::map<fs::path, std::string> snapshot(const fs::path& root)
{
    std::map<fs::path, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // symlink_status records a link as itself, so the snapshot never follows one. Any file
        // added or removed, or any change of mode or bytes below root, makes two snapshots differ.
        const auto status = entry.symlink_status();
        // The reference into the map lets a regular file's bytes be appended after its mode.
        std::string& seen = found[entry.path()] = std::to_string(static_cast<int>(status.permissions())) + " ";
        if (fs::is_regular_file(status))
            seen += readBytes(entry.path());
    }
    return found;
}

class ReportFolderTest : public testing::Test {
  protected:
    // The cache folder ReportFolder is given; the report folder is kInside below it.
    test::TempFolder cache;
    test::TempFolder home;  // the user's own files, which links may point to

    fs::path folder() const { return cache.path() / kInside; }
    std::string page(const std::string& name) const { return (folder() / name).string(); }

    // A folder of the user's with a document, and below it the same folders as below
    // the cache folder with a page-like file at the bottom, so that a prepare that
    // followed a link would find files to delete.
    fs::path usersFolder()
    {
        fs::path documents = home.path() / "documents";
        fs::create_directories(documents / kInside);
        std::ofstream(documents / "notes.txt") << "the engineer's notes";
        std::ofstream(documents / kInside / "7510.htm") << "a page-like file of the user's";
        for (const auto& entry : fs::recursive_directory_iterator(documents))
            if (entry.is_directory())
                fs::permissions(entry.path(), kUsersMode);
        // The iteration covers only what lies below documents, so its own mode is set here.
        fs::permissions(documents, kUsersMode);
        return documents;
    }

    std::error_code write(ReportFolder& reports, const std::string& path, const std::string& text)
    {
        std::error_code error;
        // Expected to succeed; the error is returned so callers can also check that it stays
        // clear.
        EXPECT_TRUE(reports.writePage(path, text, error)) << error.message();
        return error;
    }
};

TEST(ReportFolder, PageNamesFollowTheClock)
{
    // The numbers join in reverse argument order without padding, so 10, 5, 7 gives 7, 5, 10;
    // three zeros give "000".
    EXPECT_EQ(ReportFolder::pageName(10, 5, 7), "7510.htm");
    // Different times can join to the same digits.
    EXPECT_EQ(ReportFolder::pageName(3, 12, 1), ReportFolder::pageName(3, 2, 11));
    EXPECT_EQ(ReportFolder::pageName(0, 0, 0), "000.htm");
}

TEST_F(ReportFolderTest, LivePagesNeverShareAFile)
{
    ReportFolder reports(cache.path(), kInside);
    reports.prepare();
    // Two claims for the same time get two files; the second name is not asserted, only that it
    // differs from the first.
    std::string first = reports.claimPage(10, 5, 7);
    std::string second = reports.claimPage(10, 5, 7);
    std::string third = reports.claimPage(1, 12, 3);
    EXPECT_EQ(fs::path(first), folder() / "7510.htm");
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
    EXPECT_EQ(fs::file_size(first), 0u);
    // Releasing deletes the page and frees its name.
    reports.releasePage(first);
    EXPECT_FALSE(fs::exists(first));
    // The freed name goes to the next claim for the same time, while the third page, claimed under
    // another time, stays.
    EXPECT_EQ(reports.claimPage(10, 5, 7), first);
    EXPECT_TRUE(fs::exists(third));
}

TEST_F(ReportFolderTest, PreparingEmptiesTheFolderAndKeepsSubfolders)
{
    ReportFolder reports(cache.path(), kInside);
    reports.prepare();
    ASSERT_TRUE(fs::is_directory(folder()));
    EXPECT_EQ(fs::status(folder()).permissions(), fs::perms::owner_all);

    std::ofstream(folder() / "7510.htm") << "old page";
    fs::create_directory(folder() / "kept");
    std::ofstream(folder() / "kept" / "inner.htm") << "inner";
    // Widened so the second prepare has to set owner_all again; that prepare deletes the old page
    // but keeps the subfolder and its file.
    fs::permissions(folder(), fs::perms::all);
    ReportFolder again(cache.path(), kInside);
    again.prepare();
    EXPECT_FALSE(fs::exists(folder() / "7510.htm"));
    EXPECT_TRUE(fs::exists(folder() / "kept" / "inner.htm"));
    EXPECT_EQ(fs::status(folder()).permissions(), fs::perms::owner_all);
}

TEST_F(ReportFolderTest, WritingReplacesTheEarlierPageWhole)
{
    ReportFolder reports(cache.path(), kInside);
    reports.prepare();
    const std::string path = reports.claimPage(10, 5, 7);
    write(reports, path, "a long first page\r\n");
    // A shorter second page leaves no tail of the first, and the single entry in the folder shows
    // that no temporary file was kept.
    EXPECT_FALSE(write(reports, path, "second\r\n"));
    EXPECT_EQ(readBytes(path), "second\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1)
        << "no temporary file stays behind";

    // A page that cannot be replaced stays as it was.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::error_code error;
    EXPECT_FALSE(reports.writePage(path, "later page\r\n", error));
    EXPECT_EQ(error, std::errc::permission_denied);
    EXPECT_EQ(readBytes(path), "second\r\n");
}

TEST_F(ReportFolderTest, PathsThatHoldNoPageAreReported)
{
    ReportFolder reports(cache.path(), kInside);
    reports.prepare();
    fs::create_directories(folder() / "taken.htm");
    // An empty path, a page outside the report folder, a name held by a folder, and a
    // 304-character name. Each write fails with the error set, the folder stays, and home stays
    // empty.
    const std::string paths[] = {
        "",
        (home.path() / "7510.htm").string(),
        page("taken.htm"),
        page(std::string(300, 'x') + ".htm"),
    };
    for (const auto& path : paths) {
        std::error_code error;
        EXPECT_FALSE(reports.writePage(path, "page\r\n", error)) << path;
        EXPECT_TRUE(error) << path;
    }
    EXPECT_TRUE(fs::is_directory(folder() / "taken.htm"));
    EXPECT_TRUE(fs::is_empty(home.path()));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1)
        << "no temporary file stays behind";
}

TEST_F(ReportFolderTest, ALinkInThePlaceOfAPageIsReplacedNeverFollowed)
{
    const fs::path documents = usersFolder();
    const auto before = snapshot(documents);
    ReportFolder reports(cache.path(), kInside);
    reports.prepare();

    // Planted before the page is claimed, and again before it is written.
    fs::create_symlink(documents / "notes.txt", folder() / "7510.htm");
    const std::string path = reports.claimPage(10, 5, 7);
    // The claim put a regular file in place of the link rather than taking notes.txt.
    EXPECT_FALSE(fs::is_symlink(path));
    fs::remove(path);
    fs::create_symlink(documents / "notes.txt", path);
    write(reports, path, "<html>the report</html>\r\n");
    // writePage replaced the link as well; notes.txt keeps its text, as the final snapshot
    // confirms.
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(readBytes(path), "<html>the report</html>\r\n");

    // Released while a link stands there: the link goes, not what it points to.
    fs::remove(path);
    fs::create_symlink(documents / "notes.txt", path);
    reports.releasePage(path);
    // symlink_status, so a link left behind would still count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    EXPECT_EQ(snapshot(documents), before);
}

TEST_F(ReportFolderTest, ALinkInThePlaceOfAFolderIsReplacedAndNothingIsDeletedThroughIt)
{
    // In each round a different level of kInside is a link to the matching path below documents,
    // where 7510.htm waits at the bottom for a prepare that followed the link.
    for (const char* linked : {"PLOXE Temp/F_temp/zh", "PLOXE Temp/F_temp", "PLOXE Temp"}) {
        SCOPED_TRACE(linked);
        // Both trees are rebuilt so each level starts without anything the previous round left.
        fs::remove_all(cache.path() / "PLOXE Temp");
        fs::remove_all(home.path() / "documents");
        const fs::path documents = usersFolder();
        const fs::path link = cache.path() / linked;
        fs::create_directories(link.parent_path());
        // The link points where the same folders follow below it as below the cache folder.
        fs::create_symlink(documents / linked, link);
        const auto before = snapshot(documents);

        ReportFolder reports(cache.path(), kInside);
        reports.prepare();
        EXPECT_EQ(snapshot(documents), before) << "every file of the user's as it was, every folder's mode too";
        EXPECT_FALSE(fs::is_symlink(link));
        // symlink_status checks that the folder itself is a real folder, not a link to one.
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder())));
        EXPECT_EQ(fs::status(folder()).permissions(), fs::perms::owner_all);
        const std::string path = reports.claimPage(10, 5, 7);
        write(reports, path, "page\r\n");
        EXPECT_EQ(readBytes(folder() / "7510.htm"), "page\r\n");
        EXPECT_EQ(snapshot(documents), before);
    }
}

TEST_F(ReportFolderTest, AFolderDeletedWhileInUseIsTakenAgainOnlyWhenItIsARealOne)
{
    const fs::path documents = usersFolder();
    const auto before = snapshot(documents);
    ReportFolder reports(cache.path(), kInside);
    reports.prepare();
    const std::string path = reports.claimPage(10, 5, 7);

    // Deleted: not made again by a page write.
    fs::remove_all(folder());
    std::error_code error;
    EXPECT_FALSE(reports.writePage(path, "page\r\n", error));
    EXPECT_FALSE(fs::exists(folder()));
    // A link in its place is not written through.
    fs::create_symlink(documents / kInside, folder());
    EXPECT_FALSE(reports.writePage(path, "page\r\n", error));
    EXPECT_EQ(snapshot(documents), before);
    // A folder the user makes again is taken, and made the owner's alone.
    fs::remove(folder());
    fs::create_directory(folder());
    write(reports, path, "page\r\n");
    EXPECT_EQ(readBytes(path), "page\r\n");
    EXPECT_EQ(fs::status(folder()).permissions(), fs::perms::owner_all);
}

TEST_F(ReportFolderTest, AFolderNotTheUsersOwnIsLeftAloneAndNoPageIsWritten)
{
    // Two things can stand in the way: a plain file, or a folder holding a page-named file given
    // to another user id, which chown allows only with administrator rights.
    const std::function<void(const fs::path&)> obstacles[] = {
        [](const fs::path& at) { std::ofstream(at) << "a file of the user's"; },
        [](const fs::path& at) {
            fs::create_directory(at);
            std::ofstream(at / "7510.htm") << "another user's file";
            if (::chown(at.c_str(), 65534, 65534) != 0)
                GTEST_SKIP() << "only the administrator can give a folder to another user";
        },
    };
    for (const char* at : {"PLOXE Temp/F_temp/zh", "PLOXE Temp"}) {
        for (const auto& obstacle : obstacles) {
            SCOPED_TRACE(at);
            fs::remove_all(cache.path() / "PLOXE Temp");
            fs::create_directories((cache.path() / at).parent_path());
            obstacle(cache.path() / at);
            // GTEST_SKIP inside the lambda returns only from the lambda, so the test checks
            // IsSkipped and returns itself.
            if (testing::Test::IsSkipped())
                return;
            // The whole cache tree is snapshotted, so any file deleted, page written or mode
            // changed by prepare, claim, write or release makes it differ.
            const auto before = snapshot(cache.path());

            ReportFolder reports(cache.path(), kInside);
            reports.prepare();
            const std::string path = reports.claimPage(10, 5, 7);
            std::error_code error;
            EXPECT_FALSE(reports.writePage(path, "page\r\n", error));
            EXPECT_TRUE(error);
            reports.releasePage(path);
            EXPECT_EQ(snapshot(cache.path()), before);
        }
    }
}

}  // namespace
