/*
 * Turns a tree of registry keys and values into lines of text and reads such text back into a
 * tree. Writing walks the tree from the unnamed root, a key before its sub-keys; reading goes line
 * by line, where a section line picks the current key and the value lines after it are added
 * there. Reading is all or nothing: one bad line discards the whole tree. Lookup, creation and
 * removal share one path form, a list of names from the root down, matched in lower case.
 */
#include "platform/win/RegistryStore.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/win/HexDigit.h"
#include "platform/win/QuotedText.h"

namespace platform {
namespace {
// The leading semicolon makes FromText skip this line like any other comment line.
constexpr const char* kHeader = "; zq registry 1";
constexpr DWORD kTypeDword = 4;
constexpr unsigned long long kMaxType = 0xFFFFFFFFull;

struct StringType {
    DWORD dwType;
    const char* tag;
};
// Used for both writing and reading, so a type added here gets its tag in both directions.
constexpr StringType kStringTypes[] = {{1, "sz"}, {2, "expand_sz"}, {7, "multi_sz"}};

const char* StringTag(DWORD type)
{
    for (const auto& t : kStringTypes) {
        if (t.dwType == type)
            return t.tag;
    }
    return nullptr;
}

// Reads pairs of hex digits parted by commas: "01,ff" gives the bytes 1 and 255. Empty text gives
// an empty list, which is how a value without data comes back.
std::optional<std::vector<BYTE>> ParseHexBytes(const std::string& text)
{
    std::vector<BYTE> bytes;
    size_t pos = 0;
    while (pos < text.size()) {
        if (pos + 2 > text.size() || HexDigitValue(text[pos]) < 0 || HexDigitValue(text[pos + 1]) < 0)
            return std::nullopt;
        bytes.push_back(static_cast<BYTE>(HexDigitValue(text[pos]) * 16 + HexDigitValue(text[pos + 1])));
        pos += 2;
        if (pos < text.size() && text[pos++] != ',')
            return std::nullopt;
    }
    return bytes;
}

// Empty names are dropped, so leading, doubled or trailing backslashes do not matter: "\A\\B\"
// gives A and B.
std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> names;
    std::string name;
    std::istringstream in(path);
    while (std::getline(in, name, '\\')) {
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

std::string ValueLine(const RegistryStore::Value& v)
{
    std::string line = v.strName.empty() ? "@" : QuoteText(v.strName);
    line += '=';
    if (const char* tag = StringTag(v.dwType)) {
        // The bytes go in whole, terminating zeros included, so the exact length comes back on
        // reading.
        line += std::string(tag) + ":" + QuoteText(std::string(v.data.begin(), v.data.end()));
    } else if (v.dwType == kTypeDword && v.data.size() == sizeof(DWORD)) {
        DWORD value;
        std::memcpy(&value, v.data.data(), sizeof value);
        char digits[16];
        std::snprintf(digits, sizeof digits, "%08x", value);
        line += std::string("dword:") + digits;
    } else {
        line += "hex(" + std::to_string(v.dwType) + "):";
        for (size_t i = 0; i < v.data.size(); ++i) {
            char digits[4];
            std::snprintf(digits, sizeof digits, "%02x", v.data[i]);
            line += (i ? "," : "") + std::string(digits);
        }
    }
    return line;
}

void WriteKey(std::string& out, const RegistryStore::Key& key, const std::string& path)
{
    // Only the root has an empty path, so it gets no section. A key without values still gets its
    // line, or it would be lost on the next read.
    if (!path.empty()) {
        out += "[" + path + "]\n";
        for (const auto& v : key.values)
            out += ValueLine(v) + "\n";
    }
    // The path is built from strName, since the map's own key has lost the original case.
    for (const auto& [lower, sub] : key.subKeys)
        WriteKey(out, sub, path.empty() ? sub.strName : path + "\\" + sub.strName);
}

// The line must not be empty, as its first character is read unchecked; FromText skips empty lines
// beforehand.
std::optional<RegistryStore::Value> ParseValue(const std::string& line)
{
    RegistryStore::Value v;
    size_t pos = 0;
    if (line[0] == '@') {
        pos = 1;
    } else {
        auto name = UnquoteText(line, pos);
        // The calls name values by C strings: a name holding a NUL could never be queried, set or deleted.
        if (!name || name->empty() || name->find('\0') != std::string::npos)
            return std::nullopt;
        v.strName = *name;
    }
    if (pos >= line.size() || line[pos++] != '=')
        return std::nullopt;
    // The search starts after the equals sign, so a colon inside the name is passed over, and the
    // first one found ends the tag. Later colons, as in a quoted "C:\\Temp", stay in the payload.
    auto colon = line.find(':', pos);
    if (colon == std::string::npos)
        return std::nullopt;
    std::string tag = line.substr(pos, colon - pos);
    std::string payload = line.substr(colon + 1);
    for (const auto& t : kStringTypes) {
        if (tag == t.tag) {
            size_t at = 0;
            auto text = UnquoteText(payload, at);
            if (!text || at != payload.size())
                return std::nullopt;
            v.dwType = t.dwType;
            v.data.assign(text->begin(), text->end());
            return v;
        }
    }
    if (tag == "dword") {
        // Checking for exactly eight hex digits first keeps out the signs, spaces and prefixes
        // that stoul would accept, and the input on which it would throw.
        if (payload.size() != 2 * sizeof(DWORD) ||
            std::any_of(payload.begin(), payload.end(), [](char c) { return HexDigitValue(c) < 0; }))
            return std::nullopt;
        DWORD value = static_cast<DWORD>(std::stoul(payload, nullptr, 16));
        v.dwType = kTypeDword;
        v.data.resize(sizeof value);
        std::memcpy(v.data.data(), &value, sizeof value);
        return v;
    }
    // For "hex(3)" the size is 6, so the number is the 6 - 5 = 1 character from position 4.
    if (tag.size() > 5 && tag.compare(0, 4, "hex(") == 0 && tag.back() == ')') {
        std::string number = tag.substr(4, tag.size() - 5);
        // At most ten digits reach stoull, so it cannot overflow; 4294967295 passes and 4294967296
        // is refused.
        if (number.empty() || !std::all_of(number.begin(), number.end(), ::isdigit) || number.size() > 10 ||
            std::stoull(number) > kMaxType)
            return std::nullopt;
        auto bytes = ParseHexBytes(payload);
        if (!bytes)
            return std::nullopt;
        v.dwType = static_cast<DWORD>(std::stoul(number));
        v.data = std::move(*bytes);
        return v;
    }
    return std::nullopt;
}
}  // namespace

std::string RegistryStore::Lower(const std::string& text)
{
    std::string lower = text;
    // The character goes through unsigned char because tolower is undefined for negative values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

RegistryStore::Key* RegistryStore::Key::FindSubKey(const std::string& name)
{
    auto it = subKeys.find(Lower(name));
    return it == subKeys.end() ? nullptr : &it->second;
}

// A linear search, as the list keeps its order of setting. The pointer goes stale when a value is
// added to or removed from the key.
RegistryStore::Value* RegistryStore::Key::FindValue(const std::string& name)
{
    std::string lower = Lower(name);
    for (auto& v : values) {
        if (Lower(v.strName) == lower)
            return &v;
    }
    return nullptr;
}

// An empty path gives the root itself.
RegistryStore::Key* RegistryStore::Find(const std::vector<std::string>& path)
{
    Key* key = &m_root;
    for (const auto& name : path) {
        key = key->FindSubKey(name);
        if (!key)
            return nullptr;
    }
    return key;
}

// Each step overwrites bCreated, so the last name decides: with A present, the path A, B creates B
// and answers true, and a second call answers false. An empty path gives the root and false.
RegistryStore::Key& RegistryStore::Create(const std::vector<std::string>& path, bool& bCreated)
{
    Key* key = &m_root;
    bCreated = false;
    for (const auto& name : path) {
        // An existing entry is left untouched, so a key keeps its first spelling when it is named
        // again in another case.
        auto [it, inserted] = key->subKeys.try_emplace(Lower(name));
        if (inserted)
            it->second.strName = name;
        bCreated = inserted;
        key = &it->second;
    }
    return *key;
}

bool RegistryStore::Remove(const std::vector<std::string>& path)
{
    // The root cannot be removed, and an empty path has no last name to split off below.
    if (path.empty())
        return false;
    Key* parent = Find({path.begin(), path.end() - 1});
    return parent && parent->subKeys.erase(Lower(path.back())) > 0;
}

std::string RegistryStore::ToText() const
{
    std::string out = std::string(kHeader) + "\n";
    WriteKey(out, m_root, "");
    return out;
}

std::optional<RegistryStore> RegistryStore::FromText(const std::string& text)
{
    RegistryStore store;
    Key* current = nullptr;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            if (line.back() != ']' || line.size() < 3)
                return std::nullopt;
            const std::vector<std::string> path = SplitPath(line.substr(1, line.size() - 2));
            // A section must name a key the calls can reach: the unnamed root is never written back, and a
            // name holding a NUL cannot be passed to them.
            if (path.empty() || std::any_of(path.begin(), path.end(), [](const std::string& name) {
                    return name.find('\0') != std::string::npos;
                }))
                return std::nullopt;
            bool bCreated = false;
            // A section that appears twice continues the same key. The pointer stays valid while
            // further keys are added, because map entries do not move.
            current = &store.Create(path, bCreated);
            continue;
        }
        auto value = ParseValue(line);
        // Refuses a value before the first section, and a name the key already holds in any case,
        // as "Count" after "count".
        if (!current || !value || current->FindValue(value->strName))
            return std::nullopt;
        current->values.push_back(std::move(*value));
    }
    return store;
}
}  // namespace platform
