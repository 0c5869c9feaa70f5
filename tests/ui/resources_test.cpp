// The compiled resources themselves: templates byte for byte, the extended menu, the manifest.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "res/resource.h"
#include "tests/ui/dialog_designs.h"
#include "tests/ui/template_reader.h"

namespace {

// Resources are looked up under this exact language, so ones compiled under another language would
// not be found.
constexpr LANGID kEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// Predefined class atoms as a dialog template item stores them; the progress bar has none and is
// stored by name, so it gets ordinal 0 here and its name is checked separately.
WORD ClassOrdinal(ControlClass windowClass)
{
    switch (windowClass) {
    case ControlClass::Button:
        return 0x0080;
    case ControlClass::Edit:
        return 0x0081;
    case ControlClass::Static:
        return 0x0082;
    case ControlClass::ProgressBar:
        break;
    }
    return 0;
}

TEST(DialogTemplates, MatchTheDesignFieldForField)
{
    for (const DialogDesign& design : DialogDesigns()) {
        SCOPED_TRACE(design.id);
        DialogTemplate compiled;
        ASSERT_TRUE(ReadDialogTemplate(design.id, &compiled));

        // Version 1 with the 0xFFFF signature marks the extended template form; position 6,18 and
        // the 8-point MS Shell Dlg font are expected alike in all five templates.
        EXPECT_EQ(compiled.version, 1);
        EXPECT_EQ(compiled.signature, 0xFFFF);
        EXPECT_EQ(compiled.helpId, 0u);
        EXPECT_EQ(compiled.exStyle, 0u);
        EXPECT_EQ(compiled.style, design.style);
        EXPECT_EQ(compiled.x, 6);
        EXPECT_EQ(compiled.y, 18);
        EXPECT_EQ(compiled.cx, design.cx);
        EXPECT_EQ(compiled.cy, design.cy);
        // A design menu of 0 must come out as ordinal 0 with an empty name, the form the reader
        // gives for no menu.
        EXPECT_EQ(compiled.menu.ordinal, design.menu);
        EXPECT_EQ(compiled.menu.name, "");
        EXPECT_EQ(compiled.windowClass.ordinal, 0);
        EXPECT_EQ(compiled.windowClass.name, "");
        EXPECT_EQ(compiled.title, design.caption);
        EXPECT_EQ(compiled.pointSize, 8);
        EXPECT_EQ(compiled.weight, 0);
        EXPECT_EQ(compiled.italic, 0);
        EXPECT_EQ(compiled.charset, 1);
        EXPECT_EQ(compiled.typeface, "MS Shell Dlg");

        ASSERT_EQ(compiled.controls.size(), design.controls.size());
        for (size_t i = 0; i < design.controls.size(); ++i) {
            const ControlDesign& want = design.controls[i];
            const TemplateControl& got = compiled.controls[i];
            SCOPED_TRACE(want.id);
            EXPECT_EQ(got.id, static_cast<DWORD>(want.id));
            EXPECT_EQ(got.helpId, 0u);
            EXPECT_EQ(got.exStyle, 0u);
            // Unlike the opened-dialog test, the whole style must match exactly, WS_BORDER and
            // every other bit included.
            EXPECT_EQ(got.style, WS_CHILD | WS_VISIBLE | want.style);
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
            EXPECT_EQ(got.cx, want.cx);
            EXPECT_EQ(got.cy, want.cy);
            EXPECT_EQ(got.windowClass.ordinal, ClassOrdinal(want.windowClass));
            if (want.windowClass == ControlClass::ProgressBar) {
                // windres stores class names upper-cased; window classes match case-blind.
                EXPECT_EQ(lstrcmpiA(got.windowClass.name.c_str(), "msctls_progress32"), 0);
            }
            EXPECT_EQ(got.text.ordinal, 0);
            EXPECT_EQ(got.text.name, want.text);
            // No item may carry creation data.
            EXPECT_EQ(got.extraBytes, 0);
        }
    }
}

TEST(DialogTemplates, WsGroupStartsExactlyTheDesignedGroups)
{
    // The radio groups hinge on these: strengths from 4006 up to 4019, modes from 4019 on.
    const struct {
        int dialogId;
        std::vector<DWORD> groupStarts;
    } cases[] = {
        {IDD_ENCRYPT, {4003, 4006, 4019, 4013}},
        {IDD_DECRYPT, {4003, 4006, 4019}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialogId);
        DialogTemplate compiled;
        ASSERT_TRUE(ReadDialogTemplate(c.dialogId, &compiled));
        std::vector<DWORD> starts;
        // Collected in template order, so the list shows which controls start groups and in what
        // order; one WS_GROUP bit too many or too few on a radio would split or merge a radio
        // group.
        for (const TemplateControl& control : compiled.controls) {
            if (control.style & WS_GROUP) {
                starts.push_back(control.id);
            }
        }
        EXPECT_EQ(starts, c.groupStarts);
    }
}

TEST(MainMenu, LoadsAsExtendedTemplateWithHelpAbout)
{
    // Type 4 is RT_MENU; the raw bytes are read first because the extended header is only visible
    // there, not through the loaded menu.
    HRSRC found = FindResourceExA(NULL, MAKEINTRESOURCEA(4), MAKEINTRESOURCEA(IDR_MAINMENU), kEnglishUs);
    ASSERT_NE(found, nullptr);
    const WORD* header = static_cast<const WORD*>(LockResource(LoadResource(NULL, found)));
    EXPECT_EQ(header[0], 1) << "MENUEX_TEMPLATE_HEADER version";
    EXPECT_EQ(header[1], 4) << "offset of the first item";

    HMENU bar = LoadMenuA(GetModuleHandleA(NULL), MAKEINTRESOURCEA(IDR_MAINMENU));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 1);

    char text[64];
    MENUITEMINFOA item = {};
    item.cbSize = sizeof item;
    // MIIM_FTYPE and MIIM_STRING together return the item type and its text into the buffer given
    // in dwTypeData.
    item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    item.dwTypeData = text;
    item.cch = sizeof text;
    ASSERT_TRUE(GetMenuItemInfoA(bar, 0, TRUE, &item));
    EXPECT_STREQ(text, "&Help");
    EXPECT_EQ(item.fType, static_cast<UINT>(MFT_STRING));
    EXPECT_EQ(item.fState, 0u);
    EXPECT_EQ(item.wID, 0u);
    ASSERT_NE(item.hSubMenu, nullptr);
    EXPECT_EQ(GetMenuContextHelpId(item.hSubMenu), 0u);

    HMENU help = item.hSubMenu;
    ASSERT_EQ(GetMenuItemCount(help), 1);
    // GetMenuItemInfoA overwrites cch with the length of the text it copied, so the buffer and its
    // size are set again before item is reused for the submenu.
    item.dwTypeData = text;
    item.cch = sizeof text;
    ASSERT_TRUE(GetMenuItemInfoA(help, 0, TRUE, &item));
    EXPECT_STREQ(text, "&About Velmora...");
    EXPECT_EQ(item.fType, static_cast<UINT>(MFT_STRING));
    EXPECT_EQ(item.fState, 0u);
    EXPECT_EQ(item.wID, static_cast<UINT>(IDM_ABOUT));
    EXPECT_EQ(item.hSubMenu, nullptr);
    // Destroying the bar also destroys its Help submenu.
    DestroyMenu(bar);
}

// Enumeration callback: adds one per resource name to the int whose address travels in the
// LONG_PTR, and returns TRUE so enumeration goes on.
BOOL CALLBACK CountName(HMODULE, LPCSTR, LPSTR, LONG_PTR count)
{
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

TEST(Manifest, IsTheOneEmptyAssemblyForTheClassicLook)
{
    int manifests = 0;
    // Type 24 is RT_MANIFEST; when a type is absent, EnumResourceNamesA fails without calling
    // back, so the count stays 0.
    EnumResourceNamesA(NULL, MAKEINTRESOURCEA(24), CountName, reinterpret_cast<LONG_PTR>(&manifests));
    EXPECT_EQ(manifests, 1);

    HRSRC found = FindResourceExA(NULL, MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1), kEnglishUs);
    ASSERT_NE(found, nullptr);
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(NULL, found)));
    // The length comes from SizeofResource rather than from a terminator, so the comparison covers
    // the exact bytes, trailing CRLF included.
    std::string manifest(bytes, SizeofResource(NULL, found));
    EXPECT_EQ(manifest,
              "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\"></assembly>\r\n");
}

TEST(Resources, HoldNothingButTheDesignedKinds)
{
    // No icon, string table, accelerators, bitmap or version block.
    for (int type : {1, 2, 3, 6, 9, 14, 16}) {
        // The loop rests on the same behaviour: a type with no resources leaves names at 0 because
        // the callback never runs.
        int names = 0;
        EnumResourceNamesA(NULL, MAKEINTRESOURCEA(type), CountName, reinterpret_cast<LONG_PTR>(&names));
        EXPECT_EQ(names, 0) << "resource type " << type;
    }
}

} // namespace
