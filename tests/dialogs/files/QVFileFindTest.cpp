/*
 * Checks a file search that can begin in the middle of a folder. Given an exact file name, the
 * listing starts at that file and runs on through the ones after it; given a wildcard, it is an
 * ordinary search. A last file, set before the search, ends the listing early. The Listing helper
 * drives these searches in the step-then-read order that the finder needs.
 */
#include "generation/Generation.h"

#include "dialogs/files/QVFileFind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/win/WinTestSupport.h"

namespace ZQ {
namespace {

class QVFileFind_Listing : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* psz : {"a.txt", "b.txt", "c.txt", "d.txt"})
            m_folder.Write(psz, "");
        // A folder among the files shows that an exact name has to be a file to be found.
        std::filesystem::create_directory(m_folder.Host("b.dir"));
    }

    // The names a listing loop handles: step, handle, until the step answers FALSE.
    static std::vector<std::string> Listing(QVFileFind& finder, BOOL bFound)
    {
        std::vector<std::string> names;
        for (BOOL bMore = bFound; bMore;) {
            // The step comes before the name is read, since the name belongs to the file just
            // stepped to. FALSE means that nothing follows, but the current file is still valid
            // and must be handled before the loop ends.
            bMore = finder.FindNextFile();
            if (!finder.IsDots())
                names.emplace_back(finder.GetFileName().GetString());
        }
        return names;
    }
    CString Sys(const std::string& name = "") const { return m_folder.System(name).c_str(); }

    wintest::TempFolder m_folder;
};

TEST_F(QVFileFind_Listing, ExactNameStartsListingAtThatFile)
{
    QVFileFind finder;
    const BOOL bFound = finder.FindFile(Sys("c.txt"));
    EXPECT_TRUE(bFound);
    EXPECT_EQ(Listing(finder, bFound), (std::vector<std::string>{"c.txt", "d.txt"}));
}

TEST_F(QVFileFind_Listing, ExactNameIsCaseSensitiveAndNoFolder)
{
    QVFileFind finder;
    EXPECT_FALSE(finder.FindFile(Sys("C.TXT")));
    EXPECT_FALSE(finder.FindFile(Sys("b.dir")));
    EXPECT_FALSE(finder.FindFile(Sys("missing.txt")));
    EXPECT_FALSE(finder.FindFile(Sys(R"(no folder\a.txt)")));
    // A forward slash separates the folder as well.
    EXPECT_TRUE(finder.FindFile((Sys() + "/b.txt").GetString()));
}

TEST_F(QVFileFind_Listing, WildcardIsPlainSearchAndLastFileEndsListing)
{
    QVFileFind finder;
    CString strLast("b.txt");
    finder.SetLastFile(strLast);
    const BOOL bFound = finder.FindFile(Sys("*.txt"));
    // The last file is itself listed; only those behind it are dropped.
    EXPECT_EQ(Listing(finder, bFound), (std::vector<std::string>{"a.txt", "b.txt"}));

    // FindFile2 takes even a name with a wildcard as an exact name.
    QVFileFind exact;
    EXPECT_FALSE(exact.FindFile2(Sys("*.txt"), true));
    const BOOL bFound2 = exact.FindFile2(Sys("d.txt"), false);
    EXPECT_EQ(Listing(exact, bFound2), (std::vector<std::string>{"d.txt"}));
}

}  // namespace
}  // namespace ZQ
