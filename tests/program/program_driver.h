// Runs velmora.exe as a separate process and drives its windows from the test process.
#pragma once

#include "tests/support/ui_driver.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// Generous: Wine here runs 32-bit code through an emulator.
constexpr DWORD kProgramWaitMs = kUiTimeoutMs;

// velmora.exe, found by walking up from this test executable's folder.
std::string ProgramPath();
// A scratch folder beside the test executable, created on first use; ends with a backslash.
std::string ScratchFolder();

// File helpers; ReadFileBytes gives false when the file cannot be opened.
bool FileExists(const std::string& path);
bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>* bytes);
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> PatternBytes(std::size_t size, std::uint32_t seed);

// Undoes layers encryption passes in memory; false when the data cannot hold that many layers.
bool PeelLayers(std::vector<std::uint8_t>* bytes, int layers);

// A window's text through WM_GETTEXT, which also works for another process's edit fields.
std::string TextOf(HWND window);
std::string ItemTextOf(HWND dialog, int id);

// One run of the program. The destructor ends a process that is still running, so a failed
// test leaves nothing behind.
class ProgramRun {
public:
    explicit ProgramRun(const std::string& arguments = "");
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool Started() const { return process_.hProcess != NULL; }

    // The visible settings dialog of the given mode; NULL on timeout.
    HWND WaitForSettings(bool decrypting, DWORD timeoutMs = kProgramWaitMs);
    // A visible dialog of the program with this caption; NULL on timeout or now (FindDialog).
    HWND WaitForDialog(const char* caption, DWORD timeoutMs = kProgramWaitMs);
    HWND FindDialog(const char* caption);
    // A visible message box of the program; NULL when none.
    HWND FindMessageBox();

    // Picks path through Browse and the open-file dialog; true once the path field shows it.
    bool ChooseFile(HWND settings, const std::string& path);
    // Posts a click on a button whose handler may run a modal loop, and returns once the program
    // has started to handle it (its thread has dispatched a message posted after the click).
    bool PostClickAndWaitHandled(HWND settings, int id);
    // Returns once the settings dialog's thread has handled everything posted to it so far (from
    // within whatever modal loop it runs by then); false on timeout.
    bool Settle(HWND settings);
    // Clicks the start button and waits until the job's progress dialog has ended and the
    // settings dialog is usable again; false on timeout or when a message box appeared.
    bool RunJob(HWND settings, DWORD timeoutMs = kProgramWaitMs);
    // Clicks a mode radio and waits for the other settings dialog.
    HWND SwitchMode(HWND settings, bool toDecrypting);

    // Waits for the process to end; false on timeout.
    bool WaitForExit(DWORD* exitCode, DWORD timeoutMs = kProgramWaitMs);

private:
    PROCESS_INFORMATION process_ = {};
};
