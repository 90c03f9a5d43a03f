#include "samples/demo/DemoMachine.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <system_error>

#include "platform/win/HostPath.h"
#include "platform/win/Registry.h"

namespace zqdemo {

namespace {

bool SetText(HKEY hRoot, const char* pszKey, const char* pszName, const std::string& value)
{
    HKEY hKey = nullptr;
    if (::RegCreateKeyA(hRoot, pszKey, &hKey) != ERROR_SUCCESS)
        return false;
    const LONG lStatus = ::RegSetValueExA(hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(hKey);
    return lStatus == ERROR_SUCCESS;
}

}  // namespace

DemoMachine::DemoMachine()
{
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        const char* pszTemp = ::getenv("TMPDIR");
        throw std::runtime_error("cannot make a temporary folder: the temporary files' folder " +
                                 std::string(pszTemp ? pszTemp : "/tmp") + " is missing or no folder (" +
                                 ec.message() + ")");
    }
    std::string pattern = (temp / "zq-host-demo-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder in " + temp.string() + ": " + std::strerror(errno));
    m_strFolder = pattern;
    const std::initializer_list<std::pair<const char*, const char*>> kFolders = {
        {"ZQ_REGISTRY_ROOT", "registry"}, {"ZQ_COMMON_APPDATA", "common"}, {"ZQ_APPDATA", "appdata"},
        {"ZQ_TEMP", "temp"},              {"ZQ_LOCK_DIR", "locks"}};
    for (const auto& [pszVariable, pszName] : kFolders) {
        const std::string folder = m_strFolder + "/" + pszName;
        std::filesystem::create_directories(folder);
        ::setenv(pszVariable, folder.c_str(), 1);
    }
    for (const char* pszRoot : {"CLSID", "TypeLib", "Component Categories"}) {
        HKEY hKey = nullptr;
        if (::RegCreateKeyA(HKEY_CLASSES_ROOT, pszRoot, &hKey) == ERROR_SUCCESS)
            ::RegCloseKey(hKey);
    }
}

DemoMachine::~DemoMachine()
{
    std::error_code ec;
    std::filesystem::remove_all(m_strFolder, ec);
}

bool DemoMachine::AddDefaultPrinter(const std::string& jobsFolder) const
{
    const std::string key = std::string("System\\Printers\\") + kPrinterName;
    return SetText(HKEY_LOCAL_MACHINE, key.c_str(), "Folder", platform::FromHostPath(jobsFolder)) &&
           SetText(HKEY_CURRENT_USER, "Printers", "Default", kPrinterName);
}

}  // namespace zqdemo
