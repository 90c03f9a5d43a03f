/*
 * Converts between narrow strings, COM strings and GUID texts, and turns system error codes into
 * messages. Each call stands alone except the GUID generator, whose entropy source is shared by
 * all threads under a lock.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/QVString.h"

#include <mutex>
#include <random>
#include <string_view>

namespace ZQ {

BSTR QVString::CStringToBSTR(const CString& str)
{
    // The length goes along with the pointer, so the text is not cut at an embedded null.
    return platform::SysAllocStringUtf8(std::string_view(str.GetString(), str.GetLength()));
}

CString QVString::BSTRToCString(BSTR bstr)
{
    const std::string text = platform::Utf8FromBSTR(bstr);
    return CString(text.c_str(), static_cast<int>(text.size()));
}

CString QVString::GUIDToString(REFGUID guid) { return CString(platform::GUIDToString(guid).c_str()); }

bool QVString::StringToGUID(LPCSTR psz, GUID& guid)
{
    if (!psz)
        return false;
    const std::string_view text(psz);
    // Length alone picks the parser: 36 characters are bare digits, while the braced form has 38.
    return text.size() == platform::GUID_DIGITS_LENGTH ? platform::ParseGUIDDigits(text, guid)
                                                       : platform::ParseGUID(text, guid);
}

CString QVString::GetUniqueStringGuid()
{
    // A random (version 4, variant 1) GUID straight from the system's entropy source, so that names made by
    // different processes do not meet either.
    static std::mutex s_mutex;
    // One device serves all calls; the lock covers its four draws, as concurrent use of one
    // random_device is not guaranteed to work.
    static std::random_device s_device;
    DWORD aWords[4];
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        for (DWORD& dw : aWords)
            dw = static_cast<DWORD>(s_device());
    }
    GUID guid;
    guid.Data1 = aWords[0];
    guid.Data2 = static_cast<WORD>(aWords[1] >> 16);
    // Twelve random bits stay and the top digit becomes the version: 0xABCD turns into 0x4BCD.
    guid.Data3 = static_cast<WORD>((aWords[1] & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<BYTE>(aWords[2 + i / 4] >> (8 * (i % 4)));
    // The top two bits become 10, the variant mark, so this byte lies in 0x80 to 0xBF.
    guid.Data4[0] = static_cast<BYTE>((guid.Data4[0] & 0x3F) | 0x80);
    const CString strText = GUIDToString(guid);
    // Skips the opening brace and stops before the closing one.
    return strText.Mid(1, static_cast<int>(platform::GUID_DIGITS_LENGTH));
}

LPTSTR qvGetBuff(CString& str, int nMinLength) { return str.GetBuffer(nMinLength); }

CString qvGetErrorMessage(DWORD dwError)
{
    constexpr DWORD kMaxText = 512;
    char szText[kMaxText];
    const DWORD nLength =
        FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, dwError,
                      MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), szText, kMaxText, nullptr);
    CString strText;
    if (nLength == 0)
        strText.Format("Error %u", dwError);
    else
        strText = CString(szText, static_cast<int>(nLength)).TrimRight("\r\n");
    return strText;
}

}  // namespace ZQ
