#pragma once
// A format error of a tag-per-line file: its message, where it was found (class, function and a place number
// inside the function: "QVXMLFile::GetNextTag() @0") and the line count at the time. Thrown by pointer with
// new; the catcher deletes it.
#include "dialogs/UiNamespace.h"

#include "platform/afx/CException.h"
#include "platform/afx/CString.h"

ZQ_UI_GLOBAL_BEGIN

class AFX_EXT_CLASS QVTxtFileExcept : public CException {
public:
    static constexpr int kNoLine = -1;

    QVTxtFileExcept() = default;
    QVTxtFileExcept(const char* pszMessage, const char* pszLocation, int nLine)
        : m_nLine(nLine), m_strMessage(pszMessage), m_strLocation(pszLocation)
    {
    }

    // The message.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

    int m_nLine = kNoLine;
    CString m_strMessage;
    CString m_strLocation;
};

ZQ_UI_GLOBAL_END
