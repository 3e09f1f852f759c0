#pragma once

#include <string>
#include <string_view>

#include "core/texts/Notice.h"

// What the numeric fields of both worksheets accept: lanes, grades, the
// major-street speed, the right-turn angle and the volume cells.
namespace kvq {

enum class NumericField { Lanes, Grade, Speed, Angle, Volume };

enum class Verdict {
    Accepted,
    Empty,
    Character,    // a character the field does not take, or a grade that is no number
    SecondPoint,  // a second decimal point in a grade: the character message with the exclamation beep
    Range,        // a number outside the field's range
};

struct FieldRange {
    double low;
    double high;  // both ends accepted
    const char* defaultText;  // the form's text, and what a refused entry is reset to
};

FieldRange fieldRange(NumericField field);

// Checks the text of a committed field: empty, then its characters from the
// first, then its range. Lanes, speed, angle and volumes take digits only; a
// grade takes digits and one point, and a minus sign as its first character.
Verdict checkFieldText(NumericField field, std::string_view text);

// The three refusals of one field as the build words them.
struct FieldMessages {
    std::string empty;
    std::string character;
    std::string range;
};

// The warning of a refused entry: a character that is not allowed beeps with
// the stop kind, everything else with the exclamation kind.
Notice refusalNotice(const FieldMessages& messages, Verdict verdict);

// The text an up-down shows after a step from the text of its field (from the
// field's default when that shows no number in range); it stops at the ends.
std::string steppedText(NumericField field, std::string_view current, int step);

}  // namespace kvq
