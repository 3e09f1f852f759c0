#pragma once

#include <array>
#include <string>

namespace kvq {

// Where and how the dialog's title label is drawn; the builds differ in it.
struct PceTitleStyle {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string fontFamily;
    int pixelSize = 0;
    bool bold = false;
    bool centredVertically = false;
};

// The texts of the passenger-car-equivalent table dialog in one build. Placeholders
// in braces ({text}, {row}, {column}, {path}, {reason}) are filled by the dialog's
// messages; {text} is the cell's text, cut short by quotedText; {column} is the header
// of the cell's column.
struct PceTexts {
    std::string caption;
    std::string title;  // `Label1`
    PceTitleStyle titleStyle;
    std::array<std::string, 5> headers;  // grade, car, large vehicle, trailer, motorcycle
    std::string gridHint;
    std::string defaultButton;
    std::string saveButton;
    std::string closeButton;

    std::string savedNoticeTitle;
    std::string savedNotice;

    // A save that is refused or fails; nothing is written then.
    std::string valueOutOfRange;        // {text} {row}
    std::string equivalentNotPositive;  // {text} {row} {column}
    std::string gradesNotAscending;  // {text} {row}
    std::string cannotWrite;         // {path} {reason}
    // A save that is in place, but that the system could not flush to disk.
    std::string savedNotFlushed;  // {path} {reason}
};

const PceTexts& chinesePceTexts();
const PceTexts& englishPceTexts();

}  // namespace kvq
