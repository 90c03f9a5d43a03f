#pragma once
// Lists the entries of a folder that match a name pattern, as the system matches them: letters in either
// case, '*' for any run of characters, '?' for one, "*.*" for every name (with or without a dot), and a
// trailing '.' for names without an extension. A folder other than a drive's root lists "." and "..".
//
// Protocol: FindFile, then FindNextFile before each entry is read; FindNextFile answers FALSE when the entry
// it moved to is the last one (that entry is still valid).
#include <string>
#include <vector>

#include "platform/afx/CFile.h"

class CFileFind : public CObject {
    DECLARE_DYNAMIC(CFileFind)
public:
    CFileFind() = default;

    // pstrName: a pattern of the system's form; null means "*.*" in the current folder. FALSE when nothing
    // matches.
    BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
    BOOL FindNextFile();
    void Close();

    // The entry moved to last; reading one before the first FindNextFile throws CNotSupportedException*.
    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const;
    ULONGLONG GetLength() const;
    BOOL GetLastWriteTime(CTime& refTime) const;
    BOOL IsDirectory() const;
    BOOL IsDots() const;
    BOOL IsReadOnly() const;
    BOOL IsHidden() const;

    // The searched folder with a trailing backslash.
    CString GetRoot() const { return m_strRoot; }

    // Whether a name matches a pattern by the rules above.
    static bool MatchesPattern(const std::string& pattern, const std::string& name);

private:
    struct Entry {
        std::string name;
        CFileStatus status;
    };
    const Entry& Current() const;

    std::vector<Entry> m_entries;
    int m_nCurrent = -1;
    CString m_strRoot;
};
