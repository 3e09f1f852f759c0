#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TableFixtures.h"
#include "core/files/ReportFolder.h"

using namespace kvq;
namespace fs = std::filesystem;

namespace {

TEST(ReportFolder, PageNamesFollowTheClock)
{
    EXPECT_EQ(ReportFolder::pageName(10, 5, 7), "7510.htm");
    // Different times can join to the same digits.
    EXPECT_EQ(ReportFolder::pageName(3, 12, 1), ReportFolder::pageName(3, 2, 11));
    EXPECT_EQ(ReportFolder::pageName(0, 0, 0), "000.htm");
}

TEST(ReportFolder, LivePagesNeverShareAFile)
{
    test::TempFolder temp;
    ReportFolder folder(temp.path() / "F_temp");
    folder.prepare();
    std::string first = folder.claimPage(10, 5, 7);
    std::string second = folder.claimPage(10, 5, 7);
    std::string third = folder.claimPage(1, 12, 3);
    EXPECT_EQ(fs::path(first).filename(), "7510.htm");
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
    EXPECT_EQ(fs::file_size(first), 0u);
    // Releasing deletes the page and frees its name.
    folder.releasePage(first);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(folder.claimPage(10, 5, 7), first);
    EXPECT_TRUE(fs::exists(third));
}

TEST(ReportFolder, PreparingEmptiesTheFolderAndKeepsSubfolders)
{
    test::TempFolder temp;
    fs::path path = temp.path() / "PLOXE Temp" / "F_temp";
    ReportFolder folder(path);
    folder.prepare();
    ASSERT_TRUE(fs::is_directory(path));
    EXPECT_EQ(fs::status(path).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    std::ofstream(path / "7510.htm") << "old page";
    fs::create_directory(path / "kept");
    std::ofstream(path / "kept" / "inner.htm") << "inner";
    ReportFolder again(path);
    again.prepare();
    EXPECT_FALSE(fs::exists(path / "7510.htm"));
    EXPECT_TRUE(fs::exists(path / "kept" / "inner.htm"));
}

}  // namespace
