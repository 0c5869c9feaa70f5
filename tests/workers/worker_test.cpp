// The workers on real files with the real progress dialog: the layers they write, the progress
// they show, and what happens when a pass cannot complete.
#include "engine/byte_steps.h"
#include "tests/support/ui_driver.h"
#include "tests/workers/job_runner.h"
#include "tests/workers/test_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// Adds nothing to JobTest. It only groups these tests under their own name.
class WorkerTest : public JobTest {};

std::string TempPathOf(const std::string& path)
{
    // The temporary name is the target path plus ".bin", as the failure tests also check.
    return path + ".bin";
}

std::uint8_t StepChain(std::uint8_t chain, std::size_t steps)
{
    // Advances the chain byte steps times. With steps 0 the byte is returned unchanged.
    for (std::size_t i = 0; i < steps; ++i)
        chain = NextChainByte(chain);
    return chain;
}

}  // namespace

TEST_F(WorkerTest, RoundTripsGrowAndShrinkOneBytePerPass)
{
    // Empty, one and two bytes, a small file, one past 4096, and 3 MiB (3,145,728 bytes).
    const std::size_t lengths[] = {0, 1, 2, 12, 4097, 3u << 20};
    const int passCounts[] = {1, 2, 3, 10};
    for (std::size_t length : lengths) {
        for (int passes : passCounts) {
            SCOPED_TRACE(testing::Message() << length << " bytes, " << passes << " passes");
            const std::string path = NewTestPath("roundtrip");
            // The seed depends on both length and passes, so each combination gets different
            // content.
            const Bytes original = PatternBytes(length, static_cast<unsigned>(length + passes));
            WriteBytes(path, original);

            JobOutcome encryption = RunJob(PassDirection::Encrypt, path, passes);
            EXPECT_EQ("", encryption.message);
            Bytes encrypted = ReadBytes(path);
            // Each pass adds one byte, so 12 bytes after 3 passes become 15. An empty file stays
            // empty whatever the pass count.
            EXPECT_EQ(length ? length + passes : 0, encrypted.size());
            if (length > 0) {
                // Only the first byte is checked: it is the header of the outermost layer.
                EXPECT_NE(0, encrypted[0]) << "a header byte written by encryption is never 0";
            }

            JobOutcome decryption = RunJob(PassDirection::Decrypt, path, passes);
            EXPECT_EQ("", decryption.message);
            EXPECT_EQ(original, ReadBytes(path));
            EXPECT_FALSE(FileExists(TempPathOf(path)));
        }
    }
}

// A file of many blocks: an independent peel in memory, in one piece, must agree with what the
// workers wrote block by block, and the workers must undo it.
TEST_F(WorkerTest, LargeFilesMatchTheSequentialLayers)
{
    const std::string path = NewTestPath("large");
    // 13 MiB plus 5, so the size is not a round number.
    const Bytes original = PatternBytes((13u << 20) + 5, 41);
    WriteBytes(path, original);

    RunJob(PassDirection::Encrypt, path, 2);
    const Bytes layers = ReadBytes(path);
    ASSERT_EQ(original.size() + 2, layers.size());
    // EXPECT_TRUE on == keeps gtest from printing two 13 MiB buffers on failure.
    EXPECT_TRUE(original == PeelLayers(layers, 2));

    RunJob(PassDirection::Decrypt, path, 2);
    EXPECT_TRUE(original == ReadBytes(path));
}

TEST_F(WorkerTest, GroupingOfPassesIntoJobsDoesNotMatter)
{
    const std::string path = NewTestPath("grouping");
    const Bytes original = PatternBytes(5000, 3);
    WriteBytes(path, original);

    // Layers from separate jobs stack and come off in one job. Later, three on and two off leave
    // one layer, one byte larger.
    RunJob(PassDirection::Encrypt, path, 2);
    RunJob(PassDirection::Encrypt, path, 1);
    RunJob(PassDirection::Decrypt, path, 3);
    EXPECT_EQ(original, ReadBytes(path));

    RunJob(PassDirection::Encrypt, path, 3);
    RunJob(PassDirection::Decrypt, path, 2);
    EXPECT_EQ(original.size() + 1, ReadBytes(path).size());
    RunJob(PassDirection::Decrypt, path, 1);
    EXPECT_EQ(original, ReadBytes(path));
}

TEST_F(WorkerTest, SecondLayerStartsWhereTheFirstLayerEnded)
{
    const std::string path = NewTestPath("carry");
    const Bytes original = PatternBytes(300, 11);
    WriteBytes(path, original);

    RunJob(PassDirection::Encrypt, path, 2);
    // The first byte the second pass wrote.
    const std::uint8_t secondHeader = ReadBytes(path)[0];
    RunJob(PassDirection::Decrypt, path, 1);
    const Bytes firstLayer = ReadBytes(path);
    ASSERT_EQ(original.size() + 1, firstLayer.size());

    // Steps the chain from the first layer's header once per original byte to find where that
    // layer ended. With 300 bytes, that is 300 steps.
    const std::uint8_t endValue = StepChain(firstLayer[0], original.size());
    // 0 is never written as a header, so a chain that ends at 0 cannot be carried into the next
    // layer.
    if (endValue != 0) {
        EXPECT_EQ(endValue, secondHeader);
    } else {
        EXPECT_NE(0, secondHeader) << "a layer that ends at 0 is followed by a fresh header";
    }
}

TEST_F(WorkerTest, ProgressShowsEveryPassAndEndsAtZero)
{
    const std::string path = NewTestPath("progress");
    WriteBytes(path, PatternBytes(12, 5));

    JobOutcome encryption = RunJob(PassDirection::Encrypt, path, 3);
    EXPECT_EQ((std::vector<std::string>{"Pass 1 of 3", "Pass 2 of 3", "Pass 3 of 3"}), PublishedLabels(encryption, 3));
    // Each pass ends where its running sum stops (the file grows: 12, 13, 14 bytes), then falls to 0.
    EXPECT_EQ((std::vector<int>{0, 99, 0, 100, 0, 99, 0}), PublishedBars(encryption));
    // After the last pass the label stays on that pass while the bar returns to 0.
    EXPECT_EQ("Pass 3 of 3", encryption.finalLabel);
    EXPECT_EQ(0, encryption.finalBar);

    // The file is now 15 bytes: a decryption pass counts the header in its size, not in its progress.
    JobOutcome decryption = RunJob(PassDirection::Decrypt, path, 1);
    EXPECT_EQ((std::vector<int>{0, 93, 0}), PublishedBars(decryption));
    EXPECT_EQ("Pass 1 of 1", decryption.finalLabel);
    EXPECT_EQ(0, decryption.finalBar);
}

TEST_F(WorkerTest, EmptyFileOnlyEverShowsZero)
{
    const std::string path = NewTestPath("empty");
    WriteBytes(path, Bytes());
    JobOutcome outcome = RunJob(PassDirection::Encrypt, path, 2);
    // A single 0 is published, yet both pass labels still appear.
    EXPECT_EQ((std::vector<int>{0}), PublishedBars(outcome));
    EXPECT_EQ((std::vector<std::string>{"Pass 1 of 2", "Pass 2 of 2"}), PublishedLabels(outcome, 2));
    EXPECT_TRUE(ReadBytes(path).empty());
}

TEST_F(WorkerTest, NoPassBelowOneYetTheDialogEndsAndDestructionStillDeletes)
{
    // 0, -1 and the smallest int. The last is written as -2147483647 - 1 because 2147483648 does
    // not fit an int literal.
    for (int passes : {0, -1, -2147483647 - 1}) {
        SCOPED_TRACE(passes);
        const std::string path = NewTestPath("nopass");
        const Bytes original = PatternBytes(100, 1);
        WriteBytes(path, original);

        // Held open without sharing: a worker that tried to open it would fail and say so.
        HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        for (PassDirection direction : {PassDirection::Encrypt, PassDirection::Decrypt}) {
            JobOutcome outcome = RunJob(direction, path, passes);
            // No message and nothing published: no pass ran, so the file held without sharing was
            // never opened.
            EXPECT_EQ("", outcome.message);
            EXPECT_TRUE(outcome.published.empty());
        }
        CloseHandle(held);
        EXPECT_EQ(original, ReadBytes(path));

        // Fourth argument 1: zero passes of decryption keep the file, while zero passes of
        // encryption delete it.
        RunJob(PassDirection::Decrypt, path, passes, 1);
        EXPECT_TRUE(FileExists(path)) << "destruction mode never applies to decryption";
        RunJob(PassDirection::Encrypt, path, passes, 1);
        EXPECT_FALSE(FileExists(path));
    }
}

TEST_F(WorkerTest, DestructionModeLeavesNothingAfterACompleteJob)
{
    const std::string path = NewTestPath("destroy");
    WriteBytes(path, PatternBytes(10000, 2));
    JobOutcome outcome = RunJob(PassDirection::Encrypt, path, 2, 1);
    EXPECT_EQ("", outcome.message);
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(FileExists(TempPathOf(path)));
}

TEST_F(WorkerTest, TwoJobsAtOnceBothComeOutRight)
{
    const std::string first = NewTestPath("together");
    const std::string second = NewTestPath("together");
    const Bytes firstBytes = PatternBytes(2u << 20, 21);
    const Bytes secondBytes = PatternBytes(1u << 20, 22);
    WriteBytes(first, firstBytes);
    WriteBytes(second, secondBytes);

    // Each job waits at its second pass until the other has reached its own: they certainly overlap.
    HANDLE firstAtPassTwo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // Manual-reset events stay set once set, so a job that arrives late still sees the other's
    // arrival.
    HANDLE secondAtPassTwo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> meetings(0);
    auto meet = [&](HANDLE mine, HANDLE theirs) {
        // The handles are copied and meetings is taken by reference. The count rises only if the
        // other job arrived within kUiTimeoutMs, so a timeout leaves it below 2.
        return [&meetings, mine, theirs](int passNumber) {
            if (passNumber != 2)
                return;
            SetEvent(mine);
            if (WaitForSingleObject(theirs, kUiTimeoutMs) == WAIT_OBJECT_0)
                ++meetings;
        };
    };
    // Different pass counts, 4 and 3, make each file's final size show which job wrote it.
    std::thread other([&] { RunJob(PassDirection::Encrypt, second, 4, 0, meet(secondAtPassTwo, firstAtPassTwo)); });
    RunJob(PassDirection::Encrypt, first, 3, 0, meet(firstAtPassTwo, secondAtPassTwo));
    other.join();
    CloseHandle(firstAtPassTwo);
    CloseHandle(secondAtPassTwo);
    EXPECT_EQ(2, meetings.load()) << "the two jobs did not run at the same time";
    EXPECT_EQ(firstBytes.size() + 3, ReadBytes(first).size());
    EXPECT_EQ(secondBytes.size() + 4, ReadBytes(second).size());

    // Decryption also runs on two threads at once, this time without the meeting hooks.
    std::thread undo([&] { RunJob(PassDirection::Decrypt, second, 4); });
    RunJob(PassDirection::Decrypt, first, 3);
    undo.join();
    EXPECT_EQ(firstBytes, ReadBytes(first));
    EXPECT_EQ(secondBytes, ReadBytes(second));
}
