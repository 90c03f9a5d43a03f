/*
 * Builds meshing exceptions as impossible-geometry errors with a cause code, and compares them by
 * the base's rules plus that cause.
 */
#include "generation/Generation.h"

#include "siblings/wqmeshlib32/ExceptMeshing.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(ExceptMeshing, GeometryException)

ExceptMeshing::ExceptMeshing(LPCSTR lpszMessage, LPCSTR lpszClassName, LPCSTR lpszFunctionName, int nCause,
                             int nExtra)
    : GeometryException(eTypeImpossibleGeometry, lpszMessage, lpszClassName, lpszFunctionName),
      m_nCause(nCause), m_nExtra(nExtra)
{
}

bool ExceptMeshing::IsTheSameAs(GeometryException* pOther)
{
    // Null or another exception type fails the cast and compares unequal; the extra integer,
    // object and end-cap mark are not compared here.
    auto* pMeshing = dynamic_cast<ExceptMeshing*>(pOther);
    return pMeshing && GeometryException::IsTheSameAs(pOther) && pMeshing->m_nCause == m_nCause;
}

}  // namespace ZQ
