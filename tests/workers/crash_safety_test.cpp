// A job killed at any moment leaves the target in place, holding a whole number of layers.
#include "tests/workers/job_runner.h"
#include "tests/workers/test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

constexpr int kPasses = 10;
constexpr UINT kKilled = 77;

// The number of layers (0 to 10) that give back the original, or -1.
int LayersAround(Bytes bytes, const Bytes& original)
{
    for (int layers = 0; layers <= kPasses; ++layers) {
        if (bytes == original)
            return layers;
        if (bytes.size() <= original.size())
            return -1;
        bytes = PeelLayers(bytes, 1);
    }
    return -1;
}

// A 10-pass encryption job in a process of its own, which counts its progress reports in
// shared memory.
class RunnerProcess {
public:
    RunnerProcess(const std::string& path, const std::string& counterName)
    {
        std::string command = "\"" + ProgramBesideTest("crash_job_runner.exe") + "\" \"" + path + "\" " + counterName;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        started_ = CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                  &process_) != FALSE;
    }
    ~RunnerProcess()
    {
        if (!started_)
            return;
        TerminateProcess(process_.hProcess, kKilled);
        WaitForSingleObject(process_.hProcess, INFINITE);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    bool Started() const { return started_; }
    bool Running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

    // Waits until the job has made `reports` progress reports, or has ended.
    void WaitForReports(volatile LONG* counter, LONG reports) const
    {
        while (*counter < reports && WaitForSingleObject(process_.hProcess, 1) == WAIT_TIMEOUT) {
        }
    }
    // Kills the process; true when it was still running its job at that moment.
    bool Kill()
    {
        TerminateProcess(process_.hProcess, kKilled);
        return ExitCode() == kKilled;
    }
    DWORD ExitCode() const
    {
        WaitForSingleObject(process_.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION process_ = {};
    bool started_ = false;
};

class CrashSafetyTest : public JobTest {};

}  // namespace

TEST_F(CrashSafetyTest, KilledJobLeavesAWholeNumberOfLayers)
{
    const std::string path = NewTestPath("crash");
    const Bytes original = PatternBytes(4u << 20, 99);
    const std::string counterName = "VelmoraCrashTestReports-" + std::to_string(GetCurrentProcessId());
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, counterName.c_str());
    ASSERT_NE(nullptr, mapping);
    volatile LONG* counter = static_cast<volatile LONG*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(LONG)));
    ASSERT_NE(nullptr, counter);

    // One whole job first, to learn how many reports a job makes from start to end.
    WriteBytes(path, original);
    *counter = 0;
    LONG reportsPerJob = 0;
    {
        RunnerProcess whole(path, counterName);
        ASSERT_TRUE(whole.Started());
        ASSERT_EQ(0u, whole.ExitCode());
        reportsPerJob = *counter;
    }
    ASSERT_EQ(kPasses, LayersAround(ReadBytes(path), original));
    ASSERT_GT(reportsPerJob, 100) << "too few reports to spread the kills over the job";

    // Each kill comes at a random report of the job, so the kills fall all over it: in every pass,
    // while blocks are transformed, and around the replacement of the target.
    std::mt19937 random(GetTickCount());
    int killsOfARunningJob = 0;
    std::string layersLeft;
    const int attempts = 20;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        WriteBytes(path, original);
        *counter = 0;
        const LONG killAt = 1 + static_cast<LONG>(random() % (reportsPerJob - 1));
        {
            RunnerProcess runner(path, counterName);
            ASSERT_TRUE(runner.Started());
            runner.WaitForReports(counter, killAt);
            if (runner.Kill())
                ++killsOfARunningJob;
        }

        ASSERT_TRUE(FileExists(path)) << "attempt " << attempt << ", killed at report " << killAt;
        const int layers = LayersAround(ReadBytes(path), original);
        layersLeft += " " + std::to_string(layers);
        EXPECT_GE(layers, 0) << "attempt " << attempt << ", killed at report " << killAt
                             << ", left a file that no pass count restores";
        DeleteFileA((path + ".bin").c_str());
    }
    std::printf("%d of %d kills hit a running job; layers left:%s\n", killsOfARunningJob, attempts,
                layersLeft.c_str());
    EXPECT_GE(killsOfARunningJob, 15) << "of " << attempts << " kills, too few hit a job still running";

    UnmapViewOfFile(const_cast<LONG*>(counter));
    CloseHandle(mapping);
}

// No kill lands reliably in the instant of the replacement itself, so a replacement that cannot
// happen stands for a program stopped at that very moment: the target must still be there, whole.
// (Deleting the target first and then moving the new file in would leave no file at all.)
TEST_F(CrashSafetyTest, TargetIsNeverMissingAtItsReplacement)
{
    const std::string path = NewTestPath("norename");
    const Bytes original = PatternBytes(3u << 20, 16);
    WriteBytes(path, original);
    HANDLE holder = INVALID_HANDLE_VALUE;
    // Held open without delete sharing, the temporary file cannot be renamed.
    MidPassAction holdTemporaryFile{2, path, [&] {
        holder = CreateFileA((path + ".bin").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    }};

    JobOutcome outcome = RunJob(PassDirection::Encrypt, path, 3, 1, PassHooks{std::ref(holdTemporaryFile), nullptr});
    ASSERT_TRUE(holdTemporaryFile.acted && holdTemporaryFile.temporaryFileExisted);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    CloseHandle(holder);
    EXPECT_TRUE(Contains(outcome.message, "Pass 2 of 3")) << outcome.message;
    EXPECT_TRUE(Contains(outcome.message, "keeps the 1 pass(es)")) << outcome.message;
    ASSERT_TRUE(FileExists(path)) << "the target went missing at its replacement";
    EXPECT_EQ(original, PeelLayers(ReadBytes(path), 1));
    DeleteFileA((path + ".bin").c_str());
}
