/*
 * Works on backslash-separated paths purely as text, without looking at the disk. Split cuts a
 * path into a root and its components, Canonical resolves the dots and joins the pieces again, and
 * the exported calls build on these two. Results leave through CopyOut, which holds them to
 * MAX_PATH. No state is kept between calls.
 */
#include "platform/win/PathApi.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/FileApi.h"

namespace {
struct SplitPath {
    std::string root;  // "C:", "C:\", "\\server\share\", "\" or empty
    std::vector<std::string> components;
    bool bTrailing = false;
};

bool HasDrive(const std::string& p)
{
    return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

// "C:\a\\b\" gives the root "C:\", the components "a" and "b", and bTrailing true: doubled
// backslashes leave no empty component.
SplitPath Split(const std::string& path)
{
    SplitPath s;
    size_t pos = 0;
    if (path.compare(0, 2, "\\\\") == 0) {
        // A network root takes the server and the share.
        size_t server = path.find('\\', 2);
        size_t share = server == std::string::npos ? std::string::npos : path.find('\\', server + 1);
        // "\\server\share\x" is cut behind the backslash that follows the share; with no such
        // backslash the whole path is the root.
        pos = share == std::string::npos ? path.size() : share + 1;
        s.root = path.substr(0, pos);
    } else if (HasDrive(path)) {
        // "C:x" keeps the root "C:" without a backslash, so it stays distinct from "C:\x".
        pos = path.size() > 2 && path[2] == '\\' ? 3 : 2;
        s.root = path.substr(0, pos);
    } else if (!path.empty() && path[0] == '\\') {
        pos = 1;
        s.root = "\\";
    }
    std::string component;
    // The loop runs one step past the last character, so that a component with no backslash after
    // it is stored too.
    for (size_t i = pos; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '\\') {
            if (!component.empty())
                s.components.push_back(component);
            component.clear();
        } else {
            component += path[i];
        }
    }
    // A backslash that belongs to the root does not count: "C:\" has no trailing one.
    s.bTrailing = path.size() > pos && path.back() == '\\';
    return s;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "C:\a\..\b" keeps "a", drops it at "..", then keeps "b": "C:\b". A ".." with nothing left to
// drop vanishes, in a relative path too: "..\x" becomes "x".
std::string Canonical(const std::string& path)
{
    SplitPath s = Split(path);
    std::vector<std::string> kept;
    bool bTrailing = s.bTrailing;
    for (const auto& c : s.components) {
        // Set anew for each component, so that the last one decides: "a\.\b\" keeps its trailing
        // backslash, "a\.\" becomes "a".
        bTrailing = s.bTrailing;
        if (c == ".") {
            bTrailing = false;
        } else if (c == "..") {
            if (!kept.empty())
                kept.pop_back();
            bTrailing = false;
        } else {
            kept.push_back(c);
        }
    }
    std::string result = s.root;
    // A relative path whose first name reads as a drive ("c:x") would become a drive path when read again: it
    // keeps a leading ".\", so that canonicalising a canonical path changes nothing.
    if (s.root.empty() && !kept.empty() && HasDrive(kept.front()))
        result = ".\\";
    for (size_t i = 0; i < kept.size(); ++i)
        result += (i ? "\\" : "") + kept[i];
    if (bTrailing && !kept.empty())
        result += '\\';
    return result;
}

bool CopyOut(const std::string& text, LPSTR out)
{
    // The terminating zero counts, so the longest text that fits has MAX_PATH - 1 characters.
    if (text.size() + 1 > MAX_PATH) {
        *out = '\0';
        return false;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}
}  // namespace

BOOL PathCanonicalizeA(LPSTR lpszDst, LPCSTR lpszSrc)
{
    if (!lpszDst || !lpszSrc)
        return FALSE;
    return CopyOut(Canonical(lpszSrc), lpszDst);
}

LPSTR PathCombineA(LPSTR pszDest, LPCSTR pszDir, LPCSTR pszFile)
{
    if (!pszDest)
        return nullptr;
    if (!pszDir && !pszFile) {
        *pszDest = '\0';
        return nullptr;
    }
    std::string dir = pszDir ? pszDir : "";
    std::string file = pszFile ? pszFile : "";
    std::string joined;
    if (file.empty()) {
        joined = dir;
    } else if (HasDrive(file) || file.compare(0, 2, "\\\\") == 0) {
        joined = file;
    } else if (file[0] == '\\') {
        // "D:\x" and "\y" give "D:\y": just the two characters of the drive are taken from the
        // folder.
        joined = (HasDrive(dir) ? dir.substr(0, 2) : std::string()) + file;
    } else if (dir.empty()) {
        joined = file;
    } else {
        joined = dir + (dir.back() == '\\' ? "" : "\\") + file;
    }
    return CopyOut(Canonical(joined), pszDest) ? pszDest : nullptr;
}

// From the folder "C:\a\b" to "C:\a\c\d" one component is common, one step goes up and two names
// follow: "..\c\d".
BOOL PathRelativePathToA(LPSTR pszPath, LPCSTR pszFrom, DWORD dwAttrFrom, LPCSTR pszTo, DWORD)
{
    if (!pszPath || !pszFrom || !pszTo)
        return FALSE;
    *pszPath = '\0';
    SplitPath from = Split(Canonical(pszFrom));
    SplitPath to = Split(Canonical(pszTo));
    // The root's closing backslash is dropped before comparing, so that "C:" matches "c:\" and a
    // share matches with or without it.
    auto rootOf = [](const SplitPath& s) {
        std::string root = Lower(s.root);
        if (!root.empty() && root.back() == '\\')
            root.pop_back();
        return root;
    };
    if (rootOf(from) != rootOf(to))
        return FALSE;
    // Steps are counted from a folder, so the name of a file goes first.
    if (!(dwAttrFrom & FILE_ATTRIBUTE_DIRECTORY) && !from.components.empty())
        from.components.pop_back();
    size_t common = 0;
    while (common < from.components.size() && common < to.components.size() &&
           Lower(from.components[common]) == Lower(to.components[common]))
        ++common;
    std::string result;
    for (size_t i = common; i < from.components.size(); ++i)
        result += result.empty() ? ".." : "\\..";
    if (result.empty())
        result = ".";
    for (size_t i = common; i < to.components.size(); ++i)
        result += "\\" + to.components[i];
    return CopyOut(result, pszPath);
}
