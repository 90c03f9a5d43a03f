/*
 * Checks how errno values become Win32 error codes, how codes become message texts, and how the
 * last error is kept. An errno with no Win32 counterpart still travels as a code that leads back
 * to its own text. Failed formatting returns 0 and leaves the reason in GetLastError.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "platform/win/WinError.h"

namespace {
std::string TextOf(DWORD code)
{
    char buffer[256];
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                             MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, sizeof buffer, nullptr);
    // Uses the returned length, so a failed call, which returns 0, gives an empty string and the
    // unset buffer is never read.
    return std::string(buffer, n);
}
}  // namespace

TEST(WinError, ErrnoMapsToWin32Codes)
{
    const struct {
        int err;
        DWORD code;
    } cases[] = {
        {0, ERROR_SUCCESS},         {ENOENT, ERROR_FILE_NOT_FOUND},      {ENOTDIR, ERROR_PATH_NOT_FOUND},
        {EACCES, ERROR_ACCESS_DENIED}, {EPERM, ERROR_ACCESS_DENIED},     {EEXIST, ERROR_FILE_EXISTS},
        {ENOSPC, ERROR_DISK_FULL},  {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},    {EWOULDBLOCK, ERROR_SHARING_VIOLATION},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ErrorFromErrno(c.err), c.code) << c.err;
}

TEST(WinError, TextsEndWithCrLfAndKeepErrnoTexts)
{
    EXPECT_EQ(TextOf(ERROR_FILE_NOT_FOUND), std::string(std::strerror(ENOENT)) + "\r\n");
    EXPECT_EQ(TextOf(ERROR_NO_MORE_ITEMS), "No more data is available.\r\n");
    // An errno without a Win32 code keeps its own text.
    DWORD code = platform::ErrorFromErrno(EXDEV);
    // The application bit sets such a code apart from the system's own numbers.
    EXPECT_TRUE(code & APPLICATION_ERROR_MASK);
    EXPECT_EQ(TextOf(code), std::string(std::strerror(EXDEV)) + "\r\n");
}

TEST(WinError, UnknownCodeOrSmallBufferGivesNoText)
{
    char buffer[8];
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 4242, 0, buffer, sizeof buffer, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
    // The text has 26 characters and a CR LF, far more than 8 bytes, and must be refused, not cut
    // short.
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_NO_MORE_ITEMS, 0, buffer, sizeof buffer,
                             nullptr),
              0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(WinError, LastErrorBelongsToTheThread)
{
    SetLastError(ERROR_ACCESS_DENIED);
    // Starts at 1 so that the 0 must come from the new thread.
    DWORD seen = 1;
    std::thread([&] { seen = GetLastError(); }).join();
    EXPECT_EQ(seen, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}
