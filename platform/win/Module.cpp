/*
 * Answers questions about loaded modules by walking the dynamic linker's list of objects. Each
 * object gets a handle computed from its program headers and a host path, and the first one that
 * the caller's test accepts ends the walk. The linker's name for the program is not used: its path
 * comes from /proc/self/exe. Going from an address to a handle needs no walk, as dladdr answers it
 * directly.
 */
#include "platform/win/Module.h"

#include <dlfcn.h>
#include <link.h>
#include <strings.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/win/HostPath.h"
#include "platform/win/WinError.h"

namespace {
struct LoadedModule {
    HMODULE handle = nullptr;
    std::string hostPath;
};

// The address where an object's first loaded segment starts, which is what dladdr calls its base.
HMODULE BaseOf(const dl_phdr_info* info)
{
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type == PT_LOAD) {
            ElfW(Addr) start = info->dlpi_addr + header.p_vaddr;
            // Clears the offset within the page: with pages of 4096 bytes, a start of 0x401234
            // gives 0x401000.
            return reinterpret_cast<HMODULE>(start & ~static_cast<ElfW(Addr)>(pageSize - 1));
        }
    }
    return nullptr;
}

std::string ProgramFile()
{
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // readlink writes no terminating zero, so n alone bounds the text; a failure gives an empty
    // path, which GetModuleFileNameA reports as an error.
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// Visits the loaded objects in load order (the program first) until the test accepts one.
template <class Test>
LoadedModule FindModule(Test test)
{
    struct Search {
        Test& test;
        LoadedModule found;
        bool bFirst = true;
    } search{test, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            LoadedModule m{BaseOf(info), s->bFirst ? ProgramFile() : std::string(info->dlpi_name)};
            s->bFirst = false;
            // An object with no loadable segment or no name is passed over, so a test can rely on
            // both fields.
            if (m.handle && !m.hostPath.empty() && s->test(m)) {
                s->found = m;
                return 1;
            }
            return 0;
        },
        &search);
    return search.found;
}
}  // namespace

DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize)
{
    LoadedModule module = hModule ? FindModule([&](const LoadedModule& m) { return m.handle == hModule; })
                                  : LoadedModule{nullptr, ProgramFile()};
    if (module.hostPath.empty()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (!lpFilename || nSize == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::string name = platform::FromHostPath(module.hostPath);
    // The terminating zero needs room too: a name of 10 characters fits an nSize of 11, while an
    // nSize of 10 gets 9 characters and the zero.
    if (name.size() + 1 > nSize) {
        std::memcpy(lpFilename, name.c_str(), nSize - 1);
        lpFilename[nSize - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    std::memcpy(lpFilename, name.c_str(), name.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(name.size());
}

HMODULE GetModuleHandleA(LPCSTR lpModuleName)
{
    LoadedModule module = FindModule([&](const LoadedModule& m) {
        if (!lpModuleName)
            return true;
        auto slash = m.hostPath.find_last_of('/');
        std::string file = slash == std::string::npos ? m.hostPath : m.hostPath.substr(slash + 1);
        // The whole file name has to match, since no ending is added: "LIBA.SO" finds
        // "/usr/lib/liba.so", "liba" does not.
        return ::strcasecmp(file.c_str(), lpModuleName) == 0;
    });
    if (!module.handle)
        SetLastError(ERROR_MOD_NOT_FOUND);
    return module.handle;
}

namespace platform {
HMODULE ModuleFromAddress(const void* address)
{
    Dl_info info{};
    if (!address || ::dladdr(address, &info) == 0)
        return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}
}  // namespace platform
