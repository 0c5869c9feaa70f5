// Passes that cannot complete: the target stays exactly as it was, no temporary file is left
// behind (one that was there already is left alone), and the user is told what happened.
#include "tests/workers/job_runner.h"
#include "tests/workers/test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Adds nothing to JobTest. It only groups these tests under their own name.
class WorkerFailureTest : public JobTest {};

// A path of exactly `length` characters in the test folder.
std::string PathOfLength(std::size_t length)
{
    std::string path = TestFolder() + "\\";
    // The length must exceed the folder path's length, or the subtraction wraps around.
    path += std::string(length - path.size(), 'n');
    return path;
}

}  // namespace

TEST_F(WorkerFailureTest, ReadOnlyTargetStaysAndIsReported)
{
    for (PassDirection direction : {PassDirection::Encrypt, PassDirection::Decrypt}) {
        const std::string path = NewTestPath("readonly");
        const Bytes original = PatternBytes(1000, 7);
        WriteBytes(path, original);
        // Made read-only before the job starts, so the first pass fails at once.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);

        // Two passes with the fourth argument 1, which the failure message below calls destruction
        // mode. Pass 1 fails, so the message must name it and say the file is unchanged.
        JobOutcome outcome = RunJob(direction, path, 2, 1);
        EXPECT_TRUE(Contains(outcome.message, "Pass 1 of 2")) << outcome.message;
        EXPECT_TRUE(Contains(outcome.message, "read-only")) << outcome.message;
        EXPECT_TRUE(Contains(outcome.message, "has not been changed")) << outcome.message;
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(original, ReadBytes(path)) << "destruction mode must not delete after a failure";
        EXPECT_FALSE(FileExists(path + ".bin"));
    }
}

TEST_F(WorkerFailureTest, TargetMadeReadOnlyDuringAPassStaysAndIsReported)
{
    for (PassDirection direction : {PassDirection::Encrypt, PassDirection::Decrypt}) {
        const std::string path = NewTestPath("readonly-late");
        const Bytes original = PatternBytes(3u << 20, 15);  // many chunks: the bar moves mid-pass
        WriteBytes(path, original);
        MidPassAction makeReadOnly{1, path, [&] { SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY); }};

        // The action is passed by std::ref, so the flags it sets can be read here after the job.
        // The second hook slot is empty.
        JobOutcome outcome = RunJob(direction, path, 2, 1, PassHooks{std::ref(makeReadOnly), nullptr});
        // Without this guard the test could pass vacuously. The attribute must have changed while
        // the pass's temporary file existed, which means mid-pass.
        ASSERT_TRUE(makeReadOnly.acted && makeReadOnly.temporaryFileExisted);
        EXPECT_TRUE(Contains(outcome.message, "Pass 1 of 2")) << outcome.message;
        EXPECT_TRUE(Contains(outcome.message, "read-only")) << outcome.message;
        EXPECT_TRUE(Contains(outcome.message, "has not been changed")) << outcome.message;
        // The worker must leave the read-only flag it found.
        EXPECT_EQ(FILE_ATTRIBUTE_READONLY, GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY);
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(original, ReadBytes(path));
        EXPECT_FALSE(FileExists(path + ".bin")) << "a failed pass removes the temporary file it created";
    }
}

TEST_F(WorkerFailureTest, ExistingTemporaryNameIsNeverTouched)
{
    const std::string path = NewTestPath("inthway");
    const Bytes original = PatternBytes(1000, 8);
    const Bytes stranger = PatternBytes(77, 9);
    WriteBytes(path, original);
    // A file already at the temporary name must block the pass and survive byte for byte.
    WriteBytes(path + ".bin", stranger);

    JobOutcome outcome = RunJob(PassDirection::Encrypt, path, 1);
    // The message has to name the conflicting temporary path.
    EXPECT_TRUE(Contains(outcome.message, path + ".bin")) << outcome.message;
    EXPECT_EQ(original, ReadBytes(path));
    EXPECT_EQ(stranger, ReadBytes(path + ".bin"));
}

TEST_F(WorkerFailureTest, DecryptionOfAFileHeldOpenElsewhereFails)
{
    const std::string path = NewTestPath("held");
    const Bytes original = PatternBytes(1000, 10);
    WriteBytes(path, original);

    // Read sharing only: while this handle lives, any other open that asks for write access fails
    // with a sharing violation.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    JobOutcome outcome = RunJob(PassDirection::Decrypt, path, 1);
    // Closed right after the job so the checks below can reopen the file.
    CloseHandle(held);

    EXPECT_TRUE(Contains(outcome.message, "could not be opened")) << outcome.message;
    EXPECT_EQ(original, ReadBytes(path));
    EXPECT_FALSE(FileExists(path + ".bin"));
}

TEST_F(WorkerFailureTest, PathTooLongForTheTemporarySuffix)
{
    // MAX_PATH - 3 is 257 characters, so the target itself fits. Adding ".bin" makes 261, past the
    // 260 of MAX_PATH, which includes the terminator.
    const std::string path = PathOfLength(MAX_PATH - 3);
    const Bytes original = PatternBytes(100, 12);
    WriteBytes(path, original);

    JobOutcome outcome = RunJob(PassDirection::Encrypt, path, 1);
    EXPECT_TRUE(Contains(outcome.message, "too long")) << outcome.message;
    EXPECT_EQ(original, ReadBytes(path));
    DeleteFileA(path.c_str());
}

TEST_F(WorkerFailureTest, FourGigabyteFileIsRefusedUnread)
{
    const std::string path = NewTestPath("huge");
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    LARGE_INTEGER size;
    // Exactly 2^32 bytes, one more than a 32-bit size can hold. The size is set by moving the file
    // pointer and ending the file there, with no data written.
    size.QuadPart = 0x100000000ll;  // sparse: nothing is stored
    ASSERT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));
    CloseHandle(file);

    // Both directions must refuse on size alone, with a message naming 4 GiB and no temporary file
    // created.
    for (PassDirection direction : {PassDirection::Encrypt, PassDirection::Decrypt}) {
        JobOutcome outcome = RunJob(direction, path, 1);
        EXPECT_TRUE(Contains(outcome.message, "4 GiB")) << outcome.message;
        EXPECT_FALSE(FileExists(path + ".bin"));
    }
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data));
    // A high half of 1 and a low half of 0 show the size is still exactly 2^32, so neither job
    // truncated the file.
    EXPECT_EQ(1u, data.nFileSizeHigh);
    EXPECT_EQ(0u, data.nFileSizeLow);
    DeleteFileA(path.c_str());
}

TEST_F(WorkerFailureTest, LaterPassFailureKeepsEarlierPassesAndCountsThem)
{
    const std::string path = NewTestPath("partial");
    const Bytes original = PatternBytes(500, 13);
    WriteBytes(path, original);
    const Bytes stranger = PatternBytes(5, 14);
    // On pass 2 the hook plants a file at the temporary name, which makes that pass fail, as
    // ExistingTemporaryNameIsNeverTouched shows.
    auto blockSecondPass = [&](int passNumber) {
        if (passNumber == 2)
            WriteBytes(path + ".bin", stranger);
    };

    JobOutcome encryption = RunJob(PassDirection::Encrypt, path, 3, 1, blockSecondPass);
    EXPECT_TRUE(Contains(encryption.message, "Pass 2 of 3 of encrypting")) << encryption.message;
    EXPECT_TRUE(Contains(encryption.message, "keeps the 1 pass(es)")) << encryption.message;
    // Pass 1 finished and added its byte; pass 2 failed. The fourth argument 1 still leaves the
    // file in place.
    EXPECT_EQ(original.size() + 1, ReadBytes(path).size()) << "no destruction after a failed job";
    EXPECT_EQ(stranger, ReadBytes(path + ".bin"));
    // The planted file is removed so later passes can create their temporary file.
    DeleteFileA((path + ".bin").c_str());

    // Two more passes bring the file to three layers for the three-pass decryption below.
    RunJob(PassDirection::Encrypt, path, 2);
    // Fourth argument 0. Pass 1 removes one layer and pass 2 is blocked, so two layers remain for
    // the final two-pass decryption.
    JobOutcome decryption = RunJob(PassDirection::Decrypt, path, 3, 0, blockSecondPass);
    EXPECT_TRUE(Contains(decryption.message, "Pass 2 of 3 of decrypting")) << decryption.message;
    EXPECT_TRUE(Contains(decryption.message, "removed 1 pass(es)")) << decryption.message;
    DeleteFileA((path + ".bin").c_str());
    RunJob(PassDirection::Decrypt, path, 2);
    EXPECT_EQ(original, ReadBytes(path));
}

TEST_F(WorkerFailureTest, MissingFileIsReported)
{
    const std::string path = NewTestPath("missing");
    // A path from NewTestPath that has never been written, so nothing exists there.
    JobOutcome outcome = RunJob(PassDirection::Decrypt, path, 2);
    EXPECT_TRUE(Contains(outcome.message, "could not be found")) << outcome.message;
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(FileExists(path + ".bin"));
}
