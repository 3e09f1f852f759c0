/*
 * Supplies the English four-leg worksheet texts as one static FourLegTexts, built on the first
 * call: title, the field check messages, the mode and status texts, the save prompt, the help
 * numbers and the window texts.
 */
#include "core/texts/FourLegTexts.h"

namespace kvq {

const FourLegTexts& englishFourLegTexts()
{
    // lanes and grades hold one set of three messages for each approach, 1 to 4, while speed,
    // angle and volume each hold one set. savePromptBefore is a complete question on its own, and
    // savePromptAfter is empty. englishFourLegWindowTexts() runs once, while this static is first
    // built.
    static const FourLegTexts texts{
        .title = "Kovertabized Intersection Analysis(4-leg Intersection)",
        .lanes = {{
            {"Enter Number of Lanes!", "Number of Lanes must be positive interger!", "Number of Lanes Range: 1~6"},
            {"Enter Number of Lanes!", "Number of Lanes must be positive interger!", "Number of Lanes Range: 1~6"},
            {"Enter Number of lanes!", "Number of Lanes must be posotove interger!", "Number of Lanes Range: 1~6"},
            {"Enter Number of Lanes!", "Number of Lanes must be positive interger!", "Number of lanes Range: 1~6"},
        }},
        .grades = {{
            {"Enter Grade!", "Please Enter Value!", "Grade Range: -6~6(%)"},
            {"Enter Grade!", "Please Enter Value!", "Grade Range: -6~6(%)"},
            {"Enter Grade!", "Please Enter Value!", "Grade Range: -6~6(%)"},
            {"Enter Grade!", "Please Enter Value!", "Grade Range: -6~6(%)"},
        }},
        .speed = {"Enter Major Street Average Travel Speed!", "Enter Major Street Average Travel Speed!",
                  "Major Street Average Travel Speed Range: 30~70(kph)"},
        .angle = {"Enter Minor Street Turn Angle!", "Enter Minor Street Turn Angle!",
                  "Minor Street Turn Angle Range: 20~150"},
        .volume = {"Enter Vehicle Volume(vph)!", "Enter Value!", "Volume Range: 0~9999(vph)"},
        .medianInvalid = "Median Type must be Divided or Undivided: set to Divided!",
        .toManualMessage = "Mode has been changed to MANUAL mode!",
        .manualStatus = "[Manual Mode]：Click [Calculate]button to calculate!",
        .toAutomaticMessage = "Mode has been changed to AUTOMATIC mode!",
        .automaticStatus = "[AUTOMATIC]",
        .initialStatus = "[Automatic Mode]",
        .resolutionStatus = "Best viewed with 1024*768 resolution",
        .savePromptTitle = "QAD KVQ",
        .savePromptBefore = "The file has changed. Save Changes？",
        .savePromptAfter = "",
        .savePromptNamesProject = false,
        .help = {.basicData = {60016, 60020, 60021, 60022, 60023, 60026, 60027, 60017, 60018},
                 .date = 60025,
                 .geometry = 0,
                 .speed = 0,
                 .volume = 0},
        .window = englishFourLegWindowTexts(),
    };
    // The reference is to a function-local static that lives for the whole run.
    return texts;
}

}  // namespace kvq
