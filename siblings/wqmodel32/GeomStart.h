#pragma once
// The start and close calls of the geometry model library that a component makes when it loads and unloads.
// Each is recorded in the process's start list (siblings/StartRecord.h) with its argument; the library itself
// needs no start-up here.
#include "generation/Generation.h"

#include <string>

#include "platform/win/WinTypes.h"

namespace ZQ {

class InstallLocator;

// Attaches the caller at a product level.
AFX_EXT_API void WQGeomAttachST(int nProductLevel);
// The module path of the library's state: the folder its callers' files are found from.
AFX_EXT_API void SetGeomModulePath(LPCSTR pszPath);
AFX_EXT_API const std::string& GetGeomModulePath();
AFX_EXT_API void geomInit();
// Initialises the library with a configuration and the caller's install locator (kept, not used here).
AFX_EXT_API void InitGeomDll(int nConfiguration, InstallLocator* pLocator);
AFX_EXT_API InstallLocator* GetGeomInstallLocator();
// The class-wide clean-up of the profile and profile-strip classes at unload (recorded as "Profile::CloseClass"
// and "PrLineStrip::CloseClass").
AFX_EXT_API void ProfileCloseClass();
AFX_EXT_API void PrLineStripCloseClass();

}  // namespace ZQ
