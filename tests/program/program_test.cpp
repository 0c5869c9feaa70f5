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
    // Removes a leftover ".bin" temporary from an earlier run, so checks that it is absent start
    // clean; the data file itself is replaced by WriteFileBytes.
    std::string path = ScratchFolder() + name;
    DeleteFileA((path + ".bin").c_str());
    WriteFileBytes(path, bytes);
    return path;
}

std::vector<std::uint8_t> Contents(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    // EXPECT rather than ASSERT so a value can be returned; an unreadable file yields an empty
    // vector and the test goes on.
    EXPECT_TRUE(ReadFileBytes(path, &bytes)) << path;
    return bytes;
}

void ExpectExitsWithZero(ProgramRun& run, DWORD timeoutMs = kProgramWaitMs)
{
    // Starts from a nonzero value, so an exit code that is never filled in cannot pass as zero.
    DWORD exitCode = 1234;
    ASSERT_TRUE(run.WaitForExit(&exitCode, timeoutMs)) << "the program did not end";
    EXPECT_EQ(exitCode, 0u);
}

// Chooses the strength: a radio, or the custom box with this text in its field.
void SetStrength(HWND settings, int radio, const char* customText)
{
    // With customText set, the radio argument is ignored.
    if (customText != nullptr) {
        Click(settings, IDC_CUSTOM);
        SetItemText(settings, IDC_CUSTOMCOUNT, customText);
    } else {
        Click(settings, radio);
    }
}

// One round trip: how to pick the strength, how many passes it means, and the size of the file.
struct RoundTrip {
    const char* name;
    int radio;               // used when customText is null
    const char* customText;
    int passes;
    std::size_t size;
};

// Sizes include one just past 4096, a single byte and an empty file. For "very_strong" the 1-byte
// file becomes 1 + 4 = 5 bytes.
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

    // Seeds count up from 1, so every trip's file holds different bytes.
    std::uint32_t seed = 1;
    for (const RoundTrip& trip : kRoundTrips) {
        SCOPED_TRACE(trip.name);
        const std::vector<std::uint8_t> original = PatternBytes(trip.size, seed++);
        const std::string path = MakeFile(std::string(trip.name) + ".dat", original);

        ASSERT_TRUE(run.ChooseFile(encrypt, path));
        SetStrength(encrypt, trip.radio, trip.customText);
        ASSERT_TRUE(run.RunJob(encrypt));
        std::vector<std::uint8_t> encrypted = Contents(path);
        // The temporary ".bin" file must be gone once the job reports that it has finished.
        EXPECT_FALSE(FileExists(path + ".bin"));
        if (original.empty()) {
            EXPECT_TRUE(encrypted.empty());
        } else {
            // One layer per pass, each one byte longer, undone in memory to the original.
            ASSERT_EQ(encrypted.size(), original.size() + trip.passes);
            // Skips the bytes the layers add. For "weak", the 3001-byte result minus its first
            // byte must still differ from the 3000 original bytes.
            EXPECT_NE(std::vector<std::uint8_t>(encrypted.begin() + trip.passes, encrypted.end()), original);
            ASSERT_TRUE(PeelLayers(&encrypted, trip.passes));
            EXPECT_EQ(encrypted, original);
        }

        HWND decrypt = run.SwitchMode(encrypt, true);
        ASSERT_NE(decrypt, nullptr);
        ASSERT_TRUE(run.ChooseFile(decrypt, path));
        // Decryption is given the same strength as encryption, so the layers come off fully.
        SetStrength(decrypt, trip.radio, trip.customText);
        ASSERT_TRUE(run.RunJob(decrypt));
        EXPECT_EQ(Contents(path), original);
        EXPECT_FALSE(FileExists(path + ".bin"));

        // The encryption dialog comes back fresh, so the next trip sets its strength again.
        encrypt = run.SwitchMode(decrypt, false);
        ASSERT_NE(encrypt, nullptr);
    }

    // Exiting from the encryption dialog after all trips must end the program with code zero.
    PostClick(encrypt, IDC_EXIT);
    ExpectExitsWithZero(run);
}

TEST(ProgramTest, DestructionModeDeletesTheEncryptedFile)
{
    // The file is made before the program starts.
    const std::string path = MakeFile("destroyed.dat", PatternBytes(2000, 7));
    ProgramRun run;
    ASSERT_TRUE(run.Started());
    HWND encrypt = run.WaitForSettings(false);
    ASSERT_NE(encrypt, nullptr);

    ASSERT_TRUE(run.ChooseFile(encrypt, path));
    Click(encrypt, IDC_PASS2);
    Click(encrypt, IDC_DESTRUCTIONMODE);
    ASSERT_TRUE(run.RunJob(encrypt));
    // Neither the encrypted file nor its temporary remains.
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(FileExists(path + ".bin"));

    // The box is still checked when switching: a decryption job never deletes its file.
    ASSERT_EQ(CheckState(encrypt, IDC_DESTRUCTIONMODE), BST_CHECKED);
    // These bytes were never encrypted; the test only checks that decrypting does not delete them.
    const std::string kept = MakeFile("destruction_decrypted.dat", PatternBytes(500, 8));
    HWND decrypt = run.SwitchMode(encrypt, true);
    ASSERT_NE(decrypt, nullptr);
    ASSERT_TRUE(run.ChooseFile(decrypt, kept));
    ASSERT_TRUE(run.RunJob(decrypt));
    ASSERT_TRUE(FileExists(kept));
    // A fresh decryption dialog runs one pass, which takes one byte off: 500 becomes 499.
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
        // Posted because the start handler shows a modal message box; a sent click would not
        // return until the box closed.
        ASSERT_TRUE(run.PostClickAndWaitHandled(settings, IDC_START));
        HWND box = NULL;
        ASSERT_TRUE(WaitUntil([&] { return (box = run.FindMessageBox()) != NULL; }));
        EXPECT_EQ(ItemTextOf(box, 0xFFFF), c.message);
        EXPECT_EQ(TextOf(box), "Velmora 1.0 Beta");
        // The box belongs to the settings dialog, not to some other window.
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
        // The default strength is still selected, in both modes.
        EXPECT_EQ(CheckState(settings, IDC_PASS1), BST_CHECKED);
    }

    PostClick(settings, IDC_EXIT);
    ExpectExitsWithZero(run);
}

TEST(ProgramTest, CustomCountThatIsNotOneToAThousandShowsAMessageAndStartsNoJob)
{
    // Typed or pasted: the encryption dialog's field refuses only typed letters.
    const std::string kNotCounts[] = {"",    " ",   "0",    "abc",        "12x",        "3.0",
                                      "-1",  "+5",  "1 2",  "1001",       "2147483648", "3000000000",
                                      "4294967295", "99999999999", "7" + std::string(2100, ' ') + "x"};
    // Every refused attempt is checked against these bytes.
    const std::vector<std::uint8_t> original = PatternBytes(1000, 100);
    const std::string path = MakeFile("not_a_count.dat", original);

    ProgramRun run;
    ASSERT_TRUE(run.Started());
    HWND settings = run.WaitForSettings(false);
    ASSERT_NE(settings, nullptr);

    // Both dialogs are tried with the same texts, the encryption dialog with destruction on, so
    // any job that ran would show by the file vanishing.
    for (bool decrypting : {false, true}) {
        SCOPED_TRACE(decrypting ? "decryption dialog" : "encryption dialog");
        if (decrypting) {
            settings = run.SwitchMode(settings, true);
            ASSERT_NE(settings, nullptr);
        } else {
            Click(settings, IDC_DESTRUCTIONMODE);  // a job would delete the file at its end
        }
        ASSERT_TRUE(run.ChooseFile(settings, path));
        Click(settings, IDC_CUSTOM);
        for (const std::string& text : kNotCounts) {
            // Long entries are cut to 20 characters; the size tells them apart, as with the
            // 2102-character entry.
            SCOPED_TRACE("'" + text.substr(0, 20) + "' of " + std::to_string(text.size()) + " characters");
            SetItemText(settings, IDC_CUSTOMCOUNT, text.c_str());
            // The long number strings exceed what a 32-bit integer holds, so they are refused even
            // if a wrapped value would fall in range.
            ASSERT_TRUE(run.PostClickAndWaitHandled(settings, IDC_START));
            HWND box = NULL;
            ASSERT_TRUE(WaitUntil([&] { return (box = run.FindMessageBox()) != NULL; })) << "no message";
            EXPECT_EQ(ItemTextOf(box, 0xFFFF), "Enter a custom number of passes from 1 to 1000.");
            EXPECT_EQ(TextOf(box), "Velmora 1.0 Beta");
            EXPECT_EQ(GetWindow(box, GW_OWNER), settings);
            EXPECT_EQ(run.FindDialog(decrypting ? "Decrypting..." : "Encrypting..."), nullptr);

            PostClick(box, IDOK);
            ASSERT_TRUE(WaitForWindowGone(box));
            ASSERT_TRUE(run.Settle(settings));  // whatever the click did next, it has done
            EXPECT_TRUE(IsWindowEnabled(settings));
            EXPECT_EQ(run.FindDialog(decrypting ? "Decrypting..." : "Encrypting..."), nullptr);
            // The file must stay unchanged after every refusal, even with destruction checked.
            ASSERT_TRUE(FileExists(path));
            EXPECT_EQ(Contents(path), original);
            EXPECT_FALSE(FileExists(path + ".bin"));
            // The custom box stays checked, so each next text is tried the same way.
            EXPECT_EQ(CheckState(settings, IDC_CUSTOM), BST_CHECKED);
        }
    }

    PostClick(settings, IDC_EXIT);
    ExpectExitsWithZero(run);
}

// Expects exactly one strength to show checked: the radio shown, or the custom box when 0.
void ExpectShows(HWND settings, int shown)
{
    // Exactly one strength is checked, and the custom field is enabled only when the custom box is
    // checked.
    for (int id : {IDC_PASS1, IDC_PASS2, IDC_PASS4, IDC_PASS10, IDC_CUSTOM}) {
        EXPECT_EQ(CheckState(settings, id), id == shown ? BST_CHECKED : BST_UNCHECKED) << id;
    }
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(settings, IDC_CUSTOMCOUNT)) != FALSE, shown == IDC_CUSTOM);
}

// A click on a strength control, or (when text is set) new text in the custom field.
struct StrengthStep {
    // When text is set, id is ignored and the text goes into the custom field.
    int id;
    const char* text;
};

struct ShownStrength {
    const char* name;
    std::vector<StrengthStep> steps;
    int shown;  // the checked control afterwards
    int passes;
};

// "custom, 10-pass, custom twice" ends with 1 pass shown, not 10. "custom 3, 2-pass, custom again"
// runs the kept 3. " 12 " with spaces counts as 12.
const ShownStrength kShownStrengths[] = {
    {"custom 7, then 4-pass", {{IDC_CUSTOM, nullptr}, {0, "7"}, {IDC_PASS4, nullptr}}, IDC_PASS4, 4},
    {"blank custom, then 4-pass", {{IDC_CUSTOM, nullptr}, {0, ""}, {IDC_PASS4, nullptr}}, IDC_PASS4, 4},
    {"custom, 10-pass, custom twice",
     {{IDC_CUSTOM, nullptr}, {0, "9"}, {IDC_PASS10, nullptr}, {IDC_CUSTOM, nullptr}, {IDC_CUSTOM, nullptr}},
     IDC_PASS1, 1},
    {"custom 3, 2-pass, custom again",
     {{IDC_CUSTOM, nullptr}, {0, "3"}, {IDC_PASS2, nullptr}, {IDC_CUSTOM, nullptr}}, IDC_CUSTOM, 3},
    {"custom with spaces", {{IDC_PASS10, nullptr}, {IDC_CUSTOM, nullptr}, {0, " 12 "}}, IDC_CUSTOM, 12},
    {"the largest custom count", {{IDC_CUSTOM, nullptr}, {0, "1000"}}, IDC_CUSTOM, 1000},
};

// Steps run in order; each one either types into the custom field or clicks a control.
void TakeSteps(HWND settings, const std::vector<StrengthStep>& steps)
{
    for (const StrengthStep& step : steps) {
        if (step.text != nullptr) {
            SetItemText(settings, IDC_CUSTOMCOUNT, step.text);
        } else {
            Click(settings, step.id);
        }
    }
}

TEST(ProgramTest, TheStrengthThatRunsIsTheOneShown)
{
    ProgramRun run;
    ASSERT_TRUE(run.Started());
    HWND encrypt = run.WaitForSettings(false);
    ASSERT_NE(encrypt, nullptr);

    std::uint32_t seed = 200;
    for (const ShownStrength& c : kShownStrengths) {
        SCOPED_TRACE(c.name);
        // Each case from a freshly opened dialog.
        encrypt = run.SwitchMode(run.SwitchMode(encrypt, true), false);
        ASSERT_NE(encrypt, nullptr);
        // One-byte files, so the encrypted size is 1 + passes; for the largest custom count that
        // is 1001 bytes.
        const std::vector<std::uint8_t> original = PatternBytes(1, seed++);
        const std::string path = MakeFile("shown_strength.dat", original);
        ASSERT_TRUE(run.ChooseFile(encrypt, path));
        TakeSteps(encrypt, c.steps);
        ExpectShows(encrypt, c.shown);
        ASSERT_TRUE(run.RunJob(encrypt));
        std::vector<std::uint8_t> encrypted = Contents(path);
        // The size proves how many passes ran, and peeling them restores the byte.
        ASSERT_EQ(encrypted.size(), original.size() + c.passes) << "one byte per pass";
        ASSERT_TRUE(PeelLayers(&encrypted, c.passes));
        EXPECT_EQ(encrypted, original);
    }

    // The decryption dialog likewise: four layers, peeled by the 4-pass radio clicked after a custom 9.
    const std::vector<std::uint8_t> original = PatternBytes(700, 300);
    const std::string path = MakeFile("shown_strength_decrypted.dat", original);
    // The dialog still holds the last case's custom 1000; clicking 4-pass replaces it.
    ASSERT_TRUE(run.ChooseFile(encrypt, path));
    Click(encrypt, IDC_PASS4);
    ASSERT_TRUE(run.RunJob(encrypt));
    ASSERT_EQ(Contents(path).size(), original.size() + 4);
    HWND decrypt = run.SwitchMode(encrypt, true);
    ASSERT_NE(decrypt, nullptr);
    ASSERT_TRUE(run.ChooseFile(decrypt, path));
    TakeSteps(decrypt, {{IDC_CUSTOM, nullptr}, {0, "9"}, {IDC_PASS4, nullptr}});
    ExpectShows(decrypt, IDC_PASS4);
    ASSERT_TRUE(run.RunJob(decrypt));
    EXPECT_EQ(Contents(path), original);

    PostClick(decrypt, IDC_EXIT);
    ExpectExitsWithZero(run);
}

TEST(ProgramTest, SwitchingBackGivesAnEncryptionDialogInItsInitialState)
{
    // This file only fills in the path field.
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
    // A change in the decryption dialog must not reach the encryption dialog that comes back.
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
    // The file still exists, so destruction was off.
    ASSERT_TRUE(FileExists(path));
    std::vector<std::uint8_t> encrypted = Contents(path);
    // One extra byte means a single pass.
    ASSERT_EQ(encrypted.size(), original.size() + 1);
    ASSERT_TRUE(PeelLayers(&encrypted, 1));
    EXPECT_EQ(encrypted, original);

    PostClick(encrypt, IDC_EXIT);
    ExpectExitsWithZero(run);
}

TEST(ProgramTest, LongJobOutlivesItsClosedDialogAndTheProgramWaitsForIt)
{
    // 48u << 20 is 50331648 bytes, large enough that ten passes are still running when the
    // progress dialog closes.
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
    // Closes the progress dialog the way its title-bar close would.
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
    // Twenty minutes (1200000 ms), since this job may have to wait for the first one.
    ASSERT_TRUE(run.RunJob(encrypt, 20 * 60 * 1000));
    // Destruction mode deleted the second file.
    EXPECT_FALSE(FileExists(second));

    PostClick(encrypt, IDC_EXIT);
    // Exit must wait for the first job, which may still be running.
    ExpectExitsWithZero(run, 20 * 60 * 1000);

    // After exit the first job is complete: no temporary, 10 extra bytes, and all ten layers peel
    // back.
    EXPECT_FALSE(FileExists(first + ".bin"));
    std::vector<std::uint8_t> encrypted = Contents(first);
    ASSERT_EQ(encrypted.size(), original.size() + 10);
    ASSERT_TRUE(PeelLayers(&encrypted, 10));
    EXPECT_TRUE(encrypted == original);
    // Removes the large file from the scratch folder.
    DeleteFileA(first.c_str());
}

TEST(ProgramTest, ThreeHundredSwitchesThenExitEndWithZero)
{
    ProgramRun run;
    ASSERT_TRUE(run.Started());
    HWND settings = run.WaitForSettings(false);
    ASSERT_NE(settings, nullptr);

    // Even i switches to decryption and odd i back; i = 299 is odd, so the last switch lands in
    // encryption mode.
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
    // A quoted path followed by switches that look like a mode and a strength.
    ProgramRun run("\"" + path + "\" /decrypt -d 10");
    ASSERT_TRUE(run.Started());
    HWND settings = run.WaitForSettings(false);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(CheckState(settings, IDC_MODEENCRYPT), BST_CHECKED);
    EXPECT_EQ(CheckState(settings, IDC_PASS1), BST_CHECKED);
    EXPECT_EQ(ItemTextOf(settings, IDC_FILEPATH), "");

    // Closing through the system menu must also end the program with code zero.
    PostMessageA(settings, WM_SYSCOMMAND, SC_CLOSE, 0);
    ExpectExitsWithZero(run);
    // The file named in the arguments is left untouched.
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

    // The same command the About menu item sends.
    PostMessageA(encrypt, WM_COMMAND, IDM_ABOUT, 0);
    HWND about = run.WaitForDialog("About...");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(GetWindow(about, GW_OWNER), encrypt);
    // The modal About box disables its owner while it is shown.
    EXPECT_FALSE(IsWindowEnabled(encrypt));
    PostClick(about, IDC_ABOUTOK);
    ASSERT_TRUE(WaitForWindowGone(about));

    EXPECT_EQ(CheckState(encrypt, IDC_PASS4), BST_CHECKED);
    EXPECT_EQ(CheckState(encrypt, IDC_PASS1), BST_UNCHECKED);
    EXPECT_EQ(CheckState(encrypt, IDC_MODEENCRYPT), BST_CHECKED);
    // The path survives the About box, compared without case.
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
    // The decryption dialog shows its default one pass, not the 4 passes chosen in the encryption
    // dialog.
    EXPECT_EQ(CheckState(decrypt, IDC_PASS1), BST_CHECKED);

    PostClick(decrypt, IDC_EXIT);
    ExpectExitsWithZero(run);
}

} // namespace
