/*
 * Replaces the path by the target of its last name's link, step by step, until lstat fails or
 * finds no link; a missing name thus ends the chain as a result.
 */
#include "platform/win/LinkChain.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <vector>

namespace platform {
namespace {
// How many links a path may pass through, as the host counts them (ELOOP beyond).
constexpr int kMaxLinks = 40;
}  // namespace

std::optional<std::string> FollowLinkChain(const std::string& hostPath)
{
    std::string path = hostPath;
    for (int nLinks = 0; nLinks <= kMaxLinks; ++nLinks) {
        struct stat named {};
        if (::lstat(path.c_str(), &named) != 0 || !S_ISLNK(named.st_mode))
            return path;
        if (nLinks == kMaxLinks)
            break;
        // The spare byte tells a whole target from a cut one: a filled buffer means the target
        // outgrew the size lstat gave.
        std::vector<char> to(named.st_size > 0 ? static_cast<std::size_t>(named.st_size) + 1 : 4096);
        const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= to.size())
            break;
        const std::string link(to.data(), static_cast<std::size_t>(n));
        const std::size_t nSlash = path.rfind('/');
        // "/a/lnk" holding "../c" becomes "/a/../c".
        path = link.front() == '/' || nSlash == std::string::npos ? link : path.substr(0, nSlash + 1) + link;
    }
    return std::nullopt;
}
}  // namespace platform
