// The procedure of both progress dialogs ("Encrypting..." and "Decrypting...").
#pragma once

#include <windows.h>

// Opened with the job (a Job*) as its initialisation value; shows what the job's worker
// publishes and ends when the job does. Cancel, Enter and Esc do nothing; the close box ends
// the dialog but not the job.
INT_PTR CALLBACK ProgressDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
