/*
 * Supplies the English wording of the passenger car equivalent table window. It covers the caption
 * and title, the placement and font of the title, the five column headers, the button labels, and
 * the messages shown after a save attempt. Callers share one instance through englishPceTexts.
 */
#include "core/texts/PceTexts.h"

namespace kvq {

const PceTexts& englishPceTexts()
{
    // A function-local static is built on the first call only and lives until the program exits,
    // so every caller gets a reference to the same object. Braced names such as {text}, {row},
    // {column}, {path} and {reason} mark where values go in the messages. The headers list the
    // grade column first, then the four vehicle types.
    static const PceTexts texts{
        .caption = "PCE Setup",
        .title = "Passenger Car Equivalent (PCE) Table",
        .titleStyle = {.left = 16,
                       .top = 16,
                       .width = 313,
                       .height = 32,
                       .fontFamily = "SimHei",
                       .pixelSize = 17,
                       .bold = true,
                       .centredVertically = true},
        .headers = {"Grade", "Car", "Bus", "Trailer", "Motorcycle"},
        .gridHint = "Click to Edit",
        .defaultButton = "Default",
        .saveButton = "Save",
        .closeButton = "Exit",
        .savedNoticeTitle = "Attention",
        .savedNotice = "The table has saved!It will be read at next time to open this program!",
        .valueOutOfRange =
            "The table was not saved: \"{text}\" in row {row} is beyond the range a table value can hold.",
        .equivalentNotPositive =
            "The table was not saved: the {column} equivalent \"{text}\" in row {row} must be above 0.",
        .gradesNotAscending =
            "The table was not saved: grades must increase from row to row, and the grade \"{text}\" in row {row} "
            "is not above the row before.",
        .cannotWrite =
            "The table was not saved: can't write the file\n{path}\n{reason}\nAny existing file is unchanged.",
        .savedNotFlushed = "The table was saved and will be read the next time this program starts, but it may not "
                           "be safely on disk yet:\n{path}\n{reason}\n"
                           "The file holds the new content; a power failure now could lose this save.",
    };
    return texts;
}

}  // namespace kvq
