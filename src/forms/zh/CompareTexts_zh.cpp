/*
 * Holds the Chinese texts of the window that compares three cases side by side. These are the
 * three step group titles, the case labels, the parameter check boxes and the open-file filter.
 * They also include the warnings for no files or mixed analysis kinds, and the wording of the
 * comparison page.
 */
#include "core/texts/CompareTexts.h"

namespace kvq {

const CompareTexts& chineseCompareTexts()
{
    // checkBoxes and page.groupWords both hold 22 entries in the same order, naming the same
    // quantities, with the page words mostly leaving out the units. openFilter alternates a
    // description and its wildcard pattern, separated by |, in three pairs. The median pair lists
    // the divided form first, while rightLane and stop list the word for its absence first.
    static const CompareTexts texts{
        .caption = "案例比較",
        .filesGroup = "STEP 1：選擇檔案",
        .caseLabels = {"案例一", "案例二", "案例三"},
        .browse = "瀏覽",
        .parameterGroup = "STEP2：選擇顯示參數",
        .resultGroup = "STEP3：比較結果",
        .checkBoxes = {"車道數", "坡度", "車道使用與管制", "幹道平均速率", "幹道分隔形式", "支道右轉轉角",
                       "汽車流量", "大型車流量", "聯結車流量", "機車流量", "車輛數(不含機車)", "流率(V,pcu)",
                       "汽車衝突量", "機車衝突量", "臨界間距(s)", "潛在容量(Cp,pcph)", "V/Cp ",
                       "阻礙因素調整值(P)", "實際容量(Cm,pcph)", "共用車道容量(Csh)", "保留容量(Cr)",
                       "服務水準(LOS)"},
        .selectAll = "全選",
        .selectNone = "全不選",
        .compare = "進行比較",
        .print = "列印",
        .openFilter = "KovertabIntersection Files (*.KVQ)|*.KVQ|Text Files (*.TXT)|*.txt|All Files (*.*)|*.*",
        .noFiles = "請選擇檔案",
        .mixedKinds = "請選擇相同分析型態",
        .page =
            {
                .title = "QAD GULN 非號誌化路口案例比較分析",
                .caseHeadings = {"案例一", "案例二", "案例三"},
                .inputSection = "輸入條件",
                .outputSection = "輸出結果",
                .groupWords = {"車道數", "坡度", "車道使用與管制", "幹道平均速率", "幹道分隔形式", "支道右轉轉角",
                               "汽車流量", "大型車流量", "聯結車流量", "機車流量", "車輛數", "流率", "汽車衝突量",
                               "機車衝突量", "臨界間距", "潛在流量", "V/Cp", "阻礙因素調整值", "實際容量",
                               "共用車道容量", "保留容量", "服務水準"},
                .approaches = {"東向", "西向", "北向", "南向"},
                .movements = {"東向左轉", "東向直行", "東向右轉", "西向左轉", "西向直行", "西向右轉", "北向左轉",
                              "北向直行", "北向右轉", "南向左轉", "南向直行", "南向右轉"},
                .capacityColumns = {"東向左轉", "西向左轉", "北向左轉", "北向直行", "北向右轉", "南向左轉",
                                    "南向直行", "南向右轉"},
                .approachColumns = {"方向一幹道", "方向二幹道", "方向三支道", "方向四支道"},
                .rightLane = {"無右轉專用道", "有右轉專用道"},
                .stop = {"無停讓管制", "有停讓管制"},
                .median = {"有中央分隔", "無中央分隔"},
                .gradeUnit = "%",
                .speedUnit = "kph",
                .volumeUnit = "vph",
                .flowUnit = "pcu",
                .gapUnit = "秒",
                .capacityUnit = "pcph",
                .levelUnit = "級",
            },
    };
    return texts;
}

}  // namespace kvq
