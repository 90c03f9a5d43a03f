// Replacing a file whole: the file written beside the target on the way has a name the host takes whenever the
// target's is one, and a program ended by a signal can remove the files of the writes under way.
#include "platform/win/AtomicFile.h"

#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tests/platform/win/WinTestSupport.h"

namespace {

// The names in the folder and the bytes of each.
std::map<std::string, std::string> Contents(const wintest::TempFolder& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Host()))
        contents[entry.path().filename().string()] = folder.Read(entry.path().filename().string());
    return contents;
}

// The longest names the host takes (255 bytes), of one-byte and of two-byte characters, replaced by a writer
// that keeps the file's permissions, also in a folder that may be written but not listed.
TEST(AtomicFile, TargetsOfTheLongestNamesAreReplaced)
{
    std::string wide;
    while (wide.size() + 2 <= 255)
        wide += "\xC3\xA9";  // é
    wide += "n";
    for (const std::string& name : {std::string(255, 'n'), wide}) {
        wintest::TempFolder folder;
        folder.Write(name, "old");
        std::filesystem::permissions(folder.Host(name), std::filesystem::perms::owner_read);
        std::filesystem::permissions(folder.Host(), std::filesystem::perms::owner_write |
                                                        std::filesystem::perms::owner_exec);
        EXPECT_EQ(platform::ReplaceFileAtomically(folder.Host(name), "new"), 0);
        std::filesystem::permissions(folder.Host(), std::filesystem::perms::owner_all);
        EXPECT_EQ(Contents(folder), (std::map<std::string, std::string>{{name, "new"}}));
        EXPECT_EQ(std::filesystem::status(folder.Host(name)).permissions(), std::filesystem::perms::owner_read);
    }
}

// What a signal handler calls: the temporary files of every write under way go, the targets stay as they were,
// and the writes fail; writers made afterwards work as before.
TEST(AtomicFile, RemovingTheLiveTemporaryFilesEndsTheWritesUnderWay)
{
    wintest::TempFolder folder;
    folder.Write("a", "old a");
    for (int nRound = 0; nRound < 100; ++nRound) {
        platform::AtomicFileWriter a(folder.Host("a"));
        platform::AtomicFileWriter b(folder.Host("b"));
        ASSERT_EQ(a.Write("new a"), 0);
        ASSERT_EQ(b.Write("new b"), 0);
        ASSERT_EQ(Contents(folder).size(), 3u);
        platform::RemoveLiveTemporaryFiles();
        EXPECT_EQ(Contents(folder), (std::map<std::string, std::string>{{"a", "old a"}}));
        EXPECT_NE(a.Commit(), 0);
        EXPECT_NE(b.Commit(), 0);
        EXPECT_EQ(Contents(folder), (std::map<std::string, std::string>{{"a", "old a"}}));
    }
    EXPECT_EQ(platform::ReplaceFileAtomically(folder.Host("b"), "b"), 0);
    EXPECT_EQ(Contents(folder), (std::map<std::string, std::string>{{"a", "old a"}, {"b", "b"}}));
}

}  // namespace
