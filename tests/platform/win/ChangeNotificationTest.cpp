/*
 * Checks a folder watch from first wait to close: a change outside the filter leaves the handle
 * unsignalled, while one inside a subfolder signals it until the next change is asked for.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/win/ChangeNotification.h"
#include "tests/platform/win/WinTestSupport.h"

TEST(ChangeNotification, SignalsWatchedChangesUntilAskedForTheNext)
{
    wintest::TempFolder dir;
    std::filesystem::create_directory(dir.Host("sub"));
    HANDLE h = FindFirstChangeNotificationA(dir.System().c_str(), TRUE, FILE_NOTIFY_CHANGE_DIR_NAME);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(WaitForSingleObject(h, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    dir.Write("file.txt", "x");  // a file name: not watched
    // Waits 20 ms rather than 0, so that a wrong report has time to arrive.
    EXPECT_EQ(WaitForSingleObject(h, 20), static_cast<DWORD>(WAIT_TIMEOUT));
    std::filesystem::create_directory(dir.Host("sub/inner"));  // in a subfolder
    EXPECT_EQ(WaitForSingleObject(h, 2000), static_cast<DWORD>(WAIT_OBJECT_0));
    // The first wait does not use up the signal. Only FindNextChangeNotification clears it, as the
    // timeout after that call shows.
    EXPECT_EQ(WaitForSingleObject(h, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_TRUE(FindNextChangeNotification(h));
    EXPECT_EQ(WaitForSingleObject(h, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    std::filesystem::remove(dir.Host("sub/inner"));
    EXPECT_EQ(WaitForSingleObject(h, 2000), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_TRUE(FindCloseChangeNotification(h));
    EXPECT_FALSE(FindNextChangeNotification(h));
    EXPECT_EQ(FindFirstChangeNotificationA(dir.System("missing").c_str(), FALSE, FILE_NOTIFY_CHANGE_DIR_NAME),
              INVALID_HANDLE_VALUE);
}
