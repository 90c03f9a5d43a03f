#include "control/view2d/FileModsWatchThread.h"

#include <sys/stat.h>

#include "platform/afx/wnd/CWinThread.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/win/ChangeNotification.h"
#include "platform/win/Event.h"
#include "platform/win/FileApi.h"
#include "platform/win/HostPath.h"
#include "platform/win/KernelObject.h"
#include "shared/PathFunctions.h"

namespace ZQ {

namespace {
// Last writes, and names: a save by rename and the folder's own removal change no file's last write.
constexpr DWORD kWatchedChanges =
    FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME;
}  // namespace

FileModsWatchThread::FileModsWatchThread(HWND hTarget) : m_hTarget(hTarget) {}

FileModsWatchThread::~FileModsWatchThread()
{
    Stop();
}

void FileModsWatchThread::SetPath(const CString& strPath)
{
    if (strPath.IsEmpty())
        return;
    m_strPath = strPath;
    m_strFolder = qvGetFolder(strPath);
}

bool FileModsWatchThread::Start()
{
    if (m_pThread || !m_hTarget || m_strFolder.IsEmpty())
        return false;
    // The notification is armed and the stamp read before the worker runs, so that a save right after Start
    // is reported rather than taken for the starting stamp.
    HANDLE hChange = FindFirstChangeNotificationA(m_strFolder, FALSE, kWatchedChanges);
    if (hChange == INVALID_HANDLE_VALUE)
        return false;
    m_hChange = hChange;
    ReadStamp();
    m_hStop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    if (!m_hStop) {
        CloseChange();
        return false;
    }
    // Suspended so that the object can be kept past the thread's end: Stop waits on its handle.
    m_pThread = AfxBeginThread(&WatchProc, this, THREAD_PRIORITY_IDLE, 0, CREATE_SUSPENDED);
    if (!m_pThread) {
        CloseChange();
        CloseHandle(m_hStop);
        m_hStop = nullptr;
        return false;
    }
    m_pThread->m_bAutoDelete = FALSE;
    m_pThread->ResumeThread();
    return true;
}

void FileModsWatchThread::Stop()
{
    if (!m_pThread)
        return;
    SetEvent(m_hStop);
    WaitForSingleObject(m_pThread->m_hThread, INFINITE);
    delete m_pThread;
    m_pThread = nullptr;
    CloseChange();
    CloseHandle(m_hStop);
    m_hStop = nullptr;
}

bool FileModsWatchThread::HasEnded() const
{
    return m_pThread && WaitForSingleObject(m_pThread->m_hThread, 0) == WAIT_OBJECT_0;
}

UINT FileModsWatchThread::WatchProc(LPVOID pParam)
{
    return static_cast<FileModsWatchThread*>(pParam)->Watch();
}

UINT FileModsWatchThread::Watch()
{
    const HANDLE handles[2] = {m_hChange, m_hStop};
    for (;;) {
        if (WaitForMultipleObjects(2, handles, FALSE, INFINITE) != WAIT_OBJECT_0)
            return 0;
        // A folder that is gone (removed, or moved away under its name) can tell of no further change.
        const DWORD dwFolder = GetFileAttributesA(m_strFolder);
        if (dwFolder == INVALID_FILE_ATTRIBUTES || !(dwFolder & FILE_ATTRIBUTE_DIRECTORY))
            return 0;
        if (ReadStamp())
            PostMessage(m_hTarget, kMsgFileModified, 0, 0);
        if (!FindNextChangeNotification(m_hChange))
            return 0;
    }
}

void FileModsWatchThread::CloseChange()
{
    if (m_hChange) {
        FindCloseChangeNotification(m_hChange);
        m_hChange = nullptr;
    }
}

bool FileModsWatchThread::ReadStamp()
{
    struct stat status {};
    if (m_strPath.IsEmpty() || ::stat(platform::ToHostPath(m_strPath.GetString()).c_str(), &status) != 0)
        return false;
    const std::int64_t nStamp = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    const bool bChanged = nStamp != m_nStamp;
    m_nStamp = nStamp;
    return bChanged;
}

}  // namespace ZQ
