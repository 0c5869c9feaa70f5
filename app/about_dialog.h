// The About box's dialog procedure (IDD_ABOUT).
#pragma once

#include <windows.h>

// Closes the box on "&OK", Enter and the close box, always with 0; Esc does nothing.
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
