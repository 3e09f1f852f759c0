/*
 * Gives the shape and file name of each table kind, reads a table file into a row-by-row float
 * array, and interpolates in those tables. readLookupTable caps the read and hands the text to
 * parseLookupTable, which fills values from the first slot on. Slots left unfilled keep the kind's
 * undefined value, and the reading is flagged Missing or Incomplete. pceForGrade and
 * lookupImpedanceFactor interpolate linearly along column 0. lookupPotentialCapacity interpolates
 * bilinearly over conflicting volume down column 0 and critical gap across row 0. A failed lookup
 * yields -1, or NaN equivalents in pceForGrade.
 */
#include "core/computation/LookupTable.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "core/files/FileAccess.h"
#include "core/computation/NumberText.h"

namespace kvq {

int tableRows(TableKind kind)
{
    switch (kind) {
    case TableKind::PotentialCapacity: return 24;
    case TableKind::Impedance: return 6;
    case TableKind::Pce:
    case TableKind::DefaultPce: return 7;
    }
    // Reached only by a value outside the four enumerators; such a kind gets an empty shape.
    return 0;
}

int tableColumns(TableKind kind)
{
    switch (kind) {
    case TableKind::PotentialCapacity: return 14;
    case TableKind::Impedance: return 2;
    case TableKind::Pce:
    case TableKind::DefaultPce: return 5;
    }
    return 0;
}

const char* tableFileName(TableKind kind)
{
    switch (kind) {
    case TableKind::PotentialCapacity: return "KVQPcap.ini";
    case TableKind::Impedance: return "KVQPfac.ini";
    case TableKind::Pce: return "KVQPcu.ini";
    case TableKind::DefaultPce: return "KVQPcuDef.ini";
    }
    return "";
}

LookupTable undefinedTable(TableKind kind)
{
    LookupTable table;
    table.rows = tableRows(kind);
    table.columns = tableColumns(kind);
    float undefined = kind == TableKind::PotentialCapacity ? -1.0f : std::numeric_limits<float>::quiet_NaN();
    // For potential capacity this is 24 x 14 = 336 values of -1.
    table.values.assign(static_cast<std::size_t>(table.rows * table.columns), undefined);
    return table;
}

namespace {

// A table takes a few kilobytes; what follows the first megabyte is not read.
constexpr std::size_t kMaxTableFileSize = 1 << 20;

// Values are filled strictly in order, so the first token parseFloat refuses (not decimal, or
// beyond the 32-bit range) ends the reading. Every slot after it stays undefined, even if later
// tokens are numbers.
TableReading readFrom(std::istream& in, TableKind kind)
{
    TableReading reading{undefinedTable(kind), TableStatus::Complete};
    std::size_t filled = 0;
    std::string token;
    while (filled < reading.table.values.size() && in >> token) {
        auto value = parseFloat(token);
        if (!value)
            break;
        reading.table.values[filled++] = *value;
    }
    if (filled < reading.table.values.size())
        reading.status = TableStatus::Incomplete;
    return reading;
}

}  // namespace

TableReading readLookupTable(const std::string& path, TableKind kind)
{
    FileRead file = readRegularFile(path, kMaxTableFileSize);
    // A file that cannot be read yields the whole undefined table.
    if (!file)
        return {undefinedTable(kind), TableStatus::Missing};
    // A number cut off at the cap is not taken.
    if (file.truncated) {
        const auto lastSpace = file.content.find_last_of(" \t\r\n\v\f");
        // Everything from the last white space on is dropped. If the capped text holds no white
        // space at all, nothing remains and the reading is Incomplete.
        file.content.resize(lastSpace == std::string::npos ? 0 : lastSpace);
    }
    return parseLookupTable(file.content, kind);
}

TableReading parseLookupTable(const std::string& text, TableKind kind)
{
    std::istringstream in(text);
    return readFrom(in, kind);
}

PceRow pceForGrade(const LookupTable& table, float grade)
{
    const int last = table.rows - 1;
    for (int i = 0; i < last; ++i) {
        float lower = table.at(i, 0);
        float upper = table.at(i + 1, 0);
        // Pairs are tried from the top, so a grade equal to a row's grade matches the pair above
        // it first. Equal grades are skipped to avoid a zero span. A NaN grade fails every
        // comparison.
        if (!(lower <= grade && grade <= upper) || lower == upper)
            continue;
        double span = static_cast<double>(upper) - lower;
        // Worked example with rows at grade 0 (car 1.0) and grade 2 (car 1.2) and a grade of 0.5:
        // wLower = 1.5/2 = 0.75 and wUpper = 0.25, giving 1.0*0.75 + 1.2*0.25 = 1.05.
        float wLower = static_cast<float>((upper - static_cast<double>(grade)) / span);
        float wUpper = static_cast<float>((static_cast<double>(grade) - lower) / span);
        PceRow row{};
        for (int c = 0; c < 4; ++c)
            row[c] = static_cast<float>(static_cast<double>(table.at(i, c + 1)) * wLower +
                                        static_cast<double>(table.at(i + 1, c + 1)) * wUpper);
        return row;
    }
    // Only a grade below the first row or above the last takes an end row. A NaN grade, or one
    // inside the range that no pair brackets because grades are out of order, leaves end at -1 and
    // gives NaN equivalents.
    int end = -1;
    if (grade < table.at(0, 0))
        end = 0;
    else if (grade > table.at(last, 0))
        end = last;
    PceRow row;
    for (int c = 0; c < 4; ++c)
        row[c] = end < 0 ? std::numeric_limits<float>::quiet_NaN() : table.at(end, c + 1);
    return row;
}

float lookupPotentialCapacity(const LookupTable& t, float v, float g)
{
    // Row 0 holds the critical gaps in columns 1 to 13, rising. Column 0 of rows 1 to 23 holds the
    // conflicting volumes, falling, so row 1 is the largest. A volume above row 1's, or a NaN
    // volume, gives -1 at once.
    if (!(v <= t.at(1, 0)))
        return -1.0f;
    for (int i = 1; i <= 22; ++i) {
        float vi = t.at(i, 0);
        float vi1 = t.at(i + 1, 0);
        // A volume below row 23's matches no pair and falls through to -1.
        if (!(vi1 <= v && v <= vi) || vi == vi1)
            continue;
        for (int j = 1; j <= 12; ++j) {
            // The gap range is checked only after a volume pair has matched. A gap outside row 0's
            // first and last gaps returns -1 without trying other rows.
            if (!(g >= t.at(0, 1) && g <= t.at(0, 13)))
                return -1.0f;
            float gj = t.at(0, j);
            float gj1 = t.at(0, j + 1);
            if (!(gj <= g && g <= gj1) || gj == gj1)
                continue;
            float c00 = t.at(i, j), c01 = t.at(i, j + 1), c10 = t.at(i + 1, j), c11 = t.at(i + 1, j + 1);
            // A cell with a -1 corner is passed over, so a gap on the border between two cells can
            // still be served by the next cell.
            if (c00 == -1.0f || c01 == -1.0f || c10 == -1.0f || c11 == -1.0f)
                continue;
            double rowSpan = static_cast<double>(vi1) - vi;
            // Worked example with vi = 400 and vi1 = 300, so rowSpan = -100, and v = 325: wi =
            // (300-325)/-100 = 0.25 and wi1 = 0.75. With c00 = 800 and c10 = 900, a = 200 + 675 =
            // 875.
            float wi = static_cast<float>((vi1 - static_cast<double>(v)) / rowSpan);
            float wi1 = static_cast<float>((static_cast<double>(v) - vi) / rowSpan);
            float a = static_cast<float>(static_cast<double>(c00) * wi + static_cast<double>(c10) * wi1);
            float b = static_cast<float>(static_cast<double>(c01) * wi + static_cast<double>(c11) * wi1);
            double columnSpan = static_cast<double>(gj1) - gj;
            float wj = static_cast<float>((gj1 - static_cast<double>(g)) / columnSpan);
            float wj1 = static_cast<float>((static_cast<double>(g) - gj) / columnSpan);
            float result = static_cast<float>(static_cast<double>(a) * wj + static_cast<double>(b) * wj1);
            return std::isnan(result) ? -1.0f : result;
        }
    }
    return -1.0f;
}

float lookupImpedanceFactor(const LookupTable& t, float x)
{
    // Column 0 holds the ratios rising down the rows and column 1 the P factors. Worked example
    // with rows (0, 1.0) and (0.2, 0.9) and a ratio of 0.05: w = 0.75 and w1 = 0.25, giving 0.975.
    // A ratio outside the rows, or NaN, gives -1.
    for (int i = 0; i < t.rows - 1; ++i) {
        float ri = t.at(i, 0);
        float ri1 = t.at(i + 1, 0);
        if (!(ri <= x && x <= ri1) || ri == ri1)
            continue;
        double span = static_cast<double>(ri1) - ri;
        float w = static_cast<float>((ri1 - static_cast<double>(x)) / span);
        float w1 = static_cast<float>((static_cast<double>(x) - ri) / span);
        float result = static_cast<float>(static_cast<double>(t.at(i, 1)) * w + static_cast<double>(t.at(i + 1, 1)) * w1);
        return std::isnan(result) ? -1.0f : result;
    }
    return -1.0f;
}

}  // namespace kvq
