// The forward substitution table and its fill.
//
// THESE VALUES ARE THE ENCRYPTED FILE FORMAT. Every file ever encrypted can be decrypted only by a
// program that holds exactly the same 65,536 bytes, and nothing in a file names the table that wrote
// it. Never change the generator, its seed, the shuffle or the order below; the table test pins the
// result and must never be "updated" to match a change.
#include "tables/substitution_tables.h"

std::uint8_t forwardTable[kTableSize];

namespace {

constexpr std::uint32_t kTableSeed = 0x564C4D31u;

// Marsaglia's xorshift32: small, exact and the same on every compiler.
std::uint32_t NextTableRandom(std::uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace

int BuildForwardTable(std::uint8_t* table)
{
    std::uint32_t state = kTableSeed;
    for (unsigned row = 0; row < 256; ++row) {
        // Each row is a Fisher-Yates shuffle of 0..255, built aside so that the table itself is
        // written exactly once per entry, in ascending order, whatever it held before.
        std::uint8_t permutation[256];
        for (unsigned i = 0; i < 256; ++i)
            permutation[i] = static_cast<std::uint8_t>(i);
        for (unsigned i = 255; i > 0; --i) {
            unsigned j = NextTableRandom(state) % (i + 1);
            std::uint8_t swap = permutation[i];
            permutation[i] = permutation[j];
            permutation[j] = swap;
        }
        for (unsigned column = 0; column < 256; ++column)
            table[row * 256 + column] = permutation[column];
    }
    return 0;
}
