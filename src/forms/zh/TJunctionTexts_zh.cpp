/*
 * Provides the Chinese texts of the T-intersection form, with the window texts taken from
 * chineseTJunctionWindowTexts.
 */
#include "core/texts/TJunctionTexts.h"

namespace kvq {

const TJunctionTexts& chineseTJunctionTexts()
{
    // formTitle is empty here. savePromptNamesProject is true, so the question is split into
    // savePromptBefore and savePromptAfter, which read around the project's name. A defaultMedian
    // of 1 matches medianInvalid, which names 無中央分隔, item 1 of the Chinese report's median items.
    static const TJunctionTexts texts{
        .title = "非號誌化路口運轉分析(T字型路口)",
        .formTitle = "",
        .defaultMedian = 1,
        .lanes = {"請輸入車道數", "請輸入正整數", "車道數範圍: 1~6"},
        .grade = {"請輸入坡度", "請輸入數值", "坡度範圍: -6~6"},
        .speed = {"請輸入幹道平均速率", "請輸入幹道平均速率", "幹道平均速率範圍: 30~70"},
        .angle = {"請輸入支道右轉轉角", "請輸入支道右轉轉角", "支道右轉轉角範圍: 20~150"},
        .volume = {"請輸入各車種每小時車輛數", "請輸入數值", "流量範圍: 0~9999"},
        .medianInvalid = "幹道分隔形式只能是「中央分隔」或「無中央分隔」，已改為「無中央分隔」",
        .unusedVolume = "T型路口沒有流動1、6、8、10、11、12，其流量已改為0",
        .toManualMessage = "本檔案已改為手動模式!",
        .manualStatus = "[手動模式]：請按[執行計算]鈕進行計算",
        .toAutomaticMessage = "本檔案已改為自動模式!",
        .automaticStatus = "[自動模式]",
        .initialStatus = "目前為[自動模式]，欲改為[手動模式]，請執行[模式切換]-->[手動模式]",
        .resolutionStatus = "適用最佳解析度：1024*768",
        .savePromptTitle = "QAD KVQ",
        .savePromptBefore = "您要將變更儲存到",
        .savePromptAfter = "嗎？",
        .savePromptNamesProject = true,
        .help = {.basicData = {10010, 10010, 10010, 10010, 10010, 10010, 10010, 10010, 10010},
                 .date = 10010,
                 .geometry = 10010,
                 .speed = 10042,
                 .volume = 10032},
        .window = chineseTJunctionWindowTexts(),
    };
    return texts;
}

}  // namespace kvq
