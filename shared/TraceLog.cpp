/*
 * Writes error reports through LogFile's Write, adding the system description once per log object,
 * and derives a log name from the module's file.
 */
#include "generation/Generation.h"

#include "shared/TraceLog.h"

#include "platform/afx/CDynLinkLibrary.h"
#include "platform/win/Module.h"
#include "shared/PathFunctions.h"
#include "shared/SystemTexts.h"

namespace ZQ {
bool TraceLog::LogError(LPCSTR lpszCode, bool)
{
    // Fetched before the first Write, whose own work could replace the last error.
    const CString error = qvGetLastErrorText();
    Write(CString(lpszCode ? lpszCode : kNoCodePrefix) + " " + error, true);
    if (!m_bSystemLineWritten) {
        Write(kSystemLinePrefix + qvGetOSDescription(), true);
        m_bSystemLineWritten = true;
    }
    return false;
}

CString TraceLog::GetModuleBaseName()
{
    char file[kPathBufferLength] = {};
    GetModuleFileNameA(AfxGetInstanceHandle(), file, kPathBufferLength);
    CString title = qvGetFileTitle(file);
    return title.IsEmpty() ? qvGetFileName(file) : title;
}
}  // namespace ZQ
