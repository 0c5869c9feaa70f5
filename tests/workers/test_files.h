// Real files for the worker tests, in a fresh folder of their own under the system's temp folder.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

typedef std::vector<std::uint8_t> Bytes;

// A folder that exists for the life of the test process.
const std::string& TestFolder();
// A new path in the test folder, not yet a file.
std::string NewTestPath(const char* stem);

Bytes PatternBytes(std::size_t length, unsigned seed);
void WriteBytes(const std::string& path, const Bytes& bytes);
Bytes ReadBytes(const std::string& path);
bool FileExists(const std::string& path);

// The full path of a program built beside this test executable.
std::string ProgramBesideTest(const char* name);

// Removes layers encryption layers in memory, in one piece, independently of the workers.
Bytes PeelLayers(Bytes bytes, int layers);
