#include "platform/win/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform {
namespace {
constexpr mode_t kNewFileMode = 0666;  // narrowed by the process's umask, as for any new file
constexpr int kTempNameAttempts = 100;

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

AtomicFileWriter::AtomicFileWriter(const std::string& strHostPath) : m_strTarget(strHostPath)
{
    // A new file named after the target in the target's folder.
    static std::atomic<unsigned> s_nSerial{0};
    for (int nAttempt = 0; nAttempt < kTempNameAttempts && m_fd < 0; ++nAttempt) {
        m_strTemp = strHostPath + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(s_nSerial++);
        m_fd = ::open(m_strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        m_nError = errno;
        return;
    }
    m_bOwned = true;
    struct stat existing {};
    if (::stat(strHostPath.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        ::fchmod(m_fd, existing.st_mode & 07777) != 0)
        m_nError = errno;
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_bOwned)
        ::unlink(m_strTemp.c_str());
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
    if (::rename(m_strTemp.c_str(), m_strTarget.c_str()) != 0)
        return m_nError = errno;
    m_bOwned = false;
    return 0;
}

int ReplaceFileAtomically(const std::string& strHostPath, std::string_view data)
{
    AtomicFileWriter file(strHostPath);
    if (const int nError = file.Write(data))
        return nError;
    return file.Commit();
}
}  // namespace platform
