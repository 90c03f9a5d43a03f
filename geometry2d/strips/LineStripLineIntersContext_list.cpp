// Lists of the crossings of a polyline with a line, and the ranges of the line that they bound.
#include "generation/Generation.h"

#include "geometry2d/strips/LineStripLineIntersContext.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry2d/strips/MLineStrip.h"
#include "geometry2d/strips/StripPosn.h"
#include "platform/afx/CException.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqcore32/SetR1.h"

namespace ZQ {

namespace {

// A list the operation made for itself: its records go with it.
struct OwnList {
    LinesIntersInfoList list;
    ~OwnList() { list.DeleteAll(); }
};

LinesSingleIntersInfo* AtOrThrow(LinesIntersInfoList& list, POSITION pos)
{
    if (!pos)
        AfxThrowInvalidArgException();
    return list.GetAt(pos);
}

void RemoveAndDelete(LinesIntersInfoList& list, POSITION pos)
{
    LinesSingleIntersInfo* r = list.GetAt(pos);
    list.RemoveAt(pos);
    delete r;
}

// Whether the line enters the region at the first point of the stretch (null ends: head, tail), which is sorted
// by line parameter. Where the boundary touches itself (a vertex on another of its sides) the line can enter and
// leave at one point, and the records there, within the rounding of their crossings of each other, come in
// either order: together they enter or leave, and when they enter as often as they leave, the line lies on the
// same side before that point as after it, where the first record past it tells. With none past it the line only
// passes through the boundary there.
bool EntersFirst(LinesIntersInfoList& list, POSITION from, POSITION to)
{
    POSITION pos = from ? from : list.GetHeadPosition();
    const POSITION last = to ? to : list.GetTailPosition();
    LinesSingleIntersInfo* pFirst = list.GetAt(pos);
    const double t0 = pFirst->GetParam(1);
    const double dTol = pFirst->m_pLine[0] && pFirst->m_pLine[1]
                            ? MLine::GetCrossingTolerance(*pFirst->m_pLine[0], *pFirst->m_pLine[1])
                            : LineStripLineIntersContext::kTol;
    int nNet = 0;
    for (;;) {
        const POSITION here = pos;
        LinesSingleIntersInfo* r = list.GetNext(pos);
        if (r->GetParam(1) - t0 > dTol)
            return nNet == 0 ? r->m_eInside != eTriFalse : nNet > 0;
        if (r->m_eInside == eTriUndef)
            return pFirst->m_eInside == eTriTrue;
        nNet += r->m_eInside == eTriTrue ? 1 : -1;
        if (here == last || !pos)
            return nNet >= 0;
    }
}

}  // namespace

bool LineStripLineIntersContext::ListLineIntersectionsEx(const MLine& line, LinesIntersInfoList& list,
                                                         LinesIntersInfo& info)
{
    list.DeleteAll();
    if (!m_pStrip)
        return false;
    if (m_pStrip->IsPointStrip(false))
        m_pStrip->CreateLines();
    LinesSingleIntersInfo& r0 = info.m_info[0];
    const LinesSingleIntersInfo& r1 = info.m_info[1];
    StripPosn& sp = r0.m_posn[0];
    const bool bClosed = m_pStrip->IsClosed();
    const bool bHandleCollinear = info.m_bHandleCollinear;
    bool bListedBefore = false;
    // The end record of the overlap listed last.
    LinesSingleIntersInfo* pLastOverlapEnd = nullptr;
    while (FindNextLineIntersectionEx(line, info)) {
        const bool bColl = bHandleCollinear && sp.m_bSecond;
        bool bRep = bListedBefore && sp.m_bRepeat;
        if (bClosed && !list.IsEmpty() && (bColl || !bRep)) {
            LinesSingleIntersInfo* pHead = list.GetHead();
            if (!bColl) {
                // Round the loop and back at the first crossing.
                if (pHead->m_posn[0].IsSameGeom(sp, false, false))
                    break;
            } else if (sp.IsStripTail2() && pHead->m_posn[0].IsSameGeom(sp, false, true)) {
                if (pHead->m_eInside == eTriUndef && pHead->m_bCollinearStart) {
                    // The overlap runs on through the strip's start into the one listed first, which starts here
                    // instead; or where the overlap listed last starts, when that one runs into this one.
                    LinesSingleIntersInfo start(r0);
                    if (start.m_bParam[1])
                        start.UpdateParam(1);
                    if (pLastOverlapEnd && pLastOverlapEnd != pHead && list.GetTail() == pLastOverlapEnd &&
                        list.GetCount() > 3 && pLastOverlapEnd->m_posn[0].IsSameGeom(sp, false, false)) {
                        RemoveAndDelete(list, list.GetTailPosition());
                        start = *list.GetTail();
                        RemoveAndDelete(list, list.GetTailPosition());
                    }
                    *pHead = start;
                    pHead->m_bCollinearStart = true;
                    break;
                }
                bRep = pLastOverlapEnd && pLastOverlapEnd != pHead &&
                       pLastOverlapEnd->m_posn[0].IsSameGeom(sp, false, false);
                if (pLastOverlapEnd == pHead)
                    pLastOverlapEnd = nullptr;
                RemoveAndDelete(list, list.GetHeadPosition());
            }
        }
        if (!bColl) {
            const bool bKeep = r0.m_eCornerLocn == Corner2D::eCornerCrossing ||
                               (!bRep && (r0.m_eCornerLocn == Corner2D::eCornerLeft ||
                                          (bHandleCollinear && r0.m_eCornerLocn == Corner2D::eCornerRight)));
            // An end of an open strip counts whatever the corner says.
            const bool bAtEnd = !bClosed && sp.IsStripHead2() != eTriUndef;
            if (!bKeep && !(bAtEnd && !bRep)) {
                bListedBefore = false;
                continue;
            }
        }
        LinesSingleIntersInfo* pTarget = nullptr;
        if (bRep) {
            if (bColl && pLastOverlapEnd && !list.IsEmpty() && list.GetTail() == pLastOverlapEnd)
                pTarget = pLastOverlapEnd;
        } else {
            auto pRecord = std::make_unique<LinesSingleIntersInfo>(r0);
            if (pRecord->m_bParam[1])
                pRecord->UpdateParam(1);
            // An overlap is listed from its start in the strip's order, whatever the corner there says.
            if (bColl)
                pRecord->m_bCollinearStart = true;
            list.AddTail(pRecord.release());
        }
        if (bColl) {
            // The overlap's far end: a new record, or the end of the overlap before it extended.
            std::unique_ptr<LinesSingleIntersInfo> pNew;
            if (!pTarget) {
                pNew = std::make_unique<LinesSingleIntersInfo>(r0);
                pTarget = pNew.get();
            }
            pTarget->m_point = sp.m_pt2;
            pTarget->AttachLine(1, const_cast<MLine*>(&line));
            pTarget->m_eLocn[0] = sp.m_eLocn2;
            pTarget->m_eLocn[1] = sp.m_eLocn2Other;
            pTarget->m_dParam[0] = sp.m_dParam2[0];
            pTarget->m_dParam[1] = sp.m_dParam2[1];
            pTarget->m_posn[0] = sp;
            pTarget->m_posn[0].m_dParam = sp.m_dParam2[0];
            pTarget->m_posn[0].m_eLocn = sp.m_eLocn2;
            pTarget->m_posn[0].SetPoint(sp.m_pt2);
            if (pTarget->m_bParam[1] || r1.m_bParam[1])
                pTarget->UpdateParam(1);
            pTarget->m_eInside = eTriUndef;
            pTarget->m_bCollinearStart = false;
            if (pNew)
                list.AddTail(pNew.release());
            pLastOverlapEnd = pTarget;
            sp.CopyToFirst();
        }
        bListedBefore = true;
    }
    return !list.IsEmpty();
}

bool LineStripLineIntersContext::ListLineIntersections(const MLine& line, LinesIntersInfoList& list,
                                                       const LinesSingleIntersInfo* pOptions)
{
    LinesIntersInfo info;
    info.SetHandleCollinear(pOptions && pOptions->m_bHandleCollinear);
    info.AttachLine(1, const_cast<MLine*>(&line));
    info.AttachStrip(0, m_pStrip);
    for (LinesSingleIntersInfo& r : info.m_info) {
        r.m_bPoint = true;
        r.m_bStrict[0] = false;
        r.m_bParam[1] = !pOptions || pOptions->m_bParam[1];
    }
    info.m_bSegment[1] = false;
    return ListLineIntersectionsEx(line, list, info);
}

bool LineStripLineIntersContext::ListIntersections(const MLine& line, LinesIntersInfoList& list,
                                                   LinesIntersInfo& info)
{
    if (!ListLineIntersectionsEx(line, list, info))
        return false;
    if (info.m_bSegment[1] && !RemoveExternalSegmentIntersections(1, list))
        return false;
    if (m_bSortByLine) {
        OwnList sorted;
        SortByLine(list, nullptr, nullptr, sorted.list);
        list.RemoveAll();
        list.AddTail(&sorted.list);
        sorted.list.RemoveAll();
    }
    return true;
}

bool LineStripLineIntersContext::ListIntersOrderByLine(const MLine& line, LinesIntersInfoList& list,
                                                       const LinesSingleIntersInfo* pOptions)
{
    OwnList own;
    const bool bFound = ListLineIntersections(line, own.list, pOptions);
    SortByLine(own.list, nullptr, nullptr, list);
    // The records moved to the caller's list.
    own.list.RemoveAll();
    return bFound;
}

void LineStripLineIntersContext::SortByLine(LinesIntersInfoList& source, POSITION from, POSITION to,
                                            LinesIntersInfoList& target)
{
    target.DeleteAll();
    if (source.IsEmpty())
        return;
    POSITION pos = from ? from : source.GetHeadPosition();
    const POSITION last = to ? to : source.GetTailPosition();
    for (;;) {
        const POSITION here = pos;
        LinesSingleIntersInfo* r = source.GetNext(pos);
        const double t = r->GetParam(1);
        POSITION at = target.GetHeadPosition();
        while (at && target.GetAt(at)->GetParam(1) - t <= -kTol)
            target.GetNext(at);
        if (at)
            target.InsertBefore(at, r);
        else
            target.AddTail(r);
        if (here == last || !pos)
            break;
    }
}

bool LineStripLineIntersContext::RemoveExternalSegmentIntersections(unsigned char i, LinesIntersInfoList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        if (list.GetNext(pos)->m_eLocn[i] >= MLine::eLocnBeforeP)
            RemoveAndDelete(list, here);
    }
    return !list.IsEmpty();
}

// --- Ranges ---

bool LineStripLineIntersContext::GetLineIntersInternal(const MLine& line, SetR1& set, bool bCollinear,
                                                       LinesIntersInfoList* pList, bool bToSet)
{
    if (line.GetLength() < kTol)
        return false;
    set.RemoveAll();
    OwnList own;
    LinesIntersInfoList& list = pList ? *pList : own.list;
    LinesSingleIntersInfo options;
    options.m_bHandleCollinear = bCollinear;
    options.m_bParam[1] = true;
    if (!ListIntersOrderByLine(line, list, &options))
        return false;
    bool bStart = false;
    const bool bHasOverlap = bCollinear && FindNextCollinear(list, true, true, nullptr, bStart) != nullptr;
    if (!bHasOverlap)
        return bToSet ? IntersectionsToSet(list, set) : true;
    if (!bToSet)
        return list.GetCount() >= 2;

    // Overlaps and the runs of ordinary records between them; a run's ranges stop where the overlaps start. A run
    // without records lies in the region or outside it as a whole (sides collinear with the line may have the
    // region between them or not): where a point of it lies decides. The point is computed, off the line by its
    // rounding: far from the origin, a point put on a vertex can lie beside it, outside where the run beyond the
    // vertex lies inside, unless the boundary is as wide as that rounding.
    const auto locate = [this, &line](double t) {
        Point2D p;
        line.GetPointNatural(t, p);
        const double dRounding = MLine::GetCrossingTolerance(std::max(std::fabs(p.m_x), std::fabs(p.m_y)));
        try {
            return m_pStrip->GetPointLocationRounded(p, true, dRounding);
        } catch (CException* e) {
            e->Delete();
            return m_pStrip->GetPointLocationRounded(p, false, dRounding);
        }
    };
    // The run may touch the boundary at a vertex: a point of it off the boundary tells.
    const auto inRegion = [&locate](double a, double b) {
        for (const double f : {0.5, 0.25, 0.75, 0.125, 0.875, 0.375, 0.625}) {
            const MLineStrip::ELocn e = locate(a + f * (b - a));
            if (e == MLineStrip::eLocnInside || e == MLineStrip::eLocnOutside)
                return e == MLineStrip::eLocnInside;
        }
        return false;
    };
    const double dReach = line.GetLength() + 1.0;
    POSITION pos = list.GetHeadPosition();
    double dRunStart = -kUnbounded;
    bool bFirstRun = true;
    for (;;) {
        const POSITION overlap = pos ? FindNextCollinear(list, true, true, pos, bStart) : nullptr;
        const double dRunEnd = overlap ? GetLineParamAt(list, overlap) : kUnbounded;
        if (pos && overlap != pos) {
            POSITION runEnd = overlap;
            if (overlap)
                list.GetPrev(runEnd);
            else
                runEnd = list.GetTailPosition();
            WQPair<POSITION> run;
            run.first = pos;
            run.second = runEnd;
            const RangeR1 clip(dRunStart, dRunEnd);
            AddRanges(list, set, run, &clip);
            if (bFirstRun && !EntersFirst(list, run.first, run.second) && set.GetCount() > 0)
                set[0].SetLimit(0, -kUnbounded);
        } else if (dRunEnd - dRunStart > kTol) {
            const double a = dRunStart <= -kUnbounded ? dRunEnd - dReach : dRunStart;
            const double b = dRunEnd >= kUnbounded ? dRunStart + dReach : dRunEnd;
            if (inRegion(a, b)) {
                SetR1 one;
                one.Add(RangeR1(dRunStart, dRunEnd));
                set.Unite(one);
            }
        }
        bFirstRun = false;
        if (!overlap)
            break;
        POSITION end = overlap;
        list.GetNext(end);
        if (!end)
            end = overlap;
        AddCollinearRange(list, set, overlap, end);
        dRunStart = GetLineParamAt(list, end);
        pos = end;
        list.GetNext(pos);
    }
    return list.GetCount() >= 2;
}

bool LineStripLineIntersContext::GetSegmentIntersInternal(const MLine& line, SetR1& set, bool bCollinear)
{
    GetLineIntersInternal(line, set, bCollinear, nullptr, true);
    return set.Intersect(RangeR1(0.0, line.GetLength()));
}

bool LineStripLineIntersContext::GetSegmentIntersExternal(const MLine& line, SetR1& set, bool bCollinear)
{
    GetSegmentIntersInternal(line, set, bCollinear);
    return set.Complement(RangeR1(0.0, line.GetLength()));
}

bool LineStripLineIntersContext::IntersectionsToSet(LinesIntersInfoList& list, SetR1& set)
{
    return AddRangesCore(list, set, WQPair<POSITION>(), nullptr);
}

bool LineStripLineIntersContext::AddRanges(LinesIntersInfoList& list, SetR1& set, const WQPair<POSITION>& stretch,
                                           const RangeR1* pClip)
{
    SetR1 own;
    if (!AddRangesCore(list, own, stretch, pClip))
        return false;
    set.Unite(own);
    return true;
}

bool LineStripLineIntersContext::AddRangesCore(LinesIntersInfoList& list, SetR1& set,
                                               const WQPair<POSITION>& stretch, const RangeR1* pClip)
{
    const int k = list.GetRangeCount(stretch.first, stretch.second);
    if (k == 0)
        return false;
    POSITION pos = stretch.first ? stretch.first : list.GetHeadPosition();
    const bool bEnters = EntersFirst(list, stretch.first, stretch.second);
    const int nLead = bEnters ? 0 : 1;
    const int p = (k - nLead) / 2;
    const bool bFull = nLead + 2 * p == k;
    const int c = (bFull ? 0 : 1) + nLead + p;
    if (c < 1)
        return false;
    set.SetSize(c);
    int i = 0;
    const auto next = [&list, &pos]() {
        LinesSingleIntersInfo* r = AtOrThrow(list, pos);
        list.GetNext(pos);
        return r;
    };
    if (!bEnters)
        set.SetRange2(i++, -kUnbounded, next()->GetParam(1), pClip);
    for (int j = 0; j < p; ++j) {
        const double a = next()->GetParam(1);
        const double b = next()->GetParam(1);
        set.SetRange2(i++, a, b, pClip);
    }
    if (!bFull) {
        LinesSingleIntersInfo* r = next();
        if (r->m_eInside == eTriUndef)
            return false;
        set.SetRange2(i, r->GetParam(1), kUnbounded, pClip);
    }
    return true;
}

void LineStripLineIntersContext::AddCollinearRange(LinesIntersInfoList& list, SetR1& set, POSITION from, POSITION to)
{
    const POSITION a = from ? from : list.GetHeadPosition();
    const POSITION b = to ? to : list.GetTailPosition();
    RangeR1 range(GetLineParamAt(list, a), GetLineParamAt(list, b));
    range.MakeValid();
    SetR1 one;
    one.Add(range);
    set.Unite(one);
}

POSITION LineStripLineIntersContext::FindNextCollinear(LinesIntersInfoList& list, bool bCollinear, bool bForward,
                                                       POSITION from, bool& bStart)
{
    POSITION pos = from ? from : (bForward ? list.GetHeadPosition() : list.GetTailPosition());
    while (pos) {
        const POSITION here = pos;
        LinesSingleIntersInfo* r = list.Next(pos, bForward);
        if ((r->m_eInside == eTriUndef) == bCollinear) {
            bStart = r->m_bCollinearStart;
            return here;
        }
    }
    return nullptr;
}

double LineStripLineIntersContext::GetLineParamAt(LinesIntersInfoList& list, POSITION pos)
{
    return AtOrThrow(list, pos)->GetParam(1);
}

}  // namespace ZQ
