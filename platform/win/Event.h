#pragma once
// Events, and waiting on several kernel objects at once. An auto-reset event lets one waiter through per
// SetEvent; a manual-reset event stays signalled until ResetEvent.
#include "platform/win/KernelObject.h"
#include "platform/win/WinTypes.h"

#define MAXIMUM_WAIT_OBJECTS 64
#define WAIT_ABANDONED_0 WAIT_ABANDONED

// A named event is shared within the process: asking again for the name answers a new handle to the same
// event, with ERROR_ALREADY_EXISTS as the last error.
HANDLE CreateEvent(void* lpEventAttributes, BOOL bManualReset, BOOL bInitialState, LPCSTR lpName);
#define CreateEventA CreateEvent
// FALSE with ERROR_INVALID_HANDLE for a handle that is no event.
BOOL SetEvent(HANDLE hEvent);
BOOL ResetEvent(HANDLE hEvent);

// Any (bWaitAll FALSE): WAIT_OBJECT_0 + the index of the first object signalled (WAIT_ABANDONED_0 + index for
// an abandoned mutex). All: WAIT_OBJECT_0 once every object was taken; objects are taken one by one as they
// become signalled, so an auto-reset event taken early stays taken even when the wait then times out.
// WAIT_TIMEOUT when the time is up; WAIT_FAILED with ERROR_INVALID_PARAMETER for no handles, more than
// MAXIMUM_WAIT_OBJECTS or a null array, and with ERROR_INVALID_HANDLE for a handle that is not open.
DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds);

namespace platform {
// Wakes waiters on several objects to look again: called by every object that becomes signalled.
void NotifySignalled();
}  // namespace platform
