/*
 * Takes path strings apart, checks them, creates folders and turns 8.3 aliases into long names;
 * the class keeps no state between calls. CreateDir and AliasToPath share one scheme: they peel
 * off the first component with SplitFirstFolder, add it to a growing prefix and go on until the
 * rest is empty. Both turn the slashes first, because the two folder splitters know only
 * backslashes. AliasToPath sends each component through AliasToWildCard and lets GetFile search
 * the disk for the resulting pattern.
 */
#include "generation/Generation.h"

#include "dialogs/files/Path.h"

#include <cctype>
#include <cstdlib>

#include "platform/afx/CFile.h"
#include "platform/afx/CFileFind.h"
#include "platform/win/FileApi.h"

ZQ_UI_GLOBAL_BEGIN

namespace {
// "PROGRA~1" has 8 characters, "PROGRA~1.TXT" has 12.
constexpr int kAliasMinLength = 8;
constexpr int kAliasMaxLength = 12;

// ReverseFind answers -1 for a missing character, so the larger index wins and -1 is left only
// when neither separator occurs. SplitGetFileNameExt relies on that: -1 + 1 starts its Mid at 0.
int LastSeparator(const CString& strPath)
{
    const int nBack = strPath.ReverseFind('\\');
    const int nForward = strPath.ReverseFind('/');
    return nBack > nForward ? nBack : nForward;
}

// The number of components SplitFirstFolder yields for the path.
int ComponentCount(const CString& strPath)
{
    int nCount = 1;
    for (int i = 0; i < strPath.GetLength(); ++i)
        nCount += strPath[i] == '\\';
    return nCount;
}
}  // namespace

int Path::MakeSlashesBack(CString& strPath)
{
    const int nFirst = strPath.Find('/');
    strPath.Replace('/', '\\');
    return nFirst;
}

// The path comes by value so that a caller may pass one string as both path and strRest, as
// CreateDir and AliasToPath do. By reference, strRest.Empty() would wipe the path before its
// length is returned.
int Path::SplitFirstFolder(CString strPath, CString& strFirst, CString& strRest)
{
    const int nSep = strPath.Find('\\');
    if (nSep < 0) {
        strFirst = strPath;
        strRest.Empty();
        return strPath.GetLength();
    }
    strFirst = strPath.Left(nSep);
    strRest = strPath.Mid(nSep + 1);
    return nSep;
}

// "C:\A\b.txt" gives "b.txt", "C:\A" and 5; a path ending in a backslash gives an empty last
// component and 0.
int Path::SplitLastFolder(CString strPath, CString& strLast, CString& strRest)
{
    const int nSep = strPath.ReverseFind('\\');
    if (nSep < 0) {
        strLast = strPath;
        strRest.Empty();
        return strPath.GetLength();
    }
    strLast = strPath.Mid(nSep + 1);
    strRest = strPath.Left(nSep);
    return strLast.GetLength();
}

CString Path::SplitGetFileNameExt(CString& strPath)
{
    return strPath.Mid(LastSeparator(strPath) + 1);
}

CString Path::SplitGetFileName(CString& strPath)
{
    // The dot is sought in the name alone, so the one in "C:\v1.0\readme" does not cut the path.
    // "a.tar.gz" becomes "a.tar".
    CString strName = SplitGetFileNameExt(strPath);
    const int nDot = strName.ReverseFind('.');
    return nDot < 0 ? strName : strName.Left(nDot);
}

CString Path::SplitGetPath(CString& strPath)
{
    const int nSep = LastSeparator(strPath);
    return nSep < 0 ? CString() : strPath.Left(nSep);
}

int Path::GetFolderCount(CString& strPath)
{
    // Starting at index 1 leaves a leading backslash out: "\A\B" counts 2, "C:\A\B" counts 3, and
    // an empty path still counts 1.
    int nCount = 1;
    for (int i = 1; i < strPath.GetLength(); ++i)
        nCount += strPath[i] == '\\';
    return nCount;
}

bool Path::IsValidPath(CString& strPath)
{
    return !strPath.IsEmpty() && strPath.Find(':') == 1 && strPath.GetLength() > 2 &&
           (strPath[2] == '\\' || strPath[2] == '/');
}

bool Path::ChangeExtension(CString& strPath, char* pszExt)
{
    const int nDot = strPath.ReverseFind('.');
    if (nDot < 0)
        return false;
    strPath = strPath.Left(nDot);
    if (pszExt)
        strPath += CString('.') + pszExt;
    return true;
}

bool Path::CreateDir(CString& strPath)
{
    MakeSlashesBack(strPath);
    if (strPath.IsEmpty())
        return true;
    // Counted first so that a refused path leaves no folders behind.
    if (ComponentCount(strPath) > kMaxComponents)
        return false;
    CString strGrown;
    CString strRest = strPath;
    // "C:\A\B" grows as "C:", "C:\A", "C:\A\B". Parents must come first, since CreateDirectoryA
    // makes only the last folder of its argument. A failure on the way leaves the folders made so
    // far.
    while (true) {
        CString strComponent;
        SplitFirstFolder(strRest, strComponent, strRest);
        strGrown += strComponent;
        // An empty component (a leading or doubled separator) and the drive itself need no folder.
        if (!strComponent.IsEmpty() && strComponent.Find(':') < 0) {
            CFileStatus status;
            if (!CFile::GetStatus(strGrown, status)) {
                if (!CreateDirectoryA(strGrown, nullptr))
                    return false;
            }
            else if (!(status.m_attribute & CFile::directory)) {
                return false;
            }
        }
        if (strRest.IsEmpty())
            return true;
        strGrown += '\\';
    }
}

int Path::AliasToWildCard(CString& strName)
{
    const int nLength = strName.GetLength();
    if (nLength < kAliasMinLength || nLength > kAliasMaxLength)
        return -1;
    const int nDot = strName.Find('.');
    const CString strStem = nDot < 0 ? strName : strName.Left(nDot);
    const CString strExt = nDot < 0 ? CString() : strName.Mid(nDot);
    const int nTilde = strStem.ReverseFind('~');
    // A digit must follow the last tilde, otherwise the name is an ordinary one. The cast is
    // needed because isdigit is undefined for negative char values.
    if (nTilde < 0 || nTilde == strStem.GetLength() - 1 ||
        !std::isdigit(static_cast<unsigned char>(strStem[nTilde + 1])))
        return -1;
    const int nAlias = std::atoi(strStem.Mid(nTilde + 1));
    // The name is overwritten only here, so each -1 above leaves it as it was. "PROGRA~1.TXT" has
    // the stem "PROGRA~1" and the extension ".TXT", and becomes "PROGRA*.TXT" with the answer 1.
    strName = strStem.Left(nTilde) + '*' + strExt;
    return nAlias;
}

CString Path::AliasToPath(CString& strPath)
{
    MakeSlashesBack(strPath);
    if (ComponentCount(strPath) > kMaxComponents)
        return CString();
    CString strResult;
    CString strRest = strPath;
    while (true) {
        CString strComponent;
        SplitFirstFolder(strRest, strComponent, strRest);
        const int nAlias = AliasToWildCard(strComponent);
        if (nAlias < 0) {
            strResult += strComponent;
        }
        else {
            // Only the first of several names sharing a stem is certain to carry the alias ~1; an alias ~0
            // does not exist, and an alias without a match names nothing on disk.
            if (nAlias != 1)
                return strPath;
            // Assigned, not appended: GetFile already answers the full path, including the folder
            // prefix passed in.
            strResult = GetFile(strResult, strComponent, nAlias);
            if (strResult.IsEmpty())
                return strPath;
        }
        if (strRest.IsEmpty())
            return strResult;
        strResult += '\\';
    }
}

CString Path::GetFile(CString& strFolder, CString& strPattern, int n)
{
    if (strPattern.IsEmpty())
        return CString();
    if (n <= 0)
        return strPattern;
    CFileFind finder;
    BOOL bMore = finder.FindFile(strFolder + strPattern);
    int nMatch = 0;
    while (bMore) {
        // CFileFind fills in an entry only on FindNextFile, which answers FALSE while delivering
        // the last one. The entry is therefore examined before bMore is tested again.
        bMore = finder.FindNextFile();
        if (!finder.IsDots() && ++nMatch == n)
            return finder.GetFilePath();
    }
    return CString();
}

ZQ_UI_GLOBAL_END
