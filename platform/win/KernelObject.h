#pragma once
// Handles of waitable kernel objects (mutexes, change notifications). A handle is valid from its creation
// until CloseHandle; a closed or unknown handle fails with ERROR_INVALID_HANDLE instead of touching memory.
#include <memory>

#include "platform/win/WinTypes.h"

#define INFINITE 0xFFFFFFFF
#define WAIT_OBJECT_0 0x00000000
#define WAIT_ABANDONED 0x00000080
#define WAIT_TIMEOUT 258
#define WAIT_FAILED 0xFFFFFFFF
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

// Waits until the object is signalled or the time is up: WAIT_OBJECT_0, WAIT_ABANDONED (a mutex whose owner
// ended without releasing it; the caller owns it now), WAIT_TIMEOUT, or WAIT_FAILED with the last error set.
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
BOOL CloseHandle(HANDLE hObject);

namespace platform {
class KernelObject {
public:
    virtual ~KernelObject() = default;
    // One of the answers of WaitForSingleObject.
    virtual DWORD Wait(DWORD dwMilliseconds) = 0;
};

// Enters an object into the handle table and answers its handle.
HANDLE InsertHandle(std::shared_ptr<KernelObject> object);
// The object of a handle, kept alive while the caller holds it; null with ERROR_INVALID_HANDLE when unknown.
std::shared_ptr<KernelObject> ObjectFromHandle(HANDLE handle);
}  // namespace platform
