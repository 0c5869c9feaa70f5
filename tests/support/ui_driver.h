// Drives real dialogs from a test thread, as a user's clicks and keys would: each dialog runs
// modally on a UI thread of its own, and the test talks to it with window messages.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Every wait polls up to this long. It only bounds a wait that has already gone wrong: under
// emulation, on a machine busy with other work, Wine can take many seconds for a step.
constexpr DWORD kUiTimeoutMs = 60000;

// The one wait of the tests: polls done() until it holds; false when it still fails at the limit.
// Never a fixed sleep: the condition is what a test waits for.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = kUiTimeoutMs);

// A modal dialog running on its own thread; the thread's exit code is the dialog's result.
struct DialogRun {
    HANDLE thread;
    DWORD threadId;
    HWND owner;
};

// Registers the Windows 95 common control classes (the progress bar); needed before such a dialog.
void InitDialogClasses();

// Runs DialogBoxParamA(this module, templateId, owner, proc, param) on a new UI thread.
DialogRun StartDialog(int templateId, DLGPROC proc, HWND owner = NULL, LPARAM param = 0);
// Waits until the run's dialog is up and visible; NULL on timeout.
HWND WaitForDialog(const DialogRun& run);
// Waits until the run's dialog has ended and gives DialogBoxParamA's result; false on timeout.
bool WaitForDialogEnd(DialogRun& run, INT_PTR* result = nullptr);

// A visible top-level window of any thread with this class and caption (either may be NULL).
HWND FindTopLevel(const char* className, const char* caption, DWORD threadId = 0);
// Polls FindTopLevel until the window appears; NULL on timeout.
HWND WaitForTopLevel(const char* className, const char* caption, DWORD threadId = 0);
// Waits until the window has been destroyed; false on timeout.
bool WaitForWindowGone(HWND window);
// Waits until the window's thread has handled everything posted to it so far (only threads started
// by StartDialog); false when the window is gone or on timeout.
bool Settle(HWND window);

// Clicks a button or radio and returns once its command has been handled.
void Click(HWND dialog, int id);
// Clicks without waiting: for a handler that opens a modal loop (a chooser, a nested dialog).
void PostClick(HWND dialog, int id);
// Sends a command as a menu item does (WM_COMMAND, posted: its handler may open a modal loop).
void PostCommand(HWND dialog, int id);
// Replaces a control's text with WM_SETTEXT, as a program (not the keyboard) would.
void SetItemText(HWND dialog, int id, const char* text);
// Sends one typed character (WM_CHAR) to a control, as the keyboard would.
void TypeChar(HWND control, char c);
// Gives a control the keyboard focus the way the dialog manager does (WM_NEXTDLGCTL).
void FocusItem(HWND dialog, int id);
// Presses and releases a key on the focused control through the dialog's own message loop
// (so Tab, Enter and Esc get the dialog manager's treatment), then waits until it is handled.
// Returns false when the window is gone afterwards.
bool PressKey(HWND dialog, UINT virtualKey);
// Chooses Close in the window's system menu, as a click on its close box does.
void PressCloseBox(HWND window);

// The window's text.
std::string WindowText(HWND window);
// A dialog control's text.
std::string ItemText(HWND dialog, int id);
// The window's class name ("Button", "Edit", "#32770"...).
std::string ClassName(HWND window);
// GWL_STYLE of the window.
DWORD WindowStyle(HWND window);
// BM_GETCHECK of a button: BST_CHECKED or BST_UNCHECKED.
LRESULT CheckState(HWND dialog, int id);
// The control that has the keyboard focus in the window's thread, NULL when none.
HWND FocusedWindow(HWND window);
// The dialog's controls in Z order, which for a dialog is template (creation) order.
std::vector<HWND> ChildWindows(HWND dialog);

// Waits for an open-file dialog by title; NULL on timeout.
HWND WaitForFileDialog(const char* title);
// Types name into the file-name box of the open-file dialog and presses its Open button; true once
// the dialog has closed.
bool ChooseInFileDialog(HWND fileDialog, const char* name);
// The text in the open-file dialog's file-name box.
std::string FileDialogName(HWND fileDialog);
// Presses the open-file dialog's Cancel button; true once it has closed.
bool CancelFileDialog(HWND fileDialog);
// The file types offered by an open-file dialog's type list (control 0x470).
std::vector<std::string> FileDialogTypes(HWND fileDialog);

// A message box of the process (and of the thread, unless 0), with this caption (any when NULL),
// that is ready to be read: shown, and its message set. A box is found by its caption while it
// is still being set up, before its text is in place, so nothing else counts as found.
HWND FindShownMessageBox(DWORD processId, DWORD threadId, const char* caption);
// Waits for a message box of this process with this caption, shown and with its message set;
// NULL on timeout.
HWND WaitForMessageBox(const char* caption);
// A message box's message text (control 0xFFFF).
std::string MessageBoxText(HWND box);
