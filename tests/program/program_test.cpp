// The whole program, started as its own process and worked only through its windows.
#include "res/resource.h"
#include "tests/program/program_driver.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A fresh file in the scratch folder with known contents; returns its path.
std::string MakeFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::string path = ScratchFolder() + name;
    DeleteFileA((path + ".bin").c_str());
    WriteFileBytes(path, bytes);
    return path;
}

std::vector<std::uint8_t> Contents(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(path, &bytes)) << path;
    return bytes;
}

void ExpectExitsWithZero(ProgramRun& run, DWORD timeoutMs = kProgramWaitMs)
{
    DWORD exitCode = 1234;
    ASSERT_TRUE(run.WaitForExit(&exitCode, timeoutMs)) << "the program did not end";
    EXPECT_EQ(exitCode, 0u);
}

// Chooses the strength: a radio, or the custom box with this text in its field.
void SetStrength(HWND settings, int radio, const char* customText)
{
    if (customText != nullptr) {
        Click(settings, IDC_CUSTOM);
        SetItemText(settings, IDC_CUSTOMCOUNT, customText);
    } else {
        Click(settings, radio);
    }
}

struct RoundTrip {
    const char* name;
    int radio;               // used when customText is null
    const char* customText;
    int passes;
    std::size_t size;
};

const RoundTrip kRoundTrips[] = {
    {"weak", IDC_PASS1, nullptr, 1, 3000},
    {"strong", IDC_PASS2, nullptr, 2, 4097},
    {"very_strong", IDC_PASS4, nullptr, 4, 1},
    {"ten_passes", IDC_PASS10, nullptr, 10, 2500},
    {"custom_seven", 0, "7", 7, 1500},
    {"empty", IDC_PASS2, nullptr, 2, 0},
};

TEST(ProgramTest, EncryptsAndDecryptsBackWithEachStrength)
{
    ProgramRun run;
    ASSERT_TRUE(run.Started());
    HWND encrypt = run.WaitForSettings(false);
    ASSERT_NE(encrypt, nullptr);

    std::uint32_t seed = 1;
    for (const RoundTrip& trip : kRoundTrips) {
        SCOPED_TRACE(trip.name);
        const std::vector<std::uint8_t> original = PatternBytes(trip.size, seed++);
        const std::string path = MakeFile(std::string(trip.name) + ".dat", original);

        ASSERT_TRUE(run.ChooseFile(encrypt, path));
        SetStrength(encrypt, trip.radio, trip.customText);
        ASSERT_TRUE(run.RunJob(encrypt));
        std::vector<std::uint8_t> encrypted = Contents(path);
        EXPECT_FALSE(FileExists(path + ".bin"));
        if (original.empty()) {
            EXPECT_TRUE(encrypted.empty());
        } else {
            // One layer per pass, each one byte longer, undone in memory to the original.
            ASSERT_EQ(encrypted.size(), original.size() + trip.passes);
            EXPECT_NE(std::vector<std::uint8_t>(encrypted.begin() + trip.passes, encrypted.end()), original);
            ASSERT_TRUE(PeelLayers(&encrypted, trip.passes));
            EXPECT_EQ(encrypted, original);
        }

        HWND decrypt = run.SwitchMode(encrypt, true);
        ASSERT_NE(decrypt, nullptr);
        ASSERT_TRUE(run.ChooseFile(decrypt, path));
        SetStrength(decrypt, trip.radio, trip.customText);
        ASSERT_TRUE(run.RunJob(decrypt));
        EXPECT_EQ(Contents(path), original);
        EXPECT_FALSE(FileExists(path + ".bin"));

        encrypt = run.SwitchMode(decrypt, false);
        ASSERT_NE(encrypt, nullptr);
    }

    PostClick(encrypt, IDC_EXIT);
    ExpectExitsWithZero(run);
}

TEST(ProgramTest, DestructionModeDeletesTheEncryptedFile)
{
    const std::string path = MakeFile("destroyed.dat", PatternBytes(2000, 7));
    ProgramRun run;
    ASSERT_TRUE(run.Started());
    HWND encrypt = run.WaitForSettings(false);
    ASSERT_NE(encrypt, nullptr);

    ASSERT_TRUE(run.ChooseFile(encrypt, path));
    Click(encrypt, IDC_PASS2);
    Click(encrypt, IDC_DESTRUCTIONMODE);
    ASSERT_TRUE(run.RunJob(encrypt));
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(FileExists(path + ".bin"));

    // The box is still checked when switching: a decryption job never deletes its file.
    ASSERT_EQ(CheckState(encrypt, IDC_DESTRUCTIONMODE), BST_CHECKED);
    const std::string kept = MakeFile("destruction_decrypted.dat", PatternBytes(500, 8));
    HWND decrypt = run.SwitchMode(encrypt, true);
    ASSERT_NE(decrypt, nullptr);
    ASSERT_TRUE(run.ChooseFile(decrypt, kept));
    ASSERT_TRUE(run.RunJob(decrypt));
    ASSERT_TRUE(FileExists(kept));
    EXPECT_EQ(Contents(kept).size(), 499u);

    PostClick(decrypt, IDC_EXIT);
    ExpectExitsWithZero(run);
}

TEST(ProgramTest, StartWithoutFileShowsOnlyTheMessage)
{
    ProgramRun run;
    ASSERT_TRUE(run.Started());
    HWND settings = run.WaitForSettings(false);
    ASSERT_NE(settings, nullptr);

    struct Case {
        bool decrypting;
        const char* message;
    };
    for (const Case& c : {Case{false, "You did not select a file to encrypt."},
                          Case{true, "You did not select a file to decrypt."}}) {
        SCOPED_TRACE(c.message);
        if (c.decrypting) {
            settings = run.SwitchMode(settings, true);
            ASSERT_NE(settings, nullptr);
        }
        ASSERT_TRUE(run.PostClickAndWaitHandled(settings, IDC_START));
        HWND box = NULL;
        ASSERT_TRUE(WaitUntil([&] { return (box = run.FindMessageBox()) != NULL; }));
        EXPECT_EQ(ItemTextOf(box, 0xFFFF), c.message);
        EXPECT_EQ(TextOf(box), "Velmora 1.0 Beta");
        EXPECT_EQ(GetWindow(box, GW_OWNER), settings);
        EXPECT_EQ(run.FindDialog("Encrypting..."), nullptr);
        EXPECT_EQ(run.FindDialog("Decrypting..."), nullptr);

        PostClick(box, IDOK);
        ASSERT_TRUE(WaitForWindowGone(box));
        // Whatever the click was going to do next, it has done by now: no job window came.
        ASSERT_TRUE(run.Settle(settings));
        EXPECT_TRUE(IsWindowEnabled(settings));
        EXPECT_EQ(run.FindDialog("Encrypting..."), nullptr);
        EXPECT_EQ(run.FindDialog("Decrypting..."), nullptr);
        EXPECT_EQ(CheckState(settings, IDC_PASS1), BST_CHECKED);
    }

    PostClick(settings, IDC_EXIT);
    ExpectExitsWithZero(run);
}

TEST(ProgramTest, CustomCountThatIsNoPositiveNumberRunsNoPass)
{
    struct Case {
        bool decrypting;
        const char* text;
    };
    const Case cases[] = {{false, ""}, {false, "3000000000"}, {true, ""}, {true, "abc"}, {true, "3000000000"}};

    ProgramRun run;
    ASSERT_TRUE(run.Started());
    HWND encrypt = run.WaitForSettings(false);
    ASSERT_NE(encrypt, nullptr);

    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.decrypting ? "decrypt '" : "encrypt '") + c.text + "'");
        const std::vector<std::uint8_t> original = PatternBytes(1000, 100 + index);
        const std::string path = MakeFile("no_pass_" + std::to_string(index++) + ".dat", original);

        HWND settings = c.decrypting ? run.SwitchMode(encrypt, true) : encrypt;
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(run.ChooseFile(settings, path));
        Click(settings, IDC_PASS4);  // replaced by the field at the start
        if (CheckState(settings, IDC_CUSTOM) != BST_CHECKED) {
            Click(settings, IDC_CUSTOM);
        }
        ASSERT_EQ(CheckState(settings, IDC_CUSTOM), BST_CHECKED);
        SetItemText(settings, IDC_CUSTOMCOUNT, c.text);
        ASSERT_TRUE(run.RunJob(settings));
        EXPECT_EQ(Contents(path), original);
        EXPECT_FALSE(FileExists(path + ".bin"));

        encrypt = c.decrypting ? run.SwitchMode(settings, false) : settings;
        ASSERT_NE(encrypt, nullptr);
    }

    PostClick(encrypt, IDC_EXIT);
    ExpectExitsWithZero(run);
}

TEST(ProgramTest, SwitchingBackGivesAnEncryptionDialogInItsInitialState)
{
    const std::string chosen = MakeFile("switch_chosen.dat", PatternBytes(10, 3));
    const std::vector<std::uint8_t> original = PatternBytes(800, 4);
    const std::string path = MakeFile("switch_after.dat", original);

    ProgramRun run;
    ASSERT_TRUE(run.Started());
    HWND encrypt = run.WaitForSettings(false);
    ASSERT_NE(encrypt, nullptr);

    // Change everything the encryption dialog holds.
    ASSERT_TRUE(run.ChooseFile(encrypt, chosen));
    Click(encrypt, IDC_PASS4);
    Click(encrypt, IDC_DESTRUCTIONMODE);
    Click(encrypt, IDC_CUSTOM);
    SetItemText(encrypt, IDC_CUSTOMCOUNT, "5");

    HWND decrypt = run.SwitchMode(encrypt, true);
    ASSERT_NE(decrypt, nullptr);
    EXPECT_EQ(CheckState(decrypt, IDC_MODEDECRYPT), BST_CHECKED);
    EXPECT_EQ(CheckState(decrypt, IDC_MODEENCRYPT), BST_UNCHECKED);
    EXPECT_EQ(CheckState(decrypt, IDC_PASS1), BST_CHECKED);
    EXPECT_EQ(CheckState(decrypt, IDC_CUSTOM), BST_UNCHECKED);
    EXPECT_EQ(ItemTextOf(decrypt, IDC_FILEPATH), "");
    Click(decrypt, IDC_PASS10);

    encrypt = run.SwitchMode(decrypt, false);
    ASSERT_NE(encrypt, nullptr);
    EXPECT_EQ(CheckState(encrypt, IDC_MODEENCRYPT), BST_CHECKED);
    EXPECT_EQ(CheckState(encrypt, IDC_MODEDECRYPT), BST_UNCHECKED);
    EXPECT_EQ(CheckState(encrypt, IDC_PASS1), BST_CHECKED);
    for (int radio : {IDC_PASS2, IDC_PASS4, IDC_PASS10}) {
        EXPECT_EQ(CheckState(encrypt, radio), BST_UNCHECKED) << radio;
    }
    EXPECT_EQ(CheckState(encrypt, IDC_DESTRUCTIONMODE), BST_UNCHECKED);
    EXPECT_EQ(CheckState(encrypt, IDC_CUSTOM), BST_UNCHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(encrypt, IDC_CUSTOMCOUNT)));
    EXPECT_EQ(ItemTextOf(encrypt, IDC_CUSTOMCOUNT), "");
    EXPECT_EQ(ItemTextOf(encrypt, IDC_FILEPATH), "");

    // The settings in force are the ones shown: one pass and no destruction.
    ASSERT_TRUE(run.ChooseFile(encrypt, path));
    ASSERT_TRUE(run.RunJob(encrypt));
    ASSERT_TRUE(FileExists(path));
    std::vector<std::uint8_t> encrypted = Contents(path);
    ASSERT_EQ(encrypted.size(), original.size() + 1);
    ASSERT_TRUE(PeelLayers(&encrypted, 1));
    EXPECT_EQ(encrypted, original);

    PostClick(encrypt, IDC_EXIT);
    ExpectExitsWithZero(run);
}

TEST(ProgramTest, LongJobOutlivesItsClosedDialogAndTheProgramWaitsForIt)
{
    const std::vector<std::uint8_t> original = PatternBytes(48u << 20, 11);
    const std::string first = MakeFile("long_job.dat", original);
    const std::string second = MakeFile("long_job_second.dat", PatternBytes(3000, 12));

    ProgramRun run;
    ASSERT_TRUE(run.Started());
    HWND encrypt = run.WaitForSettings(false);
    ASSERT_NE(encrypt, nullptr);

    ASSERT_TRUE(run.ChooseFile(encrypt, first));
    Click(encrypt, IDC_PASS10);
    ASSERT_TRUE(run.PostClickAndWaitHandled(encrypt, IDC_START));
    HWND progress = run.WaitForDialog("Encrypting...");
    ASSERT_NE(progress, nullptr);
    PostMessageA(progress, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(WaitForWindowGone(progress));
    // The dialog closed in the first passes of a job of ten over 48 MiB: its temporary file is
    // still there, or comes again with the next pass.
    EXPECT_TRUE(WaitUntil([&] { return FileExists(first + ".bin"); })) << "the job did not outlive its dialog";

    // Every setting changes while the first job may still run; the second job deletes its file.
    ASSERT_TRUE(run.ChooseFile(encrypt, second));
    Click(encrypt, IDC_PASS2);
    Click(encrypt, IDC_PASS4);
    Click(encrypt, IDC_CUSTOM);
    SetItemText(encrypt, IDC_CUSTOMCOUNT, "3");
    Click(encrypt, IDC_DESTRUCTIONMODE);
    ASSERT_TRUE(run.RunJob(encrypt, 20 * 60 * 1000));
    EXPECT_FALSE(FileExists(second));

    PostClick(encrypt, IDC_EXIT);
    ExpectExitsWithZero(run, 20 * 60 * 1000);

    EXPECT_FALSE(FileExists(first + ".bin"));
    std::vector<std::uint8_t> encrypted = Contents(first);
    ASSERT_EQ(encrypted.size(), original.size() + 10);
    ASSERT_TRUE(PeelLayers(&encrypted, 10));
    EXPECT_TRUE(encrypted == original);
    DeleteFileA(first.c_str());
}

TEST(ProgramTest, ThreeHundredSwitchesThenExitEndWithZero)
{
    ProgramRun run;
    ASSERT_TRUE(run.Started());
    HWND settings = run.WaitForSettings(false);
    ASSERT_NE(settings, nullptr);

    for (int i = 0; i < 300; ++i) {
        settings = run.SwitchMode(settings, i % 2 == 0);
        ASSERT_NE(settings, nullptr) << "switch " << i;
    }
    EXPECT_EQ(CheckState(settings, IDC_MODEENCRYPT), BST_CHECKED);
    PostClick(settings, IDC_EXIT);
    ExpectExitsWithZero(run);
}

TEST(ProgramTest, ArgumentsAreIgnored)
{
    const std::string path = MakeFile("argument.dat", PatternBytes(100, 5));
    ProgramRun run("\"" + path + "\" /decrypt -d 10");
    ASSERT_TRUE(run.Started());
    HWND settings = run.WaitForSettings(false);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(CheckState(settings, IDC_MODEENCRYPT), BST_CHECKED);
    EXPECT_EQ(CheckState(settings, IDC_PASS1), BST_CHECKED);
    EXPECT_EQ(ItemTextOf(settings, IDC_FILEPATH), "");

    PostMessageA(settings, WM_SYSCOMMAND, SC_CLOSE, 0);
    ExpectExitsWithZero(run);
    EXPECT_EQ(Contents(path), PatternBytes(100, 5));
}

TEST(ProgramTest, AboutBoxOpensFromTheMenuAndLeavesTheSettingsAlone)
{
    const std::vector<std::uint8_t> original = PatternBytes(600, 9);
    const std::string path = MakeFile("about.dat", original);

    ProgramRun run;
    ASSERT_TRUE(run.Started());
    HWND encrypt = run.WaitForSettings(false);
    ASSERT_NE(encrypt, nullptr);
    ASSERT_TRUE(run.ChooseFile(encrypt, path));
    Click(encrypt, IDC_PASS4);

    PostMessageA(encrypt, WM_COMMAND, IDM_ABOUT, 0);
    HWND about = run.WaitForDialog("About...");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(GetWindow(about, GW_OWNER), encrypt);
    EXPECT_FALSE(IsWindowEnabled(encrypt));
    PostClick(about, IDC_ABOUTOK);
    ASSERT_TRUE(WaitForWindowGone(about));

    EXPECT_EQ(CheckState(encrypt, IDC_PASS4), BST_CHECKED);
    EXPECT_EQ(CheckState(encrypt, IDC_PASS1), BST_UNCHECKED);
    EXPECT_EQ(CheckState(encrypt, IDC_MODEENCRYPT), BST_CHECKED);
    EXPECT_EQ(lstrcmpiA(ItemTextOf(encrypt, IDC_FILEPATH).c_str(), path.c_str()), 0);
    ASSERT_TRUE(run.RunJob(encrypt));
    std::vector<std::uint8_t> encrypted = Contents(path);
    ASSERT_EQ(encrypted.size(), original.size() + 4);
    ASSERT_TRUE(PeelLayers(&encrypted, 4));
    EXPECT_EQ(encrypted, original);

    // The same from the decryption dialog, which stays in its mode.
    HWND decrypt = run.SwitchMode(encrypt, true);
    ASSERT_NE(decrypt, nullptr);
    PostMessageA(decrypt, WM_COMMAND, IDM_ABOUT, 0);
    about = run.WaitForDialog("About...");
    ASSERT_NE(about, nullptr);
    PostClick(about, IDC_ABOUTOK);
    ASSERT_TRUE(WaitForWindowGone(about));
    EXPECT_EQ(CheckState(decrypt, IDC_MODEDECRYPT), BST_CHECKED);
    EXPECT_EQ(CheckState(decrypt, IDC_PASS1), BST_CHECKED);

    PostClick(decrypt, IDC_EXIT);
    ExpectExitsWithZero(run);
}

} // namespace
