// Gives the file that will replace the target what protects the target: a replacement must never
// expose what the original kept from others, nor show what it hid.
#pragma once

#include <windows.h>

// Copies onto the open temporary file the target's DACL, its attributes other than read-only
// and its creation time, and its owner where the user may set it (elsewhere the temporary file
// keeps its creator as owner). temp needs WRITE_DAC. Returns false, with *what for the failure
// message and *error the system's reason, when anything but the owner could not be copied.
bool CopyFileProtection(HANDLE target, HANDLE temp, const char* tempPath, const char** what, DWORD* error);
