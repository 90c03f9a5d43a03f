/*
 * Reads the user's name from the host's account database and keeps one system version for the
 * whole process. SetSystemVersion and GetSystemVersion share that version under a mutex, and the
 * version tests work on a copy of it.
 */
#include "platform/win/SystemInfo.h"

#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/win/WinError.h"

namespace {
struct VersionState {
    std::mutex lock;
    platform::SystemVersion version;
};

// Built on the first call, so it is ready even for code that runs during static initialization.
VersionState& Version()
{
    static VersionState state;
    return state;
}

std::string UserName()
{
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    // The entry's texts lie in the local buffer, so the name is copied out before returning. An
    // entry too large for the buffer makes the call fail and gives an empty name.
    if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return found->pw_name;
    return {};
}
}  // namespace

BOOL GetUserNameA(LPSTR lpBuffer, DWORD* pcbBuffer)
{
    if (!pcbBuffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string name = UserName();
    if (name.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    // Counts the terminating zero: "user" needs 5.
    const DWORD needed = static_cast<DWORD>(name.size() + 1);
    if (!lpBuffer || *pcbBuffer < needed) {
        *pcbBuffer = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(lpBuffer, name.c_str(), needed);
    *pcbBuffer = needed;
    return TRUE;
}

bool IsWindowsVersionOrGreater(WORD wMajorVersion, WORD wMinorVersion, WORD wServicePackMajor)
{
    platform::SystemVersion v = platform::GetSystemVersion();
    // Tuples compare from left to right: 10.0 with service pack 0 passes a test for 6.1 with 1,
    // but not one for 10.0 with 1.
    return std::tie(v.wMajor, v.wMinor, v.wServicePack) >= std::tie(wMajorVersion, wMinorVersion, wServicePackMajor);
}

bool IsWindowsServer() { return platform::GetSystemVersion().wProductType != VER_NT_WORKSTATION; }

namespace platform {
void SetSystemVersion(const SystemVersion& version)
{
    std::lock_guard guard(Version().lock);
    Version().version = version;
}

SystemVersion GetSystemVersion()
{
    std::lock_guard guard(Version().lock);
    return Version().version;
}
}  // namespace platform
