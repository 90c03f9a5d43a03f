#pragma once
// Folders on disk: creation, listing and deletion, temporary names, and the system's and the maker's data
// folders.
#include "generation/Generation.h"

#include <vector>

#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"
#include "shared/QVPath.h"

namespace ZQ {
// The maker's data folder and the version of its sub-folder.
constexpr LPCSTR kMakerFolderName = "Norvane";
constexpr int kDataVersionMajor = 6;
constexpr int kDataVersionMinor = 1;

// Bits a folder lookup ORs into its status word.
enum EFolderStatus : DWORD {
    eFolderShellTooShort = 0x02,       // the shell gave a folder of at most one character
    eFolderShellFailed = 0x04,         // the shell call failed
    eFolderCreated = 0x08,             // the folder was missing and was created
    eFolderCreateFailed = 0x10,        // the folder was missing and creating it failed
    eVersionFolderMissing = 0x20,      // the version folder was missing
    eVersionFolderCreateFailed = 0x40, // creating the version folder failed
    eDataFolderMissing = 0x80,         // the data folder was missing, so the version folder was not made
};

// Creates a folder with all its parents; true when it exists afterwards, else the last error tells why.
bool qvCreateFolder(const CString& path);
// Creates the folders of a path one component at a time; components with a ':' and names with a '.' and more
// than four characters (file names) are not created. True when every needed folder exists.
bool qvCreateFolderTree(const CString& path);
// What a listing left out, and why: a folder it could not list (so none of its files, nor with recursion its
// subfolders), or an entry whose name the system's paths cannot spell (qvWhyNameNotSpelled: a backslash, which
// they read as a separator, a double quote or white space at the end, which they drop): such a name would lead to
// another file, so a file so named is not listed, and a folder so named not entered.
struct UnlistedEntry {
    CString folder;  // the folder listed, with a trailing backslash
    CString name;    // the entry in it, as the host spells it; empty when the folder itself could not be listed
    CString why;
    bool bFolder = false;  // the entry is a folder that was not entered
};

// Every file matching the pattern, normalised; with recursion those of all subfolders come first, depth first,
// each folder listed once however many links lead to it, at any depth the host reaches. What the listing leaves
// out is added to pUnlisted, in the order of the walk; a pattern whose folder does not exist leaves out nothing.
std::vector<QVPath> EnumerateFiles(const CString& pattern, bool bRecurse,
                                   std::vector<UnlistedEntry>* pUnlisted = nullptr);
// The full path of the n-th entry (from 1, "." and ".." not counted) matching folder + pattern; empty when
// there is none.
CString qvFindNthFile(const CString& folder, const CString& pattern, int n);
// The number of subfolders listed by folder + "\*.*".
int qvCountSubfolders(const CString& folder);
// Removes every file of the folder that matches the pattern; a failure raises CFileException*.
void qvDeleteFiles(const CString& folder, const CString& pattern);
// Deletes a folder with its subfolders and its files of the extension pattern; false at the first failure.
bool qvDeleteFolderTree(const CString& folder, const CString& extensionPattern);

// The system's temporary folder, with a trailing backslash.
CString qvGetTempFolder();
// A unique name in the temporary folder: "zqk", a new GUID and the extension (".tmp" when none is given);
// with bCreate the empty file is made (a failure to make it is not reported).
CString qvGetTempFileName(LPCSTR lpszExtension = nullptr, bool bCreate = false);
CString qvCreateTempFile(LPCSTR lpszExtension = nullptr);

// The maker's folder in the common application-data folder; status bits 2, 4, 8, 16.
CString qvGetCommonDataFolder(bool bCreate, DWORD* pStatus = nullptr);
// Its version sub-folder ("%s\%d.%d" with 6 and 1); status bits 0x20, 0x40, 0x80 added to the above.
CString qvGetVersionDataFolder(bool bCreate, DWORD* pStatus = nullptr);
// The maker's folder in the user's application-data folder; empty when neither the shell nor the user name
// gives one.
CString qvGetUserDataFolder(bool bCreate);
// The user data folder followed by "\Models\Debug\"; empty when there is no user data folder.
CString qvGetDebugModelFolder(bool bCreate);
// The user's documents folder without a trailing separator; empty when the shell gives none; bits 2, 4, 8, 16.
CString qvGetDocumentsFolder(bool bCreate, DWORD* pStatus = nullptr);
// The common program-files folder without a trailing separator; bits 2, 4.
CString qvGetCommonFilesFolder(DWORD* pStatus = nullptr);
}  // namespace ZQ
