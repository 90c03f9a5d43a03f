// Walking the crossings of a polyline with a line.
#include "generation/Generation.h"

#include "geometry2d/strips/LineStripLineIntersContext.h"

#include <algorithm>
#include <memory>

#include "geometry2d/primitives/Corner2D.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/ElementCrossing.h"
#include "geometry2d/strips/MLineStrip.h"
#include "geometry2d/strips/StripPosn.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

namespace {

// The request flags a walk raises for itself and gives back.
class SavedRequests {
public:
    // Copies the line's bounding flag and both location flags of both records before a walk
    // changes them. No other setting of the record is kept here, so anything else a walk changes
    // stays changed.
    explicit SavedRequests(LinesIntersInfo& info) : m_info(info), m_bSegment(info.m_bSegment[1])
    {
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                m_bLocn[i][j] = info.m_info[i].m_bLocn[j];
    }
    // A copy would write the flags back a second time at the end of its own life, so copying is
    // ruled out.
    SavedRequests(const SavedRequests&) = delete;
    SavedRequests& operator=(const SavedRequests&) = delete;
    // Runs on each way out of the walk, an exception included, so the flags need no restoring at
    // the separate returns.
    ~SavedRequests()
    {
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                m_info.m_info[i].m_bLocn[j] = m_bLocn[i][j];
        m_info.m_bSegment[1] = m_bSegment;
    }

private:
    // A reference, not a copy: the record must outlive this object, whose destructor writes to it.
    LinesIntersInfo& m_info;
    bool m_bLocn[2][2];
    bool m_bSegment;
};

// The box of a straight line widened by the tolerance.
class StraightBox {
public:
    // The widening keeps an element that touches the line only within zTolerance from being passed
    // over. A line that lacks an end leaves the box at its initial limits.
    explicit StraightBox(const MLine& line)
    {
        if (!line.P || !line.Q)
            return;
        m_x[0] = std::min(line.P->m_x, line.Q->m_x) - zTolerance;
        m_x[1] = std::max(line.P->m_x, line.Q->m_x) + zTolerance;
        m_y[0] = std::min(line.P->m_y, line.Q->m_y) - zTolerance;
        m_y[1] = std::max(line.P->m_y, line.Q->m_y) + zTolerance;
    }
    // A curved element may bulge into the box: only straight ones are passed over.
    bool Meets(const MLine& e) const
    {
        if (!e.IsStraight())
            return true;
        // Both ends are read without a test, so a straight element must have its P and Q set.
        const Point2D& p = *e.P;
        const Point2D& q = *e.Q;
        // Compares the element's own box with this one, limits included. A line from (0,0) to
        // (10,0) gives y from -zTolerance to zTolerance; an element from (3,1) to (5,4) has its
        // least y at 1, so with a tolerance below 1 it is passed over. Boxes that meet prove no
        // crossing, they only let the exact test run.
        return std::max(p.m_x, q.m_x) >= m_x[0] && std::min(p.m_x, q.m_x) <= m_x[1] &&
               std::max(p.m_y, q.m_y) >= m_y[0] && std::min(p.m_y, q.m_y) <= m_y[1];
    }

private:
    double m_x[2] = {-zUndefined, zUndefined};
    double m_y[2] = {-zUndefined, zUndefined};
};

// A crossing inside the straight a moved to its end that lies on the straight b, where that end keeps the
// crossing on b: a walk along either meets that end on the next element too, and must see one vertex there.
bool MoveToEndOnCarrier(const MLine& a, const MLine& b, Point2D& crossing, MLine::ELocn& eOnA, MLine::ELocn& eOnB)
{
    // Both a and b must be straight, which the caller checks. The crossing and the two locations
    // are written only on success, so after false the caller can go on with the values it had.
    const MLine::ELocn eEnd = ElementCrossing::FindEndOnCarrier(a, b, crossing);
    if (eEnd == MLine::eLocnUndef)
        return false;
    const Point2D& end = eEnd == MLine::eLocnAtP ? *a.P : *a.Q;
    // The end was found against the carrier of b, which runs on beyond b itself. Locating it on b,
    // with the tolerance of this pair, rejects an end that would carry the crossing off b.
    const MLine::ELocn eOnBAtEnd = b.GetPointLocation(end, MLine::GetCrossingTolerance(a, b));
    if (eOnBAtEnd >= MLine::eLocnBeforeP)
        return false;
    crossing = end;
    eOnA = eEnd;
    eOnB = eOnBAtEnd;
    return true;
}

}  // namespace

// With a null or empty strip the walks answer false before they touch the caller's positions.
bool LineStripLineIntersContext::HasElements() const { return m_pStrip && !m_pStrip->IsEmpty(); }

// The walk proper is in the Core member; this wrapper gives the caller's flags back afterwards. A
// direct call of the Core member leaves the raised location requests in the record.
bool LineStripLineIntersContext::FindNextLineIntersection(const MLine& line, LinesIntersInfo& info)
{
    const SavedRequests saved(info);
    return FindNextLineIntersectionCore(line, info);
}

bool LineStripLineIntersContext::FindNextLineIntersectionCore(const MLine& line, LinesIntersInfo& info)
{
    if (!HasElements())
        return false;
    LinesSingleIntersInfo& r0 = info.m_info[0];
    LinesSingleIntersInfo& r1 = info.m_info[1];
    StripPosn& sp = r0.m_posn[0];
    StripPosn& lp = r0.m_posn[1];
    // A fresh position takes this strip; one that already names a strip keeps it, as it carries
    // the walk from call to call.
    if (!sp.m_pStrip)
        sp.m_pStrip = m_pStrip;
    // The position reported last: a crossing at the start of the next element may repeat it.
    const StripPosn entry(sp);
    const bool bCollinear = info.m_bHandleCollinear;
    // The box of a bounded straight line passes over the elements it cannot reach.
    const bool bLineBox = info.m_bSegment[1] && line.IsStraight();
    const StraightBox lineBox(line);
    for (;;) {
        // Cleared for each element, so that a mark left by a skipped crossing does not stick to a
        // later result.
        sp.m_bRepeat = false;
        bool bPending = false;
        MLine* e = sp.GetNext(bPending);
        if (entry.IsSet(entry.m_dLength) && !sp.IsSet(sp.m_dLength) && !bPending)
            info.ResetResults(true);
        r0.AttachLine(0, e);
        r1.AttachLine(0, e);
        r0.AttachLine(1, const_cast<MLine*>(&line));
        r1.AttachLine(1, const_cast<MLine*>(&line));
        if (bPending) {
            // The second crossing of the element, or the far end of its overlap, is the result now.
            r0.m_point = sp.m_pt2;
            sp.SetPoint(sp.m_pt2);
            r0.m_eLocn[0] = sp.m_eLocn = sp.m_eLocn2;
            r0.m_eLocn[1] = lp.m_eLocn = sp.m_eLocn2Other;
            r0.m_dParam[0] = sp.m_dParam = sp.m_dParam2[0];
            sp.m_dRatio = e ? e->GetPointPosition(sp.m_pt2) : sp.m_dRatio2[0];
            lp.m_dRatio = sp.m_dRatio2[1];
            lp.m_dParam = sp.m_dParam2[1];
            // A stored line parameter below -kTol or from kValueMax up is not taken as it stands
            // but measured anew from the point. A crossing that really lies before P passes
            // through here too and gets its negative parameter from the line.
            if (lp.m_dParam < -kTol || lp.m_dParam >= LinesSingleIntersInfo::kValueMax)
                lp.m_dParam = line.GetNatParam(sp.m_pt2);
            r0.m_dParam[1] = lp.m_dParam;
            r0.m_eInside = eTriUndef;
            // The stored crossing is used up: clearing its locations and the overlap mark keeps it
            // from being taken for a second result again.
            sp.m_eLocn2 = MLine::eLocnUndef;
            sp.m_eLocn2Other = MLine::eLocnUndef;
            sp.m_bSecond = false;
            return true;
        }
        if (!e) {
            sp.m_eLocn = MLine::eLocnUndef;
            return false;
        }
        // The location on the element is needed for the repeat test below, and the location on the
        // line for dropping crossings beyond a bounded line's ends, so both are requested whatever
        // the caller asked for.
        for (LinesSingleIntersInfo& r : info.m_info) {
            r.m_bLocn[0] = true;
            if (info.m_bSegment[1])
                r.m_bLocn[1] = true;
        }
        // A skipped element counts as one without crossings and the walk goes on. The box serves
        // only a bounded straight line: an unbounded one leaves its box, and an arc may bulge out
        // of the box of its ends.
        const bool bSkip = (bLineBox && !lineBox.Meets(*e)) || e->IsZeroLength();
        int n = bSkip ? 0 : ElementCrossing::Intersect(*e, line, info);
        // A bounded line has crossings within its ends only.
        if (info.m_bSegment[1] && (n == 1 || n == 2)) {
            const auto beyond = [](const LinesSingleIntersInfo& r) { return r.m_eLocn[1] >= MLine::eLocnBeforeP; };
            // The second crossing is tested before the first, as TakeSecond overwrites record 0.
            // With both beyond the line, n goes from 2 to 1 here and to 0 below; with only the
            // first beyond, the second moves into record 0 and n becomes 1.
            if (n == 2 && beyond(r1))
                n = 1;
            if (beyond(r0)) {
                if (n == 2)
                    ElementCrossing::TakeSecond(info);
                n = n == 2 ? 1 : 0;
            }
        }
        const bool bOverlap = n > 2 && bCollinear;
        // Without collinear handling an overlap is treated like an element with no crossing, and
        // the walk passes on.
        if (n > 0 && (n < 3 || bCollinear)) {
            sp.m_dParam = r0.GetParam(0);
            sp.m_dRatio = r0.GetRatio(0);
            sp.SetPoint(r0.m_point);
            lp.m_dParam = r0.GetParam(1);
            lp.m_dRatio = r0.GetRatio(1);
            r0.CopyTo(1, lp);
            // The near end is the result of this call and the far end is stored beside it.
            // m_bSecond marks an overlap: two separate crossings store their second point further
            // down without it, and FindNextLineIntersectionEx tells the two cases apart by this
            // flag.
            if (bOverlap) {
                sp.m_bSecond = true;
                sp.m_pt2 = r1.m_point;
                sp.m_eLocn2 = r1.m_eLocn[0];
                sp.m_eLocn2Other = r1.m_eLocn[1];
                sp.m_dParam2[0] = r1.GetParam(0);
                sp.m_dRatio2[0] = r1.GetRatio(0);
                sp.m_dParam2[1] = r1.GetParam(1);
                sp.m_dRatio2[1] = r1.GetRatio(1);
                lp.m_bSecond = true;
                lp.m_pt2 = r1.m_point;
                lp.m_eLocn2 = r1.m_eLocn[1];
            }
            // A line through a vertex meets the element before at its Q and this one at its P. On
            // a strip (0,0), (10,0), (10,10) a line through (10,0) is reported on the first
            // element; the next call finds the same position at P of the second, and it must not
            // count twice.
            const bool bRepeat = r0.m_eLocn[0] == MLine::eLocnAtP && entry.IsRatioSet() && entry.m_posElem &&
                                 entry.IsSame(sp);
            if (bRepeat) {
                sp.m_bRepeat = true;
                if (n == 2) {
                    // The first crossing was reported at the end of the element before; the second is new.
                    ElementCrossing::TakeSecond(info);
                    sp.m_dParam = r0.GetParam(0);
                    sp.m_dRatio = r0.GetRatio(0);
                    sp.SetPoint(r0.m_point);
                    lp.m_dParam = r0.GetParam(1);
                    lp.m_dRatio = r0.GetRatio(1);
                    r0.CopyTo(1, lp);
                    sp.m_bRepeat = false;
                    n = 1;
                } else if (n > 2) {
                    // An overlap that starts at the point reported last is still a result, since
                    // its far end is new. It is returned with m_bRepeat set, by which
                    // ListLineIntersectionsEx can extend the overlap listed before instead of
                    // adding a new start.
                    sp.m_eLocn = r0.m_eLocn[0];
                    lp.m_eLocn = r0.m_eLocn[1];
                    return true;
                } else {
                    sp.m_eLocn = MLine::eLocnUndef;
                    continue;
                }
            }
            sp.m_eLocn = r0.m_eLocn[0];
            lp.m_eLocn = r0.m_eLocn[1];
            // Stored only after the repeat test, which may have used up the second crossing and
            // set n to 1. The next call reports it without intersecting the element again.
            if (n == 2) {
                sp.m_pt2 = r1.m_point;
                sp.m_eLocn2 = r1.m_eLocn[0];
                sp.m_eLocn2Other = r1.m_eLocn[1];
                sp.m_dParam2[0] = r1.GetParam(0);
                sp.m_dRatio2[0] = r1.GetRatio(0);
                sp.m_dParam2[1] = r1.GetParam(1);
                sp.m_dRatio2[1] = r1.GetRatio(1);
            }
            return true;
        }
        sp.m_eLocn = MLine::eLocnUndef;
        if (!sp.m_posElem)
            return false;
    }
}

// The walk's state lives in *pOnStrip. Without it each call starts afresh and finds the same first
// crossing, and a second crossing on that element is lost. Only pts[0] is written; the second
// point waits in the strip position for the next call.
bool LineStripLineIntersContext::FindNextSegmentIntersection(const MLine& line, Point2D* pPts, StripPosn* pOnStrip,
                                                             StripPosn* pOnLine)
{
    if (!HasElements())
        return false;
    StripPosn localStrip(m_pStrip, false);
    StripPosn localLine;
    Point2D localPts[2];
    StripPosn& sp = pOnStrip ? *pOnStrip : localStrip;
    StripPosn& lp = pOnLine ? *pOnLine : localLine;
    Point2D* pts = pPts ? pPts : localPts;
    if (!sp.m_pStrip)
        sp.m_pStrip = m_pStrip;
    for (;;) {
        // The crossing reported last ended the element before: the next element's start repeats it.
        const MLine::ELocn eBefore = sp.m_eLocn;
        bool bPending = false;
        MLine* e = sp.GetNext(bPending);
        if (bPending) {
            pts[0] = sp.m_pt2;
            sp.SetPoint(sp.m_pt2);
            sp.m_eLocn = sp.m_eLocn2;
            lp.m_eLocn = sp.m_eLocn2Other;
            sp.m_dParam = sp.m_dParam2[0];
            sp.m_dRatio = e ? e->GetPointPosition(sp.m_pt2) : sp.m_dRatio2[0];
            lp.m_dRatio = sp.m_dRatio2[1];
            lp.m_dParam = sp.m_dParam2[1];
            sp.m_eLocn2 = MLine::eLocnUndef;
            sp.m_eLocn2Other = MLine::eLocnUndef;
            return true;
        }
        if (!e) {
            sp.m_eLocn = MLine::eLocnUndef;
            return false;
        }
        Point2D found[2];
        MLine::ELocn onStrip[2] = {MLine::eLocnUndef, MLine::eLocnUndef};
        MLine::ELocn onLine[2] = {MLine::eLocnUndef, MLine::eLocnUndef};
        // Only the answers 1 and 2 are used below, so an overlap is passed over here like an
        // element without a crossing.
        int n = e->IsZeroLength() ? 0 : MArc::IntersectSegSegAny(*e, line, found, onStrip, onLine);
        // Shallow crossings are settled on a real end, first of the strip's element, then of the
        // line. The second call swaps the operands and their locations together, and runs only if
        // the first moved nothing, so a strip vertex takes precedence.
        if (n == 1 && e->IsStraight() && line.IsStraight()) {
            const bool bAtEnd =
                onStrip[0] == MLine::eLocnInside && MoveToEndOnCarrier(*e, line, found[0], onStrip[0], onLine[0]);
            if (!bAtEnd && onLine[0] == MLine::eLocnInside)
                MoveToEndOnCarrier(line, *e, found[0], onLine[0], onStrip[0]);
        }
        if (n == 1 || n == 2) {
            int first = 0;
            // The location is cleared after an element without a crossing, so the test applies
            // just to the element following one that was crossed at its Q. Unlike the walk with
            // records, it compares locations, not positions.
            if (onStrip[0] == MLine::eLocnAtP && eBefore == MLine::eLocnAtQ) {
                if (n == 1) {
                    sp.m_eLocn = MLine::eLocnUndef;
                    if (!sp.m_posElem)
                        return false;
                    continue;
                }
                // The second crossing is reported whole: its point, ratios and locations.
                first = 1;
                n = 1;
            }
            pts[0] = found[first];
            sp.SetPoint(found[first]);
            // Ratios and parameters are measured from the point itself, which may have been moved
            // to an end above, so that point and numbers agree.
            sp.m_dRatio = e->GetPointPosition(found[first]);
            sp.m_dParam = e->GetNatParam(found[first]);
            lp.m_dRatio = line.GetPointPosition(found[first]);
            lp.m_dParam = line.GetNatParam(found[first]);
            sp.m_eLocn = onStrip[first];
            lp.m_eLocn = onLine[first];
            if (n == 2) {
                sp.m_pt2 = found[1];
                sp.m_eLocn2 = onStrip[1];
                sp.m_eLocn2Other = onLine[1];
                sp.m_dParam2[0] = e->GetNatParam(found[1]);
                sp.m_dRatio2[0] = e->GetPointPosition(found[1]);
                sp.m_dParam2[1] = line.GetNatParam(found[1]);
                sp.m_dRatio2[1] = line.GetPointPosition(found[1]);
            }
            return true;
        }
        sp.m_eLocn = MLine::eLocnUndef;
        if (!sp.m_posElem)
            return false;
    }
}

// Classifies what FindNextLineIntersection finds and goes on past what does not count. The walk's
// state is in the record, so a continue simply resumes after the crossing just rejected.
bool LineStripLineIntersContext::FindNextLineIntersectionEx(const MLine& line, LinesIntersInfo& info)
{
    LinesSingleIntersInfo& r0 = info.m_info[0];
    StripPosn& sp = r0.m_posn[0];
    const bool bCollinear = info.m_bHandleCollinear;
    while (FindNextLineIntersection(line, info)) {
        const bool bOverlap = bCollinear && sp.m_bSecond;
        // An open strip has no corner at its head or tail, so the end element's side of the line
        // decides there. An overlap at an end gets only its start flag: true at the head, false at
        // the tail.
        if (!m_pStrip->IsClosed()) {
            const ETri eEnd = sp.IsStripHead2();
            if (eEnd != eTriUndef) {
                if (bOverlap) {
                    r0.m_bCollinearStart = eEnd == eTriTrue;
                } else {
                    const MLine* pEnd = m_pStrip->GetEndElem(eEnd == eTriTrue);
                    const TangentLine tangent(line, r0.m_point);
                    r0.m_eInside = tangent.Line().GetLineOrientation(*pEnd) == MLine::eOrient2Left ? eTriTrue : eTriFalse;
                }
                return true;
            }
        }
        Corner2D corner;
        sp.GetCorner(corner);
        int aSides[2] = {Corner2D::eLocnUndef, Corner2D::eLocnUndef};
        BYTE nEnd = 3;
        // Sides and corners are judged against a straight line, so an arc is replaced by its
        // tangent at this crossing.
        const TangentLine tangent(line, r0.m_point);
        r0.m_eCornerLocn = corner.GetInfLineLocation(tangent.Line(), &nEnd, aSides, false);
        r0.m_eSideLocn[0] = static_cast<Corner2D::ELocn>(aSides[0]);
        r0.m_eSideLocn[1] = static_cast<Corner2D::ELocn>(aSides[1]);
        if (r0.m_eCornerLocn == Corner2D::eCornerCrossing) {
            r0.m_eInside = r0.FindEndOnLeft() == 1 ? eTriTrue : eTriFalse;
            return true;
        }
        // eTriUndef is also what FindNextCollinear later recognises overlap records by, so it must
        // be set here and not left from an earlier crossing.
        if (bCollinear && (bOverlap || r0.IsTangentialReflection())) {
            r0.m_eInside = eTriUndef;
            r0.UpdateCollinearStart();
            return true;
        }
        // On a closed strip with collinear handling, whatever is neither a crossing nor an overlap
        // or reflection does not count. Only open strips, or closed ones without that handling,
        // reach the undecided result at the end of the loop.
        if (m_pStrip->IsClosed() && bCollinear)
            continue;
        // A line that stays on one side of the boundary only touches it: it neither enters nor leaves.
        if (r0.m_eCornerLocn == Corner2D::eCornerLeft || r0.m_eCornerLocn == Corner2D::eCornerRight)
            continue;
        r0.m_eInside = eTriUndef;
        return true;
    }
    return false;
}

}  // namespace ZQ
