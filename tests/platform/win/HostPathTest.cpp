#include <gtest/gtest.h>

#include <cstdlib>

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
