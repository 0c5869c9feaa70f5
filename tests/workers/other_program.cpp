// A second program working on the file a job works on: it writes text over the file's start,
// renames another file over it, or deletes it, once. Its exit code is 0 when that worked, else
// the system's error code (a sharing violation, a denied access...).
#include <windows.h>

#include <cstring>

namespace {

DWORD WriteOver(const char* path, const char* text)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError();
    DWORD length = static_cast<DWORD>(std::strlen(text));
    DWORD written = 0;
    DWORD result = WriteFile(file, text, length, &written, nullptr) && written == length ? 0 : GetLastError();
    CloseHandle(file);
    return result;
}

}  // namespace

// other_program write PATH TEXT | rename PATH SOURCE | delete PATH
int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "write") == 0)
        return static_cast<int>(WriteOver(argv[2], argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "rename") == 0)
        return MoveFileExA(argv[3], argv[2], MOVEFILE_REPLACE_EXISTING) ? 0 : static_cast<int>(GetLastError());
    if (argc == 3 && std::strcmp(argv[1], "delete") == 0)
        return DeleteFileA(argv[2]) ? 0 : static_cast<int>(GetLastError());
    return ERROR_BAD_ARGUMENTS;
}
