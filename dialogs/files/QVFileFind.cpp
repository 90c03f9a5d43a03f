#include "generation/Generation.h"

#include "dialogs/files/QVFileFind.h"

#include <algorithm>
#include <cstring>

ZQ_UI_GLOBAL_BEGIN

namespace {
constexpr const char* kAllFiles = "*.*";
}  // namespace

BOOL QVFileFind::FindFile(const char* pszName)
{
    if (!pszName || std::strchr(pszName, '*'))
        return CFileFind::FindFile(pszName);
    return FindExactName(pszName);
}

BOOL QVFileFind::FindFile2(const char* pszName, bool)
{
    if (!pszName)
        return CFileFind::FindFile(nullptr);
    return FindExactName(pszName);
}

BOOL QVFileFind::FindNextFile()
{
    const BOOL bMore = CFileFind::FindNextFile();
    return GetFileName() == m_strLastFile ? FALSE : bMore;
}

BOOL QVFileFind::FindExactName(const char* pszName)
{
    const CString strName(pszName);
    // The folder ends at the last separator of either kind ("D:\data/name.txt" names "name.txt").
    const int nSep = std::max(strName.ReverseFind('\\'), strName.ReverseFind('/'));
    const CString strWanted = strName.Mid(nSep + 1);
    const CString strPattern = strName.Left(nSep + 1) + kAllFiles;

    // This finder walks one entry behind the look-ahead, so that its next step lands on the wanted file.
    CFileFind lookAhead;
    if (!lookAhead.FindFile(strPattern) || !CFileFind::FindFile(strPattern))
        return FALSE;
    BOOL bMore = TRUE;
    while (bMore) {
        bMore = lookAhead.FindNextFile();
        if (!lookAhead.IsDots() && !lookAhead.IsDirectory() && lookAhead.GetFileName() == strWanted)
            return TRUE;
        CFileFind::FindNextFile();
    }
    Close();
    return FALSE;
}

ZQ_UI_GLOBAL_END
