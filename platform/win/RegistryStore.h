#pragma once
// The registry's key tree and its text form. Key names compare without case and keep the case they were
// created with; sub-keys are listed in alphabetical order, values in the order they were first set.
//
// Text form, one line each:
//   ; zq registry 1
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Norvane\ZqControl\6.1]     a key (every key has its own section)
//   "InstallDir"=sz:"C:\\Program Files\\Norvane\0"          a value: its name in quotes, or @ for the default
//   "Count"=dword:0000000a                                   REG_DWORD of four bytes
//   "Blob"=hex(3):01,ff                                      any other type and length
// sz, expand_sz and multi_sz hold the exact bytes in quotes with \\, \", \0 and \xHH escapes; a value name
// uses the same escapes but may not hold a NUL, as no call could name it. A section names at least one key,
// none of them holding a NUL; key names are written as they are, so none may hold a line feed (the calls create
// no key whose name holds a control character). A type number fits 32 bits.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

namespace platform {
class RegistryStore {
public:
    struct Value {
        std::string strName;
        DWORD dwType = 0;
        std::vector<BYTE> data;
    };
    struct Key {
        std::string strName;
        std::vector<Value> values;
        std::map<std::string, Key> subKeys;  // by lower-case name

        Key* FindSubKey(const std::string& name);
        Value* FindValue(const std::string& name);
    };

    // The key at a path of names below the roots ("HKEY_LOCAL_MACHINE", ...); null when missing.
    Key* Find(const std::vector<std::string>& path);
    // The key at a path, created with its missing parents; sets bCreated when the last one is new.
    Key& Create(const std::vector<std::string>& path, bool& bCreated);
    // Removes a key with everything below it; false when it is missing.
    bool Remove(const std::vector<std::string>& path);

    std::string ToText() const;
    // The tree of a text form; nullopt when a line cannot be read, so that a damaged file is never rewritten.
    static std::optional<RegistryStore> FromText(const std::string& text);

    static std::string Lower(const std::string& text);

private:
    Key m_root;
};
}  // namespace platform
