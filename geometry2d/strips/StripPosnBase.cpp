/*
 * Derives the parts of a place on a strip from one another and compares two such places. The strip
 * is not stored here, so methods that need an element's length or shape take it as an argument.
 * Values already set are mostly kept, which means a position moved to another element must have
 * its old results reset before the Update methods can work them out again. MakeRegular and IsSame
 * both deal with a joint having two descriptions, the end of one element and the start of the
 * next.
 */
#include "generation/Generation.h"

#include "geometry2d/strips/StripPosnBase.h"

#include <cmath>

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

StripPosnBase::StripPosnBase(bool bUnsetPoint)
{
    Construct();
    // Construct zeroes the point, so the mark in x has to be written after it.
    if (bUnsetPoint)
        m_pt[0] = kUnknownLength;
}

void StripPosnBase::Reset()
{
    m_posElem = nullptr;
    m_nIndex = -1;
    m_pConnector = nullptr;
    ResetMin();
}

// Element, index and connector survive, which lets a caller choose the element first and then
// clear what was computed for the old one. The zeroed point carries no unset mark of its own.
void StripPosnBase::ResetMin()
{
    m_dRatio = kUnset;
    m_dParam = kUnset;
    m_dLength = kUnset;
    m_eLocn = MLine::eLocnUndef;
    m_pt[0] = m_pt[1] = m_pt[2] = 0.0;
}

void StripPosnBase::CopyResults(const StripPosnBase& other)
{
    m_dRatio = other.m_dRatio;
    m_eLocn = other.m_eLocn;
    for (int i = 0; i < 3; ++i)
        m_pt[i] = other.m_pt[i];
    m_dParam = other.m_dParam;
    m_dLength = other.m_dLength;
}

void StripPosnBase::SetPoint(const Point2D& p)
{
    m_pt[0] = p.m_x;
    m_pt[1] = p.m_y;
}

void StripPosnBase::SetAtPoint()
{
    m_eLocn = MLine::eLocnAtP;
    m_dRatio = 0.0;
    m_dParam = 0.0;
    // Callers such as MakeRegular change the element just before this, so a cached length would
    // belong to the previous one. The coordinates are not touched.
    m_dLength = kUnset;
}

bool StripPosnBase::IsValid() const
{
    // The range test relies on the order of the enumerators in MLine::ELocn.
    const bool bLocated = m_eLocn >= MLine::eLocnInside && m_eLocn <= MLine::eLocnOnLine;
    return bLocated && (m_posElem || m_pConnector);
}

MLine::ELocn StripPosnBase::GetLocationFromRatio()
{
    // A location already known is kept even if the ratio has changed since; ResetMin clears it.
    // Otherwise ratio 0.5 gives inside and 0.99999999995 the end.
    if (m_eLocn != MLine::eLocnUndef)
        return m_eLocn;
    if (!IsRatioSet() || m_dRatio < kTol)
        m_eLocn = MLine::eLocnAtP;
    else if (m_dRatio < kRatioAtEnd)
        m_eLocn = MLine::eLocnInside;
    else
        m_eLocn = MLine::eLocnAtQ;
    return m_eLocn;
}

MLine* StripPosnBase::GetElem(const MLineStrip* pStrip) const
{
    return pStrip && m_posElem ? pStrip->GetAt(m_posElem) : nullptr;
}

double StripPosnBase::GetLineLength(const MLineStrip* pStrip)
{
    // The cache is answered before the element is looked at, so it must be unset whenever the
    // element changes. The unknown length is not cached.
    if (IsSet(m_dLength))
        return m_dLength;
    const MLine* e = GetElem(pStrip);
    if (!e)
        return kUnknownLength;
    m_dLength = e->GetLength();
    return m_dLength;
}

void StripPosnBase::UpdateRatioFromParam(const MLineStrip* pStrip)
{
    if (!IsRatioSet() && IsParamSet())
        m_dRatio = m_dParam / GetLineLength(pStrip);
}

void StripPosnBase::UpdateParamFromPoint(const MLineStrip* pStrip)
{
    const MLine* e = GetElem(pStrip);
    if (IsParamSet() || !e)
        return;
    m_dParam = std::hypot(m_pt[0] - e->P->m_x, m_pt[1] - e->P->m_y);
}

void StripPosnBase::UpdateRatioFromPoint(const MLineStrip* pStrip)
{
    const MLine* e = GetElem(pStrip);
    if (IsRatioSet() || !e)
        return;
    // The parameter is overwritten even if it was set. From P at (0, 0), point (3, 4) on a length
    // of 10 gives parameter 5 and ratio 0.5. An element without length leaves the ratio unset,
    // which GetLocationFromRatio reads as the start.
    m_dParam = std::hypot(m_pt[0] - e->P->m_x, m_pt[1] - e->P->m_y);
    const double dLength = GetLineLength(pStrip);
    if (dLength > kTol)
        m_dRatio = m_dParam / dLength;
}

void StripPosnBase::UpdatePointFromParam(const MLineStrip* pStrip)
{
    const MLine* e = GetElem(pStrip);
    if (!IsParamSet() || !e)
        return;
    Point2D p(m_pt[0], m_pt[1]);
    e->GetPointNatural(m_dParam, p);
    SetPoint(p);
}

void StripPosnBase::MakeRegular(const MLineStrip* pStrip)
{
    if (!GetElem(pStrip) || (m_eLocn != MLine::eLocnUndef && m_eLocn != MLine::eLocnAtQ))
        return;
    if (m_eLocn == MLine::eLocnUndef) {
        UpdateRatioFromParam(pStrip);
        m_eLocn = zEqual(m_dRatio, 1.0) ? MLine::eLocnAtQ : MLine::eLocnInside;
    }
    // The end of an open strip's tail has no following element, so it keeps its location at Q.
    if (m_eLocn != MLine::eLocnAtQ || (!pStrip->IsClosed() && m_posElem == pStrip->GetTailPosition()))
        return;
    POSITION pos = m_posElem;
    pStrip->GetNextCyclic(pos);
    m_posElem = pos;
    // The index named the element just left, so it is dropped and not carried over.
    m_nIndex = -1;
    SetAtPoint();
}

bool StripPosnBase::IsSame(const StripPosnBase& other, const MLineStrip* pStrip) const
{
    // The null test keeps two positions without an element from counting as the same one.
    const bool bSameElem = m_posElem && m_posElem == other.m_posElem;
    if (bSameElem || (m_pConnector && m_pConnector == other.m_pConnector))
        return std::fabs(m_dParam - other.m_dParam) < kTol;
    if (m_eLocn == MLine::eLocnInside || other.m_eLocn == MLine::eLocnInside || !m_posElem || !other.m_posElem ||
        !pStrip)
        return false;
    // Neighbours in the list only: the joint of tail and head does not count.
    auto follows = [pStrip](POSITION a, POSITION b) { return pStrip->IsNeighbourPosns(a, b); };
    // The order of the two decides which end each must be at: the earlier at its Q, the later at
    // its P.
    if (follows(m_posElem, other.m_posElem))
        return m_eLocn == MLine::eLocnAtQ && other.m_eLocn == MLine::eLocnAtP;
    if (follows(other.m_posElem, m_posElem))
        return m_eLocn == MLine::eLocnAtP && other.m_eLocn == MLine::eLocnAtQ;
    return false;
}

bool StripPosnBase::IsSameGeom(const StripPosnBase& other) const
{
    if (m_posElem == other.m_posElem)
        return std::fabs(m_dParam - other.m_dParam) < kTol;
    if (m_eLocn == MLine::eLocnInside || other.m_eLocn == MLine::eLocnInside)
        return false;
    // The third value has to match as well as x and y, and all are compared as stored.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(m_pt[i] - other.m_pt[i]) >= kTol)
            return false;
    return true;
}

}  // namespace ZQ
