#pragma once
// A size rectangle anchored at the origin: [0, width] × [0, height], 1 × 1 by default. Corners and sides are
// numbered as for boxes (RangeR12D): corners 0 (0, 0), 1 (w, 0), 2 (w, h), 3 (0, h); side i runs from corner i to
// corner (i + 1) mod 4, 0 bottom, 1 right, 2 top, 3 left.
// The members on points, sides and arcs live in primitives/Rect_points.cpp.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class MLine;
class Point2D;

class AFX_EXT_CLASS Rect {
public:
    // Where a point lies (also Rectangle::GetPointLocation).
    enum ELocn : int {
        eLocnInside = 1,  // inside the open rectangle
        eLocnEdge = 2,
        eLocnCorner = 3,
        eLocnOutside = 5,
    };
    // Side index for "no side".
    static constexpr int kNoSide = 5;
    static constexpr int kCorners = 4;

    Rect() = default;
    Rect(double dWidth, double dHeight) : m_dWidth(dWidth), m_dHeight(dHeight) {}
    Rect(const Rect&) = default;
    Rect& operator=(const Rect&) = default;
    virtual ~Rect() = default;

    // Inside or on the boundary.
    static bool IsIn(ELocn eLocn) { return eLocn >= eLocnInside && eLocn <= 4; }
    static bool IsEdgePoint(ELocn eLocn) { return eLocn == eLocnEdge || eLocn == eLocnCorner; }
    // The strips' point location code: inside 3, edge 1 (on a line), corner 2 (at a vertex), outside 4, else 0.
    static int ELocnToStripLocn(ELocn eLocn);

    // Corner i; 3 or more give corner 3.
    void GetCorner(BYTE i, Point2D& point) const;
    // The corner whose coordinates both lie within 1e-10 of the point, tested 0 to 3; −1 when none.
    int GetCorner(const Point2D& point) const;
    // The line's existing ends set to side i; an i outside 0 to 3 leaves the line as it is.
    void GetSide(int i, MLine& line) const;
    // The side between two adjacent corners; kNoSide for one corner twice.
    static int GetSide(BYTE nCorner1, BYTE nCorner2);
    // 0 for the horizontal sides 0 and 2, 1 for the vertical ones.
    static int GetAxis(BYTE nSide) { return nSide % 2; }
    static bool IsHorizontalSide(BYTE nCorner1, BYTE nCorner2) { return GetAxis(GetSide(nCorner1, nCorner2)) == 0; }
    static int OppositeSide(BYTE nSide) { return (nSide + 2) % 4; }
    // The corner that two adjacent sides share.
    static int GetCornerBetweenSides(BYTE nSide1, BYTE nSide2);
    // The direction of travel along the side: forward 0, π/2, π, −π/2 for sides 0 to 3; backward the opposite.
    static double GetSidePolarAngle(BYTE nSide, bool bForward);
    static void GetSideVector(BYTE nSide, bool bForward, Point2D& v);
    // The corner that a direction touches first: its quadrant plus one with the flag, minus one without.
    static int GetTouchCorner(const Point2D& v, bool bFlag);
    // Corner c2 − corner c1.
    void GetVect(BYTE nCorner1, BYTE nCorner2, Point2D& v) const;
    // The point at fraction t along the side from its start corner.
    void GetSidePoint(BYTE nSide, double t, Point2D& point) const;
    // The point at length s along the side from its start corner.
    void GetSidePointParam(BYTE nSide, double s, Point2D& point) const;
    double GetDiagLength() const;
    double GetDiagAngle() const;
    // The turn of (centre, p, q).
    double GetOrientation(const Point2D& p, const Point2D& q) const;
    // Within 1e-10 of the closed rectangle.
    bool In(const Point2D& point) const;
    // Inside by at least 1e-10.
    bool IsInsideOpen(const Point2D& point) const;
    ELocn GetPointLocation(const Point2D& point) const;
    // n points of the arc of the circle (centre, r) inside this rectangle, evenly inside its ends, as (x, y)
    // pairs (a circle that only touches gives its touching point). False when the part inside is no single
    // arc, there is none, or n is negative; n = 0 asks for nothing.
    bool SampleInsideArc(const Point2D& centre, double r, int n, double* pOut) const;
    // Size rectangles carry no zoom.
    int GetZoom(const Rect& /*other*/) const { return 0; }

    double m_dWidth = 1.0;
    double m_dHeight = 1.0;
};

}  // namespace ZQ
