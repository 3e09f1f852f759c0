/*
 * Assembles the Chinese report labels. Unlike the English file, the shared helper sets nearly
 * every field, including head, value width and level of service. As a result, the two pages differ
 * only in their vehicles and flow-rate labels and in the four-leg direction label.
 */
#include "core/texts/ReportTexts.h"

namespace kvq {

namespace {

ReportPageTexts chinesePage()
{
    ReportPageTexts t;
    t.head = {9, "QAD GULN 非號誌化路口分析", 4};
    t.basicValueWidth = 270;
    t.designHeading = "道路設計資料";
    t.volumeHeading = "各流動方向車輛數";
    t.conflictHeading = "衝突量與臨界間距";
    t.resultHeading = "分析結果";
    t.speedLabel = "幹道平均速率：";
    t.speedUnit = " vph";
    t.medianLabel = "幹道分隔設施：";
    t.medianItems = {"中央分隔", "無中央分隔"};
    t.angleLabel = "支道右轉轉角：";
    t.angleUnit = " 度";
    t.inputDirectionsLabel = "方向/路段：";
    t.inputApproaches = {"方向(一)幹道", "方向(二)幹道", "方向(三)支道", "方向(四)支道"};
    t.resultDirectionsLabel = "方向/路段：";
    // Copied after inputApproaches is set, so the result section names the approaches the same way
    // the input section does.
    t.resultApproaches = t.inputApproaches;
    t.signLabel = "標誌管制：";
    t.none = "無";
    t.stop = "停";
    t.yield = "讓";
    t.rightLaneLabel = "專用道：";
    t.rightLane = "有右轉專用道";
    t.lanesLabel = "車道數：";
    t.gradeLabel = "坡度：";
    t.movementLabel = "流動方向：";
    t.car = {"汽車數", "vph"};
    t.largeVehicle = {"大型車數", "vph"};
    t.trailer = {"聯結車數", "vph"};
    t.motorcycle = {"機車數", "vph"};
    t.carConflict = {"汽車衝突量", "vph"};
    t.motorcycleConflict = {"機車衝突量", "vph"};
    t.criticalGap = {"臨界間距", "秒"};
    t.potentialCapacity = {"潛在容量(Cp)", "pcph"};
    t.volumeToCapacity = {"V/Cp", ""};
    t.impedance = {"阻礙因素調整值(P)", ""};
    t.movementCapacity = {"實際容量(Cm)", "pcph"};
    t.sharedLaneCapacity = {"共用車道容量(Csh)", "pcph"};
    t.reserveCapacity = {"保留容量(Cr)", "pcph"};
    t.levelOfService = {"服務水準(los)", "級"};
    return t;
}

ReportPageTexts chineseFourLegPage()
{
    ReportPageTexts t = chinesePage();
    // Puts a </br> break inside the direction label for the four-leg page only; the T-intersection
    // page keeps the single-line label from chinesePage.
    t.inputDirectionsLabel = "方向/</br>路段：";
    t.vehicles = {"總車輛數(不含機車)", "vph"};
    t.flowRate = {"流率(小汽車當量數)", "pcu"};
    return t;
}

ReportPageTexts chineseTJunctionPage()
{
    ReportPageTexts t = chinesePage();
    t.vehicles = {"總車輛數</br>(不含機車)", "vph"};
    t.flowRate = {"流率</br>(pcu)", "pcu"};
    return t;
}

}  // namespace

const ReportTexts& chineseReportTexts()
{
    // Both pages are built once, while the first call initialises this static, and the same object
    // is kept for every later caller.
    static const ReportTexts texts{
        .basic =
            {
                .analyst = "分析人員：",
                .location = "交叉路口：",
                .agency = "機關/公司：",
                .client = "業主：",
                .date = "分析時間：",
                .period = "分析時段：",
                .year = "分析年期：",
                .abstract = "計畫概述：",
                .majorStreet = "幹道名稱及方向：",
                .minorStreet = "支道名稱及方向：",
            },
        .fourLeg = chineseFourLegPage(),
        .tJunction = chineseTJunctionPage(),
        .pageWriteFailed = "無法寫入報表頁：",
    };
    return texts;
}

}  // namespace kvq
