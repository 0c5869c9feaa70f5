// The per-byte work of every pass: one lookup per byte, four bytes to a word.
#include "engine/layer_rows.h"

#include <algorithm>
#include <cstring>

#include "engine/byte_steps.h"

namespace {

std::uint32_t LookUpWord(const std::uint32_t* offsets, const std::uint8_t* table, std::uint32_t word)
{
    return std::uint32_t{table[offsets[0] + (word & 0xFF)]} |
           std::uint32_t{table[offsets[1] + ((word >> 8) & 0xFF)]} << 8 |
           std::uint32_t{table[offsets[2] + ((word >> 16) & 0xFF)]} << 16 |
           std::uint32_t{table[offsets[3] + (word >> 24)]} << 24;
}

// offsets holds at least count entries: the caller has already cut the run at the array's end.
void LookUpRun(const std::uint32_t* offsets, const std::uint8_t* table, const std::uint8_t* in, std::size_t count,
               std::uint8_t* out)
{
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint32_t words[2];
        std::memcpy(words, in + i, sizeof words);
        words[0] = LookUpWord(offsets + i, table, words[0]);
        words[1] = LookUpWord(offsets + i + 4, table, words[1]);
        std::memcpy(out + i, words, sizeof words);
    }
    for (; i < count; ++i) {
        out[i] = table[offsets[i] + in[i]];
    }
}

}  // namespace

void StartLayerRows(LayerRows* rows, std::uint8_t headerByte)
{
    std::int16_t firstSeen[256];
    std::fill(firstSeen, firstSeen + 256, std::int16_t{-1});

    std::uint32_t count = 0;
    std::uint8_t chain = NextChainByte(headerByte);
    while (firstSeen[chain] < 0) {
        firstSeen[chain] = static_cast<std::int16_t>(count);
        rows->rowOffsets[count++] = chain * 256u;
        chain = NextChainByte(chain);
    }
    rows->cycleStart = static_cast<std::uint32_t>(firstSeen[chain]);
    rows->cycleLength = count - rows->cycleStart;

    const std::uint32_t end = rows->cycleStart + rows->cycleLength + kLayerRowsMinRun;
    for (; count < end; ++count) {
        rows->rowOffsets[count] = rows->rowOffsets[count - rows->cycleLength];
    }
    rows->length = count;
    rows->next = 0;
}

void LookUpInRows(LayerRows* rows, const std::uint8_t* table, const std::uint8_t* in, std::size_t count,
                  std::uint8_t* out)
{
    while (count > 0) {
        // Back to the same phase in the first copy of the cycle, so the run ahead is long.
        if (rows->next >= rows->cycleStart + rows->cycleLength) {
            rows->next = rows->cycleStart + (rows->next - rows->cycleStart) % rows->cycleLength;
        }
        const std::size_t run = std::min<std::size_t>(count, rows->length - rows->next);
        LookUpRun(rows->rowOffsets + rows->next, table, in, run, out);
        rows->next += static_cast<std::uint32_t>(run);
        in += run;
        out += run;
        count -= run;
    }
}

std::uint8_t LastChainByte(const LayerRows* rows)
{
    return static_cast<std::uint8_t>(rows->rowOffsets[rows->next - 1] >> 8);
}
