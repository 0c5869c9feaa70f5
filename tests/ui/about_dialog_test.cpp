// The About box with its own procedure: its ways out, and Esc that is not one.
#include <gtest/gtest.h>

#include <windows.h>

#include "app/about_dialog.h"
#include "res/resource.h"
#include "tests/support/ui_driver.h"

namespace {

INT_PTR CALLBACK BareDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

enum class Way { OkButton, EnterKey, CloseBox };

TEST(AboutBox, ClosesWithZeroOnOkEnterAndTheCloseBox)
{
    for (Way way : {Way::OkButton, Way::EnterKey, Way::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        DialogRun run = StartDialog(IDD_ABOUT, AboutDialogProc);
        HWND about = WaitForDialog(run);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(GetDlgCtrlID(FocusedWindow(about)), IDC_ABOUTOK);
        switch (way) {
        case Way::OkButton:
            Click(about, IDC_ABOUTOK);
            break;
        case Way::EnterKey:
            PressKey(about, VK_RETURN);
            break;
        case Way::CloseBox:
            PressCloseBox(about);
            break;
        }
        INT_PTR result = -1;
        ASSERT_TRUE(WaitForDialogEnd(run, &result));
        EXPECT_EQ(result, 0);
    }
}

TEST(AboutBox, StaysOpenOnEscape)
{
    DialogRun run = StartDialog(IDD_ABOUT, AboutDialogProc);
    HWND about = WaitForDialog(run);
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(PressKey(about, VK_ESCAPE));
    EXPECT_TRUE(IsWindowVisible(about));

    PressCloseBox(about);
    EXPECT_TRUE(WaitForDialogEnd(run));
}

TEST(AboutBox, OpensBesideItsOwnerNotCentred)
{
    InitDialogClasses();
    // An owner of another template stands in for the settings dialog whose Help menu was used.
    DialogRun ownerRun = StartDialog(IDD_ENCRYPTING, BareDialogProc);
    HWND owner = WaitForDialog(ownerRun);
    ASSERT_NE(owner, nullptr);

    DialogRun run = StartDialog(IDD_ABOUT, AboutDialogProc, owner);
    HWND about = WaitForDialog(run);
    ASSERT_NE(about, nullptr);
    RECT offset = {6, 18, 0, 0};
    MapDialogRect(about, &offset);
    POINT ownerClient = {0, 0};
    ClientToScreen(owner, &ownerClient);
    // The template's position places the box's client area, its frame lying outside it.
    POINT aboutClient = {0, 0};
    ClientToScreen(about, &aboutClient);
    EXPECT_EQ(aboutClient.x, ownerClient.x + offset.left);
    EXPECT_EQ(aboutClient.y, ownerClient.y + offset.top);

    PressCloseBox(about);
    EXPECT_TRUE(WaitForDialogEnd(run));
    EndDialog(owner, 0);
    EXPECT_TRUE(WaitForDialogEnd(ownerRun));
}

} // namespace
