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

TEST_F(HostPathTest, ANameHoldingABackslashHasNoSystemPath)
{
    EXPECT_STREQ(platform::WhyNoSystemName("a\\b.mzq"), platform::kBackslashInName);
    for (const char* name : {"a.mzq", "o\"x\".vkm", " a.mzq ", "a:b", ".."})
        EXPECT_EQ(platform::WhyNoSystemName(name), nullptr) << name;
}
