// The registry as a program changes it: a script of calls (create, open, set, delete, close) with names, types
// and data of any bytes. Whatever the calls accept, the file they write reads back to the same tree: after
// every call the file loads and saves to its own text, and at the end a reader that parses the file afresh (as
// another process would) enumerates the same keys and values through the calls as the writer does.
//
// Script, one call after another, each starting with a byte that picks the call and a byte that picks the key
// it works on (the three roots, then the handles the script opened); a text is a length byte and as many
// bytes, a type a byte (an index into the usual types, or beyond them followed by four bytes of any type).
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

enum Call : uint8_t { kCreate, kOpen, kSet, kDeleteValue, kDeleteKey, kClose, kCallCount };
constexpr DWORD kTypes[] = {REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ, REG_QWORD, REG_NONE};
constexpr uint8_t kAnyType = std::size(kTypes);
constexpr std::size_t kMaxHandles = 8;
constexpr const char* kWriter = "calls";
constexpr const char* kReader = "calls-reader";

class Script {
public:
    Script(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool AtEnd() const { return m_pos >= m_size; }
    uint8_t Byte() { return AtEnd() ? 0 : m_data[m_pos++]; }
    DWORD Dword()
    {
        DWORD value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<DWORD>(Byte()) << (8 * i);
        return value;
    }
    std::string Text()
    {
        const std::size_t wanted = Byte();
        const std::size_t length = std::min(wanted, m_size - std::min(m_pos, m_size));
        std::string text(reinterpret_cast<const char*>(m_data + m_pos), length);
        m_pos += length;
        return text;
    }
    DWORD Type()
    {
        const uint8_t index = Byte();
        return index < kAnyType ? kTypes[index] : Dword();
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Builds scripts in the layout Script reads, for the seeds.
class ScriptWriter {
public:
    ScriptWriter& Op(Call call, uint8_t key)
    {
        m_bytes += static_cast<char>(call);
        m_bytes += static_cast<char>(key);
        return *this;
    }
    ScriptWriter& Text(const std::string& text)
    {
        m_bytes += static_cast<char>(text.size());
        m_bytes += text;
        return *this;
    }
    ScriptWriter& Type(DWORD type)
    {
        const auto* it = std::find(std::begin(kTypes), std::end(kTypes), type);
        m_bytes += static_cast<char>(it - std::begin(kTypes));
        if (it == std::end(kTypes))
            for (int i = 0; i < 4; ++i)
                m_bytes += static_cast<char>(type >> (8 * i));
        return *this;
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

void UseFolder(const char* name)
{
    ::setenv("ZQ_REGISTRY_ROOT", fuzz::Workspace::Get().Host(name).c_str(), 1);
}

// The keys and values below a key as the calls answer them, one line each, sub-keys in their order.
void Dump(HKEY hKey, const std::string& path, std::string& out)
{
    out += "[" + path + "]\n";
    for (DWORD i = 0;; ++i) {
        char name[1024];
        DWORD nameLength = sizeof name;
        DWORD type = 0;
        BYTE data[1024];
        DWORD size = sizeof data;
        const LSTATUS status = RegEnumValueA(hKey, i, name, &nameLength, nullptr, &type, data, &size);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        FUZZ_CHECK(status == ERROR_SUCCESS, "a value cannot be enumerated");
        out += std::string(name, nameLength) + "=" + std::to_string(type) + ":" +
               std::string(reinterpret_cast<const char*>(data), size) + "\n";
    }
    for (DWORD i = 0;; ++i) {
        char name[1024];
        DWORD nameLength = sizeof name;
        const LSTATUS status = RegEnumKeyExA(hKey, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        FUZZ_CHECK(status == ERROR_SUCCESS, "a key cannot be enumerated");
        HKEY hSub = nullptr;
        FUZZ_CHECK(RegOpenKeyExA(hKey, name, 0, KEY_READ, &hSub) == ERROR_SUCCESS,
                   "an enumerated key cannot be opened by its name");
        Dump(hSub, path + "\\" + name, out);
        RegCloseKey(hSub);
    }
}

std::string DumpRoots()
{
    // A call on HKEY_CLASSES_ROOT makes its key (below HKEY_LOCAL_MACHINE) in memory without writing it: the
    // reader is given the same.
    char name[8];
    DWORD nameLength = sizeof name;
    RegEnumKeyExA(HKEY_CLASSES_ROOT, 0, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    Dump(HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", out);
    Dump(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", out);
    return out;
}

// The file as it stands loads, and saves to its own text.
void CheckFileReadsBack()
{
    const std::string text = fuzz::Workspace::Get().Read(std::string(kWriter) + "/registry.txt");
    if (text.empty())
        return;  // nothing written yet
    const std::optional<RegistryStore> store = RegistryStore::FromText(text);
    FUZZ_CHECK(store.has_value(), "a file the calls wrote cannot be read back");
    FUZZ_CHECK(store->ToText() == text, "a file the calls wrote reads back to another tree");
}

void Run(Script& script)
{
    std::vector<HKEY> handles;
    const auto key = [&](uint8_t index) {
        const HKEY roots[] = {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_CLASSES_ROOT};
        index %= static_cast<uint8_t>(std::size(roots) + handles.size());
        return index < std::size(roots) ? roots[index] : handles[index - std::size(roots)];
    };
    while (!script.AtEnd()) {
        const Call call = static_cast<Call>(script.Byte() % kCallCount);
        const uint8_t index = script.Byte();
        const HKEY hKey = key(index);
        switch (call) {
        case kCreate:
        case kOpen: {
            const std::string path = script.Text();
            HKEY hNew = nullptr;
            const LSTATUS status =
                call == kCreate ? RegCreateKeyExA(hKey, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                  KEY_ALL_ACCESS, nullptr, &hNew, nullptr)
                                : RegOpenKeyExA(hKey, path.c_str(), 0, KEY_ALL_ACCESS, &hNew);
            if (status == ERROR_SUCCESS && handles.size() < kMaxHandles)
                handles.push_back(hNew);
            else if (status == ERROR_SUCCESS)
                RegCloseKey(hNew);
            break;
        }
        case kSet: {
            const std::string name = script.Text();
            const DWORD type = script.Type();
            const std::string data = script.Text();
            RegSetValueExA(hKey, name.empty() ? nullptr : name.c_str(), 0, type,
                           reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
            break;
        }
        case kDeleteValue: RegDeleteValueA(hKey, script.Text().c_str()); break;
        case kDeleteKey: RegDeleteKeyA(hKey, script.Text().c_str()); break;
        case kClose:
            if (const auto it = std::find(handles.begin(), handles.end(), hKey); it != handles.end()) {
                RegCloseKey(hKey);
                handles.erase(it);
            }
            break;
        case kCallCount: break;
        }
        CheckFileReadsBack();
    }
    for (HKEY hKey : handles)
        RegCloseKey(hKey);
}

// The registries of the text harness's seeds, made by calls; and a script that meets names the file cannot
// hold as they are.
void WriteSeeds(const fuzz::Seeds& seeds)
{
    enum : uint8_t { kMachine, kUser, kClasses, kFirstHandle };
    ScriptWriter product;
    product.Op(kCreate, kMachine).Text("SOFTWARE\\Norvane\\ZqControl\\6.1");
    product.Op(kSet, kFirstHandle).Text("InstallDir").Type(REG_SZ).Text("C:\\Program Files\\Norvane\\\0"s);
    product.Op(kSet, kFirstHandle).Text("Count").Type(REG_DWORD).Text("\x0a\0\0\0"s);
    product.Op(kSet, kFirstHandle).Text("Blob").Type(REG_BINARY).Text("\x01\xff\x0a"s);
    product.Op(kSet, kFirstHandle).Text("Empty").Type(REG_BINARY).Text("");
    product.Op(kSet, kFirstHandle).Text("Path").Type(REG_EXPAND_SZ).Text("%TEMP%\\zq\0"s);
    product.Op(kSet, kFirstHandle).Text("List").Type(REG_MULTI_SZ).Text("one\0two\0\0"s);
    product.Op(kSet, kFirstHandle).Text("Big").Type(REG_QWORD).Text("\x01\x02\x03\x04\x05\x06\x07\x08"s);
    product.Op(kSet, kFirstHandle).Text("Say \"hi\"\\\ttab").Type(REG_SZ).Text("line\nbreak\x7f\0"s);
    product.Op(kSet, kFirstHandle).Text("").Type(REG_SZ).Text("default\0"s);
    product.Op(kDeleteValue, kFirstHandle).Text("empty");
    product.Op(kClose, kFirstHandle);
    product.Op(kCreate, kUser).Text("Software\\Test\\Sub");
    product.Op(kSet, kFirstHandle).Text("Odd").Type(1234567).Text("xyz");
    product.Op(kCreate, kClasses).Text("CLSID\\{1BF74BAF-0000-4000-8000-00AA00BB00CC}\\InprocServer32");
    product.Op(kSet, kFirstHandle + 1).Text("").Type(REG_SZ).Text("C:\\App\\ZqControl.ocx\0"s);
    product.Op(kOpen, kUser).Text("software\\TEST");
    product.Op(kDeleteKey, kFirstHandle + 2).Text("sub");
    seeds.Add("product.txt", product.Bytes());

    ScriptWriter odd;
    odd.Op(kCreate, kUser).Text("Software\\Good");
    odd.Op(kSet, kFirstHandle).Text("Kept").Type(REG_SZ).Text("yes\0"s);
    odd.Op(kCreate, kUser).Text("Software\\a\nb");
    odd.Op(kCreate, kUser).Text("Software\\tab\there\\]");
    odd.Op(kCreate, kMachine).Text("[x]\\;y\\\"z\"\\\r");
    odd.Op(kSet, kFirstHandle).Text("line\nfeed").Type(REG_SZ).Text("x\0"s);
    seeds.Add("odd-names.txt", odd.Bytes());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const fuzz::Workspace& workspace = fuzz::Workspace::Get();
    std::filesystem::create_directories(workspace.Host(kWriter));
    std::filesystem::create_directories(workspace.Host(kReader));
    fuzz::WriteSeedsIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Workspace& workspace = fuzz::Workspace::Get();
    // Every script starts from an empty registry.
    workspace.Remove(std::string(kWriter) + "/registry.txt");
    UseFolder(kWriter);
    Script script(data, size);
    Run(script);
    const std::string writer = DumpRoots();

    // Another reader: the same file in another folder, which the calls parse afresh (or no file, as for the
    // writer, when no call changed anything).
    const std::string reader = std::string(kReader) + "/registry.txt";
    if (std::filesystem::exists(workspace.Host(std::string(kWriter) + "/registry.txt")))
        workspace.Write(reader, workspace.Read(std::string(kWriter) + "/registry.txt"));
    else
        workspace.Remove(reader);
    UseFolder(kReader);
    FUZZ_CHECK(DumpRoots() == writer, "a fresh reader of the file finds another tree than its writer");
    UseFolder(kWriter);
    return 0;
}
