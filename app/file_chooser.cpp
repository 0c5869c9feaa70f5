// Shows the open-file dialog and copies a returned choice into the calling dialog's path field.
#include "app/file_chooser.h"

#include <commdlg.h>
#include <string.h>

#include "res/resource.h"

namespace {

constexpr int kChooserBufferSize = 2048;
// The dialog may fill no more than this, terminator included, so a path always fits targetPath.
constexpr DWORD kChooserMaxPath = 260;

const char kChooserFilter[] = "All files\0*.*\0"; // the literal's own NUL ends the list

} // namespace

// The record in its 76-byte form (ending at lpTemplateName); rewritten whole on every call.
OPENFILENAMEA openFileName;

int ChooseFile(HWND owner)
{
    char chosenPath[kChooserBufferSize];
    memset(chosenPath, 0, sizeof chosenPath);

    openFileName.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    openFileName.hwndOwner = owner;
    openFileName.hInstance = NULL;
    openFileName.lpstrFilter = kChooserFilter;
    openFileName.lpstrCustomFilter = NULL;
    openFileName.nMaxCustFilter = 0;
    openFileName.nFilterIndex = 0;
    openFileName.lpstrFile = chosenPath;
    openFileName.nMaxFile = kChooserMaxPath;
    openFileName.lpstrFileTitle = NULL;
    openFileName.nMaxFileTitle = kChooserMaxPath;
    // The same empty buffer as starting folder: the platform picks where the dialog opens.
    openFileName.lpstrInitialDir = chosenPath;
    openFileName.lpstrTitle = "Select the file to encrypt...";
    // No existence checks: a name for a file that does not exist yet is taken as it is.
    openFileName.Flags = OFN_HIDEREADONLY;
    openFileName.nFileOffset = 0;
    openFileName.nFileExtension = 0;
    openFileName.lpstrDefExt = ".";
    openFileName.lCustData = 0;
    openFileName.lpfnHook = NULL;
    openFileName.lpTemplateName = NULL;

    // Only a returned file counts: on failure the buffer may hold something else, such as the
    // size a too-long name needs (FNERR_BUFFERTOOSMALL) in its first bytes.
    const BOOL chosen = GetOpenFileNameA(&openFileName);

    if (chosen && lstrcmpA(chosenPath, "") != 0) {
        SetDlgItemTextA(owner, IDC_FILEPATH, chosenPath);
    }
    return 0;
}
