#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

#include "platform/afx/CFile.h"
#include "platform/win/HostPath.h"
#include "shared/FolderFunctions.h"
#include "shared/PathFunctions.h"
#include "shared/ShortNames.h"
#include "tests/shared/SharedTestSupport.h"

using namespace ZQ;

namespace {
class FolderFunctionsTest : public ::testing::Test {
protected:
    // A tree of models: top.mzq, top.vkm, a\one.mzq, a\deep\two.MZQ, b\three.mzq, b\note.txt.
    void MakeTree()
    {
        for (const char* folder : {"tree", "tree/a", "tree/a/deep", "tree/b"})
            std::filesystem::create_directory(Folder().Host(folder));
        for (const char* file : {"tree/top.mzq", "tree/top.vkm", "tree/a/one.mzq", "tree/a/deep/two.MZQ",
                                 "tree/b/three.mzq", "tree/b/note.txt"})
            Folder().Write(file, "x");
    }
    std::vector<std::string> Enumerate(const char* pattern, bool bRecurse,
                                       std::vector<UnlistedEntry>* pUnlisted = nullptr)
    {
        std::vector<std::string> names;
        const std::string prefix = Folder().System("tree\\");
        for (const QVPath& path : EnumerateFiles(Folder().System(pattern).c_str(), bRecurse, pUnlisted)) {
            std::string text = path.GetString();
            names.push_back(text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text);
        }
        return names;
    }
    const wintest::TempFolder& Folder() const { return m_machine.Folder(); }

    sharedtest::Machine m_machine;
};
}  // namespace

TEST_F(FolderFunctionsTest, EnumerationWithAndWithoutRecursion)
{
    MakeTree();
    EXPECT_EQ(Enumerate("tree\\*.mzq", false), (std::vector<std::string>{"top.mzq"}));
    EXPECT_EQ(Enumerate("tree\\*.mzq", true),
              (std::vector<std::string>{"a\\deep\\two.MZQ", "a\\one.mzq", "b\\three.mzq", "top.mzq"}));
    EXPECT_EQ(Enumerate("tree\\*.*", false), (std::vector<std::string>{"top.mzq", "top.vkm"}));
    EXPECT_TRUE(Enumerate("tree\\missing\\*.mzq", true).empty());
}

// Links make a tree of folders a graph: each real folder is listed once, by the first name the walk meets it
// under, in the order of the walk; a link to another folder of the tree, or back up to one, adds nothing.
TEST_F(FolderFunctionsTest, RecursionListsEachRealFolderOnce)
{
    MakeTree();
    std::filesystem::create_directory_symlink(".", Folder().Host("tree/loop"));
    std::filesystem::create_directory_symlink("..", Folder().Host("tree/a/up"));
    std::filesystem::create_directory_symlink("../../b", Folder().Host("tree/a/deep/to-b"));
    std::filesystem::create_directory_symlink("gone", Folder().Host("tree/dangling"));
    EXPECT_EQ(Enumerate("tree\\*.mzq", true), (std::vector<std::string>{"a\\deep\\to-b\\three.mzq",
                                                                         "a\\deep\\two.MZQ", "a\\one.mzq", "top.mzq"}));
    // The pattern's own folder, reached through a link, is met again below it under its real name.
    std::filesystem::create_directory_symlink("tree/a", Folder().Host("alias"));
    const std::string alias = Folder().System("alias\\");
    EXPECT_EQ(Enumerate("alias\\*.mzq", true),
              (std::vector<std::string>{alias + "deep\\to-b\\three.mzq", alias + "deep\\two.MZQ",
                                        alias + "up\\top.mzq", alias + "one.mzq"}));
}

// A name the system's form cannot spell (a backslash would make a\one.mzq another file's path, a double quote and
// white space at a path's end are dropped by normalising) is left out by its own name, and so is a folder so
// named, which is not entered; white space at the end of a folder's name is kept inside its files' paths. Folders
// deeper than the path calls' 260 characters are made and listed like any other.
TEST_F(FolderFunctionsTest, ListingLeavesOutNamesItCannotSpellAndReachesAnyDepth)
{
    MakeTree();
    Folder().Write("tree/a\\one.mzq", "x");
    Folder().Write("tree/q\"x\".mzq", "x");
    Folder().Write("tree/end.mzq ", "x");
    for (const char* folder : {"tree/b\\c", "tree/say \"hi\"", "tree/gap "}) {
        std::filesystem::create_directory(Folder().Host(folder));
        Folder().Write(std::string(folder) + "/four.mzq", "x");
    }
    std::string deep;
    for (int i = 0; i < 6; ++i)
        deep += "\\" + std::string(60, 'd');
    const std::string deepFolder = Folder().System("tree") + deep;
    ASSERT_GT(deepFolder.size(), 360u);
    EXPECT_TRUE(qvCreateFolder(deepFolder.c_str()));
    Folder().Write("tree" + platform::ToHostPath(deep) + "/five.mzq", "x");

    std::vector<UnlistedEntry> unlisted;
    EXPECT_EQ(Enumerate("tree\\*.mzq", true, &unlisted),
              (std::vector<std::string>{"a\\deep\\two.MZQ", "a\\one.mzq", "b\\three.mzq",
                                        deep.substr(1) + "\\five.mzq", "gap \\four.mzq", "top.mzq"}));
    const std::string tree = Folder().System("tree\\");
    const std::string backslash = "its name holds a backslash", quote = "its name holds a double quote";
    const std::string white = "its name ends with white space";
    using Unlisted = std::vector<std::tuple<std::string, std::string, bool>>;
    const auto expect = [&](const std::vector<UnlistedEntry>& entries, const Unlisted& expected) {
        ASSERT_EQ(entries.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const auto& [name, why, bFolder] = expected[i];
            SCOPED_TRACE(name);
            EXPECT_STREQ(entries[i].folder, tree.c_str());
            EXPECT_STREQ(entries[i].name, name.c_str());
            EXPECT_EQ(std::string(entries[i].why.GetString()).rfind(why, 0), 0u) << entries[i].why;
            EXPECT_EQ(entries[i].bFolder, bFolder);
        }
    };
    expect(unlisted, {{"b\\c", backslash, true}, {"say \"hi\"", quote, true}, {"a\\one.mzq", backslash, false},
                      {"q\"x\".mzq", quote, false}});
    // White space at the end of a file's name, which only a pattern ending in '*' matches.
    unlisted.clear();
    EXPECT_EQ(Enumerate("tree\\*.*", false, &unlisted), (std::vector<std::string>{"top.mzq", "top.vkm"}));
    expect(unlisted, {{"a\\one.mzq", backslash, false}, {"end.mzq ", white, false}, {"q\"x\".mzq", quote, false}});
}

// Beyond the host's 4,096 bytes of path nothing can be read: what lies there is left out by its name and why,
// whether the pattern matches it (a file) or not (it may be a folder).
TEST_F(FolderFunctionsTest, ListingNamesWhatLiesBeyondTheHostsLimit)
{
    // Made one folder at a time from the one above, as no path reaches that far.
    const std::string name(250, 'n');
    std::string host = Folder().Host("long");
    std::string folder = Folder().System("long");
    ASSERT_EQ(::mkdir(host.c_str(), 0777), 0);
    int fd = ::open(host.c_str(), O_DIRECTORY | O_RDONLY);
    ASSERT_GE(fd, 0);
    while (host.size() + 1 + name.size() < 4096) {
        ASSERT_EQ(::mkdirat(fd, name.c_str(), 0777), 0);
        const int next = ::openat(fd, name.c_str(), O_DIRECTORY | O_RDONLY);
        ::close(fd);
        ASSERT_GE(next, 0);
        fd = next;
        host += "/" + name;
        folder += "\\" + name;
    }
    ASSERT_EQ(::mkdirat(fd, name.c_str(), 0777), 0);  // a folder whose path is too long
    const std::string file = name.substr(4) + ".mzq";
    ::close(::openat(fd, file.c_str(), O_CREAT | O_WRONLY, 0666));  // a file whose path is too long
    // A folder whose own path fits, two bytes short of the limit, but whose "." and ".." entries do not.
    const std::string edge(4094 - host.size() - 1, 'e');
    ASSERT_EQ(::mkdirat(fd, edge.c_str(), 0777), 0);
    const int edgeFd = ::openat(fd, edge.c_str(), O_DIRECTORY | O_RDONLY);
    ::close(::openat(edgeFd, "f.mzq", O_CREAT | O_WRONLY, 0666));
    ::close(edgeFd);
    const std::string empty(edge.size(), 'g');
    ASSERT_EQ(::mkdirat(fd, empty.c_str(), 0777), 0);
    ::close(fd);

    // "." and ".." are no entries, though their kind cannot be read there either: neither is listed with the
    // pattern that matches every name.
    for (const char* pattern : {"long\\*.mzq", "long\\*.*"}) {
        SCOPED_TRACE(pattern);
        std::vector<UnlistedEntry> unlisted;
        EXPECT_TRUE(EnumerateFiles(Folder().System(pattern).c_str(), true, &unlisted).empty());
        std::set<std::pair<std::string, std::string>> names;
        for (const UnlistedEntry& entry : unlisted) {
            names.emplace(entry.folder.GetString(), entry.name.GetString());
            EXPECT_STREQ(entry.why, "File name too long");
        }
        EXPECT_EQ(unlisted.size(), names.size());
        EXPECT_EQ(names, (std::set<std::pair<std::string, std::string>>{
                             {folder + "\\", name}, {folder + "\\", file}, {folder + "\\" + edge + "\\", "f.mzq"}}));
    }
    EXPECT_FALSE(qvIsFolderEmpty((folder + "\\" + edge).c_str()));
    EXPECT_TRUE(qvIsFolderEmpty((folder + "\\" + empty).c_str()));
    // No path reaches that far, so the tree goes by the tool that walks it one folder at a time.
    EXPECT_EQ(std::system(("rm -rf '" + Folder().Host("long") + "'").c_str()), 0);
}

TEST_F(FolderFunctionsTest, CountingFindingAndDeleting)
{
    MakeTree();
    const CString tree = Folder().System("tree").c_str();
    EXPECT_EQ(qvCountSubfolders(tree), 2);
    EXPECT_STREQ(qvFindNthFile(tree + "\\", "*.mzq", 1), tree + "\\top.mzq");
    EXPECT_STREQ(qvFindNthFile(tree + "\\", "*.*", 2), tree + "\\b");
    EXPECT_STREQ(qvFindNthFile(tree + "\\", "*.*", 0), "");
    EXPECT_STREQ(qvFindNthFile(tree + "\\", "*.*", 5), "");
    EXPECT_STREQ(qvFindNthFile(tree + "\\", "", 1), "");

    qvDeleteFiles(tree + "\\b", "*.mzq");
    EXPECT_FALSE(std::filesystem::exists(Folder().Host("tree/b/three.mzq")));
    EXPECT_TRUE(std::filesystem::exists(Folder().Host("tree/b/note.txt")));

    EXPECT_TRUE(qvDeleteFolderTree(tree, "*"));
    EXPECT_FALSE(std::filesystem::exists(Folder().Host("tree")));
}

TEST_F(FolderFunctionsTest, DeletingAFileThatCannotGoRaisesTheFileException)
{
    Folder().Write("held.mzq", "x");
    CFile holder(Folder().System("held.mzq").c_str(), CFile::modeRead | CFile::shareExclusive);
    bool bThrown = false;
    try {
        qvDeleteFiles(Folder().System().c_str(), "*.mzq");
    } catch (CFileException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    EXPECT_TRUE(std::filesystem::exists(Folder().Host("held.mzq")));
}

TEST_F(FolderFunctionsTest, CreatingFolderTrees)
{
    EXPECT_TRUE(qvCreateFolderTree(Folder().System("A/B.C\\file.txt").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(Folder().Host("A/B.C")));
    EXPECT_FALSE(std::filesystem::exists(Folder().Host("A/B.C/file.txt")));
    EXPECT_TRUE(qvCreateFolderTree(Folder().System("A").c_str()));
    Folder().Write("plain", "");
    EXPECT_FALSE(qvCreateFolderTree(Folder().System("plain\\sub\\x").c_str()));

    EXPECT_TRUE(qvCreateFolder(Folder().System("X\\Y\\Z").c_str()));
    EXPECT_TRUE(qvCreateFolder(Folder().System("X\\Y").c_str()));
    EXPECT_FALSE(qvCreateFolder(Folder().System("plain").c_str()));  // a file of that name is no folder
}

TEST_F(FolderFunctionsTest, TemporaryNames)
{
    const CString folder = qvGetTempFolder();
    EXPECT_STREQ(folder, (Folder().System() + "\\").c_str());
    const CString a = qvGetTempFileName();
    const CString b = qvGetTempFileName("mzq");
    const CString c = qvCreateTempFile(".vkm");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.Find(folder + "zqk"), 0);
    EXPECT_EQ(a.Right(4), ".tmp");
    EXPECT_EQ(b.Right(4), ".mzq");
    EXPECT_EQ(c.Right(4), ".vkm");
    EXPECT_EQ(a.GetLength(), folder.GetLength() + 3 + 36 + 4);
    EXPECT_EQ(GetFileAttributesA(a), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesA(c), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FolderFunctionsTest, DataFoldersAndTheirStatus)
{
    const CString common = (Folder().System("common") + "\\Norvane").c_str();
    DWORD status = 0;
    EXPECT_STREQ(qvGetCommonDataFolder(false, &status), common);
    EXPECT_EQ(status, 0u);
    EXPECT_STREQ(qvGetVersionDataFolder(true, &status), common + "\\6.1");
    EXPECT_EQ(status, static_cast<DWORD>(eFolderCreated | eVersionFolderMissing));
    EXPECT_TRUE(std::filesystem::is_directory(Folder().Host("common/Norvane/6.1")));
    status = 0;
    qvGetVersionDataFolder(true, &status);
    EXPECT_EQ(status, 0u);

    EXPECT_STREQ(qvGetUserDataFolder(false), (Folder().System("appdata") + "\\Norvane").c_str());
    EXPECT_STREQ(qvGetDebugModelFolder(true), (Folder().System("appdata") + "\\Norvane\\Models\\Debug\\").c_str());
    EXPECT_TRUE(std::filesystem::is_directory(Folder().Host("appdata/Norvane/Models/Debug")));

    {
        wintest::ScopedEnv none("ZQ_COMMON_APPDATA", "");
        status = 0;
        EXPECT_STREQ(qvGetCommonDataFolder(false, &status),
                     "C:\\Documents and Settings\\All Users\\Application Data\\Norvane");
        EXPECT_EQ(status, static_cast<DWORD>(eFolderShellFailed));
    }
    {
        wintest::ScopedEnv docs("ZQ_DOCUMENTS", Folder().Host("docs/").c_str());
        status = 0;
        EXPECT_STREQ(qvGetDocumentsFolder(true, &status), Folder().System("docs").c_str());
        EXPECT_EQ(status, static_cast<DWORD>(eFolderCreated));
        wintest::ScopedEnv noDocs("ZQ_DOCUMENTS", "");
        status = 0;
        EXPECT_STREQ(qvGetDocumentsFolder(true, &status), "");
        EXPECT_EQ(status, static_cast<DWORD>(eFolderShellFailed));
    }
    {
        wintest::ScopedEnv none("ZQ_COMMON_FILES", "");
        status = 0;
        EXPECT_STREQ(qvGetCommonFilesFolder(&status), "C:\\Program Files\\Common Files");
        EXPECT_EQ(status, static_cast<DWORD>(eFolderShellFailed));
    }
}

TEST_F(FolderFunctionsTest, ShortNamesAreExpandedFromTheDisk)
{
    std::filesystem::create_directories(Folder().Host("Program Files/App"));
    Folder().Write("Program Files/App/ZqControl.ocx", "x");
    Folder().Write("notes~1.txt", "a file whose real name looks short");
    const std::string base = Folder().System();
    const struct {
        std::string input;
        std::string expanded;
    } cases[] = {
        {base + "\\PROGRA~1\\App\\ZqControl.ocx", base + "\\Program Files\\App\\ZqControl.ocx"},
        {base + "/PROGRA~1/App", base + "\\Program Files\\App"},
        {base + "\\PROGRA~2\\App", base + "\\PROGRA~2\\App"},  // only the first of a kind is known
        {base + "\\MISSIN~1\\App", "\\App"},
        {base + "\\notes~1.txt", base + "\\notes~1.txt"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(qvExpandShortNames(c.input.c_str()), c.expanded.c_str()) << c.input;
    std::string deep = "C:";
    for (int i = 0; i < 100; ++i)
        deep += "\\d";
    EXPECT_STREQ(qvExpandShortNames(deep.c_str()), "");  // more than 100 components

    CString pattern = "PROGRA~1";
    EXPECT_EQ(qvShortNameToPattern(pattern), 1);
    EXPECT_STREQ(pattern, "PROGRA*");
    pattern = "LONGN~12.TXT";
    EXPECT_EQ(qvShortNameToPattern(pattern), 12);
    EXPECT_STREQ(pattern, "LONGN*.TXT");
    for (const char* other : {"SHORT~1", "ABCDEFG~", "ABCDEF~X", "A.B~1CDEFG", "LONGNA~12.TXT"}) {
        pattern = other;
        EXPECT_EQ(qvShortNameToPattern(pattern), -1) << other;
        EXPECT_STREQ(pattern, other);
    }

    QVPath path((base + "\\PROGRA~1\\App\\ZQCONT~1.OCX").c_str());
    path.MakeLongPath();
    EXPECT_STREQ(path, (base + "\\Program Files\\App\\ZqControl.ocx").c_str());
    path.SetLongPath((base + "\\PROGRA~1\\App\\ZQCONT~1.OCX").c_str(), "missing.ocx");
    EXPECT_STREQ(path, (base + "\\").c_str());  // the walk keeps what it had before the short name
}
