// The inverse substitution table: derived from forwardTable, so it can never disagree with it.
#include "tables/substitution_tables.h"

std::uint8_t inverseTable[kTableSize];

int BuildInverseTable(std::uint8_t* table)
{
    for (unsigned row = 0; row < 256; ++row)
        for (unsigned plain = 0; plain < 256; ++plain)
            table[row * 256 + forwardTable[row * 256 + plain]] = static_cast<std::uint8_t>(plain);
    return 0;
}
