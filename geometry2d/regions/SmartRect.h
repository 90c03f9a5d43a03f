#pragma once
// A label placed around a closed outline (an MLineStrip marked closed, the polygon of the label arrangement):
// its anchor's nearest outline point, the direction in which it is pushed off the outline, how it touches the
// outline (the contact record) and the operations that place it by itself or against a neighbour that is
// already placed. Each label goes on the far side of the outline from its anchor, so that labels of anchors
// inside the outline lie outside it.
//
// The caches (ray, ray angle, alpha, contact index, point and distance, half diagonal) fill on first use; Reset
// empties them. The contact index is a corner index when a corner of the label lies on the outline (contact
// distance 0), otherwise the side that an outline vertex touches, with the contact distance measured from the
// side's start corner.
//
// Placement: SmartRect_place.cpp (independent placement, the contact search along the outline); neighbours:
// SmartRect_neighbour.cpp.
#include "generation/Generation.h"

#include <memory>

#include "geometry2d/base/ETri.h"
#include "geometry2d/regions/LabelRect.h"
#include "geometry2d/regions/RectContact.h"
#include "geometry2d/strips/StripPosnBase.h"

namespace ZQ {

class LabelArrangeAlg;
class LabelCluster;
class Lineal2D;
class MLineStrip;
class SmartRect;

// The outline position nearest to a label's anchor, knowing its label: the arrangement's ordered array of
// positions leads back from a position to the label that owns it.
class AFX_EXT_CLASS LabelStripPosn : public StripPosnBase {
public:
    SmartRect* m_pOwner = nullptr;
};

class AFX_EXT_CLASS SmartRect : public LabelRect {
public:
    // The ray's x from here on marks the ray as not computed.
    static constexpr double kRayUnset = 1e306;
    // Ray angle and alpha from here on are not computed.
    static constexpr double kAngleUnset = 4.0;
    static constexpr double kAngleReset = 10.0;
    // An anchor closer than this to the outline is pushed along the outline element's normal.
    static constexpr double kNearOutline = 0.001;
    // Contact points this close are the same (10^4 x 1e-10).
    static constexpr double kSameContact = 1e-6;
    // IsValid: a contact corner or vertex this close to the contact point.
    static constexpr double kValidContact = 1e-4;
    // A label whose foot point turns further than this (0.9 pi) from a cluster's end is far from it.
    static constexpr double kFarAngle = 2.827433388230811;
    // A label this far into the outline or onto its anchor's side still counts as clear of it.
    static constexpr double kOutlineHair = 1e-7;
    // The relative deviation of a label without a usable distance.
    static constexpr double kNoDeviation = 2.0;

    SmartRect() { Reset(); }
    // A copy by Copy: the nearest position and the saved copy are not taken over.
    SmartRect(const SmartRect& other);
    // Every member, the nearest position included, except the saved copy: each label keeps its own.
    SmartRect& operator=(const SmartRect& other);
    ~SmartRect() = default;

    // LabelRect::Copy, then the outline data but the nearest position and the saved copy.
    void Copy(const SmartRect& other);
    // No contact, no caches, no cluster, no arrangement; the saved copy is dropped.
    void Reset();
    // Leaves its cluster and loses the placed flag; keeps its place and its outline data.
    void ResetMin();
    // Saves a copy of the label (Copy) for Pop; Pop copies it back and keeps it.
    void Push();
    void Pop();

    // The nearest outline position and the distance to it.
    void UpdateNear(const MLineStrip& outline);
    // The unit vector from the foot point towards the anchor, once.
    void UpdateRay();
    double GetRayPolarAngle();
    // The direction from the anchor's side out into the label.
    double GetRayIntoRectPolarAngle();
    // Minus the ray: away from the anchor.
    void GetV(Zq2d& v);
    // The corner that faces the anchor (computed once into the contact index).
    unsigned char GetContactCorner();
    // The side that faces the anchor.
    unsigned char GetContactSide() const;
    // The signed angle from the ray to the direction of the contact corner.
    double GetAlpha();
    // The contact point; nothing without a contact.
    void GetContact(Point2D& p);
    void UpdateRectangleContactPoint();
    void UpdateRectContactParam();
    bool IsCornerContact();
    bool IsCornerContactConst() const;
    // The side (or corner) of the label's rectangle on which the contact point lies; 2 for a point inside.
    unsigned char GetSideFromPoint() const;
    void UpdateSideFromPoint() { m_contact.m_nCorner = GetSideFromPoint(); }
    // |centre - anchor| / distance; kNoDeviation without a usable distance.
    double GetRelativeDeviationFromOptimal() const;
    // The outline vertex next to the contact in the direction (a position in the outline's connector list).
    POSITION GetVtxPosn(bool bForward, const MLineStrip& outline);

    // Places the label by itself against the outline point nearest to its anchor; a label that has a contact
    // keeps its place. Always true.
    bool OptimiseIndependent(bool bMark, const MLineStrip& outline);
    // OptimiseIndependent unless the label has a contact.
    void OptimiseIndependentSafe(const MLineStrip& outline);
    // Both labels placed by themselves (when not yet), then whether they overlap.
    bool IsInterference(SmartRect* pOther, const MLineStrip& outline);
    using LabelRect::IsInterference;
    // Whether this label, placed by itself, turns too far from the cluster end to join it.
    bool IsFar(SmartRect* pEnd, unsigned char nDir, const MLineStrip& outline);
    // The strip across side nSide, as deep as the other label and as long as the side, in which the other
    // label may slide along the side.
    void GetSlidingRange(unsigned char nSide, bool bDir, const SmartRect* pOther, RangeR12D& band) const;
    // Walks the outline from this label's contact into the band and keeps in out its extreme outline point
    // along the side: 0 when the outline leaves the band through its end, 1 when it leaves otherwise, -1 when
    // this label has no contact element or the outline never leaves the band.
    ETri GetContactPointSliding(unsigned char nSide, const RangeR12D& band, bool bForward, const MLineStrip& outline,
                                StripPosnBase& out);
    // Places the other label next to this one along the outline. False, the other label unchanged, when it
    // cannot be placed: also when the place found would cut the outline or lie on the label's anchor side of it.
    bool PositionNeighbour(SmartRect* pOther, bool bForward, const MLineStrip& outline);
    // The contact record agrees with the label's place.
    bool IsValid();

    // Where a rectangle whose side nSide faces the outline first meets it, walking the outline from the
    // element that posn holds: 1 where an element crosses the line (posn at the crossing), 0 where the
    // outline's coordinate across the side turns back at a vertex (posn at that vertex), -1 when the walk
    // comes back to its start without either (posn reset).
    static ETri FindContact(const MLineStrip& outline, unsigned char nSide, const Lineal2D& line,
                            StripPosnBase& posn, bool bForward);

    int m_nInput = -1;
    LabelArrangeAlg* m_pArrangement = nullptr;
    LabelCluster* m_pCluster = nullptr;
    LabelStripPosn m_posNear;
    int m_nGeom = -1;
    int m_nPriority = -1;
    double m_dDist = zUndefined;
    RectContact m_contact;
    StripPosnBase m_posContact;
    // Backward first, forward second.
    POSITION m_posVtx[2] = {nullptr, nullptr};
    Zq2d m_ray{zUndefined, zUndefined};
    double m_dRayAngle = kAngleReset;
    double m_dAlpha = kAngleReset;
    std::unique_ptr<SmartRect> m_pSaved;

private:
    // The box lies on the far side of the outline from the label's anchor and no outline element cuts it.
    static bool IsClearOfOutline(const RangeR12D& box, SmartRect* pLabel, const MLineStrip& outline);
    // The outline element at a position; null without one.
    static MLine* ElementAt(const MLineStrip& outline, POSITION pos);
    // The anchor lies on the left of the element of the nearest position (seen along the element): the label's
    // corners then move towards P with the angle alpha.
    bool IsAnchorLeft(const MLineStrip& outline) const;
};

}  // namespace ZQ
