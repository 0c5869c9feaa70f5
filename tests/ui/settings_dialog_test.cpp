// The settings dialogs in this process, where what the user cannot see can be checked: the
// tables are built at the first opening of the encryption dialog only, and the settings globals
// follow the controls.
#include "app/globals.h"
#include "app/settings_dialog.h"
#include "res/resource.h"
#include "tables/substitution_tables.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sets the global instance handle and the dialog classes once for the whole suite, before any
// dialog procedure can run.
class SettingsDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        appInstance = GetModuleHandleA(nullptr);
        InitDialogClasses();
    }
};

// Opens the dialog, lets check() look at it, then closes it with its close box.
template <typename Check>
void WithDialog(int templateId, DLGPROC procedure, Check check)
{
    DialogRun run = StartDialog(templateId, procedure);
    HWND dialog = WaitForDialog(run);
    // An ASSERT inside this void template returns from WithDialog only, skipping the close box;
    // the calling test carries on.
    ASSERT_NE(nullptr, dialog);
    // check runs before the close box is pressed, so its clicks act on the live dialog.
    check(dialog);
    PressCloseBox(dialog);
    INT_PTR result = -1;
    // The dialog must end through the close box with result 0; result keeps -1 when no result is
    // reported.
    ASSERT_TRUE(WaitForDialogEnd(run, &result));
    EXPECT_EQ(0, result);
}

}  // namespace

TEST_F(SettingsDialogTest, TablesAreBuiltAtTheFirstEncryptionDialogOnly)
{
    // This test must be the first in the process to open the encryption dialog: a zero counter and
    // an all-zero forward table are the untouched start state.
    ASSERT_EQ(0, encryptDialogInitCount);
    EXPECT_EQ(std::vector<std::uint8_t>(kTableSize, 0), std::vector<std::uint8_t>(forwardTable, forwardTable + kTableSize));

    WithDialog(IDD_ENCRYPT, EncryptDialogProc, [](HWND) {});
    EXPECT_EQ(1, encryptDialogInitCount);
    std::vector<std::uint8_t> built(kTableSize);
    // A separate build into a local buffer gives the content the dialog's first opening must have
    // produced.
    BuildForwardTable(built.data());
    EXPECT_EQ(built, std::vector<std::uint8_t>(forwardTable, forwardTable + kTableSize));
    // The inverse must be derived from the finished forward table: built first, it would
    // invert a table of zeros.
    int wrong = 0;
    // Checks all 256 rows by 256 plain values, 65536 entries: looking up the forward output in the
    // same row of the inverse table must give the plain value back.
    for (int row = 0; row < 256; ++row)
        for (int plain = 0; plain < 256; ++plain)
            wrong += inverseTable[row * 256 + forwardTable[row * 256 + plain]] != plain;
    EXPECT_EQ(0, wrong) << "entries where the inverse table does not undo the forward table";

    // A mark that a second fill would wipe out.
    const std::uint8_t saved = forwardTable[0];
    forwardTable[0] = static_cast<std::uint8_t>(saved + 1);
    WithDialog(IDD_DECRYPT, DecryptDialogProc, [](HWND) {});
    // After decryption then encryption again, a counter of 2 shows the second init ran, and the
    // surviving mark shows it did not refill the tables.
    WithDialog(IDD_ENCRYPT, EncryptDialogProc, [](HWND) {});
    EXPECT_EQ(2, encryptDialogInitCount);
    EXPECT_EQ(saved + 1, forwardTable[0]);
    // Restores the entry so later tests see the table as built.
    forwardTable[0] = saved;
}

TEST_F(SettingsDialogTest, SettingsFollowTheControls)
{
    WithDialog(IDD_ENCRYPT, EncryptDialogProc, [](HWND dialog) {
        // On opening, the encryption dialog shows one pass and destruction mode off.
        EXPECT_EQ(1, passCount);
        EXPECT_EQ(0, destructionMode);
        const struct { int radio; int passes; } strengths[] = {
            {IDC_PASS2, 2}, {IDC_PASS4, 4}, {IDC_PASS10, 10}, {IDC_PASS1, 1}};
        for (const auto& strength : strengths) {
            Click(dialog, strength.radio);
            EXPECT_EQ(strength.passes, passCount);
        }
        Click(dialog, IDC_DESTRUCTIONMODE);
        EXPECT_EQ(1, destructionMode);
        Click(dialog, IDC_PASS4);
        // Choosing custom enables the count field and its label and unchecks PASS4, while
        // passCount keeps 4.
        Click(dialog, IDC_CUSTOM);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_CUSTOMCOUNT)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_CUSTOMLABEL)));
        EXPECT_EQ(BST_UNCHECKED, CheckState(dialog, IDC_PASS4));
        EXPECT_EQ(4, passCount) << "the count field is read only at job start";
        // A second click turns custom off again: the field is disabled and the dialog falls back
        // to PASS1 with a count of 1.
        Click(dialog, IDC_CUSTOM);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_CUSTOMCOUNT)));
        EXPECT_EQ(BST_CHECKED, CheckState(dialog, IDC_PASS1));
        EXPECT_EQ(1, passCount);
    });
    EXPECT_EQ(1, destructionMode) << "nothing resets it until the encryption dialog opens again";

    WithDialog(IDD_DECRYPT, DecryptDialogProc, [](HWND dialog) {
        EXPECT_EQ(1, passCount);
        EXPECT_EQ(1, destructionMode) << "the decryption dialog leaves destruction mode alone";
        Click(dialog, IDC_PASS10);
        EXPECT_EQ(10, passCount);
        // Escape does not end the decryption dialog; it stays visible until WithDialog presses the
        // close box.
        EXPECT_TRUE(PressKey(dialog, VK_ESCAPE));
        EXPECT_TRUE(IsWindowVisible(dialog));
    });
}

TEST_F(SettingsDialogTest, ExactlyOneStrengthShowsAfterAnyClicks)
{
    struct Choice { int id; int passes; };
    // The 0 for IDC_CUSTOM is never compared, since a checked custom choice is skipped in the
    // passCount check.
    const Choice choices[] = {{IDC_PASS1, 1}, {IDC_PASS2, 2}, {IDC_PASS4, 4}, {IDC_PASS10, 10}, {IDC_CUSTOM, 0}};
    const struct { int templateId; DLGPROC procedure; } dialogs[] = {
        {IDD_ENCRYPT, EncryptDialogProc}, {IDD_DECRYPT, DecryptDialogProc}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.templateId);
        WithDialog(d.templateId, d.procedure, [&](HWND dialog) {
            // Every ordered pair of clicks, so every choice is clicked from every state.
            for (const Choice& first : choices) {
                for (const Choice& second : choices) {
                    // The state is checked after both clicks of each pair; 25 ordered pairs give
                    // 50 clicks, and the dialog is not reset between pairs, so each pair starts
                    // from the state the last one left.
                    for (const Choice& clicked : {first, second}) {
                        Click(dialog, clicked.id);
                        SCOPED_TRACE(testing::Message() << "clicks " << first.id << ", " << second.id);
                        int shown = 0;
                        for (const Choice& choice : choices) {
                            if (CheckState(dialog, choice.id) != BST_CHECKED)
                                continue;
                            ++shown;
                            if (choice.id != IDC_CUSTOM) {
                                EXPECT_EQ(choice.passes, passCount);
                            }
                        }
                        // Exactly one of the five strength choices may show checked after any
                        // click, custom included.
                        ASSERT_EQ(1, shown) << "strengths shown checked";
                        const bool custom = CheckState(dialog, IDC_CUSTOM) == BST_CHECKED;
                        // The count field must be enabled exactly when custom is checked; the
                        // label is checked only in the encryption dialog.
                        EXPECT_EQ(custom, IsWindowEnabled(GetDlgItem(dialog, IDC_CUSTOMCOUNT)) != FALSE);
                        if (d.templateId == IDD_ENCRYPT) {
                            EXPECT_EQ(custom, IsWindowEnabled(GetDlgItem(dialog, IDC_CUSTOMLABEL)) != FALSE);
                        }
                    }
                }
            }
        });
    }
}
