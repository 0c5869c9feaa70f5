/*
 * Checks the per-byte steps of the cipher on their own: NextChainByte against pinned values and
 * against the shape of its image over all 256 inputs, and SubstituteByte and RestoreByte against
 * forwardTable and inverseTable. It also checks that each lookup undoes the other and that
 * arguments wider than a byte count modulo 256. The lookup tests fill both tables through
 * FillTables first; the chain-step tests need no tables.
 */
#include "engine/byte_steps.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/generator.h"
#include "filled_tables.h"

namespace {

TEST(ByteSteps, KnownChainSteps)
{
    struct Case {
        std::uint8_t chainByte;
        std::uint8_t next;
    };
    // The cases include 145, the one byte that steps to 0, and 96 and 209, which step to
    // themselves, as ChainStepImage also requires.
    const Case cases[] = {{0, 38}, {255, 103}, {128, 200}, {145, 0}, {96, 96}, {209, 209}};
    for (const Case& c : cases) {
        // Whatever the thread drew before: the step seeds first.
        engine::srand(0xDEADBEEFu);
        engine::rand();
        EXPECT_EQ(NextChainByte(c.chainByte), c.next) << "chain byte " << int{c.chainByte};
    }
}

TEST(ByteSteps, ChainStepImage)
{
    std::set<int> results;
    std::set<int> stepToZero;
    std::set<int> fixedPoints;
    for (int c = 0; c < 256; ++c) {
        const int next = NextChainByte(static_cast<std::uint8_t>(c));
        results.insert(next);
        if (next == 0) {
            stepToZero.insert(c);
        }
        if (next == c) {
            fixedPoints.insert(c);
        }
    }
    // 217 distinct results from 256 inputs means the step is not a permutation: 39 byte values are
    // never the next chain byte of any byte.
    EXPECT_EQ(results.size(), 217u);
    EXPECT_EQ(stepToZero, std::set<int>{145});
    EXPECT_EQ(fixedPoints, (std::set<int>{96, 209}));
}

TEST(ByteSteps, LookupsAreRowFirstAndUndoEachOther)
{
    FillTables();
    for (int row = 0; row < 256; ++row) {
        for (int column = 0; column < 256; ++column) {
            const auto r = static_cast<std::uint8_t>(row);
            const auto c = static_cast<std::uint8_t>(column);
            const std::uint8_t encrypted = SubstituteByte(r, c);
            ASSERT_EQ(encrypted, forwardTable[row * 256 + column]) << row << "," << column;
            ASSERT_EQ(RestoreByte(r, encrypted), c) << row << "," << column;
            ASSERT_EQ(RestoreByte(r, c), inverseTable[row * 256 + column]) << row << "," << column;
        }
    }
}

TEST(ByteSteps, WiderRowOrColumnCountsModulo256)
{
    FillTables();
    for (int i = 0; i < 256; i += 17) {
        const int wide[] = {256 + i, 512 + i, 0x7FFFFF00 + i};
        for (int w : wide) {
            // other stays within 0..255, so only one argument is wide at a time; for example i =
            // 17 and w = 529 must select row 17, as w = 17 would.
            const int other = 255 - i;
            EXPECT_EQ(SubstituteByte(w, other), forwardTable[i * 256 + other]) << w;
            EXPECT_EQ(SubstituteByte(other, w), forwardTable[other * 256 + i]) << w;
            EXPECT_EQ(RestoreByte(w, other), inverseTable[i * 256 + other]) << w;
            EXPECT_EQ(RestoreByte(other, w), inverseTable[other * 256 + i]) << w;
            EXPECT_EQ(NextChainByte(w), NextChainByte(i)) << w;
        }
    }
}

}  // namespace
