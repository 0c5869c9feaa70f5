// The About box: fixed texts from its template and one way out.
#include "app/about_dialog.h"

#include "res/resource.h"

namespace {

void OnAboutOk(HWND dialog)
{
    // Every way out goes through WM_CLOSE, so the box ends in one place.
    SendMessageA(dialog, WM_CLOSE, 0, 0);
}

} // namespace

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        EndDialog(dialog, 0);
        return TRUE;
    case WM_SIZE:
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_ABOUTOK:
            OnAboutOk(dialog);
            break;
        default: // IDCANCEL included: Esc leaves the box open
            break;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
