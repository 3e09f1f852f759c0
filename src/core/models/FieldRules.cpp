/*
 * Decides whether the text of a numeric worksheet field is accepted, picks the warning and beep
 * for a refusal, and computes an up-down step. checkFieldText tests in a fixed order: empty first,
 * then characters, then range. Both the range check and steppedText take their bounds and defaults
 * from fieldRange, so a change there moves acceptance, resets and stepping together.
 */
#include "core/models/FieldRules.h"

#include <algorithm>
#include <optional>

#include "core/computation/NumberText.h"

namespace kvq {

namespace {

// Only the ASCII characters '0' to '9' pass; a sign, space or point does not.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number a text of the field stands for, once its characters passed.
std::optional<double> fieldValue(NumericField field, std::string_view text)
{
    if (field == NumericField::Grade)
        return parseNumber(text);
    // More digits than a long holds are out of every range.
    auto whole = parseWholeNumber(text);
    if (!whole)
        return std::nullopt;
    return static_cast<double>(*whole);
}

// Scans from the left and reports the first fault it meets. "1.2.x" gives SecondPoint at the
// second point before the x is reached, while "1x.2." gives Character; a minus anywhere but first
// is a refused character.
Verdict checkGradeCharacters(std::string_view text)
{
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (isDigit(c) || (c == '-' && i == 0))
            continue;
        if (c != '.')
            return Verdict::Character;
        if (point)
            return Verdict::SecondPoint;
        point = true;
    }
    return Verdict::Accepted;
}

}  // namespace

FieldRange fieldRange(NumericField field)
{
    switch (field) {
    case NumericField::Lanes: return {1, 6, "2"};
    case NumericField::Grade: return {-6, 6, "0"};
    case NumericField::Speed: return {30, 70, "70"};
    case NumericField::Angle: return {20, 150, "90"};
    case NumericField::Volume: return {0, 9999, "0"};
    }
    // Reached only for a value outside the enumeration.
    return {0, 0, ""};
}

Verdict checkFieldText(NumericField field, std::string_view text)
{
    if (text.empty())
        return Verdict::Empty;
    if (field == NumericField::Grade) {
        Verdict characters = checkGradeCharacters(text);
        if (characters != Verdict::Accepted)
            return characters;
        // "-", "." and "-." pass the characters but are no number.
        if (!parseNumber(text))
            return Verdict::Character;
    } else if (!std::all_of(text.begin(), text.end(), isDigit)) {
        return Verdict::Character;
    }
    // Leading zeros pass the character check, so the volume "0012" is accepted with the value 12.
    // The speed "75" passes the characters but is above 70, so it gives Range.
    auto value = fieldValue(field, text);
    FieldRange range = fieldRange(field);
    if (!value || *value < range.low || *value > range.high)
        return Verdict::Range;
    return Verdict::Accepted;
}

Notice refusalNotice(const FieldMessages& messages, Verdict verdict)
{
    switch (verdict) {
    case Verdict::Empty: return {NoticeKind::Warning, messages.empty, Beep::Exclamation};
    case Verdict::Character: return {NoticeKind::Warning, messages.character, Beep::Stop};
    case Verdict::SecondPoint: return {NoticeKind::Warning, messages.character, Beep::Exclamation};
    case Verdict::Range: return {NoticeKind::Warning, messages.range, Beep::Exclamation};
    case Verdict::Accepted: break;
    }
    return {};
}

std::string steppedText(NumericField field, std::string_view current, int step)
{
    FieldRange range = fieldRange(field);
    // Every default text in fieldRange is a number, so this dereference holds. A current text that
    // is refused or out of range is replaced by the default rather than clamped: lanes "abc"
    // stepped by +1 give 2 + 1 = "3", while speed "70" stepped by +1 clamps back to "70".
    double value = *parseNumber(range.defaultText);
    if (checkFieldText(field, current) == Verdict::Accepted)
        value = *fieldValue(field, current);
    value = std::clamp(value + step, range.low, range.high);
    if (field == NumericField::Grade)
        return numberText(value, 6);
    return std::to_string(static_cast<long>(value));
}

}  // namespace kvq
