/*
 * Gives the English build's texts for the case comparison window and its comparison page as one
 * CompareTexts. The object is built on the first call, and every caller after that gets a
 * reference to the same object. The designated initializers must follow the order in which
 * CompareTexts declares its members, so a new text goes at its declared place.
 */
#include "core/texts/CompareTexts.h"

namespace kvq {

// The English build has no case comparison; these texts only keep the window
// readable should it ever be built there.
const CompareTexts& englishCompareTexts()
{
    // checkBoxes and page.groupWords name the same 22 quantities in the same order, the check
    // boxes with units where they have them. movements lists the 12 turns as left, through and
    // right for each of the four approaches in EB, WB, NB, SB order. Each filter is a sequence of
    // description|pattern pairs. levelUnit is empty because the level of service has no unit.
    static const CompareTexts texts{
        .caption = "Case Comparison",
        .filesGroup = "STEP 1: Choose files",
        .caseLabels = {"Case 1", "Case 2", "Case 3"},
        .browse = "Browse",
        .parameterGroup = "STEP 2: Choose parameters",
        .resultGroup = "STEP 3: Comparison",
        .checkBoxes = {"Lanes", "Grade", "Lane use and control", "Major-street speed", "Median type",
                       "Right-turn angle", "Car volume", "Large-vehicle volume", "Trailer volume",
                       "Motorcycle volume", "Vehicles (without motorcycles)", "Flow rate (V,pcu)",
                       "Car conflicting volume", "Motorcycle conflicting volume", "Critical gap (s)",
                       "Potential capacity (Cp,pcph)", "V/Cp", "Impedance factor (P)",
                       "Movement capacity (Cm,pcph)", "Shared-lane capacity (Csh)", "Reserve capacity (Cr)",
                       "Level of service (LOS)"},
        .selectAll = "All",
        .selectNone = "None",
        .compare = "Compare",
        .print = "Print",
        .openFilter = "KovertabIntersection Files (*.KVQ)|*.KVQ|Text Files (*.TXT)|*.txt|All Files (*.*)|*.*",
        .noFiles = "Please choose a file",
        .mixedKinds = "Please choose projects of the same intersection kind",
        .page =
            {
                .title = "QAD GULN Case comparison of unsignalized intersections",
                .caseHeadings = {"Case 1", "Case 2", "Case 3"},
                .inputSection = "Inputs",
                .outputSection = "Results",
                .groupWords = {"Lanes", "Grade", "Lane use and control", "Major-street speed", "Median type",
                               "Right-turn angle", "Car volume", "Large-vehicle volume", "Trailer volume",
                               "Motorcycle volume", "Vehicles", "Flow rate", "Car conflicting volume",
                               "Motorcycle conflicting volume", "Critical gap", "Potential capacity", "V/Cp",
                               "Impedance factor", "Movement capacity", "Shared-lane capacity", "Reserve capacity",
                               "Level of service"},
                .approaches = {"EB", "WB", "NB", "SB"},
                .movements = {"EB left", "EB through", "EB right", "WB left", "WB through", "WB right", "NB left",
                              "NB through", "NB right", "SB left", "SB through", "SB right"},
                .capacityColumns = {"EB left", "WB left", "NB left", "NB through", "NB right", "SB left",
                                    "SB through", "SB right"},
                .approachColumns = {"Major street 1", "Major street 2", "Minor street 3", "Minor street 4"},
                .rightLane = {"No exclusive right-turn lane", "Exclusive right-turn lane"},
                .stop = {"No STOP control", "STOP control"},
                .median = {"Divided", "Undivided"},
                .gradeUnit = "%",
                .speedUnit = "kph",
                .volumeUnit = "vph",
                .flowUnit = "pcu",
                .gapUnit = "s",
                .capacityUnit = "pcph",
                .levelUnit = "",
            },
    };
    // The reference is to a function-local static, so it stays valid for the rest of the run.
    return texts;
}

}  // namespace kvq
