// The chain step goes through the thread's generator on purpose: its rule defines the format.
#include "engine/byte_steps.h"

#include "engine/generator.h"
#include "tables/substitution_tables.h"

std::uint8_t NextChainByte(std::uint8_t chainByte)
{
    engine::srand(chainByte);  // widened with zeros: 128 seeds 128, not a negative number
    return static_cast<std::uint8_t>(engine::rand() & 0xFF);
}

std::uint8_t SubstituteByte(std::uint8_t row, std::uint8_t column)
{
    return forwardTable[row * 256u + column];
}

std::uint8_t RestoreByte(std::uint8_t row, std::uint8_t column)
{
    return inverseTable[row * 256u + column];
}
