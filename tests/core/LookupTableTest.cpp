/*
 * Checks reading and use of the four lookup tables: each kind's shape and file name, how table
 * text becomes values, and how the three lookups interpolate. parseLookupTable reads text and
 * readLookupTable reads a file; both return a status with a row-major table whose undefined cells
 * are -1 for potential capacity and NaN for the others. pceForGrade, lookupPotentialCapacity and
 * lookupImpedanceFactor are then checked on such tables, including the edges, repeated keys and
 * undefined cells. TempFolder provides the files, pipe and folder the reading tests need.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TableFixtures.h"
#include "core/computation/LookupTable.h"

using namespace kvq;
using kvq::test::Deadline;
using kvq::test::TempFolder;

namespace {

// A PCE table of seven rows, each holding a grade followed by the four class values, with grades
// running from -6 to 6 in steps of 2.
const char* kPceRows = "-6 0.8 1.0 1.2 0.3\n-4 0.8 1.0 1.2 0.3\n-2 0.9 1.2 1.5 0.4\n0 1.0 1.5 2.0 0.5\n"
                       "2 1.2 2.0 3.0 0.6\n4 1.4 3.0 6.0 0.7\n6 1.6 4.0 9.0 0.8\n";

PceRow row(float car, float large, float trailer, float motorcycle)
{
    return {car, large, trailer, motorcycle};
}

TEST(LookupTableReading, SpacingAndLineBreaksCarryNoMeaning)
{
    // Every layout below must read to the same values as kPceRows parsed from text.
    TempFolder folder;
    auto layouts = {
        std::string(kPceRows),
        std::string("-6 0.8 1.0 1.2 0.3 -4 0.8 1.0 1.2 0.3 -2 0.9 1.2 1.5 0.4 0 1.0 1.5 2.0 0.5 2 1.2 2.0 3.0 0.6 "
                    "4 1.4 3.0 6.0 0.7 6 1.6 4.0 9.0 0.8"),
        std::string("-6\t\t0.8  1.0\t1.2 0.3\r\n-4 0.8 1.0 1.2 0.3\r\n-2 0.9 1.2 1.5 0.4\r\n0 1.0 1.5 2.0 0.5\r\n"
                    "2 1.2 2.0 3.0 0.6\r\n4 1.4 3.0 6.0 0.7\r\n6 1.6 4.0 9.0 0.8\r\n"),
        // An eighth row and anything after the shape is not read.
        std::string(kPceRows) + "8 9 9 9 9\nnot read\n",
    };
    // The expected values come from parsing the text directly, so file reading is checked against
    // the parser.
    auto expected = parseLookupTable(kPceRows, TableKind::Pce);
    ASSERT_EQ(expected.status, TableStatus::Complete);
    for (const auto& text : layouts) {
        auto reading = readLookupTable(folder.file("KVQPcu.ini", text), TableKind::Pce);
        EXPECT_EQ(reading.status, TableStatus::Complete);
        EXPECT_EQ(reading.table.values, expected.table.values);
    }
    // Row 6, column 4 is the last class value of the last row; row 3, column 0 is the grade of the
    // row keyed 0.
    EXPECT_EQ(expected.table.at(6, 4), 0.8f);
    EXPECT_EQ(expected.table.at(3, 0), 0.0f);
}

TEST(LookupTableReading, ShapesOfTheFourKinds)
{
    struct Shape {
        TableKind kind;
        int rows;
        int columns;
        const char* name;
    };
    for (auto s : {Shape{TableKind::PotentialCapacity, 24, 14, "KVQPcap.ini"}, Shape{TableKind::Impedance, 6, 2, "KVQPfac.ini"},
                   Shape{TableKind::Pce, 7, 5, "KVQPcu.ini"}, Shape{TableKind::DefaultPce, 7, 5, "KVQPcuDef.ini"}}) {
        // The capacity table is 24 by 14 and the impedance table 6 by 2; both PCE kinds are 7 by
        // 5, the grade column plus four classes.
        EXPECT_EQ(tableRows(s.kind), s.rows);
        EXPECT_EQ(tableColumns(s.kind), s.columns);
        EXPECT_STREQ(tableFileName(s.kind), s.name);
        // An undefined table already has the full rows × columns size.
        auto t = undefinedTable(s.kind);
        EXPECT_EQ(t.values.size(), static_cast<std::size_t>(s.rows * s.columns));
    }
}

TEST(LookupTableReading, MissingFileLeavesEveryValueUndefined)
{
    TempFolder folder;
    // A pipe or a device is no table: refused at once, never waited on or read without end.
    Deadline deadline(10);
    // An empty path, an absent file, a folder, a named pipe, /dev/zero and /dev/null must all give
    // Missing.
    for (const std::string& path : {std::string(), (folder.path() / "KVQPcap.ini").string(), folder.path().string(),
                                    folder.pipe("pipe.ini"), std::string("/dev/zero"), std::string("/dev/null")}) {
        auto capacity = readLookupTable(path, TableKind::PotentialCapacity);
        EXPECT_EQ(capacity.status, TableStatus::Missing) << path;
        // A capacity table that could not be read has -1 in every cell, the value the capacity
        // lookup treats as no capacity.
        for (float v : capacity.table.values)
            EXPECT_EQ(v, -1.0f);
    }
    // An impedance table that could not be read is all NaN rather than -1.
    auto impedance = readLookupTable("", TableKind::Impedance);
    EXPECT_EQ(impedance.status, TableStatus::Missing);
    for (float v : impedance.table.values)
        EXPECT_TRUE(std::isnan(v));
}

TEST(LookupTableReading, ShortOrDamagedFileKeepsWhatItDefines)
{
    // Values fill the table row by row: the five numbers fill rows 0 and 1 and the first cell of
    // row 2, and the rest stays undefined.
    auto shortFile = parseLookupTable("0 1\n0.2 0.87\n0.4", TableKind::Impedance);
    EXPECT_EQ(shortFile.status, TableStatus::Incomplete);
    EXPECT_EQ(shortFile.table.at(1, 1), 0.87f);
    EXPECT_EQ(shortFile.table.at(2, 0), 0.4f);
    EXPECT_TRUE(std::isnan(shortFile.table.at(2, 1)));

    // Reading stops at the first token that is no number.
    auto damaged = parseLookupTable("0 2 2.5 x 3.5", TableKind::PotentialCapacity);
    EXPECT_EQ(damaged.status, TableStatus::Incomplete);
    EXPECT_EQ(damaged.table.at(0, 2), 2.5f);
    EXPECT_EQ(damaged.table.at(0, 3), -1.0f);
    EXPECT_EQ(damaged.table.at(0, 4), -1.0f);

    // An empty text defines nothing and counts as Incomplete, not Missing.
    EXPECT_EQ(parseLookupTable("", TableKind::Pce).status, TableStatus::Incomplete);

    // A number beyond the 32-bit values stops reading too: it would be taken as infinite.
    auto beyond = parseLookupTable("0 1 0.2 5e78 0.4 0.5 0.6 0.4 0.8 0.3 1 0", TableKind::Impedance);
    EXPECT_EQ(beyond.status, TableStatus::Incomplete);
    EXPECT_EQ(beyond.table.at(1, 0), 0.2f);
    EXPECT_TRUE(std::isnan(beyond.table.at(1, 1)));
    EXPECT_TRUE(std::isnan(beyond.table.at(5, 1)));
    // -3.4028234e38 is still within float range, so this table reads as Complete.
    EXPECT_EQ(parseLookupTable("0 1 0.2 -3.4028234e38 0.4 0.5 0.6 0.4 0.8 0.3 1 0", TableKind::Impedance).status,
              TableStatus::Complete);
}

TEST(LookupTableReading, OnlyTheFirstMegabyteIsRead)
{
    TempFolder folder;
    // 3 MiB of blanks after the rows; the seven rows already lie inside the first megabyte, so the
    // table is complete.
    const std::string blanks(3 << 20, ' ');
    auto padded = readLookupTable(folder.file("padded.ini", kPceRows + blanks + "not read"), TableKind::Pce);
    EXPECT_EQ(padded.status, TableStatus::Complete);
    EXPECT_EQ(padded.table.values, parseLookupTable(kPceRows, TableKind::Pce).table.values);

    // Rows beyond the first megabyte are not reached, and a number cut there is not taken.
    std::string tail = "-6 0.8 1.0 1.2 0.3\n-4 0.8 1.0 1.2 1";
    std::string cut(1 << 20, ' ');
    cut.replace(cut.size() - tail.size(), tail.size(), tail);
    auto late = readLookupTable(folder.file("late.ini", cut + "234 -2 0.9 1.2 1.5 0.4\n"), TableKind::Pce);
    EXPECT_EQ(late.status, TableStatus::Incomplete);
    // Row 1, column 3 is the last number read in full; column 4, where the cut number would go,
    // stays NaN.
    EXPECT_EQ(late.table.at(1, 3), 1.2f);
    EXPECT_TRUE(std::isnan(late.table.at(1, 4)));
}

TEST(PceForGrade, RowsAndInterpolation)
{
    auto table = parseLookupTable(kPceRows, TableKind::Pce).table;
    struct Case {
        const char* name;
        float grade;
        PceRow expected;
    };
    const Case cases[] = {
        {"firstRow", -6, row(0.8f, 1.0f, 1.2f, 0.3f)},
        {"innerRowExact", 0, row(1.0f, 1.5f, 2.0f, 0.5f)},
        {"lastRow", 6, row(1.6f, 4.0f, 9.0f, 0.8f)},
        {"halfway", 1, row(1.1f, 1.75f, 2.5f, 0.55f)},
        {"quarter", -2.5f, row(0.875f, 1.15f, 1.425f, 0.375f)},
        // Beyond the table, the nearest end row.
        {"belowFirst", -9, row(0.8f, 1.0f, 1.2f, 0.3f)},
        {"aboveLast", 7.5f, row(1.6f, 4.0f, 9.0f, 0.8f)},
    };
    for (const auto& c : cases) {
        auto pce = pceForGrade(table, c.grade);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(pce[i], c.expected[i]) << c.name << " class " << i;
    }
    // Halfway is the mean of the two rows, rounded to a 32-bit float.
    EXPECT_EQ(pceForGrade(table, 1)[0], static_cast<float>((1.0 + 1.2f) / 2));
}

TEST(PceForGrade, RepeatedGradeIsNoDivisionByZero)
{
    // Grades -6 and 0 each key two rows, which would put a zero interval under an interpolation.
    auto table = parseLookupTable("-6 1 1 1 1\n-6 2 2 2 2\n0 3 3 3 3\n0 4 4 4 4\n2 5 5 5 5\n4 6 6 6 6\n6 7 7 7 7\n",
                                  TableKind::Pce)
                     .table;
    for (float grade : {-6.0f, -3.0f, 0.0f, 1.0f}) {
        auto pce = pceForGrade(table, grade);
        for (float v : pce)
            EXPECT_TRUE(std::isfinite(v)) << grade;
    }
    // At grade 0 the value comes from the first of the two rows keyed 0.
    EXPECT_EQ(pceForGrade(table, 0)[0], 3.0f);
}

TEST(PceForGrade, UndefinedTableGivesNoEquivalents)
{
    // An all-NaN table gives NaN for every class, not a plausible equivalent.
    auto pce = pceForGrade(undefinedTable(TableKind::Pce), 0);
    for (float v : pce)
        EXPECT_TRUE(std::isnan(v));
}

TEST(PotentialCapacityLookup, GridPointsAndEdges)
{
    auto t = test::uniformCapacityTable(500);
    // Row 0 and column 0 keep the keys; the inner cells get 100 × row + column, so an interpolated
    // result shows which cell and fraction were used.
    for (int i = 1; i <= 23; ++i)
        for (int j = 1; j <= 13; ++j)
            t.at(i, j) = static_cast<float>(100 * i + j);  // distinct, linear in both directions
    struct Case {
        const char* name;
        float volume;
        float gap;
        float expected;
    };
    // From these cases, volume falls by 100 per row from 2200 at row 1 to 0 at row 23, and gap
    // rises by 0.5 per column from 2.0 at column 1 to 8.0 at column 13. So 1000 and 5.0 sit at row
    // 13, column 7, and volume 1050 lies halfway between rows 12 and 13.
    const Case cases[] = {
        {"exactGridPoint", 1000, 5.0f, float(100 * test::volumeRow(1000) + test::gapColumn(5.0f))},
        {"largestVolumeFirstGap", 2200, 2.0f, 101},
        {"zeroVolumeLastGap", 0, 8.0f, 2313},
        {"betweenRows", 1050, 5.0f, 100 * 12.5f + 7},
        {"betweenColumns", 1000, 5.25f, 100 * 13 + 7.5f},
        {"aboveLargestVolume", 2200.5f, 5.0f, -1},
        {"belowSmallestVolume", -1, 5.0f, -1},
        {"gapBelowFirstColumn", 1000, 1.9f, -1},
        {"gapAboveLastColumn", 1000, 8.1f, -1},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(lookupPotentialCapacity(t, c.volume, c.gap), c.expected) << c.name;
}

TEST(PotentialCapacityLookup, CellWithoutCapacity)
{
    auto t = test::uniformCapacityTable(500);
    int i = test::volumeRow(1000);
    int j = test::gapColumn(5.0f);
    // The cell at row 13, column 7 (volume 1000, gap 5.0) has no capacity.
    t.at(i, j) = -1;
    // The four cells that share the -1 corner have no capacity...
    EXPECT_EQ(lookupPotentialCapacity(t, 1000, 5.0f), -1);
    EXPECT_EQ(lookupPotentialCapacity(t, 1050, 4.75f), -1);
    EXPECT_EQ(lookupPotentialCapacity(t, 950, 5.25f), -1);
    EXPECT_EQ(lookupPotentialCapacity(t, 1050, 5.25f), -1);
    // ...except on an edge they share with a cell that has four values.
    EXPECT_EQ(lookupPotentialCapacity(t, 1050, 5.5f), 500);
    EXPECT_EQ(lookupPotentialCapacity(t, 1100, 5.25f), 500);
    EXPECT_EQ(lookupPotentialCapacity(t, 1150, 5.75f), 500);
}

TEST(PotentialCapacityLookup, RepeatedKeysAreNoDivisionByZero)
{
    auto t = test::uniformCapacityTable(500);
    // Row 13 gets the same volume key as row 12, and column 7 the same gap key as column 6.
    t.at(test::volumeRow(1000), 0) = 1100;  // two rows of 1100
    t.at(0, test::gapColumn(5.0f)) = 4.5f;  // two columns of 4.5
    for (float volume : {1100.0f, 1050.0f, 1000.0f})
        for (float gap : {4.5f, 4.75f, 5.0f}) {
            float cp = lookupPotentialCapacity(t, volume, gap);
            EXPECT_TRUE(std::isfinite(cp)) << volume << " " << gap;
        }
    // With a uniform table, any finite result at a repeated key must be the uniform 500.
    EXPECT_EQ(lookupPotentialCapacity(t, 1100, 4.5f), 500);
}

TEST(PotentialCapacityLookup, UndefinedTableHasNoCapacity)
{
    auto t = undefinedTable(TableKind::PotentialCapacity);
    EXPECT_EQ(lookupPotentialCapacity(t, 0, 5.0f), -1);
    EXPECT_EQ(lookupPotentialCapacity(t, -1, -1), -1);
    // A NaN volume falls in no interval and gives -1.
    EXPECT_EQ(lookupPotentialCapacity(test::uniformCapacityTable(500), NAN, 5.0f), -1);
}

TEST(ImpedanceLookup, RowsInterpolationAndBeyond)
{
    auto t = parseLookupTable("0 1\n0.2 0.87\n0.4 0.738\n0.6 0.602\n0.8 0.462\n1 0.32\n", TableKind::Impedance).table;
    EXPECT_EQ(lookupImpedanceFactor(t, 0), 1.0f);
    EXPECT_EQ(lookupImpedanceFactor(t, 0.2f), 0.87f);
    EXPECT_EQ(lookupImpedanceFactor(t, 1.0f), 0.32f);
    // 0.1 lies halfway between 0 (1) and 0.2 (0.87), giving 0.935.
    EXPECT_FLOAT_EQ(lookupImpedanceFactor(t, 0.1f), 0.935f);
    // Utilization beyond the last key of 1, or below 0, gives -1.
    EXPECT_EQ(lookupImpedanceFactor(t, 1.01f), -1);
    EXPECT_EQ(lookupImpedanceFactor(t, -1), -1);
    // Undefined values are missing, not plausible factors.
    auto partial = parseLookupTable("0 1\n0.2 0.87\n0.4", TableKind::Impedance).table;
    // Only rows 0 and 1 are complete, so 0.1 still interpolates. 0.3 needs the NaN value of row 2,
    // and 0.5 lies among rows with no values at all.
    EXPECT_FLOAT_EQ(lookupImpedanceFactor(partial, 0.1f), 0.935f);
    EXPECT_EQ(lookupImpedanceFactor(partial, 0.3f), -1);
    EXPECT_EQ(lookupImpedanceFactor(partial, 0.5f), -1);
}

}  // namespace
