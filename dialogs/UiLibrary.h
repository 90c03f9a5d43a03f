#pragma once
// The library as an MFC extension library: while it loads it records itself and joins the client's chain of
// extension libraries by itself, so that its run-time classes and resources are found without a call from
// the client; unloading it removes it from the chain again.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

// The library's module handle (its load address); null before the library has finished loading.
AFX_EXT_API HINSTANCE GetUiLibraryInstance();

}  // namespace ZQ
