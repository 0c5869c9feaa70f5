// The two substitution tables of the cipher: 256 rows of 256 bytes each, row-major.
// forwardTable[row * 256 + plain] is the encrypted byte; inverseTable undoes it row by row.
#pragma once

#include <cstdint>

constexpr unsigned kTableSize = 256 * 256;

extern std::uint8_t forwardTable[kTableSize];
extern std::uint8_t inverseTable[kTableSize];

// Fills the given 65,536 bytes with the forward table, in ascending index order. Returns 0.
int BuildForwardTable(std::uint8_t* table);

// Fills the given 65,536 bytes with the row-wise inverse of forwardTable, which must be filled. Returns 0.
int BuildInverseTable(std::uint8_t* table);
