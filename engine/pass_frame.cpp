#include "engine/pass_frame.h"

#include "engine/file_protection.h"
#include "engine/layer_codec.h"
#include "engine/link_check.h"
#include "engine/pass_failure.h"
#include "engine/progress_meter.h"

#include <cstdint>

namespace {

// Files move through memory a block at a time; progress is published a chunk at a time,
// often enough for the bar to follow and rarely enough to cost nothing.
constexpr DWORD kBlockSize = 1 << 20;
constexpr DWORD kChunkSize = 1 << 16;
constexpr std::uint64_t kLargestSize = 0xFFFFFFFFull;  // sizes are counted in 32 bits

struct PassState {
    Job* job;
    PassDirection direction;
    char tempPath[kJobPathSize + 8];
    int passNumber;
    std::uint8_t chainByte;  // encryption: where the previous layer's chain ended
    ProgressMeter meter;
    std::uint8_t* input;
    std::uint8_t* output;
};

bool Fail(PassState* pass, const char* what, DWORD error, const char* advice = nullptr)
{
    DescribePassFailure(pass->job, pass->direction, pass->passNumber, what, error, advice);
    return false;
}

bool FailWithTempPath(PassState* pass, const char* prefix, const char* suffix, DWORD error,
                      const char* advice = nullptr)
{
    char what[kJobPathSize + 128];
    lstrcpyA(what, prefix);
    lstrcatA(what, pass->tempPath);
    lstrcatA(what, suffix);
    return Fail(pass, what, error, advice);
}

// Wine lets a read-only file be replaced (and, as root, even written), where Windows refuses:
// such a file is refused here on every platform.
bool IsReadOnly(const char* path)
{
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

bool WriteAll(HANDLE file, const std::uint8_t* bytes, DWORD count)
{
    // A full disk can make WriteFile report success having stored only part of the block.
    DWORD written = 0;
    return WriteFile(file, bytes, count, &written, nullptr) && written == count;
}

// Transforms the whole target into the open temporary file.
bool TransformFile(PassState* pass, HANDLE target, HANDLE temp, std::uint32_t size)
{
    LayerWriter writer;
    LayerReader reader;
    const bool encrypting = pass->direction == PassDirection::Encrypt;
    if (encrypting)
        StartLayerWriter(&writer, pass->chainByte);
    else
        StartLayerReader(&reader);

    std::uint32_t remaining = size;
    bool headerPending = !encrypting;  // the header byte of a layer read moves no bar
    while (remaining > 0) {
        DWORD wanted = remaining < kBlockSize ? remaining : kBlockSize;
        DWORD got = 0;
        if (!ReadFile(target, pass->input, wanted, &got, nullptr))
            return Fail(pass, "the file could not be read", GetLastError());
        if (got == 0) {
            // Only a program that ignores the share mode can shorten the file under the pass.
            DescribeTargetChanged(pass->job, pass->direction, pass->passNumber, false);
            return false;
        }
        remaining -= got;

        DWORD produced = 0;
        for (DWORD done = 0; done < got; done += kChunkSize) {
            DWORD chunk = got - done < kChunkSize ? got - done : kChunkSize;
            const std::uint8_t* in = pass->input + done;
            std::uint8_t* out = pass->output + produced;
            produced += encrypting ? WriteLayerBlock(&writer, in, chunk, out) : ReadLayerBlock(&reader, in, chunk, out);
            DWORD dataBytes = chunk;
            if (headerPending) {
                --dataBytes;
                headerPending = false;
            }
            AdvanceMeter(&pass->meter, dataBytes);
            PublishJobProgress(pass->job, pass->passNumber, MeterPosition(&pass->meter));
        }
        if (!WriteAll(temp, pass->output, produced))
            return FailWithTempPath(pass, "the temporary file ", " could not be written (is the disk full?)",
                                    GetLastError());
    }
    if (encrypting)
        pass->chainByte = LayerEndValue(&writer);
    return true;
}

// What makes the target the very file a pass read: another program that writes to it, renames
// another file over it or deletes it changes one of these.
struct FileIdentity {
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;
    DWORD sizeHigh;
    DWORD sizeLow;
    FILETIME lastWrite;
};

bool ReadIdentity(HANDLE file, FileIdentity* identity)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info))
        return false;
    *identity = FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow,
                             info.nFileSizeHigh,        info.nFileSizeLow,   info.ftLastWriteTime};
    return true;
}

bool SameIdentity(const FileIdentity& a, const FileIdentity& b)
{
    return a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow &&
           a.sizeHigh == b.sizeHigh && a.sizeLow == b.sizeLow &&
           CompareFileTime(&a.lastWrite, &b.lastWrite) == 0;
}

// Encryption lets other programs read the target meanwhile, never write it; decryption shares it
// with nobody.
HANDLE OpenTarget(PassState* pass)
{
    const DWORD share = pass->direction == PassDirection::Encrypt ? FILE_SHARE_READ : 0;
    HANDLE target = CreateFileA(pass->job->targetPath, GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (target == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        Fail(pass,
             error == ERROR_SHARING_VIOLATION ? "the file could not be opened because another program is using it"
                                              : "the file could not be opened",
             error);
    }
    return target;
}

// The target's identity at the start of the pass, and its length, refused when too long to count.
bool ReadTargetAtStart(PassState* pass, HANDLE target, FileIdentity* identity)
{
    const bool encrypting = pass->direction == PassDirection::Encrypt;
    if (!ReadIdentity(target, identity))
        return Fail(pass, "the size of the file could not be read", GetLastError());
    const std::uint64_t length = (static_cast<std::uint64_t>(identity->sizeHigh) << 32) | identity->sizeLow;
    if (length > kLargestSize || (encrypting && length == kLargestSize))
        return Fail(pass, encrypting ? "files of 4 GiB or more (after encryption) are not supported"
                                     : "files of 4 GiB or more are not supported",
                    0);
    return true;
}

// CREATE_NEW never touches a file that already bears the temporary name.
HANDLE CreateTemporaryFile(PassState* pass)
{
    const bool encrypting = pass->direction == PassDirection::Encrypt;
    // WRITE_DAC: the new file takes on the target's access rights before it takes its place.
    const DWORD access = (encrypting ? GENERIC_READ | GENERIC_WRITE : GENERIC_WRITE) | WRITE_DAC;
    const DWORD share = encrypting ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0;
    HANDLE temp = CreateFileA(pass->tempPath, access, share, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (temp != INVALID_HANDLE_VALUE)
        return temp;
    DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
        FailWithTempPath(pass, "a file named ", " is in the way of the temporary file", 0,
                         "That name may be left over from a job that was interrupted while a pass ran. The file "
                         "itself is whole even then, as a pass changes it only once complete: delete the "
                         "\".bin\" file and the job can run.");
    else
        FailWithTempPath(pass, "the temporary file ", " could not be created", error);
    return INVALID_HANDLE_VALUE;
}

// Whether the path still names the very file the pass read, unchanged since the pass opened it;
// otherwise the user is told that another program changed it.
bool TargetIsUnchanged(PassState* pass, const FileIdentity& atStart)
{
    // Reading attributes shares everything, so it never stands in another program's way.
    HANDLE probe = CreateFileA(pass->job->targetPath, FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                               nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            DescribeTargetChanged(pass->job, pass->direction, pass->passNumber, true);
            return false;
        }
        return Fail(pass, "the file could not be examined before it was replaced", error);
    }
    FileIdentity now;
    bool read = ReadIdentity(probe, &now);
    DWORD error = GetLastError();
    CloseHandle(probe);
    if (!read)
        return Fail(pass, "the file could not be examined before it was replaced", error);
    if (SameIdentity(atStart, now))
        return true;
    DescribeTargetChanged(pass->job, pass->direction, pass->passNumber, false);
    return false;
}

// One pass: the target stays exactly as it was unless the pass completes, and a change that
// another program makes to it meanwhile is kept, never replaced.
bool RunPass(PassState* pass)
{
    Job* job = pass->job;

    if (GetFileAttributesA(job->targetPath) == INVALID_FILE_ATTRIBUTES)
        return Fail(pass, "the file could not be found", GetLastError());
    if (IsReadOnly(job->targetPath))
        return Fail(pass, "the file is read-only", 0);

    HANDLE target = OpenTarget(pass);
    if (target == INVALID_HANDLE_VALUE)
        return false;
    DWORD linkError = 0;
    if (const char* link = LinkObstacle(target, job->targetPath, &linkError)) {
        CloseHandle(target);
        return Fail(pass, link, linkError);
    }
    // Pass start, the target open: what it is now is what the pass must find again at its end.
    FileIdentity identity;
    if (!ReadTargetAtStart(pass, target, &identity)) {
        CloseHandle(target);
        return false;
    }
    HANDLE temp = CreateTemporaryFile(pass);
    if (temp == INVALID_HANDLE_VALUE) {
        CloseHandle(target);
        return false;
    }

    StartMeterPass(&pass->meter, identity.sizeLow);
    bool complete = TransformFile(pass, target, temp, identity.sizeLow);
    const char* unprotected = nullptr;
    DWORD protectionError = 0;
    if (complete && !CopyFileProtection(target, temp, pass->tempPath, &unprotected, &protectionError))
        complete = Fail(pass, unprotected, protectionError);
    if (complete && !FlushFileBuffers(temp))
        complete = FailWithTempPath(pass, "the temporary file ", " could not be saved to disk", GetLastError());
    if (!CloseHandle(temp) && complete)
        complete = FailWithTempPath(pass, "the temporary file ", " could not be closed", GetLastError());
    // Checked again at the end: the file may have been made read-only while the pass ran.
    if (complete && IsReadOnly(job->targetPath))
        complete = Fail(pass, "the file is read-only", 0);
    // Held open until now so that no other program could write to it; a file still open cannot be
    // replaced.
    CloseHandle(target);
    if (job->targetReleased)
        job->targetReleased(job, pass->passNumber);
    if (complete)
        complete = TargetIsUnchanged(pass, identity);
    // No I/O between the check and the rename: that moment is all another program can slip into.
    // One rename puts the new file in place: the target is never missing, whatever stops the program.
    if (complete && !MoveFileExA(pass->tempPath, job->targetPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        complete = Fail(pass, "the file could not be replaced", GetLastError());
    if (!complete)
        DeleteFileA(pass->tempPath);

    EndMeterPass(&pass->meter);
    PublishJobProgress(job, pass->passNumber, MeterPosition(&pass->meter));
    return complete;
}

}  // namespace

int RunPasses(Job* job, PassDirection direction)
{
    PassState* pass = new PassState();
    pass->job = job;
    pass->direction = direction;
    pass->chainByte = 0;
    pass->meter = ProgressMeter{0.0, 0.0};

    int completed = 0;
    if (job->passCount > 0) {
        if (lstrlenA(job->targetPath) + 4 >= MAX_PATH) {
            pass->passNumber = 1;
            PublishJobProgress(job, 1, 0);
            DescribePassFailure(job, direction, 1, "the path is too long for the temporary file beside it", 0);
            delete pass;
            return 0;
        }
        wsprintfA(pass->tempPath, "%s.bin", job->targetPath);
        pass->input = new std::uint8_t[kBlockSize];
        pass->output = new std::uint8_t[kBlockSize + 1];
        for (int index = 0; index < job->passCount; ++index) {
            pass->passNumber = index + 1;
            PublishJobProgress(job, pass->passNumber, 0);
            if (!RunPass(pass))
                break;
            ++completed;
        }
        delete[] pass->input;
        delete[] pass->output;
    }
    delete pass;
    return completed;
}
