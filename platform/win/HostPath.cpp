/*
 * Paths are translated here between the system's form, with drives and backslashes, and the
 * host's. Each drive letter stands for a host folder, and both directions of the translation ask
 * the same function for it, so they agree. A typed path goes further: its form is decided, it is
 * made absolute, its ".." steps are resolved through the file system, and each name is then judged
 * for whether the system's form can express it. The result carries either the path or what is
 * needed to word a refusal.
 */
#include "platform/win/HostPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <vector>

namespace platform {
namespace {
// What the system's strings take for white space.
constexpr const char* kWhiteSpace = " \t\n\v\f\r";

bool HasDrive(const std::string& p)
{
    return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

// The root keeps its only slash.
std::string StripTrailingSlash(std::string s)
{
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

// Whether the system's form would read the name otherwise than the host: a separator inside it, or a drive.
bool IsReadOtherwise(const std::string& name, bool bFirst)
{
    return name.find('\\') != std::string::npos || (bFirst && HasDrive(name) && name.size() == 2);
}

// Whether the host's reading of a text names an entry that the system's reading would not: then the text is the
// host's path, and the system's reading of it would lead to another file.
bool NamesAHostEntry(const std::string& text)
{
    // The first name that the two forms would read differently decides for the whole text. In
    // "dir/a\b/c" that is "a\b", so the question is whether "dir/a\b" exists.
    for (std::size_t nStart = 0; nStart < text.size();) {
        const std::size_t nEnd = std::min(text.find('/', nStart), text.size());
        if (IsReadOtherwise(text.substr(nStart, nEnd - nStart), nStart == 0)) {
            struct stat st {};
            // lstat does not follow a link, so a dangling link of that name still counts as an
            // entry.
            return ::lstat(text.substr(0, nEnd).c_str(), &st) == 0;
        }
        nStart = nEnd + 1;
    }
    return false;
}
}  // namespace

// The environment is read on each call. ZQ_DRIVE_D set to "/data/" gives "/data"; unset or empty,
// D gives "/mnt/d" and C gives the root.
std::string DriveFolder(char drive)
{
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
    std::string var = std::string("ZQ_DRIVE_") + upper;
    if (const char* v = std::getenv(var.c_str()); v && *v)
        return StripTrailingSlash(v);
    if (upper == 'C')
        return "/";
    return std::string("/mnt/") + static_cast<char>(std::tolower(static_cast<unsigned char>(upper)));
}

// A path without a drive only has its separators turned and stays relative if it was. With the
// default folders "D:\a\b" becomes "/mnt/d/a/b". "C:tmp" and "C:\tmp" both become "/tmp", since a
// drive without a separator is taken from the drive's folder.
std::string ToHostPath(const std::string& systemPath)
{
    std::string rest = systemPath;
    std::string prefix;
    if (HasDrive(rest)) {
        prefix = DriveFolder(rest[0]);
        rest = rest.substr(2);
    }
    std::replace(rest.begin(), rest.end(), '\\', '/');
    if (prefix.empty())
        return rest;
    if (rest.empty())
        return prefix;
    // Joining to the root as to other folders would double the slash.
    if (prefix == "/")
        return rest[0] == '/' ? rest : "/" + rest;
    return rest[0] == '/' ? prefix + rest : prefix + "/" + rest;
}

// The drive with the longest matching folder wins, and the earlier letter on a tie. With the
// default folders "/mnt/d/x" lies under both C ("/") and D ("/mnt/d") and becomes "D:\x". An
// absolute path under no drive's folder only has its separators turned.
std::string FromHostPath(const std::string& hostPath)
{
    std::string result = hostPath;
    if (!result.empty() && result[0] == '/') {
        char bestDrive = 0;
        size_t bestLen = 0;
        for (char d = 'A'; d <= 'Z'; ++d) {
            std::string folder = DriveFolder(d);
            // The character after the folder must be a slash, or "/mnt/data" would count as lying
            // under "/mnt/d".
            bool under = folder == "/" || result == folder ||
                         (result.compare(0, folder.size(), folder) == 0 && result[folder.size()] == '/');
            if (under && (bestDrive == 0 || folder.size() > bestLen)) {
                bestDrive = d;
                bestLen = folder.size();
            }
        }
        if (bestDrive) {
            // For a drive at the root the path's leading slash has to stay as the separator after
            // the colon. A path that is the drive's folder itself leaves nothing, and becomes
            // "D:\" rather than "D:".
            std::string rest = bestLen == 1 ? result : result.substr(bestLen);
            if (rest.empty())
                rest = "/";
            result = std::string(1, bestDrive) + ":" + rest;
        }
    }
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

// Null means that the name can be used. The first reason found is the one given, and white space
// at the end matters only in the last name of a path.
const char* WhyNoSystemName(const std::string& hostName, bool bLastName)
{
    if (hostName.find('\\') != std::string::npos)
        return kBackslashInName;
    if (hostName.find('"') != std::string::npos)
        return kQuoteInName;
    if (bLastName && !hostName.empty() && std::strchr(kWhiteSpace, hostName.back()))
        return kWhiteSpaceAtEnd;
    return nullptr;
}

// Cutting "name/.." out of the text would be wrong when the name is a link: if "/a/link" leads to
// "/data/dir", then "/a/link/../x" is "/data/x", not "/a/x". A path without ".." is handed back as
// it is, without asking the file system. On failure rPath names the folder that could not be
// reached and the answer is its errno.
int TakeParentSteps(const std::string& hostPath, std::string& rPath)
{
    std::vector<std::string> names;
    for (std::size_t nStart = 0; nStart <= hostPath.size();) {
        const std::size_t nEnd = std::min(hostPath.find('/', nStart), hostPath.size());
        if (nEnd > nStart)
            names.push_back(hostPath.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    rPath = hostPath;
    if (std::find(names.begin(), names.end(), "..") == names.end())
        return 0;
    std::string taken = hostPath.starts_with('/') ? "/" : "";
    for (const std::string& name : names) {
        if (name != "..") {
            taken += (taken.empty() || taken.ends_with('/') ? "" : "/") + name;
            continue;
        }
        // The host's answer for the folder so far, links followed; its parent is where ".." leads.
        const std::string folder = taken.empty() ? std::string(".") : taken;
        // Given a null buffer, realpath allocates the result, which is why it is released with
        // free.
        const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr), &std::free);
        struct stat st {};
        // A file before ".." resolves without an error, so it has to be turned into ENOTDIR here.
        const int nError = !real || ::stat(real.get(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
        if (nError != 0) {
            rPath = folder;
            return nError;
        }
        taken = real.get();
        const std::size_t nSlash = taken.rfind('/');
        // The parent of "/data" is the root, and so is the root's own parent; cutting at position
        // 0 would leave an empty path for both.
        taken = nSlash == 0 ? std::string("/") : taken.substr(0, nSlash);
    }
    // A slash at the end asks for a folder, so it is carried over from the original path.
    if (hostPath.ends_with('/') && !taken.ends_with('/'))
        taken += '/';
    rPath = taken;
    return 0;
}

TypedName ReadTypedName(const std::string& text)
{
    TypedName result;
    std::string host = text;
    const bool bDrivePath = HasDrive(text) && text.size() > 2 && (text[2] == '\\' || text[2] == '/');
    // A backslash, or a drive followed by a separator, marks the system's form, unless the host
    // already has an entry by the literal name. "C:\tmp\x" thus becomes "/tmp/x" only when no
    // entry is called exactly that; "a:b" is taken as a host name.
    if ((text.find('\\') != std::string::npos || bDrivePath) && !NamesAHostEntry(text)) {
        host = ToHostPath(text);
        // A network path's two separators are the host's root.
        while (host.starts_with("//"))
            host.erase(0, 1);
    }
    if (host.empty() || host[0] != '/') {
        const std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
        // The path is left empty here, and WhyTypedNameRefused recognises this failure by that.
        if (!folder) {
            result.nError = errno;
            return result;
        }
        host = std::string(folder.get()) + "/" + host;
    }
    result.nError = TakeParentSteps(host, result.path);
    if (result.nError != 0)
        return result;
    // Judged only after the ".." steps are taken, because following links can bring in names that
    // were not typed.
    return JudgeReachedPath(result.path);
}

TypedName JudgeReachedPath(const std::string& hostPath)
{
    TypedName result;
    result.path = hostPath;
    // Stops at the first name with a reason against it. For "/a/b\c/d" that is "b\c", and folder
    // becomes "/a/b\c"; when the last name is at fault, folder stays empty.
    for (std::size_t nStart = 0; nStart < result.path.size() && !result.pszWhy;) {
        const std::size_t nEnd = std::min(result.path.find('/', nStart), result.path.size());
        result.pszWhy = WhyNoSystemName(result.path.substr(nStart, nEnd - nStart), nEnd == result.path.size());
        if (result.pszWhy && nEnd != result.path.size())
            result.folder = result.path.substr(0, nEnd);
        nStart = nEnd + 1;
    }
    return result;
}

// An empty answer means that the name is accepted. bSystemForm only changes how the folders in the
// message are spelled, not the verdict.
std::string WhyTypedNameRefused(const TypedName& typed, bool bSystemForm)
{
    const auto shown = [&](const std::string& path) { return bSystemForm ? FromHostPath(path) : path; };
    if (typed.pszWhy)
        return typed.folder.empty() ? std::string(typed.pszWhy)
                                    : "the folder " + shown(typed.folder) + " on its path: " + typed.pszWhy;
    if (typed.nError == 0)
        return std::string();
    if (typed.path.empty())
        return std::string("the current folder cannot be named: ") + std::strerror(typed.nError);
    return "the folder " + shown(typed.path) + " before \"..\" cannot be reached: " +
           std::strerror(typed.nError);
}
}  // namespace platform
