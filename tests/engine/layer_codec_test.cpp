/*
 * Checks the layer writer and reader against a byte-by-byte reference built from NextChainByte,
 * SubstituteByte and RestoreByte. A layer is a header byte followed by one substituted byte per
 * plaintext byte, each row being the chain stepped once more from the header; an empty plaintext
 * gives an empty layer. The writer's draw function is replaced by ScriptedDraw, so the header and
 * the number of draws are known. The fixture fills the tables once per suite and scripts a
 * constant 77 before each test. Block sizes vary to show that splitting the input never changes
 * the output.
 */
#include "engine/layer_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/byte_steps.h"
#include "filled_tables.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Straight from the layer's definition, one byte at a time.
Bytes ReferenceLayer(std::uint8_t header, const Bytes& plain)
{
    // No plaintext means no header either, not a lone header byte.
    Bytes layer;
    if (plain.empty()) {
        return layer;
    }
    layer.push_back(header);
    std::uint8_t c = header;
    for (std::uint8_t p : plain) {
        // The chain steps before each byte, so the first data byte uses row NextChainByte(header),
        // never the header itself.
        c = NextChainByte(c);
        layer.push_back(SubstituteByte(c, p));
    }
    return layer;
}

Bytes ReferencePlain(const Bytes& layer)
{
    Bytes plain;
    if (layer.empty()) {
        return plain;
    }
    // Any first byte is taken as the header, 0 included; a layer of the header alone yields no
    // plaintext.
    std::uint8_t c = layer[0];
    for (std::size_t k = 1; k < layer.size(); ++k) {
        c = NextChainByte(c);
        plain.push_back(RestoreByte(c, layer[k]));
    }
    return plain;
}

// The header stepped once per plaintext byte: the value a writer hands on to the next pass.
std::uint8_t ReferenceEndValue(std::uint8_t header, std::size_t length)
{
    std::uint8_t c = header;
    for (std::size_t k = 0; k < length; ++k) {
        c = NextChainByte(c);
    }
    return c;
}

Bytes Pattern(std::size_t length, std::uint32_t seed = 12345)
{
    Bytes bytes(length);
    for (std::uint8_t& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        // A 32-bit wrapping congruential sequence: the same seed always gives the same bytes, so
        // two runs can be compared byte for byte.
        b = static_cast<std::uint8_t>(seed >> 23);
    }
    return bytes;
}

int drawCount = 0;
std::vector<std::uint8_t> drawsToGive;

// Cycles through the script: with {0, 0, 91} the third draw gives 91 and a fourth would give 0
// again.
std::uint8_t ScriptedDraw()
{
    const std::uint8_t value = drawsToGive[drawCount % drawsToGive.size()];
    ++drawCount;
    return value;
}

void ScriptDraws(std::vector<std::uint8_t> values)
{
    drawsToGive = std::move(values);
    drawCount = 0;
}

struct Written {
    Bytes layer;
    std::uint8_t endValue;
};

// blockSize 0: the whole plaintext in one block.
Written WriteLayer(std::uint8_t carried, const Bytes& plain, std::size_t blockSize = 0)
{
    LayerWriter writer;
    StartLayerWriter(&writer, carried, ScriptedDraw);
    // One byte for the header plus one per plaintext byte at most; the resize then keeps only what
    // the writer actually produced, 0 for an empty plaintext.
    Written result{Bytes(plain.size() + 1), 0};
    // The max keeps the step above 0 when the plaintext is empty.
    const std::size_t step = blockSize == 0 ? std::max<std::size_t>(plain.size(), 1) : blockSize;
    std::size_t used = 0;
    for (std::size_t at = 0; at < plain.size(); at += step) {
        const std::size_t count = std::min(step, plain.size() - at);
        used += WriteLayerBlock(&writer, plain.data() + at, count, result.layer.data() + used);
    }
    result.layer.resize(used);
    result.endValue = LayerEndValue(&writer);
    return result;
}

Bytes ReadLayer(const Bytes& layer, std::size_t blockSize = 0)
{
    LayerReader reader;
    StartLayerReader(&reader);
    Bytes plain(layer.size());
    const std::size_t step = blockSize == 0 ? std::max<std::size_t>(layer.size(), 1) : blockSize;
    std::size_t used = 0;
    for (std::size_t at = 0; at < layer.size(); at += step) {
        const std::size_t count = std::min(step, layer.size() - at);
        used += ReadLayerBlock(&reader, layer.data() + at, count, plain.data() + used);
    }
    plain.resize(used);
    return plain;
}

class LayerCodec : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FillTables(); }
    void SetUp() override { ScriptDraws({77}); }
};

TEST_F(LayerCodec, EmptyPlaintextGivesEmptyLayerWithoutDraw)
{
    for (std::uint8_t carried : {std::uint8_t{0}, std::uint8_t{55}}) {
        LayerWriter writer;
        StartLayerWriter(&writer, carried, ScriptedDraw);
        std::uint8_t out[1] = {0xAA};
        // Nothing is written, the sentinel stays, no draw is made even for a carried 0, and the
        // end value stays the carried one.
        EXPECT_EQ(WriteLayerBlock(&writer, nullptr, 0, out), 0u);
        EXPECT_EQ(out[0], 0xAA);
        EXPECT_EQ(LayerEndValue(&writer), carried);
    }
    EXPECT_EQ(drawCount, 0);
    EXPECT_TRUE(ReadLayer({}).empty());
}

TEST_F(LayerCodec, OneBytePlaintext)
{
    for (std::uint8_t header : {1, 77, 145, 255}) {
        for (std::uint8_t p : {0, 1, 200, 255}) {
            const Written w = WriteLayer(header, {p});
            const std::uint8_t row = NextChainByte(header);
            EXPECT_EQ(w.layer, (Bytes{header, forwardTable[row * 256 + p]})) << int{header} << "," << int{p};
            EXPECT_EQ(w.endValue, row);
            EXPECT_TRUE(ReadLayer(w.layer) == Bytes{p});
        }
    }
    // Each header here, 145 included, is non-zero, so the writer used it as it came.
    EXPECT_EQ(drawCount, 0);  // a carried non-zero value is the header
    EXPECT_TRUE(ReadLayer({42}).empty());  // the header alone
}

TEST_F(LayerCodec, ZeroCarriedValueDrawsUntilNonZero)
{
    ScriptDraws({0, 0, 91});
    // A carried 0 makes the writer draw until non-zero: the script gives 0, 0, then 91, so three
    // draws and header 91.
    const Written w = WriteLayer(0, Pattern(10));
    EXPECT_EQ(drawCount, 3);
    EXPECT_EQ(w.layer, ReferenceLayer(91, Pattern(10)));

    // 145 steps to 0: a layer can end at 0, and the pass after it then starts from a draw.
    EXPECT_EQ(WriteLayer(145, {9}).endValue, 0);
}

TEST_F(LayerCodec, MatchesByteByByteReferenceForEveryHeader)
{
    const Bytes plain = Pattern(3000);  // longer than the rows kept, so the cycle wraps in a run
    for (int h = 0; h < 256; ++h) {
        const auto header = static_cast<std::uint8_t>(h);
        const Bytes expected = ReferenceLayer(header, plain);
        // A carried 0 would be replaced by a draw, so the layer would not start with 0; header 0
        // is tested on reading only.
        if (header != 0) {
            const Written w = WriteLayer(header, plain);
            ASSERT_TRUE(w.layer == expected) << "header " << h;
            ASSERT_EQ(w.endValue, ReferenceEndValue(header, plain.size())) << "header " << h;
        }
        // Any bytes read as a layer, header 0 included, by the same rule.
        Bytes arbitrary = plain;
        arbitrary.insert(arbitrary.begin(), header);
        ASSERT_TRUE(ReadLayer(arbitrary) == ReferencePlain(arbitrary)) << "header " << h;
    }
}

TEST_F(LayerCodec, MatchesReferenceOverLengthsAndBlockSizes)
{
    const std::size_t lengths[] = {1, 2, 3, 7, 8, 9, 255, 256, 257, 1023, 1024, 1025, 1300, 20000};
    // Block sizes 1 and 7 split the chain mid-run, so the writer and reader must carry their state
    // across calls.
    const std::size_t blocks[] = {0, 1, 7, 4096};
    // 96 and 209 step to themselves and 145 steps to 0, the chain's edge cases.
    for (std::uint8_t header : {3, 96, 145, 209, 250}) {
        for (std::size_t length : lengths) {
            const Bytes plain = Pattern(length, static_cast<std::uint32_t>(length));
            const Bytes expected = ReferenceLayer(header, plain);
            const std::uint8_t endValue = ReferenceEndValue(header, length);
            for (std::size_t block : blocks) {
                const Written w = WriteLayer(header, plain, block);
                ASSERT_TRUE(w.layer == expected) << int{header} << " len " << length << " block " << block;
                ASSERT_EQ(w.endValue, endValue) << int{header} << " len " << length << " block " << block;
                // Read back in the same block sizes, so with block 1 the header arrives in a call
                // of its own.
                ASSERT_TRUE(ReadLayer(expected, block) == plain)
                    << int{header} << " len " << length << " block " << block;
            }
        }
    }
}

TEST_F(LayerCodec, RoundTripLengths)
{
    // The largest length spans 48 blocks of 65,536 bytes and a last one of 5.
    const std::size_t lengths[] = {0, 1, 2, 255, 256, 257, 3 * 1024 * 1024 + 5};
    for (std::size_t length : lengths) {
        const Bytes plain = Pattern(length);
        const Written w = WriteLayer(0, plain, 65536);
        ASSERT_EQ(w.layer.size(), length == 0 ? 0 : length + 1) << length;
        ASSERT_TRUE(ReadLayer(w.layer, 65536) == plain) << length;
    }
    // Seven lengths, one of them 0: each non-empty layer starts from carried 0 and takes the
    // scripted 77 in a single draw.
    EXPECT_EQ(drawCount, 6);  // one draw for each non-empty layer
}

TEST_F(LayerCodec, OneChangedByteChangesOneLayerByte)
{
    const Bytes plain = Pattern(1000);
    // A non-zero carried value, so both layers share header 200 and no draw.
    const Bytes layer = WriteLayer(200, plain).layer;
    for (std::size_t k : {0u, 1u, 500u, 999u}) {
        Bytes changed = plain;
        changed[k] ^= 0x5A;
        const Bytes other = WriteLayer(200, changed).layer;
        for (std::size_t i = 0; i < layer.size(); ++i) {
            // The chain depends only on the header, never on the plaintext, so plaintext byte k
            // changes layer byte k + 1 and no other.
            EXPECT_EQ(layer[i] != other[i], i == k + 1) << "changed " << k << ", offset " << i;
        }
    }
}

}  // namespace
