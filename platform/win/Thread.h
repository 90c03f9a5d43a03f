#pragma once
// Threads as the system sees them: ids, and threads that end as waitable handles.
#include <functional>

#include "platform/win/KernelObject.h"
#include "platform/win/WinTypes.h"

// The calling thread's id: never 0, and never reused within the process.
DWORD GetCurrentThreadId();
// Suspends the calling thread for the milliseconds (0 yields).
void Sleep(DWORD dwMilliseconds);

#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_HIGHEST 2
#define CREATE_SUSPENDED 0x00000004

// The priority is recorded only: the platform schedules every thread alike.
BOOL SetThreadPriority(HANDLE hThread, int nPriority);
int GetThreadPriority(HANDLE hThread);
// Lets a thread made with CREATE_SUSPENDED run; answers the previous suspend count (0 when it ran already),
// 0xFFFFFFFF with ERROR_INVALID_HANDLE for a handle that is no thread.
DWORD ResumeThread(HANDLE hThread);
BOOL GetExitCodeThread(HANDLE hThread, DWORD* lpExitCode);
#define STILL_ACTIVE 259

namespace platform {
// Starts a thread running `body` and answers its handle (signalled when the body has returned; its exit code
// is the body's answer) and id. The thread is detached: the handle may be closed at any time.
HANDLE StartThread(std::function<DWORD()> body, DWORD dwCreationFlags, DWORD* pThreadId);
}  // namespace platform
