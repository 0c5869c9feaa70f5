// The header byte drawn from the local clock.
#include "engine/header_byte.h"

#include <cstring>

#include "engine/generator.h"

std::uint8_t HeaderByteForTime(const SYSTEMTIME& time)
{
    // Each field widened before the sum, so that nothing wraps at 16 bits.
    const std::uint32_t seed = std::uint32_t{time.wYear} + time.wMonth + time.wDay + time.wHour +
                               time.wMinute + time.wSecond + time.wMilliseconds;
    engine::srand(seed);
    return static_cast<std::uint8_t>(engine::rand() & 0xFF);
}

std::uint8_t NewHeaderByte()
{
    SYSTEMTIME now;
    std::memset(&now, 0, sizeof now);
    GetLocalTime(&now);
    return HeaderByteForTime(now);
}
