#pragma once
// The expansion of a control's model path to a file path.
#include "generation/Generation.h"

#include "platform/afx/CString.h"

namespace ZQ {

class InstallLocator;

inline constexpr LPCSTR kExePathPlaceholder = "<EXEPATH>";
inline constexpr LPCSTR kOcxPathPlaceholder = "<OCXPATH>";

// An absolute path stands as it is. "<EXEPATH>" means the host program's folder, "<OCXPATH>" the control module's
// folder (only when the module file is an ".ocx"; otherwise the path stands), and any other relative path is taken from
// the installation folder. The rest is appended with its leading ".." steps resolved; a separator right after a
// placeholder stays inside the folder; a rest holding a double quote or white space at its ends, which the normal
// form drops, is joined as it stands. Without a locator or base folder the path stands.
CString ExpandModelPath(const CString& path, InstallLocator* pLocator);

}  // namespace ZQ
