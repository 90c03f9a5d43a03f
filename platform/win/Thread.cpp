/*
 * Runs detached host threads and gives each a handle object that outlasts its body. StartThread
 * shares a ThreadObject between the new thread and the handle, and the handle functions find it
 * again through ThreadOf. The object's mutex and condition variable carry a resume to the waiting
 * Run, and the end of Run to those in Wait.
 */
#include "platform/win/Thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "platform/win/Event.h"
#include "platform/win/WinError.h"

namespace {

std::atomic<DWORD> g_nextThreadId{1};

// A thread's handle object: signalled when its body has returned.
class ThreadObject : public platform::KernelObject {
public:
    // Ending is never undone, so each wait after it succeeds at once; a timeout of 0 just asks for
    // the state.
    DWORD Wait(DWORD dwMilliseconds) override
    {
        std::unique_lock lock(m_lock);
        auto done = [this] { return m_bEnded; };
        if (dwMilliseconds == INFINITE)
            m_changed.wait(lock, done);
        else if (!m_changed.wait_for(lock, std::chrono::milliseconds(dwMilliseconds), done))
            return WAIT_TIMEOUT;
        return WAIT_OBJECT_0;
    }

    void Run(const std::function<DWORD()>& body)
    {
        {
            // Suspension exists only before the body starts: the new thread waits here until
            // Resume clears the flag.
            std::unique_lock lock(m_lock);
            m_changed.wait(lock, [this] { return !m_bSuspended; });
        }
        // The body runs without the lock, so other threads can wait, resume or ask for the exit
        // code meanwhile.
        const DWORD nExit = body();
        // Exit code and end flag change under one lock, so nobody sees the thread ended with a
        // stale code.
        std::lock_guard guard(m_lock);
        m_nExitCode = nExit;
        m_bEnded = true;
        m_changed.notify_all();
        platform::NotifySignalled();
    }

    // Suspension is a flag, not a count: the first call on a suspended thread answers 1, later
    // ones 0.
    DWORD Resume()
    {
        std::lock_guard guard(m_lock);
        const DWORD nPrevious = m_bSuspended ? 1 : 0;
        m_bSuspended = false;
        m_changed.notify_all();
        return nPrevious;
    }

    DWORD ExitCode()
    {
        std::lock_guard guard(m_lock);
        return m_bEnded ? m_nExitCode : STILL_ACTIVE;
    }

    std::atomic<int> m_nPriority{THREAD_PRIORITY_NORMAL};
    // StartThread sets it without the lock, which is sound only because the thread does not exist
    // yet.
    bool m_bSuspended = false;

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_bEnded = false;
    DWORD m_nExitCode = 0;
};

std::shared_ptr<ThreadObject> ThreadOf(HANDLE hThread)
{
    // A handle to another kind of object fails the cast and is refused like an unknown one.
    auto object = std::dynamic_pointer_cast<ThreadObject>(platform::ObjectFromHandle(hThread));
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

}  // namespace

DWORD GetCurrentThreadId()
{
    // Numbers are given out as threads first ask, and stay fixed for the thread's life.
    thread_local const DWORD nId = g_nextThreadId++;
    return nId;
}

void Sleep(DWORD dwMilliseconds)
{
    if (dwMilliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

BOOL SetThreadPriority(HANDLE hThread, int nPriority)
{
    auto object = ThreadOf(hThread);
    if (!object)
        return FALSE;
    object->m_nPriority = nPriority;
    return TRUE;
}

int GetThreadPriority(HANDLE hThread)
{
    auto object = ThreadOf(hThread);
    return object ? object->m_nPriority.load() : THREAD_PRIORITY_NORMAL;
}

DWORD ResumeThread(HANDLE hThread)
{
    auto object = ThreadOf(hThread);
    return object ? object->Resume() : 0xFFFFFFFF;
}

BOOL GetExitCodeThread(HANDLE hThread, DWORD* lpExitCode)
{
    auto object = ThreadOf(hThread);
    if (!object || !lpExitCode) {
        // For a bad handle ThreadOf has already set the error.
        if (object)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpExitCode = object->ExitCode();
    return TRUE;
}

namespace platform {
HANDLE StartThread(std::function<DWORD()> body, DWORD dwCreationFlags, DWORD* pThreadId)
{
    auto object = std::make_shared<ThreadObject>();
    object->m_bSuspended = (dwCreationFlags & CREATE_SUSPENDED) != 0;
    std::promise<DWORD> started;
    auto id = started.get_future();
    // The thread keeps its object alive until it has ended, whatever happens to the handle.
    std::thread([object, body = std::move(body), started = std::move(started)]() mutable {
        // Must come before Run: a suspended thread blocks there, and StartThread, waiting for the
        // number, would never return the handle needed to resume it.
        started.set_value(GetCurrentThreadId());
        object->Run(body);
    }).detach();
    const DWORD nId = id.get();
    if (pThreadId)
        *pThreadId = nId;
    return InsertHandle(object);
}
}  // namespace platform
