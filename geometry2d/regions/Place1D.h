#pragma once
#include "generation/Generation.h"

#include <cinttypes>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/regions/Place.h"

namespace ZQ {

class RangeEx;
class RangeR1;

// A line place: a straight segment or an arc. It frees its line with itself, and with the line the end points
// it made for it; ends it was given stay with their owner.
class AFX_EXT_CLASS Place1D : public Place {
public:
    // The debugging viewer's name of the picture, applied to the place's address.
    static constexpr const char* kDumpName = "Place1D %#8" PRIxPTR;
    // The point GetAny answers, as a relative parameter.
    static constexpr double kAnyParam = 0.5;
    // Arcs whose radii agree within this, the one's points within this of the other's circle, lie on one circle.
    static constexpr double kSameCircleTol = 1e-8;

    // Without a line.
    Place1D() : Place(eDimLine) {}
    // With a new line of the type (see ByteToELineElemType).
    explicit Place1D(unsigned char type);
    Place1D(unsigned char type, double x0, double y0, double x1, double y1);
    // On the caller's line, which the place frees with itself; a null line leaves a place without dimension.
    explicit Place1D(MLine* pLine);
    // On the caller's line, which stays the caller's: the place never frees it nor its ends. The caller owns
    // the place.
    static Place1D* Refer(MLine* pLine);
    // A new line of the other's type and geometry.
    Place1D(Place1D& other);
    Place1D& operator=(const Place1D&) = delete;
    ~Place1D() override;

    // Back to a line place without a line; the line it had is not freed.
    void Construct();
    // 1 is the arc type, any other byte the straight one.
    static ELineElemType ByteToELineElemType(unsigned char type);
    // A new line (with new ends) unless the place has one of the type already.
    void Create(unsigned char type);
    void Copy(Place1D& other);
    // The line's geometry into this place's line.
    void Copy(MLine* pLine);
    void Copy(Place* pOther) override;
    void CopyGeom(Place1D& other);
    // The place itself when it is a line place, else null.
    static Place1D* Get1D(Place* pPlace);

    MLine* Line() const { return static_cast<MLine*>(m_pElem); }
    MLine& Ln() const { return *Line(); }
    // False for a place that refers to a caller's line (Refer).
    bool OwnsLine() const { return m_bOwnsLine; }

    // The natural-parameter range of this line that the other place's line covers, clipped to the line. False,
    // with the range untouched, unless both are line places on one carrier line (straight) or one circle (arcs)
    // that overlap by more than a point, each within the tolerance at the coordinates' magnitude (GetTolerance;
    // for circles at least kSameCircleTol).
    bool GetCollinearRange(Place* pOther, RangeEx& range) const;
    // Both are curved arcs on one circle: their radii agree, and the ends and middle of the arc with the shorter
    // chord lie on the other's circle, within the tolerance at the magnitude of both arcs' ends, at least
    // kSameCircleTol (the weld). Circles farther apart are two boundaries.
    static bool OnOneCircle(const MLine& a, const MLine& b);
    // The tolerance of this line with the other's, at the magnitude of both lines' ends.
    double GetTolerance(const Place1D& other) const;
    using Place::GetTolerance;
    // [0, length of the line]; [0, 0] without a line. The end marks are cleared.
    void GetParamRange(RangeEx& range) const;
    // Gives the end (P for 0) a point of its own, so that moving it moves no neighbour. A place that owns its
    // line owns the new point; the former point, when the place owned it, goes to the caller, who owns it now
    // (neighbours may still hold it). Null otherwise.
    Point2D* BifurcateEnd(unsigned char end);
    // Puts the given point (its owner's) at the end (P for 0); the former point, when the place owned it, goes
    // to the caller. Null otherwise. An arc whose ends a weld brings nearer than an arc can be is its chord.
    Point2D* ReplaceEnd(unsigned char end, Point2D* pPoint);
    // A piece of an arc whose chord is shorter than an arc can be (MArc::kArcTolerance) has no centre to be drawn,
    // copied or measured from again: it is its chord, which lies within a hair of it (the chord squared over eight
    // radii).
    static void StraightenShortArc(MLine& line);

    // Q moved to the natural parameter range.GetMax(), then P to range.GetMin() as it lay before; an arc keeps its
    // circle, both ends sliding along it.
    void ModifyToRange(RangeR1& range);
    // ModifyToRange on the range's interval.
    void ModifyToRangeEx(RangeEx& range);
    // A new line of the same type at the default position of a new line; the caller owns it and its ends.
    MLine* ReplicateLine() const;
    // Turns the line round (MLine::SwapEnds); the ends the place made stay its own.
    void Reverse();
    // End 0 (P) or 1 (Q) to (x, y); any other end changes nothing.
    void SetEnd(unsigned char end, double x, double y);
    // Breaks the line at the point: this place keeps P to the point, the returned place (the caller's) holds
    // the rest, starting at the break point, which this place owns when it owns its line (else the line's
    // owner does). Both parts of an arc keep its circle; a part whose chord is under MArc::kArcTolerance is
    // straight. Null when the line cannot be broken there.
    Place1D* Subtract(Point2D& point);

    Elemt* DetachElem() override;
    bool IsValid() override;
    // The line's picture with its direction, named after the place; null without a line.
    ISection* CreateDump() override;
    // The other is a point place whose point lies strictly between the ends.
    bool IsIncident(Place* pOther) override;
    // Strictly between the ends, as the line locates the point with kTolerance or, where the rounding at the
    // coordinates' magnitude (GetTolerance) is coarser, within that rounding: the ends themselves are not in a
    // line place. A curved arc's point that it locates at an end within its angle tolerance is in it when
    // farther from that end than the weld joins (Set1D::kWeldTolerance, or that rounding); a point farther than the
    // weld from a curved arc is not in it.
    bool IsIn(Point2D& point) override;
    bool GetAny(Point2D& point) override;
    // The outer loop's line location when it is not inside (outside, along the boundary, crossing); else the
    // first hole that the line crosses, runs along or has it inside (then outside the area); else inside.
    unsigned char GetLocationWRT(Area& area) override;
    unsigned char GetLocationWRT(AreaLocator& locator) override;

private:
    // Frees the line, and the ends the place made for it; forgets a line it refers to.
    void FreeLine();

    bool m_bOwnsLine = true;
    bool m_bOwnsP = false;
    bool m_bOwnsQ = false;
};

}  // namespace ZQ
