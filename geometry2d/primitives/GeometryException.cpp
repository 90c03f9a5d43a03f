/*
 * Carries a failure's type, code, message and place of origin, and compares two failures by type
 * and place. The constructors pass their text through SetMessage, which keeps it in a fixed buffer
 * inside the object.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/GeometryException.h"

#include <algorithm>
#include <cstring>

namespace ZQ {

IMPLEMENT_DYNAMIC(GeometryException, CException)

GeometryException::GeometryException() = default;

GeometryException::GeometryException(LPCSTR lpszMessage) { SetMessage(lpszMessage); }

GeometryException::GeometryException(LPCSTR lpszMessage, LPCSTR lpszClassName, LPCSTR lpszFunctionName)
    : m_sClassName(lpszClassName), m_sFunctionName(lpszFunctionName)
{
    SetMessage(lpszMessage);
}

GeometryException::GeometryException(EType eType, DWORD nCode, LPCSTR lpszMessage) : m_eType(eType), m_nCode(nCode)
{
    SetMessage(lpszMessage);
}

GeometryException::GeometryException(EType eType, LPCSTR lpszMessage, LPCSTR lpszClassName, LPCSTR lpszFunctionName)
    : m_eType(eType), m_sClassName(lpszClassName), m_sFunctionName(lpszFunctionName)
{
    SetMessage(lpszMessage);
}

void GeometryException::SetMessage(CString sMessage)
{
    // Leaves room for the terminator: of 300 characters 255 are copied and the NUL goes to index
    // 255, the last one.
    const int nLength = std::min(sMessage.GetLength(), kMaxMessageLength);
    std::memcpy(m_szMessage, sMessage.GetString(), static_cast<std::size_t>(nLength));
    m_szMessage[nLength] = '\0';
}

BOOL GeometryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT*) const
{
    AfxCopyErrorMessage(m_szMessage, lpszError, nMaxError);
    return TRUE;
}

bool GeometryException::IsTheSameAs(GeometryException* pOther)
{
    // Message, code and value are not compared, so two errors from one place with different codes
    // count as the same. A null argument gives false.
    return pOther && m_eType == pOther->m_eType && m_sClassName == pOther->m_sClassName &&
           m_sFunctionName == pOther->m_sFunctionName && m_sDetail == pOther->m_sDetail;
}

}  // namespace ZQ
