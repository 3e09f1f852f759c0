/*
 * Tests RecentList. parse reads the list file text, in which each entry ends with a question mark,
 * the last with two, and entries are separated by CRLF or LF. canHold tells which paths that
 * format stores unchanged, and menuCaption builds a menu line. In a temporary folder the tests
 * exercise load, add, sort, existingEntries and write. listPath stays empty unless load finds a
 * list file; write then rewrites that file, and otherwise it touches nothing and returns no
 * result. Sorting is by the project files' modification times, newest first, with files that are
 * gone placed last.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "../support/FlushSeam.h"
#include "TableFixtures.h"
#include "core/files/RecentList.h"

using namespace kvq;
using namespace kvq::test;
namespace fs = std::filesystem;
using Entries = std::vector<std::string>;

namespace {

// What a write of the list did: nothing (no list file), or how its save ended.
std::optional<SaveState> written(const std::optional<SaveResult>& result)
{
    // Maps the save result to its state, so nullopt means write touched no file at all.
    return result ? std::optional<SaveState>(result->state) : std::nullopt;
}

std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(RecentList, ParsesTheListFile)
{
    // 254 characters is the longest entry kept; one more character and the entry is dropped whole.
    const std::string longest = "/" + std::string(253, 'p');
    struct Case {
        const char* name;
        std::string text;
        Entries entries;
    };
    // From these rows: CRLF and LF both end a line, and a leading line break is skipped. Runs of
    // blanks and tabs become one space, and a blank before the end mark goes. An entry without its
    // question mark is ignored, as is everything after the double mark. Empty and exactly repeated
    // entries are dropped, but another letter case is kept. Length counts characters: a slash and
    // 253 Chinese characters are 760 bytes but 254 characters. A line with a question mark inside
    // is left out.
    const Case cases[] = {
        {"three entries",
         "C:\\Projects\\east.KVQ?\r\nC:\\Projects\\west.KVQ?\r\nD:\\My Work\\north.KVQ??",
         {"C:\\Projects\\east.KVQ", "C:\\Projects\\west.KVQ", "D:\\My Work\\north.KVQ"}},
        {"line feeds only", "/a.KVQ?\n/b.KVQ??", {"/a.KVQ", "/b.KVQ"}},
        {"a single entry", "C:\\a.KVQ??", {"C:\\a.KVQ"}},
        {"a run of blanks becomes one", "/My  Work/\tnorth.KVQ??", {"/My Work/ north.KVQ"}},
        {"begins with a line feed", "\r\n/b.KVQ?\r\n/c.KVQ??", {"/b.KVQ", "/c.KVQ"}},
        {"no end mark", "/a.KVQ?\r\n/b.KVQ?\r\n/c", {"/a.KVQ", "/b.KVQ"}},
        {"nothing after the end mark is read", "/a.KVQ??\r\n/b.KVQ?", {"/a.KVQ"}},
        {"the end mark standing alone", "/a b.KVQ ??", {"/a b.KVQ"}},
        {"an empty entry is left out", "/a.KVQ?\r\n?\r\n/b.KVQ??", {"/a.KVQ", "/b.KVQ"}},
        {"a repeated entry once", "/a.KVQ?\r\n/a.KVQ?\r\n/A.KVQ??", {"/a.KVQ", "/A.KVQ"}},
        {"254 characters are kept", longest + "??", {longest}},
        {"255 characters are left out, not cut", longest + "x?\r\n/b.KVQ??", {"/b.KVQ"}},
        {"Chinese characters count one each", "/" + repeated("路", 253) + "??", {"/" + repeated("路", 253)}},
        {"a question mark inside", "/a?b.KVQ?\r\n/b.KVQ??", {"/b.KVQ"}},
        {"empty", "", {}},
        {"only blanks", " \r\n ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecentList::parse(c.text), c.entries) << c.name;

    // Eleven entries with the end mark on the last; parse keeps only the first ten, so the marked
    // eleventh never counts.
    std::string eleven;
    Entries ten;
    for (int i = 0; i < 11; ++i) {
        std::string path = "/p" + std::to_string(i) + ".KVQ";
        eleven += path + (i == 10 ? "??" : "?\r\n");
        if (i < 10)
            ten.push_back(path);
    }
    EXPECT_EQ(RecentList::parse(eleven), ten) << "the first ten are read";
}

TEST(RecentList, PathsTheFormatCanHold)
{
    struct Case {
        std::string path;
        bool held;
    };
    // canHold refuses what parse could not read back as the same path: an empty path, a question
    // mark, a line break or tab, a blank at either end, a run of two blanks, or more than 254
    // characters.
    const Case cases[] = {
        {"/home/a/east.KVQ", true},
        {"D:\\My Work\\north.KVQ", true},
        {"/" + std::string(253, 'p'), true},
        {"/" + std::string(254, 'p'), false},
        {"/" + repeated("路", 253), true},
        {"", false},
        {"/what?.KVQ", false},
        {"/a\nb.KVQ", false},
        {"/a\r.KVQ", false},
        {"/a\tb.KVQ", false},
        {" /a.KVQ", false},
        {"/a.KVQ ", false},
        {"/My  Work/a.KVQ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecentList::canHold(c.path), c.held) << c.path;
    // The index digit goes straight before the path, with no separator.
    EXPECT_EQ(RecentList::menuCaption(0, "C:\\P\\a.KVQ"), "0C:\\P\\a.KVQ");
    EXPECT_EQ(RecentList::menuCaption(9, "/b.KVQ"), "9/b.KVQ");
}

// A working folder with project files of chosen modification times.
class RecentListFolder : public testing::Test {
  protected:
    TempFolder folder;

    // Seconds from an even base; files a second apart within one even step count as equal.
    std::string project(const std::string& name, int seconds)
    {
        std::string path = folder.file(name, "0\r\n");
        // The base is even, so offset 1 falls in the same two-second step as offset 0.
        auto base = std::chrono::sys_seconds(std::chrono::seconds(1'700'000'000));
        fs::last_write_time(path, std::chrono::file_clock::from_sys(base + std::chrono::seconds(seconds)));
        return path;
    }
    std::string missing(const std::string& name) const { return (folder.path() / name).string(); }

    fs::path listFile() const { return folder.path() / RecentList::kFileName; }
    // Binary mode writes CRLF and every other byte exactly as given.
    void writeList(const std::string& text) const { std::ofstream(listFile(), std::ios::binary) << text; }
    RecentList loaded() const
    {
        // A fresh list on each call, so a reload shows what the last write put in the file.
        RecentList list;
        list.load(folder.path());
        return list;
    }
};

TEST_F(RecentListFolder, WithoutAListFileNothingIsWritten)
{
    RecentList list = loaded();
    EXPECT_TRUE(list.entries().empty());
    EXPECT_TRUE(list.listPath().empty());
    // add returns true, yet write finds no list file to update and makes none.
    EXPECT_TRUE(list.add(project("a.KVQ", 0)));
    EXPECT_EQ(written(list.write(false)), std::nullopt);
    EXPECT_FALSE(fs::exists(listFile()));
}

TEST_F(RecentListFolder, AFolderPipeOrDeviceNamedLikeTheListIsNoList)
{
    Deadline deadline(10);
    // A folder, a named pipe and a link to a device take the list's name in turn; none is a
    // regular file, so each load leaves listPath empty and write does nothing.
    const std::function<void()> plant[] = {
        [&] { fs::create_directory(listFile()); },
        [&] { folder.pipe(RecentList::kFileName); },
        [&] { fs::create_symlink("/dev/zero", listFile()); },
    };
    for (const auto& planted : plant) {
        planted();
        RecentList list = loaded();
        EXPECT_TRUE(list.listPath().empty());
        EXPECT_EQ(written(list.write(false)), std::nullopt);
        fs::remove(listFile());
    }
}

TEST_F(RecentListFolder, LoadsWithoutSortingAndSortsByFileDate)
{
    std::string old = project("old.KVQ", 0);
    std::string newer = project("newer.KVQ", 100);
    std::string newest = project("with blank.KVQ", 200);
    std::string gone = missing("gone.KVQ");
    // The missing file comes first in the file, so sort has to move it to the end.
    writeList(gone + "?\r\n" + old + "?\r\n" + newest + "?\r\n" + newer + "??");
    RecentList list = loaded();
    EXPECT_EQ(list.listPath(), fs::absolute(listFile()));
    EXPECT_EQ(list.entries(), (Entries{gone, old, newest, newer})) << "shown at start-up as read";
    list.sort();
    EXPECT_EQ(list.entries(), (Entries{newest, newer, old, gone})) << "a missing file goes last";
    // Indices of the entries whose file exists; gone, now at index 3, is left out.
    EXPECT_EQ(list.existingEntries(), (std::vector<std::size_t>{0, 1, 2}));
}

TEST_F(RecentListFolder, EqualTimesToTwoSecondsKeepTheirOrder)
{
    std::string a = project("a.KVQ", 1);  // the odd second counts as the even one below
    std::string b = project("b.KVQ", 0);
    std::string c = project("c.KVQ", 2);
    std::string gone1 = missing("gone1.KVQ");
    std::string gone2 = missing("gone2.KVQ");
    writeList(gone2 + "?\n" + b + "?\n" + gone1 + "?\n" + a + "?\n" + c + "??");
    RecentList list = loaded();
    list.sort();
    // From file order gone2, b, gone1, a, c: c at 2 seconds is newest, b at 0 and a at 1 count as
    // equal and keep their file order, and the two missing files keep theirs too, so sort is
    // stable.
    EXPECT_EQ(list.entries(), (Entries{c, b, a, gone2, gone1}));
}

TEST_F(RecentListFolder, AddingAPath)
{
    writeList("");
    RecentList list = loaded();
    EXPECT_FALSE(list.listPath().empty()) << "an empty list file is kept and rewritten";
    std::string early = project("early.KVQ", 0);
    std::string late = project("late.KVQ", 500);
    std::string middle = project("middle.KVQ", 250);
    EXPECT_TRUE(list.add(early));
    EXPECT_TRUE(list.add(late));
    EXPECT_TRUE(list.add(middle));
    // Each add places the new path by date: late at 500, middle at 250, early at 0.
    EXPECT_EQ(list.entries(), (Entries{late, middle, early}));

    // A listed path changes nothing, not even an order that no longer fits the dates.
    project("early.KVQ", 900);
    EXPECT_FALSE(list.add(early));
    EXPECT_EQ(list.entries(), (Entries{late, middle, early}));

    std::string upper = project("LATE.KVQ", 300);
    EXPECT_TRUE(list.add(upper)) << "another letter case is another path";
    // Adding a new path re-sorts the whole list by current dates, so early, now at 900, moves
    // first: early 900, late 500, LATE 300, middle 250.
    EXPECT_EQ(list.entries(), (Entries{early, late, upper, middle}));

    // Each of these is a path canHold turns down: a question mark, two blanks, a line break, more
    // than 254 characters, or empty. The list keeps its four entries.
    for (const auto& refused : {missing("what?.KVQ"), missing("two  blanks.KVQ"), missing("line\nbreak.KVQ"),
                                missing(std::string(260, 'l') + ".KVQ"), std::string()})
        EXPECT_FALSE(list.add(refused)) << refused;
    EXPECT_EQ(list.entries().size(), 4u);
}

TEST_F(RecentListFolder, AnEleventhPathReplacesTheOldest)
{
    writeList("");
    RecentList list = loaded();
    for (int i = 0; i < 10; ++i)
        list.add(project("p" + std::to_string(i) + ".KVQ", 10 * (i + 1)));
    ASSERT_EQ(list.entries().size(), 10u);
    std::string oldest = list.entries().back();
    EXPECT_EQ(oldest, (folder.path() / "p0.KVQ").string());
    // Dates run from p9 at 100 down to p0 at 10. fresh at 55 lands right after p5 at 60, and p0,
    // the oldest, is pushed off, leaving ten entries with fresh at index 5.
    std::string fresh = project("fresh.KVQ", 55);
    EXPECT_TRUE(list.add(fresh));
    EXPECT_EQ(list.entries().size(), 10u);
    EXPECT_EQ(std::count(list.entries().begin(), list.entries().end(), oldest), 0);
    EXPECT_EQ(list.entries()[5], fresh);
}

TEST_F(RecentListFolder, WritesEveryEntryOrTheExistingOnes)
{
    std::string gone = missing("gone.KVQ");
    std::string a = project("My Work a.KVQ", 100);
    std::string b = project("b.KVQ", 0);
    std::string gone2 = missing("gone2.KVQ");
    writeList(gone + "?\r\n" + a + "?\r\n" + gone2 + "?\r\n" + b + "??");
    RecentList list = loaded();

    // write(false) writes every entry in memory order, missing ones too, reproducing the loaded
    // bytes exactly.
    EXPECT_EQ(written(list.write(false)), SaveState::Saved);
    EXPECT_EQ(readBytes(listFile()), gone + "?\r\n" + a + "?\r\n" + gone2 + "?\r\n" + b + "??");
    EXPECT_EQ(loaded().entries(), list.entries()) << "a path with a blank reads back whole";

    // write(true) leaves out the missing gone and gone2; the leading line break reads back
    // harmlessly because parse skips one at the start.
    EXPECT_EQ(written(list.write(true)), SaveState::Saved);
    EXPECT_EQ(readBytes(listFile()), "\r\n" + a + "?\r\n" + b + "??")
        << "entry 1 gone: the file begins with a line break";
    EXPECT_EQ(loaded().entries(), (Entries{a, b}));

    fs::remove(a);
    fs::remove(b);
    EXPECT_EQ(written(list.write(true)), SaveState::Saved);
    EXPECT_EQ(readBytes(listFile()), "") << "nothing to write leaves an empty file";

    fs::remove(listFile());
    EXPECT_EQ(written(list.write(false)), std::nullopt);
    EXPECT_FALSE(fs::exists(listFile())) << "a list file removed during the run is not made again";
}

TEST_F(RecentListFolder, AFailedWriteKeepsTheOldList)
{
    std::string a = project("a.KVQ", 0);
    const std::string text = a + "??";
    writeList(text);
    RecentList list = loaded();
    list.add(project("b.KVQ", 10));
    // With only read permission for its owner, the list cannot be written. The unchanged bytes and
    // the folder's three files (a.KVQ, b.KVQ and the list) show the list was neither changed nor
    // left with a temporary file beside it.
    fs::permissions(listFile(), fs::perms::owner_read);
    EXPECT_EQ(written(list.write(false)), SaveState::Failed);
    EXPECT_EQ(readBytes(listFile()), text);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path()))
        ++files;
    EXPECT_EQ(files, 3) << "no temporary file is left";
}

TEST_F(RecentListFolder, AListInPlaceIsNotReportedFailedForAFolderThatCannotBeFlushed)
{
    std::string a = project("a.KVQ", 0);
    writeList(a + "??");
    RecentList list = loaded();
    std::string b = project("b.KVQ", 10);
    list.add(b);
    FlushSeam seam;
    // With the folder's flush failing with EIO, write reports NotFlushed, not Failed. The file
    // already holds the new list, b before a since b is newer.
    seam.failFolderWith = EIO;
    EXPECT_EQ(written(list.write(false)), SaveState::NotFlushed);
    EXPECT_EQ(readBytes(listFile()), b + "?\r\n" + a + "??");
}

}  // namespace
