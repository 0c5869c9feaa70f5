/*
 * Starts the program as a child process and drives it from outside, through its windows only.
 * ProgramRun's constructor launches the executable that ProgramPath finds, and its destructor ends
 * a process still running. Dialogs are found by enumerating visible top-level dialog windows on
 * the process's main thread and are read with WM_GETTEXT. Clicks are posted, and Settle posts a
 * marker message to learn when the program's thread has caught up; ChooseFile and RunJob depend on
 * it. The file helpers and PatternBytes make known inputs, and PeelLayers uses the engine's own
 * layer reader to undo encryption in memory for comparison.
 */
#include "tests/program/program_driver.h"

#include "engine/layer_codec.h"
#include "engine/job.h"
#include "res/resource.h"
#include "tables/substitution_tables.h"
#include "tests/support/ui_driver.h"

#include <functional>

namespace {

// Caption of the open-file dialog that Browse brings up; WaitForDialog matches it exactly.
const char kFileDialogTitle[] = "Select the file to encrypt...";

// Cuts at the last backslash, so "C:\a\t.exe" gives "C:\a", then "C:", then an empty string once
// no backslash is left.
std::string Folder(const std::string& path)
{
    std::string::size_type slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Carries the thread to search, the test and the result through EnumWindows' LPARAM; found stays
// NULL when nothing matches.
struct Search {
    DWORD threadId;
    std::function<bool(HWND)> matches;
    HWND found;
};

// Returning FALSE stops the enumeration, so the first matching window wins. The cheap checks and
// the standard dialog class "#32770" come before the caller's test, which may send messages.
BOOL CALLBACK MatchWindow(HWND window, LPARAM lParam)
{
    Search* search = reinterpret_cast<Search*>(lParam);
    if (IsWindowVisible(window) && GetWindowThreadProcessId(window, NULL) == search->threadId &&
        ClassName(window) == "#32770" && search->matches(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Only top-level windows are enumerated, so child controls never match; the search is limited to
// the thread that created the process.
HWND FindOnThread(DWORD threadId, const std::function<bool(HWND)>& matches)
{
    Search search = {threadId, matches, NULL};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// True for both settings dialogs; WaitForSettings tells them apart by the start button's text.
bool IsSettingsDialog(HWND window)
{
    return GetDlgItem(window, IDC_START) != NULL && TextOf(window) == kProgramTitle;
}

} // namespace

// Walks up from the test executable's folder. For "C:\b\t\run.exe" it tries "C:\b\t\velmora.exe",
// then "C:\b\velmora.exe", then "C:\velmora.exe".
std::string ProgramPath()
{
    char self[MAX_PATH] = "";
    GetModuleFileNameA(NULL, self, sizeof self);
    for (std::string folder = Folder(self); !folder.empty(); folder = Folder(folder)) {
        std::string candidate = folder + "\\velmora.exe";
        if (FileExists(candidate)) {
            return candidate;
        }
    }
    // Falls back to the bare name, which CreateProcessA then resolves against the current
    // directory.
    return "velmora.exe";
}

std::string ScratchFolder()
{
    char self[MAX_PATH] = "";
    GetModuleFileNameA(NULL, self, sizeof self);
    std::string folder = Folder(self) + "\\program_files";
    // The result is ignored, so a folder that already exists is simply reused.
    CreateDirectoryA(folder.c_str(), NULL);
    return folder + "\\";
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>* bytes)
{
    // The wide sharing flags let the test read a file that the program may still hold open.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                              OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    // Sizes the buffer up front; an empty file gives an empty vector and skips ReadFile below.
    bytes->assign(GetFileSize(file, NULL), 0);
    DWORD done = 0;
    // Only a complete read counts; a short read returns false.
    bool ok = bytes->empty() || (ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &done, NULL) &&
                                 done == bytes->size());
    CloseHandle(file);
    return ok;
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // CREATE_ALWAYS replaces any earlier contents, so an empty vector leaves a zero-length file.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD done = 0;
    if (!bytes.empty()) {
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, NULL);
    }
    CloseHandle(file);
}

// Gives the same bytes for the same seed, so tests can rebuild an expected original.
std::vector<std::uint8_t> PatternBytes(std::size_t size, std::uint32_t seed)
{
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t state = seed;
    for (std::uint8_t& byte : bytes) {
        // A linear congruential step; only the top byte is kept. Seed 1 gives a state of
        // 1015568748, and 1015568748 >> 24 = 60, so the first byte is 60.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

// Runs the engine's layer reader once per layer, each time on the previous layer's output.
bool PeelLayers(std::vector<std::uint8_t>* bytes, int layers)
{
    // The static initializer fills the substitution tables once per process, before the first
    // layer is read.
    static const bool filled = (BuildForwardTable(forwardTable), BuildInverseTable(inverseTable), true);
    (void)filled;
    for (int layer = 0; layer < layers; ++layer) {
        // No layer can be undone from nothing, so running out of bytes before all layers are
        // peeled fails.
        if (bytes->empty()) {
            return false;
        }
        LayerReader reader;
        StartLayerReader(&reader);
        std::vector<std::uint8_t> plain(bytes->size());
        // The output starts at the input's size and is cut to the count ReadLayerBlock returns,
        // one byte shorter per layer in the tests' checks.
        plain.resize(ReadLayerBlock(&reader, bytes->data(), bytes->size(), plain.data()));
        bytes->swap(plain);
    }
    return true;
}

std::string TextOf(HWND window)
{
    char text[4096] = "";
    DWORD_PTR length = 0;
    // The timeout keeps a hung program from blocking the test. If the call fails, the buffer stays
    // empty and "" is returned; at most 4095 characters are read.
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                        kProgramWaitMs, &length);
    return text;
}

std::string ItemTextOf(HWND dialog, int id)
{
    return TextOf(GetDlgItem(dialog, id));
}

// The program's path is quoted so spaces in it survive, and any arguments follow after one space.
ProgramRun::ProgramRun(const std::string& arguments)
{
    std::string path = ProgramPath();
    std::string commandLine = "\"" + path + "\"" + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // CreateProcessA may write into the command-line buffer, so a writable copy is passed. On
    // failure process_ is zeroed, so Started gives false and the destructor does nothing.
    if (!CreateProcessA(path.c_str(), &commandLine[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process_)) {
        process_ = {};
    }
}

ProgramRun::~ProgramRun()
{
    if (process_.hProcess == NULL) {
        return;
    }
    // A zero-wait check: only a process still running is terminated, with exit code 255, and then
    // waited for before its handles are closed.
    if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) {
        TerminateProcess(process_.hProcess, 255);
        WaitForSingleObject(process_.hProcess, kProgramWaitMs);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

// Looks for the start button's caption, ampersand mnemonic included, to know which mode's dialog
// is showing.
HWND ProgramRun::WaitForSettings(bool decrypting, DWORD timeoutMs)
{
    const char* start = decrypting ? "&Decrypt" : "&Encrypt";
    HWND found = NULL;
    WaitUntil([&] {
        found = FindOnThread(process_.dwThreadId, [&](HWND window) {
            return IsSettingsDialog(window) && ItemTextOf(window, IDC_START) == start;
        });
        return found != NULL;
    }, timeoutMs);
    return found;
}

// A single look with no waiting: any visible dialog on the program's main thread with exactly this
// caption.
HWND ProgramRun::FindDialog(const char* caption)
{
    return FindOnThread(process_.dwThreadId, [&](HWND window) { return TextOf(window) == caption; });
}

HWND ProgramRun::WaitForDialog(const char* caption, DWORD timeoutMs)
{
    HWND found = NULL;
    WaitUntil([&] { return (found = FindDialog(caption)) != NULL; }, timeoutMs);
    return found;
}

HWND ProgramRun::FindMessageBox()
{
    return FindShownMessageBox(process_.dwProcessId, 0, NULL);
}

// Fails at the first step that times out: Browse not handled, no open-file dialog, or the file not
// chosen.
bool ProgramRun::ChooseFile(HWND settings, const std::string& path)
{
    if (!PostClickAndWaitHandled(settings, IDC_BROWSE)) {
        return false;
    }
    HWND chooser = WaitForDialog(kFileDialogTitle);
    if (chooser == NULL || !ChooseInFileDialog(chooser, path.c_str())) {
        return false;
    }
    // Compared without case, since the program may show the path in a different case than the one
    // typed.
    return WaitUntil([&] { return lstrcmpiA(ItemTextOf(settings, IDC_FILEPATH).c_str(), path.c_str()) == 0; });
}

// The click is posted rather than sent, so the test is not held up when the handler enters a modal
// loop such as a message box.
bool ProgramRun::PostClickAndWaitHandled(HWND settings, int id)
{
    PostMessageA(GetDlgItem(settings, id), BM_CLICK, 0, 0);
    return Settle(settings);
}

bool ProgramRun::Settle(HWND settings)
{
    // A group box the program never addresses: its pushed state marks how far the thread has got.
    HWND marker = GetDlgItem(settings, IDC_FILEGROUP);
    // Clears any pushed state first, so a mark left from earlier cannot count as handled.
    SendMessageA(marker, BM_SETSTATE, FALSE, 0);
    // Posted messages to a thread are handled in order, so once this one takes effect, everything
    // posted before it, such as a click, has been dispatched.
    PostMessageA(marker, BM_SETSTATE, TRUE, 0);
    bool handled = WaitUntil([&] { return (SendMessageA(marker, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; });
    // Leaves the marker unpushed for the next caller.
    SendMessageA(marker, BM_SETSTATE, FALSE, 0);
    return handled;
}

bool ProgramRun::RunJob(HWND settings, DWORD timeoutMs)
{
    if (!PostClickAndWaitHandled(settings, IDC_START)) {
        return false;
    }
    // The job has ended once the settings dialog is enabled again and neither progress dialog is
    // shown.
    bool ended = WaitUntil([&] {
        return IsWindowEnabled(settings) && FindDialog("Encrypting...") == NULL && FindDialog("Decrypting...") == NULL;
    }, timeoutMs);
    // A message box still open means the job reported a problem, so the run counts as failed.
    return ended && FindMessageBox() == NULL;
}

// Returns the handle of the dialog now in the other mode; callers use it in place of the old one.
HWND ProgramRun::SwitchMode(HWND settings, bool toDecrypting)
{
    Click(settings, toDecrypting ? IDC_MODEDECRYPT : IDC_MODEENCRYPT);
    return WaitForSettings(toDecrypting);
}

bool ProgramRun::WaitForExit(DWORD* exitCode, DWORD timeoutMs)
{
    if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) {
        return false;
    }
    // Only reached after the process has ended, so the exit code is final.
    GetExitCodeProcess(process_.hProcess, exitCode);
    return true;
}
