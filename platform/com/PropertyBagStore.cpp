/*
 * Keeps named VARIANT values in insertion order, serves them through IPropertyBag and saves them
 * as text, one property to a line. Write and the copy constructor go through Set, which admits
 * only the kinds in kKinds and stores its own copy; Read looks a name up and copies or converts
 * the value. ToText and FromText mirror each other through Escape and ReadQuoted, ValueText and
 * ParseValue, so a format change must be made on both sides. The list owns the strings and arrays
 * in its values, so a value must be cleared before it is dropped or replaced.
 */
#include "platform/com/PropertyBagStore.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/com/Guid.h"
#include "platform/com/SafeArray.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/HexDigit.h"
#include "platform/win/HostPath.h"

namespace {
using platform::HexDigitValue;

constexpr VARTYPE kBytes = VT_ARRAY | VT_UI1;

struct KindName {
    VARTYPE vt;
    const char* pszName;
};
// Both directions of the text form read this table. A new kind needs a row here and a case in both
// ValueText and ParseValue.
constexpr KindName kKinds[] = {{VT_EMPTY, "empty"}, {VT_I2, "i2"},   {VT_I4, "i4"},      {VT_UI4, "ui4"},
                               {VT_R8, "r8"},       {VT_BOOL, "bool"}, {VT_BSTR, "bstr"}, {kBytes, "bytes"}};

// Null marks a kind the store cannot hold. Set refuses such values, which is why ToText can append
// the result without a check.
const char* KindText(VARTYPE vt)
{
    for (const KindName& k : kKinds)
        if (k.vt == vt) return k.pszName;
    return nullptr;
}

std::optional<VARTYPE> KindOf(std::string_view text)
{
    for (const KindName& k : kKinds)
        if (text == k.pszName) return k.vt;
    return std::nullopt;
}

std::string Escape(const std::string& text)
{
    std::string out;
    // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as below 0x20; they pass through
    // unchanged.
    for (const unsigned char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            // A raw line feed would split the property in two, since FromText reads line by line.
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            // Exactly fits a backslash, x, two digits and the terminating zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// A quoted text at pos (pos on the opening quote); pos ends after the closing quote.
std::optional<std::string> ReadQuoted(std::string_view line, size_t& pos)
{
    if (pos >= line.size() || line[pos] != '"') return std::nullopt;
    std::string out;
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character escapes nothing, so the text is malformed.
        if (++pos >= line.size()) return std::nullopt;
        switch (line[pos]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        case 'x': {
            // Both digits must lie inside the line: pos is on the x, and they are at pos + 1 and
            // pos + 2. The loop's own increment then steps past the second.
            if (pos + 2 >= line.size()) return std::nullopt;
            const int hi = HexDigitValue(line[pos + 1]), lo = HexDigitValue(line[pos + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            pos += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    // The line ended before a closing quote.
    return std::nullopt;
}

template <class T>
bool ParseNumber(std::string_view text, T& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text and fit T: for an i2, both 12x and 40000 are refused.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::string ValueText(const VARIANT& v)
{
    char buffer[64];
    switch (v.vt) {
    case VT_I2: return std::to_string(v.iVal);
    case VT_I4: return std::to_string(v.lVal);
    case VT_UI4: return std::to_string(v.ulVal);
    // Any nonzero boolVal is written as -1, the value of VARIANT_TRUE.
    case VT_BOOL: return v.boolVal ? "-1" : "0";
    case VT_R8: {
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, whatever the locale.
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v.dblVal);
        return ec == std::errc() ? std::string(buffer, end) : "0";
    }
    case VT_BSTR: return "\"" + Escape(platform::Utf8FromBSTR(v.bstrVal)) + "\"";
    case kBytes: {
        std::string out;
        // A null array is written as no digits, the same text as an array without elements.
        if (v.parray) {
            const auto* p = static_cast<const unsigned char*>(v.parray->pvData);
            for (ULONG i = 0; i < v.parray->rgsabound[0].cElements; ++i) {
                std::snprintf(buffer, sizeof buffer, "%02x", p[i]);
                out += buffer;
            }
        }
        return out;
    }
    default: return "";
    }
}

// The value of a kind from its text; false when the text does not hold one.
bool ParseValue(VARTYPE vt, std::string_view text, VARIANT& v)
{
    VariantInit(&v);
    switch (vt) {
    case VT_EMPTY: return text.empty();
    case VT_I2: v.vt = VT_I2; return ParseNumber(text, v.iVal);
    case VT_I4: v.vt = VT_I4; return ParseNumber(text, v.lVal);
    case VT_UI4: v.vt = VT_UI4; return ParseNumber(text, v.ulVal);
    case VT_R8: v.vt = VT_R8; return ParseNumber(text, v.dblVal);
    case VT_BOOL:
        v.vt = VT_BOOL;
        if (text != "0" && text != "-1") return false;
        v.boolVal = text == "0" ? VARIANT_FALSE : VARIANT_TRUE;
        return true;
    case VT_BSTR: {
        size_t pos = 0;
        const std::optional<std::string> value = ReadQuoted(text, pos);
        // Nothing may follow the closing quote.
        if (!value || pos != text.size()) return false;
        v.bstrVal = platform::SysAllocStringUtf8(*value);
        v.vt = VT_BSTR;
        // A null string fails the parse only when there was text to store; for empty text it is
        // accepted.
        return v.bstrVal != nullptr || value->empty();
    }
    case kBytes: {
        // Two digits make one byte: 0aff gives the bytes 0x0a and 0xff, and an odd length cannot
        // be split.
        if (text.size() % 2 != 0) return false;
        SAFEARRAY* psa = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(text.size() / 2));
        if (!psa) return false;
        auto* p = static_cast<unsigned char*>(psa->pvData);
        for (size_t i = 0; i < text.size(); i += 2) {
            const int hi = HexDigitValue(text[i]), lo = HexDigitValue(text[i + 1]);
            if (hi < 0 || lo < 0) {
                // The array does not belong to v yet, so the caller's VariantClear would not free
                // it.
                SafeArrayDestroy(psa);
                return false;
            }
            p[i / 2] = static_cast<unsigned char>(hi * 16 + lo);
        }
        v.vt = kBytes;
        v.parray = psa;
        return true;
    }
    default: return false;
    }
}

std::string NameOf(LPCOLESTR psz)
{
    // Goes through a BSTR because the UTF-8 conversion takes one; it must be freed here.
    BSTR bstr = SysAllocString(psz);
    std::string name = platform::Utf8FromBSTR(bstr);
    SysFreeString(bstr);
    return name;
}
}  // namespace

namespace platform {

PropertyBagStore::~PropertyBagStore()
{
    for (auto& [name, value] : m_values)
        VariantClear(&value);
}

PropertyBagStore::PropertyBagStore(const PropertyBagStore& other)
{
    // Set copies each value, so the two stores share no strings or arrays.
    for (const auto& [name, value] : other.m_values)
        Set(name, value);
}

PropertyBagStore::PropertyBagStore(PropertyBagStore&& other) noexcept : m_values(std::move(other.m_values))
{
    // The source must be left empty, or both destructors would clear the same values.
    other.m_values.clear();
}

HRESULT PropertyBagStore::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IPropertyBag) {
        *ppvObject = static_cast<IPropertyBag*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

HRESULT PropertyBagStore::Read(LPCOLESTR pszPropName, VARIANT* pVar, IErrorLog* /*pErrorLog*/)
{
    if (!pszPropName || !pVar) return E_POINTER;
    const VARIANT* pStored = Find(NameOf(pszPropName));
    if (!pStored) return E_INVALIDARG;
    // Saved first, because pVar's kind is the request and is overwritten by the answer.
    const VARTYPE vtWanted = pVar->vt;
    if (vtWanted == VT_EMPTY || vtWanted == pStored->vt) {
        // On entry only pVar's kind has meaning. VariantCopy clears its target first, so without
        // this reset it could free a pointer the caller never set.
        VariantInit(pVar);
        return VariantCopy(pVar, pStored);
    }
    // Byte arrays are handed out only as they are; no conversion to or from them is tried.
    if (vtWanted == kBytes || pStored->vt == kBytes) return DISP_E_TYPEMISMATCH;
    VARIANT result;
    VariantInit(&result);
    // Converts into a local so that pVar stays as it was on failure; on success the result's
    // ownership passes to the caller.
    const HRESULT hr = VariantChangeType(&result, pStored, 0, vtWanted);
    if (FAILED(hr)) return hr;
    *pVar = result;
    return S_OK;
}

HRESULT PropertyBagStore::Write(LPCOLESTR pszPropName, VARIANT* pVar)
{
    if (!pszPropName || !pVar) return E_POINTER;
    return Set(NameOf(pszPropName), *pVar);
}

std::vector<std::string> PropertyBagStore::Names() const
{
    std::vector<std::string> names;
    for (const auto& [name, value] : m_values)
        names.push_back(name);
    return names;
}

const VARIANT* PropertyBagStore::Find(const std::string& name) const
{
    const auto it = std::find_if(m_values.begin(), m_values.end(), [&](const auto& p) { return p.first == name; });
    return it == m_values.end() ? nullptr : &it->second;
}

HRESULT PropertyBagStore::Set(const std::string& name, const VARIANT& value)
{
    // Names coming through the interface end at their first zero, so a name containing one could
    // never be asked for there.
    if (!KindText(value.vt) || name.find('\0') != std::string::npos) return DISP_E_BADVARTYPE;
    VARIANT copy;
    VariantInit(&copy);
    // Copied before the old value is cleared, so a failure leaves the store unchanged and value
    // may even be the stored one itself.
    const HRESULT hr = VariantCopy(&copy, &value);
    if (FAILED(hr)) return hr;
    const auto it = std::find_if(m_values.begin(), m_values.end(), [&](const auto& p) { return p.first == name; });
    if (it != m_values.end()) {
        VariantClear(&it->second);
        // A plain assignment hands the copy's string or array to the list, so copy is not cleared.
        // A replaced property keeps its position.
        it->second = copy;
    } else {
        m_values.emplace_back(name, copy);
    }
    return S_OK;
}

bool PropertyBagStore::Remove(const std::string& name)
{
    const auto it = std::find_if(m_values.begin(), m_values.end(), [&](const auto& p) { return p.first == name; });
    if (it == m_values.end()) return false;
    // Erasing the entry alone would not free the string or array it owns.
    VariantClear(&it->second);
    m_values.erase(it);
    return true;
}

std::string PropertyBagStore::ToText() const
{
    std::string text = std::string(kHeader) + "\n";
    // A string property Caption holding a, a line feed and b gives the line "Caption"=bstr:"a\nb".
    for (const auto& [name, value] : m_values)
        text += "\"" + Escape(name) + "\"=" + KindText(value.vt) + ":" + ValueText(value) + "\n";
    return text;
}

std::optional<PropertyBagStore> PropertyBagStore::FromText(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    PropertyBagStore store;
    while (std::getline(in, line)) {
        size_t pos = 0;
        const std::optional<std::string> name = ReadQuoted(line, pos);
        // A repeated name rejects the whole text, so no line silently overrides an earlier one.
        if (!name || name->find('\0') != std::string::npos || store.Find(*name)) return std::nullopt;
        if (pos >= line.size() || line[pos] != '=') return std::nullopt;
        // The search starts after the equals sign, and kind names hold no colon, so colons inside
        // the name or the value do no harm.
        const size_t colon = line.find(':', pos + 1);
        if (colon == std::string::npos) return std::nullopt;
        const std::optional<VARTYPE> vt = KindOf(std::string_view(line).substr(pos + 1, colon - pos - 1));
        VARIANT value;
        VariantInit(&value);  // an unknown kind never reaches ParseValue, and the value is cleared all the same
        if (!vt || !ParseValue(*vt, std::string_view(line).substr(colon + 1), value)) {
            VariantClear(&value);
            return std::nullopt;
        }
        // The value moves into the list without a copy, and the store frees it from here on, also
        // when a later line is rejected.
        store.m_values.emplace_back(*name, value);
    }
    return store;
}

bool PropertyBagStore::SaveFile(const std::string& path) const
{
    return ReplaceFileAtomically(ToHostPath(path), ToText()) == 0;
}

std::optional<PropertyBagStore> PropertyBagStore::LoadFile(const std::string& path)
{
    // Binary mode keeps the bytes as they were saved, without line-end translation.
    std::ifstream in(ToHostPath(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // An unreadable file and malformed text give the same empty answer; an empty file fails in
    // FromText, which finds no header line.
    return FromText(text.str());
}

}  // namespace platform
