// The cipher's own pseudo-random generator. Its rule is part of the encrypted file format, so it
// lives in its own namespace and never stands in for the runtime's rand (or the other way round).
#pragma once

#include <cstdint>

namespace engine {

// Sets the calling thread's state to seed. Every thread starts at 1.
void srand(std::uint32_t seed);

// Advances the calling thread's state to state * 214013 + 2531011 (mod 2^32) and returns bits
// 16 to 30 of it, 0 to 32767.
int rand();

}  // namespace engine
