/*
 * Keeps the dialog's Job pointer in its DWLP_USER slot. Initialisation stores the pointer and
 * attaches the dialog to the job, and each progress message redraws the pass label and bar. The
 * finish message or the close box draws the last state, detaches the dialog, reports any failure
 * and then ends the dialog.
 */
#include "app/progress_dialog.h"

#include "app/globals.h"
#include "engine/job.h"
#include "res/resource.h"

namespace {

Job* DialogJob(HWND dialog)
{
    return reinterpret_cast<Job*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void EndProgressDialog(HWND dialog)
{
    // With no job stored, the dialog only ends.
    if (Job* job = DialogJob(dialog)) {
        ShowJobProgress(job, dialog, IDC_PASSLABEL, IDC_PROGRESSBAR);
        DetachJobDialog(job);
        ShowJobFailure(job, dialog);
    }
    EndDialog(dialog, 0);
}

}  // namespace

INT_PTR CALLBACK ProgressDialogProc(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        progressDialog = dialog;
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        if (Job* job = DialogJob(dialog))
            AttachJobDialog(job, dialog);
        return TRUE;
    case kJobProgressMessage:
        if (Job* job = DialogJob(dialog))
            ShowJobProgress(job, dialog, IDC_PASSLABEL, IDC_PROGRESSBAR);
        return TRUE;
    case kJobFinishedMessage:
    case WM_CLOSE:
        EndProgressDialog(dialog);
        return TRUE;
    case WM_SIZE:
        return TRUE;
    default:
        return FALSE;
    }
}
