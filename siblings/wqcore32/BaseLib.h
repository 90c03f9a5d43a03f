#pragma once
// The base library as an extension library: it records itself while it loads, and a client that reads
// archives holding its classes or needs its resources adds it to the program's chain once.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

// Adds the base library to the calling program's chain of extension libraries on the first call in the
// process; later calls do nothing. Thread-safe.
AFX_EXT_API void InitBaseLibDll();

}  // namespace ZQ
