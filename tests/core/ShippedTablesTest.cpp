/*
 * Checks the lookup tables shipped as data files. The generator named by KVQ_GEN_TABLES must write
 * byte-identical files, and each file must read back as Complete. The capacity, impedance and
 * equivalent tables must have the expected shape, and the capacity equation helpers are checked at
 * a few points.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TableEquations.h"
#include "TableFixtures.h"
#include "core/computation/LookupTable.h"

using namespace kvq;
using kvq::test::readBytes;

namespace {

TEST(ShippedTables, AreWhatTheGeneratorWrites)
{
    test::TempFolder folder;
    // The output folder is passed unquoted as the generator's only argument.
    std::string command = std::string(KVQ_GEN_TABLES) + " " + folder.path().string();
    // A non-zero status from std::system means the generator could not run or failed, so nothing
    // is compared.
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : {"KVQPcap.ini", "KVQPfac.ini", "KVQPcu.ini", "KVQPcuDef.ini"})
        EXPECT_EQ(readBytes((folder.path() / name).string()), readBytes(test::dataPath(name))) << name;
}

TEST(ShippedTables, ReadCompletely)
{
    for (auto kind : {TableKind::PotentialCapacity, TableKind::Impedance, TableKind::Pce, TableKind::DefaultPce}) {
        auto reading = readLookupTable(test::dataPath(tableFileName(kind)), kind);
        EXPECT_EQ(reading.status, TableStatus::Complete) << tableFileName(kind);
    }
}

TEST(ShippedTables, CapacityEquationMatchesThePublishedExample)
{
    // Checked within half a unit against a published value; the zero-conflict point and both
    // follow-up ends are exact.
    EXPECT_NEAR(tables::hardersCapacity(270, 6.3, 3.39), 750, 0.5);
    EXPECT_DOUBLE_EQ(tables::hardersCapacity(0, 5.0, 3.0), 1200);
    EXPECT_DOUBLE_EQ(tables::followUpTime(2.5), 2.0);
    EXPECT_DOUBLE_EQ(tables::followUpTime(6.0), 3.6);
}

TEST(ShippedTables, CapacityTableShape)
{
    auto t = readLookupTable(test::dataPath("KVQPcap.ini"), TableKind::PotentialCapacity).table;
    // The header row holds the gaps 2.0 to 8.0 in steps of 0.5, for example column 13 gives 2.0 +
    // 0.5 * 12 = 8.0.
    for (int j = 1; j <= 13; ++j)
        EXPECT_FLOAT_EQ(t.at(0, j), 2.0f + 0.5f * float(j - 1));
    for (int i = 1; i <= 23; ++i) {
        // Column 0 holds conflicting volumes from 2200 down to 0 in steps of 100, for example row
        // 23 gives 2300 - 2300 = 0.
        EXPECT_EQ(t.at(i, 0), float(2300 - 100 * i));
        for (int j = 1; j <= 13; ++j) {
            EXPECT_GT(t.at(i, j), 0);
            if (j > 1) {
                EXPECT_LE(t.at(i, j), t.at(i, j - 1)) << "longer gaps never give more capacity";
            }
            if (i > 1) {
                EXPECT_GE(t.at(i, j), t.at(i - 1, j)) << "less conflicting traffic never gives less";
            }
        }
    }
    // No lane exceeds 1800 pcph (follow-up time at least 2 s).
    EXPECT_EQ(t.at(23, 1), 1800);
}

TEST(ShippedTables, ImpedanceAndEquivalents)
{
    auto p = readLookupTable(test::dataPath("KVQPfac.ini"), TableKind::Impedance).table;
    const float expected[6] = {1.0f, 0.87f, 0.738f, 0.602f, 0.462f, 0.32f};
    for (int i = 0; i < 6; ++i) {
        // The impedance rows are keyed 0, 0.2, ... 1.0, and the factor falls from 1.0 to 0.32.
        EXPECT_FLOAT_EQ(p.at(i, 0), 0.2f * float(i));
        EXPECT_FLOAT_EQ(p.at(i, 1), expected[i]);
    }
    auto pce = readLookupTable(test::dataPath("KVQPcu.ini"), TableKind::Pce).table;
    auto level = pceForGrade(pce, 0);
    EXPECT_EQ(level, (PceRow{1.0f, 1.5f, 2.0f, 0.5f}));
    // Grades below the lowest table row, here -6, take the row of -4.
    EXPECT_EQ(pceForGrade(pce, -6), pceForGrade(pce, -4));
}

}  // namespace
