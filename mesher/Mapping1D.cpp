/*
 * Samples a curve into consecutive coordinate triples; pOut needs room for 3 * nCount doubles.
 */
#include "generation/Generation.h"

#include "mesher/Mapping1D.h"

#include "geometry2d/primitives/MLine.h"
#include "siblings/wqmodel32/LnPoint.h"

namespace ZQ {

void CMapping1D::Map(int, double*) const {}

void CMapping1DAxi::Map(int nCount, double* pOut) const
{
    if (!m_pCurve || !pOut)
        return;
    for (int i = 0; i < nCount; ++i)
        m_pCurve->GetPointAt(ParamOf(i, nCount), pOut + 3 * i);
}

CMapping1DCross::~CMapping1DCross() { delete m_pLine; }

void CMapping1DCross::Map(int nCount, double* pOut) const
{
    if (!m_pLine || !pOut)
        return;
    for (int i = 0; i < nCount; ++i) {
        m_pLine->GetPoint(ParamOf(i, nCount), pOut + 3 * i);
        // Set after GetPoint, so the third value is the section's position: for nCount = 5, i = 2
        // takes t = 0.5 and puts m_dZ in pOut[8].
        pOut[3 * i + 2] = m_dZ;
    }
}

}  // namespace ZQ
