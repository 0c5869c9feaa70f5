/*
 * Keeps the record that a job's worker thread and its dialog's thread share. The worker stores
 * progress in atomics and posts one progress message, then posts no more until the dialog's
 * ShowJobProgress clears notificationPending. Under the link critical section, the finished,
 * dialogClosed and failureReported flags let at most one of FinishJob and ShowJobFailure show the
 * failure. The second ReleaseJob frees the record.
 */
#include "engine/job.h"

#include <commctrl.h>

#include <cstring>

const char kProgramTitle[] = "Velmora 1.0 Beta";

Job* CreateJob(const char* path, int passCount, int destructionMode)
{
    Job* job = new Job();
    lstrcpynA(job->targetPath, path, kJobPathSize);
    job->passCount = passCount;
    job->destructionMode = destructionMode;
    job->passNumber = 0;
    job->barPosition = 0;
    job->failure[0] = '\0';
    InitializeCriticalSection(&job->link);
    job->finished = false;
    job->dialog = nullptr;
    job->dialogClosed = false;
    job->notificationPending = false;
    job->failureReported = false;
    job->shownPass = 0;
    job->shownBar = 0;
    job->observer = nullptr;
    job->targetReleased = nullptr;
    job->references = 2;
    return job;
}

void ReleaseJob(Job* job)
{
    // fetch_sub returns the count from before the decrement, so only the call that takes it from 1
    // to 0 frees the record: starting at 2, the first release leaves 1 and the second deletes.
    if (job->references.fetch_sub(1) == 1) {
        DeleteCriticalSection(&job->link);
        delete job;
    }
}

void PublishJobProgress(Job* job, int passNumber, int barPosition)
{
    // The observer sees every call, repeated values included; only the posting below is skipped
    // for them.
    if (job->observer)
        job->observer(job, passNumber, barPosition);
    if (job->passNumber.load() == passNumber && job->barPosition.load() == barPosition)
        return;
    job->passNumber = passNumber;
    job->barPosition = barPosition;

    EnterCriticalSection(&job->link);
    // The values are stored before the flag is tested, so a dialog that has just cleared it either
    // reads them or is posted again; a failed post leaves the flag false, and the next change
    // tries again.
    if (job->dialog && !job->notificationPending)
        job->notificationPending = PostMessageA(job->dialog, kJobProgressMessage, 0, 0) != FALSE;
    LeaveCriticalSection(&job->link);
}

void FinishJob(Job* job)
{
    EnterCriticalSection(&job->link);
    job->finished = true;
    if (job->dialog)
        PostMessageA(job->dialog, kJobFinishedMessage, 0, 0);
    bool workerReports = job->dialogClosed && !job->failureReported;
    if (workerReports)
        job->failureReported = true;
    LeaveCriticalSection(&job->link);

    // With no dialog left to own it, the message stands on its own.
    if (workerReports && job->failure[0])
        MessageBoxA(nullptr, job->failure, kProgramTitle, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

void AttachJobDialog(Job* job, HWND dialog)
{
    EnterCriticalSection(&job->link);
    job->dialog = dialog;
    // Posted at once so that progress published before the dialog existed gets drawn.
    job->notificationPending = PostMessageA(dialog, kJobProgressMessage, 0, 0) != FALSE;
    // A job that ended before its dialog existed could not ask it to end.
    if (job->finished)
        PostMessageA(dialog, kJobFinishedMessage, 0, 0);
    LeaveCriticalSection(&job->link);
}

void DetachJobDialog(Job* job)
{
    EnterCriticalSection(&job->link);
    job->dialog = nullptr;
    job->dialogClosed = true;
    job->notificationPending = false;
    LeaveCriticalSection(&job->link);
}

void ShowJobProgress(Job* job, HWND dialog, int labelControl, int barControl)
{
    EnterCriticalSection(&job->link);
    // Cleared before the values are read, so any publication after this point posts anew and no
    // change is missed.
    job->notificationPending = false;
    LeaveCriticalSection(&job->link);

    int pass = job->passNumber;
    if (pass != job->shownPass) {
        char label[64];
        wsprintfA(label, "Pass %d of %d", pass, job->passCount);
        SetDlgItemTextA(dialog, labelControl, label);
        job->shownPass = pass;
    }
    int bar = job->barPosition;
    if (bar != job->shownBar) {
        SendDlgItemMessageA(dialog, barControl, PBM_SETPOS, static_cast<WPARAM>(bar), 0);
        job->shownBar = bar;
    }
}

void ShowJobFailure(Job* job, HWND dialog)
{
    EnterCriticalSection(&job->link);
    bool dialogReports = job->finished && !job->failureReported;
    if (dialogReports)
        job->failureReported = true;
    LeaveCriticalSection(&job->link);

    if (dialogReports && job->failure[0])
        MessageBoxA(dialog, job->failure, kProgramTitle, MB_OK | MB_ICONERROR);
}
