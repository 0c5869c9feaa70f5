/*
 * Runs a worker job on a thread of its own while the real progress dialog runs modally on the
 * calling thread. The worker's progress and target-release reports reach the JobOutcome registered
 * for that job in a shared map. That map entry is added before the hooks are set and erased only
 * after the worker has ended. A watcher thread answers failure message boxes on the dialog's
 * thread. The dialog procedure copies the final label and bar when the job ends the dialog.
 */
#include "tests/workers/job_runner.h"

#include "app/progress_dialog.h"
#include "engine/job.h"
#include "engine/workers.h"
#include "res/resource.h"
#include "tests/engine/filled_tables.h"
#include "tests/support/ui_driver.h"

#include <commctrl.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Guards the map only. Each outcome belongs to RunRecordedJob's frame and is touched by one thread
// at a time.
std::mutex recordsLock;
std::map<const Job*, JobOutcome*> records;

JobOutcome* OutcomeOf(const Job* job)
{
    std::lock_guard<std::mutex> hold(recordsLock);
    return records[job];
}

// Only the job's worker touches its outcome until the job ends. The hooks run unlocked, so that
// jobs running side by side never wait for each other here.
void Record(const Job* job, int passNumber, int barPosition)
{
    JobOutcome* outcome = OutcomeOf(job);
    std::pair<int, int> entry(passNumber, barPosition);
    // A pass change is found against the last recorded pair, so onPassStart fires once per pass.
    // Example: reports (1,0),(1,0),(1,5),(2,0) record (1,0),(1,5),(2,0), and onPassStart runs for
    // passes 1 and 2.
    bool newPass = outcome->published.empty() || outcome->published.back().first != passNumber;
    // Only a repeat of the immediately preceding pair is dropped.
    if (outcome->published.empty() || outcome->published.back() != entry)
        outcome->published.push_back(entry);
    if (newPass && outcome->onPassStart)
        outcome->onPassStart(passNumber);
    if (outcome->onProgress)
        outcome->onProgress(passNumber, barPosition);
}

void RecordTargetReleased(const Job* job, int passNumber)
{
    JobOutcome* outcome = OutcomeOf(job);
    if (outcome->onTargetReleased)
        outcome->onTargetReleased(passNumber);
}

// Reads the dialog's controls as the job ends it, after the final update.
INT_PTR CALLBACK RecordingProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // On WM_INITDIALOG, lParam is the job. Its outcome is kept as a window property, so later
    // messages reach it without the map.
    if (message == WM_INITDIALOG)
        SetPropA(dialog, "outcome", records[reinterpret_cast<Job*>(lParam)]);
    if (message != kJobFinishedMessage)
        return ProgressDialogProc(dialog, message, wParam, lParam);

    JobOutcome* outcome = static_cast<JobOutcome*>(GetPropA(dialog, "outcome"));
    // The final update comes first, then any failure message, then the end.
    Job* job = reinterpret_cast<Job*>(GetWindowLongPtrA(dialog, DWLP_USER));
    // Forces a last update before the label and bar are read, so they show the job's final state
    // rather than the last timed refresh.
    ShowJobProgress(job, dialog, IDC_PASSLABEL, IDC_PROGRESSBAR);
    char label[128] = "";
    GetDlgItemTextA(dialog, IDC_PASSLABEL, label, sizeof label);
    outcome->finalLabel = label;
    outcome->finalBar = static_cast<int>(SendDlgItemMessageA(dialog, IDC_PROGRESSBAR, PBM_GETPOS, 0, 0));
    INT_PTR result = ProgressDialogProc(dialog, message, wParam, lParam);
    RemovePropA(dialog, "outcome");
    return result;
}

// Answers the failure message boxes that a job shows on the dialog's thread, keeping their text.
// The dialog cannot end while a box is up, and nothing else answers one, so no box goes unseen.
void DismissMessageBoxes(std::atomic<bool>* stop, std::string* text, DWORD uiThread)
{
    while (!*stop) {
        // Only boxes in this process, on the dialog's thread and titled with the program's title,
        // count.
        HWND box = FindShownMessageBox(GetCurrentProcessId(), uiThread, kProgramTitle);
        if (!box) {
            Sleep(20);
            continue;
        }
        *text += MessageBoxText(box);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        // Waiting until the box is gone keeps one box from being read twice.
        WaitForWindowGone(box);
    }
}

// Runs the job; outcome comes with the hooks set and is filled in.
JobOutcome RunRecordedJob(PassDirection direction, const std::string& path, int passCount, int destructionMode,
                          JobOutcome outcome)
{
    Job* job = CreateJob(path.c_str(), passCount, destructionMode);
    {
        std::lock_guard<std::mutex> hold(recordsLock);
        // Registered before the hooks are set, so the very first report finds its outcome.
        records[job] = &outcome;
    }
    job->observer = Record;
    job->targetReleased = RecordTargetReleased;

    std::atomic<bool> stop(false);
    // The watcher appends to outcome.message, which is read only after the join below.
    std::thread watcher(DismissMessageBoxes, &stop, &outcome.message, GetCurrentThreadId());

    const bool encrypting = direction == PassDirection::Encrypt;
    HANDLE worker = CreateThread(nullptr, 0, encrypting ? EncryptThreadProc : DecryptThreadProc, job, 0, nullptr);
    // Blocks until the dialog ends, while the worker keeps reporting to it.
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(encrypting ? IDD_ENCRYPTING : IDD_DECRYPTING),
                    nullptr, RecordingProgressProc, reinterpret_cast<LPARAM>(job));
    WaitForSingleObject(worker, INFINITE);
    CloseHandle(worker);

    // The watcher stops only after the worker has ended, so every box shown during the job has
    // already been answered.
    stop = true;
    watcher.join();
    {
        std::lock_guard<std::mutex> hold(recordsLock);
        records.erase(job);
    }
    // The dialog is detached from the job before the job is released.
    DetachJobDialog(job);
    ReleaseJob(job);
    return outcome;
}

}  // namespace

JobOutcome RunJob(PassDirection direction, const std::string& path, int passCount, int destructionMode,
                  std::function<void(int passNumber)> onPassStart)
{
    JobOutcome outcome;
    outcome.onPassStart = onPassStart;
    return RunRecordedJob(direction, path, passCount, destructionMode, outcome);
}

// This overload leaves onPassStart empty; the other overload sets only onPassStart.
JobOutcome RunJob(PassDirection direction, const std::string& path, int passCount, int destructionMode,
                  const PassHooks& hooks)
{
    JobOutcome outcome;
    outcome.onProgress = hooks.onProgress;
    outcome.onTargetReleased = hooks.onTargetReleased;
    return RunRecordedJob(direction, path, passCount, destructionMode, outcome);
}

void JobTest::SetUpTestSuite()
{
    FillTables();
    InitDialogClasses();
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::vector<std::string> PublishedLabels(const JobOutcome& outcome, int passCount)
{
    std::vector<std::string> labels;
    for (const auto& entry : outcome.published) {
        char label[64];
        // Labels use the passCount given here, not the job's own. Example: (1,0),(1,50),(2,0) with
        // passCount 2 gives "Pass 1 of 2", "Pass 2 of 2".
        wsprintfA(label, "Pass %d of %d", entry.first, passCount);
        if (labels.empty() || labels.back() != label)
            labels.push_back(label);
    }
    return labels;
}

std::vector<int> PublishedBars(const JobOutcome& outcome)
{
    std::vector<int> bars;
    for (const auto& entry : outcome.published)
        if (bars.empty() || bars.back() != entry.second)
            bars.push_back(entry.second);
    return bars;
}
