// The process-wide settings that the dialogs keep and a job start hands to its worker.
#pragma once

#include <windows.h>

constexpr int kPathBufferSize = 2048;

extern HINSTANCE appInstance;            // the module, recorded by WinMain
extern char targetPath[kPathBufferSize]; // the path of the last job start
extern int passCount;                    // passes for the next job; below 1 runs none
extern int destructionMode;              // 1: delete the file after encrypting it
extern HWND progressDialog;              // the progress dialog opened last
extern int encryptDialogInitCount;       // initialisations of the encryption settings dialog
