// The clock-seeded start value of a layer's chain. The arithmetic is kept apart from the clock
// read so that a fixed time can be checked.
#pragma once

#include <windows.h>

#include <cstdint>

// Seeds the calling thread's generator with the sum of the time's year, month, day, hour, minute,
// second and millisecond (not the day of the week) and gives the low 8 bits of one draw; 0 included.
std::uint8_t HeaderByteForTime(const SYSTEMTIME& time);

// HeaderByteForTime of the current local time. The same byte comes back for as long as the clock
// shows the same sum; callers that need a non-zero byte call again.
std::uint8_t NewHeaderByte();
