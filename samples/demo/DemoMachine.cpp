/*
 * Gives the process a temporary folder of its own and points the platform's environment variables
 * at subfolders of it, for the registry, application data, temporary files and locks. The
 * constructor makes the folder through the run lock, then the subfolders and variables, then the
 * basic registry keys; the destructor removes the folder. The printer can be added only once a
 * machine exists, as its settings go to that registry.
 */
#include "samples/demo/DemoMachine.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <system_error>

#include "platform/win/FileApi.h"
#include "platform/win/HostPath.h"
#include "platform/win/Registry.h"
#include "samples/host/StagedFolder.h"

namespace zqdemo {

namespace {

// The name of a machine's folder, before the characters that make it one of its own.
constexpr const char* kPrefix = "zq-host-demo-";

// The platform's temporary folder (ZQ_TEMP, else TMPDIR, else /tmp), as a host path.
std::filesystem::path TempFolder()
{
    // The first call answers the size with the terminating null, the second the length without it:
    // 6 and then 5 for "/tmp/".
    const DWORD nSize = ::GetTempPathA(0, nullptr);
    std::string folder(nSize, '\0');
    if (nSize == 0 || ::GetTempPathA(nSize, folder.data()) != nSize - 1)
        throw std::runtime_error("cannot make a temporary folder: the platform names no temporary files' folder");
    folder.resize(nSize - 1);
    std::filesystem::path host = platform::ToHostPath(folder);
    // A trailing slash leaves the file name empty; the parent of "/tmp/" is "/tmp".
    if (!host.has_filename())
        host = host.parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(host, ec))
        throw std::runtime_error("cannot make a temporary folder: the temporary files' folder " + host.string() +
                                 " (ZQ_TEMP, else TMPDIR, else /tmp) is missing or no folder");
    return host;
}

bool SetText(HKEY hRoot, const char* pszKey, const char* pszName, const std::string& value)
{
    HKEY hKey = nullptr;
    if (::RegCreateKeyA(hRoot, pszKey, &hKey) != ERROR_SUCCESS)
        return false;
    // The size of a REG_SZ value counts the terminating null, hence the 1 added.
    const LONG lStatus = ::RegSetValueExA(hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(hKey);
    return lStatus == ERROR_SUCCESS;
}

}  // namespace

void DemoMachine::RemoveLeftovers()
{
    std::filesystem::path temp;
    try {
        temp = TempFolder();
    } catch (const std::runtime_error&) {
        // Cleaning up is optional: with no temporary folder there is nowhere to look, and the
        // caller sees no error.
        return;
    }
    zqhost::RunLock::ForEachLeftover(temp, kPrefix, [](const std::filesystem::path& machine) {
        zqhost::StagedFolder::RemoveRecordedFolders(machine / kMadeFolders, kProgramName);
        return true;
    });
}

DemoMachine::DemoMachine()
{
    // Read before the loop below redirects ZQ_TEMP into the new machine's folder.
    const std::filesystem::path temp = TempFolder();
    try {
        m_lock = zqhost::RunLock::Make(temp, kPrefix);
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot make a temporary folder in " + temp.string() + ": " + e.what());
    }
    m_strFolder = m_lock.GetFolder().string();
    const std::initializer_list<std::pair<const char*, const char*>> kFolders = {
        {"ZQ_REGISTRY_ROOT", "registry"}, {"ZQ_COMMON_APPDATA", "common"}, {"ZQ_APPDATA", "appdata"},
        {"ZQ_TEMP", "temp"},              {"ZQ_LOCK_DIR", "locks"}};
    for (const auto& [pszVariable, pszName] : kFolders) {
        const std::string folder = m_strFolder + "/" + pszName;
        if (::mkdir(folder.c_str(), 0700) != 0) {
            // The error text is copied first because removing the folder may change errno.
            const std::string why = std::strerror(errno);
            // A constructor that throws gets no destructor call, so the folder is removed here.
            m_lock.Remove();
            throw std::runtime_error("cannot make the temporary folder " + folder + ": " + why);
        }
        ::setenv(pszVariable, folder.c_str(), 1);
    }
    // Has to follow the loop, which sets ZQ_REGISTRY_ROOT. The handles are closed at once, as only
    // the keys' existence matters, and a failure is passed over.
    for (const char* pszRoot : {"CLSID", "TypeLib", "Component Categories"}) {
        HKEY hKey = nullptr;
        if (::RegCreateKeyA(HKEY_CLASSES_ROOT, pszRoot, &hKey) == ERROR_SUCCESS)
            ::RegCloseKey(hKey);
    }
}

DemoMachine::~DemoMachine() { m_lock.Remove(); }

bool DemoMachine::AddDefaultPrinter(const std::string& jobsFolder) const
{
    const std::string key = std::string("System\\Printers\\") + kPrinterName;
    // The folder is written first, so a failure there leaves the default printer unchanged.
    return SetText(HKEY_LOCAL_MACHINE, key.c_str(), "Folder", platform::FromHostPath(jobsFolder)) &&
           SetText(HKEY_CURRENT_USER, "Printers", "Default", kPrinterName);
}

}  // namespace zqdemo
