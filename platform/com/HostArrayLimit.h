#pragma once
// The most memory one array of a COM object takes at a host's request.
#include <cstddef>

namespace platform {

// 2 GiB: more than the system's 32-bit processes could ever hold, so no host asks for more of the arrays it
// sizes. A larger request is refused before anything is allocated.
inline constexpr std::size_t kMaxHostArrayBytes = std::size_t{1} << 31;

// Whether nCount elements of nElementBytes each stay within kMaxHostArrayBytes; a negative count does not.
constexpr bool FitsHostArray(long long nCount, std::size_t nElementBytes)
{
    return nCount >= 0 && static_cast<unsigned long long>(nCount) <= kMaxHostArrayBytes / nElementBytes;
}

}  // namespace platform
