/*
 * Lists the entries of one folder that match a wildcard pattern. FindFile reads the whole folder
 * at once, records the status of each match and sorts the result into m_entries, so later changes
 * on disk do not show. It leaves m_nCurrent at -1; FindNextFile must be called before the
 * accessors, which reach their entry through Current.
 */
#include "platform/afx/CFileFind.h"

#include "platform/win/WinError.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

#include "platform/afx/AfxFileHost.h"

IMPLEMENT_DYNAMIC(CFileFind, CObject)

namespace {
// Folds ASCII letters only; other bytes must match exactly.
char Folded(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// '*' and '?' with backtracking to the last star.
bool Glob(const std::string& pattern, const std::string& name)
{
    // star marks the last '*' and resume the place in the name up to which it has swallowed. For
    // "a*c" and "abcc" the star first takes "b", then "c" matches with one "c" left over, so the
    // star takes "bc" and the last "c" completes the match.
    std::size_t p = 0, n = 0, star = std::string::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Folded(pattern[p]) == Folded(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Stars left over may stand for nothing, so "a*" matches "a".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool IsDotsName(const std::string& name) { return name == "." || name == ".."; }

// Dots first, then by name ignoring case, then by bytes.
bool ListedBefore(const std::string& a, const std::string& b)
{
    if (IsDotsName(a) != IsDotsName(b))
        return IsDotsName(a);
    // Compared as unsigned, so bytes above 127 sort after ASCII even where char is signed.
    const auto lessFolded = [](char x, char y) {
        return static_cast<unsigned char>(Folded(x)) < static_cast<unsigned char>(Folded(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lessFolded))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lessFolded))
        return false;
    // "README" and "Readme" are equal when folded; comparing bytes puts "README" first and keeps
    // the order the same on each search.
    return a < b;
}

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};
}  // namespace

bool CFileFind::MatchesPattern(const std::string& pattern, const std::string& name)
{
    // Glob would insist on a dot, but "*.*" has to match "Makefile" too.
    if (pattern == "*.*")
        return true;
    // A final dot asks for names without an extension: "*." is tried as "*" and matches
    // "Makefile", but not "a.txt".
    if (pattern.size() > 1 && pattern.back() == '.' && name.find('.') == std::string::npos)
        return Glob(pattern.substr(0, pattern.size() - 1), name);
    return Glob(pattern, name);
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD)
{
    Close();
    const std::string spec = pstrName && *pstrName ? pstrName : "*.*";
    const std::size_t sep = spec.find_last_of("\\/");
    std::string folder = sep == std::string::npos ? std::string() : spec.substr(0, sep + 1);
    const std::string pattern = spec.substr(sep == std::string::npos ? 0 : sep + 1);
    if (sep == std::string::npos && spec.size() >= 2 && spec[1] == ':')
        return FALSE;  // a drive-relative pattern ("C:*.txt") has no current folder here
    if (pattern.empty())
        return FALSE;

    std::string hostFolder = platform::AbsoluteHostPath(folder.c_str());
    while (hostFolder.size() > 1 && hostFolder.back() == '/')
        hostFolder.pop_back();
    m_strRoot = platform::SystemPathOf(hostFolder);
    // Ends in a backslash so that GetFilePath can simply append the name.
    if (m_strRoot.Right(1) != "\\")
        m_strRoot += '\\';
    // Three characters with a colon second, as in "C:\", mean a drive's root, whose listing leaves
    // out "." and "..".
    const bool driveRoot = m_strRoot.GetLength() == 3 && m_strRoot[1] == ':';

    const std::unique_ptr<DIR, DirCloser> dir(::opendir(hostFolder.c_str()));
    if (!dir) {
        platform::SetLastErrorFromErrno();
        return FALSE;
    }
    const std::string prefix = hostFolder == "/" ? "/" : hostFolder + "/";
    while (const dirent* d = ::readdir(dir.get())) {
        std::string name = d->d_name;
        if ((driveRoot && IsDotsName(name)) || !MatchesPattern(pattern, name))
            continue;
        Entry e{std::move(name), CFileStatus()};
        platform::HostFileStatus(prefix + e.name, e.status);  // a dangling link keeps an empty status
        m_entries.push_back(std::move(e));
    }
    // readdir promises no order of its own.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return ListedBefore(a.name, b.name); });
    if (m_entries.empty()) {
        Close();
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (m_entries.empty())
        return FALSE;
    // The answer tells whether more entries follow, not whether this one is valid. With two
    // entries the first call moves to 0 and answers TRUE, the second moves to 1 and answers FALSE,
    // so a caller must still handle the entry after FALSE. Further calls stay on the last one.
    if (m_nCurrent + 1 < static_cast<int>(m_entries.size()))
        ++m_nCurrent;
    return m_nCurrent + 1 < static_cast<int>(m_entries.size());
}

void CFileFind::Close()
{
    m_entries.clear();
    m_nCurrent = -1;
    m_strRoot.Empty();
}

const CFileFind::Entry& CFileFind::Current() const
{
    // Reached before the first FindNextFile and after Close or a failed search.
    if (m_nCurrent < 0)
        AfxThrowNotSupportedException();
    return m_entries[static_cast<std::size_t>(m_nCurrent)];
}

CString CFileFind::GetFileName() const { return CString(Current().name.c_str()); }

CString CFileFind::GetFilePath() const { return m_strRoot + GetFileName(); }

CString CFileFind::GetFileTitle() const
{
    const std::string& name = Current().name;
    // Without a dot, npos makes substr return the whole name.
    const std::size_t dot = name.find_last_of('.');
    return CString(name.substr(0, dot).c_str());
}

ULONGLONG CFileFind::GetLength() const { return Current().status.m_size; }

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const
{
    refTime = Current().status.m_mtime;
    return TRUE;
}

BOOL CFileFind::IsDirectory() const { return (Current().status.m_attribute & CFile::directory) != 0; }

BOOL CFileFind::IsDots() const { return IsDirectory() && IsDotsName(Current().name); }

BOOL CFileFind::IsReadOnly() const { return (Current().status.m_attribute & CFile::readOnly) != 0; }

BOOL CFileFind::IsHidden() const { return (Current().status.m_attribute & CFile::hidden) != 0; }
