#include "platform/win/HostPath.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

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
}  // namespace platform
