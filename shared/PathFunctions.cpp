/*
 * Takes path texts apart, replaces parts of them and tells what kind of path they name, mostly by
 * searching for separators, dots and colons. Folder and file name rest on LastSeparator, which
 * knows both separators, and the tests for file kinds go through qvHasExtension to LowerExtension.
 * The two split functions and qvCountComponents look for '\' alone, so a text with '/' must go
 * through qvToBackslashes before them. No state is kept between calls.
 */
#include "generation/Generation.h"

#include "shared/PathFunctions.h"

#include <algorithm>
#include <cctype>

#include "platform/afx/CFileFind.h"
#include "platform/win/FileApi.h"
#include "platform/win/HostPath.h"
#include "shared/QVPath.h"

namespace ZQ {
namespace {
// ReverseFind gives -1 for a missing character, so the larger index is the later separator, and -1
// means there is neither; qvGetFileName relies on that, as -1 + 1 takes the whole text.
int LastSeparator(const CString& text) { return std::max(text.ReverseFind('\\'), text.ReverseFind('/')); }

CString LowerExtension(const CString& text)
{
    CString extension = qvGetExtension(text);
    extension.MakeLower();
    return extension;
}
}  // namespace

CString qvGetFolder(const CString& text)
{
    int separator = LastSeparator(text);
    // A path that begins with a separator has a folder as much as one with a drive: it is how a host folder
    // outside every drive's folder is named.
    if (!qvIsAbsolutePath(text) || separator < 0)
        return CString();
    // The separator itself is left out: "C:\logs\a.log" gives "C:\logs", and "C:\a.log" gives just
    // "C:".
    return text.Left(separator);
}

CString qvGetFileName(const CString& text) { return text.Mid(LastSeparator(text) + 1); }

CString qvGetExtension(const CString& text)
{
    int dot = text.ReverseFind('.');
    return dot < 0 ? CString() : text.Mid(dot + 1);
}

CString qvGetFileTitle(const CString& text)
{
    // Cutting to the name first keeps a dot in a folder out of the search: "C:\v1.2\readme" has no
    // title, while "a.tar.gz" gives "a.tar".
    CString name = qvGetFileName(text);
    int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Left(dot);
}

CString qvGetFirstComponent(const CString& text)
{
    int separator = text.Find('\\');
    if (separator < 0)
        separator = text.Find('/');
    return separator < 0 ? CString() : text.Left(separator);
}

int qvSplitFirst(const CString& text, CString& first, CString& rest)
{
    int separator = text.Find('\\');
    if (separator < 0) {
        first = text;
        rest.Empty();
        return text.GetLength();
    }
    // This is written before text is read again, so first must not be the same object as text.
    // "a\b\c" gives "a", "b\c" and 1.
    first = text.Left(separator);
    rest = text.Mid(separator + 1);
    return separator;
}

int qvSplitLast(const CString& text, CString& last, CString& rest)
{
    // Working on a copy lets last or rest be the same object as text. "a\b\" gives "b" and "a"; a
    // second trailing '\' would leave last empty.
    CString trimmed = text;
    if (!trimmed.IsEmpty() && trimmed[trimmed.GetLength() - 1] == '\\')
        trimmed.Delete(trimmed.GetLength() - 1);
    int separator = trimmed.ReverseFind('\\');
    if (separator < 0) {
        last = trimmed;
        rest.Empty();
    } else {
        last = trimmed.Mid(separator + 1);
        rest = trimmed.Left(separator);
    }
    return last.GetLength();
}

int qvCountComponents(const CString& text)
{
    int count = 1;
    // Starting at 1 skips a leading '\': "\a\b" counts 2. A trailing one does count, so "a\b\"
    // gives 3, and an empty text gives 1.
    for (int i = 1; i < text.GetLength(); ++i)
        count += text[i] == '\\';
    return count;
}

int qvToBackslashes(CString& text)
{
    // The index must be taken before Replace, which leaves no '/' to find.
    int first = text.Find('/');
    text.Replace('/', '\\');
    return first;
}

void qvNormalizePath(CString& text)
{
    QVPath path(text);
    text = path;
}

bool qvReplaceExtension(CString& text, LPCSTR lpszExtension)
{
    int dot = text.ReverseFind('.');
    if (dot < 0)
        return false;
    if (lpszExtension && *lpszExtension)
        text = text.Left(dot + 1) + lpszExtension;
    else
        text = text.Left(dot);
    return true;
}

bool qvReplaceFileName(CString& text, LPCSTR lpszName)
{
    int separator = text.ReverseFind('\\');
    if (separator < 0)
        separator = text.ReverseFind('/');
    if (separator < 0)
        return false;
    if (lpszName && *lpszName)
        text = text.Left(separator + 1) + lpszName;
    else
        text = text.Left(separator);
    return true;
}

int qvToLowerInPlace(char* lpsz)
{
    if (!lpsz)
        return 0;
    int length = 0;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes from 0x80 up have where char is signed.
    for (; lpsz[length]; ++length)
        lpsz[length] = static_cast<char>(std::tolower(static_cast<unsigned char>(lpsz[length])));
    return length;
}

bool qvHasSeparator(const CString& text) { return text.FindOneOf("\\/") >= 0; }

bool qvIsAbsolutePath(const CString& text)
{
    return text.Find(':') >= 0 || (!text.IsEmpty() && (text[0] == '\\' || text[0] == '/'));
}

bool qvIsDrivePath(const CString& text)
{
    // The length is tested before index 2 is read; "C:\" is the shortest text that passes, while
    // "C:a" is absolute to qvIsAbsolutePath but fails here.
    return !text.IsEmpty() && text.Find(':') == 1 && text.GetLength() > 2 && (text[2] == '\\' || text[2] == '/');
}

bool qvHasExtension(const CString& text, LPCSTR lpszExtension)
{
    // Only the path's side is lowered, so the extension must be passed in lower case: "A.EXE"
    // matches "exe" but not "EXE".
    return lpszExtension && LowerExtension(text) == lpszExtension;
}

bool qvIsExe(const CString& text) { return qvHasExtension(text, "exe"); }
bool qvIsVkmFile(const CString& text) { return qvHasExtension(text, "vkm"); }
bool qvIsMzqFile(const CString& text) { return qvHasExtension(text, "mzq"); }
bool qvIsModelFile(const CString& text) { return qvIsMzqFile(text) || qvIsVkmFile(text); }
bool qvIsStlFile(const CString& text) { return qvHasExtension(text, "stl"); }

bool qvIsFile(const CString& text, bool bCheckDisk)
{
    if (text.ReverseFind('.') <= LastSeparator(text))
        return false;
    if (!bCheckDisk)
        return true;
    DWORD attributes = GetFileAttributesA(text);
    // A path whose attributes cannot be read, such as a file not made yet, still counts as a file.
    return attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool qvIsFolderEmpty(const CString& folder)
{
    CFileFind finder;
    BOOL bMore = finder.FindFile(folder + "\\*.*");
    while (bMore) {
        // FindNextFile makes the next entry current and answers whether more follow, so the entry
        // must be checked even when bMore has just become false, or the last one would be missed.
        bMore = finder.FindNextFile();
        if (!qvIsDots(finder))
            return false;
    }
    return true;
}

bool qvIsDots(const CFileFind& finder)
{
    const CString name = finder.GetFileName();
    return name == "." || name == "..";
}

CString qvWhyNameNotSpelled(const CString& name, bool bLastName)
{
    const char* pszWhy = platform::WhyNoSystemName(name.GetString(), bLastName);
    return pszWhy ? CString(pszWhy) : CString();
}

CString qvGetDefaultExtension(int nType)
{
    switch (nType) {
    case 1:
        return "wrl";
    case 2:
        return "stl";
    default:
        return "vkm";
    }
}
}  // namespace ZQ
