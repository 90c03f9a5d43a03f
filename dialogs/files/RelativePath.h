#pragma once
// The relative path from a base folder to a path, both of the system's form.
#include "dialogs/UiNamespace.h"

#include "platform/afx/CString.h"

ZQ_UI_GLOBAL_BEGIN

// The path relative to the base folder: one "..\" for every folder of the base below the part both share
// (compared without regard to case or slash direction, whole components only), then the rest of the path
// as it was given. A path that shares no leading folder with the base (another drive) comes back unchanged.
AFX_EXT_API CString qvGetRelativePath(CString strPath, CString strBase);

ZQ_UI_GLOBAL_END
