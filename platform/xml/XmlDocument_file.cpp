// Files of a document: reading whole, and saving through a temporary file renamed over the target.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "platform/win/HostPath.h"
#include "platform/xml/XmlDocument.h"

namespace platform {
namespace {
constexpr mode_t kNewFileMode = 0666;  // narrowed by the process's umask, as for any new file
constexpr int kTempNameAttempts = 100;
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::string_view kNotAFile = "not a file";

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Closing reports the last write errors of some file systems, so a save must see its result.
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// A temporary file that is removed again unless it was renamed over its target.
class TempFile {
public:
    explicit TempFile(const std::string& strTarget)
        : m_fd(CreateBeside(strTarget, m_strPath)), m_bOwned(m_fd.IsOpen())
    {
    }
    ~TempFile()
    {
        if (m_bOwned)
            ::unlink(m_strPath.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool IsOpen() const { return m_fd.IsOpen(); }
    FileDescriptor& Descriptor() { return m_fd; }
    bool RenameTo(const std::string& strTarget)
    {
        m_bOwned = ::rename(m_strPath.c_str(), strTarget.c_str()) != 0;
        return !m_bOwned;
    }

private:
    // Opens a new file named after the target in the target's folder; -1 with errno set when it cannot.
    static int CreateBeside(const std::string& strTarget, std::string& strPath)
    {
        static std::atomic<unsigned> s_nSerial{0};
        int fd = -1;
        for (int nAttempt = 0; nAttempt < kTempNameAttempts && fd < 0; ++nAttempt) {
            strPath = strTarget + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(s_nSerial++);
            fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
            if (fd < 0 && errno != EEXIST)
                break;
        }
        return fd;
    }

    std::string m_strPath;
    FileDescriptor m_fd;
    bool m_bOwned;  // the file is ours to remove: created here and not yet renamed
};

XmlResult FileFailure(const std::string& strPath, std::string_view action, std::string_view reason,
                      XmlResult::Status eStatus = XmlResult::Status::FileError)
{
    return XmlResult(eStatus, strPath + ": cannot " + std::string(action) + ": " + std::string(reason));
}

XmlResult FileFailure(const std::string& strPath, std::string_view action, int nError)
{
    const bool bMissing = nError == ENOENT || nError == ENOTDIR;
    return FileFailure(strPath, action, std::generic_category().message(nError),
                       bMissing ? XmlResult::Status::FileNotFound : XmlResult::Status::FileError);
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
}  // namespace

XmlResult XmlDocument::LoadFile(const std::string& strPath)
{
    // Opened without waiting, so that a pipe cannot hold the caller; a folder, a pipe or a device is no document.
    FileDescriptor file(::open(ToHostPath(strPath).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.IsOpen())
        return FileFailure(strPath, "open", errno);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        return FileFailure(strPath, "read", errno);
    if (!S_ISREG(info.st_mode))
        return FileFailure(strPath, "read", kNotAFile);

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t nRead = ::read(file.Get(), chunk, sizeof chunk);
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead < 0)
            return FileFailure(strPath, "read", errno);
        if (nRead == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(nRead));
    }
    return Parse(bytes, strPath);
}

XmlResult XmlDocument::SaveFile(const std::string& strPath) const
{
    const std::string strHost = ToHostPath(strPath);
    const std::string xml = GetXml();

    TempFile temp(strHost);
    if (!temp.IsOpen())
        return FileFailure(strPath, "write", errno);
    FileDescriptor& fd = temp.Descriptor();
    struct stat existing {};
    if (::stat(strHost.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        ::fchmod(fd.Get(), existing.st_mode & 07777) != 0)
        return FileFailure(strPath, "write", errno);
    // Data on disk before the rename, so that a crash right after it cannot leave an empty file in its place.
    if (!WriteAll(fd.Get(), xml) || ::fsync(fd.Get()) != 0 || !fd.Close())
        return FileFailure(strPath, "write", errno);
    if (!temp.RenameTo(strHost))
        return FileFailure(strPath, "replace", errno);
    return {};
}
}  // namespace platform
