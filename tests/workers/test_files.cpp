/*
 * Gives the worker tests real files. TestFolder makes one temporary folder per process, and
 * NewTestPath builds numbered paths inside it. PatternBytes makes contents that can be rebuilt
 * from a seed. WriteBytes and ReadBytes move whole files and check each transfer with gtest.
 * PeelLayers strips encryption layers in memory with the engine's layer reader, so its result can
 * be compared with what the workers wrote.
 */
#include "tests/workers/test_files.h"

#include "engine/layer_codec.h"

#include <gtest/gtest.h>

const std::string& TestFolder()
{
    // The name joins the process id and the tick count, so separate or repeated runs get different
    // folders. A function-local static runs this lambda only once.
    static const std::string folder = [] {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        char name[MAX_PATH];
        wsprintfA(name, "%svelmora-test-%lu-%lu", base, GetCurrentProcessId(), GetTickCount());
        CreateDirectoryA(name, nullptr);
        return std::string(name);
    }();
    return folder;
}

std::string NewTestPath(const char* stem)
{
    // Starts at zero and is shared by every stem. It is incremented before formatting, so the
    // first call with "large" gives "\large-1.dat".
    static int counter;
    char name[64];
    wsprintfA(name, "\\%s-%d.dat", stem, ++counter);
    return TestFolder() + name;
}

Bytes PatternBytes(std::size_t length, unsigned seed)
{
    Bytes bytes(length);
    // The seed is scrambled, then each step is a 32-bit linear congruential update. Only the top 8
    // bits become the byte. The same length and seed always give the same bytes, so a test can
    // recreate what it wrote.
    std::uint32_t state = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < length; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A fatal gtest assertion in a void helper returns from WriteBytes only, not from the calling
    // test.
    ASSERT_NE(INVALID_HANDLE_VALUE, file) << path;
    DWORD written = 0;
    // For empty data the write is skipped and written stays 0, which matches size 0.
    if (!bytes.empty())
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(bytes.size(), written);
}

Bytes ReadBytes(const std::string& path)
{
    Bytes bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Non-fatal. Returning empty bytes makes the caller's comparison fail instead of crashing.
        ADD_FAILURE() << "cannot open " << path;
        return bytes;
    }
    LARGE_INTEGER size;
    GetFileSizeEx(file, &size);
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD got = 0;
    if (!bytes.empty())
        ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    EXPECT_EQ(bytes.size(), got);
    return bytes;
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ProgramBesideTest(const char* name)
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self);
    // If there is no backslash, npos + 1 wraps to 0 and the result is just name.
    return path.substr(0, path.find_last_of('\\') + 1) + name;
}

Bytes PeelLayers(Bytes bytes, int layers)
{
    for (int i = 0; i < layers; ++i) {
        // Each layer gets a fresh reader, so every layer is decoded from its own start state. The
        // whole buffer goes through one ReadLayerBlock call. The size the call returns trims
        // plain, which the tests expect to be one byte shorter per layer.
        LayerReader reader;
        StartLayerReader(&reader);
        Bytes plain(bytes.size());
        plain.resize(ReadLayerBlock(&reader, bytes.data(), bytes.size(), plain.data()));
        bytes.swap(plain);
    }
    return bytes;
}
