/*
 * Gathers the Chinese language: its code, application title, feature switches, locale, pointers to
 * each text set, and the captions of the error and warning windows.
 */
#include "core/texts/Language.h"

#include "core/texts/CompareTexts.h"
#include "core/texts/FourLegTexts.h"
#include "core/texts/PceTexts.h"
#include "core/texts/ProjectFileTexts.h"
#include "core/texts/QuickEntryTexts.h"
#include "core/texts/ReportTexts.h"
#include "core/texts/TJunctionTexts.h"
#include "core/texts/WriteErrorTexts.h"

namespace kvq {

const Language& chineseLanguage()
{
    // The getters shown in these files each return a function-local static that lives until the
    // program exits, so these pointers stay valid. Building this object on the first call also
    // builds each text set it points to. The table-missing prefix and suffix are the words placed
    // before and after a table's name.
    static const Language language{
        .code = "zh",
        .appTitle = "KOVERTAB 非號誌化路口容量分析",
        .resultMarks = ResultMarks::Marked,
        .offersDisplayMode = true,
        .hasCaseComparison = true,
        .fileMenuHasNew = true,
        .windowMenuListsWindows = true,
        .splitHints = true,
        .locale = "zh_TW",
        .frame = &chineseFrameTexts(),
        .projectFile = &chineseProjectFileTexts(),
        .report = &chineseReportTexts(),
        .fourLeg = &chineseFourLegTexts(),
        .tJunction = &chineseTJunctionTexts(),
        .pce = &chinesePceTexts(),
        .compare = &chineseCompareTexts(),
        .quickEntry = &chineseQuickEntryTexts(),
        .writeErrors = &chineseWriteErrorTexts(),
        .errorTitle = "錯誤訊息視窗",
        .warningTitle = "警告訊息視窗",
        .tableMissingPrefix = "找不到",
        .tableMissingSuffix = "檔",
        .tableIncompletePrefix = "",
        .tableIncompleteSuffix = "檔內容不完整，缺少的數值無法查表",
    };
    return language;
}

}  // namespace kvq
