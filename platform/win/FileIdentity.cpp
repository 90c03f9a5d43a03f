#include "platform/win/FileIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/win/HostPath.h"

namespace platform {
namespace {
const char* KindOf(mode_t nMode)
{
    if (S_ISCHR(nMode))
        return "a character device";
    if (S_ISBLK(nMode))
        return "a block device";
    if (S_ISFIFO(nMode))
        return "a fifo";
    if (S_ISSOCK(nMode))
        return "a socket";
    return nullptr;
}
}  // namespace

std::optional<FileIdentity> GetFileIdentity(const std::string& systemPath)
{
    if (systemPath.empty())
        return std::nullopt;
    struct stat st{};
    if (::stat(ToHostPath(systemPath).c_str(), &st) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

const char* GetSpecialFileKind(const std::string& systemPath)
{
    struct stat st{};
    if (systemPath.empty() || ::stat(ToHostPath(systemPath).c_str(), &st) != 0)
        return nullptr;
    return KindOf(st.st_mode);
}

OpenedFile::OpenedFile(const std::string& systemPath)
{
    const std::string host = ToHostPath(systemPath);
    m_fd = systemPath.empty() ? -1 : ::open(host.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st{};
    if (m_fd < 0) {
        m_nError = systemPath.empty() ? ENOENT : errno;
        // A socket cannot be opened: only its kind is told, so that the refusal says what it is.
        if (m_nError == ENXIO && ::stat(host.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
            m_nMode = st.st_mode;
        return;
    }
    if (::fstat(m_fd, &st) != 0) {
        m_nError = errno;
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_nMode = st.st_mode;
}

OpenedFile::~OpenedFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool OpenedFile::IsFolder() const { return m_fd >= 0 && S_ISDIR(m_nMode); }

const char* OpenedFile::GetSpecialKind() const { return KindOf(m_nMode); }

std::optional<FileIdentity> OpenedFile::GetIdentity() const
{
    struct stat st{};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::string OpenedFile::GetReadPath() const
{
    // The descriptor's entry in the process's own table leads to the file that was opened, even once its name
    // names another file or none.
    return m_fd < 0 ? std::string() : FromHostPath("/proc/self/fd/" + std::to_string(m_fd));
}
}  // namespace platform
