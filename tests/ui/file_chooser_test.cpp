// ChooseFile behind a settings template's "&Browse..." button, with the real open-file dialog.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/file_chooser.h"
#include "res/resource.h"
#include "tests/support/ui_driver.h"

namespace {

constexpr char kChooserTitle[] = "Select the file to encrypt...";
constexpr std::size_t kTooLongPath = 261;

// Just enough of a settings dialog: Browse calls the chooser, the close box ends it.
INT_PTR CALLBACK BrowseOnlyProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        EndDialog(dialog, 0);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_BROWSE) {
            ChooseFile(dialog);
        }
        return FALSE;
    default:
        return FALSE;
    }
}

struct SettingsDialog {
    explicit SettingsDialog(int templateId)
    {
        run = StartDialog(templateId, BrowseOnlyProc);
        window = WaitForDialog(run);
    }
    ~SettingsDialog()
    {
        if (window != NULL) {
            PressCloseBox(window);
        }
        WaitForDialogEnd(run);
    }
    DialogRun run;
    HWND window;
};

// Browse, then pick name (or cancel when name is null); returns the path field afterwards.
std::string BrowseAndChoose(HWND dialog, const char* name)
{
    PostClick(dialog, IDC_BROWSE);
    HWND chooser = WaitForFileDialog(kChooserTitle);
    EXPECT_NE(chooser, nullptr);
    if (chooser == NULL) {
        return "<no open-file dialog>";
    }
    bool closed = name != nullptr ? ChooseInFileDialog(chooser, name) : CancelFileDialog(chooser);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Settle(dialog));
    return ItemText(dialog, IDC_FILEPATH);
}

std::string TempFolder()
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    char longFolder[MAX_PATH];
    GetLongPathNameA(folder, longFolder, sizeof longFolder);
    return longFolder;
}

std::string CreateScratchFile(const char* name)
{
    std::string path = TempFolder() + name;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    CloseHandle(file);
    return path;
}

bool IsFolder(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(FileChooser, OffersOneFileTypeUnderItsTitleFromEitherSettingsDialog)
{
    for (int dialogId : {IDD_ENCRYPT, IDD_DECRYPT}) {
        SCOPED_TRACE(dialogId);
        SettingsDialog settings(dialogId);
        ASSERT_NE(settings.window, nullptr);
        PostClick(settings.window, IDC_BROWSE);
        HWND chooser = WaitForFileDialog(kChooserTitle);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(GetWindow(chooser, GW_OWNER), settings.window);
        EXPECT_EQ(FileDialogTypes(chooser), std::vector<std::string>{"All files"});
        EXPECT_TRUE(CancelFileDialog(chooser));
    }
}

TEST(FileChooser, CancelOnAFreshDialogLeavesThePathFieldEmpty)
{
    SettingsDialog settings(IDD_ENCRYPT);
    ASSERT_NE(settings.window, nullptr);
    EXPECT_EQ(BrowseAndChoose(settings.window, nullptr), "");
}

TEST(FileChooser, EachConfirmedChoiceReplacesTheFieldInFullAndCancelKeepsTheLast)
{
    std::string longer = CreateScratchFile("velmora chooser, the longer name.txt");
    std::string shorter = TempFolder() + "vc-none.txt"; // never created: no existence check
    DeleteFileA(shorter.c_str());

    SettingsDialog settings(IDD_DECRYPT);
    ASSERT_NE(settings.window, nullptr);
    EXPECT_EQ(BrowseAndChoose(settings.window, longer.c_str()), longer);
    EXPECT_EQ(BrowseAndChoose(settings.window, shorter.c_str()), shorter);
    EXPECT_EQ(BrowseAndChoose(settings.window, nullptr), shorter);
    DeleteFileA(longer.c_str());
}

TEST(FileChooser, AChoiceTheChooserRefusesLeavesTheEarlierOneInTheField)
{
    std::string chosen = CreateScratchFile("velmora chooser, kept.txt");
    // A full path that does not fit the 260 characters (terminator included) the chooser may
    // fill: it fails with FNERR_BUFFERTOOSMALL and leaves the size it needs in the buffer's first
    // bytes ("\x06\x01"). Only just too long: Wine's own dialog breaks on much longer paths.
    std::string folder = TempFolder();
    std::string tooLong = folder + std::string(kTooLongPath - folder.size() - 4, 'n') + ".txt";

    SettingsDialog settings(IDD_ENCRYPT);
    ASSERT_NE(settings.window, nullptr);
    ASSERT_EQ(BrowseAndChoose(settings.window, chosen.c_str()), chosen);
    EXPECT_EQ(BrowseAndChoose(settings.window, tooLong.c_str()), chosen);
    DeleteFileA(chosen.c_str());
}

TEST(FileChooser, StartsWithAnEmptyNameEvenWhenThePathFieldHoldsOne)
{
    std::string chosen = CreateScratchFile("velmora chooser, chosen.txt");
    SettingsDialog settings(IDD_ENCRYPT);
    ASSERT_NE(settings.window, nullptr);
    ASSERT_EQ(BrowseAndChoose(settings.window, chosen.c_str()), chosen);

    PostClick(settings.window, IDC_BROWSE);
    HWND chooser = WaitForFileDialog(kChooserTitle);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(FileDialogName(chooser), "");
    EXPECT_TRUE(CancelFileDialog(chooser));
    DeleteFileA(chosen.c_str());
}

TEST(FileChooser, ABareNameForAMissingFileBecomesAFullPath)
{
    SettingsDialog settings(IDD_ENCRYPT);
    ASSERT_NE(settings.window, nullptr);
    std::string path = BrowseAndChoose(settings.window, "velmora-not-there.bin");

    // Whichever folder the platform opened in, the field holds that folder's full path plus the name.
    const std::string suffix = "\\velmora-not-there.bin";
    ASSERT_GT(path.size(), suffix.size());
    EXPECT_EQ(path.substr(path.size() - suffix.size()), suffix);
    EXPECT_EQ(path.substr(1, 2), ":\\") << path;
    EXPECT_TRUE(IsFolder(path.substr(0, path.size() - suffix.size() + 1))) << path;
}

} // namespace
