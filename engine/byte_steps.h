// The byte-level steps of every pass: the chain step and the two table lookups.
// The tables must be filled (BuildForwardTable, BuildInverseTable) before the first lookup.
#pragma once

#include <cstdint>

// Seeds the calling thread's generator with chainByte and gives the low 8 bits of one draw.
// The result depends on chainByte alone.
std::uint8_t NextChainByte(std::uint8_t chainByte);

// forwardTable at (row, column): the encrypted byte for the plain byte column under chain byte row.
std::uint8_t SubstituteByte(std::uint8_t row, std::uint8_t column);

// inverseTable at (row, column): undoes SubstituteByte under the same row.
std::uint8_t RestoreByte(std::uint8_t row, std::uint8_t column);
