/*
 * Checks the texts each build (Chinese and English) gives for table problems, failed saves, unmade
 * pages and the outcome of an export, print or preview. Each test asks a build's Language for a
 * message and compares it with the exact words expected. writeErrorReason turns an error code or a
 * PageError into a reason in the build's words. exportNotice, printNotice and previewNotice build
 * the Notice a command shows from its result, and expectNotices runs such cases through both
 * builds. One test lowers the process's file-size limit and restores it at its end, so the page
 * texts can quote a known limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <functional>
#include <ios>
#include <optional>
#include <vector>

#include <sys/resource.h>

#include "core/files/AtomicFile.h"
#include "core/files/PageError.h"
#include "core/files/PrintResult.h"
#include "core/files/SaveAsResult.h"

#include "core/texts/Language.h"
#include "core/texts/WriteErrorTexts.h"

using namespace kvq;

namespace {

TEST(Language, TableMessagesNameTheFile)
{
    // Both builds are fetched once and checked side by side for each of the four table kinds.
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
        // A missing table is named by its file, in each build's words.
        EXPECT_EQ(zh.tableMessage(c.kind, TableStatus::Missing), c.chinese);
        EXPECT_EQ(en.tableMessage(c.kind, TableStatus::Missing), c.english);
        // A complete table gives no message at all, so the caller can show nothing.
        EXPECT_EQ(zh.tableMessage(c.kind, TableStatus::Complete), "");
        // An incomplete table's English text is only required to contain the file name that
        // tableFileName gives for the kind, not a fixed wording.
        EXPECT_NE(en.tableMessage(c.kind, TableStatus::Incomplete).find(tableFileName(c.kind)), std::string::npos);
    }
}

TEST(Language, BuildsDiffer)
{
    // The Chinese build marks results while the English build shows their values; the titles also
    // differ between the builds.
    EXPECT_EQ(chineseLanguage().resultMarks, ResultMarks::Marked);
    EXPECT_EQ(englishLanguage().resultMarks, ResultMarks::Values);
    EXPECT_NE(chineseLanguage().appTitle, englishLanguage().appTitle);
    EXPECT_EQ(chineseLanguage().errorTitle, "錯誤訊息視窗");
    EXPECT_EQ(englishLanguage().warningTitle, "Warning");
}

// A failed save names its reason in the build's own words, whether the system or the
// program itself refused; each error number in the words of its own reason, never in those
// of a neighbour (a folder in the file's place is not a file in a folder's, a file too large
// is no full disk).
TEST(Language, ReasonsAFileCannotBeWritten)
{
    // Wraps a raw errno value in the system category, the way failures reported by the operating
    // system arrive.
    const auto system = [](int error) { return std::error_code(error, std::system_category()); };
    struct Case {
        std::error_code error;
        std::string chinese;
        std::string english;
    };
    // Several numbers share a reason (EACCES and EPERM, EMFILE and ENFILE, ENXIO and ENODEV,
    // ENOSYS and EOPNOTSUPP), and std::errc values in the generic category read the same as the
    // matching system number.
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
        {system(ENOTDIR), "路徑中有一部分不是資料夾", "A part of the path is not a folder"},
        {system(EISDIR), "已有同名的資料夾", "A folder has that name"},
        {system(EEXIST), "已有同名的檔案", "A file of that name already exists"},
        {system(EFBIG), "檔案超過允許的大小", "The file is larger than allowed"},
        {system(ENAMETOOLONG), "檔名或路徑太長", "The file name or path is too long"},
        {system(ELOOP), "符號連結過多或形成迴圈", "Too many symbolic links, or links in a loop"},
        {system(EINVAL), "不是一般檔案，或名稱無效", "Not a plain file, or not a valid name"},
        {system(ENOMEM), "記憶體不足", "Not enough memory"},
        {system(EBUSY), "檔案或裝置正在使用中", "The file or device is in use"},
        {system(ETXTBSY), "檔案是正在執行的程式", "The file is a program that is running"},
        {system(EXDEV), "無法跨磁碟移動檔案", "The file cannot be moved to another disk"},
        {system(ESTALE), "網路磁碟上的檔案已失效", "The file on the network disk is no longer valid"},
        {system(ENXIO), "找不到裝置或裝置未連接", "The device is missing or not connected"},
        {system(ENODEV), "找不到裝置或裝置未連接", "The device is missing or not connected"},
        {system(EAGAIN), "暫時無法使用，請稍後再試", "Not available just now; try again later"},
        {system(EINTR), "作業被中斷", "The operation was interrupted"},
        {system(EBADF), "無效的檔案控制代碼", "Invalid file handle"},
        {system(ENOTEMPTY), "資料夾不是空的", "The folder is not empty"},
        {system(EMLINK), "連結數目已達上限", "The number of links is at its limit"},
        {system(ENOSYS), "檔案系統不支援這項作業", "The file system does not support this operation"},
        {system(EOPNOTSUPP), "檔案系統不支援這項作業", "The file system does not support this operation"},
        {system(ETIMEDOUT), "網路磁碟沒有回應", "The network disk did not answer"},
        {system(EUCLEAN), "檔案系統已損毀，需要檢查", "The file system is damaged and needs checking"},
        {std::make_error_code(std::errc::invalid_argument), "不是一般檔案，或名稱無效",
         "Not a plain file, or not a valid name"},
        // Not foreseen: the general words and the number, also for an error of another kind.
        {system(EDOM), "系統錯誤（代碼 " + std::to_string(EDOM) + "）",
         "System error (code " + std::to_string(EDOM) + ")"},
        {system(123456), "系統錯誤（代碼 123456）", "System error (code 123456)"},
        {std::make_error_code(std::io_errc::stream), "系統錯誤（代碼 1）", "System error (code 1)"},
        {std::error_code(), "", ""},
    };
    // A code with no foreseen reason falls back to general words with its number; io_errc::stream
    // is value 1 in the iostream category, hence code 1. A default error_code, meaning no error,
    // gives an empty reason.
    for (const Case& c : cases) {
        // On failure the system's own message is streamed, so the report shows which number went
        // wrong.
        EXPECT_EQ(writeErrorReason(c.error, *chineseLanguage().writeErrors), c.chinese) << c.error.message();
        EXPECT_EQ(writeErrorReason(c.error, *englishLanguage().writeErrors), c.english) << c.error.message();
    }
}

// Every reason a save of a project, a table, an export or a report page can meet has the
// build's own words: the Chinese build never shows the system's English text, the English
// build never its raw text.
TEST(Language, EveryReasonASaveCanMeetIsInTheBuildsOwnWords)
{
    // The numbers a project, table, export or report save can meet; each must have words of its
    // own rather than the general fallback.
    const int numbers[] = {EIO,    ENOENT, ENOTDIR, EISDIR,    ENAMETOOLONG, ELOOP,     EDQUOT,  ENOSPC,
                           EACCES, EPERM,  EROFS,   EEXIST,    EINVAL,       EFBIG,     EMFILE,  ENFILE,
                           ENOMEM, EBUSY,  ETXTBSY, EXDEV,     ESTALE,       ENXIO,     ENODEV,  EAGAIN,
                           EINTR,  EBADF,  ENOTEMPTY, EMLINK,  ENOSYS,       EOPNOTSUPP, ETIMEDOUT, EUCLEAN};
    // True if any byte is an ASCII letter; the bytes of UTF-8 Chinese text are 0x80 or above and
    // do not count as letters in the default C locale.
    const auto hasLetters = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(),
                           [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    };
    for (int number : numbers) {
        const std::error_code error(number, std::system_category());
        const std::string systemText = error.message();
        // Every failure below is tagged with the system's message for the number being checked.
        SCOPED_TRACE(systemText);
        const std::string code = std::to_string(number);
        const std::string chinese = writeErrorReason(error, *chineseLanguage().writeErrors);
        const std::string english = writeErrorReason(error, *englishLanguage().writeErrors);
        EXPECT_FALSE(chinese.empty());
        // A Chinese reason with Latin letters would mean English text leaked into the Chinese
        // build.
        EXPECT_FALSE(hasLetters(chinese)) << chinese;
        EXPECT_NE(chinese, systemText);
        // Equal to the fallback would mean the number was not foreseen.
        EXPECT_NE(chinese, "系統錯誤（代碼 " + code + "）") << "foreseen";
        EXPECT_FALSE(english.empty());
        EXPECT_NE(english, systemText);
        EXPECT_NE(english, "System error (code " + code + ")") << "foreseen";
        // The program's own errors (std::errc) read as the system's.
        const std::error_code own(number, std::generic_category());
        // The same number in the generic category, as std::errc produces it, must give the very
        // same words as the system category.
        EXPECT_EQ(writeErrorReason(own, *chineseLanguage().writeErrors), chinese);
        EXPECT_EQ(writeErrorReason(own, *englishLanguage().writeErrors), english);
    }
}

// The program's own reasons a page is not printed, previewed or exported, in each build's words;
// those on the file-size limit name the limit the process runs under, and the least the web
// engine needs, in bytes and in blocks of ulimit -f.
TEST(Language, ReasonsAPageIsNotMadeAreInTheBuildsOwnWords)
{
    // The current limit is saved so it can be restored at the end of the test.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit lowered = before;
    // Lowers only the soft limit to 102400 bytes, which a process may do without privilege. The
    // texts give it in 1024-byte blocks as well: 102400 / 1024 = 100, and the engine's 4198400 /
    // 1024 = 4100.
    lowered.rlim_cur = 102'400;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
    struct Case {
        PageError error;
        std::string chinese;
        std::string english;
    };
    const Case cases[] = {
        {PageError::fileSizeLimitBelowEngine,
         "本程式執行時的檔案大小上限為 102400 位元組（ulimit -f 100），低於網頁引擎所需的 4198400 位元組（ulimit -f 4100）",
         "This program runs under a file-size limit of 102400 bytes (ulimit -f 100), below the 4198400 bytes "
         "(ulimit -f 4100) that its web engine needs"},
        {PageError::jobOverFileSizeLimit,
         "列印工作大於本程式執行時的檔案大小上限 102400 位元組（ulimit -f 100），送出將被截斷",
         "The print job is larger than the file-size limit this program runs under, 102400 bytes (ulimit -f 100), "
         "and would be cut off"},
        {PageError::notLoaded, "無法載入頁面", "The page could not be loaded"},
        {PageError::notLoadedInTime, "頁面未能在時限內載入完成", "The page did not finish loading in time"},
        {PageError::pageProcessEnded, "網頁引擎顯示頁面的處理程序已結束",
         "The web engine's process that showed the page ended"},
    };
    // Each PageError reason is checked in both builds while the lowered limit is in force, since
    // the two size texts quote it.
    for (const Case& c : cases) {
        EXPECT_EQ(writeErrorReason(c.error, *chineseLanguage().writeErrors), c.chinese);
        EXPECT_EQ(writeErrorReason(c.error, *englishLanguage().writeErrors), c.english);
    }
    // Each on a line of its own under the build's message.
    PreviewResult previewed{.ending = PreviewResult::Ending::PagesNotMade,
                            .notMadeBecause = PageError::fileSizeLimitBelowEngine};
    // A preview whose pages were not made puts the build's message first, then a newline, then the
    // reason.
    EXPECT_EQ(previewNotice(*englishLanguage().frame, *englishLanguage().writeErrors, previewed)->text,
              "The print preview could not be made.\n" + cases[0].english);
    EXPECT_EQ(previewNotice(*chineseLanguage().frame, *chineseLanguage().writeErrors, previewed)->text,
              "無法產生預覽列印的頁面\n" + cases[0].chinese);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
}

// An Export says what it did: a page the engine could not make is no file that could not
// be written, and nothing is said of a write that never took place.
// What a command that writes or prints a report tells, in both builds: nothing, or a notice
// of its kind with the texts given ({path} stands for the path).
struct NoticeCase {
    // Label printed by SCOPED_TRACE so a failing case can be found.
    const char* name;
    // Builds the notice for a given build; an empty result means the command says nothing.
    std::function<std::optional<Notice>(const Language&)> notice;
    // Empty when no notice is expected; otherwise the kind the notice must have.
    std::optional<NoticeKind> kind;
    // Expected texts, in which {path} is replaced by the path before comparing.
    std::string chinese;
    std::string english;
};

// Runs each case in both builds: a notice must appear exactly when a kind is expected, and then
// its text, kind and beep must match.
void expectNotices(const std::vector<NoticeCase>& cases, const std::string& path)
{
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Language* language : {&chineseLanguage(), &englishLanguage()}) {
            const std::optional<Notice> notice = c.notice(*language);
            // A notice where none was expected, or the reverse, stops the current test, since the
            // checks below dereference it.
            ASSERT_EQ(notice.has_value(), c.kind.has_value());
            if (!notice)
                continue;
            // Tells the build apart by address, comparing with the object chineseLanguage()
            // returns.
            std::string text = language == &chineseLanguage() ? c.chinese : c.english;
            // Replaces only the first {path}; 6 is the length of "{path}".
            if (const auto at = text.find("{path}"); at != std::string::npos)
                text.replace(at, 6, path);
            EXPECT_EQ(notice->text, text);
            EXPECT_EQ(notice->kind, *c.kind);
            // Errors sound the stop beep and warnings the exclamation beep.
            EXPECT_EQ(notice->beep, *c.kind == NoticeKind::Error ? Beep::Stop : Beep::Exclamation);
        }
    }
}

// Short form for a system-category error, used in the save results below.
std::error_code systemError(int error)
{
    return {error, std::system_category()};
}

TEST(Language, ExportSaysWhatItDid)
{
    using Ending = SaveAsResult::Ending;
    const std::string path = "/home/a/report.htm";
    // Returns a notice builder for one ending and save result; the inner lambda copies both, and
    // the path, so each case keeps its own values.
    const auto exported = [&](Ending ending, SaveResult saved) {
        return [=](const Language& language) {
            return exportNotice(*language.frame, *language.writeErrors, {ending, saved}, path);
        };
    };
    // A cancelled export says nothing even with a failed save attached. A page not made is
    // reported as such rather than as a write failure. A failed write names the path, the reason,
    // and that any existing file is unchanged, while a write that was not flushed is only a
    // warning.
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
    // pageCount matters only for BeyondTheReport, where the message quotes the report's real page
    // count.
    const auto printed = [&](Ending ending, SaveResult saved, int pageCount = 0) {
        return [=](const Language& language) {
            return printNotice(*language.frame, *language.writeErrors, {ending, saved, path, pageCount});
        };
    };
    // Printing to a printer or to a file that was written says nothing. A report of one page is
    // worded in the singular in English ("only one page"), and a file write fails or warns in the
    // same words as an export, but says printed rather than exported.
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
    // A preview result carries the PrintResult of any print made from it.
    const auto previewed = [&](Ending ending, PrintResult printed) {
        return [=](const Language& language) {
            return previewNotice(*language.frame, *language.writeErrors, {ending, printed});
        };
    };
    // A print from the preview decides the notice: one that printed silences even a preview whose
    // pages were not made. Without a print, only PagesNotMade gives an error.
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
