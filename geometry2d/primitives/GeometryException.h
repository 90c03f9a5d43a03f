#pragma once
// The library's exception for geometrically impossible states. Raisers throw it by pointer
// (throw new GeometryException(...)); catchers dispose of it with Delete(). The mesh library derives its own
// exception from it, so the member layout is fixed.
#include "generation/Generation.h"

#include "platform/afx/CException.h"
#include "platform/afx/CString.h"

namespace ZQ {

class AFX_EXT_CLASS GeometryException : public CException {
    DECLARE_DYNAMIC(GeometryException)
public:
    enum EType : LONG {
        eTypeNone = 0,
        eTypeImpossibleGeometry = 1,  // zero-length arc, self-intersecting loop, a mesh that cannot be made
        eTypeOutOfRange = 2,          // e.g. a point asked for beyond the end of a segment
    };

    // Capacity of the message buffer, terminating NUL included.
    static constexpr int kMessageSize = 256;
    static constexpr int kMaxMessageLength = kMessageSize - 1;

    GeometryException();
    explicit GeometryException(LPCSTR lpszMessage);
    GeometryException(LPCSTR lpszMessage, LPCSTR lpszClassName, LPCSTR lpszFunctionName);
    GeometryException(EType eType, DWORD nCode, LPCSTR lpszMessage);
    GeometryException(EType eType, LPCSTR lpszMessage, LPCSTR lpszClassName, LPCSTR lpszFunctionName);
    ~GeometryException() override = default;

    // Keeps the first kMaxMessageLength characters.
    void SetMessage(CString sMessage);
    CString GetMessage() const { return CString(m_szMessage); }

    // Copies the message, cut to nMaxError - 1 characters; always TRUE. The help context is left as it is.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

    // Same kind of failure raised at the same place: type, class, function and detail texts agree.
    virtual bool IsTheSameAs(GeometryException* pOther);

    EType m_eType = eTypeNone;
    char m_szMessage[kMessageSize] = {};
    CString m_sClassName;
    CString m_sFunctionName;
    CString m_sDetail;  // filled only by derived exceptions
    DWORD m_nCode = 0;
    double m_dValue = 0.0;  // filled only by derived exceptions
};

}  // namespace ZQ
