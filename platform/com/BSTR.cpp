/*
 * Allocates, replaces, measures and frees length-prefixed strings. Allocation ends in
 * AllocateBytes, which lays out prefix, text and terminator in one malloc block and returns the
 * address of the text. BlockOf steps back over the prefix, so that freeing and measuring find the
 * block again. Character counts are checked against MAX_BYTE_LENGTH before they are narrowed to
 * UINT or turned into bytes.
 */
#include "platform/com/BSTR.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/win/Utf16.h"

namespace {

using Prefix = DWORD;

// Largest byte length whose prefix, characters and terminator fit in a 32-bit allocation size.
constexpr UINT MAX_BYTE_LENGTH = std::numeric_limits<Prefix>::max() - sizeof(Prefix) - sizeof(OLECHAR);

// Valid only for a non-null pointer that AllocateBytes returned; the callers test for null first.
std::byte* BlockOf(BSTR bstr) { return reinterpret_cast<std::byte*>(bstr) - sizeof(Prefix); }

// A string of byteLength bytes from source (zeros when null), terminated by one zero character.
BSTR AllocateBytes(const void* source, UINT byteLength)
{
    if (byteLength > MAX_BYTE_LENGTH) return nullptr;
    auto* block = static_cast<std::byte*>(std::malloc(sizeof(Prefix) + byteLength + sizeof(OLECHAR)));
    if (block == nullptr) return nullptr;
    const Prefix prefix = byteLength;
    std::memcpy(block, &prefix, sizeof prefix);
    std::byte* text = block + sizeof(Prefix);
    if (source != nullptr)
        std::memcpy(text, source, byteLength);
    else
        std::memset(text, 0, byteLength);
    // With byteLength 3 the terminator starts at offset 7 of the block, an odd address, so it is
    // written as bytes and not as an OLECHAR.
    std::memset(text + byteLength, 0, sizeof(OLECHAR));
    return reinterpret_cast<BSTR>(text);
}

}  // namespace

BSTR SysAllocString(const OLECHAR* psz)
{
    if (psz == nullptr) return nullptr;
    const std::size_t length = std::char_traits<OLECHAR>::length(psz);
    if (length > MAX_BYTE_LENGTH / sizeof(OLECHAR)) return nullptr;
    return SysAllocStringLen(psz, static_cast<UINT>(length));
}

BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui)
{
    // Keeps the product below from wrapping: 0x80000001 characters would otherwise ask for 2
    // bytes.
    if (ui > MAX_BYTE_LENGTH / sizeof(OLECHAR)) return nullptr;
    return AllocateBytes(strIn, ui * static_cast<UINT>(sizeof(OLECHAR)));
}

BSTR SysAllocStringByteLen(LPCSTR psz, UINT len) { return AllocateBytes(psz, len); }

INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz)
{
    // A null psz counts as length 0, so *pbstr becomes an allocated empty string, not null.
    const std::size_t length = psz ? std::char_traits<OLECHAR>::length(psz) : 0;
    if (length > MAX_BYTE_LENGTH / sizeof(OLECHAR)) return FALSE;
    return SysReAllocStringLen(pbstr, psz, static_cast<UINT>(length));
}

INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len)
{
    if (pbstr == nullptr) return FALSE;
    // The copy is made before the old string goes, because psz may point into it.
    BSTR fresh = SysAllocStringLen(psz, len);
    if (fresh == nullptr) return FALSE;
    SysFreeString(*pbstr);
    *pbstr = fresh;
    return TRUE;
}

void SysFreeString(BSTR bstrString)
{
    if (bstrString != nullptr) std::free(BlockOf(bstrString));
}

UINT SysStringByteLen(BSTR bstr)
{
    if (bstr == nullptr) return 0;
    Prefix prefix;
    std::memcpy(&prefix, BlockOf(bstr), sizeof prefix);
    return prefix;
}

// An odd byte length rounds down: 5 bytes count as 2 characters.
UINT SysStringLen(BSTR pbstr) { return SysStringByteLen(pbstr) / sizeof(OLECHAR); }

namespace platform {

BSTR SysAllocStringUtf8(std::string_view text)
{
    const std::u16string wide = Utf16FromUtf8(text);
    if (wide.size() > MAX_BYTE_LENGTH / sizeof(OLECHAR)) return nullptr;
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::string Utf8FromBSTR(BSTR bstr)
{
    if (bstr == nullptr) return {};
    // Taking the length from the prefix keeps embedded zeros, where a scan would stop at the
    // first.
    return Utf8FromUtf16(std::u16string_view(bstr, SysStringLen(bstr)));
}

}  // namespace platform
