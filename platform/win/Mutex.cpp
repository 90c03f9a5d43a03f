#include "platform/win/Mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/win/FileApi.h"
#include "platform/win/UniqueFd.h"
#include "platform/win/WinError.h"

namespace platform {
namespace {
using Clock = std::chrono::steady_clock;

// The byte at the start of a lock file tells whether its owner still holds it: an owner writes kHeld when it
// takes the lock and kFree when it releases, so a new owner that finds kHeld knows the last one died with it.
constexpr char kHeld = '1';
constexpr char kFree = '0';

std::optional<Clock::time_point> DeadlineAfter(DWORD ms)
{
    if (ms == INFINITE)
        return std::nullopt;
    return Clock::now() + std::chrono::milliseconds(ms);
}

int FlockRetrying(int fd, int operation)
{
    int r;
    do
        r = ::flock(fd, operation);
    while (r != 0 && errno == EINTR);
    return r;
}

// A timed take polls the lock file. A blocking attempt left behind at the deadline would stay queued on the file
// and could take the lock, however briefly, after its caller had gone: a wait on the free mutex, here or in
// another process, would then be answered as held.
constexpr auto kFirstPoll = std::chrono::milliseconds(1);
constexpr auto kLongestPoll = std::chrono::milliseconds(10);

// Takes the exclusive lock on a freshly opened lock file (each take has its own open file, so a take that failed
// can never let go of a lock another take holds). Invalid fd with the last error set on failure, with
// ERROR_TIMEOUT when the deadline passed.
UniqueFd LockFileUntil(const std::string& hostPath, std::optional<Clock::time_point> deadline)
{
    UniqueFd fd(::open(hostPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (!fd.IsValid()) {
        SetLastErrorFromErrno();
        return {};
    }
    if (!deadline) {
        if (FlockRetrying(fd.Get(), LOCK_EX) == 0)
            return fd;
        SetLastErrorFromErrno();
        return {};
    }
    Clock::duration pause = kFirstPoll;
    for (;;) {
        if (FlockRetrying(fd.Get(), LOCK_EX | LOCK_NB) == 0)
            return fd;
        if (errno != EWOULDBLOCK) {
            SetLastErrorFromErrno();
            return {};
        }
        const Clock::time_point now = Clock::now();
        if (now >= *deadline) {
            SetLastError(ERROR_TIMEOUT);
            return {};
        }
        std::this_thread::sleep_for(std::min(pause, *deadline - now));
        pause = std::min<Clock::duration>(pause * 2, kLongestPoll);
    }
}

std::string LockFileStem(const std::string& name)
{
    std::string stem;
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '_' || c == '-' || c == '.') {
            stem += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            stem += escaped;
        }
    }
    return LockFolder() + "/" + stem;
}

class MutexCore;

// The mutexes a thread owns, abandoned when the thread ends while owning them.
class OwnedMutexes {
public:
    ~OwnedMutexes();
    void Add(const std::shared_ptr<MutexCore>& core) { m_owned.push_back(core); }
    void Remove(const MutexCore* core);

private:
    std::vector<std::weak_ptr<MutexCore>> m_owned;
};

thread_local OwnedMutexes t_owned;

// The state of one mutex within this process; named ones add the lock file that other processes see.
class MutexCore : public std::enable_shared_from_this<MutexCore> {
public:
    explicit MutexCore(std::string lockPath) : m_strLockPath(std::move(lockPath)) {}

    DWORD Acquire(DWORD dwMilliseconds)
    {
        const auto deadline = DeadlineAfter(dwMilliseconds);
        const auto self = std::this_thread::get_id();
        std::unique_lock guard(m_lock);
        if (m_owner == self) {
            ++m_nTakes;
            return WAIT_OBJECT_0;
        }
        auto isFree = [&] { return m_owner == std::thread::id(); };
        if (!deadline)
            m_changed.wait(guard, isFree);
        else if (!m_changed.wait_until(guard, *deadline, isFree))
            return WAIT_TIMEOUT;
        m_owner = self;  // claimed: other threads of this process wait while the lock file is taken
        bool bAbandoned = std::exchange(m_bAbandoned, false);
        UniqueFd held;
        if (!m_strLockPath.empty()) {
            guard.unlock();
            held = LockFileUntil(m_strLockPath, deadline);
            if (held.IsValid()) {
                char marker = kFree;
                bAbandoned |= ::pread(held.Get(), &marker, 1, 0) == 1 && marker == kHeld;
                (void)!::pwrite(held.Get(), &kHeld, 1, 0);
            }
            guard.lock();
            if (!held.IsValid()) {
                DWORD error = GetLastError();
                m_owner = std::thread::id();
                m_bAbandoned |= bAbandoned;
                m_changed.notify_one();
                return error == ERROR_TIMEOUT ? WAIT_TIMEOUT : WAIT_FAILED;
            }
        }
        m_held = std::move(held);
        m_nTakes = 1;
        t_owned.Add(shared_from_this());
        return bAbandoned ? WAIT_ABANDONED : WAIT_OBJECT_0;
    }

    bool Release()
    {
        std::lock_guard guard(m_lock);
        if (m_owner != std::this_thread::get_id()) {
            SetLastError(ERROR_NOT_OWNER);
            return false;
        }
        if (--m_nTakes == 0) {
            if (m_held.IsValid())
                (void)!::pwrite(m_held.Get(), &kFree, 1, 0);
            FreeLocked();
            t_owned.Remove(this);
        }
        return true;
    }

    // The owning thread ended: the lock file keeps its held marker, so the next owner anywhere learns it.
    void Abandon()
    {
        std::lock_guard guard(m_lock);
        if (m_owner != std::this_thread::get_id())
            return;
        m_bAbandoned = true;
        FreeLocked();
    }

private:
    void FreeLocked()
    {
        m_held.Reset();
        m_nTakes = 0;
        m_owner = std::thread::id();
        m_changed.notify_one();
    }

    const std::string m_strLockPath;  // empty for an unnamed mutex
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::thread::id m_owner;
    unsigned m_nTakes = 0;
    bool m_bAbandoned = false;
    UniqueFd m_held;
};

OwnedMutexes::~OwnedMutexes()
{
    for (auto& weak : m_owned) {
        if (auto core = weak.lock())
            core->Abandon();
    }
}

void OwnedMutexes::Remove(const MutexCore* core)
{
    std::erase_if(m_owned, [core](const std::weak_ptr<MutexCore>& weak) {
        auto locked = weak.lock();
        return !locked || locked.get() == core;
    });
}

class MutexObject : public KernelObject {
public:
    MutexObject(std::shared_ptr<MutexCore> core, UniqueFd presence)
        : m_core(std::move(core)), m_presence(std::move(presence))
    {
    }
    DWORD Wait(DWORD dwMilliseconds) override { return m_core->Acquire(dwMilliseconds); }
    MutexCore& Core() { return *m_core; }

private:
    std::shared_ptr<MutexCore> m_core;
    UniqueFd m_presence;  // a shared lock on the presence file while this handle lives
};

// Named mutexes of this process; an entry lives while a handle or an owner holds its state.
struct NamedCores {
    std::mutex lock;
    std::map<std::string, std::weak_ptr<MutexCore>> cores;
};

NamedCores& Named()
{
    static NamedCores named;
    return named;
}

// Whether any process has a handle of the named mutex: some presence lock is held.
bool AnyHandleOpen(const std::string& presencePath)
{
    UniqueFd probe(::open(presencePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (!probe.IsValid())
        return false;
    return FlockRetrying(probe.Get(), LOCK_EX | LOCK_NB) != 0;
}

HANDLE OpenNamed(const std::string& name, bool bMustExist, BOOL bInitialOwner)
{
    const std::string folder = LockFolder();
    if (folder.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return nullptr;
    }
    if (int err = CreateHostFolders(folder); err != 0) {
        SetLastError(ErrorFromErrno(err));
        return nullptr;
    }
    const std::string stem = LockFileStem(name);
    const std::string presencePath = stem + ".open";
    NamedCores& named = Named();
    std::lock_guard guard(named.lock);
    bool bExists = AnyHandleOpen(presencePath);
    if (bMustExist && !bExists) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    UniqueFd presence(::open(presencePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (!presence.IsValid() || FlockRetrying(presence.Get(), LOCK_SH) != 0) {
        SetLastErrorFromErrno();
        return nullptr;
    }
    std::shared_ptr<MutexCore> core = named.cores[name].lock();
    if (!core) {
        core = std::make_shared<MutexCore>(stem + ".lock");
        named.cores[name] = core;
    }
    auto object = std::make_shared<MutexObject>(core, std::move(presence));
    if (bInitialOwner && !bExists)
        object->Wait(0);
    SetLastError(bExists ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return InsertHandle(object);
}
}  // namespace

std::string LockFolder()
{
    // A set ZQ_LOCK_DIR decides, even when empty: then there is no lock folder, as when it cannot be written.
    if (const char* dir = std::getenv("ZQ_LOCK_DIR"))
        return dir;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string(runtime) + "/zq-locks";
    return "/tmp/zq-locks-" + std::to_string(::getuid());
}
}  // namespace platform

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCSTR lpName)
{
    if (lpName && *lpName)
        return platform::OpenNamed(lpName, false, bInitialOwner);
    auto core = std::make_shared<platform::MutexCore>(std::string());
    auto object = std::make_shared<platform::MutexObject>(core, platform::UniqueFd());
    if (bInitialOwner)
        object->Wait(0);
    SetLastError(ERROR_SUCCESS);
    return platform::InsertHandle(object);
}

HANDLE OpenMutexA(DWORD, BOOL, LPCSTR lpName)
{
    if (!lpName || !*lpName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return platform::OpenNamed(lpName, true, FALSE);
}

BOOL ReleaseMutex(HANDLE hMutex)
{
    auto object = platform::ObjectFromHandle(hMutex);
    if (!object)
        return FALSE;
    auto* mutex = dynamic_cast<platform::MutexObject*>(object.get());
    if (!mutex) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return mutex->Core().Release() ? TRUE : FALSE;
}
