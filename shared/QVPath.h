#pragma once
// A path kept in the normal form: no white space at its ends, no double quotes, backslashes only, no doubled
// backslash except a leading pair (a network path), no "." component, parent steps resolved, and a trailing
// backslash on every path that holds a separator and whose last component has no extension. A bare name
// without separators stays as it is.
#include "generation/Generation.h"

#include "platform/afx/CString.h"
// The system's names are macros there (DeleteFile); seeing them here keeps every use of a member consistent.
#include "platform/win/FileApi.h"

namespace ZQ {
class QVPath : public CString {
public:
    QVPath() = default;
    // Copies the text and normalises it.
    QVPath(const CString& text);  // NOLINT: paths are built from texts everywhere
    QVPath(LPCSTR text);          // NOLINT
    QVPath(const QVPath&) = default;
    virtual ~QVPath() = default;

    QVPath& operator=(const QVPath&) = default;
    // Copies the text without normalising it.
    QVPath& operator=(const CString& text);
    QVPath& operator=(LPCSTR text);

    void SetPath(const CString& text);
    void Normalise();

    // Appends a relative path: its leading "..\" steps first climb out of this path's folders, then the two
    // are combined (a relative text that begins with '\' goes under this path's drive).
    QVPath& operator+=(const CString& relative);
    QVPath& operator+=(LPCSTR relative) { return *this += CString(relative); }
    void Append(const CString& relative);
    QVPath operator+(const CString& relative) const;
    QVPath operator+(LPCSTR relative) const { return *this + CString(relative); }
    // Appends a relative path whose leading folders may repeat the end of this path (they are not doubled).
    void AppendOverlapping(const CString& relative);
    // This path becomes the base folder followed by this path.
    void PrependFolder(const CString& baseFolder);
    // This path becomes the relative path from the folder to it (as a file); empty when there is none.
    void MakeRelativeTo(const CString& folder);
    void RelativeTo(const CString& folder);

    // Both normalised, compared without regard to case: a comparison of spellings, which cannot tell whether two
    // paths name one file (platform/win/FileIdentity.h answers that).
    bool IsSame(const CString& other) const;
    bool operator==(const CString& other) const { return IsSame(other); }
    bool operator==(LPCSTR other) const { return IsSame(other); }
    // The comparison that tolerates 8.3 names; without any '~', whether the other path lies in this one.
    bool IsSameShortAware(const CString& other) const;

    void AddTrailingSeparator();
    bool RemoveTrailingSeparator();
    // Wraps the path in double quotes when its file name holds a blank.
    void QuoteFileName();
    bool HasFileExtension() const;
    bool HasShortNames() const;
    // Removes the file (only a path with an extension); a failure raises CFileException*.
    void DeleteFile() const;
    // Puts "C:" (and a '\' when needed) in front of a path without drive; false for an empty path.
    bool AddDefaultDrive();
    // Replaces the root this path begins with by another; false, unchanged, when it does not begin with it or
    // either root is neither an absolute drive path nor a path that begins with a separator. The root's text
    // further in (a folder below it named as it is) stays.
    bool ReplaceRoot(const CString& sourceRoot, const CString& targetRoot);
    // The drive followed by '\', the folder part (normalised) and the file name with its extension.
    void Split(CString& drive, CString& folder, CString& fileName) const;

    // Turns 8.3 short names into the long names found on disk.
    void MakeLongPath();
    // The same from another path, with the file name expected at its end.
    void SetLongPath(const CString& path, const CString& fileName);
};
}  // namespace ZQ
