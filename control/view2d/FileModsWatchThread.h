#pragma once
// Watches a model file for saves by other programs: a worker thread waits on a change notification of the
// file's folder and on its own stop event, and posts kMsgFileModified to a window each time the file's
// modification stamp has changed. The window's thread owns the watcher; Stop ends the worker and waits for it,
// so the worker never outlives the watcher, and nothing here blocks the window's thread but that join, which
// is short: the worker waits on nothing but its two handles and never touches the window.
//
// Besides last writes the folder is watched for names that change, so that a save which writes a temporary
// file and renames it over the model is seen too, and so that the worker learns when the folder itself goes:
// it then ends on its own (no notification can come any more) and Stop only collects it.
#include <cstdint>

#include "generation/Generation.h"

#include "platform/afx/CString.h"
#include "platform/afx/wnd/WndTypes.h"

class CWinThread;

namespace ZQ {

class FileModsWatchThread {
public:
    // WM_USER + 247, both parameters 0.
    static constexpr UINT kMsgFileModified = WM_USER + 247;

    // hTarget receives the notices; without one the worker never starts.
    explicit FileModsWatchThread(HWND hTarget);
    ~FileModsWatchThread();
    FileModsWatchThread(const FileModsWatchThread&) = delete;
    FileModsWatchThread& operator=(const FileModsWatchThread&) = delete;

    // Ignores an empty path; otherwise the path and its folder.
    void SetPath(const CString& strPath);
    const CString& GetPath() const { return m_strPath; }
    const CString& GetFolder() const { return m_strFolder; }
    // Starts the worker at idle priority when there is a target, a folder that can be watched and no worker yet;
    // false otherwise.
    bool Start();
    // Asks the worker to end and waits for it; nothing without a worker.
    void Stop();
    // A worker was started and not yet collected by Stop.
    bool IsRunning() const { return m_pThread != nullptr; }
    // The worker was started and has ended, by Stop or on its own (its folder went away).
    bool HasEnded() const;

private:
    static UINT WatchProc(LPVOID pParam);
    UINT Watch();
    // Re-reads the file's stamp; true when it differs from the stored one (which it then replaces). A file that
    // cannot be read keeps the stored stamp and reports nothing.
    bool ReadStamp();
    void CloseChange();

    HWND m_hTarget;
    CString m_strPath;
    CString m_strFolder;
    // Nanoseconds since the epoch: whole seconds would hide a second save within the same second.
    std::int64_t m_nStamp = 0;
    CWinThread* m_pThread = nullptr;
    HANDLE m_hChange = nullptr;
    HANDLE m_hStop = nullptr;
};

}  // namespace ZQ
