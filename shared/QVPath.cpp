/*
 * Keeps path texts in one normal form and builds joining, comparing, splitting and root changes on
 * top of it. The constructors that take a text and SetPath run Normalise, which drives the helpers
 * below in a fixed order. Assignment from a plain text skips it, as do members that write through
 * CString's own operators, so an object can hold text outside the normal form until Normalise runs
 * again. Joining goes through Append, which climbs the leading parent steps itself and leaves the
 * rest to PathCombineA. DeleteFile and SetLongPath go on to the file system; the comparisons work
 * on spelling alone.
 */
#include "generation/Generation.h"

#include "shared/QVPath.h"

#include <strings.h>

#include <algorithm>

#include "platform/afx/CFile.h"
#include "platform/win/FileApi.h"
#include "platform/win/PathApi.h"
#include "shared/PathFunctions.h"
#include "shared/ShortNames.h"

namespace ZQ {
namespace {
constexpr int kSplitDriveLength = 3;   // buffer of the drive, with its terminating zero
constexpr int kSplitPartLength = 256;  // buffers of the folder, the name and the extension

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsParentStep(const CString& text, int i)
{
    int end = i + 2;
    return text.Mid(i, 2) == ".." && (i == 0 || IsSeparator(text[i - 1])) &&
           (end == text.GetLength() || IsSeparator(text[end]));
}

// The first ".." that is a whole component; -1 when there is none. A name that merely starts with two dots
// ("..foo", "...") is no parent step.
int FindParentStep(const CString& text, int nStart)
{
    for (int i = text.Find("..", nStart); i >= 0; i = text.Find("..", i + 1)) {
        if (IsParentStep(text, i))
            return i;
    }
    return -1;
}

// Each pass deletes the first parent step together with the folder before it, then searches again
// from the front. In "C:\a\..\b", i is 5 and j is 2, so five characters from index 3 go and "C:\b"
// is left. The loop ends once the first step found has no folder to take away: "..\x" (i is 0) and
// "C:\..\x" (j is -1) stay as they are.
void ResolveParentSteps(CString& text)
{
    for (int i = FindParentStep(text, 0); i >= 0; i = FindParentStep(text, 0)) {
        if (i <= 2 || !IsSeparator(text[i - 1]))
            return;
        int j = std::max(text.Left(i - 1).ReverseFind('\\'), text.Left(i - 1).ReverseFind('/'));
        if (j < 0)
            return;
        if (j == i - 2) {
            // An empty component: normalising removes the doubled separator, then the resolution starts over.
            QVPath normal(text);
            // The constructor above runs this function in turn; a text it leaves unchanged would
            // come round again without end.
            if (normal.Compare(text) == 0)
                return;
            text = normal;
            continue;
        }
        // The component after j, its separator, the ".." and the separator after it.
        text.Delete(j + 1, i - j + 2);
    }
}

// Removes "." components: "\.\" becomes "\", and a final "\." leaves its separator.
void RemoveCurrentSteps(CString& text)
{
    // The index stays put after a deletion, so that adjacent steps are all caught: "a\.\.\b"
    // becomes "a\.\b" and then "a\b". It moves on only past names that begin with a dot, and past
    // "..".
    for (int i = text.Find("\\."); i >= 0; i = text.Find("\\.", i)) {
        int after = i + 2;
        if (after == text.GetLength()) {
            text.Delete(i + 1);
        } else if (text[after] == '\\') {
            text.Delete(i, 2);
        } else {
            ++i;
        }
    }
}

// "C:\a\b.txt" gives "C:", "\a\", "b" and ".txt". A folder, name or extension of 256 characters or
// more empties all four results, so a caller never gets part of a path.
void SplitPath(const CString& path, CString& drive, CString& dir, CString& name, CString& ext)
{
    int start = 0;
    drive.Empty();
    if (path.GetLength() >= 2 && path[1] == ':') {
        drive = path.Left(2);
        start = 2;
    }
    int lastSeparator = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    // Without a separator the name starts right after the drive: "C:b.txt" has the name "b" and an
    // empty folder.
    int nameStart = std::max(start, lastSeparator + 1);
    dir = path.Mid(start, nameStart - start);
    CString file = path.Mid(nameStart);
    int dot = file.ReverseFind('.');
    name = dot < 0 ? file : file.Left(dot);
    ext = dot < 0 ? CString() : file.Mid(dot);
    if (dir.GetLength() >= kSplitPartLength || name.GetLength() >= kSplitPartLength ||
        ext.GetLength() >= kSplitPartLength || drive.GetLength() >= kSplitDriveLength) {
        drive.Empty();
        dir.Empty();
        name.Empty();
        ext.Empty();
    }
}
}  // namespace

QVPath::QVPath(const CString& text) : CString(text) { Normalise(); }

QVPath::QVPath(LPCSTR text) : CString(text) { Normalise(); }

QVPath& QVPath::operator=(const CString& text)
{
    CString::operator=(text);
    return *this;
}

QVPath& QVPath::operator=(LPCSTR text)
{
    CString::operator=(text);
    return *this;
}

void QVPath::SetPath(const CString& text)
{
    CString::operator=(text);
    Normalise();
}

// The order matters: the later steps look for '\' only, so '/' is replaced before them, and the
// trailing backslash comes last because resolving parent steps can change the last component.
// "C:/a/./b/../c" becomes "C:\a\c\".
void QVPath::Normalise()
{
    if (IsEmpty())
        return;
    // Quotes go first: white space they enclose lies at an end of the path only once they are gone.
    Remove('"');
    Trim();
    Replace('/', '\\');
    RemoveCurrentSteps(*this);
    if (Find('\\') < 0)
        return;
    if (GetLength() > 2) {
        // Starting at 1 spares the leading pair of a network path. The index is not advanced after
        // a deletion, so a run of three or more also shrinks to one.
        for (int i = Find("\\\\", 1); i >= 1; i = Find("\\\\", i))
            Delete(i);
    }
    if (Find("..") >= 0)
        ResolveParentSteps(*this);
    if (!HasFileExtension() && !IsEmpty() && GetAt(GetLength() - 1) != '\\')
        CString::operator+=('\\');
}

QVPath& QVPath::operator+=(const CString& relative)
{
    Append(relative);
    return *this;
}

void QVPath::Append(const CString& relative)
{
    CString rest = QVPath(relative);
    // Every pass takes one step off the rest and one folder off this path. "C:\a\b\" with
    // "..\c.txt" climbs to "C:\a\", leaving "c.txt" to be combined.
    while (rest.GetLength() > 2 && rest.Left(2) == ".." && IsSeparator(rest[2])) {
        CString folder = *this;
        if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == '\\')
            folder.Delete(folder.GetLength() - 1);
        int separator = folder.ReverseFind('\\');
        // At a drive's root there is nothing to climb out of; the step is dropped, as the system does.
        if (separator >= 0 || folder.Find(':') < 0)
            SetPath(separator < 0 ? CString() : folder.Left(separator));
        rest = rest.Mid(3);
    }
    // PathCombineA would take a rest that begins with '\' from the drive's root. Dropping one of
    // two meeting separators keeps it below this folder: "C:\a\" and "\b.txt" give "C:\a\b.txt".
    if (!IsEmpty() && !rest.IsEmpty() && IsSeparator(GetAt(GetLength() - 1)) && IsSeparator(rest[0]))
        rest.Delete(0);
    char combined[kPathBufferLength] = {};
    PathCombineA(combined, *this, rest);
    SetPath(combined);
}

QVPath QVPath::operator+(const CString& relative) const
{
    QVPath result = *this;
    result.Append(relative);
    return result;
}

void QVPath::AppendOverlapping(const CString& relative)
{
    CString first = qvGetFirstComponent(relative);
    if (!first.IsEmpty()) {
        CString lowerPath = *this;
        lowerPath.MakeLower();
        first.MakeLower();
        int at = lowerPath.Find(first);
        CString lowerRelative = relative;
        lowerRelative.MakeLower();
        lowerRelative.Replace('/', '\\');
        // Cuts this path where the repeated part begins. For "C:\proj\Lib\" and "lib\src\a.txt",
        // at is 8 and the tail "lib\" occurs in the relative text, so "C:\proj\" remains and the
        // result is "C:\proj\lib\src\a.txt".
        if (at >= 0 && lowerRelative.Find(lowerPath.Mid(at)) >= 0)
            CString::operator=(Left(at));
    }
    Normalise();
    Append(relative);
}

void QVPath::PrependFolder(const CString& baseFolder)
{
    // The result grows in a separate object because Append still reads this path as its argument.
    QVPath base(baseFolder);
    base.Append(*this);
    base.Normalise();
    *this = base;
}

void QVPath::MakeRelativeTo(const CString& folder)
{
    if (IsEmpty())
        return;
    char relative[kPathBufferLength] = {};
    // The answer is stored as the system writes it, without normalising.
    if (PathRelativePathToA(relative, folder, FILE_ATTRIBUTE_DIRECTORY, *this, FILE_ATTRIBUTE_NORMAL))
        CString::operator=(relative);
    else
        Empty();
}

void QVPath::RelativeTo(const CString& folder) { MakeRelativeTo(folder); }

bool QVPath::IsSame(const CString& other) const
{
    CString a = QVPath(*this);
    CString b = QVPath(other);
    a.MakeLower();
    b.MakeLower();
    return a == b;
}

// Without '~' the test is one-sided: the other path must begin with this one, and the trailing
// backslash keeps "C:\ab\" from lying in "C:\a\". With a '~' in either, the components are
// compared in pairs until one path runs out, so either may be the longer.
bool QVPath::IsSameShortAware(const CString& other) const
{
    QVPath mine(*this);
    QVPath theirs(other);
    if (mine.IsEmpty() || theirs.IsEmpty())
        return false;
    if (!mine.HasShortNames() && !theirs.HasShortNames())
        return theirs.GetLength() >= mine.GetLength() &&
               ::strncasecmp(theirs, mine, static_cast<size_t>(mine.GetLength())) == 0;
    CString restA = mine;
    CString restB = theirs;
    while (!restA.IsEmpty() && !restB.IsEmpty()) {
        CString a, b, afterA, afterB;
        qvSplitFirst(restA, a, afterA);
        qvSplitFirst(restB, b, afterB);
        if (a.IsEmpty() || b.IsEmpty()) {
            if (a.IsEmpty() != b.IsEmpty())
                return false;
        } else if (!qvIsSameComponent(restA, a.GetLength(), restB, b.GetLength())) {
            return false;
        }
        restA = afterA;
        restB = afterB;
    }
    return true;
}

// Unlike Normalise, this also adds the backslash after a last component with an extension.
void QVPath::AddTrailingSeparator()
{
    if (IsEmpty())
        return;
    int last = GetLength() - 1;
    if (GetAt(last) == '/')
        SetAt(last, '\\');
    else if (GetAt(last) != '\\')
        CString::operator+=('\\');
}

bool QVPath::RemoveTrailingSeparator()
{
    if (IsEmpty() || !IsSeparator(GetAt(GetLength() - 1)))
        return false;
    Delete(GetLength() - 1);
    return true;
}

// Blanks in the folders do not count: "C:\my dir\a.txt" stays unquoted. A later Normalise takes
// the quotes off again.
void QVPath::QuoteFileName()
{
    if (Mid(ReverseFind('\\') + 1).Find(' ') >= 0)
        CString::operator=("\"" + *this + "\"");
}

// A dot counts only after the last separator, so "C:\v1.2\readme" has no extension. The test is
// purely textual: a folder named "dir.v2" passes as a file, and so does a final "..".
bool QVPath::HasFileExtension() const
{
    int dot = ReverseFind('.');
    return dot > ReverseFind('\\') && dot > ReverseFind('/');
}

bool QVPath::HasShortNames() const { return Find('~') >= 0; }

void QVPath::DeleteFile() const
{
    if (!IsEmpty() && HasFileExtension())
        CFile::Remove(*this);
}

bool QVPath::AddDefaultDrive()
{
    if (IsEmpty())
        return false;
    if (Find(':') < 0 && Left(2) != "\\\\") {
        if (!IsSeparator(GetAt(0)))
            Insert(0, '\\');
        Insert(0, "C:");
    }
    return true;
}

// The front is compared with regard to case and the new root is joined on as plain text, so both
// roots must end alike, with or without a separator: "C:\data" to "D:\old" turns "C:\data\x.txt"
// into "D:\old\x.txt".
bool QVPath::ReplaceRoot(const CString& sourceRoot, const CString& targetRoot)
{
    const auto isRoot = [](const CString& root) {
        return qvIsDrivePath(root) || (!root.IsEmpty() && IsSeparator(root[0]));
    };
    // The root's text may recur further in, as the names of folders below it: only the front is the root.
    if (!isRoot(sourceRoot) || !isRoot(targetRoot) || Left(sourceRoot.GetLength()) != sourceRoot)
        return false;
    CString::operator=(targetRoot + Mid(sourceRoot.GetLength()));
    return true;
}

// "C:\a\b.txt" gives "C:\", "\a\" and "b.txt". The backslash is added to an empty drive too, so a
// path without one answers "\".
void QVPath::Split(CString& drive, CString& folder, CString& fileName) const
{
    CString dir, name, ext;
    SplitPath(*this, drive, dir, name, ext);
    drive += '\\';
    folder = QVPath(dir);
    fileName = name + ext;
}

void QVPath::MakeLongPath() { SetLongPath(*this, CString()); }

// The path is copied first, since MakeLongPath passes this very object. Without a '~' the
// normalised copy is the result and fileName plays no part; otherwise an empty fileName means the
// path's own.
void QVPath::SetLongPath(const CString& path, const CString& fileName)
{
    QVPath source(path);
    if (!source.HasShortNames()) {
        *this = source;
        return;
    }
    CString drive, folder, name;
    source.Split(drive, folder, name);
    SetPath(qvFindLongPath(drive, folder, fileName.IsEmpty() ? name : fileName));
}
}  // namespace ZQ
