/*
 * Exercises the Win32-style file calls on real files and compares return values, GetLastError and
 * what is on disk afterwards. The fixture gives a test its own temporary folder, and m_dir spells
 * a path in two ways: System for the calls under test, Host for the standard library and the
 * environment. Error codes are read straight after the call that failed, before another call can
 * replace them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/win/FileApi.h"
#include "platform/win/WinError.h"
#include "tests/platform/win/WinTestSupport.h"

namespace {
class FileApiTest : public ::testing::Test {
protected:
    wintest::TempFolder m_dir;
};
}  // namespace

TEST_F(FileApiTest, TempPathFollowsTheOverrideInSystemForm)
{
    wintest::ScopedEnv temp("ZQ_TEMP", m_dir.Host().c_str());
    char buffer[MAX_PATH];
    DWORD n = GetTempPathA(sizeof buffer, buffer);
    EXPECT_EQ(std::string(buffer, n), m_dir.System() + "\\");
    // A result that fits is counted without the terminating null, but the size needed includes it,
    // hence n + 1.
    EXPECT_EQ(GetTempPathA(3, buffer), n + 1);  // too small: the size needed
}

TEST_F(FileApiTest, TempFileNamesAreNewFilesWithAShortPrefix)
{
    std::set<std::string> names;
    for (int i = 0; i < 50; ++i) {
        char name[MAX_PATH];
        // With 0 as the number the call chooses one and creates the file, so its attributes can be
        // read below. The prefix is cut to three characters: Norvane_ gives Nor.
        UINT number = GetTempFileNameA(m_dir.System().c_str(), "Norvane_", 0, name);
        ASSERT_NE(number, 0u);
        std::string text = name;
        EXPECT_EQ(text.rfind(m_dir.System() + "\\Nor", 0), 0u) << text;
        EXPECT_EQ(text.substr(text.size() - 4), ".tmp");
        EXPECT_TRUE(names.insert(text).second) << text;
        EXPECT_EQ(GetFileAttributesA(name), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    }
    char name[MAX_PATH];
    // A number other than 0 is used as given, written in hex and returned, so ab and 0x1F make
    // ab1F.tmp.
    EXPECT_EQ(GetTempFileNameA(m_dir.System().c_str(), "ab", 0x1F, name), 0x1Fu);
    EXPECT_EQ(std::string(name), m_dir.System() + "\\ab1F.tmp");
    EXPECT_EQ(GetTempFileNameA(m_dir.System("missing").c_str(), "x", 0, name), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileApiTest, FoldersAndFilesReportWin32Errors)
{
    const std::string folder = m_dir.System("a");
    EXPECT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryA(folder.c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Only the last folder of a path is made; x does not exist, so y has no parent.
    EXPECT_FALSE(CreateDirectoryA(m_dir.System("x\\y").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(GetFileAttributesA(folder.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_FALSE(DeleteFileA(folder.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

    // The file goes in first so that removing the folder fails; once it is deleted, the same
    // removal succeeds.
    m_dir.Write("a/f.txt", "x");
    EXPECT_FALSE(RemoveDirectoryA(folder.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_TRUE(DeleteFileA(m_dir.System("a\\f.txt").c_str()));
    EXPECT_EQ(GetFileAttributesA(m_dir.System("a\\f.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(RemoveDirectoryA(folder.c_str()));
    // A leading dot is what makes a file hidden here. The test masks the one bit, since other
    // attributes may be set too.
    m_dir.Write(".hidden", "");
    EXPECT_TRUE(GetFileAttributesA(m_dir.System(".hidden").c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(FileApiTest, MoveReplacesOnlyWhenAsked)
{
    m_dir.Write("new", "new");
    m_dir.Write("old", "old");
    EXPECT_FALSE(MoveFileA(m_dir.System("new").c_str(), m_dir.System("old").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // The refused move must leave the target's old content as it was.
    EXPECT_EQ(m_dir.Read("old"), "old");
    EXPECT_TRUE(MoveFileExA(m_dir.System("new").c_str(), m_dir.System("old").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(m_dir.Read("old"), "new");
    EXPECT_FALSE(std::filesystem::exists(m_dir.Host("new")));
}
