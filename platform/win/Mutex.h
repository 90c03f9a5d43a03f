#pragma once
// Mutexes. A mutex is owned by a thread, which may take it again (each take needs its own release). A named
// mutex is one object for every process of the user: ownership across processes is an exclusive lock on a
// lock file in the lock folder, so the system frees it when its owner process dies; the next owner is then
// told WAIT_ABANDONED, as it is when the owning thread of this process ended without releasing.
//
// Lock folder: the environment variable ZQ_LOCK_DIR, else "zq-locks" in XDG_RUNTIME_DIR, else
// "/tmp/zq-locks-<uid>"; created on first use. ZQ_LOCK_DIR set but empty names none: no named mutex can be made.
#include <string>

#include "platform/win/KernelObject.h"

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

#define SYNCHRONIZE 0x00100000
#define MUTEX_MODIFY_STATE 0x0001
#define MUTEX_ALL_ACCESS 0x001F0001

// A new handle of the mutex of that name (a new unnamed mutex for a null name). When a mutex of the name
// already has a handle in some process, the last error is ERROR_ALREADY_EXISTS and bInitialOwner is ignored;
// otherwise it is 0. Null with the last error set when the lock file cannot be made (ERROR_PATH_NOT_FOUND when
// there is no lock folder). Security is ignored.
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCSTR lpName);
#define CreateMutex CreateMutexA
// A new handle of an existing named mutex; null with ERROR_FILE_NOT_FOUND when no process has a handle of it.
HANDLE OpenMutexA(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);
#define OpenMutex OpenMutexA
// Gives up one take; FALSE with ERROR_NOT_OWNER when the calling thread does not own the mutex.
BOOL ReleaseMutex(HANDLE hMutex);

namespace platform {
// The host folder that holds the lock files of named mutexes; empty when there is none.
std::string LockFolder();
}  // namespace platform
