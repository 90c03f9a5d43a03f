#pragma once
// A process held to files' permissions as their owner is, for a test that needs a file its owner may not read or
// write, or a folder it may not write into: root gives up reading, writing and searching past permissions
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH); a user is so already. Meant for a forked child: the process keeps it.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zqtest {

// False when the process could not be held to them.
inline bool HeldToPermissions()
{
    if (::geteuid() != 0)
        return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace zqtest
