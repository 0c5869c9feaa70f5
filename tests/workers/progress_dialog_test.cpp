// The real progress dialogs: what the user can and cannot do to them, and how a job and its
// dialog find each other whatever order they start and end in.
#include "app/globals.h"
#include "app/progress_dialog.h"
#include "engine/job.h"
#include "engine/workers.h"
#include "res/resource.h"
#include "tests/support/ui_driver.h"
#include "tests/workers/job_runner.h"
#include "tests/workers/test_files.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

namespace {

class ProgressDialogTest : public JobTest {};

int BarPosition(HWND dialog)
{
    return static_cast<int>(SendDlgItemMessageA(dialog, IDC_PROGRESSBAR, PBM_GETPOS, 0, 0));
}

constexpr std::size_t kHeldFileSize = 1u << 20;

// Holds a job's worker as its second pass begins, until the test opens the gate: the job then
// certainly outlives a dialog that the user closes, however fast or slow the machine.
HANDLE secondPassGate;

void HoldAtSecondPass(const Job*, int passNumber, int)
{
    if (passNumber == 2)
        WaitForSingleObject(secondPassGate, INFINITE);
}

Job* StartHeldEncryption(const std::string& path, HANDLE* worker)
{
    WriteBytes(path, PatternBytes(kHeldFileSize, 31));
    secondPassGate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    Job* job = CreateJob(path.c_str(), 10, 0);
    job->observer = HoldAtSecondPass;
    *worker = CreateThread(nullptr, 0, EncryptThreadProc, job, 0, nullptr);
    return job;
}

void OpenSecondPassGate()
{
    SetEvent(secondPassGate);
}

// Waits until the job has shown its first pass label.
bool ShowsAPass(HWND dialog)
{
    return WaitUntil([&] { return ItemText(dialog, IDC_PASSLABEL).rfind("Pass ", 0) == 0; });
}

// Opens the job's dialog, lets it show a pass, then closes it with its close box, as the shell
// would see it; true when all of that happened.
bool CloseDialogWhileJobRuns(Job* job)
{
    DialogRun run = StartDialog(IDD_ENCRYPTING, ProgressDialogProc, nullptr, reinterpret_cast<LPARAM>(job));
    HWND dialog = WaitForDialog(run);
    if (!dialog)
        return false;
    bool shown = ShowsAPass(dialog);
    PressCloseBox(dialog);
    bool ended = WaitForDialogEnd(run);
    DetachJobDialog(job);
    return shown && ended;
}

}  // namespace

TEST_F(ProgressDialogTest, OnlyTheCloseBoxEndsIt)
{
    for (int templateId : {IDD_ENCRYPTING, IDD_DECRYPTING}) {
        SCOPED_TRACE(templateId);
        DialogRun run = StartDialog(templateId, ProgressDialogProc);
        HWND dialog = WaitForDialog(run);
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(dialog, progressDialog);
        EXPECT_EQ("", ItemText(dialog, IDC_PASSLABEL));
        EXPECT_EQ(0, BarPosition(dialog));
        PBRANGE range = {};
        SendDlgItemMessageA(dialog, IDC_PROGRESSBAR, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
        EXPECT_EQ(0, range.iLow);
        EXPECT_EQ(100, range.iHigh);

        Click(dialog, IDC_CANCEL);
        EXPECT_TRUE(Settle(dialog));
        EXPECT_TRUE(PressKey(dialog, VK_RETURN));
        EXPECT_TRUE(PressKey(dialog, VK_ESCAPE));
        EXPECT_TRUE(IsWindowVisible(dialog));

        PressCloseBox(dialog);
        INT_PTR result = -1;
        ASSERT_TRUE(WaitForDialogEnd(run, &result));
        EXPECT_EQ(0, result);
    }
}

TEST_F(ProgressDialogTest, JobThatEndedBeforeItsDialogStillEndsIt)
{
    Job* job = CreateJob(NewTestPath("early").c_str(), 0, 0);
    HANDLE worker = CreateThread(nullptr, 0, EncryptThreadProc, job, 0, nullptr);
    WaitForSingleObject(worker, INFINITE);
    CloseHandle(worker);

    DialogRun run = StartDialog(IDD_ENCRYPTING, ProgressDialogProc, nullptr, reinterpret_cast<LPARAM>(job));
    INT_PTR result = -1;
    EXPECT_TRUE(WaitForDialogEnd(run, &result));
    EXPECT_EQ(0, result);
    DetachJobDialog(job);
    ReleaseJob(job);
}

TEST_F(ProgressDialogTest, ClosedDialogDetachesItsJobWhichRunsOnUnseen)
{
    const std::string path = NewTestPath("unseen");
    HANDLE worker;
    Job* job = StartHeldEncryption(path, &worker);
    const Bytes original = PatternBytes(kHeldFileSize, 31);

    ASSERT_TRUE(CloseDialogWhileJobRuns(job));
    EXPECT_NE(WAIT_OBJECT_0, WaitForSingleObject(worker, 0)) << "closing the dialog must not stop the job";

    // Another progress dialog opened meanwhile never shows the detached job's progress.
    DialogRun other = StartDialog(IDD_ENCRYPTING, ProgressDialogProc);
    HWND otherDialog = WaitForDialog(other);
    ASSERT_NE(nullptr, otherDialog);
    OpenSecondPassGate();
    while (WaitForSingleObject(worker, 50) == WAIT_TIMEOUT) {
        ASSERT_EQ("", ItemText(otherDialog, IDC_PASSLABEL));
        ASSERT_EQ(0, BarPosition(otherDialog));
    }
    CloseHandle(worker);
    PressCloseBox(otherDialog);
    EXPECT_TRUE(WaitForDialogEnd(other));
    ReleaseJob(job);

    EXPECT_EQ(original, PeelLayers(ReadBytes(path), 10));
}

TEST_F(ProgressDialogTest, DetachedJobReportsItsOwnFailure)
{
    const std::string path = NewTestPath("lonely");
    HANDLE worker;
    Job* job = StartHeldEncryption(path, &worker);

    ASSERT_TRUE(CloseDialogWhileJobRuns(job));

    // The next pass finds the file read-only and stops; with no dialog left, the worker says so.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    OpenSecondPassGate();
    HWND box = WaitForMessageBox(kProgramTitle);
    ASSERT_NE(nullptr, box);
    EXPECT_NE(std::string::npos, MessageBoxText(box).find("read-only")) << MessageBoxText(box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(worker, kUiTimeoutMs));
    CloseHandle(worker);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ReleaseJob(job);
}
