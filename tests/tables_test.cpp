// The substitution tables: permutations, exact inverse, a fill independent of what the area held,
// and the pinned contents that every encrypted file depends on.
#include "tables/substitution_tables.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <vector>

namespace {

// Reads the table as 256 rows of 256 bytes; a row with all 256 values among its 256 entries can
// hold no repeat, and ASSERT_TRUE returns from this helper at the first gap.
void ExpectEveryRowIsAPermutation(const std::uint8_t* table)
{
    for (unsigned row = 0; row < 256; ++row) {
        bool seen[256] = {};
        for (unsigned column = 0; column < 256; ++column)
            seen[table[row * 256 + column]] = true;
        for (unsigned value = 0; value < 256; ++value)
            ASSERT_TRUE(seen[value]) << "row " << row << " lacks " << value;
    }
}

std::uint64_t Fingerprint(const std::uint8_t* bytes, unsigned count)
{
    // Every byte is folded in, in order, so a change to any byte almost surely changes the result.
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a, 64 bits
    for (unsigned i = 0; i < count; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

// One test owns the process-wide fill, so that "zero before the fill" is seen whatever the order.
class TablesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (unsigned i = 0; i < kTableSize; ++i) {
            // Both tables are read before either fill; once one byte is nonzero the flag stays
            // false.
            zeroBeforeFill = zeroBeforeFill && forwardTable[i] == 0 && inverseTable[i] == 0;
        }
        // The results are kept for the first test to check; every test of the suite then reads the
        // filled tables.
        forwardResult = BuildForwardTable(forwardTable);
        inverseResult = BuildInverseTable(inverseTable);
    }
    static bool zeroBeforeFill;
    static int forwardResult;
    static int inverseResult;
};
bool TablesTest::zeroBeforeFill = true;
// A -1 result makes the first test fail if the setup never ran.
int TablesTest::forwardResult = -1;
int TablesTest::inverseResult = -1;

TEST_F(TablesTest, BothStartAllZeroAndTheFillsReturnZero)
{
    EXPECT_TRUE(zeroBeforeFill);
    EXPECT_EQ(0, forwardResult);
    EXPECT_EQ(0, inverseResult);
}

TEST_F(TablesTest, EveryRowOfBothTablesIsAPermutation)
{
    ExpectEveryRowIsAPermutation(forwardTable);
    ExpectEveryRowIsAPermutation(inverseTable);
}

TEST_F(TablesTest, InverseHoldsInBothDirectionsForAllPairs)
{
    for (unsigned row = 0; row < 256; ++row) {
        for (unsigned b = 0; b < 256; ++b) {
            // Checked per row in both orders: inverse undoes forward, and forward undoes inverse.
            ASSERT_EQ(b, inverseTable[row * 256 + forwardTable[row * 256 + b]]) << row << "," << b;
            ASSERT_EQ(b, forwardTable[row * 256 + inverseTable[row * 256 + b]]) << row << "," << b;
        }
    }
}

TEST_F(TablesTest, ForwardFillIgnoresFormerContentsAndIsIdempotent)
{
    std::vector<std::uint8_t> zeroed(kTableSize, 0);
    std::vector<std::uint8_t> arbitrary(kTableSize);
    for (unsigned i = 0; i < kTableSize; ++i)
        arbitrary[i] = static_cast<std::uint8_t>(i * 7919u + (i >> 8));

    EXPECT_EQ(0, BuildForwardTable(zeroed.data()));
    EXPECT_EQ(0, BuildForwardTable(arbitrary.data()));
    // Same result from zeroes and from arbitrary bytes: the fill does not read what the area held.
    EXPECT_EQ(zeroed, arbitrary);

    // A second fill over a filled area changes nothing.
    EXPECT_EQ(0, BuildForwardTable(arbitrary.data()));
    EXPECT_EQ(zeroed, arbitrary);
    EXPECT_TRUE(std::equal(zeroed.begin(), zeroed.end(), forwardTable));
}

TEST_F(TablesTest, InverseFillWritesNothingOutsideItsArea)
{
    constexpr unsigned kGuard = 4096;
    constexpr std::uint8_t kMark = 0xA5;
    // Guards of 4096 marked bytes on each side; a stray write anywhere in them breaks a mark.
    std::vector<std::uint8_t> area(kGuard + kTableSize + kGuard, kMark);

    EXPECT_EQ(0, BuildInverseTable(area.data() + kGuard));

    for (unsigned i = 0; i < kGuard; ++i) {
        ASSERT_EQ(kMark, area[i]) << "before, at " << i;
        ASSERT_EQ(kMark, area[kGuard + kTableSize + i]) << "after, at " << i;
    }
    EXPECT_TRUE(std::equal(inverseTable, inverseTable + kTableSize, area.begin() + kGuard));
}

// The tables are part of the file format: files written with them must stay readable for ever.
// If this fails, the change to the tables is the fault, not this test.
TEST_F(TablesTest, ContentsArePinned)
{
    EXPECT_EQ(0xb51c2db834e6276dull, Fingerprint(forwardTable, kTableSize));

    struct Entry { unsigned index; unsigned forward; unsigned inverse; };
    // Indexes are flat, row*256+column: 256 is row 1 column 0, 0xABCD is row 0xAB column 0xCD.
    const Entry entries[] = {
        {0, 139, 182},     {1, 93, 54},        {255, 68, 169},     {256, 145, 195},
        {0x1234, 103, 21}, {0x8000, 191, 173}, {0xABCD, 146, 173}, {0xFFFF, 246, 168},
    };
    for (const Entry& e : entries) {
        EXPECT_EQ(e.forward, forwardTable[e.index]) << "forward at " << e.index;
        EXPECT_EQ(e.inverse, inverseTable[e.index]) << "inverse at " << e.index;
    }
}
