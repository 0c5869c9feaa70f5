// Resource, control and menu numbers, shared by velmora.rc and the code that opens the dialogs.
// A control number belongs to its dialog: the same number names different controls elsewhere.
#pragma once

// Dialogs
#define IDD_ENCRYPT    1001
#define IDD_ENCRYPTING 1007
#define IDD_DECRYPTING 1008
#define IDD_ABOUT      1009
#define IDD_DECRYPT    1010

// Menu bar of both settings dialogs, and its one command
#define IDR_MAINMENU 2001
#define IDM_ABOUT    6001

// Settings dialogs (IDD_ENCRYPT, IDD_DECRYPT; the last two only in IDD_ENCRYPT)
#define IDC_FILEGROUP       4001
#define IDC_FILEPATH        4002
#define IDC_FILELABEL       4003
#define IDC_BROWSE          4004
#define IDC_SETTINGSGROUP   4005
#define IDC_STRENGTHLABEL   4006
#define IDC_PASS1           4007
#define IDC_PASS2           4008
#define IDC_PASS4           4009
#define IDC_PASS10          4010
#define IDC_CUSTOM          4011
#define IDC_CUSTOMCOUNT     4012
#define IDC_START           4016
#define IDC_EXIT            4017
#define IDC_MODEGROUP       4018
#define IDC_MODEENCRYPT     4019
#define IDC_MODEDECRYPT     4020
#define IDC_CUSTOMLABEL     4013
#define IDC_DESTRUCTIONMODE 4014

// Progress dialogs (IDD_ENCRYPTING, IDD_DECRYPTING)
#define IDC_WAITTEXT      4001
#define IDC_PROGRESSFRAME 4002
#define IDC_PROGRESSBAR   4003
#define IDC_CANCEL        4004
#define IDC_PASSLABEL     4005

// About box (IDD_ABOUT)
#define IDC_ABOUTTITLE       4001
#define IDC_ABOUTFRAME       4002
#define IDC_ABOUTOK          4003
#define IDC_ABOUTDESCRIPTION 4004
#define IDC_ABOUTCREDIT      4005
#define IDC_ABOUTWEBSITE     4006
#define IDC_ABOUTEMAIL       4007
