// Where type libraries come from: image files, the TYPELIB resources of modules, and the registry entries that
// registration writes (TypeLibRegistration.h).
#include "platform/com/ITypeLib.h"

#include <dlfcn.h>
#include <link.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/TypeLibObject.h"
#include "platform/win/HostPath.h"
#include "platform/win/Module.h"
#include "platform/win/Registry.h"
#include "platform/win/Resource.h"
#include "platform/win/Utf16.h"

namespace {

constexpr WORD kDefaultResource = 1;
constexpr char kElfMagic[4] = {'\x7f', 'E', 'L', 'F'};
// The platform key under a locale key, as registration writes it.
constexpr const char* kPlatformKey = "linux";

// An empty file gives an empty vector, not nullopt, so the image reader is the one to judge it.
std::optional<std::vector<BYTE>> ReadHostFile(const std::string& hostPath)
{
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<BYTE> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool IsProgramFile(const std::string& hostPath)
{
    // Asks whether the path is the running program itself. The comparison goes by file identity,
    // so a link or another spelling of the path matches too. With the error_code overload, a path
    // that does not exist gives false instead of an exception.
    std::array<char, 4096> program{};
    if (GetModuleFileNameA(nullptr, program.data(), static_cast<DWORD>(program.size())) == 0) return false;
    std::error_code ec;
    return std::filesystem::equivalent(hostPath, platform::ToHostPath(program.data()), ec);
}

HRESULT LoadFromModuleResource(HMODULE hModule, WORD wResource, ITypeLib** pptlib)
{
    const HRSRC hResource = FindResource(hModule, MAKEINTRESOURCE(wResource), kTypeLibResourceType);
    // The pointer reaches straight into the mapped module, so the module has to stay loaded until
    // CreateTypeLibFromImage has returned.
    const auto* pData = static_cast<const BYTE*>(LockResource(LoadResource(hModule, hResource)));
    if (!pData) return TYPE_E_CANTLOADLIBRARY;
    return platform::CreateTypeLibFromImage({pData, SizeofResource(hModule, hResource)}, pptlib);
}

// A shared library, loaded for the length of the read (a module already loaded only gains and loses a count).
HRESULT LoadFromSharedLibrary(const std::string& hostPath, WORD wResource, ITypeLib** pptlib)
{
    // RTLD_NOW makes unresolved symbols fail here rather than later, and RTLD_LOCAL keeps the
    // library's symbols from serving other libraries. Loading also runs the library's
    // initializers.
    void* hLibrary = ::dlopen(hostPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!hLibrary) return TYPE_E_CANTLOADLIBRARY;
    // The module handle is where the library was loaded, as the module layer names it: found through an
    // address inside the library.
    link_map* pMap = nullptr;
    // This result stands when the link map or the module handle cannot be found, so both failures
    // still reach the dlclose below.
    HRESULT hr = TYPE_E_CANTLOADLIBRARY;
    // l_ld is the address of the library's dynamic section, which lies inside the loaded image and
    // so serves as the address to look up.
    if (::dlinfo(hLibrary, RTLD_DI_LINKMAP, &pMap) == 0 && pMap)
        if (const HMODULE hModule = platform::ModuleFromAddress(pMap->l_ld))
            hr = LoadFromModuleResource(hModule, wResource, pptlib);
    ::dlclose(hLibrary);
    return hr;
}

HRESULT LoadFromPath(const std::string& systemPath, WORD wResource, ITypeLib** pptlib)
{
    const std::string hostPath = platform::ToHostPath(systemPath);
    // The program is tested before the file's first bytes are read: it is an ELF file itself and
    // would otherwise be sent to dlopen.
    if (IsProgramFile(hostPath)) return LoadFromModuleResource(GetModuleHandleA(nullptr), wResource, pptlib);
    char head[4] = {};
    {
        std::ifstream in(hostPath, std::ios::binary);
        // A file shorter than four bytes fails the read and is refused here. The inner scope
        // closes the stream before the file is opened again below.
        if (!in || !in.read(head, sizeof head)) return TYPE_E_CANTLOADLIBRARY;
    }
    // The content decides, not the file's extension: an ELF file is searched for a resource, and
    // other files are read whole as a type library image, where wResource plays no part.
    if (std::memcmp(head, kElfMagic, sizeof head) == 0) return LoadFromSharedLibrary(hostPath, wResource, pptlib);
    const std::optional<std::vector<BYTE>> bytes = ReadHostFile(hostPath);
    if (!bytes) return TYPE_E_CANTLOADLIBRARY;
    return platform::CreateTypeLibFromImage(*bytes, pptlib);
}

// "module\2": a resource number after the module's path, when the whole text names no file.
std::pair<std::string, WORD> SplitResourceNumber(const std::string& path)
{
    const std::size_t slash = path.find_last_of('\\');
    // The backslash and at most five digits make six characters, enough for 65535. In "lib.dll\12"
    // the backslash is at 7 and the size is 10, so the difference is 3 and the number is
    // considered.
    if (slash == std::string::npos || slash + 1 == path.size() || path.size() - slash > 6) return {path, kDefaultResource};
    const std::string number = path.substr(slash + 1);
    // With digits alone and at most five of them, the std::stoul below can neither throw nor meet
    // a sign.
    for (const char c : number)
        if (!std::isdigit(static_cast<unsigned char>(c))) return {path, kDefaultResource};
    std::error_code ec;
    // An existing file wins over the split, so a file that is really named "2" inside a folder can
    // still be loaded.
    if (std::filesystem::exists(platform::ToHostPath(path), ec)) return {path, kDefaultResource};
    const unsigned long n = std::stoul(number);
    // Five digits can still exceed a WORD: "lib.dll\70000" passes the length test but is kept
    // whole here, as is a number of 0.
    if (n == 0 || n > 0xFFFF) return {path, kDefaultResource};
    // "lib.dll\3" becomes the path "lib.dll" and resource 3.
    return {path.substr(0, slash), static_cast<WORD>(n)};
}

// Owns one open registry key and closes it on every way out of a scope. It cannot be copied, since
// two owners would close the same handle twice. Call Open once per object: a second call would
// overwrite the first handle without closing it.
class RegKey {
public:
    RegKey() = default;
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    ~RegKey()
    {
        if (m_hKey) ::RegCloseKey(m_hKey);
    }
    bool Open(HKEY hParent, const std::string& subKey)
    {
        return ::RegOpenKeyExA(hParent, subKey.c_str(), 0, KEY_READ, &m_hKey) == ERROR_SUCCESS;
    }
    HKEY Get() const { return m_hKey; }

private:
    HKEY m_hKey = nullptr;
};

// The highest registered minor version of the major one that is at least wMinor, as its key name.
std::optional<std::string> FindVersionKey(HKEY hLibrary, WORD wMajor, WORD wMinor)
{
    // With 1.0, 1.2, 1.a and 2.0 registered, a request for 1.1 gives "1.a": the numbers are
    // hexadecimal, so minor a is 10 and beats 2.
    std::optional<std::string> best;
    unsigned bestMinor = 0;
    for (DWORD i = 0;; ++i) {
        char name[256];
        // The call writes the name's length back into cch, so the full size is set again for each
        // key.
        DWORD cch = sizeof name;
        if (::RegEnumKeyExA(hLibrary, i, name, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        unsigned major = 0;
        unsigned minor = 0;
        int nUsed = 0;
        // %n stores how many characters were used and does not count in sscanf's result. "1.0-old"
        // yields two numbers but stops at 3, where the name has not ended, so the key is skipped.
        if (std::sscanf(name, "%x.%x%n", &major, &minor, &nUsed) != 2 || name[nUsed] != '\0') continue;
        if (major != wMajor || minor < wMinor || (best && minor <= bestMinor)) continue;
        // The name is kept as it was enumerated, because the caller opens the key by it; a
        // spelling rebuilt from the numbers could differ.
        best = name;
        bestMinor = minor;
    }
    return best;
}

// The file registered for the locale, else for its language, else for the neutral locale.
std::optional<std::string> FindLibraryPath(HKEY hVersion, LCID lcid)
{
    char locales[3][16];
    std::snprintf(locales[0], sizeof locales[0], "%x", static_cast<unsigned>(lcid));
    // The low ten bits of a locale are its primary language. For 0x409 the keys tried are "409",
    // then "9", then "0".
    std::snprintf(locales[1], sizeof locales[1], "%x", static_cast<unsigned>(lcid & 0x3FF));
    std::snprintf(locales[2], sizeof locales[2], "0");
    for (const char* locale : locales) {
        RegKey key;
        if (!key.Open(hVersion, std::string(locale) + "\\" + kPlatformKey)) continue;
        std::array<char, 4096> path{};
        // One byte less than the buffer is offered, so the zero at the end survives even when the
        // stored string has no terminator.
        DWORD cb = static_cast<DWORD>(path.size() - 1);
        DWORD dwType = 0;
        // A missing, empty or non-string value does not end the search; the next locale is tried.
        if (::RegQueryValueExA(key.Get(), nullptr, nullptr, &dwType, reinterpret_cast<BYTE*>(path.data()), &cb) ==
                ERROR_SUCCESS &&
            dwType == REG_SZ && path[0] != '\0')
            return std::string(path.data());
    }
    return std::nullopt;
}

}  // namespace

HRESULT LoadTypeLibA(LPCSTR lpszFile, ITypeLib** pptlib)
{
    if (pptlib) *pptlib = nullptr;
    if (!lpszFile || !pptlib) return E_INVALIDARG;
    // Strings, vectors and the file system calls may throw, and exceptions must not cross this
    // HRESULT interface.
    try {
        const auto [path, wResource] = SplitResourceNumber(lpszFile);
        return LoadFromPath(path, wResource, pptlib);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return TYPE_E_CANTLOADLIBRARY;
    }
}

HRESULT LoadTypeLib(LPCOLESTR szFile, ITypeLib** pptlib)
{
    if (pptlib) *pptlib = nullptr;
    if (!szFile || !pptlib) return E_INVALIDARG;
    return LoadTypeLibA(platform::Utf8FromUtf16(szFile).c_str(), pptlib);
}

HRESULT LoadRegTypeLib(REFGUID rguid, WORD wVerMajor, WORD wVerMinor, LCID lcid, ITypeLib** pptlib)
{
    if (pptlib) *pptlib = nullptr;
    if (!pptlib) return E_INVALIDARG;
    RegKey library;
    if (!library.Open(HKEY_CLASSES_ROOT, "TypeLib\\" + platform::GUIDToString(rguid))) return TYPE_E_LIBNOTREGISTERED;
    // The major version has to match exactly, while a higher minor version is accepted as a
    // compatible one.
    const std::optional<std::string> version = FindVersionKey(library.Get(), wVerMajor, wVerMinor);
    RegKey versionKey;
    if (!version || !versionKey.Open(library.Get(), *version)) return TYPE_E_LIBNOTREGISTERED;
    const std::optional<std::string> path = FindLibraryPath(versionKey.Get(), lcid);
    if (!path) return TYPE_E_LIBNOTREGISTERED;
    ITypeLib* pLoaded = nullptr;
    // The registered text goes through LoadTypeLibA, so it may end in a resource number such as
    // "\2".
    const HRESULT hr = LoadTypeLibA(path->c_str(), &pLoaded);
    if (FAILED(hr)) return hr;
    // A registration that names another library's file does not register this one.
    TLIBATTR* pAttr = nullptr;
    // The identifier alone is compared; the version found in the file is not checked against the
    // key.
    const bool bSame = SUCCEEDED(pLoaded->GetLibAttr(&pAttr)) && pAttr->guid == rguid;
    // The attributes belong to the library, so they are given back before the library may be
    // released.
    if (pAttr) pLoaded->ReleaseTLibAttr(pAttr);
    if (!bSame) {
        pLoaded->Release();
        return TYPE_E_LIBNOTREGISTERED;
    }
    *pptlib = pLoaded;
    return S_OK;
}
