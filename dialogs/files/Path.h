#pragma once
// String-level operations on paths of the system's form: backslash separators (most operations also take
// forward slashes) and an optional drive letter. Only CreateDir, AliasToPath and GetFile touch the disk.
#include "dialogs/UiNamespace.h"

#include "platform/afx/CString.h"

ZQ_UI_GLOBAL_BEGIN

class AFX_EXT_CLASS Path {
public:
    // Paths with more components are refused by CreateDir and AliasToPath.
    static constexpr int kMaxComponents = 100;

    virtual ~Path() = default;

    // Turns every forward slash into a backslash; the index of the first one, or -1 when there was none.
    static int MakeSlashesBack(CString& strPath);
    // The index of the first backslash; without one the first component is the whole path, the rest is empty
    // and the answer is the path's length.
    static int SplitFirstFolder(CString strPath, CString& strFirst, CString& strRest);
    // The length of the last component; without a backslash the last component is the whole path and the
    // rest is empty.
    static int SplitLastFolder(CString strPath, CString& strLast, CString& strRest);
    // The text after the last backslash or forward slash, or the whole path.
    static CString SplitGetFileNameExt(CString& strPath);
    // SplitGetFileNameExt without the part from its last '.'.
    static CString SplitGetFileName(CString& strPath);
    // The text before the last backslash or forward slash, or empty.
    static CString SplitGetPath(CString& strPath);
    // 1 + the number of backslashes from index 1 on.
    static int GetFolderCount(CString& strPath);
    // A drive path: not empty, its first ':' at index 1 and a separator at index 2.
    static bool IsValidPath(CString& strPath);
    // Replaces everything from the last '.' by "." + pszExt (given without its dot), or removes it with the
    // dot for a null pszExt; false when the path has no '.'.
    static bool ChangeExtension(CString& strPath, char* pszExt);
    // Creates every missing folder of the path (its slashes are turned in the caller's string). False when a
    // folder cannot be created, when a component names a file, or for more than kMaxComponents components
    // (then nothing is created).
    static bool CreateDir(CString& strPath);
    // An 8.3 alias "STEM~n.EXT" (8 to 12 characters) becomes the pattern "STEM*.EXT" and answers n; any
    // other name answers -1 and stays unchanged.
    static int AliasToWildCard(CString& strName);
    // The path with its 8.3 aliases ("~1") replaced by the long names found on disk (its slashes are turned
    // in the caller's string). An alias that cannot be resolved leaves the given path; more than
    // kMaxComponents components give an empty answer.
    static CString AliasToPath(CString& strPath);
    // The full path of the n-th entry (from 1) matching strFolder + strPattern, dots skipped; empty when there
    // are fewer. An empty pattern answers empty, n <= 0 the pattern itself.
    static CString GetFile(CString& strFolder, CString& strPattern, int n);
};

ZQ_UI_GLOBAL_END
