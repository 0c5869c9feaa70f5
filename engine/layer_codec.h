// One encrypted layer as a stream: a header byte, then one substituted byte per plaintext byte,
// the chain moving one step before each. Blocks may be of any size; the chain carries across them,
// so a pass over a file of any length needs a fixed amount of memory. Bytes only: no files here.
// forwardTable and inverseTable must be filled first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/layer_rows.h"

// Declared again here (header_byte.h has it too) so that this header needs no <windows.h>.
std::uint8_t NewHeaderByte();

struct LayerWriter {
    std::uint8_t carriedChainByte;   // the header to write, unless it is 0
    bool headerWritten;
    std::uint8_t (*drawHeader)();
    LayerRows rows;
};

// carriedChainByte: the chain value the previous pass of the same job ended with (0 for a job's
// first pass). When the first data byte arrives and the chain value is 0, drawHeader() is called
// until it gives a non-zero value.
void StartLayerWriter(LayerWriter* writer, std::uint8_t carriedChainByte,
                      std::uint8_t (*drawHeader)() = NewHeaderByte);

// Encrypts count plaintext bytes into out (room for count + 1); the header byte goes first, before
// the first data byte of the layer. Returns the number of bytes written. in and out may not overlap.
std::size_t WriteLayerBlock(LayerWriter* writer, const std::uint8_t* plain, std::size_t count, std::uint8_t* out);

// The chain value after the last data byte so far (the carried value while no byte has come).
std::uint8_t LayerEndValue(const LayerWriter* writer);

struct LayerReader {
    bool headerRead;
    LayerRows rows;
};

void StartLayerReader(LayerReader* reader);

// The first byte of the layer is its header; returns the number of plaintext bytes written to
// plain (room for count). A header of 0 is read like any other.
std::size_t ReadLayerBlock(LayerReader* reader, const std::uint8_t* layer, std::size_t count, std::uint8_t* plain);
