// What the encryption and the decryption settings dialogs share, and the order in which the
// program runs them.
#pragma once

#include <windows.h>

enum class SettingsMode { Encrypt, Decrypt };

// The settings dialog to run after the current one ends: IDD_ENCRYPT, IDD_DECRYPT, or 0 to end
// the program. A mode switch ends one dialog and names the other here, so that any number of
// switches runs the dialogs one after another rather than one inside the other.
extern int nextSettingsDialog;

// The messages both dialogs handle alike (all but WM_INITDIALOG); mode says which dialog asks.
INT_PTR HandleSettingsMessage(HWND dialog, UINT message, WPARAM wParam, SettingsMode mode);

INT_PTR CALLBACK EncryptDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DecryptDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the settings dialogs, the encryption dialog first, until the user ends one; then waits
// for any job still running. Returns 0, or -1 when a dialog could not be created.
int RunSettingsDialogs();
