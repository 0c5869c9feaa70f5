// How fast one encryption pass and one decryption pass rewrite a 256 MiB file through the real
// workers and the real progress dialog, against the floor of the same program copying the file
// in 1 MiB blocks and moving the copy over the original the way a pass does. Also checks that
// the decryption gives the original back, and prints the process's peak memory.
// Run on demand (scripts/bench), never as a test.
#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/progress_dialog.h"
#include "engine/job.h"
#include "engine/workers.h"
#include "res/resource.h"
#include "tables/substitution_tables.h"

namespace {

constexpr DWORD kFileSize = 256u * 1024 * 1024;
constexpr DWORD kBlockSize = 1u << 20;

struct Run {
    bool ok;
    double seconds;
};

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A checksum of a file's content, 8 bytes at a time; the size is a multiple of 8.
class Checksum {
public:
    void Add(const std::uint8_t* bytes, DWORD count)
    {
        for (DWORD i = 0; i + 8 <= count; i += 8) {
            std::uint64_t word = 0;
            for (int b = 7; b >= 0; --b)
                word = (word << 8) | bytes[i + b];
            sum_ = (sum_ ^ word) * 0x100000001B3ull;
            sum_ ^= sum_ >> 29;
        }
    }
    std::uint64_t Value() const { return sum_; }

private:
    std::uint64_t sum_ = 0xCBF29CE484222325ull;
};

bool WriteAll(HANDLE file, const std::uint8_t* bytes, DWORD count)
{
    DWORD written = 0;
    return WriteFile(file, bytes, count, &written, nullptr) && written == count;
}

// Writes the test file with pseudo-random bytes and returns their checksum.
bool MakeFile(const char* path, std::uint64_t* checksum)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    std::vector<std::uint8_t> block(kBlockSize);
    std::uint32_t seed = 1;
    Checksum sum;
    bool ok = true;
    for (DWORD done = 0; ok && done < kFileSize; done += kBlockSize) {
        for (std::uint8_t& b : block) {
            seed = seed * 1664525u + 1013904223u;
            b = static_cast<std::uint8_t>(seed >> 24);
        }
        sum.Add(block.data(), kBlockSize);
        ok = WriteAll(file, block.data(), kBlockSize);
    }
    // On disk before anything is timed: its write-back must not slow the first run down.
    ok = ok && FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
    *checksum = sum.Value();
    return ok;
}

bool ChecksumFile(const char* path, std::uint64_t* checksum, DWORD* size)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    std::vector<std::uint8_t> block(kBlockSize);
    Checksum sum;
    *size = 0;
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(file, block.data(), kBlockSize, &got, nullptr) != FALSE) && got > 0) {
        sum.Add(block.data(), got);
        *size += got;
    }
    CloseHandle(file);
    *checksum = sum.Value();
    return ok;
}

// The floor: what a pass costs with no cipher and no dialog, its file work done the same way.
Run CopyOverItself(const char* path)
{
    char tempPath[MAX_PATH + 8];
    wsprintfA(tempPath, "%s.bin", path);
    const auto start = std::chrono::steady_clock::now();
    HANDLE source = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                                nullptr);
    if (source == INVALID_HANDLE_VALUE)
        return {false, 0};
    HANDLE copy = CreateFileA(tempPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (copy == INVALID_HANDLE_VALUE) {
        CloseHandle(source);
        return {false, 0};
    }
    std::vector<std::uint8_t> block(kBlockSize);
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(source, block.data(), kBlockSize, &got, nullptr) != FALSE) && got > 0) {
        if (!(ok = WriteAll(copy, block.data(), got)))
            break;
    }
    CloseHandle(source);
    ok = FlushFileBuffers(copy) && ok;
    ok = CloseHandle(copy) && ok;
    ok = ok && MoveFileExA(tempPath, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok)
        DeleteFileA(tempPath);
    return {ok, SecondsSince(start)};
}

// One pass through the real worker, shown by the real progress dialog, as the program starts a job.
Run RunPass(const char* path, bool encrypting)
{
    const auto start = std::chrono::steady_clock::now();
    Job* job = CreateJob(path, 1, 0);
    HANDLE worker = CreateThread(nullptr, 0, encrypting ? EncryptThreadProc : DecryptThreadProc, job, 0, nullptr);
    if (!worker) {
        ReleaseJob(job);  // the worker's share
        ReleaseJob(job);
        return {false, 0};
    }
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(encrypting ? IDD_ENCRYPTING : IDD_DECRYPTING),
                    nullptr, ProgressDialogProc, reinterpret_cast<LPARAM>(job));
    DetachJobDialog(job);
    WaitForSingleObject(worker, INFINITE);
    const double seconds = SecondsSince(start);
    CloseHandle(worker);
    const bool ok = job->failure[0] == '\0';
    if (!ok)
        std::printf("file_pass_bench: the pass failed: %s\n", job->failure);
    ReleaseJob(job);
    return {ok, seconds};
}

void Report(const char* what, const Run& run, const Run& floor)
{
    const double rate = kFileSize / run.seconds / 1e6;
    if (&run == &floor)
        std::printf("%-12s %8.1f MB/s  %7.2f s\n", what, rate, run.seconds);
    else
        std::printf("%-12s %8.1f MB/s  %7.2f s  %.3f of the copy's rate (1/%.2f)\n", what, rate, run.seconds,
                    floor.seconds / run.seconds, run.seconds / floor.seconds);
}

}  // namespace

int main()
{
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    BuildForwardTable(forwardTable);
    BuildInverseTable(inverseTable);

    char directory[MAX_PATH];
    char path[MAX_PATH];
    if (!GetTempPathA(MAX_PATH, directory) || !GetTempFileNameA(directory, "vfp", 0, path)) {
        std::printf("file_pass_bench: no temporary file could be made\n");
        return 1;
    }
    std::uint64_t original = 0;
    if (!MakeFile(path, &original)) {
        std::printf("file_pass_bench: %s could not be written\n", path);
        DeleteFileA(path);
        return 1;
    }

    // The floor is the faster of a copy before the passes and one after them.
    const Run floorBefore = CopyOverItself(path);
    const Run encrypt = floorBefore.ok ? RunPass(path, true) : Run{false, 0};
    const Run decrypt = encrypt.ok ? RunPass(path, false) : Run{false, 0};
    std::uint64_t back = 0;
    DWORD size = 0;
    const bool same = decrypt.ok && ChecksumFile(path, &back, &size) && size == kFileSize && back == original;
    const Run floorAfter = same ? CopyOverItself(path) : Run{false, 0};
    DeleteFileA(path);
    if (!floorBefore.ok || !encrypt.ok || !decrypt.ok) {
        std::printf("file_pass_bench: a run did not complete (copy %d, encryption %d, decryption %d)\n",
                    floorBefore.ok, encrypt.ok, decrypt.ok);
        return 1;
    }
    if (!same) {
        std::printf("file_pass_bench: the decryption did not give the original back\n");
        return 1;
    }
    if (!floorAfter.ok) {
        std::printf("file_pass_bench: the second copy did not complete\n");
        return 1;
    }
    const Run& floor = floorAfter.seconds < floorBefore.seconds ? floorAfter : floorBefore;

    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);

    std::printf("file_pass_bench: one pass each way over a %u MiB file in %s, with its progress dialog\n",
                static_cast<unsigned>(kFileSize >> 20), directory);
    std::printf("copy floor: %.2f s before the passes, %.2f s after them; the faster counts\n",
                floorBefore.seconds, floorAfter.seconds);
    Report("copy floor", floor, floor);
    Report("encryption", encrypt, floor);
    Report("decryption", decrypt, floor);
    std::printf("decryption gave the original back (checksum %016llx)\n", static_cast<unsigned long long>(original));
    std::printf("peak working set %.1f MiB, peak private bytes %.1f MiB\n", memory.PeakWorkingSetSize / 1048576.0,
                memory.PeakPagefileUsage / 1048576.0);
    return 0;
}
