#include <gtest/gtest.h>

#include <cerrno>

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

}  // namespace
