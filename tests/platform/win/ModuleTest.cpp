/*
 * Tests how loaded modules are found and named, and what the system reports about its user and
 * version. The module tests take their expected path from /proc/self/exe, independently of the
 * calls they check. The version test changes a setting shared by the whole process and puts it
 * back at its end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/win/HostPath.h"
#include "platform/win/Module.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WinError.h"

namespace {
std::string ProgramInSystemForm()
{
    char host[PATH_MAX] = {};
    // readlink adds no terminating null, so the string is built from its count; a failure returns
    // -1 and becomes an empty text.
    ssize_t n = ::readlink("/proc/self/exe", host, sizeof host - 1);
    return platform::FromHostPath(std::string(host, n > 0 ? static_cast<size_t>(n) : 0));
}

// A null module stands for the program itself. The text is built from the returned length, so a
// failing call, which returns 0, gives an empty one.
std::string FileOf(HMODULE module)
{
    char name[MAX_PATH];
    DWORD n = GetModuleFileNameA(module, name, sizeof name);
    return std::string(name, n);
}
}  // namespace

TEST(Module, ProgramAndLibrariesAreFoundByAddressAndByName)
{
    const HMODULE program = GetModuleHandleA(nullptr);
    EXPECT_EQ(platform::ModuleFromAddress(reinterpret_cast<const void*>(&ProgramInSystemForm)), program);
    EXPECT_EQ(FileOf(nullptr), ProgramInSystemForm());
    EXPECT_EQ(FileOf(program), ProgramInSystemForm());

    // The address of a function that lives in the shared library must lead to that library and not
    // to the program.
    const HMODULE library = platform::ModuleFromAddress(reinterpret_cast<const void*>(&GetModuleFileNameA));
    ASSERT_NE(library, nullptr);
    EXPECT_NE(library, program);
    const std::string file = FileOf(library);
    EXPECT_EQ(file.substr(file.rfind('\\') + 1), "libqvwin.so");
    // The name matches without regard to case: the file itself is libqvwin.so.
    EXPECT_EQ(GetModuleHandleA("LIBQVWIN.SO"), library);
    EXPECT_EQ(GetModuleHandleA("no-such-module.so"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST(Module, LongNamesAreCutToTheBuffer)
{
    const std::string full = ProgramInSystemForm();
    char name[8];
    // A cut name returns the buffer's size, 8, not the 7 characters that were stored before the
    // terminating null.
    EXPECT_EQ(GetModuleFileNameA(nullptr, name, sizeof name), 8u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::string(name), full.substr(0, 7));
    EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(0x10), name, sizeof name), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(SystemInfo, UserNameWithItsSize)
{
    char name[64];
    DWORD size = sizeof name;
    ASSERT_TRUE(GetUserNameA(name, &size));
    // Unlike the module call, the size here counts the terminating null.
    EXPECT_EQ(size, std::strlen(name) + 1);
    // One byte holds no more than the null, so the call fails and writes the size it needs into
    // small.
    DWORD small = 1;
    EXPECT_FALSE(GetUserNameA(name, &small));
    EXPECT_EQ(small, size);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(SystemInfo, VersionTestsAnswerTheConfiguredSystem)
{
    const platform::SystemVersion saved = platform::GetSystemVersion();
    platform::SetSystemVersion({6, 1, 1, VER_NT_SERVER});
    const struct {
        WORD major, minor, servicePack;
        bool atLeast;
    } cases[] = {
        {5, 1, 3, true}, {6, 0, 2, true}, {6, 1, 0, true}, {6, 1, 1, true}, {6, 1, 2, false}, {6, 2, 0, false},
        {10, 0, 0, false},
    };
    // Major decides first, then minor, then service pack: 5.1 sp3 is met because 5 is below 6,
    // whatever its pack, while 6.1 sp2 fails on the pack alone.
    for (const auto& c : cases)
        EXPECT_EQ(IsWindowsVersionOrGreater(c.major, c.minor, c.servicePack), c.atLeast)
            << c.major << "." << c.minor << " sp" << c.servicePack;
    EXPECT_TRUE(IsWindowsServer());
    platform::SetSystemVersion(saved);
    EXPECT_FALSE(IsWindowsServer());
}
