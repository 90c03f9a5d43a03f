// Sizes of the legacy archive form, for callers that reserve room before storing.
#include "generation/Generation.h"

#include <cmath>
#include <cstring>

#include "geometry2d/primitives/Elemt.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

WORD Elemt::GetStorageClassSize(const CRuntimeClass* pClass)
{
    return pClass ? static_cast<WORD>(std::strlen(pClass->m_lpszClassName) + 8) : 2;
}

WORD Elemt::GetStorageClassSize(const CObject* pObject)
{
    return pObject ? GetStorageClassSize(pObject->GetRuntimeClass()) : 2;
}

int MLineStrip::GetStorageSizeUpperEstim() const
{
    const int n = static_cast<int>(m_connectors.GetCount());
    const int m = static_cast<int>(GetCount());
    if (n == 0 || m == 0)
        return 0;
    const int s = Elemt::GetStorageClassSize(m_connectors.GetHead());
    return (n * s + 41) * (m + 1) + 12 * m;
}

bool MArc::IsFull() const
{
    if (std::fabs(m_dCurv) < 1e-10 || !P || !Q)
        return false;
    // The diameter of either turning direction: a clockwise arc is not full merely for its sign.
    return P->Dist(Q) >= 2.0 / std::fabs(m_dCurv) - 1e-10;
}

}  // namespace ZQ
