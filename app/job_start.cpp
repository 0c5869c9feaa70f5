#include "app/job_start.h"

#include "app/globals.h"
#include "app/progress_dialog.h"
#include "engine/job.h"
#include "engine/workers.h"
#include "res/resource.h"

#include <vector>

namespace {

// Workers still to be waited for; touched on the user-interface thread only.
std::vector<HANDLE> runningWorkers;

void ForgetEndedWorkers()
{
    for (std::size_t i = 0; i < runningWorkers.size();) {
        if (WaitForSingleObject(runningWorkers[i], 0) == WAIT_OBJECT_0) {
            CloseHandle(runningWorkers[i]);
            runningWorkers.erase(runningWorkers.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace

void StartJob(HWND owner, bool encrypting)
{
    ForgetEndedWorkers();
    // The job takes its own copy of the settings: nothing the dialogs change later reaches it.
    Job* job = CreateJob(targetPath, passCount, destructionMode);
    HANDLE worker = CreateThread(nullptr, 0, encrypting ? EncryptThreadProc : DecryptThreadProc, job, 0, nullptr);
    if (worker)
        runningWorkers.push_back(worker);
    else
        ReleaseJob(job);  // the worker's share

    DialogBoxParamA(appInstance, MAKEINTRESOURCEA(encrypting ? IDD_ENCRYPTING : IDD_DECRYPTING), owner,
                    ProgressDialogProc, reinterpret_cast<LPARAM>(job));
    DetachJobDialog(job);
    ShowJobFailure(job, owner);
    ReleaseJob(job);
}

void WaitForRunningJobs()
{
    for (HANDLE worker : runningWorkers) {
        WaitForSingleObject(worker, INFINITE);
        CloseHandle(worker);
    }
    runningWorkers.clear();
}
