#pragma once
// Globally unique identifiers of interfaces, classes and libraries, and their text form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hex digits in either case when read, upper case when written).
//
// Constants are written from their text at compile time, a malformed text failing the build:
//     inline constexpr IID IID_IFoo = platform::MakeGUID("12345678-9ABC-DEF0-1234-56789ABCDEF0");
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/win/HResult.h"
#include "platform/win/HexDigit.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
};

using IID = GUID;
using CLSID = GUID;
using LPGUID = GUID*;
using LPIID = IID*;
using LPCLSID = CLSID*;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_NULL{};
inline constexpr CLSID CLSID_NULL{};

constexpr bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
constexpr bool IsEqualIID(REFIID a, REFIID b) { return a == b; }
constexpr bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

namespace platform {

// Characters of the text form without braces, and with them.
inline constexpr std::size_t GUID_DIGITS_LENGTH = 36;
inline constexpr std::size_t GUID_STRING_LENGTH = GUID_DIGITS_LENGTH + 2;

namespace guid_detail {
// Reads `count` hex digits at `pos` into `value`; false on any other character.
template <class Char>
constexpr bool ReadHex(std::basic_string_view<Char> text, std::size_t pos, std::size_t count, unsigned long long& value)
{
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int digit = HexDigitValue(text[pos + i]);
        if (digit < 0) return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return true;
}
}  // namespace guid_detail

// Reads the 36-character form without braces. Leaves guid untouched and answers false on malformed text.
template <class Char>
constexpr bool ParseGUIDDigits(std::basic_string_view<Char> text, GUID& guid)
{
    using guid_detail::ReadHex;
    if (text.size() != GUID_DIGITS_LENGTH) return false;
    for (std::size_t dash : {8u, 13u, 18u, 23u})
        if (text[dash] != '-') return false;
    GUID result{};
    unsigned long long value = 0;
    if (!ReadHex(text, 0, 8, value)) return false;
    result.Data1 = static_cast<DWORD>(value);
    if (!ReadHex(text, 9, 4, value)) return false;
    result.Data2 = static_cast<WORD>(value);
    if (!ReadHex(text, 14, 4, value)) return false;
    result.Data3 = static_cast<WORD>(value);
    // Data4: two bytes before the last dash, six after it.
    constexpr std::size_t bytePos[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (std::size_t i = 0; i < 8; ++i) {
        if (!ReadHex(text, bytePos[i], 2, value)) return false;
        result.Data4[i] = static_cast<BYTE>(value);
    }
    guid = result;
    return true;
}

// Reads the registry form, braces required.
template <class Char>
constexpr bool ParseGUID(std::basic_string_view<Char> text, GUID& guid)
{
    if (text.size() != GUID_STRING_LENGTH || text.front() != '{' || text.back() != '}') return false;
    return ParseGUIDDigits(text.substr(1, GUID_DIGITS_LENGTH), guid);
}

// Compile-time constant from either form; a malformed text does not compile.
consteval GUID MakeGUID(std::string_view text)
{
    GUID guid{};
    const bool ok = text.size() == GUID_DIGITS_LENGTH ? ParseGUIDDigits(text, guid) : ParseGUID(text, guid);
    if (!ok) throw std::invalid_argument("malformed GUID text");
    return guid;
}

// The registry form, upper case, with braces.
std::string GUIDToString(REFGUID guid);

}  // namespace platform

// Writes the registry form with its terminating zero; answers the characters written including the zero, or 0
// (nothing written) when cchMax cannot hold them.
int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax);
// The registry form, braces required, hex digits in either case. Malformed text: CO_E_CLASSSTRING.
HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid);
// As CLSIDFromString, but malformed text gives E_INVALIDARG.
HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid);
