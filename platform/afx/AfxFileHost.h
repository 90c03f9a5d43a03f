#pragma once
// Host-side helpers shared by the file classes.
#include <string>

#include "platform/afx/CFile.h"

namespace platform {
// The host form of a system path, made absolute against the current folder.
std::string AbsoluteHostPath(LPCTSTR lpszSystemPath);
// The system form of an absolute host path.
CString SystemPathOf(const std::string& absoluteHostPath);
// Fills a status from the host file (following links); FALSE when it does not exist.
BOOL HostFileStatus(const std::string& absoluteHostPath, CFileStatus& rStatus);
}  // namespace platform
