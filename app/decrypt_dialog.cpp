// The decryption settings dialog: the encryption dialog's twin, without tables or destruction mode.
#include "app/globals.h"
#include "app/settings_dialog.h"
#include "res/resource.h"

INT_PTR CALLBACK DecryptDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        passCount = 1;
        CheckDlgButton(dialog, IDC_MODEDECRYPT, BST_CHECKED);
        CheckDlgButton(dialog, IDC_PASS1, BST_CHECKED);
        return TRUE;
    }
    return HandleSettingsMessage(dialog, message, wParam, SettingsMode::Decrypt);
}
