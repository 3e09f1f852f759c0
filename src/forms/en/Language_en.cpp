/*
 * Assembles the English Language. It holds the flags that switch build-specific features off, the
 * locale, the dialog titles, and a pointer to each text group. Each pointer is taken from a getter
 * that returns a function-local static. So the groups are built on first use, whatever their order
 * across files, and the pointers stay valid for the whole run.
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

const Language& englishLanguage()
{
    // compare is set even though hasCaseComparison is false, so the field is never null. A missing
    // table named X gives "Can't find X file!". The incomplete-table message has an empty prefix,
    // so it starts with the table's name.
    static const Language language{
        .code = "en",
        .appTitle = "ENKOVERTAB Unsignalized Intersection Analysis",
        .resultMarks = ResultMarks::Values,
        .offersDisplayMode = false,
        .hasCaseComparison = false,
        .fileMenuHasNew = false,
        .windowMenuListsWindows = false,
        .splitHints = false,
        .locale = "en_US",
        .frame = &englishFrameTexts(),
        .projectFile = &englishProjectFileTexts(),
        .report = &englishReportTexts(),
        .fourLeg = &englishFourLegTexts(),
        .tJunction = &englishTJunctionTexts(),
        .pce = &englishPceTexts(),
        .compare = &englishCompareTexts(),
        .quickEntry = &englishQuickEntryTexts(),
        .writeErrors = &englishWriteErrorTexts(),
        .errorTitle = "ERROR",
        .warningTitle = "Warning",
        .tableMissingPrefix = "Can't find ",
        .tableMissingSuffix = " file!",
        .tableIncompletePrefix = "",
        .tableIncompleteSuffix = " file is incomplete: the values it lacks cannot be looked up!",
    };
    // Every caller shares this one object.
    return language;
}

}  // namespace kvq
