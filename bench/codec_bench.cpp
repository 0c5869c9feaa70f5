// How fast the layer codec turns bytes over in memory, against memcpy of the same buffer in the
// same run. Run on demand (scripts/bench), never as a test.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/layer_codec.h"
#include "tables/substitution_tables.h"

namespace {

// 64 MiB is 1024 whole blocks of kBlockSize, so Encrypt never hands over a short block.
constexpr std::size_t kBufferSize = 64u * 1024 * 1024;
constexpr std::size_t kBlockSize = 64u * 1024;  // what a pass reads and writes at a time
constexpr int kRepeats = 3;                     // the best of these counts

// A constant, so each repeat of Encrypt starts its writer with the same value.
std::uint8_t FixedHeader()
{
    return 0xA5;
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

template <typename Work>
double BestSeconds(Work work)
{
    // Any real timing is below this, so the first repeat always sets best.
    double best = 1e30;
    for (int i = 0; i < kRepeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double s = Seconds(std::chrono::steady_clock::now() - start);
        if (s < best) {
            best = s;
        }
    }
    return best;
}

void Encrypt(const std::vector<std::uint8_t>& plain, std::vector<std::uint8_t>* layer)
{
    LayerWriter writer;
    StartLayerWriter(&writer, 0, FixedHeader);
    std::size_t used = 0;
    for (std::size_t at = 0; at < plain.size(); at += kBlockSize) {
        used += WriteLayerBlock(&writer, plain.data() + at, kBlockSize, layer->data() + used);
    }
}

void Decrypt(const std::vector<std::uint8_t>& layer, std::vector<std::uint8_t>* plain)
{
    LayerReader reader;
    StartLayerReader(&reader);
    std::size_t used = 0;
    for (std::size_t at = 0; at < layer.size(); at += kBlockSize) {
        // The layer is kBufferSize + 1 bytes, so this loop runs 1025 times and its last count is 1
        // (at = 67108864).
        const std::size_t count = layer.size() - at < kBlockSize ? layer.size() - at : kBlockSize;
        used += ReadLayerBlock(&reader, layer.data() + at, count, plain->data() + used);
    }
}

void Report(const char* what, double seconds, double memcpySeconds)
{
    // Decimal megabytes per second: 67108864 bytes in 0.1 s gives 671.1.
    const double rate = kBufferSize / seconds / 1e6;
    // memcpySeconds / seconds is the share of memcpy's speed: 0.01 s against 0.1 s prints 0.100
    // (1/10.0).
    std::printf("%-8s %9.1f MB/s   %.3f of memcpy (1/%.1f)\n", what, rate, memcpySeconds / seconds,
                seconds / memcpySeconds);
}

}  // namespace

int main()
{
    // The codec's lookups read these tables, so they are filled before any timing.
    BuildForwardTable(forwardTable);
    BuildInverseTable(inverseTable);

    std::vector<std::uint8_t> plain(kBufferSize);
    // A fixed seed makes each run use the same bytes: the top byte of each step of a linear
    // congruential generator.
    std::uint32_t seed = 1;
    for (std::uint8_t& b : plain) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    std::vector<std::uint8_t> layer(kBufferSize + 1);
    std::vector<std::uint8_t> back(kBufferSize);

    const double memcpySeconds = BestSeconds([&] { std::memcpy(back.data(), plain.data(), kBufferSize); });
    // Encrypt is timed before Decrypt, so layer holds a complete layer when Decrypt runs.
    const double encryptSeconds = BestSeconds([&] { Encrypt(plain, &layer); });
    const double decryptSeconds = BestSeconds([&] { Decrypt(layer, &back); });
    // Decrypt wrote back last, so this compares the final round trip, not the memcpy copy.
    if (back != plain) {
        std::printf("codec_bench: the layer did not read back to its plaintext\n");
        return 1;
    }

    std::printf("codec_bench: 64 MiB in memory, blocks of 64 KiB, best of %d\n", kRepeats);
    std::printf("%-8s %9.1f MB/s\n", "memcpy", kBufferSize / memcpySeconds / 1e6);
    Report("encrypt", encryptSeconds, memcpySeconds);
    Report("decrypt", decryptSeconds, memcpySeconds);
    return 0;
}
