// Worker threads: their handles, events they wait on, and messages they post to a window.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/afx/wnd/CWinThread.h"
#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/win/Event.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"

namespace {

constexpr UINT kModified = WM_USER + 247;
// Every wait in these tests ends within this bound; none is expected to reach it.
constexpr DWORD kBound = 5000;

// A watcher as a property page runs one: it waits for a change or its stop event, and posts to the window.
struct Watcher {
    HWND hPage = nullptr;
    HANDLE hChange = nullptr;  // auto-reset: one change, one notice
    HANDLE hStop = nullptr;    // manual-reset
    std::atomic<int> nPosted{0};
};

UINT WatchProc(LPVOID pParam)
{
    auto* pWatcher = static_cast<Watcher*>(pParam);
    const HANDLE handles[] = {pWatcher->hChange, pWatcher->hStop};
    for (;;) {
        const DWORD nWait = WaitForMultipleObjects(2, handles, FALSE, kBound);
        if (nWait != WAIT_OBJECT_0)
            return nWait == WAIT_OBJECT_0 + 1 ? 0 : 1;  // stopped, or something went wrong
        if (::PostMessage(pWatcher->hPage, kModified, 0, 0))
            ++pWatcher->nPosted;
    }
}

class PageWnd : public CWnd {
public:
    int m_nNotices = 0;

protected:
    LRESULT OnModified(WPARAM, LPARAM)
    {
        ++m_nNotices;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PageWnd, CWnd)
    ON_MESSAGE(kModified, OnModified)
END_MESSAGE_MAP()

class Threads : public wndtest::WindowTest {};

TEST_F(Threads, WorkerPostsToTheWindowAndStopsOnItsEvent)
{
    PageWnd page;
    ASSERT_TRUE(page.CreateEx(0, nullptr, "Page", 0, CRect(0, 0, 10, 10), nullptr, 0));
    Watcher watcher;
    watcher.hPage = page.m_hWnd;
    watcher.hChange = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    watcher.hStop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    CWinThread* pThread = AfxBeginThread(&WatchProc, &watcher, THREAD_PRIORITY_IDLE, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    pThread->m_bAutoDelete = FALSE;
    EXPECT_EQ(pThread->GetThreadPriority(), THREAD_PRIORITY_IDLE);
    pThread->ResumeThread();

    for (int i = 1; i <= 3; ++i) {
        SetEvent(watcher.hChange);
        ASSERT_TRUE(platform::WaitForPostedMessage(kBound));
        EXPECT_EQ(platform::PumpWaitingMessages(), 1);
        EXPECT_EQ(page.m_nNotices, i);
    }

    SetEvent(watcher.hStop);
    ASSERT_EQ(WaitForSingleObject(pThread->m_hThread, kBound), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD nExit = 1;
    EXPECT_TRUE(GetExitCodeThread(pThread->m_hThread, &nExit));
    EXPECT_EQ(nExit, 0u);
    EXPECT_EQ(watcher.nPosted, 3);
    delete pThread;
    CloseHandle(watcher.hChange);
    CloseHandle(watcher.hStop);
}

UINT ReturnSeven(LPVOID pParam)
{
    static_cast<std::atomic<bool>*>(pParam)->store(true);
    return 7;
}

TEST_F(Threads, AutoDeletingThreadCleansUpAfterItself)
{
    std::atomic<bool> bRan{false};
    CWinThread* pThread = AfxBeginThread(&ReturnSeven, &bRan);
    ASSERT_NE(pThread, nullptr);
    // The object may be gone any moment: wait on nothing of it, only on what the function did.
    for (int i = 0; i < 1000 && !bRan; ++i)
        Sleep(5);
    EXPECT_TRUE(bRan);
    EXPECT_EQ(AfxBeginThread(nullptr, nullptr), nullptr);
}

TEST_F(Threads, WaitingOnAThreadThatRunsOnTimesOut)
{
    Watcher watcher;
    PageWnd page;
    ASSERT_TRUE(page.CreateEx(0, nullptr, "Page", 0, CRect(0, 0, 10, 10), nullptr, 0));
    watcher.hPage = page.m_hWnd;
    watcher.hChange = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    watcher.hStop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    CWinThread* pThread = AfxBeginThread(&WatchProc, &watcher, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    EXPECT_EQ(WaitForSingleObject(*pThread, 20), static_cast<DWORD>(WAIT_TIMEOUT));
    DWORD nExit = 0;
    EXPECT_TRUE(GetExitCodeThread(*pThread, &nExit));
    EXPECT_EQ(nExit, static_cast<DWORD>(STILL_ACTIVE));
    SetEvent(watcher.hStop);
    EXPECT_EQ(WaitForSingleObject(*pThread, kBound), static_cast<DWORD>(WAIT_OBJECT_0));
    delete pThread;
    CloseHandle(watcher.hChange);
    CloseHandle(watcher.hStop);
}

}  // namespace
