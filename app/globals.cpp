/*
 * Storage for the shared settings: passCount starts at 1, everything else zeroed.
 */
#include "app/globals.h"

HINSTANCE appInstance;
char targetPath[kPathBufferSize];
int passCount = 1;
int destructionMode;
HWND progressDialog;
int encryptDialogInitCount;

