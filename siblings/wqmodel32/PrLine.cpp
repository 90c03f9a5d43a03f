/*
 * Tells which sides of a swept line have changed and computes an arc's measures. Each side query
 * goes to the point or axis that bounds that side. Arc angle, length and points are worked out at
 * each call from the two end points and the signed curvature, so a moved end point counts at once.
 * The axis must be attached and InitArc run before GetRecord has records to give.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/PrLine.h"

#include <algorithm>
#include <cmath>

#include "platform/afx/CException.h"
#include "siblings/wqmodel32/AxiBase.h"
#include "siblings/wqmodel32/ArcGeometry2D.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(PrLine, MLine)
IMPLEMENT_DYNAMIC(PrArc, PrLine)

bool PrLine::IsSideModified(int, int nSide, DWORD t) const
{
    // A missing point or axis counts as unmodified.
    switch (nSide) {
    case 1:
        return GetQ() && GetQ()->IsModified(t);
    case 3:
        return GetP() && GetP()->IsModified(t);
    default:
        return GetAxiBase() && GetAxiBase()->IsModified(t);
    }
}

bool PrArc::InitArc()
{
    const AxiBase* pAxis = GetAxiBase();
    const size_t nLinks = pAxis ? static_cast<size_t>(pAxis->GetLinkCount()) : 0;
    // Trimming and growing at the tail leaves the surviving links' curvatures alone: going from 5
    // links to 3 drops links 4 and 3. Without an axis all records go.
    while (m_records.size() > nLinks)
        m_records.pop_back();
    while (m_records.size() < nLinks) {
        AxiRecord& r = m_records.emplace_back();
        r.m_dStart = r.m_dEnd = m_dCurvature;
        r.m_nLink = static_cast<int>(m_records.size()) - 1;
    }
    return true;
}

void PrArc::SetCurvature(double dCurvature)
{
    m_dCurvature = dCurvature;
    // Overwrites any curvatures set link by link through GetRecord.
    for (AxiRecord& r : m_records)
        r.m_dStart = r.m_dEnd = dCurvature;
    SetModifiedNow();
}

AxiRecord& PrArc::GetRecord(int nLink)
{
    if (nLink < 0 || nLink >= GetRecordCount())
        AfxThrowInvalidArgException();
    return m_records[static_cast<size_t>(nLink)];
}

double PrArc::GetCentralAngle() const
{
    return ArcGeometry2D(GetP()->Get(0), GetP()->Get(1), GetQ()->Get(0), GetQ()->Get(1), m_dCurvature)
        .GetCentralAngle();
}

double PrArc::GetLength() const
{
    return ArcGeometry2D(GetP()->Get(0), GetP()->Get(1), GetQ()->Get(0), GetQ()->Get(1), m_dCurvature).GetLength();
}

void PrArc::GetPoint(double t, Point2D& out) const
{
    double xy[2];
    GetPoint(t, xy);
    out[0] = xy[0];
    out[1] = xy[1];
}

void PrArc::GetPoint(double t, double* xy) const
{
    ArcGeometry2D(GetP()->Get(0), GetP()->Get(1), GetQ()->Get(0), GetQ()->Get(1), m_dCurvature).GetPoint(t, xy);
}

}  // namespace ZQ
