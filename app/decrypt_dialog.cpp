// The decryption settings dialog: the encryption dialog's twin, without tables or destruction mode.
#include "app/globals.h"
#include "app/settings_dialog.h"
#include "res/resource.h"

INT_PTR CALLBACK DecryptDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        passCount = 1;
        CheckDlgButton(dialog, IDC_MODEDECRYPT, BST_CHECKED);
        CheckDlgButton(dialog, IDC_PASS1, BST_CHECKED);
        return TRUE;
    case WM_COMMAND:
        HandleSettingsCommand(dialog, LOWORD(wParam), SettingsMode::Decrypt);
        return FALSE;
    case WM_CLOSE:
        EndDialog(dialog, 0);
        return TRUE;
    case WM_SIZE:
        return TRUE;
    default:
        return FALSE;
    }
}
