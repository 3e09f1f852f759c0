/*
 * Tests saving and finding the equivalent table file. pceFileText writes a grid's rows of cell
 * texts with CRLF endings. savePceTable and saveCurrentPceTable return a SaveResult whose state
 * and error code saveOutcomeMessage turns into the dialog's text. saveCurrentPceTable writes into
 * the paths' working folder and records the file in the table slot only on success.
 * findPceTableFile tries the working folder, then absolute search-path entries, passing over those
 * that others could change; the fixture's predicate treats paths in a set as owned by another
 * user.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "../support/FlushSeam.h"
#include "PceFixtures.h"
#include "TableFixtures.h"
#include "core/files/PceTableFile.h"
#include "core/texts/PceTexts.h"
#include "core/texts/WriteErrorTexts.h"

using namespace kvq;
using kvq::test::kShippedRows;
using kvq::test::readBytes;
using kvq::test::shippedGrid;
using kvq::test::TempFolder;

namespace fs = std::filesystem;

namespace {

// What a save of the shipped table writes: the texts as the grid shows them.
const char* kShippedSaved = "-6 0.8 1 1.2 0.3\r\n-4 0.8 1 1.2 0.3\r\n-2 0.9 1.2 1.5 0.4\r\n0 1 1.5 2 0.5\r\n"
                            "2 1.2 2 3 0.6\r\n4 1.4 3 6 0.7\r\n6 1.6 4 9 0.8\r\n";

TEST(PceTableSaving, WritesSevenLinesOfTheTextsShown)
{
    // The shipped "1.0" and "2.0" come back as "1" and "2", because the grid shows each float's
    // own text, and every line ends in CRLF whatever the input used.
    EXPECT_EQ(pceFileText(shippedGrid()), kShippedSaved);

    TempFolder folder;
    PceGrid grid = shippedGrid();
    // This is the 15-digit text of the float nearest 0.1; the save must write the cell as typed,
    // not a shorter form.
    grid[0][0] = "0.100000001490116";
    grid[0][4] = "1.235";
    // The save is given the checked cells, so the trimmed texts from checkPceGrid are what reach
    // the file.
    ASSERT_EQ(savePceTable(folder.path(), checkPceGrid(grid).cells).state, SaveState::Saved);
    std::string expected = kShippedSaved;
    // The first 16 characters are the first row of kShippedSaved, "-6 0.8 1 1.2 0.3", without its
    // CRLF, so only that row changes.
    expected.replace(0, 16, "0.100000001490116 0.8 1 1.2 1.235");
    EXPECT_EQ(readBytes(folder.path() / "KVQPcu.ini"), expected);
    // Nothing else is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

    // Read back through the ordinary reader, the table is complete and the 15-digit text narrows
    // to 0.1f again.
    auto reading = readLookupTable((folder.path() / "KVQPcu.ini").string(), TableKind::Pce);
    EXPECT_EQ(reading.status, TableStatus::Complete);
    EXPECT_EQ(reading.table.at(0, 0), 0.1f);
    EXPECT_EQ(reading.table.at(0, 4), 1.235f);
}

TEST(PceTableSaving, FailedWriteLeavesTheOldFile)
{
    TempFolder folder;
    std::string old = folder.file("KVQPcu.ini", kShippedRows);
    // Leaving only read permissions means the existing file cannot be opened for writing.
    fs::permissions(old, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The result is kept so that the message checks below can use its error code.
    const SaveResult refused = savePceTable(folder.path(), shippedGrid());
    EXPECT_EQ(refused.error, std::errc::permission_denied);
    EXPECT_EQ(readBytes(old), kShippedRows);

    TempFolder other;
    // A folder standing where the file should be, and a folder that does not exist, must both end
    // as Failed.
    fs::create_directory(other.path() / "KVQPcu.ini");
    EXPECT_EQ(savePceTable(other.path(), shippedGrid()).state, SaveState::Failed);
    EXPECT_EQ(savePceTable(other.path() / "no such folder", shippedGrid()).state, SaveState::Failed);

    // The dialog's message of it, in each build's words.
    const auto message = [&](const WriteErrorTexts& reasons, const PceTexts& texts) {
        // The expected texts show the lead from cannotWrite, the path on its own line, the reason
        // for permission_denied from the build's WriteErrorTexts, and a closing line saying the
        // old file is unchanged.
        return saveOutcomeMessage(refused, "/w/KVQPcu.ini", reasons, texts.cannotWrite, texts.savedNotFlushed);
    };
    EXPECT_EQ(message(chineseWriteErrorTexts(), chinesePceTexts()),
              "表格未儲存：無法寫入檔案\n/w/KVQPcu.ini\n沒有寫入的權限\n原有的檔案沒有改變");
    EXPECT_EQ(message(englishWriteErrorTexts(), englishPceTexts()),
              "The table was not saved: can't write the file\n/w/KVQPcu.ini\nNo permission to write there\n"
              "Any existing file is unchanged.");
}

// The table goes where the program reads it, the start-up's working folder, whatever folder is
// current; the table's slot then names it, also when the start-up found none.
TEST(PceTableSaving, TheCurrentTableIsTheStartUpFoldersOne)
{
    // Both start-up outcomes are covered: a table found in the working folder, and an empty slot.
    for (bool foundAtStartUp : {true, false}) {
        TempFolder work;
        TempFolder browsed;
        DataFilePaths paths;
        paths.workFolder = work.path().string();
        const std::string table = (work.path() / "KVQPcu.ini").string();
        if (foundAtStartUp)
            paths[DataFilePaths::PceTable] = work.file("KVQPcu.ini", kShippedRows);
        // Even with an empty slot, the current table file is the working folder's KVQPcu.ini.
        EXPECT_EQ(currentPceTableFile(paths), table);

        const fs::path previous = fs::current_path();
        // Moving into another folder shows that the save ignores the current directory. The old
        // directory is restored before any expectation, so a failure does not strand later tests.
        fs::current_path(browsed.path());
        PceGrid grid = shippedGrid();
        grid[3][1] = "1.1";
        const SaveResult saved = saveCurrentPceTable(paths, grid);
        fs::current_path(previous);

        EXPECT_EQ(saved.state, SaveState::Saved) << foundAtStartUp;
        EXPECT_EQ(paths[DataFilePaths::PceTable], table) << foundAtStartUp;
        // The bytes must equal pceFileText of the edited grid, which holds "1.1" in the first
        // equivalent of row 4.
        EXPECT_EQ(readBytes(table), pceFileText(grid)) << foundAtStartUp;
        EXPECT_TRUE(fs::is_empty(browsed.path())) << foundAtStartUp;
    }
}

// A failed save leaves the slot as it was, and a table the program could not read is not written.
TEST(PceTableSaving, TheCurrentTableRefusedLeavesTheSlot)
{
    TempFolder work;
    DataFilePaths paths;
    paths.workFolder = work.path().string();
    const std::string old = work.file("KVQPcu.ini", kShippedRows);
    // With only owner read left, the working folder's table cannot be replaced. The slot names
    // another path so that any change to it would show.
    fs::permissions(old, fs::perms::owner_read);
    paths[DataFilePaths::PceTable] = "/elsewhere/KVQPcu.ini";
    EXPECT_EQ(saveCurrentPceTable(paths, shippedGrid()).error, std::errc::permission_denied);
    EXPECT_EQ(paths[DataFilePaths::PceTable], "/elsewhere/KVQPcu.ini");
    EXPECT_EQ(readBytes(old), kShippedRows);

    // A working folder the start-up could not tell: nothing is written anywhere.
    DataFilePaths unknown;
    // A default DataFilePaths has no working folder, and the current directory is an empty folder,
    // to show that the save does not fall back to it.
    const fs::path previous = fs::current_path();
    TempFolder current;
    fs::current_path(current.path());
    const SaveResult saved = saveCurrentPceTable(unknown, shippedGrid());
    fs::current_path(previous);
    EXPECT_EQ(saved.state, SaveState::Failed);
    EXPECT_EQ(currentPceTableFile(unknown), "");
    EXPECT_TRUE(fs::is_empty(current.path()));
    EXPECT_EQ(unknown[DataFilePaths::PceTable], "");

    // A path longer than a slot keeps: no one would read the file.
    DataFilePaths deep;
    fs::path folder = work.path();
    // Each pass appends a 200-character component until the folder's own path exceeds kMaxPath, so
    // the table's longer path cannot fit in a slot.
    while (folder.native().size() <= DataFilePaths::kMaxPath)
        folder /= std::string(200, 'd');
    fs::create_directories(folder);
    deep.workFolder = folder.string();
    // The save must fail with filename_too_long before creating anything, leaving the folder empty
    // and the slot unset.
    EXPECT_EQ(saveCurrentPceTable(deep, shippedGrid()).error, std::errc::filename_too_long);
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(deep[DataFilePaths::PceTable], "");
}

TEST(PceTableSaving, AFolderThatCannotBeFlushedStillHoldsTheSavedTable)
{
    TempFolder folder;
    folder.file("KVQPcu.ini", kShippedRows);
    SaveResult saved;
    {
        // The seam lives only in this block around the one save. failFolderWith makes the folder
        // flush fail with EIO, which corresponds to std::errc::io_error.
        kvq::test::FlushSeam seam;
        seam.failFolderWith = EIO;
        saved = savePceTable(folder.path(), shippedGrid());
    }
    // NotFlushed differs from Failed: the file already holds the new bytes, so the message reports
    // a save at risk, not a refusal.
    EXPECT_EQ(saved.state, SaveState::NotFlushed);
    EXPECT_EQ(saved.error, std::errc::io_error);
    EXPECT_EQ(readBytes(folder.path() / "KVQPcu.ini"), kShippedSaved);

    const auto message = [&](const WriteErrorTexts& reasons, const PceTexts& texts) {
        return saveOutcomeMessage(saved, "/w/KVQPcu.ini", reasons, texts.cannotWrite, texts.savedNotFlushed);
    };
    EXPECT_EQ(message(chineseWriteErrorTexts(), chinesePceTexts()),
              "表格已儲存，需自下次開啟軟體時才會被讀取，但可能尚未安全寫入磁碟：\n/w/KVQPcu.ini\n"
              "磁碟讀寫錯誤\n檔案已是新的內容；若此時斷電，這次的儲存可能遺失");
    EXPECT_EQ(message(englishWriteErrorTexts(), englishPceTexts()),
              "The table was saved and will be read the next time this program starts, but it may not be safely "
              "on disk yet:\n/w/KVQPcu.ini\nThe disk failed to read or write\n"
              "The file holds the new content; a power failure now could lose this save.");
}

class PcePathSearch : public testing::Test {
protected:
    // The owner may do anything, while group and others may only read and list, so no one else can
    // add or replace files.
    static constexpr fs::perms kPrivate = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec;

    // Permissions are set last, after the table is written, so the write happens under the
    // permissions the folder was created with.
    fs::path folder(const std::string& name, fs::perms perms = kPrivate, bool withTable = true)
    {
        fs::path path = root_.path() / name;
        fs::create_directories(path);
        if (withTable)
            std::ofstream(path / "KVQPcu.ini") << kShippedRows;
        fs::permissions(path, perms);
        return path;
    }

    std::optional<std::string> find(const fs::path& work, const std::string& searchPath)
    {
        // The third argument judges whether a path belongs to the current user; here every path
        // does except those in foreign_.
        return findPceTableFile(work, searchPath, [this](const fs::path& p) { return !foreign_.contains(p); });
    }

    std::string table(const fs::path& folder) { return (folder / "KVQPcu.ini").string(); }

    TempFolder root_;
    std::set<fs::path> foreign_;  // owned by another user
};

TEST_F(PcePathSearch, WorkingFolderFirstThenTheSearchPathInOrder)
{
    fs::path work = folder("work");
    fs::path empty = folder("empty", kPrivate, false);
    fs::path first = folder("first");
    fs::path second = folder("second");
    // Entries are joined with ':' and searched in that order after the working folder.
    const std::string path = empty.string() + ":" + first.string() + ":" + second.string();

    EXPECT_EQ(find(work, path), table(work));
    // "empty" has no table, so the first later entry holding one wins; reversing the entries picks
    // "second".
    EXPECT_EQ(find(empty, path), table(first));
    EXPECT_EQ(find(empty, second.string() + ":" + first.string()), table(second));
    EXPECT_EQ(find(empty, ""), std::nullopt);
    // An entry naming a folder without a table, even the working folder itself, adds nothing.
    EXPECT_EQ(find(empty, empty.string()), std::nullopt);
    // A working folder that cannot be told is passed over.
    EXPECT_EQ(find(fs::path(), path), table(first));
    // A folder of that name is no table.
    fs::path odd = folder("odd", kPrivate, false);
    // A directory named KVQPcu.ini must not count as a found table.
    fs::create_directory(odd / "KVQPcu.ini");
    EXPECT_EQ(find(odd, odd.string() + ":" + second.string()), table(second));
}

TEST_F(PcePathSearch, SearchPathFoldersOthersCanChangeArePassedOver)
{
    fs::path work = folder("work", kPrivate, false);
    fs::path trusted = folder("trusted");
    fs::path shared = folder("shared", fs::perms::all);                                   // like /tmp
    fs::path group = folder("group", kPrivate | fs::perms::group_write);                 // a team folder
    fs::path sticky = folder("sticky", fs::perms::all | fs::perms::sticky_bit);          // still open to new files
    fs::path foreignFolder = folder("foreign");
    // Canonical paths go into foreign_ so that they match the resolved names the search is
    // expected to test.
    foreign_.insert(fs::canonical(foreignFolder));
    fs::path foreignFile = folder("foreignFile");
    foreign_.insert(fs::canonical(foreignFile / "KVQPcu.ini"));
    fs::path writableFile = folder("writableFile");
    // others_write is added to the file alone, leaving its folder private.
    fs::permissions(writableFile / "KVQPcu.ini", fs::perms::others_write, fs::perm_options::add);
    // A link from a sound folder to a table in a shared one.
    fs::path linked = folder("linked", kPrivate, false);
    // The link lies in a private folder but resolves into the world-writable one, so the search
    // must judge where it leads.
    fs::create_symlink(shared / "KVQPcu.ini", linked / "KVQPcu.ini");

    // Each refused entry alone finds nothing, and placed before a sound folder it must be skipped
    // rather than end the search.
    for (const fs::path& refused : {shared, group, sticky, foreignFolder, foreignFile, writableFile, linked}) {
        EXPECT_EQ(find(work, refused.string()), std::nullopt) << refused;
        EXPECT_EQ(find(work, refused.string() + ":" + trusted.string()), table(trusted)) << refused;
    }
    // The working folder is where the user works: it is taken as it is, as at start-up.
    EXPECT_EQ(find(shared, trusted.string()), table(shared));
}

TEST_F(PcePathSearch, RelativeSearchPathEntriesArePassedOver)
{
    fs::path work = folder("work", kPrivate, false);
    fs::path trusted = folder("trusted");
    folder("relative");
    fs::path previous = fs::current_path();
    // With the current directory at root_, "relative" would resolve to a folder holding a table,
    // so finding nothing shows that relative entries are skipped.
    fs::current_path(root_.path());
    EXPECT_EQ(find(work, "relative:.:" + trusted.string()), table(trusted));
    // The empty entry between the two colons, and "./relative", are relative too.
    EXPECT_EQ(find(work, "relative::./relative"), std::nullopt);
    fs::current_path(previous);
}

}  // namespace
