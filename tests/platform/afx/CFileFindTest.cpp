/*
 * Checks file searches with wildcards, first the pattern matching alone and then listings of a
 * real temporary folder. A search starts with FindFile, which makes no entry current yet. Each
 * FindNextFile then makes one current and returns whether another follows, so the last entry comes
 * with FALSE and must still be read.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/afx/CFileFind.h"
#include "tests/platform/afx/TempFolder.h"

TEST(CFileFind_Match, WildcardsAsTheSystemMatchesThem)
{
    // Case is ignored, and "?" stands for exactly one character. Two patterns follow the system's
    // special rules: "*.*" also matches names without a dot, and "*." matches only names without
    // an extension.
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.*", "noext", true},     {"*.*", ".", true},         {"*", "a.b", true},        {"*.TXT", "a.txt", true},
        {"*.txt", "a.txt.bak", false}, {"a?c", "ABC", true},    {"a?c", "ac", false},       {"*a*b", "xxaYYb", true},
        {"*a*b", "xxaYYbc", false}, {"*.", "readme", true},     {"*.", "a.b", false},      {"ab*", "AB", true},
        {"file.txt", "FILE.TXT", true}, {"?", "ab", false},     {"*.t?t", "x.tXt", true},  {"**x", "x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFileFind::MatchesPattern(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

namespace {
// Gives each test a fresh folder with five files and one subfolder. Each file holds its own name
// as content, so its size is the length of its name: 9 bytes for c.txt.bak.
class CFileFind_Folder : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"a.txt", "B.TXT", "readme", ".hidden", "c.txt.bak"})
            m_dir.WriteBytes(name, name);
        ::mkdir((m_dir.Host() + "/sub").c_str(), 0755);
    }

    // The names listed for a pattern, in listing order, following the FindNextFile protocol.
    std::vector<std::string> List(const char* pattern)
    {
        std::vector<std::string> names;
        CFileFind ff;
        for (BOOL more = ff.FindFile(m_dir.System(pattern)); more;) {
            // The name is read after the call even when it returns FALSE. Testing the result first
            // would lose the last match.
            more = ff.FindNextFile();
            names.emplace_back(ff.GetFileName().GetString());
        }
        return names;
    }

    TempFolder m_dir;
};
using Names = std::vector<std::string>;
}  // namespace

TEST_F(CFileFind_Folder, ListsMatchesInNameOrderWithDotsFirst)
{
    // The order ignores case, so B.TXT comes between a.txt and c.txt.bak.
    const Names all{".", "..", ".hidden", "a.txt", "B.TXT", "c.txt.bak", "readme", "sub"};
    EXPECT_EQ(List("*.*"), all);
    EXPECT_EQ(List("*"), all);
    EXPECT_EQ(List("*.txt"), (Names{"a.txt", "B.TXT"}));
    EXPECT_EQ(List("?.TxT"), (Names{"a.txt", "B.TXT"}));
    EXPECT_EQ(List("*."), (Names{".", "..", "readme", "sub"}));
    EXPECT_EQ(List("R*"), (Names{"readme"}));
    EXPECT_EQ(List("A.TXT"), (Names{"a.txt"}));
    EXPECT_EQ(List("nothing*"), Names{});
}

TEST_F(CFileFind_Folder, LastEntryIsValidAfterFalseAndAttributesAreReported)
{
    CFileFind ff;
    ASSERT_TRUE(ff.FindFile(m_dir.System("*.*")));
    EXPECT_EQ(ff.GetRoot(), m_dir.System() + "\\");
    int seen = 0;
    BOOL more = TRUE;
    while (more) {
        more = ff.FindNextFile();
        ++seen;
        const std::string name = ff.GetFileName().GetString();
        EXPECT_EQ(ff.GetFilePath(), m_dir.System(name.c_str()));
        EXPECT_EQ(ff.IsDots(), name == "." || name == "..") << name;
        EXPECT_EQ(ff.IsDirectory(), name == "." || name == ".." || name == "sub") << name;
        EXPECT_EQ(ff.IsHidden(), name == ".hidden") << name;
        if (name == "c.txt.bak") {
            EXPECT_STREQ(ff.GetFileTitle(), "c.txt");
            EXPECT_EQ(ff.GetLength(), 9u);
        }
    }
    // Five files, the subfolder and the two dot entries.
    EXPECT_EQ(seen, 8);
    EXPECT_STREQ(ff.GetFileName(), "sub");  // still the last one
    EXPECT_FALSE(ff.FindNextFile());
}

TEST_F(CFileFind_Folder, ReportsWriteTimeAndReadOnly)
{
    const std::string host = m_dir.Host() + "/a.txt";
    // The first time is the access time and the second the modification time; they differ so that
    // a mix-up would show.
    const timespec times[2] = {{1600000000, 0}, {1600000123, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
    ::chmod(host.c_str(), 0444);
    CFileFind ff;
    ASSERT_TRUE(ff.FindFile(m_dir.System("a.txt")));
    // FALSE because the single match is also the last one; its time and attributes are read
    // afterwards.
    EXPECT_FALSE(ff.FindNextFile());
    CTime t;
    EXPECT_TRUE(ff.GetLastWriteTime(t));
    EXPECT_EQ(t.GetTime(), 1600000123);
    EXPECT_TRUE(ff.IsReadOnly());
}

TEST_F(CFileFind_Folder, NothingToReadBeforeFirstNextOrInMissingFolder)
{
    CFileFind ff;
    EXPECT_FALSE(ff.FindFile(m_dir.System("missing\\*.*")));
    EXPECT_FALSE(ff.FindFile(m_dir.System("sub\\")));  // no name to match
    // An empty folder still lists its two dot entries, so the search succeeds. Until the first
    // FindNextFile no entry is current, and asking for a name throws.
    ASSERT_TRUE(ff.FindFile(m_dir.System("sub\\*.*")));
    try {
        (void)ff.GetFileName();
        ADD_FAILURE() << "no entry before FindNextFile";
    } catch (CNotSupportedException* e) {
        e->Delete();
    }
    EXPECT_TRUE(ff.FindNextFile());
    EXPECT_FALSE(ff.FindNextFile());
    EXPECT_STREQ(ff.GetFileName(), "..");
}
