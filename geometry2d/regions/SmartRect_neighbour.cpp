// Labels next to each other along the outline: the far test, the band in which a neighbour slides along a
// side, the outline's extreme point in that band, and the neighbour's placement.
#include "generation/Generation.h"

#include "geometry2d/regions/SmartRect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry2d/base/Rect.h"
#include "geometry2d/regions/Segment2D.h"
#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqcore32/ZGroup.h"

namespace ZQ {

namespace {

// The running axis of a side: x for the bottom and top sides, y for the right and left ones.
int RunningAxis(unsigned char nSide) { return nSide == 1 || nSide == 3 ? 1 : 0; }

// The open box (less a hair, so that touching does not count) meets the segment p-q.
bool IsCutBySegment(const RangeR12D& box, const Point2D& p, const Point2D& q)
{
    // The segment is clipped one axis at a time, t0 to t1 being the part of p-q still inside. For
    // a box from 0 to 4 and a segment from x = -2 to 2, t0 becomes about 0.5 and t1 stays 1.
    double t0 = 0.0;
    double t1 = 1.0;
    for (int a = 0; a < 2; ++a) {
        const double lo = box[a].GetMin() + SmartRect::kOutlineHair;
        const double hi = box[a].GetMax() - SmartRect::kOutlineHair;
        const double d = q[a] - p[a];
        if (lo >= hi)
            return false;
        if (std::fabs(d) < zTolerance) {
            if (p[a] <= lo || p[a] >= hi)
                return false;
            continue;
        }
        double ta = (lo - p[a]) / d;
        double tb = (hi - p[a]) / d;
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 >= t1)
            return false;
    }
    return true;
}

}  // namespace

bool SmartRect::IsFar(SmartRect* pEnd, unsigned char nDir, const MLineStrip& outline)
{
    OptimiseIndependent(false, outline);
    const Zq2d toFoot(m_posNear.m_pt[0] - pEnd->m_anchor.m_x, m_posNear.m_pt[1] - pEnd->m_anchor.m_y);
    // The plain difference, not brought into one turn.
    double a = toFoot.GetPolarAngle() - pEnd->GetRayIntoRectPolarAngle();
    // Direction 0 is judged in mirror image, so that one window from 0 to kFarAngle serves both
    // directions.
    if (nDir == 0)
        a = -a;
    return a < -zTolerance || a > kFarAngle;
}

void SmartRect::GetSlidingRange(unsigned char nSide, bool bDir, const SmartRect* pOther, RangeR12D& band) const
{
    pOther->GetRectangle(band);
    MakeNeigbour(nSide, bDir, band);
    const int a = RunningAxis(nSide);
    GetRange(static_cast<unsigned char>(a), band[a]);
}

ETri SmartRect::GetContactPointSliding(unsigned char nSide, const RangeR12D& band, bool bForward,
                                       const MLineStrip& outline, StripPosnBase& out)
{
    if (!m_posNear.m_posElem)
        return eTriUndef;
    const int a = RunningAxis(nSide);
    // Walking forward keeps the smallest coordinate on sides 0 and 1 and the greatest on sides 2
    // and 3; walking backward reverses both.
    const bool bKeepGreater = (nSide == 2 || nSide == 3) == bForward;
    Point2D contact;
    GetContact(contact);
    out.Copy(m_posContact);

    Segment2D sideE;
    Segment2D sideF;
    band.GetSide(ZGroup::GetIncrement(4, nSide, !bForward), sideE);
    band.GetSide(nSide, sideF);

    POSITION start = m_posContact.m_posElem;
    if (!start)
        return eTriUndef;
    // When an outline vertex touches the side, the contact element starts at that vertex, so a
    // backward walk has to begin with the element before it.
    if (!bForward && !IsCornerContact())
        outline.GetPrevCyclic(start);

    auto offer = [&](const Point2D& y, POSITION pos, double dParam) {
        if (std::fabs(y[a] - out.m_pt[a]) <= zTolerance || (y[a] > out.m_pt[a]) != bKeepGreater)
            return;
        out.Reset();
        out.m_posElem = pos;
        out.SetPoint(y);
        out.m_dParam = dParam;
        if (dParam < zTolerance) {
            out.m_eLocn = MLine::eLocnAtP;
            out.m_dRatio = 0.0;
        }
    };

    POSITION p = start;
    do {
        const POSITION prev = p;
        const MLine* e = outline.GetNextCyclic(p, bForward);
        const Point2D& x = bForward ? *e->Q : *e->P;
        const double xy[2] = {x.m_x, x.m_y};
        // The element's far end has left the band. The crossing is sought on the end side first,
        // since that result sends the neighbour round the corner.
        if (!band.IsInOpen(xy, zTolerance)) {
            Segment2D seg;
            seg.SetEnds(*e->P, *e->Q);
            Point2D i;
            double tE = 0.0;
            double tOnE = 0.0;
            if (sideE.GetIntersectionSegmSegm(seg, false, i, &tE, &tOnE)) {
                offer(i, prev, tOnE);
                out.MakeRegular(&outline);
                // A crossing at a corner of the band counts as leaving otherwise, so the neighbour
                // stays on the same side.
                return tE > zTolerance && tE < sideE.m_dLength - zTolerance ? eTriFalse : eTriTrue;
            }
            if (sideF.GetIntersectionSegmSegm(seg, false, i, &tE, &tOnE)) {
                offer(i, prev, tOnE);
                out.MakeRegular(&outline);
            }
            return eTriTrue;
        }
        // A vertex is stored as the start of an element: walking forward that is the next one,
        // already in p, walking backward the current one.
        offer(x, bForward ? p : prev, 0.0);
    } while (p != start);
    return eTriUndef;
}

bool SmartRect::IsClearOfOutline(const RangeR12D& box, SmartRect* pLabel, const MLineStrip& outline)
{
    // On the anchor's side of the outline: the centre lies ahead of the foot point along the ray.
    Zq2d centre;
    box.GetCenter(centre);
    pLabel->UpdateRay();
    // Projection on the unit ray, which points from foot to anchor: with the foot at (0, 0) and
    // the ray (0, 1), a centre at (0, -3) gives -3 and passes, one at (0, 2) fails.
    const double dAhead = (centre.m_x - pLabel->m_posNear.m_pt[0]) * pLabel->m_ray.m_x +
                          (centre.m_y - pLabel->m_posNear.m_pt[1]) * pLabel->m_ray.m_y;
    if (dAhead > kOutlineHair)
        return false;
    for (POSITION pos = outline.GetHeadPosition(); pos;) {
        const MLine* e = outline.GetNext(pos);
        if (IsCutBySegment(box, *e->P, *e->Q))
            return false;
    }
    return true;
}

bool SmartRect::PositionNeighbour(SmartRect* pOther, bool bForward, const MLineStrip& outline)
{
    int s = m_contact.m_nCorner;
    if (s > 3)
        return false;
    // A corner belongs to two sides, and corner k starts side k. Forward the neighbour slides
    // along the side before it, so corner 0 gives side 3; backward it uses side k itself.
    if (bForward && IsCornerContact())
        ZGroup::Increment(4, s, false);
    if (!pOther || !m_posNear.m_posElem)
        return false;

    RangeR12D band;
    GetSlidingRange(static_cast<unsigned char>(s), bForward, pOther, band);
    // The other label changes only once it has a place.
    StripPosnBase posn(pOther->m_posContact);
    const ETri r = GetContactPointSliding(static_cast<unsigned char>(s), band, bForward, outline, posn);
    if (r == eTriUndef)
        return false;

    int t = s;
    int a = RunningAxis(static_cast<unsigned char>(s));
    // The outline ran out through the band's end, so the neighbour goes round the corner to the
    // adjacent side and the running axis changes: side 0 forward becomes side 3, with y instead of
    // x.
    if (r == eTriFalse) {
        ZGroup::Increment(4, t, !bForward);
        a = 1 - a;
    }
    RangeR12D box;
    pOther->GetRectangle(box);
    MakeNeigbour(static_cast<unsigned char>(t), bForward, box);
    box[a].SetLimitKeepLength(RangeR12D::GetLimitFirst(static_cast<BYTE>(t), !bForward), posn.m_pt[a]);
    if (!IsClearOfOutline(box, pOther, outline))
        return false;
    pOther->m_posContact.Copy(posn);
    // Centre and contact point are set before the contact index, because GetSideFromPoint below
    // depends on the label's new place.
    box.GetCenter(pOther->m_centre);
    pOther->m_contact.m_point.Set(posn.m_pt[0], posn.m_pt[1]);

    if (r == eTriTrue) {
        Point2D mine;
        GetContact(mine);
        const Point2D theirs(posn.m_pt[0], posn.m_pt[1]);
        // When both labels meet at one outline point, the neighbour touches it with a corner,
        // hence distance 0; otherwise the side is found from the point and the distance is left at
        // -1.
        if (mine.Dist(&theirs) <= kSameContact) {
            pOther->m_contact.m_nCorner = static_cast<BYTE>(Rect::OppositeSide(static_cast<BYTE>(t)));
            pOther->m_contact.m_dDist = 0.0;
        } else {
            pOther->m_contact.m_nCorner = pOther->GetSideFromPoint();
            pOther->m_contact.m_dDist = -1.0;
        }
    } else {
        // The index is that of a corner here. With t = 3 forward, the opposite side 1 starts at
        // the touching corner 1; with t = 1 backward, the opposite side 3 ends at corner 0.
        int nOpposite = Rect::OppositeSide(static_cast<BYTE>(t));
        if (!bForward)
            ZGroup::Increment(4, nOpposite, true);
        pOther->m_contact.m_nCorner = static_cast<BYTE>(nOpposite);
        pOther->m_contact.m_dDist = 0.0;
    }
    pOther->m_bPlaced = true;
    return true;
}

}  // namespace ZQ
