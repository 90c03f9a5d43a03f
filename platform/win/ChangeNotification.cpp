/*
 * Folder changes reach a waiting thread through one inotify descriptor per handle: opening the
 * handle puts watches on the folder and, when asked, its subfolders, and events are read only
 * inside a wait, with no thread in the background. A wait polls and reads until an event fits the
 * caller's filter, then leaves a flag set that answers later waits at once; asking for the next
 * change clears it. One mutex guards the flag and the folder map between waiting and rearming.
 */
#include "platform/win/ChangeNotification.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <map>
#include <mutex>
#include <string>

#include "platform/win/HostPath.h"
#include "platform/win/UniqueFd.h"
#include "platform/win/WinError.h"

namespace {
using Clock = std::chrono::steady_clock;

// The events that change the names in a folder.
constexpr uint32_t kNameChangeEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

uint32_t WatchMask(DWORD filter)
{
    uint32_t mask = IN_ONLYDIR;
    if (filter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME))
        mask |= kNameChangeEvents;
    if (filter & FILE_NOTIFY_CHANGE_ATTRIBUTES)
        mask |= IN_ATTRIB;
    if (filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE))
        mask |= IN_MODIFY | IN_CLOSE_WRITE;
    if (filter & FILE_NOTIFY_CHANGE_CREATION)
        mask |= IN_CREATE;
    return mask;
}

class ChangeNotification : public platform::KernelObject {
public:
    ChangeNotification(platform::UniqueFd fd, bool bSubtree, DWORD filter)
        : m_fd(std::move(fd)), m_bSubtree(bSubtree), m_filter(filter), m_mask(WatchMask(filter))
    {
    }

    bool AddWatch(const std::string& hostFolder)
    {
        // In a subtree, created entries are asked for even when the filter does not want them,
        // since a new subfolder needs a watch of its own; Matches keeps such events from
        // signalling.
        int wd = ::inotify_add_watch(m_fd.Get(), hostFolder.c_str(), m_mask | (m_bSubtree ? IN_CREATE : 0));
        if (wd < 0)
            return false;
        m_folders[wd] = hostFolder;
        // The watch comes before the listing, so a subfolder made in between shows up in one or
        // the other; watching it twice yields the same descriptor again.
        if (m_bSubtree) {
            if (DIR* dir = ::opendir(hostFolder.c_str())) {
                while (dirent* entry = ::readdir(dir)) {
                    std::string name = entry->d_name;
                    // A link to a folder is not DT_DIR, so the descent cannot run in a circle.
                    if (entry->d_type == DT_DIR && name != "." && name != "..")
                        AddWatch(hostFolder + "/" + name);
                }
                ::closedir(dir);
            }
        }
        return true;
    }

    DWORD Wait(DWORD dwMilliseconds) override
    {
        std::lock_guard guard(m_lock);
        const auto deadline = Clock::now() + std::chrono::milliseconds(dwMilliseconds);
        while (!m_bSignalled) {
            int timeout = -1;
            if (dwMilliseconds != INFINITE) {
                // Events that match nothing use up the time too: when they took 20 of 50 ms, the
                // next poll gets 30. A deadline already past gives 0, as a negative timeout would
                // wait forever.
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
                timeout = static_cast<int>(std::max<long long>(left, 0));
            }
            pollfd p{m_fd.Get(), POLLIN, 0};
            int ready = ::poll(&p, 1, timeout);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0) {
                platform::SetLastErrorFromErrno();
                return WAIT_FAILED;
            }
            if (ready == 0)
                return WAIT_TIMEOUT;
            ReadEvents();
        }
        return WAIT_OBJECT_0;
    }

    void Rearm()
    {
        // Events still queued in the descriptor survive this, so the next wait may return at once;
        // those read together with the last signal are merged into it.
        std::lock_guard guard(m_lock);
        m_bSignalled = false;
    }

private:
    // Reads what is pending; a change of a watched kind signals the handle.
    void ReadEvents()
    {
        alignas(inotify_event) char buffer[8192];
        ssize_t n = ::read(m_fd.Get(), buffer, sizeof buffer);
        for (ssize_t at = 0; n > 0 && at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // The length counts the name's padding: for "a.txt" it is 16, so the step is 16 + 16 =
            // 32 bytes.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const bool bFolder = event->mask & IN_ISDIR;
            if (m_bSubtree && bFolder && (event->mask & IN_CREATE) && event->len > 0) {
                auto it = m_folders.find(event->wd);
                if (it != m_folders.end())
                    AddWatch(it->second + "/" + event->name);
            }
            if (Matches(event->mask, bFolder))
                m_bSignalled = true;
        }
    }

    bool Matches(uint32_t mask, bool bFolder) const
    {
        const DWORD nameFilter = bFolder ? FILE_NOTIFY_CHANGE_DIR_NAME : FILE_NOTIFY_CHANGE_FILE_NAME;
        if ((mask & kNameChangeEvents) && (m_filter & nameFilter))
            return true;
        // The watched folder's own removal or move counts as a folder name change even if the
        // event lacks the folder flag.
        if ((mask & (IN_DELETE_SELF | IN_MOVE_SELF)) && (m_filter & FILE_NOTIFY_CHANGE_DIR_NAME))
            return true;
        if ((mask & IN_CREATE) && (m_filter & FILE_NOTIFY_CHANGE_CREATION))
            return true;
        if ((mask & IN_ATTRIB) && (m_filter & FILE_NOTIFY_CHANGE_ATTRIBUTES))
            return true;
        return (mask & (IN_MODIFY | IN_CLOSE_WRITE)) &&
               (m_filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE));
    }

    std::mutex m_lock;
    platform::UniqueFd m_fd;
    const bool m_bSubtree;
    const DWORD m_filter;
    const uint32_t m_mask;
    // Path by watch descriptor: an event carries only the descriptor and a bare name, too little
    // to watch a new subfolder.
    std::map<int, std::string> m_folders;
    bool m_bSignalled = false;
};

ChangeNotification* FromHandle(HANDLE handle, std::shared_ptr<platform::KernelObject>& keep)
{
    // The caller's reference keeps the object alive for as long as it uses the returned pointer.
    keep = platform::ObjectFromHandle(handle);
    auto* change = dynamic_cast<ChangeNotification*>(keep.get());
    if (keep && !change)
        SetLastError(ERROR_INVALID_HANDLE);
    return change;
}
}  // namespace

HANDLE FindFirstChangeNotificationA(LPCSTR lpPathName, BOOL bWatchSubtree, DWORD dwNotifyFilter)
{
    if (!lpPathName || !*lpPathName || dwNotifyFilter == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    platform::UniqueFd fd(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    if (!fd.IsValid()) {
        platform::SetLastErrorFromErrno();
        return INVALID_HANDLE_VALUE;
    }
    auto change = std::make_shared<ChangeNotification>(std::move(fd), bWatchSubtree != FALSE, dwNotifyFilter);
    if (!change->AddWatch(platform::ToHostPath(lpPathName))) {
        platform::SetLastErrorFromErrno();
        return INVALID_HANDLE_VALUE;
    }
    return platform::InsertHandle(change);
}

BOOL FindNextChangeNotification(HANDLE hChangeHandle)
{
    std::shared_ptr<platform::KernelObject> keep;
    ChangeNotification* change = FromHandle(hChangeHandle, keep);
    if (!change)
        return FALSE;
    change->Rearm();
    return TRUE;
}

BOOL FindCloseChangeNotification(HANDLE hChangeHandle)
{
    std::shared_ptr<platform::KernelObject> keep;
    if (!FromHandle(hChangeHandle, keep))
        return FALSE;
    // This reference goes first, so that it cannot keep the object and its descriptor open past
    // CloseHandle.
    keep.reset();
    return CloseHandle(hChangeHandle);
}
