#include "core/files/ProjectFile.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/files/AtomicFile.h"
#include "core/files/FileAccess.h"
#include "core/computation/NumberText.h"

namespace kvq {

namespace {

// Written after every line, the last one included; reading also accepts bare LF.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kEmptyText = "???";
constexpr int kBasicLines = 12;  // kind, title and the ten basic-data lines
// The date sits among the basic lines but is parsed and checked, unlike its neighbours, which are
// taken as plain text.
constexpr int kDateLine = 8;
// A project file holds a few kilobytes; anything far larger is no project.
constexpr std::size_t kMaxFileSize = 1 << 20;

// How the values of one line are put together.
enum class Separator {
    Joined,           // "a  b  c"
    JoinedOneBlank,   // "a b"
    EachFollowed,     // "a  b  c  "
    JoinedThenBlank,  // "a  b  c "
};

// Where a value of the file lives in the project.
enum class Place { Stop3, Stop4, Right1, Right2, Median, Lane, Grade, Speed, Angle, Cell, Car, Motorcycle, Gap };

// One value of a line: `place` picks the Sheet field, `index` the element for array fields (0 for
// single fields), `value` the format valueFits checks.
struct Slot {
    Place place;
    int index;
    ProjectValue value;
};

// One file line, with its slots in the order their values appear.
struct ValueLine {
    Separator separator;
    std::vector<Slot> slots;
};

// Lines 13 to the end, in file order.
std::vector<ValueLine> buildLayout(WorksheetKind kind)
{
    // Four-leg: 4 flag lines, lanes, grades, speed/angle, median, 12 volume lines, 12 result
    // lines, 3 conflict/gap lines, 8 movement lines and 4 lane lines make 47, so 59 with the 12
    // basic lines; the T-intersection has 2 flag and 2 lane lines, giving 43 and 55.
    const bool fourLeg = kind == WorksheetKind::FourLeg;
    std::vector<ValueLine> lines;
    // Adds a one-value Joined line whose slot index is 0.
    auto single = [&](Place place, ProjectValue value) { lines.push_back({Separator::Joined, {{place, 0, value}}}); };
    if (fourLeg) {
        single(Place::Stop4, ProjectValue::Flag);
        single(Place::Stop3, ProjectValue::Flag);
        single(Place::Right1, ProjectValue::Flag);
        single(Place::Right2, ProjectValue::Flag);
    } else {
        single(Place::Stop3, ProjectValue::Flag);
        single(Place::Right1, ProjectValue::Flag);
    }
    // The two kinds differ in the separators of the lane, grade and conflict lines.
    const Separator perApproach = fourLeg ? Separator::Joined : Separator::EachFollowed;
    // Lanes and grades hold one value per approach, on one line each.
    const int approaches = fourLeg ? 4 : 3;
    ValueLine lanes{perApproach, {}};
    ValueLine grades{perApproach, {}};
    for (int a = 0; a < approaches; ++a) {
        lanes.slots.push_back({Place::Lane, a, ProjectValue::Lanes});
        grades.slots.push_back({Place::Grade, a, ProjectValue::Grade});
    }
    lines.push_back(lanes);
    lines.push_back(grades);
    lines.push_back(
        {Separator::JoinedOneBlank, {{Place::Speed, 0, ProjectValue::Speed}, {Place::Angle, 0, ProjectValue::Angle}}});
    single(Place::Median, ProjectValue::Median);

    // Twelve lines of four volume cells each, with the cell index taken from cell::volume for c 0
    // to 3.
    for (int m = 1; m <= 12; ++m) {
        ValueLine volumes{Separator::Joined, {}};
        for (int c = 0; c < 4; ++c)
            volumes.slots.push_back({Place::Cell, cell::volume(c, m), ProjectValue::Volume});
        lines.push_back(volumes);
    }
    for (int m = 1; m <= 12; ++m)
        lines.push_back({Separator::EachFollowed,
                         {{Place::Cell, cell::vehicles(m), ProjectValue::Result},
                          {Place::Cell, cell::flowRate(m), ProjectValue::Result}}});

    // The T-intersection keeps the conflicts and gaps of movements 4, 7 and 9 only.
    const std::vector<int> columns = fourLeg ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7} : std::vector<int>{1, 2, 4};
    // One line each for car conflicts, motorcycle conflicts and critical gaps, with 8 values for
    // four-leg and 3 for the T-intersection.
    for (Place place : {Place::Car, Place::Motorcycle, Place::Gap}) {
        ValueLine line{perApproach, {}};
        for (int k : columns)
            line.slots.push_back({place, k, ProjectValue::Result});
        lines.push_back(line);
    }
    // Eight lines of four result cells, the same for both kinds.
    for (int k = 0; k < 8; ++k)
        lines.push_back({Separator::JoinedThenBlank,
                         {{Place::Cell, cell::potentialCapacity(k), ProjectValue::Result},
                          {Place::Cell, cell::volumeToCapacity(k), ProjectValue::Result},
                          {Place::Cell, cell::impedance(k), ProjectValue::Result},
                          {Place::Cell, cell::movementCapacity(k), ProjectValue::Result}}});
    // The last value of each of these lines is a level-of-service letter or a mark.
    for (int l = 0; l < (fourLeg ? 4 : 2); ++l)
        lines.push_back({Separator::EachFollowed,
                         {{Place::Cell, cell::sharedLaneCapacity(l), ProjectValue::Result},
                          {Place::Cell, cell::reserveCapacity(l), ProjectValue::Result},
                          {Place::Cell, cell::levelOfService(l), ProjectValue::LevelOfService}}});
    return lines;
}

// Both tables are built on the first call and kept for the run, so the returned reference stays
// valid and writing and reading walk the very same lines.
const std::vector<ValueLine>& layout(WorksheetKind kind)
{
    static const std::vector<ValueLine> fourLeg = buildLayout(WorksheetKind::FourLeg);
    static const std::vector<ValueLine> tJunction = buildLayout(WorksheetKind::TJunction);
    return kind == WorksheetKind::FourLeg ? fourLeg : tJunction;
}

std::size_t at(int index)
{
    return static_cast<std::size_t>(index);
}

// Flags become "0" or "1"; the median goes through to_string, so any number other than 0 or 1 is
// caught by valueFits when saving.
std::string textOf(const Sheet& sheet, const Slot& slot)
{
    auto flag = [](bool set) { return std::string(set ? "1" : "0"); };
    switch (slot.place) {
    case Place::Stop3: return flag(sheet.stop3);
    case Place::Stop4: return flag(sheet.stop4);
    case Place::Right1: return flag(sheet.exclusiveRight1);
    case Place::Right2: return flag(sheet.exclusiveRight2);
    case Place::Median: return std::to_string(sheet.median);
    case Place::Lane: return sheet.lanes[at(slot.index)];
    case Place::Grade: return sheet.grades[at(slot.index)];
    case Place::Speed: return sheet.speed;
    case Place::Angle: return sheet.angle;
    case Place::Cell: return sheet.cells[at(slot.index)];
    case Place::Car: return sheet.carConflict[at(slot.index)];
    case Place::Motorcycle: return sheet.motorcycleConflict[at(slot.index)];
    case Place::Gap: return sheet.criticalGap[at(slot.index)];
    }
    return {};
}

// The text has passed valueFits.
void store(Sheet& sheet, const Slot& slot, std::string_view text)
{
    // Any text other than "1" clears a flag; valueFits has already limited flag and median texts
    // to "0" or "1".
    const bool set = text == "1";
    switch (slot.place) {
    case Place::Stop3: sheet.stop3 = set; return;
    case Place::Stop4: sheet.stop4 = set; return;
    case Place::Right1: sheet.exclusiveRight1 = set; return;
    case Place::Right2: sheet.exclusiveRight2 = set; return;
    case Place::Median: sheet.median = set ? 1 : 0; return;
    // Text fields keep the value exactly as it was found in the file.
    case Place::Lane: sheet.lanes[at(slot.index)] = text; return;
    case Place::Grade: sheet.grades[at(slot.index)] = text; return;
    case Place::Speed: sheet.speed = text; return;
    case Place::Angle: sheet.angle = text; return;
    case Place::Cell: sheet.cells[at(slot.index)] = text; return;
    case Place::Car: sheet.carConflict[at(slot.index)] = text; return;
    case Place::Motorcycle: sheet.motorcycleConflict[at(slot.index)] = text; return;
    case Place::Gap: sheet.criticalGap[at(slot.index)] = text; return;
    }
}

bool valueFits(ProjectValue value, std::string_view text)
{
    // The marks "-" and "Z" pass only where a Result or LevelOfService value is expected.
    const bool mark = text == "-" || text == "Z";
    switch (value) {
    case ProjectValue::Date: return parseDateText(text).has_value();
    case ProjectValue::Flag:
    case ProjectValue::Median: return text == "0" || text == "1";
    // A whole number beyond its field's range opens: the worksheet reports and resets it.
    case ProjectValue::Lanes:
    case ProjectValue::Speed:
    case ProjectValue::Angle:
    case ProjectValue::Volume: return parseWholeNumber(text).has_value();
    case ProjectValue::Grade: return parseNumber(text).has_value();
    case ProjectValue::Result: return mark || parseNumber(text).has_value();
    // Exactly one capital letter from A to F: "a" and "AB" fail.
    case ProjectValue::LevelOfService: return mark || (text.size() == 1 && text[0] >= 'A' && text[0] <= 'F');
    }
    return false;
}

// A line break inside a text would move every later value to another line.
std::string storableText(std::string_view text)
{
    // Drops bytes below 0x20 (tab, CR and LF among them) and 0x7F; bytes from 0x80 up are kept, so
    // UTF-8 multi-byte characters pass whole.
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F)
            kept += c;
    }
    return kept;
}

bool isBlank(char c)
{
    // '\n' is not among these because lines are split before values are.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Splits at LF and drops one CR before it: "a\r\nb\r\n" gives "a" and "b", with no empty last
// line; empty content gives no lines.
std::vector<std::string_view> splitLines(std::string_view content)
{
    std::vector<std::string_view> lines;
    while (!content.empty()) {
        auto end = content.find('\n');
        auto line = content.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        content.remove_prefix(end + 1);
    }
    return lines;
}

// Runs of blanks separate values, and blanks at either end add none, which is how the trailing
// blanks of EachFollowed and JoinedThenBlank lines read back: "1  2  " gives "1" and "2".
std::vector<std::string_view> splitValues(std::string_view line)
{
    std::vector<std::string_view> values;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > start)
            values.push_back(line.substr(start, i - start));
    }
    return values;
}

// Line 1 holds the kind as a decimal integer and nothing else: a table or other
// text file that merely starts with a number is no project.
std::optional<int> kindNumber(std::string_view line)
{
    // " +1 " reads as 1; "1x" and an empty line fail, because from_chars must consume the whole
    // text and reports a range error for values too large for int.
    line = trimmed(line);
    if (!line.empty() && line.front() == '+')
        line.remove_prefix(1);
    int number = 0;
    auto result = std::from_chars(line.data(), line.data() + line.size(), number);
    if (result.ec != std::errc() || result.ptr != line.data() + line.size())
        return std::nullopt;
    return number;
}

bool isLeapYear(int year)
{
    // Gregorian rule: 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool isCalendarDate(const Date& date)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1)
        return false;
    // February gets a 29th day in leap years: 2024/2/29 passes, 2023/2/29 fails.
    int days = kDays[date.month - 1] + (date.month == 2 && isLeapYear(date.year) ? 1 : 0);
    return date.day <= days;
}

std::optional<int> digitsValue(std::string_view text, std::size_t minDigits, std::size_t maxDigits)
{
    // The length limits apply to the text, so "05" passes as a month but "005" does not.
    if (text.size() < minDigits || text.size() > maxDigits)
        return std::nullopt;
    auto value = parseWholeNumber(text);
    if (!value)
        return std::nullopt;
    return static_cast<int>(*value);
}

// A failed reading carries only the error; kindNumber stays 0.
ProjectReading failure(ProjectFileError error)
{
    ProjectReading reading;
    reading.error = std::move(error);
    return reading;
}

ProjectFileError problem(ProjectFileProblem kind)
{
    ProjectFileError error;
    error.problem = kind;
    return error;
}

ProjectFileError valueProblem(ProjectFileProblem kind, int line, ProjectValue value, std::string_view text)
{
    ProjectFileError error = problem(kind);
    error.line = line;
    error.value = value;
    error.text = text;
    return error;
}

}  // namespace

// 12 basic lines plus the layout: 59 for four-leg, 55 for the T-intersection.
int projectFileLineCount(WorksheetKind kind)
{
    return kBasicLines + static_cast<int>(layout(kind).size());
}

bool hasProjectExtension(std::string_view path)
{
    // The extension is taken from the last '.': "a.KVQ" passes, "a.kvq" and "a.KVQ.bak" do not.
    auto point = path.rfind('.');
    return point != std::string_view::npos && path.substr(point) == ".KVQ";
}

std::string dateText(const Date& date)
{
    char text[48];
    // The year is zero-padded to four digits, month and day are not: 2026, 3, 5 gives "2026/3/5".
    std::snprintf(text, sizeof text, "%04d/%d/%d", date.year, date.month, date.day);
    return text;
}

std::optional<Date> parseDateText(std::string_view text)
{
    text = trimmed(text);
    // The first "/" or "-" found fixes the separator; the second must be the same, and no third
    // may follow, so "2026/12-14" fails.
    auto first = text.find_first_of("/-");
    if (first == std::string_view::npos)
        return std::nullopt;
    const char separator = text[first];
    auto second = text.find(separator, first + 1);
    if (second == std::string_view::npos || text.find_first_of("/-", second + 1) != std::string_view::npos)
        return std::nullopt;
    auto a = text.substr(0, first);
    auto b = text.substr(first + 1, second - first - 1);
    auto c = text.substr(second + 1);

    std::optional<int> year, month, day;
    // A four-character first part means year/month/day, otherwise month/day/year: "2026-12-14" and
    // "12/14/2026" give the same date, while "14/12/2026" fails in isCalendarDate.
    if (a.size() == 4) {
        year = digitsValue(a, 4, 4);
        month = digitsValue(b, 1, 2);
        day = digitsValue(c, 1, 2);
    } else {
        month = digitsValue(a, 1, 2);
        day = digitsValue(b, 1, 2);
        year = digitsValue(c, 4, 4);
    }
    if (!year || !month || !day)
        return std::nullopt;
    Date date{*year, *month, *day};
    if (!isCalendarDate(date))
        return std::nullopt;
    return date;
}

ProjectText projectFileText(const Project& project)
{
    ProjectText result;
    std::string& out = result.text;
    auto basicLine = [&](const std::string& text) {
        std::string kept = storableText(text);
        out += kept.empty() ? std::string(kEmptyText) : kept;
        out += kLineEnd;
    };
    // Writes 0 for four-leg and 1 otherwise; reading takes any non-zero number as a
    // T-intersection.
    out += project.kind == WorksheetKind::FourLeg ? "0" : "1";
    out += kLineEnd;
    out += storableText(project.title);
    out += kLineEnd;
    const BasicData& basic = project.basic;
    basicLine(basic.analyst);
    basicLine(basic.agency);
    basicLine(basic.client);
    basicLine(basic.period);
    basicLine(basic.location);
    std::string date = dateText(project.date);
    if (!isCalendarDate(project.date))
        return {{}, valueProblem(ProjectFileProblem::UnsavableValue, kDateLine, ProjectValue::Date, date)};
    out += date;
    out += kLineEnd;
    basicLine(basic.year);
    basicLine(basic.abstract);
    basicLine(basic.majorStreet);
    basicLine(basic.minorStreet);

    // Counts file lines so that errors name the line; the first value line is 13.
    int lineNumber = kBasicLines;
    for (const ValueLine& line : layout(project.kind)) {
        ++lineNumber;
        for (std::size_t i = 0; i < line.slots.size(); ++i) {
            const Slot& slot = line.slots[i];
            std::string text = textOf(project.sheet, slot);
            // An empty value, or one with a blank, would shift every later value.
            if (!valueFits(slot.value, text))
                return {{}, valueProblem(ProjectFileProblem::UnsavableValue, lineNumber, slot.value, text)};
            // Between values: "a  b  c" for most lines, "a b" for JoinedOneBlank.
            if (i > 0)
                out += line.separator == Separator::JoinedOneBlank ? " " : "  ";
            out += text;
        }
        // EachFollowed lines end with two blanks, JoinedThenBlank lines with one.
        if (line.separator == Separator::EachFollowed)
            out += "  ";
        else if (line.separator == Separator::JoinedThenBlank)
            out += " ";
        out += kLineEnd;
    }
    return result;
}

ProjectReading parseProjectFile(std::string_view content)
{
    // Skips a UTF-8 byte order mark.
    if (content.starts_with("\xEF\xBB\xBF"))
        content.remove_prefix(3);
    // A NUL byte is taken as the sign of a binary file.
    if (content.empty() || content.find('\0') != std::string_view::npos)
        return failure(problem(ProjectFileProblem::NotProjectFile));

    std::vector<std::string_view> lines = splitLines(content);
    // Content is non-empty here, so splitLines has returned at least one line.
    auto number = kindNumber(lines.front());
    if (!number)
        return failure(problem(ProjectFileProblem::NotProjectFile));
    const WorksheetKind kind = *number == 0 ? WorksheetKind::FourLeg : WorksheetKind::TJunction;

    // Blank lines after the last value are what an editor may leave; they hold nothing.
    while (lines.size() > static_cast<std::size_t>(kBasicLines) && trimmed(lines.back()).empty())
        lines.pop_back();
    // A four-leg file with 58 lines fails here with expected 59 and actual 58.
    const int expectedLines = projectFileLineCount(kind);
    if (static_cast<int>(lines.size()) != expectedLines) {
        ProjectFileError error = problem(ProjectFileProblem::LineCount);
        error.kind = kind;
        error.expected = expectedLines;
        error.actual = static_cast<int>(lines.size());
        return failure(error);
    }

    Project project;
    project.kind = kind;
    auto basic = [&](int line) {
        std::string_view text = lines[static_cast<std::size_t>(line - 1)];
        return text == kEmptyText ? std::string() : std::string(text);
    };
    project.basic.analyst = basic(3);
    project.basic.agency = basic(4);
    project.basic.client = basic(5);
    project.basic.period = basic(6);
    project.basic.location = basic(7);
    project.basic.year = basic(9);
    project.basic.abstract = basic(10);
    project.basic.majorStreet = basic(11);
    project.basic.minorStreet = basic(12);
    std::string_view dateLine = lines[kDateLine - 1];
    auto date = parseDateText(dateLine);
    if (!date)
        return failure(valueProblem(ProjectFileProblem::BadValue, kDateLine, ProjectValue::Date, dateLine));
    project.date = *date;

    int lineNumber = kBasicLines;
    for (const ValueLine& line : layout(kind)) {
        ++lineNumber;
        // The number of values must equal the number of slots exactly, before any value is
        // checked.
        auto values = splitValues(lines[static_cast<std::size_t>(lineNumber - 1)]);
        if (values.size() != line.slots.size()) {
            ProjectFileError error = problem(ProjectFileProblem::ValueCount);
            error.line = lineNumber;
            error.expected = static_cast<int>(line.slots.size());
            error.actual = static_cast<int>(values.size());
            return failure(error);
        }
        // Every value is checked before it is stored, and the first bad one ends the reading, so a
        // partly filled project is never returned.
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!valueFits(line.slots[i].value, values[i]))
                return failure(valueProblem(ProjectFileProblem::BadValue, lineNumber, line.slots[i].value, values[i]));
            store(project.sheet, line.slots[i], values[i]);
        }
    }

    ProjectReading reading;
    reading.project = std::move(project);
    reading.kindNumber = *number;
    return reading;
}

ProjectReading readProjectFile(const std::string& path)
{
    const ProjectFileError cannotOpen = problem(ProjectFileProblem::CannotOpen);
    if (path.empty())
        return failure(cannotOpen);
    FileRead file = readRegularFile(path, kMaxFileSize);
    if (!file)
        return failure(cannotOpen);
    // A read flagged as truncated is not parsed; it counts as no project file.
    if (file.truncated)
        return failure(problem(ProjectFileProblem::NotProjectFile));
    return parseProjectFile(file.content);
}

ProjectSaveResult saveProjectFile(const Project& project, const std::string& path)
{
    // The values are checked before the path, so an unsavable value is reported even for an empty
    // path; in both failures nothing is written.
    ProjectText text = projectFileText(project);
    if (text.error)
        return {{SaveState::Failed, {}}, text.error};
    if (path.empty())
        return {{SaveState::Failed, std::make_error_code(std::errc::invalid_argument)}, std::nullopt};
    return {writeFileAtomically(path, text.text), std::nullopt};
}

}  // namespace kvq
