// Tells whether the file a pass opened is reached through a link or has other names: replacing
// such a name would leave the file's old content where the user does not expect it.
#pragma once

#include <windows.h>

// What stands in the way of replacing the file open as target under path, for the failure
// message, or nullptr when path names the file itself and the file has no other name. A check
// that cannot be made refuses too, with *error the system's reason (0 when there is none).
const char* LinkObstacle(HANDLE target, const char* path, DWORD* error);

// The same for a file that is not open: opens it for the check alone.
const char* PathLinkObstacle(const char* path, DWORD* error);
