#pragma once
// 8.3 short names ("PROGRA~1") and their long names on disk. A component that exists on disk as it is
// written is taken as a long name, so host names that merely look short ("notes~1.txt") stay as they are.
#include "generation/Generation.h"

#include "platform/afx/CString.h"

namespace ZQ {
// For a short name (8 to 12 characters; its part before the first '.' holds a '~' that is not its last
// character, followed by a decimal number): rewrites it as the part before the '~', a '*' and the extension
// with its dot ("PROGRA~1" becomes "PROGRA*") and answers the number. -1, unchanged, for any other text.
int qvShortNameToPattern(CString& component);
// Whether two path components may name the same entry, one of them perhaps by its short name. Each text is
// the rest of a path from the component on; the lengths are those of the components.
bool qvIsSameComponent(LPCSTR lpszA, int nLengthA, LPCSTR lpszB, int nLengthB);
// The path with its short components replaced by the long names found on disk ('/' read as '\'); empty when a
// short component matches nothing or the path has more than 100 components; the input itself when a short
// component has a number above 1.
CString qvExpandShortNames(const CString& path);
// The long path of a drive ("C:\"), a folder and a file name: plain components are kept, short ones and the
// file name are looked up on disk. When the lookup fails the path keeps the drive and the components kept so
// far.
CString qvFindLongPath(const CString& drive, const CString& folder, const CString& fileName);
}  // namespace ZQ
