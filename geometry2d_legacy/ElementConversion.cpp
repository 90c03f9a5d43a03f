// The legacy elements made from current ones and copied into current ones. Ends and centres are always new
// objects of the receiving generation; a line owns the ends it was given this way.
#include "generation/Generation.h"

#include "geometry2d/primitives/LineElem.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d_legacy/TwinRecords.h"

namespace ZQ {

Elemt::Elemt(const ZqElemt& current)
{
    const twin::ElemtRecord r = twin::ReadElemt(current);
    m_bPrimary = r.bPrimary;
    m_bSelected = r.bSelected;
    m_nData = r.nData;
}

void Elemt::CopyTo(ZqElemt* pCurrent)
{
    if (pCurrent)
        twin::WriteElemt(*pCurrent, {m_bPrimary, m_bSelected, m_nData});
}

Point2D::Point2D(const ZqPoint2D& current) : Elemt(twin::Up(current))
{
    const twin::PointRecord r = twin::ReadPoint(current);
    m_x = r.x;
    m_y = r.y;
    m_bInfinite = r.bKind;
    m_cMark = r.cMark;
    m_bCartesian = r.bCartesian;
}

void Point2D::CopyTo(ZqElemt* pCurrent)
{
    Elemt::CopyTo(pCurrent);
    if (ZqPoint2D* p = twin::AsPoint(pCurrent))
        twin::WritePoint(*p, {{}, m_x, m_y, m_bInfinite, m_cMark, m_bCartesian});
}

LineElem::LineElem(const ZqLineElem& current) : Elemt(twin::Up(current))
{
    m_bOwnsEnds = twin::ReadOwnsEnds(current);
}

void LineElem::CopyTo(ZqElemt* pCurrent)
{
    Elemt::CopyTo(pCurrent);
    if (ZqLineElem* e = twin::AsLineElem(pCurrent))
        twin::WriteOwnsEnds(*e, m_bOwnsEnds);
}

MLine::MLine(const ZqMLine& current) : LineElem(twin::Up(current))
{
    if (ZqPoint2D* p = twin::GetP(current))
        P = new Point2D(*p);
    if (ZqPoint2D* q = twin::GetQ(current))
        Q = new Point2D(*q);
    // The ends are this line's own copies, whether or not the current line owned its ends.
    m_bOwnsEnds = true;
}

void MLine::CopyTo(ZqElemt* pCurrent)
{
    ZqMLine* line = twin::AsLine(pCurrent);
    const bool bOwned = line && twin::ReadOwnsEnds(twin::Up(*line));
    LineElem::CopyTo(pCurrent);
    if (!line)
        return;
    ZqPoint2D* const pOldP = twin::GetP(*line);
    ZqPoint2D* const pOldQ = twin::GetQ(*line);
    bool bCreated = false;
    if (!pOldP && P) {
        ZqPoint2D* p = twin::NewPoint();
        P->CopyTo(twin::Up(p));
        twin::SetP(*line, p);
        bCreated = true;
    }
    if (!pOldQ && Q) {
        ZqPoint2D* q = twin::NewPoint();
        Q->CopyTo(twin::Up(q));
        twin::SetQ(*line, q);
        bCreated = true;
    }
    // Ownership follows the ends the target holds, not this line's flag: a line that had no end owns the new
    // ones; a line that had ends keeps its own answer, so that points it shares are never deleted by it.
    twin::WriteOwnsEnds(const_cast<ZqLineElem&>(twin::Up(*line)), (pOldP || pOldQ) ? bOwned : bCreated);
}

ZqMLine* MLine::CloneZQ(ZqPoint2D* p, ZqPoint2D* q)
{
    ZqMLine* line = twin::NewLine(p, q);
    CopyTo(twin::Up(line));
    return line;
}

MArc::MArc(const ZqMArc& current) : MLine(twin::Up(current))
{
    m_stack.SetInitialSize(kInitialStackSize);
    const twin::ArcRecord r = twin::ReadArc(current);
    m_dCurv = r.dCurv;
    m_dBetta = r.dBetta;
    m_dAlpha = r.dAlpha;
    m_centre.m_x = r.centre.x;
    m_centre.m_y = r.centre.y;
    m_centre.m_bInfinite = r.centre.bKind;
    m_centre.m_cMark = r.centre.cMark;
    m_centre.m_bCartesian = r.centre.bCartesian;
}

void MArc::CopyTo(ZqElemt* pCurrent)
{
    MLine::CopyTo(pCurrent);
    if (ZqMArc* arc = twin::AsArc(pCurrent))
        twin::WriteArc(*arc, {m_dCurv, m_dBetta, m_dAlpha, {}});
}

ZqMLine* MArc::CloneZQ(ZqPoint2D* p, ZqPoint2D* q)
{
    ZqMArc* arc = twin::NewArc(p, q);
    CopyTo(twin::Up(arc));
    return twin::ArcAsLine(arc);
}

}  // namespace ZQ
