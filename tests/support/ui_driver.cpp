// Window-message driving of real dialogs; see ui_driver.h.
#include "tests/support/ui_driver.h"

#include <commctrl.h>

#include <atomic>

namespace {

constexpr DWORD kPollMs = 20;

// File dialog controls: the file-name combo box or edit field, and the file-type list.
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;
constexpr int kFileTypeList = 0x470;
// A message box's text control.
constexpr int kMessageBoxText = 0xFFFF;

// Settle posts a numbered marker; the UI threads' message hook records the highest number that
// their loop has fetched, and posted messages are fetched in order.
std::atomic<LONG> nextSyncToken{0};
std::atomic<LONG> fetchedSyncToken{0};

UINT SyncMessage()
{
    // Registered once, on first use; every thread of the process gets the same number, so the hook
    // on a dialog thread recognises what Settle posts.
    static const UINT message = RegisterWindowMessageA("VelmoraUiDriverSync");
    return message;
}

LRESULT CALLBACK SyncHook(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && message->message == SyncMessage()) {
        LONG token = static_cast<LONG>(message->wParam);
        LONG seen = fetchedSyncToken.load();
        // On failure compare_exchange_weak reloads seen, so the loop ends when the swap succeeds
        // or when another thread has already stored a token at least as high; with seen 8 and
        // token 7 nothing is written.
        while (seen < token && !fetchedSyncToken.compare_exchange_weak(seen, token)) {
        }
    }
    // Every message, the marker included, goes on unchanged to the dialog's loop.
    return CallNextHookEx(NULL, code, wParam, lParam);
}

// Heap-allocated by StartDialog and owned by DialogThread from then on.
struct DialogStart {
    int templateId;
    DLGPROC proc;
    HWND owner;
    LPARAM param;
};

DWORD WINAPI DialogThread(LPVOID argument)
{
    DialogStart start = *static_cast<DialogStart*>(argument);
    delete static_cast<DialogStart*>(argument);
    // The hook is set on this thread before the dialog exists, so every message its modal loop
    // fetches passes SyncHook; Settle works only for threads started this way.
    HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, SyncHook, NULL, GetCurrentThreadId());
    INT_PTR result = DialogBoxParamA(GetModuleHandleA(NULL), MAKEINTRESOURCEA(start.templateId),
                                     start.owner, start.proc, start.param);
    UnhookWindowsHookEx(hook);
    // DialogBoxParamA returns only once the dialog has ended; its result becomes the exit code
    // that WaitForDialogEnd reads.
    return static_cast<DWORD>(result);
}

// The text the system keeps for a window (a caption, a static's text), read without a message.
// Searches run on a test thread while the windows' own threads may be busy or blocked; a
// WM_GETTEXT sent to such a thread would wait for it, and a thread that waits for the search in
// turn would never answer.
std::string StoredText(HWND window)
{
    WCHAR wide[4096];
    int length = InternalGetWindowText(window, wide, 4096);
    // Twice the wide buffer, so a double-byte ANSI code page still fits; one byte is kept for the
    // terminator.
    char text[4096 * 2] = "";
    if (length > 0) {
        length = WideCharToMultiByte(CP_ACP, 0, wide, length, text, sizeof text - 1, NULL, NULL);
        // The length is given rather than -1, so the converted text has no terminator of its own;
        // a failed conversion returns 0 and leaves the string empty.
        text[length > 0 ? length : 0] = '\0';
    }
    return text;
}

struct TopLevelSearch {
    const char* className;
    const char* caption;
    DWORD threadId;
    HWND owner;
    bool matchOwner;
    HWND found;
};

// EnumWindows callback: a null className or caption, a zero threadId or a false matchOwner leaves
// that test out, and returning FALSE at the first match stops the enumeration with found set.
BOOL CALLBACK MatchTopLevel(HWND window, LPARAM lParam)
{
    TopLevelSearch* search = reinterpret_cast<TopLevelSearch*>(lParam);
    if (!IsWindowVisible(window)) {
        return TRUE;
    }
    if (search->threadId != 0 && GetWindowThreadProcessId(window, NULL) != search->threadId) {
        return TRUE;
    }
    if (search->className != nullptr && ClassName(window) != search->className) {
        return TRUE;
    }
    if (search->caption != nullptr && StoredText(window) != search->caption) {
        return TRUE;
    }
    // With matchOwner set, a NULL owner matches only windows that have no owner.
    if (search->matchOwner && GetWindow(window, GW_OWNER) != search->owner) {
        return TRUE;
    }
    search->found = window;
    return FALSE;
}

HWND FileNameBox(HWND fileDialog)
{
    HWND box = GetDlgItem(fileDialog, kFileNameCombo);
    return box != NULL ? box : GetDlgItem(fileDialog, kFileNameEdit);
}

struct MessageBoxSearch {
    DWORD processId;
    DWORD threadId;
    const char* caption;
    HWND found;
};

BOOL CALLBACK MatchMessageBox(HWND window, LPARAM lParam)
{
    MessageBoxSearch* search = reinterpret_cast<MessageBoxSearch*>(lParam);
    DWORD processId = 0;
    DWORD threadId = GetWindowThreadProcessId(window, &processId);
    // Windows of other processes never match; a zero threadId accepts any thread of the process.
    if (processId != search->processId || (search->threadId != 0 && threadId != search->threadId)) {
        return TRUE;
    }
    if (!IsWindowVisible(window) || ClassName(window) != "#32770") {
        return TRUE;
    }
    if (search->caption != nullptr && StoredText(window) != search->caption) {
        return TRUE;
    }
    // A message box: its text control and at least one of its standard buttons.
    HWND text = GetDlgItem(window, kMessageBoxText);
    bool hasButton = GetDlgItem(window, IDOK) != NULL || GetDlgItem(window, IDCANCEL) != NULL;
    if (text == NULL || !hasButton || StoredText(text).empty()) {
        return TRUE;
    }
    search->found = window;
    return FALSE;
}

} // namespace

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    for (DWORD waited = 0; waited < timeoutMs; waited += kPollMs) {
        if (done()) {
            return true;
        }
        Sleep(kPollMs);
    }
    // One check after the limit, so a condition that turns true during the last sleep still
    // counts; with a timeout of 0 this is the only check.
    return done();
}

void InitDialogClasses()
{
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
}

DialogRun StartDialog(int templateId, DLGPROC proc, HWND owner, LPARAM param)
{
    // CreateThread returns NULL on failure, which leaves run.thread NULL and makes
    // WaitForDialogEnd return false at once.
    DialogRun run = {NULL, 0, owner};
    run.thread = CreateThread(NULL, 0, DialogThread, new DialogStart{templateId, proc, owner, param}, 0,
                              &run.threadId);
    return run;
}

HWND WaitForDialog(const DialogRun& run)
{
    // Dialog class, any caption, the run's thread and exactly the run's owner, so with no owner
    // only an unowned dialog matches.
    TopLevelSearch search = {"#32770", nullptr, run.threadId, run.owner, true, NULL};
    WaitUntil([&] {
        EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
        return search.found != NULL;
    });
    return search.found;
}

bool WaitForDialogEnd(DialogRun& run, INT_PTR* result)
{
    if (run.thread == NULL || WaitForSingleObject(run.thread, kUiTimeoutMs) != WAIT_OBJECT_0) {
        return false;
    }
    DWORD exitCode = 0;
    GetExitCodeThread(run.thread, &exitCode);
    // Closed and cleared, so a second call returns false instead of waiting on a closed handle.
    CloseHandle(run.thread);
    run.thread = NULL;
    if (result != nullptr) {
        *result = static_cast<INT_PTR>(exitCode);
    }
    return true;
}

HWND FindTopLevel(const char* className, const char* caption, DWORD threadId)
{
    TopLevelSearch search = {className, caption, threadId, NULL, false, NULL};
    EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForTopLevel(const char* className, const char* caption, DWORD threadId)
{
    HWND found = NULL;
    WaitUntil([&] { return (found = FindTopLevel(className, caption, threadId)) != NULL; });
    return found;
}

bool WaitForWindowGone(HWND window)
{
    return WaitUntil([&] { return !IsWindow(window); });
}

bool Settle(HWND window)
{
    // A fresh token per call, process-wide, so each Settle waits for its own marker; the marker
    // goes behind everything already posted, and the hook sees it only after all of those have
    // been fetched.
    LONG token = ++nextSyncToken;
    if (!PostMessageA(window, SyncMessage(), static_cast<WPARAM>(token), 0)) {
        return false;
    }
    // Also stops once the window is destroyed, since a marker posted to a closed dialog may never
    // be fetched.
    WaitUntil([&] { return fetchedSyncToken.load() >= token || !IsWindow(window); });
    return fetchedSyncToken.load() >= token && IsWindow(window);
}

void Click(HWND dialog, int id)
{
    // Sent, so this returns only after the button has handled the click and notified the dialog.
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void PostClick(HWND dialog, int id)
{
    PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void PostCommand(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void SetItemText(HWND dialog, int id, const char* text)
{
    SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void TypeChar(HWND control, char c)
{
    // Repeat count 1 in lParam; the cast through unsigned char keeps bytes above 127 from
    // sign-extending into a huge WPARAM.
    SendMessageA(control, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
}

void FocusItem(HWND dialog, int id)
{
    // lParam TRUE makes wParam a control handle rather than a next/previous flag.
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
}

bool PressKey(HWND dialog, UINT virtualKey)
{
    HWND target = FocusedWindow(dialog);
    if (target == NULL) {
        target = dialog;
    }
    UINT scanCode = MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
    // Bits 0-15 hold repeat count 1, bits 16-23 the scan code.
    LPARAM down = 1 | (static_cast<LPARAM>(scanCode) << 16);
    // Bit 30 (key was down) and bit 31 (being released), as a real key-up carries.
    LPARAM up = down | (1 << 30) | (1u << 31);
    PostMessageA(target, WM_KEYDOWN, virtualKey, down);
    PostMessageA(target, WM_KEYUP, virtualKey, up);
    return Settle(dialog);
}

void PressCloseBox(HWND window)
{
    SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

std::string WindowText(HWND window)
{
    char text[4096] = "";
    // Unlike StoredText, this sends WM_GETTEXT to a window of another thread, so that thread must
    // be answering messages; text beyond 4095 characters is cut.
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ItemText(HWND dialog, int id)
{
    return WindowText(GetDlgItem(dialog, id));
}

std::string ClassName(HWND window)
{
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

DWORD WindowStyle(HWND window)
{
    return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
}

LRESULT CheckState(HWND dialog, int id)
{
    return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0);
}

HWND FocusedWindow(HWND window)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    // Read from the thread's GUI state without a message; NULL also when the call fails.
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, NULL), &info)) {
        return NULL;
    }
    return info.hwndFocus;
}

std::vector<HWND> ChildWindows(HWND dialog)
{
    std::vector<HWND> children;
    // Only direct children: GW_HWNDNEXT walks the first child's siblings, not their children.
    for (HWND child = GetWindow(dialog, GW_CHILD); child != NULL; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

HWND WaitForFileDialog(const char* title)
{
    // Any visible dialog-class window with this title, of any thread or owner.
    return WaitForTopLevel("#32770", title);
}

bool ChooseInFileDialog(HWND fileDialog, const char* name)
{
    SendMessageA(FileNameBox(fileDialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
    // Posted: an Open that the dialog refuses would show a message box and block a send.
    PostClick(fileDialog, IDOK);
    // A name the dialog refuses leaves it open, so this returns false only after the full timeout.
    return WaitForWindowGone(fileDialog);
}

std::string FileDialogName(HWND fileDialog)
{
    return WindowText(FileNameBox(fileDialog));
}

bool CancelFileDialog(HWND fileDialog)
{
    PostClick(fileDialog, IDCANCEL);
    return WaitForWindowGone(fileDialog);
}

std::vector<std::string> FileDialogTypes(HWND fileDialog)
{
    std::vector<std::string> types;
    HWND list = GetDlgItem(fileDialog, kFileTypeList);
    // With no type list SendMessageA returns 0, so the vector comes back empty.
    LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[512] = "";
        // Entries of 512 characters or more are pushed as empty strings, keeping positions in step
        // with the list.
        if (SendMessageA(list, CB_GETLBTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof text)) {
            SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        }
        types.push_back(text);
    }
    return types;
}

HWND FindShownMessageBox(DWORD processId, DWORD threadId, const char* caption)
{
    MessageBoxSearch search = {processId, threadId, caption, NULL};
    EnumWindows(MatchMessageBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForMessageBox(const char* caption)
{
    HWND found = NULL;
    WaitUntil([&] { return (found = FindShownMessageBox(GetCurrentProcessId(), 0, caption)) != NULL; });
    return found;
}

std::string MessageBoxText(HWND box)
{
    return StoredText(GetDlgItem(box, kMessageBoxText));
}
