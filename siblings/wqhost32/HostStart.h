#pragma once
// The host-services library's start call, recorded in the process's start list (siblings/StartRecord.h).
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

// Starts the library; reports no status.
AFX_EXT_API void StartSolvixDll();

}  // namespace ZQ
