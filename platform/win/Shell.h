#pragma once
// The shell's folders and its "open" verb.
//
// Special folders map to the host's XDG locations; each has an environment override, which decides even
// when it is empty (then the shell has no such folder):
//   CSIDL_COMMON_APPDATA        ZQ_COMMON_APPDATA, else the first folder of XDG_DATA_DIRS, else /usr/local/share
//   CSIDL_APPDATA               ZQ_APPDATA, else XDG_DATA_HOME, else ~/.local/share
//   CSIDL_PERSONAL              ZQ_DOCUMENTS, else XDG_DOCUMENTS_DIR, else ~/Documents
//   CSIDL_PROGRAM_FILES_COMMON  ZQ_COMMON_FILES, else /usr/local/lib
// The temporary folder is GetTempPathA's (FileApi.h).
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/win/FileApi.h"
#include "platform/win/WinError.h"

#define CSIDL_PERSONAL 0x0005
#define CSIDL_APPDATA 0x001a
#define CSIDL_COMMON_APPDATA 0x0023
#define CSIDL_PROGRAM_FILES_COMMON 0x002b
#define CSIDL_FLAG_CREATE 0x8000

#define SHGFP_TYPE_CURRENT 0
#define SHGFP_TYPE_DEFAULT 1

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5

// Shell-execute answers of 32 or less are errors.
#define SE_ERR_FNF 2
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_NOASSOC 31

// The folder in the system's form without a trailing separator into pszPath (MAX_PATH characters): S_OK;
// S_FALSE when it does not exist (the path is still given); E_FAIL when the shell has no such folder or it
// could not be created (CSIDL_FLAG_CREATE in nFolder creates it with its parents); E_INVALIDARG for an
// unknown CSIDL.
HRESULT SHGetFolderPathA(HWND hwnd, int nFolder, HANDLE hToken, DWORD dwFlags, LPSTR pszPath);
#define SHGetFolderPath SHGetFolderPathA
// TRUE when the folder is known (created first when fCreate is set), whether or not it exists.
BOOL SHGetSpecialFolderPathA(HWND hwnd, LPSTR pszPath, int csidl, BOOL fCreate);
#define SHGetSpecialFolderPath SHGetSpecialFolderPathA
// Creates a folder with its missing parents: ERROR_SUCCESS; ERROR_ALREADY_EXISTS when the folder exists;
// ERROR_FILE_EXISTS when a file is in the way; ERROR_BAD_PATHNAME for a relative path; else the error met.
int SHCreateDirectoryExA(HWND hwnd, LPCSTR pszPath, const SECURITY_ATTRIBUTES* psa);
#define SHCreateDirectoryEx SHCreateDirectoryExA

// The "open" verb (or a null verb) hands the file, in the host's form, or a web address as it stands, to the
// opener program as its one argument: the environment variable ZQ_SHELL_OPEN, else "xdg-open". The program is
// started directly with an argument vector, so no shell ever parses the text. Answers a value above 32 when
// the opener started; SE_ERR_FNF when it could not be started; SE_ERR_NOASSOC when ZQ_SHELL_OPEN is set but
// empty (no opener), and for another verb or for parameters, which no caller passes.
HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                        INT nShowCmd);
#define ShellExecute ShellExecuteA

namespace platform {
// Starts a program (a host path, or a name looked up in PATH) with an argument vector, no shell parsing any text,
// in its own working folder when one is given (the calling process keeps its current folder). Answers 0 or the
// errno of the failed start, a missing folder included. With pPid the caller collects the child's exit status;
// without, it is collected in the background so that no zombie is left.
int StartProcess(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                 pid_t* pPid = nullptr);
}  // namespace platform
