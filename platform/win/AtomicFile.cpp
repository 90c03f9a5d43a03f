#include "platform/win/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {
constexpr mode_t kNewFileMode = 0666;  // narrowed by the process's umask, as for any new file
constexpr int kTempNameAttempts = 100;
// How much of the target's name the temporary file's name shows; the hash tells the rest.
constexpr std::size_t kNameStart = 40;
constexpr const char* kTempSuffix = ".tmp";
// Test hook: a writer whose target has this name stops its process (SIGSTOP) once the first piece of data is in
// its temporary file, so that a test can send a signal at a known point of a write.
constexpr const char* kStopWritingVariable = "ZQ_TEST_STOP_WRITING";

// The temporary files a signal handler removes: an entry is filled while Filling, read by the handler only while
// Live, and taken by it (Removing, then Removed) so that the writer never refills it under the handler's hands.
enum LiveState : int { kFree, kFilling, kLive, kRemoving, kRemoved };
constexpr int kLiveTemporaries = 64;
constexpr std::size_t kTempNameSize = 128;  // a temporary file's name is at most 84 bytes
struct LiveTemporary {
    std::atomic<int> nState{kFree};
    int nFolder = -1;
    char szName[kTempNameSize] = {};
};
LiveTemporary g_live[kLiveTemporaries];

// The entry taken for the name, or -1 when all are taken (the file is then left to the next writer's clean-up).
int AddLive(int nFolder, const std::string& name)
{
    if (name.size() >= kTempNameSize)
        return -1;
    for (int i = 0; i < kLiveTemporaries; ++i) {
        int nFree = kFree;
        if (!g_live[i].nState.compare_exchange_strong(nFree, kFilling))
            continue;
        g_live[i].nFolder = nFolder;
        std::memcpy(g_live[i].szName, name.c_str(), name.size() + 1);
        g_live[i].nState.store(kLive);
        return i;
    }
    return -1;
}

void RemoveLive(int& nEntry)
{
    if (nEntry < 0)
        return;
    // An entry a handler of another thread is still removing stays taken: the process is ending anyway.
    int nLive = kLive;
    if (!g_live[nEntry].nState.compare_exchange_strong(nLive, kFree)) {
        int nRemoved = kRemoved;
        g_live[nEntry].nState.compare_exchange_strong(nRemoved, kFree);
    }
    nEntry = -1;
}

std::uint64_t NameHash(std::string_view name)
{
    std::uint64_t nHash = 14695981039346656037ull;  // FNV-1a
    for (const char c : name)
        nHash = (nHash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return nHash;
}

// What the temporary files of a target's name begin with: ".", the start of the name (never cut inside a UTF-8
// character), ".", the name's hash in hex, "."; the writer's process id, "-", a serial and ".tmp" follow.
std::string TempStem(const std::string& name)
{
    std::size_t nStart = std::min(name.size(), kNameStart);
    while (nStart > 0 && nStart < name.size() && (static_cast<unsigned char>(name[nStart]) & 0xC0) == 0x80)
        --nStart;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hash(16, '0');
    std::uint64_t nHash = NameHash(name);
    for (int i = 15; i >= 0; --i, nHash >>= 4)
        hash[i] = kHex[nHash & 0xF];
    std::string stem = ".";
    stem.append(name, 0, nStart).append(".").append(hash).append(".");
    return stem;
}

// The process id a temporary file's name gives after the stem; 0 when the rest is not "<pid>-<serial>.tmp".
pid_t OwnerOf(std::string_view rest)
{
    const std::size_t nDash = rest.find('-');
    const std::string_view suffix(kTempSuffix);
    if (nDash == 0 || nDash == std::string_view::npos || nDash > 10 || !rest.ends_with(suffix))
        return 0;
    const std::string_view serial = rest.substr(nDash + 1, rest.size() - nDash - 1 - suffix.size());
    if (serial.empty() || serial.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    long long nPid = 0;
    for (const char c : rest.substr(0, nDash)) {
        if (c < '0' || c > '9')
            return 0;
        nPid = nPid * 10 + (c - '0');
    }
    return nPid > 0 && nPid <= INT32_MAX ? static_cast<pid_t>(nPid) : 0;
}

// A process that is gone: no process has its id. One that may not be signalled is alive all the same.
bool IsGone(pid_t nPid) { return ::kill(nPid, 0) != 0 && errno == ESRCH; }

// Removes the temporary files of the target left by processes that are gone. A file is removed only while its
// writer's process is gone and no one holds its lock (a writer in another process namespace holds it), and only
// when the name still leads to the file that was checked.
void RemoveLeftovers(int nFolder, const std::string& name)
{
    const int nList = ::openat(nFolder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (nList < 0)
        return;  // a folder that may not be listed keeps what it holds
    DIR* pDir = ::fdopendir(nList);
    if (!pDir) {
        ::close(nList);
        return;
    }
    const std::string stem = TempStem(name);
    while (const dirent* pEntry = ::readdir(pDir)) {
        const std::string_view entry(pEntry->d_name);
        if (!entry.starts_with(stem))
            continue;
        const pid_t nOwner = OwnerOf(entry.substr(stem.size()));
        if (nOwner == 0 || nOwner == ::getpid() || !IsGone(nOwner))
            continue;
        const int fd = ::openat(nFolder, pEntry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(nFolder, pEntry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino)
            ::unlinkat(nFolder, pEntry->d_name, 0);
        ::close(fd);
    }
    ::closedir(pDir);
}

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t nWritten = ::write(fd, data.data(), data.size());
        if (nWritten < 0 && errno == EINTR)
            continue;
        if (nWritten <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(nWritten));
    }
    return true;
}

void StopIfAskedFor(const std::string& name)
{
    if (const char* pszName = std::getenv(kStopWritingVariable); pszName && name == pszName)
        ::raise(SIGSTOP);
}
}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& strHostPath)
{
    // The folder is opened once and every file is named in it: the temporary file's path is then never longer
    // than the host allows where the target's is not.
    const std::size_t nSlash = strHostPath.rfind('/');
    const std::string folder =
        nSlash == std::string::npos ? std::string(".") : nSlash == 0 ? std::string("/") : strHostPath.substr(0, nSlash);
    m_strName = nSlash == std::string::npos ? strHostPath : strHostPath.substr(nSlash + 1);
    if (m_strName.empty()) {
        m_nError = EISDIR;
        return;
    }
    m_nFolder = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_nFolder < 0) {
        m_nError = errno;
        return;
    }
    RemoveLeftovers(m_nFolder, m_strName);
    static std::atomic<unsigned> s_nSerial{0};
    const std::string stem = TempStem(m_strName) + std::to_string(::getpid()) + "-";
    for (int nAttempt = 0; nAttempt < kTempNameAttempts && m_fd < 0; ++nAttempt) {
        m_strTemp = stem + std::to_string(s_nSerial++) + kTempSuffix;
        // Known to a signal handler before the file exists, so that no moment leaves it behind.
        m_nLive = AddLive(m_nFolder, m_strTemp);
        m_fd = ::openat(m_nFolder, m_strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (m_fd < 0) {
            m_nError = errno;
            RemoveLive(m_nLive);
            if (m_nError != EEXIST)
                break;
        }
    }
    if (m_fd < 0)
        return;
    m_nError = 0;
    m_bOwned = true;
    // Held while the process lives: a writer elsewhere whose process id means nothing here keeps its file.
    ::flock(m_fd, LOCK_EX | LOCK_NB);
    struct stat existing {};
    if (::fstatat(m_nFolder, m_strName.c_str(), &existing, 0) == 0 && S_ISREG(existing.st_mode) &&
        ::fchmod(m_fd, existing.st_mode & 07777) != 0)
        m_nError = errno;
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (m_fd >= 0)
        ::close(m_fd);
    Release();
    if (m_nFolder >= 0)
        ::close(m_nFolder);
}

void AtomicFileWriter::Release()
{
    if (m_bOwned)
        ::unlinkat(m_nFolder, m_strTemp.c_str(), 0);
    m_bOwned = false;
    RemoveLive(m_nLive);
}

int AtomicFileWriter::Write(std::string_view data)
{
    if (m_nError == 0 && !WriteAll(m_fd, data))
        m_nError = errno != 0 ? errno : EIO;
    if (m_nError == 0 && !m_bWrote && !data.empty()) {
        m_bWrote = true;
        StopIfAskedFor(m_strName);
    }
    return m_nError;
}

int AtomicFileWriter::Commit()
{
    if (m_nError != 0 || m_fd < 0)
        return m_nError != 0 ? m_nError : EBADF;
    // Data on disk before the rename, so that a crash right after it cannot leave an empty file in its place.
    // Closing reports the last write errors of some file systems, so a save must see its result.
    const bool bSynced = ::fsync(m_fd) == 0;
    const int nSyncError = errno;
    const bool bClosed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!bSynced || !bClosed) {
        m_nError = !bSynced ? nSyncError : errno;
        if (m_nError == 0)
            m_nError = EIO;
        return m_nError;
    }
    if (::renameat(m_nFolder, m_strTemp.c_str(), m_nFolder, m_strName.c_str()) != 0)
        return m_nError = errno;
    m_bOwned = false;
    RemoveLive(m_nLive);
    return 0;
}

int ReplaceFileAtomically(const std::string& strHostPath, std::string_view data)
{
    AtomicFileWriter file(strHostPath);
    if (const int nError = file.Write(data))
        return nError;
    return file.Commit();
}

void RemoveLiveTemporaryFiles()
{
    for (LiveTemporary& live : g_live) {
        int nLive = kLive;
        if (live.nState.compare_exchange_strong(nLive, kRemoving)) {
            ::unlinkat(live.nFolder, live.szName, 0);
            live.nState.store(kRemoved);
        }
    }
}
}  // namespace platform
