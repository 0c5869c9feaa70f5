#include "engine/generator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <thread>
#include <vector>

#include "engine/byte_steps.h"

namespace {

std::vector<int> FirstDrawsOfNewThread(int count)
{
    std::vector<int> draws;
    std::thread([&] {
        for (int i = 0; i < count; ++i) {
            draws.push_back(engine::rand());
        }
    }).join();
    return draws;
}

TEST(Generator, NewThreadStartsAtOne)
{
    const std::vector<int> expected = {41, 18467, 6334, 26500, 19169};
    EXPECT_EQ(FirstDrawsOfNewThread(5), expected);

    // Another thread that seeds and draws leaves the next new thread's start alone.
    std::thread([] {
        engine::srand(977);
        engine::rand();
    }).join();
    engine::srand(31);
    engine::rand();
    EXPECT_EQ(FirstDrawsOfNewThread(2), (std::vector<int>{41, 18467}));
}

TEST(Generator, FirstDrawAfterSeedWrapsAt32BitsAndDropsBit31)
{
    struct Case {
        std::uint32_t seed;
        int firstDraw;
    };
    const Case cases[] = {
        {1, 41},
        {0, 38},
        {0xFFFFFFFFu, 35},  // the product wraps
        {0x80000000u, 38},  // bit 31 of the new state is set and must not show
    };
    for (const Case& c : cases) {
        engine::srand(c.seed);
        EXPECT_EQ(engine::rand(), c.firstDraw) << "seed " << c.seed;
    }
}

// Shared state would show as a wrong step in one thread or the other.
TEST(Generator, ThreadsSteppingAtOnceGetWhatTheyGetAlone)
{
    constexpr int kSteps = 200000;
    auto walk = [](std::uint8_t start) {
        std::vector<std::uint8_t> chain(kSteps);
        std::uint8_t c = start;
        for (int i = 0; i < kSteps; ++i) {
            // Restart away from the fixed points now and then, so the chain keeps moving.
            c = NextChainByte(static_cast<std::uint8_t>(c + (i % 64 == 0 ? i : 0)));
            chain[i] = c;
        }
        return chain;
    };
    const std::vector<std::uint8_t> aloneA = walk(3);
    const std::vector<std::uint8_t> aloneB = walk(200);

    std::promise<void> go;
    const std::shared_future<void> started = go.get_future().share();
    std::vector<std::uint8_t> togetherA;
    std::vector<std::uint8_t> togetherB;
    auto runner = [&](std::uint8_t start, std::vector<std::uint8_t>* result) {
        started.wait();
        *result = walk(start);
    };
    std::thread a(runner, std::uint8_t{3}, &togetherA);
    std::thread b(runner, std::uint8_t{200}, &togetherB);
    go.set_value();
    a.join();
    b.join();
    EXPECT_TRUE(togetherA == aloneA);
    EXPECT_TRUE(togetherB == aloneB);
}

}  // namespace
