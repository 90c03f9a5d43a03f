// Independent placement of a label against the outline point nearest to its anchor, and the contact search
// along the outline that it uses.
#include "generation/Generation.h"

#include "geometry2d/regions/SmartRect.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/regions/Segment2D.h"
#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqcore32/ZGroup.h"

namespace ZQ {

namespace {

// Puts posn at the start of the element at pos (its P), the regular form of a vertex.
void SetAtElementStart(const MLineStrip& outline, POSITION pos, StripPosnBase& posn)
{
    const MLine* e = outline.GetAt(pos);
    posn.m_posElem = pos;
    posn.m_nIndex = -1;
    posn.m_eLocn = MLine::eLocnAtP;
    posn.m_dParam = 0.0;
    posn.m_dRatio = 0.0;
    posn.m_dLength = StripPosnBase::kUnset;
    posn.SetPoint(*e->P);
}

}  // namespace

bool SmartRect::IsAnchorLeft(const MLineStrip& outline) const
{
    const MLine* e = ElementAt(outline, m_posNear.m_posElem);
    if (!e)
        return true;
    const Zq2d dir(e->Q->m_x - e->P->m_x, e->Q->m_y - e->P->m_y);
    return dir.CrossProd(m_ray) >= -zTolerance;
}

void SmartRect::OptimiseIndependentSafe(const MLineStrip& outline)
{
    if (m_contact.m_nCorner > 3)
        OptimiseIndependent(false, outline);
}

bool SmartRect::OptimiseIndependent(bool bMark, const MLineStrip& outline)
{
    if (bMark)
        m_bPlaced = true;
    if (m_contact.m_nCorner <= 3)
        return true;
    m_posContact.Reset();
    m_contact.Reset();

    Zq2d v;
    GetV(v);
    const double dAlpha = GetAlpha();
    const double dDiag = GetDiag();
    const unsigned char nCorner = m_contact.m_nCorner;

    const double d = std::fabs(std::sin(dAlpha)) * dDiag;
    const MLine* e = ElementAt(outline, m_posNear.m_posElem);
    // The touching corner moves from the foot point towards P or Q of the nearest element. Seen from an anchor
    // on the element's left a positive alpha turns towards P; from the right towards Q.
    const bool bTowardsP = (dAlpha > zTolerance) == IsAnchorLeft(outline);
    const Point2D foot(m_posNear.m_pt[0], m_posNear.m_pt[1]);
    const double dRoom = e ? foot.Dist(e->GetEnd(bTowardsP)) : zUndefined;
    m_posContact.m_posElem = m_posNear.m_posElem;

    auto placeAtFoot = [&] {
        // The corner stays on the element: it lies on the line across the ray through the foot point.
        m_contact.m_nCorner = nCorner;
        m_contact.m_dDist = 0.0;
        m_contact.m_point.Set(zUndefined, zUndefined);
        m_centre.Set(foot.m_x + std::cos(dAlpha) * dDiag * v.m_x, foot.m_y + std::cos(dAlpha) * dDiag * v.m_y);
        UpdateRectangleContactPoint();
        m_posContact.Reset();
        m_posContact.m_posElem = m_posNear.m_posElem;
        m_posContact.m_pt[0] = m_contact.m_point.m_x;
        m_posContact.m_pt[1] = m_contact.m_point.m_y;
        m_posContact.UpdateParamFromPoint(&outline);
    };

    if (dRoom >= d) {
        placeAtFoot();
        return true;
    }

    const unsigned char nSide = GetContactSide();
    RangeR12D box;
    GetRectangle(box);
    box.SetCenter(foot.m_x, foot.m_y);
    Point2D track;
    box.GetCorner(nCorner, track);
    Lineal2D line1;
    line1.m_origin.Set(track.m_x, track.m_y);
    line1.SetDirection(m_ray.m_x, m_ray.m_y);

    m_posContact.SetPoint(foot);
    m_posContact.UpdateFromPoint(&outline);
    const ETri r = FindContact(outline, nSide, line1, m_posContact, !bTowardsP);
    if (r == eTriUndef) {
        // No contact along the whole outline (a degenerate outline): the label keeps its place at the foot
        // point instead of going to wherever a reset position points.
        placeAtFoot();
        return true;
    }
    const Point2D contact(m_posContact.m_pt[0], m_posContact.m_pt[1]);
    Lineal2D line2;
    line2.m_origin.Set(contact.m_x, contact.m_y);
    Point2D sideDir;
    GetSideVector(nSide, sideDir);
    line2.SetDirection(sideDir.m_x, sideDir.m_y);
    Point2D x(contact.m_x, contact.m_y);
    line1.GetIntersection(line2, x);
    SetCornerLocation(nCorner, x);
    if (r == eTriTrue) {
        m_contact.m_nCorner = nCorner;
        m_contact.m_dDist = -1.0;
    } else {
        m_contact.m_nCorner = nSide;
        Point2D start;
        GetCorner(nSide, start);
        m_contact.m_dDist = start.Dist(&contact);
    }
    m_contact.m_point.Set(contact.m_x, contact.m_y);
    return true;
}

ETri SmartRect::FindContact(const MLineStrip& outline, unsigned char nSide, const Lineal2D& line,
                            StripPosnBase& posn, bool bForward)
{
    const StripPosnBase start(posn);
    posn.Reset();
    const int c = 1 - (nSide % 2);
    const int nNext = ZGroup::Factorize(4, nSide + 1);
    const bool bRising = RangeR12D::IsPositiveDirect(static_cast<BYTE>(nNext), true);
    double v = start.m_pt[c];
    if (!start.m_posElem || outline.IsEmpty())
        return eTriUndef;

    POSITION first = start.m_posElem;
    if (!bForward && start.m_dParam < zTolerance)
        outline.GetPrevCyclic(first);

    POSITION pos = first;
    bool bFirst = true;
    do {
        const POSITION here = pos;
        const MLine* e = outline.GetNextCyclic(pos, bForward);
        const Point2D& far = bForward ? *e->Q : *e->P;
        const Point2D& near = bForward ? *e->P : *e->Q;
        Segment2D seg;
        seg.SetEnds(*e->P, *e->Q);
        if (!bFirst && (v > far[c]) == bRising) {
            // The outline turns back across the side's direction: the vertex where it turned.
            POSITION at = here;
            if (!bForward)
                outline.GetNextCyclic(at);
            SetAtElementStart(outline, at, posn);
            posn.SetPoint(near);
            return eTriFalse;
        }
        Point2D x;
        double t = 0.0;
        if (seg.GetIntersectionInfLine(line, x, &t, nullptr)) {
            if (t < seg.m_dLength - zTolerance) {
                posn.m_posElem = here;
                posn.m_nIndex = -1;
                posn.m_eLocn = MLine::eLocnInside;
                posn.m_dParam = std::max(t, 0.0);
                posn.m_dLength = seg.m_dLength;
                posn.m_dRatio = seg.m_dLength > zTolerance ? posn.m_dParam / seg.m_dLength : 0.0;
                posn.SetPoint(x);
            } else {
                // At the element's end: the start of the element after it.
                POSITION after = here;
                outline.GetNextCyclic(after);
                SetAtElementStart(outline, after, posn);
            }
            return eTriTrue;
        }
        v = far[c];
        bFirst = false;
    } while (pos != first);
    return eTriUndef;
}

}  // namespace ZQ
