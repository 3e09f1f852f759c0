/*
 * Gives the Chinese messages for opening, loading and saving project files, together with the
 * field nouns that read in the {kind} and {what} slots of the damage messages.
 */
#include "core/texts/ProjectFileTexts.h"

namespace kvq {

const ProjectFileTexts& chineseProjectFileTexts()
{
    // Unlike the English table, cannotOpen, wrongExtension and recentWrongExtension each carry a
    // different sentence, so a missing file reads differently from a wrong format.
    static const ProjectFileTexts texts{
        .cannotOpen = "檔案不存在，無法開啟",
        .alreadyOpen = "檔案已經開啟！",
        .wrongExtension = "檔案格式錯誤，無法開啟",
        .recentWrongExtension = "檔案格式錯誤或找不到檔案，無法開啟",
        .notProjectFile = "這個檔案不是專案檔，無法開啟",
        .lineCount = "專案檔已損壞，無法開啟：{kind}的專案檔應有 {expected} 行，這個檔案有 {actual} 行",
        .valueCount = "專案檔已損壞，無法開啟：第 {line} 行應有 {expected} 個數值，卻有 {actual} 個",
        .badValue = "專案檔已損壞，無法開啟：第 {line} 行的「{text}」不是有效的{what}",
        .unsavableValue = "專案未儲存：{what}「{text}」無法存入專案檔（第 {line} 行），請先修正這個欄位",
        .cannotWrite = "專案未儲存：無法寫入檔案\n{path}\n{reason}\n原有的檔案沒有改變",
        .savedNotFlushed = "專案已儲存，但可能尚未安全寫入磁碟：\n{path}\n{reason}\n"
                           "檔案已是新的內容；若此時斷電，這次的儲存可能遺失",
        .fourLegName = "十字型交叉路口",
        .tJunctionName = "T字型交叉路口",
        .dateName = "日期（年/月/日）",
        .flagName = "勾選值（0 或 1）",
        .medianName = "幹道分隔形式（0 或 1）",
        .lanesName = "車道數",
        .gradeName = "坡度",
        .speedName = "幹道平均速率",
        .angleName = "支道右轉轉角",
        .volumeName = "流量（整數）",
        .resultName = "計算結果（數值、- 或 Z）",
        .levelOfServiceName = "服務水準（A~F、- 或 Z）",
    };
    return texts;
}

}  // namespace kvq
