#pragma once
// Worker threads of the framework. AfxBeginThread starts the function on a new thread; the CWinThread's
// m_hThread is signalled when the function has returned. With m_bAutoDelete (the default) the object deletes
// itself, closing the handle, as the thread ends: a caller that wants to wait on the handle clears the flag
// (start it CREATE_SUSPENDED, clear the flag, ResumeThread) and deletes the object after the wait.
#include "platform/afx/wnd/CCmdTarget.h"
#include "platform/win/Thread.h"

using AFX_THREADPROC = UINT (*)(LPVOID);

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    ~CWinThread() override;

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;

    operator HANDLE() const { return m_hThread; }  // NOLINT: converts implicitly, as callers rely on
    BOOL SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
    int GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }

private:
    friend CWinThread* AfxBeginThread(AFX_THREADPROC, LPVOID, int, UINT, DWORD, void*);
    CWinThread() = default;
};

// The stack size and security attributes are not used. Null when pfnThreadProc is null.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0, void* lpSecurityAttrs = nullptr);
