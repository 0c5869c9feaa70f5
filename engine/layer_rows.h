// The rows that a layer's chain selects, position by position, worked out once per layer.
// The chain step depends on the chain byte alone, so from any header the chain runs through a tail
// into a cycle, the two together at most 256 long. The cycle is stored repeated, so that a long run
// of bytes can be looked up without a wrap test, and the thread's generator is left alone per byte.
#pragma once

#include <cstddef>
#include <cstdint>

// Any run through the repeated cycle, from any phase of it, covers at least this many bytes.
constexpr std::uint32_t kLayerRowsMinRun = 1024;
constexpr std::uint32_t kLayerRowsCapacity = 256 + kLayerRowsMinRun;

struct LayerRows {
    // Where the row of data byte 1, 2, ... starts in the table: the tail, then the cycle over and over.
    const std::uint8_t* rowStarts[kLayerRowsCapacity];
    const std::uint8_t* table;
    std::uint32_t cycleStart;   // index of the cycle's first entry, the tail's length
    std::uint32_t cycleLength;
    std::uint32_t length;       // entries filled
    std::uint32_t next;         // entry for the next data byte
};

// Works out the rows, in table (forwardTable or inverseTable), of the layer whose header is
// headerByte, starting at data byte 1.
void StartLayerRows(LayerRows* rows, std::uint8_t headerByte, const std::uint8_t* table);

// Replaces each of count bytes by its entry in the row of its position, and moves on by count
// positions. in and out may be the same buffer.
void LookUpInRows(LayerRows* rows, const std::uint8_t* in, std::size_t count, std::uint8_t* out);

// The chain value of the last byte looked up; at least one must have been.
std::uint8_t LastChainByte(const LayerRows* rows);
