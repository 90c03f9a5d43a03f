/*
 * Performs file work on host descriptors and adds the share modes and read-only denials that the
 * host does not enforce by itself. Open resolves the path, opens a descriptor, runs its checks on
 * that descriptor and only then stores it in m_hFile. Later operations test m_hFile, and where it
 * matters the access mode, before they call the host, and they turn a failing errno into a thrown
 * CFileException. The share locks belong to the open descriptor and go when it is closed; Remove
 * and Rename query the same locks to refuse a file in use.
 */
#include "platform/afx/CFile.h"

#include "platform/win/WinError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/afx/AfxFileHost.h"
#include "platform/win/HostPath.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {
// Share modes live in open-file-description locks on four bytes far past any real data, one byte per
// property; each open holds a shared lock on the bytes of what it does and what it denies, and looks for
// other holders of the bytes that conflict with it. Locks of one description never conflict with themselves,
// so two opens in one process see each other as two processes would.
enum ShareSlot : int { kReading, kWriting, kDenyingRead, kDenyingWrite };
// The four slots lie at the maximum offset minus 16 to minus 13, so start plus length stays within
// off_t.
constexpr off_t kShareSlotBase = std::numeric_limits<off_t>::max() - 16;

struct flock SlotLock(ShareSlot slot, short type)
{
    // The zeroed l_pid matters: the kernel refuses open-file-description locks whose l_pid is not
    // 0.
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kShareSlotBase + slot;
    fl.l_len = 1;
    return fl;
}

bool HoldSlot(int fd, ShareSlot slot)
{
    // A read lock is shared, so many opens can hold the same slot together, but it needs a
    // descriptor that is open for reading.
    struct flock fl = SlotLock(slot, F_RDLCK);
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

bool OthersHoldSlot(int fd, ShareSlot slot)
{
    // Only asks whether an exclusive lock could be placed, and takes none. Another description's
    // shared lock would block it and is reported in fl; F_UNLCK means that nobody else holds the
    // byte. A query that fails counts as not held.
    struct flock fl = SlotLock(slot, F_WRLCK);
    return ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

struct ShareRequest {
    bool reads, writes, deniesRead, deniesWrite;
};

ShareRequest RequestOf(UINT nOpenFlags)
{
    const UINT access = nOpenFlags & 0x3;
    // The flags 0x22 (modeReadWrite with shareDenyWrite) give reads, writes and deniesWrite.
    // shareCompat is 0, so an open that names no share mode denies both reading and writing to
    // others.
    const UINT share = nOpenFlags & 0x70;
    return {access != CFile::modeWrite, access != CFile::modeRead,
            share == CFile::shareCompat || share == CFile::shareExclusive || share == CFile::shareDenyRead,
            share == CFile::shareCompat || share == CFile::shareExclusive || share == CFile::shareDenyWrite};
}

// Takes the locks first and checks after, so that of two racing opens at least one sees the other.
// Answers 0 or the errno to report.
int ApplyShareMode(int fd, const ShareRequest& r)
{
    const struct {
        bool wanted;
        ShareSlot slot;
    } holds[] = {{r.reads, kReading}, {r.writes, kWriting}, {r.deniesRead, kDenyingRead},
                 {r.deniesWrite, kDenyingWrite}};
    for (const auto& h : holds)
        if (h.wanted && !HoldSlot(fd, h.slot))
            return 0;  // where the host cannot lock (a write-only description, no lock support), no checks
    // Conflicts are looked for in both directions: what this open does against what others deny,
    // and what it denies against what others do. Two readers with shareDenyWrite get along, as
    // neither writes; a writer that comes next finds kDenyingWrite held and is refused.
    const bool conflict = (r.reads && OthersHoldSlot(fd, kDenyingRead)) ||
                          (r.writes && OthersHoldSlot(fd, kDenyingWrite)) ||
                          (r.deniesRead && OthersHoldSlot(fd, kReading)) ||
                          (r.deniesWrite && OthersHoldSlot(fd, kWriting));
    // OsErrorToException turns EWOULDBLOCK into sharingViolation.
    return conflict ? EWOULDBLOCK : 0;
}

// An open file may not be removed or renamed; answers 0, or the errno to report.
int CheckNotHeld(const std::string& hostPath)
{
    // O_NONBLOCK keeps the open of a pipe from waiting for a writer. O_NOFOLLOW makes the open of
    // a symbolic link fail, so a link may be removed or renamed while its target is in use.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return 0;  // the operation itself reports what is wrong
    // An access mode always includes reading or writing, so these two slots are enough to find an
    // open that holds its locks, whatever it denies.
    const bool held = OthersHoldSlot(fd, kReading) || OthersHoldSlot(fd, kWriting);
    ::close(fd);
    return held ? EWOULDBLOCK : 0;
}

// One write bit, whoever it belongs to, is enough to make a file writable: 0444 is read-only, 0464
// is not.
bool IsReadOnlyMode(mode_t mode) { return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// The last separator of a system path, either kind; npos when none.
std::size_t LastSeparator(const CString& path)
{
    const std::string_view s(path.GetString(), static_cast<std::size_t>(path.GetLength()));
    return s.find_last_of("\\/");
}
}  // namespace

namespace platform {
std::string AbsoluteHostPath(LPCTSTR lpszSystemPath)
{
    std::string host = ToHostPath(lpszSystemPath ? lpszSystemPath : "");
    if (!host.empty() && host[0] == '/')
        return host;
    // If the current directory cannot be read or its path does not fit here, the path goes back
    // still relative.
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd))
        return host;
    std::string base(cwd);
    if (host.empty())
        return base;
    // From the root, "x" becomes "/x" and not "//x".
    return base == "/" ? "/" + host : base + "/" + host;
}

CString SystemPathOf(const std::string& absoluteHostPath)
{
    return CString(FromHostPath(absoluteHostPath).c_str());
}

BOOL HostFileStatus(const std::string& absoluteHostPath, CFileStatus& rStatus)
{
    // statx is needed for the birth time, which plain stat lacks; its stx_mask tells whether the
    // file system supplied one. Links are followed, so a dangling link answers FALSE.
    struct statx sx {};
    if (::statx(AT_FDCWD, absoluteHostPath.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return FALSE;
    rStatus.m_mtime = CTime(static_cast<std::time_t>(sx.stx_mtime.tv_sec));
    rStatus.m_atime = CTime(static_cast<std::time_t>(sx.stx_atime.tv_sec));
    rStatus.m_ctime = (sx.stx_mask & STATX_BTIME) ? CTime(static_cast<std::time_t>(sx.stx_btime.tv_sec))
                                                  : rStatus.m_mtime;
    rStatus.m_size = S_ISDIR(sx.stx_mode) ? 0 : sx.stx_size;
    BYTE attribute = CFile::normal;
    if (S_ISDIR(sx.stx_mode))
        attribute |= CFile::directory;
    if (IsReadOnlyMode(sx.stx_mode))
        attribute |= CFile::readOnly;
    const std::size_t slash = absoluteHostPath.find_last_of('/');
    const std::string name = absoluteHostPath.substr(slash == std::string::npos ? 0 : slash + 1);
    // ".profile" counts as hidden, while "." and ".." do not.
    if (name.size() > 1 && name[0] == '.' && name != "..")
        attribute |= CFile::hidden;
    rStatus.m_attribute = attribute;
    const CString full = SystemPathOf(absoluteHostPath);
    // A path too long for the fixed array is cut and still terminated.
    std::snprintf(rStatus.m_szFullName, sizeof rStatus.m_szFullName, "%s", full.GetString());
    return TRUE;
}
}  // namespace platform

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    // Open closes its descriptor when it fails, which matters here because the destructor does not
    // run for a constructor that throws. The local error only carries the details; the exception
    // thrown is a new heap object, as catchers expect.
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // Abort is used because Close can throw, which a destructor must not do. A descriptor stored
    // in m_hFile from outside stays open unless m_bCloseOnDelete is set too.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // A file still open is given up first, without reporting close errors, and stays closed even
    // if the new open fails.
    if (m_hFile != hFileNull)
        Abort();
    const std::string host = platform::AbsoluteHostPath(lpszFileName);
    // The name is stored before any check so that fail can report it; it remains after a failed
    // open.
    m_strFileName = platform::SystemPathOf(host);
    const auto fail = [&](int osError) {
        SetLastError(platform::ErrorFromErrno(osError));
        if (pError) {
            pError->m_cause = CFileException::OsErrorToException(osError);
            pError->m_lOsError = osError;
            pError->m_strFileName = m_strFileName;
        }
        return FALSE;
    };
    // AbsoluteHostPath answers the current directory for an empty path, so a missing name has to
    // be refused here.
    if (!lpszFileName || !*lpszFileName)
        return fail(ENOENT);

    m_nAccess = nOpenFlags & 0x3;
    int flags = m_nAccess == modeRead ? O_RDONLY : (m_nAccess == modeWrite ? O_WRONLY : O_RDWR);
    // The two access bits can also hold 3, which is no access mode.
    if (m_nAccess > modeReadWrite)
        return fail(EINVAL);
    if (nOpenFlags & modeCreate)
        flags |= O_CREAT;
    // Without O_CLOEXEC a program started by exec keeps the descriptor, and the share locks with
    // it.
    if (nOpenFlags & modeNoInherit)
        flags |= O_CLOEXEC;
    // A writer opens for reading too when it can, so that it can hold the shared share-mode locks.
    int fd = flags & O_WRONLY ? ::open(host.c_str(), (flags & ~O_WRONLY) | O_RDWR, 0666) : -1;
    // The first attempt for readers and read-write opens; for a writer, the second, after
    // read-write access was refused.
    if (fd < 0)
        fd = ::open(host.c_str(), flags, 0666);
    if (fd < 0)
        return fail(errno);
    struct stat st {};
    // The checks ask the descriptor and not the name, so they judge the very file that was opened.
    // The first error is kept and skips the steps after it.
    int error = ::fstat(fd, &st) != 0 ? errno : 0;
    if (!error && S_ISDIR(st.st_mode))
        error = EISDIR;
    // The host lets a privileged user write to a file of mode 0444, so the mode itself is tested.
    if (!error && m_nAccess != modeRead && IsReadOnlyMode(st.st_mode))
        error = EACCES;
    if (!error)
        error = ApplyShareMode(fd, RequestOf(nOpenFlags));
    // Truncation waits for the share check, so a refused open leaves the holder's data alone.
    if (!error && (nOpenFlags & modeCreate) && !(nOpenFlags & modeNoTruncate) && ::ftruncate(fd, 0) != 0)
        error = errno;
    // The error was saved before close, which may change errno. Closing also gives up the share
    // locks just taken, and m_hFile was never set, so the object stays closed.
    if (error) {
        ::close(fd);
        return fail(error);
    }
    m_hFile = fd;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

void CFile::CheckOpen() const
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
}

void CFile::CheckReadable() const
{
    CheckOpen();
    // A writer's descriptor may be open for reading as well, so the host would let the read
    // through. m_nAccess remembers what the caller asked for.
    if (m_nAccess == modeWrite)
        AfxThrowFileException(CFileException::accessDenied, EBADF, m_strFileName);
}

void CFile::CheckWritable() const
{
    CheckOpen();
    if (m_nAccess == modeRead)
        AfxThrowFileException(CFileException::accessDenied, EBADF, m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    CheckReadable();
    auto* p = static_cast<char*>(lpBuf);
    UINT done = 0;
    // One read may deliver less than asked, so the loop goes on until the count is met or the file
    // ends. For 10 bytes, pieces of 6 and 4 answer 10; a piece of 6 and then 0 answers 6.
    while (done < nCount) {
        const ssize_t n = ::read(m_hFile, p + done, nCount - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            CFileException::ThrowOsError(errno, m_strFileName);
        if (n == 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    CheckWritable();
    const auto* p = static_cast<const char*>(lpBuf);
    UINT done = 0;
    // A partial write is continued from where it stopped. If a later piece fails, the exception
    // leaves the earlier bytes written and the position moved.
    while (done < nCount) {
        const ssize_t n = ::write(m_hFile, p + done, nCount - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            CFileException::ThrowOsError(errno, m_strFileName);
        // Taking zero progress as a full disk also keeps the loop from running forever.
        if (n == 0)
            AfxThrowFileException(CFileException::diskFull, ENOSPC, m_strFileName);
        done += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    CheckOpen();
    const int whence = nFrom == begin ? SEEK_SET : (nFrom == current ? SEEK_CUR : SEEK_END);
    // A larger value was mapped to SEEK_END above, so it must be refused before lseek runs.
    if (nFrom > end)
        AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
    // A target before the start fails with EINVAL, reported as badSeek; one past the end is
    // accepted and does not lengthen the file by itself.
    const off_t pos = ::lseek(m_hFile, static_cast<off_t>(lOff), whence);
    if (pos < 0)
        CFileException::ThrowOsError(errno, m_strFileName);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const
{
    CheckOpen();
    struct stat st {};
    if (::fstat(m_hFile, &st) != 0)
        CFileException::ThrowOsError(errno, m_strFileName);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    CheckWritable();
    // Growing fills the new part with zeros. The file position does not move, even if it ends up
    // past the new end.
    if (::ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0)
        CFileException::ThrowOsError(errno, m_strFileName);
}

ULONGLONG CFile::GetPosition() const
{
    CheckOpen();
    const off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0)
        CFileException::ThrowOsError(errno, m_strFileName);
    return static_cast<ULONGLONG>(pos);
}

void CFile::Flush()
{
    CheckOpen();
    // Files that cannot be synchronised (pipes, some special files) have nothing to flush.
    if (m_nAccess != modeRead && ::fdatasync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        CFileException::ThrowOsError(errno, m_strFileName);
}

void CFile::Close()
{
    if (m_hFile == hFileNull)
        return;
    const int fd = m_hFile;
    // Marked closed before the call, so an exception leaves the object closed and the destructor
    // cannot close a number that has since been reused. After EINTR Linux has already released the
    // descriptor, so that is no failure.
    m_hFile = hFileNull;
    if (::close(fd) != 0 && errno != EINTR)
        CFileException::ThrowOsError(errno, m_strFileName);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        ::close(m_hFile);
    m_hFile = hFileNull;
}

CString CFile::GetFileName() const
{
    const std::size_t sep = LastSeparator(m_strFileName);
    return sep == std::string::npos ? m_strFileName : m_strFileName.Mid(static_cast<int>(sep) + 1);
}

CString CFile::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    // Only the last extension goes: "a.tar.gz" gives "a.tar", and ".profile" gives an empty title.
    return dot < 0 ? name : name.Left(dot);
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    rStatus = CFileStatus();
    if (m_hFile == hFileNull || !platform::HostFileStatus(platform::AbsoluteHostPath(m_strFileName), rStatus))
        return FALSE;
    // The open file's own size, even if the name now leads elsewhere.
    struct stat st {};
    if (::fstat(m_hFile, &st) == 0)
        rStatus.m_size = static_cast<ULONGLONG>(st.st_size);
    return TRUE;
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    rStatus = CFileStatus();
    if (!lpszFileName || !*lpszFileName) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    if (!platform::HostFileStatus(platform::AbsoluteHostPath(lpszFileName), rStatus)) {
        // HostFileStatus returns straight after a failed statx, so errno still holds the reason;
        // keep other calls out of between.
        platform::SetLastErrorFromErrno();
        return FALSE;
    }
    return TRUE;
}

void CFile::Remove(LPCTSTR lpszFileName)
{
    const std::string host = platform::AbsoluteHostPath(lpszFileName);
    struct stat st {};
    // lstat looks at a link itself, which is also what unlink removes.
    int error = ::lstat(host.c_str(), &st) != 0 ? errno : 0;
    if (!error && S_ISDIR(st.st_mode))
        error = EISDIR;
    // unlink depends on the directory's permissions, not the file's, so the denial for a read-only
    // file has to be made here.
    if (!error && S_ISREG(st.st_mode) && IsReadOnlyMode(st.st_mode))
        error = EACCES;
    if (!error)
        error = CheckNotHeld(host);
    if (!error && ::unlink(host.c_str()) != 0)
        error = errno;
    if (error)
        CFileException::ThrowOsError(error, lpszFileName);
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    const std::string from = platform::AbsoluteHostPath(lpszOldName);
    const std::string to = platform::AbsoluteHostPath(lpszNewName);
    int error = CheckNotHeld(from);
    // The no-replace flag makes the test for an existing target and the rename one step; an
    // existing target gives EEXIST, reported as accessDenied.
    if (!error && ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        error = errno;
        if (error == EINVAL) {  // a file system without the no-replace form
            struct stat st {};
            // With lstat even a dangling link counts as an existing target.
            error = ::lstat(to.c_str(), &st) == 0 ? EEXIST : (::rename(from.c_str(), to.c_str()) != 0 ? errno : 0);
        }
    }
    if (error)
        CFileException::ThrowOsError(error, lpszOldName);
}
