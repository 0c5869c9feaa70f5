// The program entry: no main window, only the settings dialogs one after another.
#include "app/globals.h"
#include "app/settings_dialog.h"

#include <commctrl.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    appInstance = instance;
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    return RunSettingsDialogs();
}
