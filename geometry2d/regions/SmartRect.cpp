/*
 * Keeps a label rectangle's placement against an outline: the nearest outline position, the ray
 * from there to the anchor, and the contact between rectangle and outline. Derived values are
 * worked out on first request and cached, with out-of-range numbers marking those not yet known;
 * Reset puts the distance, ray and angles back to such marks. The chain runs from nearest position
 * to ray, ray angle, contact corner and alpha, so the nearest position must be set before the ray
 * is first asked for.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/SmartRect.h"

#include <cmath>

#include "geometry2d/regions/LabelArrangeAlg.h"
#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqcore32/S1.h"
#include "siblings/wqcore32/ZGroup.h"

namespace ZQ {

SmartRect::SmartRect(const SmartRect& other)
{
    // Reset comes first because Copy sets neither the owner of m_posNear nor the snapshot.
    Reset();
    Copy(other);
}

SmartRect& SmartRect::operator=(const SmartRect& other)
{
    if (this == &other)
        return *this;
    LabelRect::operator=(other);
    m_nInput = other.m_nInput;
    m_pArrangement = other.m_pArrangement;
    m_pCluster = other.m_pCluster;
    // The position keeps pointing to this label, as StripPosnBase::Copy keeps the owner.
    m_posNear.Copy(other.m_posNear);
    m_nGeom = other.m_nGeom;
    m_nPriority = other.m_nPriority;
    m_dDist = other.m_dDist;
    m_contact.Copy(other.m_contact);
    m_posContact.Copy(other.m_posContact);
    m_posVtx[0] = other.m_posVtx[0];
    m_posVtx[1] = other.m_posVtx[1];
    m_ray = other.m_ray;
    m_dRayAngle = other.m_dRayAngle;
    m_dAlpha = other.m_dAlpha;
    return *this;
}

// Leaves m_posNear and m_pSaved as they are, so a snapshot taken by Push does not carry the
// nearest position.
void SmartRect::Copy(const SmartRect& other)
{
    if (this == &other)
        return;
    LabelRect::Copy(other);
    m_posVtx[0] = other.m_posVtx[0];
    m_posVtx[1] = other.m_posVtx[1];
    m_nInput = other.m_nInput;
    m_nGeom = other.m_nGeom;
    m_nPriority = other.m_nPriority;
    m_dDist = other.m_dDist;
    m_dRayAngle = other.m_dRayAngle;
    m_dAlpha = other.m_dAlpha;
    m_pCluster = other.m_pCluster;
    m_pArrangement = other.m_pArrangement;
    m_ray = other.m_ray;
    m_contact.Copy(other.m_contact);
    m_posContact.Copy(other.m_posContact);
}

void SmartRect::Reset()
{
    LabelRect::Reset();
    m_nInput = -1;
    m_nGeom = -1;
    m_nPriority = -1;
    m_dDist = zUndefined;
    m_contact.Reset();
    m_posContact.Reset();
    m_dRayAngle = kAngleReset;
    m_dAlpha = kAngleReset;
    m_posVtx[0] = m_posVtx[1] = nullptr;
    m_pCluster = nullptr;
    m_pArrangement = nullptr;
    m_ray.Set(zUndefined, zUndefined);
    m_posNear.m_pOwner = this;
    m_pSaved.reset();
}

// Keeps the contact, ray, distance and arrangement; only the base state and the cluster link are
// cleared.
void SmartRect::ResetMin()
{
    LabelRect::Reset();
    m_pCluster = nullptr;
}

// There is one level of saving: a second Push overwrites the first snapshot.
void SmartRect::Push()
{
    if (!m_pSaved)
        m_pSaved = std::make_unique<SmartRect>();
    m_pSaved->Copy(*this);
}

// The snapshot stays after restoring, so Pop can be repeated; with no earlier Push it does
// nothing.
void SmartRect::Pop()
{
    if (m_pSaved)
        Copy(*m_pSaved);
}

MLine* SmartRect::ElementAt(const MLineStrip& outline, POSITION pos) { return pos ? outline.GetAt(pos) : nullptr; }

void SmartRect::UpdateNear(const MLineStrip& outline)
{
    m_dDist = outline.DistPt(Point2D(m_anchor.m_x, m_anchor.m_y), &m_posNear);
    m_posNear.UpdateFromPoint(&outline);
}

void SmartRect::UpdateRay()
{
    // A ray already set is kept, even if the anchor or nearest position has changed since.
    if (m_ray.m_x < kRayUnset)
        return;
    // With the anchor almost on the outline, the difference of the two points is too short to give
    // a direction, so the normal of the nearest element is used instead.
    if (m_dDist < kNearOutline && m_pArrangement && m_posNear.m_posElem) {
        Point2D n;
        ElementAt(m_pArrangement->m_outline, m_posNear.m_posElem)->GetNormal(n);
        m_ray.Set(n.m_x, n.m_y);
        return;
    }
    m_ray.Set(m_anchor.m_x - m_posNear.m_pt[0], m_anchor.m_y - m_posNear.m_pt[1]);
    m_ray.Normalise();
}

double SmartRect::GetRayPolarAngle()
{
    if (m_dRayAngle >= kAngleUnset) {
        UpdateRay();
        m_dRayAngle = m_ray.GetPolarAngle();
    }
    return m_dRayAngle;
}

double SmartRect::GetRayIntoRectPolarAngle() { return S1::Factorize(GetRayPolarAngle() + zPi); }

void SmartRect::GetV(Zq2d& v)
{
    UpdateRay();
    v.Set(-m_ray.m_x, -m_ray.m_y);
}

unsigned char SmartRect::GetContactCorner()
{
    if (m_contact.m_nCorner > 3) {
        GetRayPolarAngle();
        // Turns the ray round by half a turn and counts quarter turns: a ray angle of zPi / 4
        // gives 2.5, floored to corner 2. Factorize by 4 keeps the result within the four corners.
        m_contact.m_nCorner =
            static_cast<BYTE>(ZGroup::Factorize(4, zStickyFloor((m_dRayAngle + zPi) / zHalfPi)));
    }
    return m_contact.m_nCorner;
}

// Being const, this reads the cached angle without computing it; GetRayPolarAngle has to have run
// before.
unsigned char SmartRect::GetContactSide() const { return GetSideInDirection(m_dRayAngle); }

double SmartRect::GetAlpha()
{
    if (m_dAlpha >= kAngleUnset) {
        // Fills in the ray angle only while the corner is unset; with a corner already chosen, the
        // angle must be known beforehand.
        GetContactCorner();
        m_dAlpha = S1::DiffSigned(GetCornerPolarAngle(m_contact.m_nCorner), m_dRayAngle);
    }
    return m_dAlpha;
}

void SmartRect::GetContact(Point2D& p)
{
    // Without a contact corner p is left untouched, so the caller must not rely on it being
    // written.
    if (m_contact.m_nCorner > 3)
        return;
    if (m_contact.m_point.m_x > zUnlimited)
        UpdateRectangleContactPoint();
    p.Set(m_contact.m_point.m_x, m_contact.m_point.m_y);
}

// Counterpart of UpdateRectContactParam: this one gets the point from the distance along the side,
// that one the distance from the point, so one of the two must be known.
void SmartRect::UpdateRectangleContactPoint()
{
    if (m_contact.m_point.m_x < zUnlimited)
        return;
    RangeR12D box;
    GetRectangle(box);
    RectangleEdgePosition e;
    e.m_nSide = m_contact.m_nCorner;
    e.m_dParam = m_contact.m_dDist;
    Point2D p;
    box.GetEdgePoint(e, p);
    m_contact.m_point.Set(p.m_x, p.m_y);
}

void SmartRect::UpdateRectContactParam()
{
    // A negative distance marks it as unknown. With the corner at (2, 1) and the contact at (5,
    // 1), the distance becomes 3.
    if (m_contact.m_dDist > -zTolerance)
        return;
    Point2D corner;
    GetCorner(m_contact.m_nCorner, corner);
    m_contact.m_dDist = std::hypot(m_contact.m_point.m_x - corner.m_x, m_contact.m_point.m_y - corner.m_y);
}

bool SmartRect::IsCornerContact()
{
    if (m_contact.m_dDist < -zTolerance)
        UpdateRectContactParam();
    return m_contact.IsCorner();
}

// Works on a copy, so a distance computed on the way is cached there and this label stays
// unchanged.
bool SmartRect::IsCornerContactConst() const { return SmartRect(*this).IsCornerContact(); }

unsigned char SmartRect::GetSideFromPoint() const
{
    RangeR12D box;
    GetRectangle(box);
    const int x = box[0].FindLimit(m_contact.m_point.m_x, kSameContact);
    const int y = box[1].FindLimit(m_contact.m_point.m_y, kSameContact);
    // Limits 0 and 1 are the low and high ends of a range; a larger result means the coordinate is
    // at neither. At a corner, the side with that corner's number is returned: low x with high y
    // gives 3.
    if (x <= 1 && y <= 1) {
        if (x == 0)
            return y == 0 ? 0 : 3;
        return y == 0 ? 1 : 2;
    }
    if (x > 1)
        return y == 0 ? 0 : 2;
    return x == 0 ? 3 : 1;
}

double SmartRect::GetRelativeDeviationFromOptimal() const
{
    // An undefined distance or one near zero cannot serve as divisor. Otherwise a centre 3 and 4
    // away from the anchor at distance 2 gives 2.5.
    if (m_dDist > zUnlimited || m_dDist < zTolerance)
        return kNoDeviation;
    return std::hypot(m_centre.m_x - m_anchor.m_x, m_centre.m_y - m_anchor.m_y) / m_dDist;
}

POSITION SmartRect::GetVtxPosn(bool bForward, const MLineStrip& outline)
{
    // One slot for each direction. The outline is not part of the key, so a cached position holds
    // only for the outline it was found on.
    POSITION& cached = m_posVtx[bForward ? 1 : 0];
    if (cached)
        return cached;
    const MLine* e = ElementAt(outline, m_posContact.m_posElem);
    if (!e)
        return nullptr;
    const MLineStrip::ConnectorList& points = outline.GetConnectors();
    POSITION pos = points.Find(e->GetEnd(!bForward));
    // When the contact is not at a corner, the search moves one connector further in the asked
    // direction, wrapping round at the end of the list.
    if (pos && !IsCornerContact())
        points.GetNextCyclic(pos, bForward);
    cached = pos;
    return cached;
}

// Both labels are optimised against the outline before they are compared, so the call can change
// pOther as well as this label.
bool SmartRect::IsInterference(SmartRect* pOther, const MLineStrip& outline)
{
    OptimiseIndependentSafe(outline);
    pOther->OptimiseIndependentSafe(outline);
    return LabelRect::IsInterference(pOther);
}

bool SmartRect::IsValid()
{
    // No contact has been chosen yet, so there is nothing to contradict.
    if (m_contact.m_nCorner > 3)
        return true;
    // This holds for corner contacts too, since GetSideFromPoint returns the corner's own number
    // there.
    if (GetSideFromPoint() != m_contact.m_nCorner)
        return false;
    const Point2D contact(m_contact.m_point.m_x, m_contact.m_point.m_y);
    if (IsCornerContactConst()) {
        Point2D corner;
        GetCorner(m_contact.m_nCorner, corner);
        return corner.IsSame(&contact, kValidContact) && m_pArrangement && m_posContact.m_posElem;
    }
    // Contact along a side is checked against the outline element, so a missing arrangement or
    // element makes the label invalid.
    const MLine* e = m_pArrangement ? ElementAt(m_pArrangement->m_outline, m_posContact.m_posElem) : nullptr;
    return e && e->P->IsSame(&contact, kValidContact);
}

}  // namespace ZQ
