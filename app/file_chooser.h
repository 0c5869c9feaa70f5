// The one way a settings dialog's path field gets a path: the standard open-file dialog.
#pragma once

#include <windows.h>

// Lets the user pick a file over owner and puts its full path into owner's IDC_FILEPATH;
// a cancelled or failed choice leaves the field as it was. Always returns 0.
int ChooseFile(HWND owner);
