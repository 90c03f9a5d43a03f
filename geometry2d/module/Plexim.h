#pragma once
// The 2D library as an extension library and as a module: what it exports besides its classes.
#include "generation/Generation.h"

#include "geometry2d/module/PleximState.h"
#include "geometry2d/base/RefManager.h"
#include "siblings/wqcore32/DynaModule.h"

namespace ZQ {

// The module's configuration value, given to its module object.
inline constexpr int kPleximConfiguration = 2;

// Adds the library's run-time classes and resources to the calling program's chain, then starts the base
// library the same way. Only the first call does anything. A client that reads archives holding the
// library's classes, or needs its resources, calls it once after loading the library.
AFX_EXT_API void InitPleximDll();

// The sender of every query the library makes to other modules; never started, no users.
extern AFX_EXT_DATA DynaModule dynaModulePlexim;

}  // namespace ZQ
