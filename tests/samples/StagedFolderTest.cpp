// Files put into a folder together or not at all: what a commit that breaks off half way and a stage dropped
// without a commit leave behind. The programs' own tests show the rest (HostDemoTest, ModelSamplesToolTest).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "samples/host/StagedFolder.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/samples/FolderContent.h"

namespace {

namespace fs = std::filesystem;
using samplestest::FolderContent;

// The third file cannot go into place (a folder took its name after the stage was made): the two before it, which
// had replaced files of the folder or were new, are moved back.
TEST(StagedFolder, CommitThatBreaksOffPutsBackWhatItReplaced)
{
    gditest::TempFolder temp;
    const std::string folder = temp.Host("out");
    fs::create_directories(folder);
    std::ofstream(folder + "/a.txt") << "old a\n";
    {
        zqhost::StagedFolder staged(folder, {"a.txt", "b.txt", "c.txt"}, "test");
        for (const char* pszName : {"a.txt", "b.txt", "c.txt"})
            std::ofstream(staged.Stage(pszName)) << "new " << pszName << "\n";
        fs::create_directories(folder + "/c.txt/kept");
        EXPECT_THROW(staged.Commit(), std::runtime_error);
    }
    const std::map<std::string, std::string> expected = {
        {"a.txt", "old a\n"}, {"c.txt", samplestest::kFolderMark}, {"c.txt/kept", samplestest::kFolderMark}};
    EXPECT_EQ(FolderContent(folder), expected);
}

// Dropped without a commit, it removes the stage and every folder it made for it, the target's parents included.
TEST(StagedFolder, DroppedWithoutCommitRemovesTheFoldersItMade)
{
    gditest::TempFolder temp;
    {
        zqhost::StagedFolder staged(temp.Host("new/deeper/out"), {"a.txt"}, "test");
        std::ofstream(staged.Stage("a.txt")) << "new a\n";
        ASSERT_TRUE(fs::is_directory(temp.Host("new/deeper/out")));
    }
    EXPECT_FALSE(fs::exists(temp.Host("new")));
}

}  // namespace
