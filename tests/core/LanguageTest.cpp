#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <functional>
#include <ios>
#include <optional>
#include <vector>

#include "core/files/AtomicFile.h"
#include "core/files/PrintResult.h"
#include "core/files/SaveAsResult.h"

#include "core/texts/Language.h"
#include "core/texts/WriteErrorTexts.h"

using namespace kvq;

namespace {

TEST(Language, TableMessagesNameTheFile)
{
    const auto& zh = chineseLanguage();
    const auto& en = englishLanguage();
    struct Case {
        TableKind kind;
        const char* chinese;
        const char* english;
    };
    for (auto c : {Case{TableKind::PotentialCapacity, "找不到KVQPcap.ini檔", "Can't find KVQPcap.ini file!"},
                   Case{TableKind::Impedance, "找不到KVQPfac.ini檔", "Can't find KVQPfac.ini file!"},
                   Case{TableKind::Pce, "找不到KVQPcu.ini檔", "Can't find KVQPcu.ini file!"},
                   Case{TableKind::DefaultPce, "找不到KVQPcuDef.ini檔", "Can't find KVQPcuDef.ini file!"}}) {
        EXPECT_EQ(zh.tableMessage(c.kind, TableStatus::Missing), c.chinese);
        EXPECT_EQ(en.tableMessage(c.kind, TableStatus::Missing), c.english);
        EXPECT_EQ(zh.tableMessage(c.kind, TableStatus::Complete), "");
        EXPECT_NE(en.tableMessage(c.kind, TableStatus::Incomplete).find(tableFileName(c.kind)), std::string::npos);
    }
}

TEST(Language, BuildsDiffer)
{
    EXPECT_EQ(chineseLanguage().resultMarks, ResultMarks::Marked);
    EXPECT_EQ(englishLanguage().resultMarks, ResultMarks::Values);
    EXPECT_NE(chineseLanguage().appTitle, englishLanguage().appTitle);
    EXPECT_EQ(chineseLanguage().errorTitle, "錯誤訊息視窗");
    EXPECT_EQ(englishLanguage().warningTitle, "Warning");
}

// A failed save names its reason in the build's own words, whether the system or the
// program itself refused.
TEST(Language, ReasonsAFileCannotBeWritten)
{
    const auto system = [](int error) { return std::error_code(error, std::system_category()); };
    struct Case {
        std::error_code error;
        std::string chinese;
        std::string english;
    };
    const Case cases[] = {
        {system(ENOSPC), "磁碟空間不足", "No space left on the disk"},
        {system(EACCES), "沒有寫入的權限", "No permission to write there"},
        {system(EPERM), "沒有寫入的權限", "No permission to write there"},
        {std::make_error_code(std::errc::permission_denied), "沒有寫入的權限", "No permission to write there"},
        {system(EROFS), "磁碟為唯讀狀態", "The disk is read-only"},
        {system(EIO), "磁碟讀寫錯誤", "The disk failed to read or write"},
        {std::make_error_code(std::errc::io_error), "磁碟讀寫錯誤", "The disk failed to read or write"},
        {system(ENOENT), "找不到資料夾或檔案", "The folder or file does not exist"},
        {system(EDQUOT), "已超過磁碟配額", "Your disk quota is used up"},
        {system(EMFILE), "開啟的檔案過多", "Too many files are open"},
        {system(ENFILE), "開啟的檔案過多", "Too many files are open"},
        {std::make_error_code(std::errc::invalid_argument), "不是一般檔案，或名稱無效",
         "Not a plain file, or not a valid name"},
        // Not foreseen: the general words and the number, also for an error of another kind.
        {system(EDOM), "系統錯誤（代碼 " + std::to_string(EDOM) + "）",
         "System error (code " + std::to_string(EDOM) + ")"},
        {system(123456), "系統錯誤（代碼 123456）", "System error (code 123456)"},
        {std::make_error_code(std::io_errc::stream), "系統錯誤（代碼 1）", "System error (code 1)"},
        {std::error_code(), "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writeErrorReason(c.error, *chineseLanguage().writeErrors), c.chinese) << c.error.message();
        EXPECT_EQ(writeErrorReason(c.error, *englishLanguage().writeErrors), c.english) << c.error.message();
    }
}

// Every reason a save of a project, a table, an export or a report page can meet has the
// build's own words: the Chinese build never shows the system's English text, the English
// build never its raw text.
TEST(Language, EveryReasonASaveCanMeetIsInTheBuildsOwnWords)
{
    const int numbers[] = {EIO,    ENOENT, ENOTDIR, EISDIR,    ENAMETOOLONG, ELOOP,     EDQUOT,  ENOSPC,
                           EACCES, EPERM,  EROFS,   EEXIST,    EINVAL,       EFBIG,     EMFILE,  ENFILE,
                           ENOMEM, EBUSY,  ETXTBSY, EXDEV,     ESTALE,       ENXIO,     ENODEV,  EAGAIN,
                           EINTR,  EBADF,  ENOTEMPTY, EMLINK,  ENOSYS,       EOPNOTSUPP, ETIMEDOUT, EUCLEAN};
    const auto hasLetters = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(),
                           [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    };
    for (int number : numbers) {
        const std::error_code error(number, std::system_category());
        const std::string systemText = error.message();
        SCOPED_TRACE(systemText);
        const std::string code = std::to_string(number);
        const std::string chinese = writeErrorReason(error, *chineseLanguage().writeErrors);
        const std::string english = writeErrorReason(error, *englishLanguage().writeErrors);
        EXPECT_FALSE(chinese.empty());
        EXPECT_FALSE(hasLetters(chinese)) << chinese;
        EXPECT_NE(chinese, systemText);
        EXPECT_NE(chinese, "系統錯誤（代碼 " + code + "）") << "foreseen";
        EXPECT_FALSE(english.empty());
        EXPECT_NE(english, systemText);
        EXPECT_NE(english, "System error (code " + code + ")") << "foreseen";
        // The program's own errors (std::errc) read as the system's.
        const std::error_code own(number, std::generic_category());
        EXPECT_EQ(writeErrorReason(own, *chineseLanguage().writeErrors), chinese);
        EXPECT_EQ(writeErrorReason(own, *englishLanguage().writeErrors), english);
    }
}

// An Export says what it did: a page the engine could not make is no file that could not
// be written, and nothing is said of a write that never took place.
// What a command that writes or prints a report tells, in both builds: nothing, or a notice
// of its kind with the texts given ({path} stands for the path).
struct NoticeCase {
    const char* name;
    std::function<std::optional<Notice>(const Language&)> notice;
    std::optional<NoticeKind> kind;
    std::string chinese;
    std::string english;
};

void expectNotices(const std::vector<NoticeCase>& cases, const std::string& path)
{
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Language* language : {&chineseLanguage(), &englishLanguage()}) {
            const std::optional<Notice> notice = c.notice(*language);
            ASSERT_EQ(notice.has_value(), c.kind.has_value());
            if (!notice)
                continue;
            std::string text = language == &chineseLanguage() ? c.chinese : c.english;
            if (const auto at = text.find("{path}"); at != std::string::npos)
                text.replace(at, 6, path);
            EXPECT_EQ(notice->text, text);
            EXPECT_EQ(notice->kind, *c.kind);
            EXPECT_EQ(notice->beep, *c.kind == NoticeKind::Error ? Beep::Stop : Beep::Exclamation);
        }
    }
}

std::error_code systemError(int error)
{
    return {error, std::system_category()};
}

TEST(Language, ExportSaysWhatItDid)
{
    using Ending = SaveAsResult::Ending;
    const std::string path = "/home/a/report.htm";
    const auto exported = [&](Ending ending, SaveResult saved) {
        return [=](const Language& language) {
            return exportNotice(*language.frame, *language.writeErrors, {ending, saved}, path);
        };
    };
    expectNotices(
        {
            // No file chosen: whatever the result holds besides, nothing was written.
            {"cancelled", exported(Ending::Cancelled, {SaveState::Failed, systemError(ENOSPC)}), std::nullopt, "",
             ""},
            {"the page not made", exported(Ending::PageNotMade, {SaveState::Failed, systemError(ENOSPC)}),
             NoticeKind::Error, "報表未輸出：無法讀取或產生報表的內容",
             "The report was not exported: its content could not be read or made."},
            {"exported", exported(Ending::Written, {}), std::nullopt, "", ""},
            {"not written", exported(Ending::Written, {SaveState::Failed, systemError(ENOSPC)}), NoticeKind::Error,
             "報表未輸出：無法寫入檔案\n{path}\n磁碟空間不足\n原有的檔案沒有改變",
             "The report was not exported: can't write the file\n{path}\nNo space left on the disk\n"
             "Any existing file is unchanged."},
            {"written, not flushed", exported(Ending::Written, {SaveState::NotFlushed, systemError(EIO)}),
             NoticeKind::Warning,
             "報表已輸出，但可能尚未安全寫入磁碟：\n{path}\n磁碟讀寫錯誤\n檔案已是新的內容；若此時斷電，這次的輸出可能遺失",
             "The report was exported, but it may not be safely on disk yet:\n{path}\nThe disk failed to read or "
             "write\nThe file holds the new content; a power failure now could lose this export."},
        },
        path);
}

TEST(Language, PrintSaysWhatItDid)
{
    using Ending = PrintResult::Ending;
    const std::string path = "/home/a/printed.pdf";
    const auto printed = [&](Ending ending, SaveResult saved, int pageCount = 0) {
        return [=](const Language& language) {
            return printNotice(*language.frame, *language.writeErrors, {ending, saved, path, pageCount});
        };
    };
    expectNotices(
        {
            {"cancelled", printed(Ending::Cancelled, {}), std::nullopt, "", ""},
            {"printed", printed(Ending::Printed, {}), std::nullopt, "", ""},
            {"the pages not made", printed(Ending::PagesNotMade, {}), NoticeKind::Error,
             "報表未列印：無法產生列印頁面", "The report was not printed: its pages could not be made."},
            {"pages beyond a report of 2", printed(Ending::BeyondTheReport, {}, 2), NoticeKind::Error,
             "報表未列印：報表只有 2 頁", "The report was not printed: it has only 2 pages."},
            {"pages beyond a report of 1", printed(Ending::BeyondTheReport, {}, 1), NoticeKind::Error,
             "報表未列印：報表只有 1 頁", "The report was not printed: it has only one page."},
            {"printed to a file", printed(Ending::ToFile, {}), std::nullopt, "", ""},
            {"the file not written", printed(Ending::ToFile, {SaveState::Failed, systemError(ENOENT)}),
             NoticeKind::Error, "報表未列印：無法寫入檔案\n{path}\n找不到資料夾或檔案\n原有的檔案沒有改變",
             "The report was not printed: can't write the file\n{path}\nThe folder or file does not exist\n"
             "Any existing file is unchanged."},
            {"the file written, not flushed", printed(Ending::ToFile, {SaveState::NotFlushed, systemError(EIO)}),
             NoticeKind::Warning,
             "報表已列印到檔案，但可能尚未安全寫入磁碟：\n{path}\n磁碟讀寫錯誤\n"
             "檔案已是新的內容；若此時斷電，這次的列印可能遺失",
             "The report was printed to the file, but it may not be safely on disk yet:\n{path}\nThe disk failed "
             "to read or write\nThe file holds the new content; a power failure now could lose this print."},
        },
        path);
}

// A preview tells how a print from it ended, as a Print does; without one, only that its pages
// could not be made, for the page setup it showed last.
TEST(Language, PreviewSaysWhatItDid)
{
    using Ending = PreviewResult::Ending;
    using Printed = PrintResult::Ending;
    const std::string path = "/home/a/printed.pdf";
    const auto previewed = [&](Ending ending, PrintResult printed) {
        return [=](const Language& language) {
            return previewNotice(*language.frame, *language.writeErrors, {ending, printed});
        };
    };
    expectNotices(
        {
            {"shown", previewed(Ending::Shown, {}), std::nullopt, "", ""},
            {"not made", previewed(Ending::PagesNotMade, {}), NoticeKind::Error, "無法產生預覽列印的頁面",
             "The print preview could not be made."},
            {"shown, printed from it", previewed(Ending::Shown, {Printed::Printed, {}, {}, 0}), std::nullopt, "",
             ""},
            {"not made, then printed from it", previewed(Ending::PagesNotMade, {Printed::Printed, {}, {}, 0}),
             std::nullopt, "", ""},
            {"shown, pages beyond the report printed from it",
             previewed(Ending::Shown, {Printed::BeyondTheReport, {}, {}, 3}), NoticeKind::Error,
             "報表未列印：報表只有 3 頁", "The report was not printed: it has only 3 pages."},
            {"shown, a file from it not written",
             previewed(Ending::Shown, {Printed::ToFile, {SaveState::Failed, systemError(ENOENT)}, path, 0}),
             NoticeKind::Error, "報表未列印：無法寫入檔案\n{path}\n找不到資料夾或檔案\n原有的檔案沒有改變",
             "The report was not printed: can't write the file\n{path}\nThe folder or file does not exist\n"
             "Any existing file is unchanged."},
        },
        path);
}

}  // namespace
