#include "platform/win/HostPath.h"

#include <sys/stat.h>

#include <cstdlib>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <vector>

namespace platform {
namespace {
bool HasDrive(const std::string& p)
{
    return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}
std::string StripTrailingSlash(std::string s)
{
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}
}  // namespace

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
    if (prefix == "/")
        return rest[0] == '/' ? rest : "/" + rest;
    return rest[0] == '/' ? prefix + rest : prefix + "/" + rest;
}

std::string FromHostPath(const std::string& hostPath)
{
    std::string result = hostPath;
    if (!result.empty() && result[0] == '/') {
        char bestDrive = 0;
        size_t bestLen = 0;
        for (char d = 'A'; d <= 'Z'; ++d) {
            std::string folder = DriveFolder(d);
            bool under = folder == "/" || result == folder ||
                         (result.compare(0, folder.size(), folder) == 0 && result[folder.size()] == '/');
            if (under && (bestDrive == 0 || folder.size() > bestLen)) {
                bestDrive = d;
                bestLen = folder.size();
            }
        }
        if (bestDrive) {
            std::string rest = bestLen == 1 ? result : result.substr(bestLen);
            if (rest.empty())
                rest = "/";
            result = std::string(1, bestDrive) + ":" + rest;
        }
    }
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

const char* WhyNoSystemName(const std::string& hostName)
{
    return hostName.find('\\') != std::string::npos ? kBackslashInName : nullptr;
}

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
        const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr), &std::free);
        struct stat st {};
        const int nError = !real || ::stat(real.get(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
        if (nError != 0) {
            rPath = folder;
            return nError;
        }
        taken = real.get();
        const std::size_t nSlash = taken.rfind('/');
        taken = nSlash == 0 ? std::string("/") : taken.substr(0, nSlash);
    }
    if (hostPath.ends_with('/') && !taken.ends_with('/'))
        taken += '/';
    rPath = taken;
    return 0;
}
}  // namespace platform
