#pragma once
// Where a host path leads through the links of its last name, as the host follows them.
#include <optional>
#include <string>

namespace platform {
// The path the chain of links named by the path's last name ends at, each relative link read from the folder of
// the link that holds it (the folders on the way are not resolved); the path itself where its last name is no
// link. None where the chain cannot be followed: longer than the host follows (ELOOP), or a link unreadable.
std::optional<std::string> FollowLinkChain(const std::string& hostPath);
}  // namespace platform
