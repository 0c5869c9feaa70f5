// A file that another program works on while a job runs: that program's change is either refused
// or kept, never undone in silence; and the messages that tell the user what stopped a job.
#include "tests/workers/job_runner.h"
#include "tests/workers/test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class SharedTargetTest : public JobTest {};

// Runs the second program (other_program.exe, beside the test) to its end; gives its exit code.
DWORD RunOtherProgram(const std::string& arguments)
{
    std::string command = "\"" + ProgramBesideTest("other_program.exe") + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        ADD_FAILURE() << "cannot start " << command;
        return ~0u;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = ~0u;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

enum class Action { Write, RenameOver, Delete };
// While the pass reads the target (it is open), or once it has read it and closed it, before the
// pass checks it and puts its own file in its place.
enum class Moment { WhileReading, AfterReading };

const char kWritten[] = "written-by-another-program";

}  // namespace

TEST_F(SharedTargetTest, AnotherProgramsChangeIsRefusedOrKept)
{
    for (PassDirection direction : {PassDirection::Encrypt, PassDirection::Decrypt})
    for (Moment moment : {Moment::WhileReading, Moment::AfterReading})
    for (Action action : {Action::Write, Action::RenameOver, Action::Delete}) {
        const bool encrypting = direction == PassDirection::Encrypt;
        SCOPED_TRACE(std::string(encrypting ? "encrypting" : "decrypting") +
                     (moment == Moment::WhileReading ? ", while reading, " : ", after reading, ") +
                     (action == Action::Write ? "write" : action == Action::RenameOver ? "rename over" : "delete"));
        const std::string path = NewTestPath("shared");
        const std::string replacement = path + ".new";
        const Bytes original = PatternBytes(256 << 10, 21);  // several progress chunks per pass
        WriteBytes(path, original);
        WriteBytes(replacement, PatternBytes(1000, 22));
        if (!encrypting) {
            ASSERT_EQ("", RunJob(PassDirection::Encrypt, path, 2).message);
        }

        // The second program acts once, in pass 2, so that a pass of this job lies behind it.
        DWORD exitCode = ~0u;
        Bytes before;
        auto act = [&](int passNumber) {
            if (passNumber != 2 || exitCode != ~0u)
                return;
            if (moment == Moment::AfterReading)
                before = ReadBytes(path);
            const std::string quoted = "\"" + path + "\"";
            exitCode = RunOtherProgram(action == Action::Write        ? "write " + quoted + " " + kWritten
                                       : action == Action::RenameOver ? "rename " + quoted + " \"" + replacement + "\""
                                                                      : "delete " + quoted);
        };
        PassHooks hooks;
        if (moment == Moment::WhileReading)
            hooks.onProgress = [&](int passNumber, int barPosition) {
                if (barPosition > 0)  // published from inside the pass's read loop only
                    act(passNumber);
            };
        else
            hooks.onTargetReleased = act;
        JobOutcome outcome = RunJob(direction, path, 2, 0, hooks);

        EXPECT_FALSE(FileExists(path + ".bin"));
        if (moment == Moment::WhileReading) {
            EXPECT_TRUE(exitCode == ERROR_SHARING_VIOLATION || exitCode == ERROR_ACCESS_DENIED) << exitCode;
            EXPECT_EQ("", outcome.message);
            EXPECT_EQ(original, encrypting ? PeelLayers(ReadBytes(path), 2) : ReadBytes(path));
            continue;
        }
        ASSERT_EQ(0u, exitCode);
        EXPECT_TRUE(Contains(outcome.message, "Pass 2 of 2")) << outcome.message;
        EXPECT_TRUE(Contains(outcome.message, "by another program")) << outcome.message;
        EXPECT_FALSE(Contains(outcome.message, "keeps the")) << outcome.message;
        EXPECT_FALSE(Contains(outcome.message, "decrypting it now takes")) << outcome.message;
        if (action == Action::Write) {
            std::memcpy(before.data(), kWritten, sizeof kWritten - 1);
            EXPECT_EQ(before, ReadBytes(path));
        } else if (action == Action::RenameOver) {
            EXPECT_EQ(PatternBytes(1000, 22), ReadBytes(path));
        } else {
            EXPECT_FALSE(FileExists(path));
        }
        DeleteFileA(replacement.c_str());
    }
}

TEST_F(SharedTargetTest, MessagesSayWhatHappened)
{
    struct Case {
        const char* name;
        PassDirection direction;
        int passCount;
        int destructionMode;
        DWORD heldAccess;  // another handle on the file for the job's length, when not 0
        DWORD heldShare;
        bool binInTheWay;
        const char* said[3];
        const char* neverSaid;
    };
    const Case cases[] = {
        {"destruction without a pass", PassDirection::Encrypt, 0, 1, GENERIC_READ, 0, false,
         {"No pass was run", "not encrypted", "could not be deleted"}, "Every pass was completed"},
        {"destruction with a negative count", PassDirection::Encrypt, -1, 1, GENERIC_READ, 0, false,
         {"No pass was run", "not encrypted", "could not be deleted"}, "Every pass was completed"},
        {"encrypting a file open for writing", PassDirection::Encrypt, 1, 0, GENERIC_WRITE,
         FILE_SHARE_READ | FILE_SHARE_WRITE, false, {"another program is using it", "has not been changed", ""},
         "keeps the"},
        {"decrypting a file open for writing", PassDirection::Decrypt, 1, 0, GENERIC_WRITE,
         FILE_SHARE_READ | FILE_SHARE_WRITE, false, {"another program is using it", "has not been changed", ""},
         "removed"},
        {"a leftover temporary file", PassDirection::Encrypt, 1, 0, 0, 0, true,
         {"interrupted", "itself is whole", "delete the \".bin\" file and the job can run"}, "keeps the"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = NewTestPath("message");
        const Bytes original = PatternBytes(1000, 23);
        WriteBytes(path, original);
        if (c.binInTheWay)
            WriteBytes(path + ".bin", Bytes());
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.heldAccess) {
            held = CreateFileA(path.c_str(), c.heldAccess, c.heldShare, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, held);
        }

        JobOutcome outcome = RunJob(c.direction, path, c.passCount, c.destructionMode);
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);

        for (const char* part : c.said)
            EXPECT_TRUE(Contains(outcome.message, part)) << outcome.message;
        EXPECT_FALSE(Contains(outcome.message, c.neverSaid)) << outcome.message;
        // A system text with its own full stop gets no second one.
        EXPECT_TRUE(Contains(outcome.message, "(system error ") == !c.binInTheWay) << outcome.message;
        EXPECT_FALSE(Contains(outcome.message, ".).")) << outcome.message;
        EXPECT_EQ(original, ReadBytes(path));
        DeleteFileA((path + ".bin").c_str());
    }
}
