// The commands the two settings dialogs share: strength, custom count, file choice, job start,
// exit, the About box and the mode switch.
#include "app/about_dialog.h"
#include "app/file_chooser.h"
#include "app/globals.h"
#include "app/job_start.h"
#include "app/pass_count.h"
#include "app/settings_dialog.h"
#include "engine/job.h"
#include "res/resource.h"

#include <initializer_list>

int nextSettingsDialog;

namespace {

void EnableItem(HWND dialog, int item, BOOL enable)
{
    EnableWindow(GetDlgItem(dialog, item), enable);
}

// The count field (and, in the encryption dialog, its label) is usable only while the custom box
// is checked.
void EnableCustomCount(HWND dialog, SettingsMode mode, BOOL enable)
{
    EnableItem(dialog, IDC_CUSTOMCOUNT, enable);
    if (mode == SettingsMode::Encrypt)
        EnableItem(dialog, IDC_CUSTOMLABEL, enable);
}

// The platform has already checked the radio. Choosing it ends a custom count, so that the
// strength shown is the one that runs.
void OnStrength(HWND dialog, unsigned command, SettingsMode mode)
{
    switch (command) {
    case IDC_PASS1: passCount = 1; break;
    case IDC_PASS2: passCount = 2; break;
    case IDC_PASS4: passCount = 4; break;
    case IDC_PASS10: passCount = 10; break;
    }
    CheckDlgButton(dialog, IDC_CUSTOM, BST_UNCHECKED);
    EnableCustomCount(dialog, mode, FALSE);
}

void OnCustom(HWND dialog, SettingsMode mode)
{
    const bool checked = IsDlgButtonChecked(dialog, IDC_CUSTOM) == BST_CHECKED;
    EnableCustomCount(dialog, mode, checked);
    if (checked) {
        for (int radio : {IDC_PASS1, IDC_PASS2, IDC_PASS4, IDC_PASS10})
            CheckDlgButton(dialog, radio, BST_UNCHECKED);
        SetFocus(GetDlgItem(dialog, IDC_CUSTOMCOUNT));
    } else {
        // CheckDlgButton alone would leave any other checked radio of the group checked too.
        CheckRadioButton(dialog, IDC_PASS1, IDC_PASS10, IDC_PASS1);
        passCount = 1;
    }
}

// Says what the custom field must hold; the dialog stays as it was.
void ShowCountMessage(HWND dialog)
{
    char message[128];
    wsprintfA(message, "Enter a custom number of passes from 1 to %d.", kMaxPassCount);
    MessageBoxA(dialog, message, kProgramTitle, MB_OK | MB_ICONERROR);
}

void OnStart(HWND dialog, SettingsMode mode)
{
    const bool encrypting = mode == SettingsMode::Encrypt;
    GetDlgItemTextA(dialog, IDC_FILEPATH, targetPath, kPathBufferSize);
    if (lstrcmpA(targetPath, "") == 0) {
        MessageBoxA(dialog,
                    encrypting ? "You did not select a file to encrypt." : "You did not select a file to decrypt.",
                    kProgramTitle, MB_OK | MB_ICONERROR);
        return;
    }
    if (IsDlgButtonChecked(dialog, IDC_CUSTOM) == BST_CHECKED) {
        char text[kPathBufferSize];
        // A text cut to the buffer could hide trailing junk, so one that does not fit is no count.
        const bool fits = GetWindowTextLengthA(GetDlgItem(dialog, IDC_CUSTOMCOUNT)) < kPathBufferSize;
        GetDlgItemTextA(dialog, IDC_CUSTOMCOUNT, text, sizeof text);
        // No job for a count that is not one: a job of no passes would still delete the file in
        // destruction mode, and look like success.
        if (!fits || !ReadPassCount(text, &passCount)) {
            ShowCountMessage(dialog);
            return;
        }
    }
    StartJob(dialog, encrypting);
}

void OnModeSwitch(HWND dialog, SettingsMode mode)
{
    nextSettingsDialog = mode == SettingsMode::Encrypt ? IDD_DECRYPT : IDD_ENCRYPT;
    EndDialog(dialog, 0);
}

}  // namespace

static void HandleSettingsCommand(HWND dialog, unsigned command, SettingsMode mode)
{
    switch (command) {
    case IDC_BROWSE:
        ChooseFile(dialog);
        break;
    case IDC_PASS1:
    case IDC_PASS2:
    case IDC_PASS4:
    case IDC_PASS10:
        OnStrength(dialog, command, mode);
        break;
    case IDC_CUSTOM:
        OnCustom(dialog, mode);
        break;
    case IDC_DESTRUCTIONMODE:
        if (mode == SettingsMode::Encrypt)
            destructionMode = IsDlgButtonChecked(dialog, IDC_DESTRUCTIONMODE) == BST_CHECKED ? 1 : 0;
        break;
    case IDC_START:
        OnStart(dialog, mode);
        break;
    case IDC_EXIT:
        SendMessageA(dialog, WM_CLOSE, 0, 0);
        break;
    case IDC_MODEDECRYPT:
        if (mode == SettingsMode::Encrypt)
            OnModeSwitch(dialog, mode);
        break;
    case IDC_MODEENCRYPT:
        if (mode == SettingsMode::Decrypt)
            OnModeSwitch(dialog, mode);
        break;
    case IDM_ABOUT:
        DialogBoxParamA(appInstance, MAKEINTRESOURCEA(IDD_ABOUT), dialog, AboutDialogProc, 0);
        break;
    }
}

INT_PTR HandleSettingsMessage(HWND dialog, UINT message, WPARAM wParam, SettingsMode mode)
{
    switch (message) {
    case WM_COMMAND:
        HandleSettingsCommand(dialog, LOWORD(wParam), mode);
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

int RunSettingsDialogs()
{
    int result = 0;
    nextSettingsDialog = IDD_ENCRYPT;
    while (nextSettingsDialog != 0) {
        const int current = nextSettingsDialog;
        nextSettingsDialog = 0;
        DLGPROC procedure = current == IDD_ENCRYPT ? EncryptDialogProc : DecryptDialogProc;
        if (DialogBoxParamA(appInstance, MAKEINTRESOURCEA(current), nullptr, procedure, 0) == -1) {
            result = -1;
            break;
        }
    }
    // A job whose progress dialog the user closed may still be rewriting its file.
    WaitForRunningJobs();
    return result;
}
