/*
 * Holds the English messages for opening and saving project files. They cover refusals to open,
 * damage reports that cite a line with its expected and actual counts, and save failures. It also
 * holds the nouns for each kind of field those damage reports can mention.
 */
#include "core/texts/ProjectFileTexts.h"

namespace kvq {

const ProjectFileTexts& englishProjectFileTexts()
{
    // Built once on the first call and shared by reference after that. Here cannotOpen,
    // wrongExtension and recentWrongExtension carry the same sentence, while the Chinese table
    // words each one differently. The {kind} and {what} slots in the damage messages read
    // naturally with one of the ...Name nouns at the end, such as fourLegName or gradeName.
    static const ProjectFileTexts texts{
        .cannotOpen = "Can't find file or File is unknown type!",
        .alreadyOpen = "File is open！",
        .wrongExtension = "Can't find file or File is unknown type!",
        .recentWrongExtension = "Can't find file or File is unknown type!",
        .notProjectFile = "This file is not a project file and cannot be opened!",
        .lineCount = "The project file is damaged and cannot be opened: a {kind} project file has {expected} lines, "
                     "this file has {actual}.",
        .valueCount = "The project file is damaged and cannot be opened: line {line} should hold {expected} values "
                      "but holds {actual}.",
        .badValue =
            "The project file is damaged and cannot be opened: \"{text}\" on line {line} is not a valid {what}.",
        .unsavableValue = "The project was not saved: the {what} \"{text}\" cannot be stored in the project file "
                          "(line {line}). Please correct the field first.",
        .cannotWrite =
            "The project was not saved: can't write the file\n{path}\n{reason}\nAny existing file is unchanged.",
        .savedNotFlushed = "The project was saved, but it may not be safely on disk yet:\n{path}\n{reason}\n"
                           "The file holds the new content; a power failure now could lose this save.",
        .fourLegName = "four-leg intersection",
        .tJunctionName = "T-intersection",
        .dateName = "date (year/month/day)",
        .flagName = "check box value (0 or 1)",
        .medianName = "median type (0 or 1)",
        .lanesName = "number of lanes",
        .gradeName = "grade",
        .speedName = "major street average speed",
        .angleName = "minor street right turn angle",
        .volumeName = "volume (whole number)",
        .resultName = "result (a number, - or Z)",
        .levelOfServiceName = "level of service (A~F, - or Z)",
    };
    return texts;
}

}  // namespace kvq
