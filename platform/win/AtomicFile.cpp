#include "platform/win/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/win/OwnedFile.h"
#include "platform/win/SaveTarget.h"

namespace platform {
namespace {
constexpr mode_t kNewFileMode = 0666;  // narrowed by the process's umask, as for any new file
// How much of the target's name the temporary names show; the hash tells the rest.
constexpr std::size_t kNameStart = 40;
constexpr const char* kTempSuffix = ".tmp";
// How often a writer draws a name of its own before it gives up: another file has one only by chance.
constexpr int kOwnNameDraws = 16;

// The temporary files a signal handler removes: an entry is filled while Filling, read by the handler only while
// Live, and taken by it (Removing, then Removed) so that the writer never refills it under the handler's hands.
enum LiveState : int { kFree, kFilling, kLive, kRemoving, kRemoved };
constexpr int kLiveTemporaries = 64;
constexpr std::size_t kTempNameSize = 128;  // a temporary file's name is at most 79 bytes (one of its own)
struct LiveTemporary {
    std::atomic<int> nState{kFree};
    int nFolder = -1;
    dev_t nDevice = 0;  // the writer's file, which the name must still lead to
    ino_t nFile = 0;
    char szName[kTempNameSize] = {};
};
LiveTemporary g_live[kLiveTemporaries];

// The entry taken for the file's name, or -1 when all are taken (the file is then left to the next writer).
int AddLive(int nFolder, const std::string& name, const struct stat& file)
{
    if (name.size() >= kTempNameSize)
        return -1;
    for (int i = 0; i < kLiveTemporaries; ++i) {
        int nFree = kFree;
        if (!g_live[i].nState.compare_exchange_strong(nFree, kFilling))
            continue;
        g_live[i].nFolder = nFolder;
        g_live[i].nDevice = file.st_dev;
        g_live[i].nFile = file.st_ino;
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

// Whether the name in the folder leads to the file itself (not through a link).
bool NameLeadsTo(int nFolder, const char* pszName, dev_t nDevice, ino_t nFile)
{
    struct stat named {};
    return ::fstatat(nFolder, pszName, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == nDevice &&
           named.st_ino == nFile;
}

std::uint64_t NameHash(std::string_view name)
{
    std::uint64_t nHash = 14695981039346656037ull;  // FNV-1a
    for (const char c : name)
        nHash = (nHash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return nHash;
}

// What the temporary names of a target's name begin with: ".", the start of the name (never cut inside a UTF-8
// character), ".", the name's hash in hex, "."; the name's place and ".tmp" follow.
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

// Removes the file of the temporary name when its writer is gone (OwnedFile.h). False when the name holds a live
// writer's file, or one that cannot be proven a killed writer's; true when it is free now.
bool RemoveIfLeft(int nFolder, const std::string& name)
{
    UniqueFd left;
    switch (TakeOverLeftover(nFolder, name, left)) {
    case Leftover::kNone:
        return true;
    case Leftover::kTaken:
        RemoveOwnedName(nFolder, name, left.Get());
        return true;
    case Leftover::kKept:
        break;
    }
    return false;
}

// Sixteen hex digits the system draws at random: the part of a temporary name that no other writer's has.
std::string OwnPart()
{
    unsigned char random[8] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string part;
    for (const unsigned char c : random)
        part.append(1, kHex[c >> 4]).append(1, kHex[c & 0xF]);
    return part;
}

// An unnamed file is given a name through /proc, which needs no privilege (linkat's AT_EMPTY_PATH does); without
// /proc the writers make named files.
bool CanNameUnnamedFiles()
{
    static const bool s_bCan = ::access("/proc/self/fd", X_OK) == 0;
    return s_bCan;
}

int LinkUnnamed(int fd, int nFolder, const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), nFolder, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// The file system offers no unnamed files (an old kernel takes O_TMPFILE for O_DIRECTORY, hence EISDIR).
bool IsUnsupported(int nError) { return nError == EOPNOTSUPP || nError == EISDIR || nError == EINVAL; }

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
}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& strHostPath)
{
    const SaveTarget* pChecked = CheckedSave::For(strHostPath);
    m_pTarget = std::make_unique<SaveTarget>(pChecked ? *pChecked : SaveTarget(strHostPath));
    if ((m_nError = m_pTarget->GetError()) != 0)
        return;
    switch (m_pTarget->GetKind()) {
    case SaveTarget::Kind::Folder:
        m_nError = EISDIR;
        return;
    case SaveTarget::Kind::Other:
        m_nError = EEXIST;
        return;
    default:
        break;
    }
    // Every file is named in the target's folder, held since the target was found: a temporary path is then never
    // longer than the host allows where the target's is not, and no folder on the way can change under the save.
    m_strName = m_pTarget->GetName();
    m_nFolder = m_pTarget->GetFolder();
    m_strStem = TempStem(m_strName);
    struct stat existing {};
    const bool bReplaces = m_pTarget->GetKind() == SaveTarget::Kind::File &&
                           ::fstatat(m_nFolder, m_strName.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    // The file takes the target's mode: where that lets its owner neither read nor write it, the owner's next save
    // cannot open it to prove its writer gone, so the file never has a name the next save looks at.
    m_bOwnName = bReplaces && (existing.st_mode & (S_IRUSR | S_IWUSR)) == 0;
    if (CanNameUnnamedFiles()) {
        m_fd = ::openat(m_nFolder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
        m_bUnnamed = m_fd >= 0;
        if (m_fd < 0 && !IsUnsupported(errno)) {
            m_nError = errno;
            return;
        }
    }
    // Nobody else can reach an unnamed file yet: its lock is there before any name is. Where the file system
    // takes no locks, nobody could prove the file a killed writer's either.
    if (m_bUnnamed && ::flock(m_fd, LOCK_EX) != 0)
        m_bOwnName = true;
    if (!m_bUnnamed && (m_nError = VisitTemporaryNames(true)) != 0)
        return;
    if (bReplaces && ::fchmod(m_fd, existing.st_mode & 07777) != 0)
        m_nError = errno;
}

AtomicFileWriter::~AtomicFileWriter()
{
    // The name goes before the descriptor, and with it the lock, so that nobody finds the file unlocked.
    RemoveTemporaryName();
    if (m_fd >= 0)
        ::close(m_fd);
}

int AtomicFileWriter::Claim(const std::string& name, bool bOwnName)
{
    struct stat file {};
    if (m_bUnnamed) {
        // Known to a signal handler before the file has the name, so that no moment leaves it behind.
        if (::fstat(m_fd, &file) != 0)
            return errno;
        m_nLive = AddLive(m_nFolder, name, file);
        if (const int nError = LinkUnnamed(m_fd, m_nFolder, name)) {
            RemoveLive(m_nLive);
            return nError;
        }
        return 0;
    }
    UniqueFd made;
    bool bLocked = false;
    if (const int nError = MakeOwnedFile(m_nFolder, name, O_WRONLY, kNewFileMode, made, bLocked))
        return nError;
    if (!bLocked && !bOwnName) {
        // Nobody could tell this file from a killed writer's: it must not keep a name the next writer looks at.
        RemoveOwnedName(m_nFolder, name, made.Get());
        m_bOwnName = true;
        return ENOLCK;
    }
    if (::fstat(made.Get(), &file) != 0)
        return errno;
    m_fd = made.Release();
    m_nLive = AddLive(m_nFolder, name, file);
    return 0;
}

int AtomicFileWriter::VisitTemporaryNames(bool bClaim)
{
    for (int nPlace = 0; nPlace < kTemporaryNames; ++nPlace) {
        const std::string name = m_strStem + std::to_string(nPlace) + kTempSuffix;
        if (name == m_strTemp)
            continue;
        if (!bClaim || !m_strTemp.empty() || m_bOwnName) {
            RemoveIfLeft(m_nFolder, name);
            continue;
        }
        int nError = Claim(name, false);
        if (nError == EEXIST && RemoveIfLeft(m_nFolder, name))
            nError = Claim(name, false);
        if (nError == 0)
            m_strTemp = name;
        else if (nError != EEXIST && nError != ENOLCK)
            return nError;
    }
    if (!bClaim || !m_strTemp.empty())
        return 0;
    return ClaimOwnName();
}

int AtomicFileWriter::ClaimOwnName()
{
    for (int nDraw = 0; nDraw < kOwnNameDraws; ++nDraw) {
        const std::string part = OwnPart();
        if (part.empty())
            return errno != 0 ? errno : EIO;
        const std::string name = m_strStem + part + kTempSuffix;
        const int nError = Claim(name, true);
        if (nError == 0)
            m_strTemp = name;
        if (nError != EEXIST)
            return nError;
    }
    return EEXIST;
}

void AtomicFileWriter::RemoveTemporaryName()
{
    if (!m_strTemp.empty())
        RemoveOwnedName(m_nFolder, m_strTemp, m_fd);
    m_strTemp.clear();
    RemoveLive(m_nLive);
}

int AtomicFileWriter::Write(std::string_view data)
{
    if (m_nError == 0 && !WriteAll(m_fd, data))
        m_nError = errno != 0 ? errno : EIO;
    return m_nError;
}

int AtomicFileWriter::Commit()
{
    if (m_nError != 0 || m_fd < 0)
        return m_nError != 0 ? m_nError : EBADF;
    // Data on disk, and every error a file system tells only at a close (some network ones do) seen, before the
    // file has a name: a save that fails leaves the target untouched, and once the file is in place the save has
    // succeeded. The descriptor closed here is a twin: the other keeps the lock, which tells that the writer is
    // alive until the file has its final name (a lock belongs to the open file, which both share).
    if (::fsync(m_fd) != 0)
        return m_nError = errno;
    const int fdKept = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (fdKept < 0)
        return m_nError = errno;
    const int nClosed = ::close(std::exchange(m_fd, fdKept));
    if (nClosed != 0)
        return m_nError = errno;
    if (m_bUnnamed) {
        // Without a target the file takes the target's name at once; a target that comes meanwhile is replaced
        // through a temporary name, as one that was there.
        struct stat target {};
        int nError = EEXIST;
        if (::fstatat(m_nFolder, m_strName.c_str(), &target, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
            // The last look before the file takes the name.
            if (!m_pTarget->WhyChanged(false).empty())
                return m_nError = kSaveTargetChanged;
            nError = LinkUnnamed(m_fd, m_nFolder, m_strName);
        }
        if (nError == 0)
            VisitTemporaryNames(false);
        else if ((m_nError = nError != EEXIST ? nError : VisitTemporaryNames(true)) != 0)
            return m_nError;
    }
    if (!m_strTemp.empty()) {
        // The last look before the rename: the typed name still leads to the place the save was checked on.
        if (!m_pTarget->WhyChanged(false).empty())
            return m_nError = kSaveTargetChanged;
        if (::renameat(m_nFolder, m_strTemp.c_str(), m_nFolder, m_strName.c_str()) != 0)
            return m_nError = errno;
    }
    m_strTemp.clear();
    RemoveLive(m_nLive);
    // In place: what the last close could still say is about a file whose data was flushed and checked already.
    ::close(std::exchange(m_fd, -1));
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
            if (NameLeadsTo(live.nFolder, live.szName, live.nDevice, live.nFile))
                ::unlinkat(live.nFolder, live.szName, 0);
            live.nState.store(kRemoved);
        }
    }
}
}  // namespace platform
