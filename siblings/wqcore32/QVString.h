#pragma once
// Conversions of the system's narrow strings (CString, UTF-8) to and from COM strings and GUID texts.
#include "generation/Generation.h"

#include "platform/afx/CString.h"
#include "platform/com/BSTR.h"
#include "platform/com/Guid.h"
#include "platform/win/WinError.h"

namespace ZQ {

class AFX_EXT_CLASS QVString {
public:
    // A new BSTR holding the text; the caller frees it with SysFreeString.
    static BSTR CStringToBSTR(const CString& str);
    // A null BSTR is the empty string.
    static CString BSTRToCString(BSTR bstr);
    // The registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
    static CString GUIDToString(REFGUID guid);
    // Reads the registry form, or the 36 digits without braces; false, guid unchanged, on malformed text.
    static bool StringToGUID(LPCSTR psz, GUID& guid);
    // The 36 digits of a newly generated GUID, without braces: a name no other call gives again.
    static CString GetUniqueStringGuid();
};

// The string's characters for writing, at least nMinLength of them; the caller ends with ReleaseBuffer.
AFX_EXT_API LPTSTR qvGetBuff(CString& str, int nMinLength);

// The system's text for an error code (the thread's last error by default) on one line, without its line
// end; "Error <code>" for a code the system has no text for.
AFX_EXT_API CString qvGetErrorMessage(DWORD dwError = GetLastError());

}  // namespace ZQ
