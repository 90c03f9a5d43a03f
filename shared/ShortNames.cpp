/*
 * Recognises 8.3 names by their form and finds the long names behind them by listing the disk.
 * qvShortNameToPattern turns a short name into a wildcard pattern, and both lookups feed that
 * pattern to FindEntries after checking that no entry bears the name as written. qvFindLongPath
 * tries every matching folder through the recursive WalkLong, while qvExpandShortNames goes
 * through the path once and takes the first match. qvIsSameComponent compares texts without
 * touching the disk.
 */
#include "generation/Generation.h"

#include "shared/ShortNames.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/afx/CFileFind.h"
#include "platform/win/FileApi.h"
#include "shared/PathFunctions.h"

namespace ZQ {
namespace {
// The bounds cover the whole component: "PROGRA~1" has 8 characters, and 8 with a dot and a
// three-letter extension make 12.
constexpr int kShortNameMinLength = 8;
constexpr int kShortNameMaxLength = 12;
constexpr size_t kShortNameStemLength = 6;

bool EntryExists(const CString& path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

enum class EntryKind { Any, Folder, File };

// The full paths of the entries of a kind that match a pattern, in listing order ("." and ".." left out).
std::vector<CString> FindEntries(const CString& pattern, EntryKind kind)
{
    std::vector<CString> found;
    CFileFind finder;
    BOOL bMore = finder.FindFile(pattern);
    while (bMore) {
        // FindNextFile loads the entry the finder then describes, and its answer tells whether
        // another follows. The last entry is therefore still handled after bMore has become FALSE.
        bMore = finder.FindNextFile();
        const bool bFolder = finder.IsDirectory() != FALSE;
        if (!qvIsDots(finder) && (kind == EntryKind::Any || bFolder == (kind == EntryKind::Folder)))
            found.push_back(finder.GetFilePath());
    }
    return found;
}

// The extension of a component: the text after the last '.' of the rest of its path when that '.' lies
// inside the component; null when it does not.
LPCSTR ExtensionOf(LPCSTR rest, int nLength)
{
    LPCSTR dot = std::strrchr(rest, '.');
    // In "PROGRA~1\a.txt" the last dot is at 10, beyond the component's 8 characters, so the
    // folder gets no extension from the file after it.
    return dot && dot - rest < nLength ? dot + 1 : nullptr;
}

std::vector<CString> Components(const CString& folder)
{
    std::vector<CString> parts;
    int start = 0;
    // Tokenize skips empty parts, so a folder's leading or trailing '\' adds none; a negative
    // start marks the end.
    for (CString part = folder.Tokenize("\\", start); start >= 0; part = folder.Tokenize("\\", start))
        parts.push_back(part);
    return parts;
}

// Walks the components from index i below the folder so far (which ends with '\'): plain names are appended;
// a short name, and at the end the file name, is looked up on disk. True when the whole walk found its way.
bool WalkLong(CString& soFar, const std::vector<CString>& parts, size_t i, const CString& fileName)
{
    for (; i < parts.size(); ++i) {
        CString pattern = parts[i];
        if (qvShortNameToPattern(pattern) < 0 || EntryExists(soFar + parts[i])) {
            soFar += parts[i] + "\\";
            continue;
        }
        // Several folders can match one pattern, so each is tried with all that follows until one
        // leads to the end. The walk works on a copy: a failed branch leaves soFar with the
        // components kept before it. The listing gives full paths, which is why inner replaces
        // soFar instead of extending it.
        for (const CString& found : FindEntries(soFar + pattern, EntryKind::Folder)) {
            CString inner = found + "\\";
            if (WalkLong(inner, parts, i + 1, fileName)) {
                soFar = inner;
                return true;
            }
        }
        return false;
    }
    if (fileName.IsEmpty())
        return true;
    CString pattern = fileName;
    // A name found as written serves as its own pattern; the listing still runs, because it admits
    // files only.
    if (!EntryExists(soFar + fileName))
        qvShortNameToPattern(pattern);
    std::vector<CString> files = FindEntries(soFar + pattern, EntryKind::File);
    if (files.empty())
        return false;
    soFar = files.front();
    return true;
}
}  // namespace

// "REPORT~2.TXT" has its dot at 8 and its '~' at 6, so it becomes "REPORT*.TXT" and the answer is
// 2. The component is assigned only after every test has passed.
int qvShortNameToPattern(CString& component)
{
    const int length = component.GetLength();
    if (length < kShortNameMinLength || length > kShortNameMaxLength)
        return -1;
    const int dot = component.Find('.');
    const CString stem = dot < 0 ? component : component.Left(dot);
    const int tilde = stem.Find('~');
    if (tilde < 0 || tilde == stem.GetLength() - 1)
        return -1;
    const CString digits = stem.Mid(tilde + 1);
    for (int i = 0; i < digits.GetLength(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(digits[i])))
            return -1;
    }
    const int number = std::atoi(digits);
    component = stem.Left(tilde) + "*" + (dot < 0 ? CString() : component.Mid(dot));
    return number;
}

// With a '~' on either side, the first six characters must agree without regard to case, and so
// must the extensions. "PROGRA~1" and "Program Files" match: both start with "progra" and neither
// has an extension.
bool qvIsSameComponent(LPCSTR lpszA, int nLengthA, LPCSTR lpszB, int nLengthB)
{
    const CString a(lpszA, nLengthA);
    const CString b(lpszB, nLengthB);
    const int tildeA = a.Find('~');
    const int tildeB = b.Find('~');
    if (tildeA < 0 && tildeB < 0)
        return nLengthA == nLengthB && a.CompareNoCase(b) == 0;
    if ((nLengthA < kShortNameMinLength || nLengthB < kShortNameMinLength) && nLengthA != nLengthB)
        return false;
    if (::strncasecmp(a, b, kShortNameStemLength) != 0)
        return false;
    // Two short names must also agree in the first character after the '~', which keeps "PROGRA~1"
    // apart from "PROGRA~2".
    if (tildeA >= 0 && tildeB >= 0 && CString(a.Mid(tildeA + 1, 1)) != b.Mid(tildeB + 1, 1))
        return false;
    LPCSTR extA = ExtensionOf(lpszA, nLengthA);
    LPCSTR extB = ExtensionOf(lpszB, nLengthB);
    if (!extA || !extB)
        return !extA && !extB;
    const int lengthA = nLengthA - static_cast<int>(extA - lpszA);
    const int lengthB = nLengthB - static_cast<int>(extB - lpszB);
    return lengthA == lengthB && ::strncasecmp(extA, extB, static_cast<size_t>(lengthA)) == 0;
}

CString qvExpandShortNames(const CString& path)
{
    CString text = path;
    qvToBackslashes(text);
    CString result;
    CString rest = text;
    for (int count = 1; !rest.IsEmpty(); ++count) {
        if (count > kMaxPathComponents)
            return CString();
        CString component, after;
        qvSplitFirst(rest, component, after);
        CString pattern = component;
        const int number = qvShortNameToPattern(pattern);
        if (number < 0 || EntryExists(result + component)) {
            result += component;
        } else if (number == 1) {
            std::vector<CString> found = FindEntries(result + pattern, EntryKind::Any);
            // The entry found is a full path and already contains what was built so far, so it
            // replaces the result.
            result = found.empty() ? CString() : found.front();
        } else if (number > 1) {
            // This gives up the whole expansion, including names already replaced; only the change
            // of '/' to '\' remains.
            return text;
        } else {
            result.Empty();
        }
        rest = after;
        if (!rest.IsEmpty())
            result += '\\';
    }
    return result;
}

// The drive must end with '\', as names are joined straight onto it. The walk's answer is not
// needed, since soFar holds the kept part on failure: "C:\", "data" and an absent "x.txt" give
// "C:\data\".
CString qvFindLongPath(const CString& drive, const CString& folder, const CString& fileName)
{
    CString soFar = drive;
    WalkLong(soFar, Components(folder), 0, fileName);
    return soFar;
}
}  // namespace ZQ
