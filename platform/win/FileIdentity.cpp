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
}  // namespace platform
