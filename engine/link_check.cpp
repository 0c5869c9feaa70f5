#include "engine/link_check.h"

#include "engine/job.h"

namespace {

constexpr int kFinalPathSize = kJobPathSize + 16;

const char kLinkText[] =
    "the name is a link (a symbolic link or other reparse point) to a file elsewhere, not the file itself; "
    "the link is left as it is: select the file it leads to";
const char kHardLinkText[] =
    "the file has more than one name (hard links): changing or deleting it under this one would leave its "
    "content under the others";
const char kUncheckedText[] = "the file could not be checked for links";

const char* Unchecked(DWORD* error)
{
    *error = GetLastError();
    return kUncheckedText;
}

// The file's own path, through every link, as "\\?\C:\folder\name".
bool FinalPath(HANDLE handle, char* out)
{
    DWORD length = GetFinalPathNameByHandleA(handle, out, kFinalPathSize, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    return length > 0 && length < static_cast<DWORD>(kFinalPathSize);
}

}  // namespace

const char* LinkObstacle(HANDLE target, const char* path, DWORD* error)
{
    *error = 0;
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(target, &information))
        return Unchecked(error);
    if (information.nNumberOfLinks > 1)
        return kHardLinkText;

    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return Unchecked(error);
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return kLinkText;

    // A Linux symbolic link shows no reparse point under Wine; the file's final path tells. Only
    // the last component is judged, since the folders above may be links themselves (Wine makes
    // some of its user folders links to Linux folders): the file must be the one its folder holds
    // under the name given.
    char longPath[kFinalPathSize];
    DWORD length = GetLongPathNameA(path, longPath, kFinalPathSize);
    // A short name of the file is no link.
    const char* given = length > 0 && length < static_cast<DWORD>(kFinalPathSize) ? longPath : path;
    char full[kFinalPathSize];
    char* name = nullptr;
    length = GetFullPathNameA(given, kFinalPathSize, full, &name);
    if (length == 0 || length >= static_cast<DWORD>(kFinalPathSize) || !name || name - full < 2)
        return Unchecked(error);
    char fileName[MAX_PATH];
    lstrcpynA(fileName, name, MAX_PATH);
    name[name[-2] == ':' ? 0 : -1] = '\0';  // the folder, keeping the separator of a drive's root

    HANDLE folder = CreateFileA(full, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return Unchecked(error);
    char expected[kFinalPathSize + MAX_PATH];
    bool known = FinalPath(folder, expected);
    CloseHandle(folder);
    char actual[kFinalPathSize];
    if (!known || !FinalPath(target, actual))
        return Unchecked(error);
    int used = lstrlenA(expected);
    if (used > 0 && expected[used - 1] != '\\')
        lstrcatA(expected, "\\");
    lstrcatA(expected, fileName);
    return lstrcmpiA(expected, actual) == 0 ? nullptr : kLinkText;
}

const char* PathLinkObstacle(const char* path, DWORD* error)
{
    HANDLE file = CreateFileA(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Unchecked(error);
    const char* obstacle = LinkObstacle(file, path, error);
    CloseHandle(file);
    return obstacle;
}
