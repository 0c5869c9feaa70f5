#include "engine/header_byte.h"

#include <gtest/gtest.h>

#include "engine/generator.h"

namespace {

SYSTEMTIME MakeTime(WORD year, WORD month, WORD dayOfWeek, WORD day, WORD hour, WORD minute, WORD second,
                    WORD milliseconds)
{
    SYSTEMTIME time;
    time.wYear = year;
    time.wMonth = month;
    time.wDayOfWeek = dayOfWeek;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    time.wMilliseconds = milliseconds;
    return time;
}

TEST(HeaderByte, KnownTimes)
{
    struct Case {
        SYSTEMTIME time;
        std::uint8_t header;
    };
    const Case cases[] = {
        {MakeTime(2024, 3, 5, 15, 9, 30, 45, 500), 166},  // seed 2626
        {MakeTime(2024, 3, 0, 15, 9, 30, 45, 500), 166},  // the day of the week is not added
        {MakeTime(2024, 3, 5, 15, 9, 30, 24, 0), 0},      // seed 2105: a zero header, not avoided here
        {MakeTime(65535, 65535, 0, 65535, 65535, 65535, 65535, 65535), 250},  // the sum does not wrap at 16 bits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeaderByteForTime(c.time), c.header) << c.time.wSecond;
    }

    // The seed itself, read from the generator state that the call leaves behind: the next draw
    // is the second one after seeding with the sum (2626: draws 8614, then 19786; 2105: 6912,
    // then 23195). A wrong seed that happened to give the same low byte would show here.
    HeaderByteForTime(MakeTime(2024, 3, 5, 15, 9, 30, 45, 500));
    EXPECT_EQ(engine::rand(), 19786);
    HeaderByteForTime(MakeTime(2024, 3, 5, 15, 9, 30, 24, 0));
    EXPECT_EQ(engine::rand(), 23195);
}

std::uint32_t Sum(const SYSTEMTIME& t)
{
    return std::uint32_t{t.wYear} + t.wMonth + t.wDay + t.wHour + t.wMinute + t.wSecond + t.wMilliseconds;
}

TEST(HeaderByte, NewHeaderByteReadsTheLocalClock)
{
    // Retried until the clock stands still across the call, so the time it read is known.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        SYSTEMTIME before;
        SYSTEMTIME after;
        GetLocalTime(&before);
        const std::uint8_t header = NewHeaderByte();
        GetLocalTime(&after);
        if (Sum(before) == Sum(after)) {
            EXPECT_EQ(header, HeaderByteForTime(before));
            return;
        }
    }
    FAIL() << "the clock never stood still across a call";
}

}  // namespace
