#pragma once
// COM strings: UTF-16 text preceded by its length in bytes (32 bits) and followed by a zero character. A BSTR
// points at the first character, so it reads as a zero-terminated string, but its length is the prefix: it may
// hold zeros. A null BSTR is the empty string everywhere.
#include <string>
#include <string_view>

#include "platform/win/WinTypes.h"

using BSTR = OLECHAR*;

// A copy of the zero-terminated psz; null for a null psz.
BSTR SysAllocString(const OLECHAR* psz);
// ui characters copied from strIn, or zeros when strIn is null. Null when the memory cannot be had.
BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui);
// len bytes copied from psz (zeros when null), the byte length being len itself, odd or even.
BSTR SysAllocStringByteLen(LPCSTR psz, UINT len);
// Replace *pbstr by a new string (psz may point into the old one); FALSE, with *pbstr unchanged, on failure.
INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len);
void SysFreeString(BSTR bstrString);
// The length in characters (the byte length halved) and in bytes; 0 for null.
UINT SysStringLen(BSTR pbstr);
UINT SysStringByteLen(BSTR bstr);

namespace platform {
// The narrow text (UTF-8, or any bytes: Utf16.h carries those that are not) as a new BSTR.
BSTR SysAllocStringUtf8(std::string_view text);
// The whole BSTR (zeros included) as narrow text: what SysAllocStringUtf8 was given.
std::string Utf8FromBSTR(BSTR bstr);
}  // namespace platform
