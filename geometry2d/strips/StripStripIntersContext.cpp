#include "generation/Generation.h"

#include "geometry2d/strips/StripStripIntersContext.h"

#include "geometry2d/strips/LineStripLineIntersContext.h"
#include "geometry2d/strips/MLineStrip.h"
#include "geometry2d/strips/StripPosn.h"
#include "platform/afx/CException.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

namespace {

void RemoveAndDelete(LinesIntersInfoList& list, POSITION pos)
{
    LinesSingleIntersInfo* r = list.GetAt(pos);
    list.RemoveAt(pos);
    delete r;
}

}  // namespace

int StripStripIntersContext::GetIntersections(bool bCollinear, LinesIntersInfoList* pList)
{
    if (!m_pStrip1 || !m_pStrip2)
        return 0;
    if (m_pStrip1->IsPointStrip(false))
        m_pStrip1->CreateLines();
    LineStripLineIntersContext context(m_pStrip1);
    context.m_bSortByLine = true;
    LinesIntersInfoList all;
    LinesIntersInfoList one;
    const LinesSingleIntersInfo* pPrevLast = nullptr;
    MLineStrip& second = *m_pStrip2;
    for (POSITION pos = second.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        MLine* e = second.GetNext(pos);
        LinesIntersInfo info;
        info.SetHandleCollinear(bCollinear);
        info.AttachStrip(0, m_pStrip1);
        info.AttachStrip(1, m_pStrip2);
        info.AttachLine(1, e);
        for (LinesSingleIntersInfo& r : info.m_info) {
            r.m_bPoint = true;
            r.m_bParam[1] = true;
            // A crossing at a vertex of the first strip counts as well as one inside its elements.
            r.m_bStrict[0] = false;
            r.m_posn[1].m_posElem = here;
        }
        context.ListIntersections(*e, one, info);
        // The crossing at the connector between two elements of the second strip counts once; the ends of an
        // overlap stay in their pair.
        if (pPrevLast && !one.IsEmpty() && one.GetHead()->IsSameGeom(*pPrevLast, zTolerance) &&
            one.GetHead()->m_eInside != eTriUndef)
            RemoveAndDelete(one, one.GetHeadPosition());
        pPrevLast = one.IsEmpty() ? nullptr : one.GetTail();
        all.AddTail(&one);
        one.RemoveAll();
    }
    // Round a closed second strip the last crossing may be the first again, at its first point.
    if (second.IsClosed() && all.GetCount() > 1 && all.GetTail()->IsSameGeom(*all.GetHead(), zTolerance) &&
        all.GetTail()->m_posn[1].m_posElem != all.GetHead()->m_posn[1].m_posElem &&
        all.GetTail()->m_eInside != eTriUndef)
        RemoveAndDelete(all, all.GetTailPosition());
    const int n = static_cast<int>(all.GetCount());
    if (pList) {
        pList->AddTail(&all);
        all.RemoveAll();
    } else {
        all.DeleteAll();
    }
    return n;
}

int StripStripIntersContext::GetIntersectionRangesInternal(bool bCollinear, PairList* pPairs,
                                                            LinesIntersInfoList* pRecords)
{
    m_ranges.DeleteAll();
    if (!m_pStrip1 || !m_pStrip2)
        return 0;
    LinesIntersInfoList& list = pRecords ? *pRecords : m_ranges;
    const POSITION before = list.GetTailPosition();
    LinesIntersInfoList own;
    GetIntersections(bCollinear, &own);
    const int n = static_cast<int>(own.GetCount());
    list.AddTail(&own);
    own.RemoveAll();
    if (!bCollinear)
        return n / 2;
    if (!m_pStrip1->IsClosed())
        return 0;
    // The records of this call follow what the list held before.
    POSITION from = before;
    if (from)
        list.GetNext(from);
    else if (n > 0)
        from = list.GetHeadPosition();
    bool bStart = false;
    if (!from || !LineStripLineIntersContext::FindNextCollinear(list, true, true, from, bStart))
        return 1;
    // The two ends of an overlap follow each other in the list: each overlap is a pair, and so is each run of
    // ordinary records between overlaps.
    for (POSITION pos = from; pos;) {
        const POSITION here = pos;
        const bool bOverlap = list.GetNext(pos)->m_eInside == eTriUndef;
        if (bOverlap && pos && list.GetAt(pos)->m_eInside == eTriUndef) {
            AddRange(here, pos, list, pPairs);
            list.GetNext(pos);
            continue;
        }
        POSITION last = here;
        while (pos && list.GetAt(pos)->m_eInside != eTriUndef) {
            last = pos;
            list.GetNext(pos);
        }
        AddRange(here, last, list, pPairs);
    }
    return n >= 2 ? 1 : 0;
}

void StripStripIntersContext::AddRange(POSITION a, POSITION b, LinesIntersInfoList& list, PairList* pPairs)
{
    if (!pPairs)
        return;
    if (!a || !b)
        AfxThrowInvalidArgException();
    pPairs->AddTail(new QVPair<LinesSingleIntersInfo>(list.GetAt(a), list.GetAt(b)));
}

}  // namespace ZQ
