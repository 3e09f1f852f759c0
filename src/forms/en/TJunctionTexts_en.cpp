/*
 * Provides the English texts of the T-intersection form. These are the titles, input prompts,
 * correction notices, mode and status lines, and the unsaved-changes prompt. They also include the
 * help context numbers and the window's control texts, which come from
 * englishTJunctionWindowTexts.
 */
#include "core/texts/TJunctionTexts.h"

namespace kvq {

const TJunctionTexts& englishTJunctionTexts()
{
    // Each of lanes, grade, speed, angle and volume holds three messages, the last one stating the
    // allowed range. With savePromptNamesProject false, the whole question sits in
    // savePromptBefore and savePromptAfter stays empty. A defaultMedian of 0 matches
    // medianInvalid, which names Divided, item 0 of the English report's median items.
    // help.basicData holds nine numbers, one per basic-data field.
    static const TJunctionTexts texts{
        .title = "Kovertabized Intersection Analysis(T-Intersection)",
        // The English form holds its title already.
        .formTitle = "Kovertabized Intersection Analysis(T-Intersection)",
        .defaultMedian = 0,
        .lanes = {"Enter Number of Lanes!", "Number of Lanes must be positive interger!", "Number of Lanes Range: 1~6"},
        .grade = {"Enter Grade!", "Please Enter Value!", "Grade Range: -6~6(%)"},
        .speed = {"Enter Major Street Average Speed!", "Enter Major Street Average Speed!",
                  "Major Street Average Speed Range: 30~70(kph)"},
        .angle = {"Enter Minor Street Turm Angle!", "Enter Minor Street Turm Angle!",
                  "Minor Street Turn Angle Range: 20~150"},
        .volume = {"Enter Volume of each Vehicle!", "Please Enter Value!", "Volume Range: 0~9999(vph)"},
        .medianInvalid = "Median Type must be Divided or Undivided: set to Divided!",
        .unusedVolume = "A T-Intersection has no movements 1, 6, 8, 10, 11, 12: their volumes set to 0!",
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
        .window = englishTJunctionWindowTexts(),
    };
    return texts;
}

}  // namespace kvq
