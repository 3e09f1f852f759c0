#include <gtest/gtest.h>

#include "core/texts/Language.h"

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

}  // namespace
