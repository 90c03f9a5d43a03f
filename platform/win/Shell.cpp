/*
 * Answers folder queries from environment variables with fallbacks, creates folders, and starts
 * programs without a shell. Lookups and creation work on host paths, converted to or from the
 * system's form at the edges. SHGetSpecialFolderPathA is a thin layer over SHGetFolderPathA, and
 * ShellExecuteA chooses an opener and a target, then leaves the start to StartProcess and
 * translates its errno.
 */
#include "platform/win/Shell.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>

#include "platform/win/HostPath.h"

// Handed to posix_spawnp so that the child inherits this process's environment.
extern char** environ;

namespace {
// Keeps unset (no value) apart from set but empty (an empty text); the overrides in HostFolder
// depend on the difference.
std::optional<std::string> FromEnv(const char* var)
{
    if (const char* v = std::getenv(var))
        return std::string(v);
    return std::nullopt;
}

// Here an empty candidate counts as missing, unlike an override, and the next one is tried.
std::string FirstNonEmpty(std::initializer_list<std::optional<std::string>> candidates)
{
    for (const auto& c : candidates) {
        if (c && !c->empty())
            return *c;
    }
    return {};
}

// An empty HOME counts as none; otherwise "/Documents" would name a folder in the root.
std::optional<std::string> UnderHome(const char* rest)
{
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return std::nullopt;
    return std::string(home) + rest;
}

// The host folder of a special folder; empty when there is none. A set override decides, even when empty.
std::string HostFolder(int csidl)
{
    switch (csidl) {
    case CSIDL_COMMON_APPDATA: {
        if (auto v = FromEnv("ZQ_COMMON_APPDATA"))
            return *v;
        auto dirs = FromEnv("XDG_DATA_DIRS");
        // "/a:/b" gives "/a". Without a colon find answers npos and the whole text is taken; ":/b"
        // gives an empty text, so the fallback is used.
        return FirstNonEmpty({dirs ? std::optional(dirs->substr(0, dirs->find(':'))) : std::nullopt,
                              std::string("/usr/local/share")});
    }
    case CSIDL_APPDATA:
        if (auto v = FromEnv("ZQ_APPDATA"))
            return *v;
        return FirstNonEmpty({FromEnv("XDG_DATA_HOME"), UnderHome("/.local/share")});
    case CSIDL_PERSONAL:
        if (auto v = FromEnv("ZQ_DOCUMENTS"))
            return *v;
        return FirstNonEmpty({FromEnv("XDG_DOCUMENTS_DIR"), UnderHome("/Documents")});
    case CSIDL_PROGRAM_FILES_COMMON:
        if (auto v = FromEnv("ZQ_COMMON_FILES"))
            return *v;
        return "/usr/local/lib";
    default:
        return {};
    }
}

// Must list the same values as the cases of HostFolder: it separates an unknown number
// (E_INVALIDARG) from a known folder without a location (E_FAIL).
bool IsKnownFolder(int csidl)
{
    return csidl == CSIDL_COMMON_APPDATA || csidl == CSIDL_APPDATA || csidl == CSIDL_PERSONAL ||
           csidl == CSIDL_PROGRAM_FILES_COMMON;
}

// stat follows links, so a link to a folder counts as one; any failure of stat counts as no
// folder.
bool IsFolder(const std::string& hostPath)
{
    struct stat st{};
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsWebAddress(const std::string& text)
{
    auto colon = text.find(':');
    return colon != std::string::npos && colon > 1 &&
           (text.compare(colon, 3, "://") == 0 || text.compare(0, colon, "mailto") == 0);
}
}  // namespace

HRESULT SHGetFolderPathA(HWND, int nFolder, HANDLE, DWORD, LPSTR pszPath)
{
    // The create flag travels in the same number: 0x801a is CSIDL_APPDATA with CSIDL_FLAG_CREATE.
    const int csidl = nFolder & ~CSIDL_FLAG_CREATE;
    // Emptied first, so that every failure below leaves an empty text and not old contents.
    if (pszPath)
        *pszPath = '\0';
    if (!pszPath || !IsKnownFolder(csidl))
        return E_INVALIDARG;
    const std::string host = HostFolder(csidl);
    if (host.empty())
        return E_FAIL;
    std::string folder = platform::FromHostPath(host);
    // A root such as "C:\" has three characters and keeps its separator, while "C:\a\" becomes
    // "C:\a".
    while (folder.size() > 3 && folder.back() == '\\')
        folder.pop_back();
    // The extra one is the terminating zero. Checked before creating, so no folder is made whose
    // path could not be given back.
    if (folder.size() + 1 > MAX_PATH)
        return E_FAIL;
    if ((nFolder & CSIDL_FLAG_CREATE) && platform::CreateHostFolders(host) != 0)
        return E_FAIL;
    std::memcpy(pszPath, folder.c_str(), folder.size() + 1);
    return IsFolder(host) ? S_OK : S_FALSE;
}

BOOL SHGetSpecialFolderPathA(HWND hwnd, LPSTR pszPath, int csidl, BOOL fCreate)
{
    // SUCCEEDED also holds for S_FALSE, so a folder that does not exist yet still answers TRUE.
    return SUCCEEDED(SHGetFolderPathA(hwnd, csidl | (fCreate ? CSIDL_FLAG_CREATE : 0), nullptr, SHGFP_TYPE_CURRENT,
                                      pszPath));
}

int SHCreateDirectoryExA(HWND, LPCSTR pszPath, const SECURITY_ATTRIBUTES*)
{
    if (!pszPath || !*pszPath)
        return ERROR_BAD_PATHNAME;
    std::string path = pszPath;
    bool bAbsolute = path[0] == '\\' || path[0] == '/' || (path.size() >= 3 && path[1] == ':');
    if (!bAbsolute)
        return ERROR_BAD_PATHNAME;
    // No buffer holds the path: the host's own limit (ERROR_FILENAME_EXCED_RANGE) is the only one.
    std::string host = platform::ToHostPath(path);
    if (IsFolder(host))
        return ERROR_ALREADY_EXISTS;
    int err = platform::CreateHostFolders(host);
    if (err == EEXIST)
        return ERROR_FILE_EXISTS;
    return err == 0 ? ERROR_SUCCESS : static_cast<int>(platform::ErrorFromErrno(err));
}

HINSTANCE ShellExecuteA(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory, INT)
{
    // The result is a number in the shape of a handle and must not be used as one.
    auto answer = [](INT_PTR code) { return reinterpret_cast<HINSTANCE>(code); };
    if ((lpOperation && std::strcmp(lpOperation, "open") != 0) || (lpParameters && *lpParameters))
        return answer(SE_ERR_NOASSOC);
    if (!lpFile || !*lpFile)
        return answer(SE_ERR_FNF);
    // A set ZQ_SHELL_OPEN decides, even when empty: then no program opens anything, as on a system without one.
    const char* opener = std::getenv("ZQ_SHELL_OPEN");
    if (opener && !*opener)
        return answer(SE_ERR_NOASSOC);
    std::string program = opener ? opener : "xdg-open";
    std::string target = IsWebAddress(lpFile) ? std::string(lpFile) : platform::ToHostPath(lpFile);
    const std::string folder = lpDirectory && *lpDirectory ? platform::ToHostPath(lpDirectory) : std::string();
    const int err = platform::StartProcess(program, {target}, folder);
    if (err != 0) {
        SetLastError(platform::ErrorFromErrno(err));
        return answer(err == EACCES ? SE_ERR_ACCESSDENIED : SE_ERR_FNF);
    }
    // Any value above 32 means success. It says that the opener started, not that it managed to
    // open the target.
    return answer(42);
}

namespace platform {
int StartProcess(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                 pid_t* pPid)
{
    std::vector<std::string> texts;
    texts.reserve(args.size() + 1);
    texts.push_back(program);
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Pointers are taken only once texts is complete, since growing the vector could move the
    // strings. It must stay unchanged until the spawn has returned.
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The change of folder happens in the child alone.
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0)
        return err;
    // From here the caller owes the waitpid for this child.
    if (pPid) {
        *pPid = pid;
        return 0;
    }
    // The program runs on its own; its exit status is collected so that it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        // A signal may interrupt the wait, which is then repeated; any other failure ends the
        // loop.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return 0;
}
}  // namespace platform
