// Events and waits on several handles: which handle answers, reset rules, timeouts and bad handles.
#include <gtest/gtest.h>

#include <thread>

#include "platform/win/Event.h"
#include "platform/win/Thread.h"
#include "platform/win/WinError.h"

namespace {

// No wait here is expected to reach this bound.
constexpr DWORD kBound = 5000;

class Events : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Closes whatever the test put in m_handles, so a test must not close such a handle
        // itself.
        for (HANDLE h : m_handles)
            CloseHandle(h);
    }
    HANDLE Make(BOOL bManualReset, BOOL bInitialState, LPCSTR lpName = nullptr)
    {
        // Stored even if creation failed, so the caller sees the null handle. Tests read
        // GetLastError right after this returns.
        m_handles.push_back(CreateEvent(nullptr, bManualReset, bInitialState, lpName));
        return m_handles.back();
    }
    std::vector<HANDLE> m_handles;
};

TEST_F(Events, ManualResetStaysSignalledAutoResetLetsOneThrough)
{
    const HANDLE hManual = Make(TRUE, TRUE);
    const HANDLE hAuto = Make(FALSE, TRUE);
    EXPECT_EQ(WaitForSingleObject(hManual, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(hManual, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(hAuto, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    // The wait before this one reset the event as it answered, so nothing is left for a second
    // waiter.
    EXPECT_EQ(WaitForSingleObject(hAuto, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(ResetEvent(hManual));
    EXPECT_EQ(WaitForSingleObject(hManual, 10), static_cast<DWORD>(WAIT_TIMEOUT));
}

struct WaitCase {
    const char* pszName;
    std::vector<bool> signalled;  // initial states of manual-reset events
    BOOL bWaitAll;
    // For a wait on any handle, WAIT_OBJECT_0 plus the index of the one that answers.
    DWORD nExpected;
};

// GoogleTest finds this by argument type and prints the name for a failing case.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.pszName; }

class WaitForSeveral : public Events, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitForSeveral, AnswersTheSignalledHandleOrATimeout)
{
    const WaitCase& c = GetParam();
    std::vector<HANDLE> handles;
    for (bool b : c.signalled)
        handles.push_back(Make(TRUE, b));
    EXPECT_EQ(WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), c.bWaitAll, 20), c.nExpected);
}

// With {false, true, true} and any handle enough, indexes 1 and 2 are both signalled and the lower
// one answers, giving WAIT_OBJECT_0 + 1. With {true, false, true} and all needed, index 1 holds
// the wait back until its 20 ms run out.
const WaitCase kWaitCases[] = {
    {"AnyAnswersTheFirstSignalled", {false, true, true}, FALSE, WAIT_OBJECT_0 + 1},
    {"AnyTimesOutWhenNoneIs", {false, false}, FALSE, WAIT_TIMEOUT},
    {"AllNeedsEvery", {true, false, true}, TRUE, WAIT_TIMEOUT},
    {"AllWhenEveryIs", {true, true}, TRUE, WAIT_OBJECT_0},
};

INSTANTIATE_TEST_SUITE_P(Waits, WaitForSeveral, ::testing::ValuesIn(kWaitCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(Events, WaitWakesWhenAnotherThreadSignals)
{
    const HANDLE handles[] = {Make(FALSE, FALSE), Make(TRUE, FALSE)};
    // The delay lets the main thread normally be waiting already. If the signal comes first the
    // test still passes, since handles[1] is manual-reset and stays signalled.
    std::thread setter([h = handles[1]] {
        Sleep(10);
        SetEvent(h);
    });
    EXPECT_EQ(WaitForMultipleObjects(2, handles, FALSE, kBound), static_cast<DWORD>(WAIT_OBJECT_0 + 1));
    // A std::thread destroyed while still joinable ends the process, and the setter must be done
    // with the handle before TearDown closes it.
    setter.join();
}

TEST_F(Events, ThreadHandleIsSignalledWhenItEnds)
{
    const HANDLE hGo = Make(TRUE, FALSE);
    DWORD nId = 0;
    // The thread stays blocked until hGo is set, so the 10 ms wait below has to time out. Exit
    // code 3 shows that it ended by the signal, 4 that its own wait did not succeed.
    const HANDLE hThread = platform::StartThread(
        [hGo]() -> DWORD { return WaitForSingleObject(hGo, kBound) == WAIT_OBJECT_0 ? 3 : 4; }, 0, &nId);
    m_handles.push_back(hThread);
    EXPECT_NE(nId, 0u);
    EXPECT_NE(nId, GetCurrentThreadId());
    const HANDLE handles[] = {hThread};
    EXPECT_EQ(WaitForMultipleObjects(1, handles, TRUE, 10), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(hGo);
    EXPECT_EQ(WaitForMultipleObjects(1, handles, TRUE, kBound), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD nExit = 0;
    EXPECT_TRUE(GetExitCodeThread(hThread, &nExit));
    EXPECT_EQ(nExit, 3u);
}

TEST_F(Events, NamedEventsAreSharedInTheProcess)
{
    const HANDLE hFirst = Make(TRUE, FALSE, "ZqEventTest");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    const HANDLE hSecond = Make(TRUE, FALSE, "ZqEventTest");
    // The second create still returns a usable handle; only the last error tells that the name was
    // taken.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_NE(hFirst, hSecond);
    SetEvent(hFirst);
    // The handles differ but lead to one event, so setting it through the first is seen through
    // the second.
    EXPECT_EQ(WaitForSingleObject(hSecond, 0), static_cast<DWORD>(WAIT_OBJECT_0));
}

TEST_F(Events, BadArgumentsFailAtOnce)
{
    const HANDLE hEvent = Make(TRUE, TRUE);
    // Made without Make, so that TearDown does not close it a second time.
    const HANDLE hClosed = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    CloseHandle(hClosed);
    const HANDLE withClosed[] = {hEvent, hClosed};
    // The signalled event at index 0 could answer at once, yet the closed handle after it makes
    // the whole wait fail.
    EXPECT_EQ(WaitForMultipleObjects(2, withClosed, FALSE, kBound), static_cast<DWORD>(WAIT_FAILED));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(WaitForMultipleObjects(0, withClosed, FALSE, 0), static_cast<DWORD>(WAIT_FAILED));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The array holds only two handles, so this count has to be refused before the array is read.
    EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS + 1, withClosed, FALSE, 0), static_cast<DWORD>(WAIT_FAILED));
    EXPECT_EQ(WaitForMultipleObjects(1, nullptr, FALSE, 0), static_cast<DWORD>(WAIT_FAILED));
    EXPECT_FALSE(SetEvent(hClosed));
    EXPECT_FALSE(ResetEvent(nullptr));
    EXPECT_EQ(ResumeThread(hEvent), 0xFFFFFFFFu);  // an event is no thread
}

}  // namespace
