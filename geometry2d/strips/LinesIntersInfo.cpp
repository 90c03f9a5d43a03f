/*
 * Passes each call on a pair of intersection records to both inner records, so that the two share
 * operands and collinear mode. An intersection such as MArc::Intersect clears earlier results with
 * ResetResults, fills the inner records, then calls UpdateState to carry the results into the
 * strip positions.
 */
#include "generation/Generation.h"

#include "geometry2d/strips/LinesIntersInfo.h"

namespace ZQ {

LinesIntersInfo::LinesIntersInfo(MLine* a, MLine* b)
{
    AttachLine(0, a);
    AttachLine(1, b);
}

LinesIntersInfo::LinesIntersInfo(bool bPoint)
{
    m_info[0].m_bPoint = bPoint;
    m_info[1].m_bPoint = bPoint;
}

LinesIntersInfo& LinesIntersInfo::operator=(const LinesIntersInfo& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void LinesIntersInfo::Construct()
{
    m_bSegment[0] = m_bSegment[1] = true;
    m_bHandleCollinear = false;
}

void LinesIntersInfo::AttachLine(unsigned char i, MLine* pLine)
{
    m_info[0].AttachLine(i, pLine);
    m_info[1].AttachLine(i, pLine);
}

void LinesIntersInfo::AttachStrip(unsigned char i, MLineStrip* pStrip)
{
    m_info[0].AttachStrip(i, pStrip);
    m_info[1].AttachStrip(i, pStrip);
}

void LinesIntersInfo::Copy(const LinesIntersInfo& other)
{
    m_info[0].Copy(other.m_info[0]);
    m_info[1].Copy(other.m_info[1]);
}

void LinesIntersInfo::CopyMin(const LinesIntersInfo& other)
{
    m_bSegment[1] = other.m_bSegment[1];
    m_info[0].CopyMin(other.m_info[0]);
    m_info[1].CopyMin(other.m_info[1]);
}

MLine::ELocn* LinesIntersInfo::GetLocn(int i)
{
    // The pointer leads to the inner record's own two-element array, so it lasts no longer than
    // this record.
    return m_info[i].m_bLocn[0] ? m_info[i].m_eLocn : nullptr;
}

Point2D* LinesIntersInfo::GetPt(int i)
{
    return m_info[i].m_bPoint ? &m_info[i].m_point : nullptr;
}

void LinesIntersInfo::GetPoints(Point2D* pPoints) const
{
    if (!pPoints)
        return;
    // Copies both points whatever the number of hits, so the buffer needs room for two and the
    // caller's count tells which are meaningful.
    pPoints[0] = m_info[0].m_point;
    pPoints[1] = m_info[1].m_point;
}

void LinesIntersInfo::ResetResults(bool bAll)
{
    m_info[0].ResetResults(bAll);
    m_info[1].ResetResults(bAll);
}

void LinesIntersInfo::SetHandleCollinear(bool b)
{
    m_bHandleCollinear = b;
    m_info[0].m_bHandleCollinear = b;
    m_info[1].m_bHandleCollinear = b;
}

void LinesIntersInfo::Swap()
{
    // The m_bSegment flags stay put; MArc::IntersectCore exchanges them itself beside each Swap.
    m_info[0].Swap();
    m_info[1].Swap();
}

void LinesIntersInfo::UpdateState()
{
    m_info[0].UpdateState();
    m_info[1].UpdateState();
}

}  // namespace ZQ
