// The encryption settings dialog: the first window of every run, which also fills the tables.
#include "app/globals.h"
#include "app/settings_dialog.h"
#include "res/resource.h"
#include "tables/substitution_tables.h"

INT_PTR CALLBACK EncryptDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        if (++encryptDialogInitCount == 1) {
            BuildForwardTable(forwardTable);
            BuildInverseTable(inverseTable);
        }
        passCount = 1;
        destructionMode = 0;
        CheckDlgButton(dialog, IDC_MODEENCRYPT, BST_CHECKED);
        CheckDlgButton(dialog, IDC_PASS1, BST_CHECKED);
        return TRUE;
    }
    return HandleSettingsMessage(dialog, message, wParam, SettingsMode::Encrypt);
}
