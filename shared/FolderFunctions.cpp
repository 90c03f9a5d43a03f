#include "generation/Generation.h"

#include "shared/FolderFunctions.h"

#include <random>
#include <set>
#include <utility>

#include "platform/afx/CFile.h"
#include "platform/afx/CFileFind.h"
#include "platform/win/ChangeNotification.h"
#include "platform/win/FileApi.h"
#include "platform/win/FileIdentity.h"
#include "platform/win/Shell.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WinError.h"
#include "shared/PathFunctions.h"
#include "shared/SystemTexts.h"

namespace ZQ {
namespace {
constexpr LPCSTR kTempPrefix = "zqk";
constexpr LPCSTR kTempExtension = ".tmp";
constexpr LPCSTR kCommonDataFallback = "C:\\Documents and Settings\\All Users\\Application Data\\";
constexpr LPCSTR kUserDataFallbackRoot = "C:\\Documents and Settings\\";
constexpr LPCSTR kUserDataFallbackLeaf = "\\Application Data\\";
constexpr LPCSTR kCommonFilesFallback = "C:\\Program Files\\Common Files";
constexpr LPCSTR kDebugModelFolder = "\\Models\\Debug";
constexpr DWORD kUserNameLength = 50;
constexpr DWORD kFolderRemovalWaitMs = 4000;
// Framework open flags of the empty temporary file: create, read and write.
constexpr UINT kTempFileOpenFlags = CFile::modeCreate | CFile::modeReadWrite;

bool FolderExists(const CString& path)
{
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void AddStatus(DWORD* pStatus, DWORD bits)
{
    if (pStatus)
        *pStatus |= bits;
}

void RemoveTrailingSeparator(CString& folder)
{
    int last = folder.GetLength() - 1;
    if (last >= 0 && (folder[last] == '\\' || folder[last] == '/'))
        folder.Delete(last);
}

// A special folder from the shell; empty with bit 4 when the call fails, bit 2 when it gives at most one
// character.
CString ShellFolder(int csidl, DWORD* pStatus)
{
    char buffer[kPathBufferLength] = {};
    if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer))) {
        AddStatus(pStatus, eFolderShellFailed);
        return CString();
    }
    CString folder = buffer;
    if (folder.GetLength() <= 1) {
        AddStatus(pStatus, eFolderShellTooShort);
        return CString();
    }
    return folder;
}

void CreateWhenMissing(const CString& folder, DWORD* pStatus)
{
    if (!FolderExists(folder))
        AddStatus(pStatus, qvCreateFolderTree(folder) ? eFolderCreated : eFolderCreateFailed);
}

CString NewGuidText()
{
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const unsigned long long high = random();
    const unsigned long long low = random();
    CString text;
    text.Format("%08llX-%04llX-4%03llX-%04llX-%012llX", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFF,
                0x8000 | ((low >> 48) & 0x3FFF), low & 0xFFFFFFFFFFFFULL);
    return text;
}

// The entries of a listing that are not "." or "..", in listing order. Answers ERROR_SUCCESS, also when nothing
// matches or the folder does not exist, else the error that kept the folder from being listed.
template <class Visit>
DWORD ForEachEntry(const CString& pattern, Visit visit)
{
    CFileFind finder;
    SetLastError(ERROR_SUCCESS);
    BOOL bMore = finder.FindFile(pattern);
    if (!bMore) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ERROR_SUCCESS : error;
    }
    while (bMore) {
        bMore = finder.FindNextFile();
        if (!qvIsDots(finder))
            visit(finder);
    }
    return ERROR_SUCCESS;
}

// The folder a pattern lists: its text before the last separator (the current folder when it has none).
CString FolderOf(const CString& pattern)
{
    const CString folder = qvGetFolder(pattern);
    return folder.IsEmpty() ? CString(".") : folder;
}

struct Walk {
    std::set<platform::FileIdentity> entered;  // the folders listed so far, by identity
    std::vector<QVPath> files;
    std::vector<UnlistedEntry>* pUnlisted;

    void LeaveOut(const CString& folder, const CString& name, const CString& why, bool bFolder = false) const
    {
        if (pUnlisted)
            pUnlisted->push_back({folder, name, why, bFolder});
    }
    // False, with the folder left out, when the listing failed.
    bool Listed(const CString& folder, DWORD error) const
    {
        if (error == ERROR_SUCCESS)
            return true;
        SetLastError(error);
        LeaveOut(folder, CString(), qvGetLastErrorText());
        return false;
    }
};

// Why the kind of an entry cannot be read (a path longer than the host takes, a folder that may be read but not
// searched): it may be a folder or a file. Empty when it can, and for a link to nothing, which is no file.
CString UnreadableKind(const CFileFind& entry)
{
    if (GetFileAttributesA(entry.GetFilePath()) != INVALID_FILE_ATTRIBUTES)
        return CString();
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? CString() : qvGetLastErrorText();
}

// Paths are joined as texts: a walk reaches any depth the host allows, beyond any buffer of the path calls. A
// folder reached again (through a link to it or to one above it) is not listed again: the walk would never end,
// and its files would be listed twice.
void ListFiles(const CString& pattern, bool bRecurse, Walk& walk)
{
    const CString folder = FolderOf(pattern) + "\\";
    if (bRecurse) {
        const CString fileName = qvGetFileName(pattern);
        const DWORD error = ForEachEntry(folder + "*.*", [&](const CFileFind& entry) {
            if (!entry.IsDirectory()) {
                // The files the pattern matches are looked at below.
                if (const CString why = UnreadableKind(entry);
                    !why.IsEmpty() && !CFileFind::MatchesPattern(fileName.GetString(), entry.GetFileName().GetString()))
                    walk.LeaveOut(folder, entry.GetFileName(), why);
                return;
            }
            // The paths below a folder the system cannot spell would lead elsewhere: its own name is the last.
            if (const CString why = qvWhyNameNotSpelled(entry.GetFileName(), false); !why.IsEmpty()) {
                walk.LeaveOut(folder, entry.GetFileName(), why, true);
                return;
            }
            const auto identity = platform::GetFileIdentity(entry.GetFilePath().GetString());
            if (identity && walk.entered.insert(*identity).second)
                ListFiles(entry.GetFilePath() + "\\" + fileName, true, walk);
        });
        if (!walk.Listed(folder, error))
            return;
    }
    const DWORD error = ForEachEntry(pattern, [&](const CFileFind& entry) {
        if (entry.IsDirectory())
            return;
        if (const CString why = qvWhyNameNotSpelled(entry.GetFileName(), true); !why.IsEmpty())
            walk.LeaveOut(folder, entry.GetFileName(), why);
        else if (const CString why = UnreadableKind(entry); !why.IsEmpty())
            walk.LeaveOut(folder, entry.GetFileName(), why);
        else
            walk.files.emplace_back(entry.GetFilePath());
    });
    walk.Listed(folder, error);
}
}  // namespace

bool qvCreateFolder(const CString& path)
{
    int result = SHCreateDirectoryExA(nullptr, path, nullptr);
    if (result == ERROR_SUCCESS)
        return true;
    if ((result == ERROR_FILE_EXISTS || result == ERROR_ALREADY_EXISTS) && FolderExists(path))
        return true;
    SetLastError(static_cast<DWORD>(result));
    return false;
}

bool qvCreateFolderTree(const CString& path)
{
    CString text = path;
    qvToBackslashes(text);
    CFileStatus status;
    if (CFile::GetStatus(text, status))
        return true;
    CString soFar;
    int count = 0;
    for (CString rest = text; !rest.IsEmpty();) {
        if (++count > kMaxPathComponents)
            return false;
        CString component, after;
        qvSplitFirst(rest, component, after);
        soFar += component;
        const bool bFolder = !component.IsEmpty() && component.Find(':') < 0 &&
                             (component.Find('.') < 0 || component.GetLength() <= 4);
        if (bFolder && !FolderExists(soFar) && !CreateDirectoryA(soFar, nullptr) && !FolderExists(soFar))
            return false;
        rest = after;
        if (!rest.IsEmpty())
            soFar += '\\';
    }
    return true;
}

std::vector<QVPath> EnumerateFiles(const CString& pattern, bool bRecurse, std::vector<UnlistedEntry>* pUnlisted)
{
    Walk walk{{}, {}, pUnlisted};
    if (bRecurse) {
        if (const auto folder = platform::GetFileIdentity(FolderOf(pattern).GetString()))
            walk.entered.insert(*folder);
    }
    ListFiles(pattern, bRecurse, walk);
    return std::move(walk.files);
}

CString qvFindNthFile(const CString& folder, const CString& pattern, int n)
{
    CString found;
    if (pattern.IsEmpty() || n < 1)
        return found;
    int count = 0;
    ForEachEntry(folder + pattern, [&](const CFileFind& entry) {
        if (++count == n)
            found = entry.GetFilePath();
    });
    return found;
}

int qvCountSubfolders(const CString& folder)
{
    int count = 0;
    ForEachEntry(folder + "\\*.*", [&](const CFileFind& entry) { count += entry.IsDirectory() ? 1 : 0; });
    return count;
}

void qvDeleteFiles(const CString& folder, const CString& pattern)
{
    if (folder.IsEmpty() || pattern.IsEmpty())
        return;
    CString base = folder;
    RemoveTrailingSeparator(base);
    std::vector<CString> doomed;
    ForEachEntry(base + "\\" + pattern, [&](const CFileFind& entry) {
        if (!entry.IsDirectory())
            doomed.push_back(entry.GetFilePath());
    });
    for (const CString& file : doomed)
        CFile::Remove(file);
}

bool qvDeleteFolderTree(const CString& folder, const CString& extensionPattern)
{
    std::vector<CString> subfolders;
    ForEachEntry(folder + "\\*.*", [&](const CFileFind& entry) {
        if (entry.IsDirectory())
            subfolders.push_back(entry.GetFilePath());
    });
    for (const CString& subfolder : subfolders) {
        if (!qvDeleteFolderTree(subfolder, extensionPattern))
            return false;
    }
    std::vector<CString> files;
    ForEachEntry(folder + "\\*." + extensionPattern, [&](const CFileFind& entry) {
        if (!entry.IsDirectory())
            files.push_back(entry.GetFilePath());
    });
    for (const CString& file : files) {
        if (!DeleteFileA(file))
            return false;
    }
    if (RemoveDirectoryA(folder))
        return true;
    // Something may still be letting go of the folder: wait for a change of its names, then try once more.
    HANDLE change = FindFirstChangeNotificationA(folder, FALSE, FILE_NOTIFY_CHANGE_DIR_NAME);
    if (change != INVALID_HANDLE_VALUE) {
        WaitForSingleObject(change, kFolderRemovalWaitMs);
        FindCloseChangeNotification(change);
    }
    return RemoveDirectoryA(folder) != FALSE;
}

CString qvGetTempFolder()
{
    char buffer[kPathBufferLength] = {};
    GetTempPathA(kPathBufferLength, buffer);
    return buffer;
}

CString qvGetTempFileName(LPCSTR lpszExtension, bool bCreate)
{
    CString name = qvGetTempFolder() + kTempPrefix + NewGuidText();
    if (!lpszExtension || !*lpszExtension)
        name += kTempExtension;
    else
        name += (*lpszExtension == '.' ? "" : ".") + CString(lpszExtension);
    if (bCreate) {
        CFile file;
        if (file.Open(name, kTempFileOpenFlags))
            file.Close();
    }
    return name;
}

CString qvCreateTempFile(LPCSTR lpszExtension) { return qvGetTempFileName(lpszExtension, true); }

CString qvGetCommonDataFolder(bool bCreate, DWORD* pStatus)
{
    CString folder = ShellFolder(CSIDL_COMMON_APPDATA, pStatus);
    if (folder.IsEmpty()) {
        folder = CString(kCommonDataFallback) + kMakerFolderName;
        if (bCreate)
            qvCreateFolderTree(folder);
    } else {
        RemoveTrailingSeparator(folder);
        folder += CString("\\") + kMakerFolderName;
    }
    if (bCreate)
        CreateWhenMissing(folder, pStatus);
    return folder;
}

CString qvGetVersionDataFolder(bool bCreate, DWORD* pStatus)
{
    CString common = qvGetCommonDataFolder(bCreate, pStatus);
    CString version;
    version.Format("%s\\%d.%d", common, kDataVersionMajor, kDataVersionMinor);
    if (bCreate && !FolderExists(version)) {
        AddStatus(pStatus, eVersionFolderMissing);
        if (!FolderExists(common))
            AddStatus(pStatus, eDataFolderMissing);
        else if (!CreateDirectoryA(version, nullptr))
            AddStatus(pStatus, eVersionFolderCreateFailed);
    }
    return version;
}

CString qvGetUserDataFolder(bool bCreate)
{
    char buffer[kPathBufferLength] = {};
    CString folder;
    if (SHGetSpecialFolderPathA(nullptr, buffer, CSIDL_APPDATA, FALSE) && *buffer) {
        folder = buffer;
        if (folder[folder.GetLength() - 1] != '\\' && folder[folder.GetLength() - 1] != '/')
            folder += '\\';
        folder += kMakerFolderName;
    } else {
        char user[kUserNameLength] = {};
        DWORD size = kUserNameLength;
        if (!GetUserNameA(user, &size))
            return CString();
        folder = CString(kUserDataFallbackRoot) + user + kUserDataFallbackLeaf + kMakerFolderName;
    }
    if (bCreate)
        CreateWhenMissing(folder, nullptr);
    return folder;
}

CString qvGetDebugModelFolder(bool bCreate)
{
    CString user = qvGetUserDataFolder(bCreate);
    if (user.IsEmpty())
        return user;
    CString folder = user + kDebugModelFolder;
    if (bCreate)
        CreateWhenMissing(folder, nullptr);
    return folder + "\\";
}

CString qvGetDocumentsFolder(bool bCreate, DWORD* pStatus)
{
    CString folder = ShellFolder(CSIDL_PERSONAL, pStatus);
    if (folder.IsEmpty())
        return folder;
    RemoveTrailingSeparator(folder);
    if (bCreate)
        CreateWhenMissing(folder, pStatus);
    return folder;
}

CString qvGetCommonFilesFolder(DWORD* pStatus)
{
    CString folder = ShellFolder(CSIDL_PROGRAM_FILES_COMMON, pStatus);
    if (folder.IsEmpty())
        return kCommonFilesFallback;
    RemoveTrailingSeparator(folder);
    return folder;
}
}  // namespace ZQ
