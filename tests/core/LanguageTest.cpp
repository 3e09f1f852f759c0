#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ios>
#include <optional>

#include "core/files/AtomicFile.h"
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
TEST(Language, ExportSaysWhatItDid)
{
    using Ending = SaveAsResult::Ending;
    const auto system = [](int error) { return std::error_code(error, std::system_category()); };
    struct Case {
        const char* name;
        SaveAsResult exported;
        std::optional<NoticeKind> kind;  // nothing: nothing to say
        std::string chinese;             // {path} stands for the path
        std::string english;
    };
    const Case cases[] = {
        // No file chosen: whatever the result holds besides, nothing was written.
        {"cancelled", {Ending::Cancelled, {SaveState::Failed, system(ENOSPC)}}, std::nullopt, "", ""},
        {"the page not made", {Ending::PageNotMade, {SaveState::Failed, system(ENOSPC)}}, NoticeKind::Error,
         "報表未輸出：無法讀取或產生報表的內容", "The report was not exported: its content could not be read or made."},
        {"exported", {Ending::Written, {}}, std::nullopt, "", ""},
        {"not written", {Ending::Written, {SaveState::Failed, system(ENOSPC)}}, NoticeKind::Error,
         "報表未輸出：無法寫入檔案\n{path}\n磁碟空間不足\n原有的檔案沒有改變",
         "The report was not exported: can't write the file\n{path}\nNo space left on the disk\n"
         "Any existing file is unchanged."},
        {"written, not flushed", {Ending::Written, {SaveState::NotFlushed, system(EIO)}}, NoticeKind::Warning,
         "報表已輸出，但可能尚未安全寫入磁碟：\n{path}\n磁碟讀寫錯誤\n檔案已是新的內容；若此時斷電，這次的輸出可能遺失",
         "The report was exported, but it may not be safely on disk yet:\n{path}\nThe disk failed to read or write\n"
         "The file holds the new content; a power failure now could lose this export."},
    };
    const std::string path = "/home/a/report.htm";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Language* language : {&chineseLanguage(), &englishLanguage()}) {
            const std::optional<Notice> notice =
                exportNotice(*language->frame, *language->writeErrors, c.exported, path);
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

}  // namespace
