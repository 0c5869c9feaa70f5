// The bar positions of a pass, value by value, and the fast meter against plain additions.
#include "engine/progress_meter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Positions after each data byte, then the position after the pass ends.
std::vector<int> PassPositions(std::uint32_t size, std::uint32_t dataBytes)
{
    ProgressMeter meter;
    StartMeterPass(&meter, size);
    std::vector<int> positions;
    for (std::uint32_t i = 0; i < dataBytes; ++i) {
        AdvanceMeter(&meter, 1);
        positions.push_back(MeterPosition(&meter));
    }
    EndMeterPass(&meter);
    positions.push_back(MeterPosition(&meter));
    return positions;
}

}  // namespace

TEST(ProgressMeterTest, PositionsOfKnownPasses)
{
    struct Case { const char* name; std::uint32_t size; std::uint32_t dataBytes; std::vector<int> positions; };
    const Case cases[] = {
        // Encryption: every byte of the target moves the bar.
        {"12-byte encryption", 12, 12, {8, 16, 25, 33, 41, 50, 58, 66, 75, 83, 91, 99, 0}},
        {"3-byte encryption", 3, 3, {33, 66, 100, 0}},
        {"1-byte encryption", 1, 1, {100, 0}},
        // Decryption: the size counts the header byte, which moves nothing.
        {"12-byte decryption", 12, 11, {8, 16, 25, 33, 41, 50, 58, 66, 75, 83, 91, 0}},
        {"2-byte decryption", 2, 1, {50, 0}},
        {"1-byte decryption", 1, 0, {0}},
        {"empty file", 0, 0, {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.positions, PassPositions(c.size, c.dataBytes)) << c.name;
}

// Runs of additions taken at once must give the very double that one addition per byte gives.
TEST(ProgressMeterTest, RunsEqualOneAdditionPerByte)
{
    const std::uint32_t sizes[] = {1, 2, 3, 7, 12, 100, 255, 256, 257, 1000, 4097, 65536, 99991, 1000001, 1 << 20, (1 << 20) + 1, 3000017};
    const std::uint32_t chunks[] = {1, 7, 4096, 65536};
    for (std::uint32_t size : sizes) {
        for (std::uint32_t chunk : chunks) {
            ProgressMeter fast;
            StartMeterPass(&fast, size);
            double plain = 0.0;
            const double step = 100.0 / size;
            for (std::uint32_t done = 0; done < size;) {
                std::uint32_t count = size - done < chunk ? size - done : chunk;
                AdvanceMeter(&fast, count);
                for (std::uint32_t i = 0; i < count; ++i)
                    plain += step;
                done += count;
                ASSERT_EQ(plain, fast.value) << "size " << size << ", chunk " << chunk << ", after " << done;
            }
        }
    }
}
