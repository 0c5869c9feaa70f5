// What protects a file outlives the passes that replace it: its attributes and its creation time,
// as Windows programs see them. The Unix mode, set and read from Linux, is checked by
// file_links_and_mode.sh.
#include "tests/workers/job_runner.h"
#include "tests/workers/test_files.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class FileProtectionTest : public JobTest {};

std::uint64_t CreationTimeOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    EXPECT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) << path;
    return (std::uint64_t{data.ftCreationTime.dwHighDateTime} << 32) | data.ftCreationTime.dwLowDateTime;
}

// Gives the file a creation time a day older than its own; false where the platform keeps none
// (Wine on Linux reports a time the file system sets itself).
bool AgeCreationTime(const std::string& path)
{
    const std::uint64_t older = CreationTimeOf(path) - 864000000000ull;
    FILETIME created = {static_cast<DWORD>(older), static_cast<DWORD>(older >> 32)};
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, file) << path;
    SetFileTime(file, &created, nullptr, nullptr);
    CloseHandle(file);
    return CreationTimeOf(path) == older;
}

}  // namespace

TEST_F(FileProtectionTest, AttributesOutliveEncryptionAndDecryption)
{
    struct Case {
        const char* name;
        DWORD attributes;
    };
    const Case cases[] = {
        {"hidden", FILE_ATTRIBUTE_HIDDEN},
        {"system", FILE_ATTRIBUTE_SYSTEM},
        {"hidden system", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = NewTestPath("protected");
        const Bytes original = PatternBytes(3000, 5);
        WriteBytes(path, original);
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), c.attributes));

        // Each direction on its own: a fault in one cannot hide behind the other.
        for (PassDirection direction : {PassDirection::Encrypt, PassDirection::Decrypt}) {
            SCOPED_TRACE(direction == PassDirection::Encrypt ? "after encryption" : "after decryption");
            EXPECT_EQ("", RunJob(direction, path, 2).message);
            const DWORD attributes = GetFileAttributesA(path.c_str());
            EXPECT_EQ(c.attributes, attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
        }
        EXPECT_EQ(original, ReadBytes(path));
    }
}

TEST_F(FileProtectionTest, CreationTimeOutlivesEncryptionAndDecryption)
{
    const std::string path = NewTestPath("created");
    WriteBytes(path, PatternBytes(100, 6));
    if (!AgeCreationTime(path))
        GTEST_SKIP() << "this platform sets no creation time a program gives";
    const std::uint64_t created = CreationTimeOf(path);
    for (PassDirection direction : {PassDirection::Encrypt, PassDirection::Decrypt}) {
        EXPECT_EQ("", RunJob(direction, path, 1).message);
        EXPECT_EQ(created, CreationTimeOf(path));
    }
}
