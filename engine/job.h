// One encryption or decryption job: the settings it was started with, the progress its worker
// publishes, and the link to the progress dialog that shows it.
//
// The worker reads only this record, never the dialogs' globals, so nothing the user changes
// after the start reaches a running job. It never waits for the screen: it stores its latest
// pass and bar position here and posts at most one notification at a time; the dialog reads
// the latest values on its own thread. A dialog closed by the user detaches, and the job's
// later updates go nowhere.
#pragma once

#include <windows.h>

#include <atomic>

constexpr int kJobPathSize = 2048;
constexpr int kJobFailureSize = 4096;

// Posted to the job's dialog: newer progress values are waiting to be shown.
constexpr UINT kJobProgressMessage = WM_APP + 1;
// Posted to the job's dialog: the job has ended and the dialog should end too.
constexpr UINT kJobFinishedMessage = WM_APP + 2;

// The caption of every window and message box of the program.
extern const char kProgramTitle[];

struct Job;
// Called by the worker at every publication, for tests that check progress value by value.
typedef void (*JobObserver)(const Job* job, int passNumber, int barPosition);
// Called by the worker once a pass has closed the target and before it checks that the target is
// still the file it read, for tests that change the file at that moment.
typedef void (*JobPassObserver)(const Job* job, int passNumber);

struct Job {
    char targetPath[kJobPathSize];
    int passCount;
    int destructionMode;

    std::atomic<int> passNumber;  // the pass the label shows, 1-based; 0 before the first
    std::atomic<int> barPosition;
    char failure[kJobFailureSize];  // set before the job finishes; empty when it completed

    CRITICAL_SECTION link;  // guards the fields up to failureReported
    bool finished;
    HWND dialog;            // the attached dialog; none before it opens and after it closes
    bool dialogClosed;
    bool notificationPending;
    bool failureReported;   // the failure, if any, has been shown by the dialog or the worker

    // Touched by the dialog's thread only.
    int shownPass;
    int shownBar;

    JobObserver observer;
    JobPassObserver targetReleased;
    std::atomic<int> references;
};

// A job for the worker and its dialog, with one reference for each.
Job* CreateJob(const char* path, int passCount, int destructionMode);
void ReleaseJob(Job* job);

// Worker side.
void PublishJobProgress(Job* job, int passNumber, int barPosition);
// Ends the job. The dialog is asked to end and to show any failure; once the dialog has
// closed, the worker shows the failure itself.
void FinishJob(Job* job);

// Dialog side, on the dialog's own thread.
void AttachJobDialog(Job* job, HWND dialog);
// The dialog has closed: from now on a finishing worker reports its failure itself.
void DetachJobDialog(Job* job);
// Shows the latest published label and bar position where they changed.
void ShowJobProgress(Job* job, HWND dialog, int labelControl, int barControl);
// Once the job has finished, shows its failure, if any and if nobody has, owned by the window.
void ShowJobFailure(Job* job, HWND dialog);
