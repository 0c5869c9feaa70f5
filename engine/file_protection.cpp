#include "engine/file_protection.h"

#include <aclapi.h>

#include <cstring>

namespace {

// What FileBasicInfo can set; read-only is left out, since a read-only target is refused anyway.
constexpr DWORD kCopiedAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                                    FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool Failed(const char* text, DWORD code, const char** what, DWORD* error)
{
    *what = text;
    *error = code;
    return false;
}

// The part of a file's security that is copied.
struct FileSecurity {
    PSID owner;
    PACL dacl;
    SECURITY_DESCRIPTOR_CONTROL control;
    PSECURITY_DESCRIPTOR descriptor;
};

// Returns the system's error code; the descriptor is the caller's to free once it succeeded.
DWORD ReadSecurity(HANDLE file, FileSecurity* security)
{
    *security = FileSecurity{};
    DWORD code = GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                 &security->owner, nullptr, &security->dacl, nullptr, &security->descriptor);
    DWORD revision = 0;
    if (code == ERROR_SUCCESS)
        GetSecurityDescriptorControl(security->descriptor, &security->control, &revision);
    return code;
}

// Wine derives a file's Unix mode from the DACL it is given and gives the group what the owner
// may: a DACL that the new file already has is not written again, so its mode stays as it is.
bool SameDacl(const FileSecurity& one, const FileSecurity& other)
{
    if ((one.control & SE_DACL_PROTECTED) != (other.control & SE_DACL_PROTECTED))
        return false;
    if (!one.dacl || !other.dacl)
        return one.dacl == other.dacl;
    return one.dacl->AclSize == other.dacl->AclSize && memcmp(one.dacl, other.dacl, one.dacl->AclSize) == 0;
}

// Windows gives a new file to its creator and lets only privileged users give it to another:
// where that is refused, the creator stays the owner.
void CopyOwner(PSID owner, PSID tempOwner, const char* tempPath)
{
    if (!owner || (tempOwner && EqualSid(owner, tempOwner)))
        return;
    SECURITY_DESCRIPTOR security;
    if (InitializeSecurityDescriptor(&security, SECURITY_DESCRIPTOR_REVISION) &&
        SetSecurityDescriptorOwner(&security, owner, FALSE))
        SetFileSecurityA(tempPath, OWNER_SECURITY_INFORMATION, &security);
}

}  // namespace

bool CopyFileProtection(HANDLE target, HANDLE temp, const char* tempPath, const char** what, DWORD* error)
{
    FileSecurity wanted;
    DWORD code = ReadSecurity(target, &wanted);
    if (code != ERROR_SUCCESS)
        return Failed("the file's access rights could not be read", code, what, error);
    FileSecurity present;
    code = ReadSecurity(temp, &present);
    if (code != ERROR_SUCCESS) {
        LocalFree(wanted.descriptor);
        return Failed("the temporary file's access rights could not be read", code, what, error);
    }
    CopyOwner(wanted.owner, present.owner, tempPath);
    if (!SameDacl(wanted, present)) {
        // Rights the file inherits from its folder stay inherited, and a file that inherits none stays so.
        const SECURITY_INFORMATION inheritance = (wanted.control & SE_DACL_PROTECTED)
                                                     ? PROTECTED_DACL_SECURITY_INFORMATION
                                                     : UNPROTECTED_DACL_SECURITY_INFORMATION;
        code = SetSecurityInfo(temp, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | inheritance, nullptr, nullptr,
                               wanted.dacl, nullptr);
    }
    LocalFree(wanted.descriptor);
    LocalFree(present.descriptor);
    if (code != ERROR_SUCCESS)
        return Failed("the file's access rights could not be given to the temporary file", code, what, error);

    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(target, &information))
        return Failed("the file's attributes could not be read", GetLastError(), what, error);
    FILE_BASIC_INFO basic = {};
    basic.CreationTime.LowPart = information.ftCreationTime.dwLowDateTime;
    basic.CreationTime.HighPart = static_cast<LONG>(information.ftCreationTime.dwHighDateTime);
    basic.FileAttributes = information.dwFileAttributes & kCopiedAttributes;
    if (basic.FileAttributes == 0)
        basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;  // 0 would leave the temporary file's own
    if (!SetFileInformationByHandle(temp, FileBasicInfo, &basic, sizeof basic))
        return Failed("the file's attributes and creation time could not be given to the temporary file",
                      GetLastError(), what, error);
    return true;
}
