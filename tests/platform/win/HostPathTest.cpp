#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win/HostPath.h"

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
