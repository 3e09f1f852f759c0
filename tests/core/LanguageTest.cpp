#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "core/files/AtomicFile.h"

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

// A failed save names its reason: the build's own words for the common ones, whether the
// system or the program itself refused, and the system's text for the rest.
TEST(Language, ReasonsAFileCannotBeWritten)
{
    const auto system = [](int error) { return std::error_code(error, std::system_category()); };
    const std::string other = system(EIO).message();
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
        {system(EIO), other, other},
        {system(EDQUOT), system(EDQUOT).message(), system(EDQUOT).message()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writeErrorReason(c.error, *chineseLanguage().writeErrors), c.chinese) << c.error.message();
        EXPECT_EQ(writeErrorReason(c.error, *englishLanguage().writeErrors), c.english) << c.error.message();
    }
}

// An Export says what it did: a page the engine could not make is no file that could not
// be written, and nothing is said of a write that never took place.
TEST(Language, ExportSaysWhatItDid)
{
    const auto system = [](int error) { return std::error_code(error, std::system_category()); };
    const std::string io = system(EIO).message();
    struct Case {
        const char* name;
        bool pageMade;
        SaveResult saved;
        std::optional<NoticeKind> kind;  // nothing: nothing to say
        std::string chinese;             // {path} stands for the path
        std::string english;
    };
    const Case cases[] = {
        {"exported", true, {}, std::nullopt, "", ""},
        {"the page not made", false, {SaveState::Failed, {}}, NoticeKind::Error, "報表未輸出：無法讀取或產生報表的內容",
         "The report was not exported: its content could not be read or made."},
        {"not written", true, {SaveState::Failed, system(ENOSPC)}, NoticeKind::Error,
         "報表未輸出：無法寫入檔案\n{path}\n磁碟空間不足\n原有的檔案沒有改變",
         "The report was not exported: can't write the file\n{path}\nNo space left on the disk\n"
         "Any existing file is unchanged."},
        {"written, not flushed", true, {SaveState::NotFlushed, system(EIO)}, NoticeKind::Warning,
         "報表已輸出，但可能尚未安全寫入磁碟：\n{path}\n" + io + "\n檔案已是新的內容；若此時斷電，這次的輸出可能遺失",
         "The report was exported, but it may not be safely on disk yet:\n{path}\n" + io +
             "\nThe file holds the new content; a power failure now could lose this export."},
    };
    const std::string path = "/home/a/report.htm";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Language* language : {&chineseLanguage(), &englishLanguage()}) {
            const std::optional<Notice> notice =
                exportNotice(*language->frame, *language->writeErrors, c.pageMade, c.saved, path);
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
