/*
 * Lists the Chinese reasons a write can fail, field for field as in the English set. It ends with
 * the file-size limit messages and the web engine messages.
 */
#include "core/texts/WriteErrorTexts.h"

namespace kvq {

const WriteErrorTexts& chineseWriteErrorTexts()
{
    // Built once, on the first call. The braced names {code}, {limit}, {blocks}, {least} and
    // {leastBlocks} match those in the English texts. {limit} and {least} are counted in bytes,
    // and {blocks} and {leastBlocks} in ulimit -f units.
    static const WriteErrorTexts texts{
        .noSpace = "磁碟空間不足",
        .quotaExceeded = "已超過磁碟配額",
        .noPermission = "沒有寫入的權限",
        .readOnlyFileSystem = "磁碟為唯讀狀態",
        .ioError = "磁碟讀寫錯誤",
        .notFound = "找不到資料夾或檔案",
        .notAFolder = "路徑中有一部分不是資料夾",
        .isAFolder = "已有同名的資料夾",
        .nameTooLong = "檔名或路徑太長",
        .linkLoop = "符號連結過多或形成迴圈",
        .alreadyExists = "已有同名的檔案",
        .notAPlainFile = "不是一般檔案，或名稱無效",
        .fileTooLarge = "檔案超過允許的大小",
        .tooManyOpenFiles = "開啟的檔案過多",
        .noMemory = "記憶體不足",
        .busy = "檔案或裝置正在使用中",
        .runningProgram = "檔案是正在執行的程式",
        .otherDisk = "無法跨磁碟移動檔案",
        .stale = "網路磁碟上的檔案已失效",
        .noDevice = "找不到裝置或裝置未連接",
        .tryAgain = "暫時無法使用，請稍後再試",
        .interrupted = "作業被中斷",
        .badHandle = "無效的檔案控制代碼",
        .folderNotEmpty = "資料夾不是空的",
        .tooManyLinks = "連結數目已達上限",
        .notSupported = "檔案系統不支援這項作業",
        .timedOut = "網路磁碟沒有回應",
        .damagedFileSystem = "檔案系統已損毀，需要檢查",
        .otherError = "系統錯誤（代碼 {code}）",
        .limitBelowEngine = "本程式執行時的檔案大小上限為 {limit} 位元組（ulimit -f {blocks}），"
                            "低於網頁引擎所需的 {least} 位元組（ulimit -f {leastBlocks}）",
        .jobOverLimit = "列印工作大於本程式執行時的檔案大小上限 {limit} 位元組（ulimit -f {blocks}），送出將被截斷",
        .pageNotLoaded = "無法載入頁面",
        .pageNotLoadedInTime = "頁面未能在時限內載入完成",
        .pageProcessEnded = "網頁引擎顯示頁面的處理程序已結束",
    };
    return texts;
}

}  // namespace kvq
