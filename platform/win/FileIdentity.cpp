#include "platform/win/FileIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/win/HostPath.h"

namespace platform {
namespace {
// The process's own table of descriptors.
constexpr const char* kProcFolder = "/proc/self/fd";

std::string ProcEntry(int fd) { return std::string(kProcFolder) + "/" + std::to_string(fd); }
}  // namespace

const char* GetSpecialKindOfMode(unsigned nMode)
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

std::optional<FileIdentity> GetFileIdentity(const std::string& systemPath)
{
    if (systemPath.empty())
        return std::nullopt;
    struct stat st{};
    if (::stat(ToHostPath(systemPath).c_str(), &st) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

OpenedFile::OpenedFile(const std::string& systemPath) : OpenedFile(systemPath, false) {}

OpenedFile::OpenedFile(const std::string& path, bool bHostPath)
{
    if (path.empty()) {
        m_nError = ENOENT;
        return;
    }
    const std::string host = bHostPath ? path : ToHostPath(path);
    m_fdPath = ::open(host.c_str(), O_PATH | O_CLOEXEC);
    struct stat st{};
    if (m_fdPath < 0 || ::fstat(m_fdPath, &st) != 0) {
        m_nError = errno;
        return;
    }
    m_nMode = st.st_mode;
    if (!S_ISREG(st.st_mode))
        return;
    m_nSize = static_cast<std::uint64_t>(st.st_size);
    // The entry looked at, opened again for reading: the same file, not what the name leads to by now.
    m_fd = ::open(ProcEntry(m_fdPath).c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) {
        m_nError = errno;
        m_bWithoutProc = m_nError == ENOENT && ::access(kProcFolder, F_OK) != 0;
    }
}

OpenedFile::~OpenedFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_fdPath >= 0)
        ::close(m_fdPath);
}

bool OpenedFile::IsFolder() const { return m_fdPath >= 0 && S_ISDIR(m_nMode); }

const char* OpenedFile::GetSpecialKind() const { return GetSpecialKindOfMode(m_nMode); }

std::optional<FileIdentity> OpenedFile::GetIdentity() const
{
    struct stat st{};
    if (m_fdPath < 0 || ::fstat(m_fdPath, &st) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::string OpenedFile::GetReadPath() const
{
    // The descriptor's entry in the process's own table leads to the file that was opened, even once its name
    // names another file or none.
    return m_fd < 0 ? std::string() : FromHostPath(ProcEntry(m_fd));
}
}  // namespace platform
