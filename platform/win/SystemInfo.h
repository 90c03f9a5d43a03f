#pragma once
// What the system tells about itself: the user's name and the system version the version tests answer.
#include "platform/win/WinTypes.h"

// The name of the user the process runs as, with its terminating zero into lpBuffer (*pcbBuffer characters);
// *pcbBuffer becomes the length with the zero. FALSE with ERROR_INSUFFICIENT_BUFFER (and the size needed in
// *pcbBuffer) when it does not fit.
BOOL GetUserNameA(LPSTR lpBuffer, DWORD* pcbBuffer);
#define GetUserName GetUserNameA

#define VER_NT_WORKSTATION 0x0000001
#define VER_NT_SERVER 0x0000003

// Whether the configured system is at least the given version and, within that version, service pack.
bool IsWindowsVersionOrGreater(WORD wMajorVersion, WORD wMinorVersion, WORD wServicePackMajor);
// Whether the configured system's product type is not VER_NT_WORKSTATION.
bool IsWindowsServer();

namespace platform {
struct SystemVersion {
    WORD wMajor = 10;
    WORD wMinor = 0;
    WORD wServicePack = 0;
    BYTE wProductType = VER_NT_WORKSTATION;
};
// The version the version tests answer; a workstation of version 10.0 unless configured.
void SetSystemVersion(const SystemVersion& version);
SystemVersion GetSystemVersion();
}  // namespace platform
