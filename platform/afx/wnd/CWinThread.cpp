/*
 * Wraps a plain function in a thread object whose lifetime ends either on the thread itself or
 * with the caller, depending on m_bAutoDelete when the function returns.
 */
#include "platform/afx/wnd/CWinThread.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::~CWinThread()
{
    if (m_hThread)
        ::CloseHandle(m_hThread);
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT, DWORD dwCreateFlags,
                           void*)
{
    if (!pfnThreadProc)
        return nullptr;
    auto* pThread = new CWinThread;
    // The thread starts suspended, so that the object is complete before the function runs.
    pThread->m_hThread = platform::StartThread(
        [pThread, pfnThreadProc, pParam]() -> DWORD {
            const UINT nExit = pfnThreadProc(pParam);
            if (pThread->m_bAutoDelete)
                delete pThread;
            return nExit;
        },
        CREATE_SUSPENDED, &pThread->m_nThreadID);
    // Set before the resume: once the thread runs, it may finish and delete the object at any
    // moment.
    pThread->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}
