// The per-byte work of every pass: one table lookup per byte, the chain already stepped.
#include "engine/layer_rows.h"

#include <algorithm>

#include "engine/byte_steps.h"

namespace {

// rows holds at least count entries: the caller has already cut the run at the array's end.
// Row pointers rather than offsets save an add per byte. Plain byte stores, eight to a turn, beat
// assembling 32-bit words under emulation and were even with them on a 64-bit host.
void LookUpRun(const std::uint8_t* const* rows, const std::uint8_t* in, std::size_t count, std::uint8_t* out)
{
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        out[i] = rows[i][in[i]];
        out[i + 1] = rows[i + 1][in[i + 1]];
        out[i + 2] = rows[i + 2][in[i + 2]];
        out[i + 3] = rows[i + 3][in[i + 3]];
        out[i + 4] = rows[i + 4][in[i + 4]];
        out[i + 5] = rows[i + 5][in[i + 5]];
        out[i + 6] = rows[i + 6][in[i + 6]];
        out[i + 7] = rows[i + 7][in[i + 7]];
    }
    for (; i < count; ++i) {
        out[i] = rows[i][in[i]];
    }
}

}  // namespace

void StartLayerRows(LayerRows* rows, std::uint8_t headerByte, const std::uint8_t* table)
{
    rows->table = table;
    std::int16_t firstSeen[256];
    std::fill(firstSeen, firstSeen + 256, std::int16_t{-1});

    std::uint32_t count = 0;
    std::uint8_t chain = NextChainByte(headerByte);
    while (firstSeen[chain] < 0) {
        firstSeen[chain] = static_cast<std::int16_t>(count);
        rows->rowStarts[count++] = table + chain * 256u;
        chain = NextChainByte(chain);
    }
    rows->cycleStart = static_cast<std::uint32_t>(firstSeen[chain]);
    rows->cycleLength = count - rows->cycleStart;

    const std::uint32_t end = rows->cycleStart + rows->cycleLength + kLayerRowsMinRun;
    for (; count < end; ++count) {
        rows->rowStarts[count] = rows->rowStarts[count - rows->cycleLength];
    }
    rows->length = count;
    rows->next = 0;
}

void LookUpInRows(LayerRows* rows, const std::uint8_t* in, std::size_t count, std::uint8_t* out)
{
    while (count > 0) {
        // Back to the same phase in the first copy of the cycle, so the run ahead is long.
        if (rows->next >= rows->cycleStart + rows->cycleLength) {
            rows->next = rows->cycleStart + (rows->next - rows->cycleStart) % rows->cycleLength;
        }
        const std::size_t run = std::min<std::size_t>(count, rows->length - rows->next);
        LookUpRun(rows->rowStarts + rows->next, in, run, out);
        rows->next += static_cast<std::uint32_t>(run);
        in += run;
        out += run;
        count -= run;
    }
}

std::uint8_t LastChainByte(const LayerRows* rows)
{
    return static_cast<std::uint8_t>((rows->rowStarts[rows->next - 1] - rows->table) / 256);
}
