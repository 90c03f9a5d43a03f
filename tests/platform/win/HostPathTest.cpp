#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/win/HostPath.h"
#include "tests/platform/win/WinTestSupport.h"

namespace {
struct PathCase {
    const char* system;
    const char* host;
};

class HostPathTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("ZQ_DRIVE_D", "/srv/data/", 1); }
    void TearDown() override { unsetenv("ZQ_DRIVE_D"); }
};
}  // namespace

TEST_F(HostPathTest, SystemToHost)
{
    const PathCase cases[] = {
        {"C:\\models\\a.mzq", "/models/a.mzq"},
        {"C:", "/"},
        {"c:\\", "/"},
        {"D:\\x\\y.txt", "/srv/data/x/y.txt"},
        {"D:", "/srv/data"},
        {"E:\\z", "/mnt/e/z"},
        {"rel\\dir\\f", "rel/dir/f"},
        {"\\root\\f", "/root/f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ToHostPath(c.system), c.host) << c.system;
}

TEST_F(HostPathTest, HostToSystemPicksLongestDriveFolder)
{
    const PathCase cases[] = {
        {"C:\\models\\a.mzq", "/models/a.mzq"},
        {"D:\\x\\y.txt", "/srv/data/x/y.txt"},
        {"D:\\", "/srv/data"},
        {"C:\\srv\\database", "/srv/database"},
        {"rel\\f", "rel/f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::FromHostPath(c.host), c.system) << c.host;
}

// With drive C: moved, a host folder outside every drive's folder has no drive in the system's form, and that form
// leads back to it (the converter names and writes such files by it).
TEST_F(HostPathTest, AFolderOutsideEveryDriveMapsBackWithoutADrive)
{
    const wintest::ScopedEnv driveC("ZQ_DRIVE_C", "/srv/c");
    EXPECT_EQ(platform::FromHostPath("/home/ann/in/a.mzq"), "\\home\\ann\\in\\a.mzq");
    EXPECT_EQ(platform::ToHostPath("\\home\\ann\\in\\a.mzq"), "/home/ann/in/a.mzq");
    EXPECT_EQ(platform::FromHostPath("/srv/c/in"), "C:\\in");
}

// A parent step goes where the host takes it: to the parent of the folder a link leads to, not back beside the
// link; a text without one stays as it stands, and a folder before one that cannot be reached is named with why.
TEST_F(HostPathTest, ParentStepsAreTakenAsTheHostTakesThem)
{
    wintest::TempFolder dir;
    std::filesystem::create_directories(dir.Host("elsewhere/deep"));
    std::filesystem::create_directory_symlink("elsewhere/deep", dir.Host("lnk"));
    dir.Write("file", "x");
    struct Case {
        std::string path;
        int nError;
        std::string taken;
    };
    const std::string real = std::filesystem::canonical(dir.Host()).string();
    const Case cases[] = {
        {dir.Host("lnk/../e.mzq"), 0, real + "/elsewhere/e.mzq"},
        {dir.Host("lnk/./../deep/../"), 0, real + "/elsewhere/"},
        {dir.Host("lnk//e.mzq"), 0, dir.Host("lnk//e.mzq")},
        {"/../a", 0, "/a"},
        {dir.Host("missing/../e.mzq"), ENOENT, dir.Host("missing")},
        {dir.Host("file/../e.mzq"), ENOTDIR, dir.Host("file")},
    };
    for (const Case& c : cases) {
        std::string taken;
        EXPECT_EQ(platform::TakeParentSteps(c.path, taken), c.nError) << c.path;
        EXPECT_EQ(taken, c.taken) << c.path;
    }
}

// A name has no system path when it holds a backslash or a double quote, or, as a path's last, ends with white
// space; white space in front, or at the end of a folder's name, is spelled.
TEST_F(HostPathTest, NamesTheSystemFormCannotSpell)
{
    struct Case {
        const char* name;
        bool bLastName;
        const char* why;
    };
    const Case cases[] = {
        {"a\\b.mzq", false, platform::kBackslashInName},  {"o\"x\".vkm", false, platform::kQuoteInName},
        {"a.mzq ", true, platform::kWhiteSpaceAtEnd},       {"a.mzq\t", true, platform::kWhiteSpaceAtEnd},
        {"a.mzq\r", true, platform::kWhiteSpaceAtEnd},      {"a.mzq ", false, nullptr},
        {" a.mzq", true, nullptr},                          {"a:b", true, nullptr},
        {"..", true, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(platform::WhyNoSystemName(c.name, c.bLastName), c.why) << c.name;
}

// Every spelling of a typed name goes through the same steps: the host's path, a path of the system's form (a
// backslash, a drive, a network path) where no entry has the name the host reads, each with its parent steps after
// the links before them and its names checked; a refusal names why, or the folder a parent step cannot leave.
TEST_F(HostPathTest, EverySpellingOfATypedNameIsReadAlike)
{
    wintest::TempFolder dir;
    std::filesystem::create_directories(dir.Host("elsewhere/deep"));
    std::filesystem::create_directory_symlink("elsewhere/deep", dir.Host("lnk"));
    std::filesystem::create_directories(dir.Host("has\\slash"));
    const std::string real = std::filesystem::canonical(dir.Host()).string();
    // The folder in the system's form, with its drive and as a network path: two backslashes, then its names.
    std::string network = "\\" + real.substr(1);
    for (char& c : network)
        c = c == '/' ? '\\' : c;
    const std::string drive = "C:" + network.substr(1);
    struct Case {
        std::string text;
        std::string path;  // the host path reached, or the folder a parent step cannot leave
        int nError;
        const char* why;
        std::string refusal = {};  // why it is refused, as the host's paths show it, where that is not why alone
    };
    const Case cases[] = {
        {real + "/lnk/../e.mzq", real + "/elsewhere/e.mzq", 0, nullptr},
        {drive + "\\lnk\\..\\e.mzq", real + "/elsewhere/e.mzq", 0, nullptr},
        {network + "\\lnk\\..\\e.mzq", real + "/elsewhere/e.mzq", 0, nullptr},
        {network + "\\e.mzq", real + "/e.mzq", 0, nullptr},
        {network + "\\\"e\".mzq", real + "/\"e\".mzq", 0, platform::kQuoteInName},
        {network + "\\e.mzq ", real + "/e.mzq ", 0, platform::kWhiteSpaceAtEnd},
        {network + "\\out.vkm\t", real + "/out.vkm\t", 0, platform::kWhiteSpaceAtEnd},
        {drive + "\\\"e\".mzq", real + "/\"e\".mzq", 0, platform::kQuoteInName},
        {real + "/o\"q\"", real + "/o\"q\"", 0, platform::kQuoteInName},
        {real + "/o2 ", real + "/o2 ", 0, platform::kWhiteSpaceAtEnd},
        // The name of a folder on the way is what is wrong, not the file's.
        {real + "/has\\slash/x.mzq", real + "/has\\slash/x.mzq", 0, platform::kBackslashInName,
         "the folder " + real + "/has\\slash on its path: " + platform::kBackslashInName},
        {real + "/o\"q\"/x.mzq", real + "/o\"q\"/x.mzq", 0, platform::kQuoteInName,
         "the folder " + real + "/o\"q\" on its path: " + platform::kQuoteInName},
        {real + "/no\\slash/x.mzq", real + "/no/slash/x.mzq", 0, nullptr},
        {network + "\\missing\\..\\e.mzq", real + "/missing", ENOENT, nullptr},
    };
    for (const Case& c : cases) {
        const platform::TypedName typed = platform::ReadTypedName(c.text);
        EXPECT_EQ(typed.path, c.path) << c.text;
        EXPECT_EQ(typed.nError, c.nError) << c.text;
        EXPECT_STREQ(typed.pszWhy, c.why) << c.text;
        if (typed.pszWhy) {
            EXPECT_EQ(platform::WhyTypedNameRefused(typed, false), c.refusal.empty() ? c.why : c.refusal) << c.text;
        }
    }
}
