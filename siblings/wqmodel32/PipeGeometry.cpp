/*
 * Describes a tube by its owned axis and a few scalar settings, and derives boxes and shorter
 * pipes from them. The setters stamp the geometry as modified. A piece gets a new axis cut from
 * this one, so the two pipes share no curve.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/PipeGeometry.h"

#include "siblings/wqorb32/Box.h"
#include "siblings/wqshapes32/Line.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(PipeGeometry, SurfaceGeometry)

PipeGeometry::PipeGeometry() = default;

PipeGeometry::PipeGeometry(Line* pAxis, double dRadius) : m_pLine(pAxis), m_dRadius(dRadius) {}

PipeGeometry::~PipeGeometry() = default;

bool PipeGeometry::GetDims(Box& box) const
{
    if (!m_pLine)
        return false;
    const double L = m_pLine->GetNormalisedStripLength();
    // Written as a negation so that a NaN length is refused along with an unlimited one, before
    // the box is touched.
    if (!(L < zUnlimited))
        return false;
    constexpr int kSamples = 64;
    // Both ends are sampled, 65 points in all: a length of 128 gives one every 2 units.
    for (int i = 0; i <= kSamples; ++i) {
        SMat p;
        m_pLine->GetPoint(L * i / kSamples, p);
        box.Include(p - SMat(m_dRadius, m_dRadius, m_dRadius));
        box.Include(p + SMat(m_dRadius, m_dRadius, m_dRadius));
    }
    return true;
}

bool PipeGeometry::Init(bool)
{
    // A pipe without an axis has nothing to initialise and counts as a success.
    return !m_pLine || m_pLine->Init();
}

void PipeGeometry::SetLine(Line* pLine)
{
    m_pLine.reset(pLine);
    SetModifiedNow();
}

void PipeGeometry::SetR(double dRadius)
{
    m_dRadius = dRadius;
    SetModifiedNow();
}

void PipeGeometry::SetInnerRadius(double dRadius)
{
    m_dInnerRadius = dRadius;
    SetModifiedNow();
}

void PipeGeometry::SetSolid(bool bSolid)
{
    m_bSolid = bSolid;
    SetModifiedNow();
}

void PipeGeometry::SetGap(const RangeR1* pGap)
{
    if (pGap)
        m_gap = *pGap;
    else
        m_gap.reset();
    SetModifiedNow();
}

bool PipeGeometry::GetPiece(const RangeR1& range, PipeGeometry& piece) const
{
    if (!m_pLine)
        return false;
    Line* pPiece = m_pLine->CreatePiece(range);
    if (!pPiece)
        return false;
    // Stamps the piece; the members after it are then set directly.
    piece.SetLine(pPiece);
    piece.m_dRadius = m_dRadius;
    piece.m_dInnerRadius = m_dInnerRadius;
    piece.m_bSolid = m_bSolid;
    // The gap counts in this axis' parameters, while the piece starts again from 0: a gap at 5 to
    // 6 would lie at 1 to 2 in a piece cut from 4.
    piece.m_gap.reset();
    for (int e = 0; e < kMaxEdges; ++e)
        piece.CoverEdge(e, GetCoverEdgeFlag(e));
    return true;
}

}  // namespace ZQ
