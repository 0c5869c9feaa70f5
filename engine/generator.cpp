// One generator state per thread, so that two workers never disturb each other's chain steps.
#include "engine/generator.h"

namespace engine {

namespace {
thread_local std::uint32_t generatorState = 1;
}  // namespace

void srand(std::uint32_t seed)
{
    generatorState = seed;
}

int rand()
{
    generatorState = generatorState * 214013u + 2531011u;
    return static_cast<int>((generatorState >> 16) & 0x7FFFu);
}

}  // namespace engine
