// Written out from the design tables rather than derived from one another, so that a slip in the
// .rc cannot hide behind the same slip here.
#include "tests/ui/dialog_designs.h"

#include "res/resource.h"

namespace {

// Shared by every design; all but the About box add DS_CENTER.
constexpr DWORD kDialogStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | DS_FIXEDSYS | DS_SETFONT;

// Short aliases keep each control row on one line.
constexpr ControlClass B = ControlClass::Button;
constexpr ControlClass E = ControlClass::Edit;
constexpr ControlClass S = ControlClass::Static;
constexpr ControlClass P = ControlClass::ProgressBar;

// After the controls come the id of the one BS_DEFPUSHBUTTON control and a list that matches, in
// order, the enabled controls carrying WS_TABSTOP, so the disabled 4012 is left out.
std::vector<DialogDesign> MakeDesigns()
{
    // Positional fields: id, caption, style, width, height and menu, then each control as id,
    // class, style, x, y, width, height and text. Rows are kept in template order rather than id
    // order, the order ChildWindows returns, hence 4018-4020 and 4011-4014 after 4017. The
    // strength radios have no WS_GROUP of their own: their group starts at the static 4006 before
    // them, as the dialog manager counts groups.
    DialogDesign encrypt = {
        IDD_ENCRYPT, "Velmora 1.0 Beta", kDialogStyle | DS_CENTER, 262, 158, IDR_MAINMENU,
        {
            {4001, B, BS_GROUPBOX, 4, 30, 251, 31, "File Settings"},
            {4002, E, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, 57, 41, 133, 12, ""},
            {4003, S, SS_LEFT | WS_GROUP, 7, 43, 49, 8, "File to Encrypt:"},
            {4004, B, BS_PUSHBUTTON | WS_TABSTOP, 194, 40, 57, 14, "&Browse..."},
            {4005, B, BS_GROUPBOX, 4, 64, 254, 71, "Encryption Settings"},
            {4006, S, SS_LEFT | WS_GROUP, 9, 76, 67, 8, "Encryption Strength:"},
            {4007, B, BS_AUTORADIOBUTTON, 77, 76, 85, 10, "Weak (1-pass, fastest)"},
            {4008, B, BS_AUTORADIOBUTTON, 163, 76, 93, 10, "Strong (2-pass)"},
            {4009, B, BS_AUTORADIOBUTTON, 77, 92, 82, 10, "Very Strong (4-pass)"},
            {4010, B, BS_AUTORADIOBUTTON | BS_MULTILINE, 163, 89, 93, 17, "Very Very Strong (10-pass, very slow)"},
            {4016, B, BS_DEFPUSHBUTTON | WS_TABSTOP, 129, 138, 63, 17, "&Encrypt"},
            {4017, B, BS_PUSHBUTTON | WS_TABSTOP, 196, 138, 63, 17, "E&xit"},
            {4018, B, BS_GROUPBOX, 4, 2, 251, 25, "Mode"},
            {4019, B, BS_AUTORADIOBUTTON | WS_GROUP, 9, 12, 56, 10, "Encryption"},
            {4020, B, BS_AUTORADIOBUTTON, 67, 12, 56, 10, "Decryption"},
            {4011, B, BS_AUTOCHECKBOX | WS_TABSTOP, 9, 108, 66, 10, "Custom Strength:"},
            {4012, E, WS_DISABLED | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_NUMBER, 77, 107, 40, 12, ""},
            {4013, S, SS_LEFT | WS_GROUP | WS_DISABLED, 120, 109, 40, 8, "pass(es)"},
            {4014, B, BS_AUTOCHECKBOX | WS_TABSTOP, 9, 121, 238, 10,
             "Unrecoverable file destruction mode (delete file after encrypting)"},
        },
        4016,
        {4002, 4004, 4016, 4017, 4011, 4014},
    };

    // Same ids and grid as the encrypt design with 13 fewer dialog units of height; it has no 4013
    // or 4014, its 4002 sits at x 58 and its custom edit lacks ES_NUMBER, so the tab list loses
    // 4014.
    DialogDesign decrypt = {
        IDD_DECRYPT, "Velmora 1.0 Beta", kDialogStyle | DS_CENTER, 262, 145, IDR_MAINMENU,
        {
            {4001, B, BS_GROUPBOX, 4, 30, 251, 31, "File Settings"},
            {4002, E, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, 58, 41, 133, 12, ""},
            {4003, S, SS_LEFT | WS_GROUP, 7, 43, 49, 8, "File to Decrypt:"},
            {4004, B, BS_PUSHBUTTON | WS_TABSTOP, 194, 40, 57, 14, "&Browse..."},
            {4005, B, BS_GROUPBOX, 4, 64, 254, 59, "Decryption Settings"},
            {4006, S, SS_LEFT | WS_GROUP, 9, 76, 67, 17, "Number of pass cycles:"},
            {4007, B, BS_AUTORADIOBUTTON, 77, 76, 85, 10, "1"},
            {4008, B, BS_AUTORADIOBUTTON, 163, 76, 93, 10, "2"},
            {4009, B, BS_AUTORADIOBUTTON, 77, 92, 82, 10, "4"},
            {4010, B, BS_AUTORADIOBUTTON | BS_MULTILINE, 163, 89, 93, 17, "10"},
            {4016, B, BS_DEFPUSHBUTTON | WS_TABSTOP, 129, 126, 63, 17, "&Decrypt"},
            {4017, B, BS_PUSHBUTTON | WS_TABSTOP, 196, 126, 63, 17, "E&xit"},
            {4018, B, BS_GROUPBOX, 4, 2, 251, 25, "Mode"},
            {4019, B, BS_AUTORADIOBUTTON | WS_GROUP, 9, 12, 56, 10, "Encryption"},
            {4020, B, BS_AUTORADIOBUTTON, 67, 12, 56, 10, "Decryption"},
            {4011, B, BS_AUTOCHECKBOX | WS_TABSTOP, 10, 107, 110, 11, "Custom number of pass cycles:"},
            {4012, E, WS_DISABLED | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 121, 107, 40, 12, ""},
        },
        4016,
        {4002, 4004, 4016, 4017, 4011},
    };

    // Both progress dialogs differ only in id, caption and wait text; they have no menu, and
    // Cancel (4004) is the default button and the only entry in the list.
    auto progress = [](int id, const char* caption, const char* waitText) {
        return DialogDesign{
            id, caption, kDialogStyle | DS_CENTER, 262, 84, 0,
            {
                {4001, S, SS_LEFT | WS_GROUP, 5, 4, 252, 27, waitText},
                {4002, B, BS_GROUPBOX, 5, 31, 252, 29, ""},
                {4003, P, 0, 9, 40, 243, 14, ""},
                {4004, B, BS_DEFPUSHBUTTON | WS_TABSTOP, 188, 63, 70, 19, "&Cancel"},
                {4005, S, SS_LEFT | WS_GROUP, 7, 67, 162, 8, ""},
            },
            4004,
            {4004},
        };
    };

    // No DS_CENTER, so the template position places it relative to its owner instead of centring
    // it.
    DialogDesign about = {
        IDD_ABOUT, "About...", kDialogStyle, 216, 187, 0,
        {
            {4001, S, SS_CENTER | WS_GROUP, 0, 6, 216, 8, "Velmora 1.0 Beta"},
            {4002, B, BS_GROUPBOX, 5, 18, 205, 146, ""},
            {4003, B, BS_DEFPUSHBUTTON | WS_TABSTOP, 77, 168, 62, 17, "&OK"},
            {4004, S, SS_LEFT | WS_GROUP, 9, 25, 197, 19,
             "A freeware file encryption/decryption program that utilizes the Velmora Encryption Algorithm."},
            {4005, S, SS_LEFT | WS_GROUP, 9, 48, 197, 10,
             "Written and maintained by the Velmora project team."},
            {4006, S, SS_LEFT | WS_GROUP, 9, 136, 197, 19, "See the project's README for news and updates."},
            {4007, S, SS_LEFT | WS_GROUP, 9, 64, 197, 19,
             "Questions, comments and concerns are welcome through the project's issue tracker."},
        },
        4003,
        {4003},
    };

    // Encrypt first, since DesignOf falls back to the front of this vector.
    return {
        encrypt,
        decrypt,
        progress(IDD_ENCRYPTING, "Encrypting...",
                 "Please wait while Velmora encrypts the selected file. This may take several minutes, "
                 "depending on the speed of this computer, and on the level of encryption you specified..."),
        progress(IDD_DECRYPTING, "Decrypting...",
                 "Please wait while Velmora decrypts the specified file. This may take several minutes, "
                 "depending on the speed of this computer, the size of the file, and on the level of "
                 "decryption you specified..."),
        about,
    };
}

} // namespace

const std::vector<DialogDesign>& DialogDesigns()
{
    // Built once on first call; the static's initialisation is thread-safe in C++11 and later.
    static const std::vector<DialogDesign> designs = MakeDesigns();
    return designs;
}

const DialogDesign& DesignOf(int dialogId)
{
    for (const DialogDesign& design : DialogDesigns()) {
        if (design.id == dialogId) {
            return design;
        }
    }
    // An unknown id yields the first design, encrypt, rather than failing.
    return DialogDesigns().front();
}
