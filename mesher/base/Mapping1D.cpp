/*
 * Turns evenly spaced parameters into xyz triples along a longitudinal curve or a cross line, and
 * keeps ownership flags so that an end point shared between cross lines is deleted once.
 */
#include "generation/Generation.h"

#include "mesher/base/Mapping1D.h"

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqmodel32/LnPoint.h"

namespace ZQ {

void CMapping1D::Map(int, double*) const {}

void CMapping1DAxi::Map(int nCount, double* pOut) const
{
    if (!m_pCurve || !pOut)
        return;
    // With nCount = 5 the parameters are 0, 0.25, 0.5, 0.75 and 1; point 2 fills pOut[6] to
    // pOut[8].
    for (int i = 0; i < nCount; ++i)
        m_pCurve->GetPointAt(ParamOf(i, nCount), pOut + 3 * i);
}

CMapping1DCross::CMapping1DCross(MLine* pLine, double z) : m_pLine(pLine), m_dZ(z)
{
    if (m_pLine) {
        m_bOwn[0] = m_pLine->GetP() != nullptr;
        m_bOwn[1] = m_pLine->GetQ() != nullptr;
    }
}

CMapping1DCross::~CMapping1DCross()
{
    // The ends go first, since DeleteEnd reaches them through the line.
    DeleteEnd(true);
    DeleteEnd(false);
    delete m_pLine;
}

void CMapping1DCross::ShareEnd(bool bAtStart, Point2D* p)
{
    if (!m_pLine)
        return;
    // This also clears the ownership flag, so p is never deleted from here.
    DeleteEnd(bAtStart);
    if (bAtStart)
        m_pLine->SetP(p);
    else
        m_pLine->SetQ(p);
}

void CMapping1DCross::DeleteEnd(bool bAtStart)
{
    if (!m_pLine)
        return;
    Point2D* p = bAtStart ? m_pLine->GetP() : m_pLine->GetQ();
    bool& bOwn = m_bOwn[bAtStart ? 0 : 1];
    if (bOwn)
        delete p;
    bOwn = false;
    if (bAtStart)
        m_pLine->SetP(static_cast<Point2D*>(nullptr));
    else
        m_pLine->SetQ(static_cast<Point2D*>(nullptr));
}

void CMapping1DCross::Map(int nCount, double* pOut) const
{
    if (!m_pLine || !pOut)
        return;
    for (int i = 0; i < nCount; ++i) {
        m_pLine->GetPoint(ParamOf(i, nCount), pOut + 3 * i);
        // Set after GetPoint, so the section's position prevails in the third slot.
        pOut[3 * i + 2] = m_dZ;
    }
}

}  // namespace ZQ
