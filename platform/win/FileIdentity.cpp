#include "platform/win/FileIdentity.h"

#include <sys/stat.h>

#include "platform/win/HostPath.h"

namespace platform {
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
    if (S_ISCHR(st.st_mode))
        return "a character device";
    if (S_ISBLK(st.st_mode))
        return "a block device";
    if (S_ISFIFO(st.st_mode))
        return "a fifo";
    if (S_ISSOCK(st.st_mode))
        return "a socket";
    return nullptr;
}
}  // namespace platform
