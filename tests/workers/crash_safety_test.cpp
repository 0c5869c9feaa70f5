// A job killed at any moment leaves the target in place, holding a whole number of layers.
#include "tests/engine/filled_tables.h"
#include "tests/workers/test_files.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::string RunnerPath()
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self);
    return path.substr(0, path.find_last_of('\\') + 1) + "crash_job_runner.exe";
}

// The number of layers (0 to 10) that give back the original, or -1.
int LayersAround(Bytes bytes, const Bytes& original)
{
    for (int layers = 0; layers <= 10; ++layers) {
        if (bytes == original)
            return layers;
        if (bytes.size() <= original.size())
            return -1;
        bytes = PeelLayers(bytes, 1);
    }
    return -1;
}

}  // namespace

TEST(CrashSafetyTest, KilledJobLeavesAWholeNumberOfLayers)
{
    FillTables();
    const std::string path = NewTestPath("crash");
    const Bytes original = PatternBytes(4u << 20, 99);
    std::mt19937 random(GetTickCount());

    for (int attempt = 0; attempt < 20; ++attempt) {
        WriteBytes(path, original);
        std::string command = "\"" + RunnerPath() + "\" \"" + path + "\"";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &process));

        // Wait until the job is under way, then let it run for a random while before the kill.
        for (int i = 0; i < 2000 && !FileExists(path + ".bin"); ++i) {
            if (WaitForSingleObject(process.hProcess, 5) == WAIT_OBJECT_0)
                break;
        }
        WaitForSingleObject(process.hProcess, random() % 800);
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);

        ASSERT_TRUE(FileExists(path)) << "attempt " << attempt;
        const int layers = LayersAround(ReadBytes(path), original);
        EXPECT_GE(layers, 0) << "attempt " << attempt << " left a file that no pass count restores";
        DeleteFileA((path + ".bin").c_str());
    }
}
