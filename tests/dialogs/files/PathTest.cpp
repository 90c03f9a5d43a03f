/*
 * Exercises path handling on two levels. The first tests work on strings alone: splitting off
 * components, turning slashes, changing extensions and recognising short alias names such as
 * "PROGRA~1". The Path_Disk tests need real folders, because creating directories, picking the
 * n-th match and resolving aliases depend on what exists there. Several calls change the string
 * they are given, so the tests pass named strings and check them afterwards as well as the result.
 */
#include "generation/Generation.h"

#include "dialogs/files/Path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/platform/win/WinTestSupport.h"

namespace ZQ {
namespace {

TEST(Path_Split, FirstAndLastComponent)
{
    CString strFirst, strRest;
    // The result is the length of the component split off, here 1 for "a". The separator itself
    // ends up in neither part.
    EXPECT_EQ(Path::SplitFirstFolder(R"(a\b\c)", strFirst, strRest), 1);
    EXPECT_STREQ(strFirst, "a");
    EXPECT_STREQ(strRest, R"(b\c)");
    // Without a separator the whole text is the component, and the rest is emptied instead of
    // keeping its earlier value.
    EXPECT_EQ(Path::SplitFirstFolder("abc", strFirst, strRest), 3);
    EXPECT_STREQ(strFirst, "abc");
    EXPECT_STREQ(strRest, "");

    CString strLast;
    EXPECT_EQ(Path::SplitLastFolder(R"(a\b\cde)", strLast, strRest), 3);
    EXPECT_STREQ(strLast, "cde");
    EXPECT_STREQ(strRest, R"(a\b)");
    EXPECT_EQ(Path::SplitLastFolder("abcd", strLast, strRest), 4);
    EXPECT_STREQ(strLast, "abcd");
    EXPECT_STREQ(strRest, "");
}

struct NameCase {
    const char* path;
    const char* nameExt;
    const char* name;
    const char* folder;
};

class Path_Names : public testing::TestWithParam<NameCase> {};

TEST_P(Path_Names, NameExtensionAndFolderOfAPath)
{
    CString strPath(GetParam().path);
    EXPECT_STREQ(Path::SplitGetFileNameExt(strPath), GetParam().nameExt);
    EXPECT_STREQ(Path::SplitGetFileName(strPath), GetParam().name);
    EXPECT_STREQ(Path::SplitGetPath(strPath), GetParam().folder);
}

// Only the last dot starts the extension, so "f.tar.gz" has the name "f.tar". Either kind of slash
// separates, and a path ending in a separator has an empty name and a folder without that
// separator.
INSTANTIATE_TEST_SUITE_P(Cases, Path_Names, testing::Values(
    NameCase{R"(D:\d\f.tar.gz)", "f.tar.gz", "f.tar", R"(D:\d)"},
    NameCase{R"(D:\d/sub/file)", "file", "file", R"(D:\d/sub)"},
    NameCase{"plain.txt", "plain.txt", "plain", ""},
    NameCase{R"(D:\d\)", "", "", R"(D:\d)"}));

TEST(Path_Form, SlashesFolderCountAndDrivePaths)
{
    CString strPath("D:/a\\b/c");
    EXPECT_EQ(Path::MakeSlashesBack(strPath), 2);
    EXPECT_STREQ(strPath, R"(D:\a\b\c)");
    // With no forward slash left to turn the answer is -1, not 0.
    EXPECT_EQ(Path::MakeSlashesBack(strPath), -1);

    // The drive counts as a component, so "D:\a\b" has three. A leading separator adds none, and
    // the empty string still counts as one.
    for (const auto& [psz, nCount] : {std::pair{R"(D:\a\b)", 3}, {"abc", 1}, {R"(\a)", 1}, {"", 1}}) {
        CString str(psz);
        EXPECT_EQ(Path::GetFolderCount(str), nCount) << psz;
    }
    // The cases accept a single drive letter followed by a colon and either slash. A bare "D:", a
    // network path and a two-letter drive are refused.
    for (const auto& [psz, bValid] : {std::pair{"D:", false}, {R"(\\server\share)", false}, {"D:/x", true},
                                     {R"(D:\)", true}, {"", false}, {R"(ab:\x)", false}}) {
        CString str(psz);
        EXPECT_EQ(Path::IsValidPath(str), bValid) << psz;
    }
}

TEST(Path_Form, ChangeExtension)
{
    CString strPath(R"(D:\d\f.old)");
    char szNew[] = "new";
    EXPECT_TRUE(Path::ChangeExtension(strPath, szNew));
    EXPECT_STREQ(strPath, R"(D:\d\f.new)");
    // A null extension removes the old one together with its dot. After that there is nothing left
    // to exchange, so the next call fails and leaves the path alone.
    EXPECT_TRUE(Path::ChangeExtension(strPath, nullptr));
    EXPECT_STREQ(strPath, R"(D:\d\f)");
    EXPECT_FALSE(Path::ChangeExtension(strPath, szNew));
    EXPECT_STREQ(strPath, R"(D:\d\f)");
}

// For a name that is not an alias, nAlias is -1 and pattern repeats the name unchanged.
struct AliasCase {
    const char* name;
    int nAlias;
    const char* pattern;
};

class Path_AliasToWildCard : public testing::TestWithParam<AliasCase> {};

TEST_P(Path_AliasToWildCard, PatternAndNumber)
{
    CString strName(GetParam().name);
    EXPECT_EQ(Path::AliasToWildCard(strName), GetParam().nAlias);
    EXPECT_STREQ(strName, GetParam().pattern);
}

// In "STEM~2.TXT" the part from '~' to the dot becomes "*", giving "STEM*.TXT" and the number 2. A
// digit must follow the '~', and the length of the whole name counts: "AB~1.TXT" with 8 characters
// is accepted, "SHORT~1" with 7 is not.
INSTANTIATE_TEST_SUITE_P(Cases, Path_AliasToWildCard, testing::Values(
    AliasCase{"README.TXT", -1, "README.TXT"},
    AliasCase{"PROGRA~1", 1, "PROGRA*"},
    AliasCase{"STEM~2.TXT", 2, "STEM*.TXT"},
    AliasCase{"LONGNAME~12.TXT", -1, "LONGNAME~12.TXT"},  // 15 characters: no alias
    AliasCase{"AB~1.TXT", 1, "AB*.TXT"},
    AliasCase{"SHORT~1", -1, "SHORT~1"},  // 7 characters
    AliasCase{"PROGRAM~", -1, "PROGRAM~"},
    AliasCase{"PROG~X.TXT", -1, "PROG~X.TXT"},
    AliasCase{"PROGRA.~1", -1, "PROGRA.~1"}));  // the '~' must be in the stem

class Path_Disk : public testing::Test {
protected:
    // Sys gives the path in the form the tested code takes, while Host gives the one
    // std::filesystem understands. The two must not be mixed.
    CString Sys(const std::string& name = "") const { return m_folder.System(name).c_str(); }
    bool IsFolder(const std::string& name) const { return std::filesystem::is_directory(m_folder.Host(name)); }

    wintest::TempFolder m_folder;
};

TEST_F(Path_Disk, CreateDirMakesEveryMissingFolder)
{
    CString strPath = Sys("a") + "/b\\c";
    EXPECT_TRUE(Path::CreateDir(strPath));
    EXPECT_STREQ(strPath, Sys(R"(a\b\c)"));  // the caller's slashes are turned
    EXPECT_TRUE(IsFolder("a/b/c"));
    // Existing folders, a trailing separator and doubled separators are fine.
    CString strAgain = Sys(R"(a\\b\c\)");
    EXPECT_TRUE(Path::CreateDir(strAgain));
    // An empty path asks for no folder and counts as success.
    CString strEmpty;
    EXPECT_TRUE(Path::CreateDir(strEmpty));
}

TEST_F(Path_Disk, CreateDirRefusesFileInTheWayAndOverlongPaths)
{
    m_folder.Write("file", "x");
    // A file blocks the path both as a folder on the way and as the last component.
    CString strThroughFile = Sys(R"(file\sub)");
    EXPECT_FALSE(Path::CreateDir(strThroughFile));
    CString strOnFile = Sys("file");
    EXPECT_FALSE(Path::CreateDir(strOnFile));

    // More than 100 components: refused before anything is created.
    CString strLong = Sys("deep");
    // The loop alone adds kMaxComponents components to a path that already has some, so the total
    // is above the limit. That "deep" does not exist afterwards shows that the count is checked
    // before the first folder is made.
    for (int i = 0; i < Path::kMaxComponents; ++i)
        strLong += "\\d";
    EXPECT_FALSE(Path::CreateDir(strLong));
    EXPECT_FALSE(IsFolder("deep"));
}

TEST_F(Path_Disk, GetFileCountsMatchesSkippingDots)
{
    m_folder.Write("stem one.txt", "");
    m_folder.Write("stem two.txt", "");
    m_folder.Write("other.txt", "");
    // The folder is passed with its trailing separator, and the result is the full path of the
    // match.
    CString strFolder = Sys() + "\\";
    CString strPattern("STEM*.TXT");
    EXPECT_STREQ(Path::GetFile(strFolder, strPattern, 1), Sys("stem one.txt"));
    EXPECT_STREQ(Path::GetFile(strFolder, strPattern, 2), Sys("stem two.txt"));
    EXPECT_STREQ(Path::GetFile(strFolder, strPattern, 3), "");
    // Matches are counted from 1. Number 0 hands back the pattern itself, whereas a number beyond
    // the last match gives an empty string.
    EXPECT_STREQ(Path::GetFile(strFolder, strPattern, 0), "STEM*.TXT");
    CString strNoPattern;
    EXPECT_STREQ(Path::GetFile(strFolder, strNoPattern, 1), "");
}

TEST_F(Path_Disk, AliasToPathResolvesFirstAliases)
{
    std::filesystem::create_directories(m_folder.Host("Program Files/LongApplication"));
    m_folder.Write("Program Files/LongApplication/settings.txt", "");

    CString strAliased = Sys("PROGRA~1/LONGAP~1/settings.txt");
    // "PROGRA~1" stands for the first match of "PROGRA*" and "LONGAP~1" for the first match of
    // "LONGAP*" inside the folder just resolved. The caller's string keeps its aliases and only
    // has its slashes turned.
    EXPECT_STREQ(Path::AliasToPath(strAliased), Sys(R"(Program Files\LongApplication\settings.txt)"));
    EXPECT_STREQ(strAliased, Sys(R"(PROGRA~1\LONGAP~1\settings.txt)"));

    // A higher alias number, an alias ~0 and an alias without a match leave the given path.
    for (const char* psz : {R"(PROGRA~2\x.txt)", R"(PROGRA~0\x.txt)", R"(NOSUCH~1\x.txt)"}) {
        CString strPath = Sys(psz);
        EXPECT_STREQ(Path::AliasToPath(strPath), Sys(psz)) << psz;
    }

    CString strLong = Sys();
    for (int i = 0; i < Path::kMaxComponents; ++i)
        strLong += "\\d";
    // Too many components give an empty string, unlike an alias that cannot be resolved, which
    // gives back the path.
    EXPECT_STREQ(Path::AliasToPath(strLong), "");
}

}  // namespace
}  // namespace ZQ
