// The templates opened for real: controls as created, default buttons, Tab order, field input and
// radio groups. A bare procedure stands in for each dialog's own, so only the template acts.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "res/resource.h"
#include "tests/support/ui_driver.h"
#include "tests/ui/dialog_designs.h"

namespace {

// Handles nothing itself: TRUE for WM_INITDIALOG lets the dialog manager give the first Tab stop
// the focus, and FALSE for every other message leaves it to default dialog handling, so what these
// tests see comes from the template and the control classes alone.
INT_PTR CALLBACK BareDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

// Opens one template on its own UI thread; closes it when the test is done with it.
struct OpenDialog {
    explicit OpenDialog(int templateId)
    {
        InitDialogClasses();
        run = StartDialog(templateId, BareDialogProc);
        // window stays null when the dialog never appeared; every test asserts on it before use,
        // and the destructor then skips EndDialog.
        window = WaitForDialog(run);
    }
    ~OpenDialog()
    {
        if (window != NULL) {
            EndDialog(window, 0);
        }
        // Waits for the dialog's run to end in every case, so no dialog from one loop round is
        // still open when the next round opens a template.
        WaitForDialogEnd(run);
    }
    DialogRun run;
    HWND window;
};

// Maps the design's enum to the class names reported by created controls; the progress bar is a
// common-control class rather than a system one, and a value outside the enum gives "", which
// matches no real class.
const char* ClassNameOf(ControlClass windowClass)
{
    switch (windowClass) {
    case ControlClass::Button:
        return "Button";
    case ControlClass::Edit:
        return "Edit";
    case ControlClass::Static:
        return "Static";
    case ControlClass::ProgressBar:
        return "msctls_progress32";
    }
    return "";
}

bool IsRadio(HWND control)
{
    // Button type bits only mean something for buttons: an edit or static style can carry the same
    // low values, so the class check is needed as well.
    DWORD type = WindowStyle(control) & BS_TYPEMASK;
    return ClassName(control) == "Button" && (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON);
}

TEST(OpenedDialogs, CreateTheDesignedControlsInTemplateOrder)
{
    // The bits the design names; an edit field draws its own border, so WS_BORDER is left to the
    // template test.
    constexpr DWORD kNamedBits = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_DISABLED | 0xFFFF;
    for (const DialogDesign& design : DialogDesigns()) {
        SCOPED_TRACE(design.id);
        OpenDialog dialog(design.id);
        ASSERT_NE(dialog.window, nullptr);
        EXPECT_EQ(WindowText(dialog.window), design.caption);
        EXPECT_EQ(GetMenu(dialog.window) != NULL, design.menu != 0);

        std::vector<HWND> children = ChildWindows(dialog.window);
        ASSERT_EQ(children.size(), design.controls.size());
        // Compares by index, so a control out of template order fails even when its id, class and
        // text are right.
        for (size_t i = 0; i < children.size(); ++i) {
            const ControlDesign& want = design.controls[i];
            SCOPED_TRACE(want.id);
            EXPECT_EQ(GetDlgCtrlID(children[i]), want.id);
            EXPECT_EQ(ClassName(children[i]), ClassNameOf(want.windowClass));
            // Both sides are masked with kNamedBits, so bits outside that set that the system adds
            // at creation do not fail the test; the design's style is widened with WS_CHILD |
            // WS_VISIBLE, which the template stores on every control.
            EXPECT_EQ(WindowStyle(children[i]) & kNamedBits, (WS_CHILD | WS_VISIBLE | want.style) & kNamedBits);
            EXPECT_EQ(WindowText(children[i]), want.text);
        }
    }
}

TEST(OpenedDialogs, HaveExactlyOneDefaultPushButton)
{
    for (const DialogDesign& design : DialogDesigns()) {
        SCOPED_TRACE(design.id);
        OpenDialog dialog(design.id);
        ASSERT_NE(dialog.window, nullptr);
        std::vector<int> defaults;
        for (HWND child : ChildWindows(dialog.window)) {
            if (ClassName(child) == "Button" && (WindowStyle(child) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                defaults.push_back(GetDlgCtrlID(child));
            }
        }
        // Comparing with a one-element vector checks both that exactly one default push button
        // exists and that it is the designed one; none or two show up in the failure message.
        EXPECT_EQ(defaults, std::vector<int>{design.defaultButton});
    }
}

TEST(OpenedDialogs, NeverMakeARadioButtonATabStop)
{
    for (int dialogId : {IDD_ENCRYPT, IDD_DECRYPT}) {
        SCOPED_TRACE(dialogId);
        OpenDialog dialog(dialogId);
        ASSERT_NE(dialog.window, nullptr);
        int radios = 0;
        for (HWND child : ChildWindows(dialog.window)) {
            if (IsRadio(child)) {
                ++radios;
                EXPECT_FALSE(WindowStyle(child) & WS_TABSTOP) << GetDlgCtrlID(child);
            }
        }
        // The count keeps the test from passing without checking anything should IsRadio match no
        // control.
        EXPECT_EQ(radios, 6);
    }
}

TEST(OpenedDialogs, TabVisitsTheDesignedStopsInOrderAndWrapsAround)
{
    const struct {
        int dialogId;
        bool customFieldEnabled;
        std::vector<int> stops;
    } cases[] = {
        {IDD_ENCRYPT, false, {4002, 4004, 4016, 4017, 4011, 4014}},
        {IDD_ENCRYPT, true, {4002, 4004, 4016, 4017, 4011, 4012, 4014}},
        {IDD_DECRYPT, false, {4002, 4004, 4016, 4017, 4011}},
        {IDD_DECRYPT, true, {4002, 4004, 4016, 4017, 4011, 4012}},
        {IDD_ENCRYPTING, false, {4004}},
        {IDD_DECRYPTING, false, {4004}},
        {IDD_ABOUT, false, {4003}},
    };
    // The enabled rows add exactly one stop, 4012, after 4011, because Tab navigation skips a
    // disabled control.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dialogId << (c.customFieldEnabled ? " custom on" : ""));
        OpenDialog dialog(c.dialogId);
        ASSERT_NE(dialog.window, nullptr);
        if (c.customFieldEnabled) {
            // Enabled before the first Tab press, so the dialog manager can land on it.
            EnableWindow(GetDlgItem(dialog.window, IDC_CUSTOMCOUNT), TRUE);
        }
        // The dialog manager starts on the first stop; each Tab moves to the next, then wraps.
        std::vector<int> visited = {GetDlgCtrlID(FocusedWindow(dialog.window))};
        // One press per stop: n presses from the first stop visit stops two to n and then wrap
        // back to the first, so the About case {4003} expects [4003, 4003].
        for (size_t i = 0; i < c.stops.size(); ++i) {
            ASSERT_TRUE(PressKey(dialog.window, VK_TAB));
            visited.push_back(GetDlgCtrlID(FocusedWindow(dialog.window)));
        }
        std::vector<int> expected = c.stops;
        expected.push_back(c.stops.front());
        EXPECT_EQ(visited, expected);
    }
}

TEST(SettingsDialogs, PathFieldRefusesTyping)
{
    for (int dialogId : {IDD_ENCRYPT, IDD_DECRYPT}) {
        SCOPED_TRACE(dialogId);
        OpenDialog dialog(dialogId);
        ASSERT_NE(dialog.window, nullptr);
        // Focus goes to the field first so the characters arrive the way keyboard input would.
        FocusItem(dialog.window, IDC_FILEPATH);
        TypeChar(GetDlgItem(dialog.window, IDC_FILEPATH), 'C');
        TypeChar(GetDlgItem(dialog.window, IDC_FILEPATH), '1');
        // The field was empty on opening under the bare procedure, so still being empty shows both
        // characters were refused.
        EXPECT_EQ(ItemText(dialog.window, IDC_FILEPATH), "");
    }
}

TEST(SettingsDialogs, CustomFieldTakesDigitsOnlyWhenEncrypting)
{
    const struct {
        int dialogId;
        const char* afterLetterThenDigit;
    } cases[] = {
        {IDD_ENCRYPT, "5"},
        {IDD_DECRYPT, "a5"},
    };
    // Typing 'a' then '5': the encryption dialog's field keeps only the digit, the decryption
    // dialog's keeps both, so the digits-only rule is part of the encryption template alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialogId);
        OpenDialog dialog(c.dialogId);
        ASSERT_NE(dialog.window, nullptr);
        HWND field = GetDlgItem(dialog.window, IDC_CUSTOMCOUNT);
        // The field opens disabled, as the Tab cases show, so it is enabled here to take input.
        EnableWindow(field, TRUE);
        FocusItem(dialog.window, IDC_CUSTOMCOUNT);
        TypeChar(field, 'a');
        TypeChar(field, '5');
        EXPECT_EQ(ItemText(dialog.window, IDC_CUSTOMCOUNT), c.afterLetterThenDigit);
    }
}

TEST(SettingsDialogs, StrengthAndModeRadiosClearOnlyTheirOwnGroup)
{
    for (int dialogId : {IDD_ENCRYPT, IDD_DECRYPT}) {
        SCOPED_TRACE(dialogId);
        OpenDialog dialog(dialogId);
        ASSERT_NE(dialog.window, nullptr);
        HWND d = dialog.window;

        // The clicks alternate between groups: each must change only the radios inside its own
        // WS_GROUP span, so a mode click leaves the strength checked and a strength click leaves
        // the mode checked.
        Click(d, IDC_MODEENCRYPT);
        Click(d, IDC_PASS2);
        EXPECT_EQ(CheckState(d, IDC_PASS2), BST_CHECKED);
        EXPECT_EQ(CheckState(d, IDC_MODEENCRYPT), BST_CHECKED) << "a strength click cleared the mode";

        Click(d, IDC_MODEDECRYPT);
        EXPECT_EQ(CheckState(d, IDC_MODEDECRYPT), BST_CHECKED);
        EXPECT_EQ(CheckState(d, IDC_MODEENCRYPT), BST_UNCHECKED);
        EXPECT_EQ(CheckState(d, IDC_PASS2), BST_CHECKED) << "a mode click cleared the strength";

        Click(d, IDC_PASS10);
        EXPECT_EQ(CheckState(d, IDC_PASS10), BST_CHECKED);
        EXPECT_EQ(CheckState(d, IDC_PASS2), BST_UNCHECKED);
        EXPECT_EQ(CheckState(d, IDC_MODEDECRYPT), BST_CHECKED);
    }
}

TEST(ProgressDialogs, OpenWithAnEmptyLabelAndTheBarAtZeroOfZeroToHundred)
{
    for (int dialogId : {IDD_ENCRYPTING, IDD_DECRYPTING}) {
        SCOPED_TRACE(dialogId);
        OpenDialog dialog(dialogId);
        ASSERT_NE(dialog.window, nullptr);
        HWND bar = GetDlgItem(dialog.window, IDC_PROGRESSBAR);
        PBRANGE range = {};
        // With wParam FALSE, PBM_GETRANGE fills the PBRANGE structure; its return value is not
        // used.
        SendMessageA(bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
        EXPECT_EQ(range.iLow, 0);
        EXPECT_EQ(range.iHigh, 100);
        EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 0);
        EXPECT_EQ(ItemText(dialog.window, IDC_PASSLABEL), "");
    }
}

} // namespace
