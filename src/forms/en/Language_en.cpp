#include "core/Language.h"

#include "core/CompareTexts.h"
#include "core/FourLegTexts.h"
#include "core/PceTexts.h"
#include "core/QuickEntryTexts.h"
#include "core/TJunctionTexts.h"
#include "core/ProjectFileTexts.h"
#include "core/ReportTexts.h"

namespace kvq {

const Language& englishLanguage()
{
    static const Language language{
        .code = "en",
        .appTitle = "ENKOVERTAB Unsignalized Intersection Analysis",
        .resultMarks = ResultMarks::Values,
        .offersDisplayMode = false,
        .hasCaseComparison = false,
        .fileMenuHasNew = false,
        .windowMenuListsWindows = false,
        .splitHints = false,
        .toolkitLocale = "",
        .frame = &englishFrameTexts(),
        .projectFile = &englishProjectFileTexts(),
        .report = &englishReportTexts(),
        .fourLeg = &englishFourLegTexts(),
        .tJunction = &englishTJunctionTexts(),
        .pce = &englishPceTexts(),
        .compare = &englishCompareTexts(),
        .quickEntry = &englishQuickEntryTexts(),
        .errorTitle = "ERROR",
        .warningTitle = "Warning",
        .tableMissingPrefix = "Can't find ",
        .tableMissingSuffix = " file!",
        .tableIncompletePrefix = "",
        .tableIncompleteSuffix = " file is incomplete: the values it lacks cannot be looked up!",
    };
    return language;
}

}  // namespace kvq
