// The registry's text form as a file someone else wrote. A text that loads is saved and loaded again to the
// same text; every key and value it holds under the two roots the calls know is reached by the narrow calls,
// by the name they enumerate, with the data the tree holds.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/win/Registry.h"
#include "platform/win/RegistryStore.h"

using platform::RegistryStore;
using namespace std::string_literals;

namespace {
// Every sub-key and value is found again by its name taken as a C string, the only way a call can name it.
void CheckNamesReachable(RegistryStore::Key& key)
{
    for (auto& [lower, sub] : key.subKeys) {
        FUZZ_CHECK(key.FindSubKey(sub.strName.c_str()) == &sub, "a key cannot be named by the calls");
        CheckNamesReachable(sub);
    }
    for (auto& value : key.values)
        FUZZ_CHECK(key.FindValue(value.strName.c_str()) == &value, "a value cannot be named by the calls");
}

// Walks a key through the calls and compares what they answer with the tree.
void CheckThroughCalls(HKEY hKey, const RegistryStore::Key& key)
{
    for (DWORD i = 0;; ++i) {
        char name[512];
        DWORD nameLength = sizeof name;
        DWORD type = 0;
        DWORD size = 0;
        LSTATUS status = RegEnumValueA(hKey, i, name, &nameLength, nullptr, &type, nullptr, &size);
        if (status == ERROR_NO_MORE_ITEMS) {
            FUZZ_CHECK(i == key.values.size(), "enumeration ends before the last value");
            break;
        }
        if (status == ERROR_MORE_DATA)
            continue;  // a name longer than the buffer
        FUZZ_CHECK(status == ERROR_SUCCESS, "a value cannot be enumerated");
        const RegistryStore::Value& expected = key.values.at(i);
        FUZZ_CHECK(expected.strName == name, "a value is enumerated under another name");
        FUZZ_CHECK(type == expected.dwType && size == expected.data.size(), "a value's type or size differ");
        std::vector<BYTE> data(size + 1, 0xEE);
        DWORD queried = size;
        // By the name enumerated: the default value's empty name too.
        status = RegQueryValueExA(hKey, name, nullptr, &type, data.data(), &queried);
        FUZZ_CHECK(status == ERROR_SUCCESS, "an enumerated value cannot be queried by its name");
        FUZZ_CHECK(queried == size && std::equal(expected.data.begin(), expected.data.end(), data.begin()),
                   "a queried value differs from the tree");
        FUZZ_CHECK(data[size] == 0xEE, "a query wrote past the data");
    }
    for (DWORD i = 0;; ++i) {
        char name[512];
        DWORD nameLength = sizeof name;
        LSTATUS status = RegEnumKeyExA(hKey, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) {
            FUZZ_CHECK(i == key.subKeys.size(), "enumeration ends before the last key");
            break;
        }
        if (status == ERROR_MORE_DATA)
            continue;
        FUZZ_CHECK(status == ERROR_SUCCESS, "a key cannot be enumerated");
        HKEY hSub = nullptr;
        FUZZ_CHECK(RegOpenKeyExA(hKey, name, 0, KEY_READ, &hSub) == ERROR_SUCCESS,
                   "an enumerated key cannot be opened by its name");
        CheckThroughCalls(hSub, std::next(key.subKeys.begin(), i)->second);
        RegCloseKey(hSub);
    }
}
}  // namespace

namespace {
void SetValue(HKEY hKey, const char* name, DWORD type, const std::string& bytes)
{
    RegSetValueExA(hKey, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
}

// Registries as the calls write them: every kind of value, escapes in names and data, the three roots.
void WriteSeeds(const fuzz::Seeds& seeds)
{
    const fuzz::Workspace& workspace = fuzz::Workspace::Get();
    seeds.Add("empty.txt", RegistryStore().ToText());
    HKEY hKey = nullptr;
    RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane\\ZqControl\\6.1", &hKey);
    SetValue(hKey, "InstallDir", REG_SZ, "C:\\Program Files\\Norvane\\\0"s);
    const DWORD count = 10;
    RegSetValueExA(hKey, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count);
    SetValue(hKey, "Blob", REG_BINARY, "\x01\xff\x0a"s);
    SetValue(hKey, "Empty", REG_BINARY, "");
    SetValue(hKey, "Path", REG_EXPAND_SZ, "%TEMP%\\zq\0"s);
    SetValue(hKey, "List", REG_MULTI_SZ, "one\0two\0\0"s);
    SetValue(hKey, "Big", REG_QWORD, "\x01\x02\x03\x04\x05\x06\x07\x08"s);
    SetValue(hKey, "Say \"hi\"\\\ttab", REG_SZ, "line\nbreak\x7f\0"s);
    SetValue(hKey, nullptr, REG_SZ, "default\0"s);
    RegCloseKey(hKey);
    RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Test\\Sub", &hKey);
    SetValue(hKey, "Odd", 1234567, "xyz");
    RegCloseKey(hKey);
    RegCreateKeyA(HKEY_CLASSES_ROOT, "CLSID\\{1BF74BAF-0000-4000-8000-00AA00BB00CC}\\InprocServer32", &hKey);
    SetValue(hKey, nullptr, REG_SZ, "C:\\App\\ZqControl.ocx\0"s);
    RegCloseKey(hKey);
    seeds.Add("saved.txt", workspace.Read("registry/registry.txt"));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Workspace::Get();
    fuzz::WriteSeedsIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<RegistryStore> store = RegistryStore::FromText(text);
    if (!store)
        return 0;
    const std::string saved = store->ToText();
    std::optional<RegistryStore> reloaded = RegistryStore::FromText(saved);
    FUZZ_CHECK(reloaded.has_value(), "the saved text of a loaded registry cannot be read");
    FUZZ_CHECK(reloaded->ToText() == saved, "a loaded registry saves to another text the second time");
    CheckNamesReachable(*store->Find({}));

    // The calls read the file as it is now; two folders taken in turn make every input a file they have not
    // seen (the registry keeps the last tree it read for a file that did not change).
    static int nTurn = 0;
    const std::string folder = workspace.Host(nTurn++ % 2 ? "registry" : "registry2");
    ::setenv("ZQ_REGISTRY_ROOT", folder.c_str(), 1);
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/registry.txt", std::ios::binary | std::ios::trunc) << text;
    const std::pair<HKEY, const char*> roots[] = {{HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
                                                  {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"}};
    for (const auto& [hRoot, name] : roots) {
        if (const RegistryStore::Key* key = store->Find({name}))
            CheckThroughCalls(hRoot, *key);
    }
    return 0;
}
