#pragma once
// The shell's light-weight path calls on paths of the system's form. Separators are backslashes; a root is a
// drive ("C:" or "C:\"), a network share ("\\server\share") or a leading backslash.
#include "platform/win/WinTypes.h"

// Resolves "." and ".." components (".." never climbs above the root); a trailing backslash stays unless the
// last component was "." or "..". A relative result that would begin with a drive-like name ("c:.") keeps
// ".\" in front, so that the result canonicalises to itself. lpszDst holds MAX_PATH characters; FALSE when the
// result does not fit.
BOOL PathCanonicalizeA(LPSTR lpszDst, LPCSTR lpszSrc);
#define PathCanonicalize PathCanonicalizeA
// Joins a folder and a file into pszDest (MAX_PATH characters), canonicalised: a file with a drive or a
// network root stands alone; one beginning with a backslash goes under the folder's drive; else the two are
// joined with one backslash. Answers pszDest, or null (with an empty pszDest) when both are null or the
// result does not fit.
LPSTR PathCombineA(LPSTR pszDest, LPCSTR pszDir, LPCSTR pszFile);
#define PathCombine PathCombineA
// The relative path from pszFrom (its folder when dwAttrFrom lacks FILE_ATTRIBUTE_DIRECTORY) to pszTo into
// pszPath (MAX_PATH characters): ".\" and the rest when pszTo lies below, else one "..\" per step up.
// Components compare without case. FALSE when the two have different roots.
BOOL PathRelativePathToA(LPSTR pszPath, LPCSTR pszFrom, DWORD dwAttrFrom, LPCSTR pszTo, DWORD dwAttrTo);
#define PathRelativePathTo PathRelativePathToA
