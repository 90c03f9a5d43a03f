#include "platform/win/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/win/UniqueFd.h"

namespace platform {
namespace {
constexpr mode_t kNewFileMode = 0666;  // narrowed by the process's umask, as for any new file
constexpr int kTempNameAttempts = 100;

// A new file named after the target in the target's folder; removed again unless it was renamed over it.
class TempFile {
public:
    explicit TempFile(const std::string& strTarget)
    {
        static std::atomic<unsigned> s_nSerial{0};
        for (int nAttempt = 0; nAttempt < kTempNameAttempts && !m_fd.IsValid(); ++nAttempt) {
            m_strPath = strTarget + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(s_nSerial++);
            m_fd.Reset(::open(m_strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode));
            if (!m_fd.IsValid() && errno != EEXIST)
                break;
        }
        m_bOwned = m_fd.IsValid();
    }
    ~TempFile()
    {
        if (m_bOwned)
            ::unlink(m_strPath.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int Fd() const { return m_fd.Get(); }
    bool IsOpen() const { return m_fd.IsValid(); }
    // Closing reports the last write errors of some file systems, so a save must see its result.
    bool Close() { return ::close(m_fd.Release()) == 0; }
    bool RenameTo(const std::string& strTarget)
    {
        m_bOwned = ::rename(m_strPath.c_str(), strTarget.c_str()) != 0;
        return !m_bOwned;
    }

private:
    std::string m_strPath;
    UniqueFd m_fd;
    bool m_bOwned = false;
};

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

int ReplaceFileAtomically(const std::string& strHostPath, std::string_view data)
{
    TempFile temp(strHostPath);
    if (!temp.IsOpen())
        return errno;
    struct stat existing {};
    if (::stat(strHostPath.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        ::fchmod(temp.Fd(), existing.st_mode & 07777) != 0)
        return errno;
    // Data on disk before the rename, so that a crash right after it cannot leave an empty file in its place.
    if (!WriteAll(temp.Fd(), data) || ::fsync(temp.Fd()) != 0 || !temp.Close())
        return errno != 0 ? errno : EIO;
    if (!temp.RenameTo(strHostPath))
        return errno;
    return 0;
}
}  // namespace platform
