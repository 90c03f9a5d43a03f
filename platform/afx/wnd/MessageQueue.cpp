/*
 * Gives each thread a queue of posted messages, a quit flag and a list of timers, and finds it by
 * thread id so that other threads can post into it. PeekMessage chooses the next message;
 * AfxPumpMessage and PumpWaitingMessages remove it, offer it to PreTranslateMessage and pass it to
 * DispatchMessage. WM_PAINT, WM_TIMER and WM_QUIT are not stored by this code but made at the
 * moment of reading, from the window's update state, the timers and the quit flag. Posted messages
 * and the quit state are read and written under the queue's lock, while timers are touched without
 * it and so must stay with the owning thread.
 */
#include "platform/afx/wnd/MessageQueue.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/WindowTree.h"
#include "platform/win/Thread.h"
#include "platform/win/Time.h"
#include "platform/win/WinError.h"

namespace {

struct Timer {
    HWND hWnd;
    UINT_PTR nID;
    DWORD nElapse;
    TIMERPROC pfnProc;
    // The timeGetTime value from which the timer is due; it wraps with that clock, so compare it
    // through Due.
    DWORD nDue;
};

// A thread's queue. The posted messages are shared with other threads; the timers and the quit state belong
// to the owner.
struct ThreadQueue {
    std::mutex lock;
    std::condition_variable posted;
    std::deque<MSG> messages;
    // A flag rather than a message in the deque, so that WM_QUIT is seen after the posted messages
    // that pass the filter, even those posted later.
    bool bQuit = false;
    int nQuitCode = 0;
    std::vector<Timer> timers;
    // Starts at 1 because SetTimer answers 0 for failure.
    UINT_PTR nNextThreadTimer = 1;
};

struct Queues {
    // Guards the map alone; each queue has its own lock for its contents.
    std::mutex lock;
    std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> byThread;
};

Queues& TheQueues()
{
    // Never destroyed: objects with static storage (a global CWnd or CMenu) may reach it while the
    // process ends.
    static Queues& queues = *new Queues;
    return queues;
}

// The shared pointer is copied under the lock, so a poster can finish its work even if the thread
// ends and drops its queue meanwhile.
std::shared_ptr<ThreadQueue> QueueOfThread(DWORD nThreadId)
{
    Queues& queues = TheQueues();
    std::lock_guard guard(queues.lock);
    auto it = queues.byThread.find(nThreadId);
    return it == queues.byThread.end() ? nullptr : it->second;
}

// The calling thread's queue, made on first use and dropped when the thread ends.
ThreadQueue& OwnQueue()
{
    struct Owner {
        std::shared_ptr<ThreadQueue> queue = std::make_shared<ThreadQueue>();
        DWORD nThreadId = GetCurrentThreadId();
        Owner()
        {
            Queues& queues = TheQueues();
            std::lock_guard guard(queues.lock);
            queues.byThread[nThreadId] = queue;
        }
        // Takes the thread out of the map, so later posts to it fail instead of gathering in a
        // queue that is no longer read.
        ~Owner()
        {
            Queues& queues = TheQueues();
            std::lock_guard guard(queues.lock);
            queues.byThread.erase(nThreadId);
        }
    };
    thread_local Owner owner;
    return *owner.queue;
}

// The window must match exactly; a message for a child does not pass its parent's filter. The
// message range includes both ends.
bool Passes(const MSG& message, HWND hWnd, UINT nMin, UINT nMax)
{
    if (hWnd && message.hwnd != hWnd)
        return false;
    return (nMin == 0 && nMax == 0) || (message.message >= nMin && message.message <= nMax);
}

// The signed difference survives the wrap of the 32-bit clock: with nDue 5 and nNow 0xFFFFFFFB it
// is -10, not yet due, where a plain comparison would say due. It holds while the two times lie
// less than 2^31 ms, about 24 days, apart.
bool Due(DWORD nNow, DWORD nDue) { return static_cast<std::int32_t>(nNow - nDue) >= 0; }

bool Post(ThreadQueue& queue, const MSG& message)
{
    {
        std::lock_guard guard(queue.lock);
        queue.messages.push_back(message);
    }
    // Notified after the lock is released, so that the woken thread does not run straight into it.
    queue.posted.notify_all();
    return true;
}

MSG MakeMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    return MSG{hWnd, Msg, wParam, lParam, timeGetTime(), {0, 0}};
}

// A visible window of the thread with an update pending, oldest first.
HWND WindowToPaint(DWORD nThreadId, HWND hFilter)
{
    for (HWND hWnd : platform::WindowsOf(nThreadId)) {
        auto record = platform::FindWindowRecord(hWnd);
        if (record && record->bUpdatePending && (!hFilter || hWnd == hFilter) && ::IsWindowVisible(hWnd))
            return hWnd;
    }
    return nullptr;
}

// Offers the message to the PreTranslateMessage of its window and of the window's parents, those that have an
// object of their own (a control made from a template has none, its dialog does), then dispatches it unless
// one of them took it.
void DispatchWithPreTranslate(MSG& message)
{
    // Goes from the window outwards, so a control's own object has its say before the dialog
    // around it. A message without a window skips the loop.
    for (HWND hWnd = message.hwnd; hWnd; hWnd = ::GetParent(hWnd))
        if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd); pWnd && pWnd->PreTranslateMessage(&message))
            return;
    ::TranslateMessage(&message);
    ::DispatchMessage(&message);
}

}  // namespace

namespace platform {

void DiscardPostedTo(HWND hWnd)
{
    // Looks up the queue of the window's thread, which need not be the caller's, so the window
    // must still be known to WindowThread.
    auto queue = QueueOfThread(WindowThread(hWnd));
    if (!queue)
        return;
    std::lock_guard guard(queue->lock);
    std::erase_if(queue->messages, [hWnd](const MSG& message) { return message.hwnd == hWnd; });
}

// A thread without a queue cannot be posted to; calling this first lets others reach it before it
// reads or posts anything.
void EnsureMessageQueue() { OwnQueue(); }

// Works on the calling thread's timers, so it belongs on the window's own thread.
void KillTimersOf(HWND hWnd)
{
    std::erase_if(OwnQueue().timers, [hWnd](const Timer& timer) { return timer.hWnd == hWnd; });
}

int PumpWaitingMessages(int nMaxMessages)
{
    int nDispatched = 0;
    MSG message{};
    // The count is tested first, so that no message is removed once the limit is reached.
    while (nDispatched < nMaxMessages && ::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        // PM_REMOVE has just cleared the quit flag, so it is set again with the exit code from
        // wParam. Without the break the loop would keep reading the same WM_QUIT.
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));  // it stays for the loop that ends on it
            break;
        }
        DispatchWithPreTranslate(message);
        ++nDispatched;
    }
    return nDispatched;
}

BOOL WaitForPostedMessage(DWORD dwMilliseconds)
{
    ThreadQueue& queue = OwnQueue();
    std::unique_lock lock(queue.lock);
    // The predicate returns at once for a message already there and ignores stray wake-ups. Due
    // timers, pending paints and PostQuitMessage do not end the wait, which runs in real time even
    // when timeGetTime is frozen.
    return queue.posted.wait_for(lock, std::chrono::milliseconds(dwMilliseconds),
                                 [&queue] { return !queue.messages.empty(); });
}

int PostedMessageCount()
{
    ThreadQueue& queue = OwnQueue();
    std::lock_guard guard(queue.lock);
    return static_cast<int>(queue.messages.size());
}

}  // namespace platform

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (!hWnd)
        return Post(OwnQueue(), MakeMessage(nullptr, Msg, wParam, lParam));
    const DWORD nThreadId = platform::WindowThread(hWnd);
    auto queue = nThreadId ? QueueOfThread(nThreadId) : nullptr;
    if (!queue) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return Post(*queue, MakeMessage(hWnd, Msg, wParam, lParam));
}

BOOL PostThreadMessage(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    auto queue = QueueOfThread(idThread);
    if (!queue) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return Post(*queue, MakeMessage(nullptr, Msg, wParam, lParam));
}

void PostQuitMessage(int nExitCode)
{
    ThreadQueue& queue = OwnQueue();
    std::lock_guard guard(queue.lock);
    // A second call before WM_QUIT is read replaces the exit code; it does not make a second
    // WM_QUIT.
    queue.bQuit = true;
    queue.nQuitCode = nExitCode;
}

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    if (!lpMsg)
        return FALSE;
    ThreadQueue& queue = OwnQueue();
    const bool bRemove = (wRemoveMsg & PM_REMOVE) != 0;
    {
        std::lock_guard guard(queue.lock);
        auto it = std::find_if(queue.messages.begin(), queue.messages.end(), [&](const MSG& message) {
            return Passes(message, hWnd, wMsgFilterMin, wMsgFilterMax);
        });
        if (it != queue.messages.end()) {
            *lpMsg = *it;
            if (bRemove)
                queue.messages.erase(it);
            return TRUE;
        }
        // The window filter is left out on purpose of the match: a read limited to one window
        // still gets WM_QUIT, if the message range lets it through.
        if (queue.bQuit && Passes(MSG{nullptr, WM_QUIT, 0, 0, 0, {0, 0}}, nullptr, wMsgFilterMin, wMsgFilterMax)) {
            *lpMsg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(queue.nQuitCode), 0);
            if (bRemove)
                queue.bQuit = false;
            return TRUE;
        }
    }
    // The lock is released by now, so it is not held while the window tree is asked. The probe
    // message tests the range alone; hWnd is applied in WindowToPaint.
    const MSG paint{nullptr, WM_PAINT, 0, 0, 0, {0, 0}};
    if (Passes(paint, nullptr, wMsgFilterMin, wMsgFilterMax))
        if (HWND hPaint = WindowToPaint(GetCurrentThreadId(), hWnd)) {
            *lpMsg = MakeMessage(hPaint, WM_PAINT, 0, 0);
            return TRUE;
        }
    const MSG timer{nullptr, WM_TIMER, 0, 0, 0, {0, 0}};
    if (!Passes(timer, nullptr, wMsgFilterMin, wMsgFilterMax))
        return FALSE;
    const DWORD nNow = timeGetTime();
    // Takes the first due timer in list order, not the one longest overdue; setting a timer again
    // moves it to the end.
    for (Timer& t : queue.timers) {
        if (!Due(nNow, t.nDue) || (hWnd && t.hWnd != hWnd))
            continue;
        *lpMsg = MakeMessage(t.hWnd, WM_TIMER, t.nID, reinterpret_cast<LPARAM>(t.pfnProc));
        // Counted from the read, not from the missed time: a 100 ms timer due at 1000 and read at
        // 1350 gives one message and is next due at 1450. Without PM_REMOVE it stays due.
        if (bRemove)
            t.nDue = nNow + t.nElapse;
        return TRUE;
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessage(const MSG* lpMsg)
{
    if (!lpMsg)
        return 0;
    // Tested before the window, since a timer without one may still have a procedure, whose
    // address PeekMessage put in lParam.
    if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
        reinterpret_cast<TIMERPROC>(lpMsg->lParam)(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, timeGetTime());
        return 0;
    }
    if (!lpMsg->hwnd)
        return 0;
    const LRESULT lResult = ::SendMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
    if (lpMsg->message == WM_PAINT)
        ::ValidateRect(lpMsg->hwnd, nullptr);  // a handler that did not paint must not be asked forever
    return lResult;
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc)
{
    // Timers live in the caller's queue, where a window of another thread would never read them.
    if (hWnd && platform::WindowThread(hWnd) != GetCurrentThreadId()) {
        SetLastError(::IsWindow(hWnd) ? ERROR_WINDOW_OF_OTHER_THREAD : ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    ThreadQueue& queue = OwnQueue();
    const DWORD nElapse = std::max<DWORD>(uElapse, USER_TIMER_MINIMUM);
    // The id passed in is ignored without a window, so the caller must keep the answer to kill the
    // timer.
    if (!hWnd)
        nIDEvent = queue.nNextThreadTimer++;
    ::KillTimer(hWnd, nIDEvent);
    queue.timers.push_back(Timer{hWnd, nIDEvent, nElapse, lpTimerFunc, timeGetTime() + nElapse});
    return nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
    ThreadQueue& queue = OwnQueue();
    const auto nErased = std::erase_if(queue.timers, [&](const Timer& timer) {
        return timer.hWnd == hWnd && timer.nID == uIDEvent;
    });
    return nErased > 0;
}

BOOL AfxPumpMessage()
{
    MSG message{};
    if (!::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
        return TRUE;
    // WM_QUIT has been removed here and its exit code is dropped, unlike in PumpWaitingMessages,
    // so an outer loop will not see it.
    if (message.message == WM_QUIT)
        return FALSE;
    DispatchWithPreTranslate(message);
    return TRUE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    // While m_hWnd is null this makes a thread timer with a new id, not nIDEvent.
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // While m_hWnd is null the message goes to the calling thread's queue, and DispatchMessage
    // then has no window to send it to.
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}
