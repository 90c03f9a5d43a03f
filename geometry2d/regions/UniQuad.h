#pragma once
// The unit square [0, 1] × [0, 1] of cell parameters: a parameter point (u, v) is a Point2D with u as x and v as
// y. The quad cells store and exchange these corner and side numbers, so the numbering is fixed:
//
// corners, clockwise in a y-up drawing: 0 (0, 0), 1 (0, 1), 2 (1, 1), 3 (1, 0);
// side i runs from corner i to corner (i + 1) mod 4: 0 is u = 0, 1 is v = 1, 2 is u = 1, 3 is v = 0.
//
// A coordinate is at 0 below 1e-10 and at 1 above 0.9999999999; corners are matched within a distance of 1e-10.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class Lineal2D;
class Point2D;

class AFX_EXT_CLASS UniQuad {
public:
    enum ESide : int {
        eSideU0 = 0,
        eSideV1 = 1,
        eSideU1 = 2,
        eSideV0 = 3,
        eSideNone = 4,
    };
    enum ELocn : int {
        eLocnInside = 0,  // inside the open square
        eLocnSide = 1,
        eLocnCorner = 2,
        eLocnOutside = 4,
    };
    // What GetIntersection answers beside a count of crossings.
    static constexpr int kAlongSide = 3;
    static constexpr int kNoCorner = -1;
    static constexpr double kAtOne = 0.9999999999;
    static constexpr double kBeyondOne = 1.0000000001;
    // A corner farther than this from a point is no candidate for the nearest one.
    static constexpr double kNearCornerLimit = 10.0;
    // How far along a ray LookingInside looks.
    static constexpr double kLookAhead = 1e-5;
    // The radius of the samples around a side point stays below its distance to the nearest corner.
    static constexpr double kSideSampleRadiusShare = 0.9999;

    UniQuad() = default;
    UniQuad(const UniQuad&) = default;
    UniQuad& operator=(const UniQuad&) = default;
    virtual ~UniQuad() = default;

    // Corner i; any i but 0, 1, 2 gives corner 3.
    static void GetCorner(int i, Point2D& point);
    // The corner within 1e-10 of the point (tested 0 to 3); kNoCorner when none.
    static int GetCorner(const Point2D& point);
    // The nearest corner (the lower index on a tie); kNoCorner only when all lie kNearCornerLimit or farther.
    static int GetNearestCorner(const Point2D& point);
    // 0 ↔ 2, 1 ↔ 3; anything else gives 1.
    static int GetOppos(int nCorner);
    static ESide GetOpposite(ESide eSide);
    // n for 0 to 3, side 1 for anything else.
    static ESide nToSide(int n);
    // The first of: u at 0 → 0, u at 1 → 2, v at 0 → 3, v at 1 → 1; else eSideNone. A corner reports 0 or 2.
    static ESide GetSide(const Point2D& point);
    // The corner index at a corner, else GetSide.
    static int GetSideNo(const Point2D& point);
    static bool IsOnSide(int nSide, const Point2D& point);
    // The first side on which both points lie; −1 when none.
    static int GetCommonSide(const Point2D& p, const Point2D& q);
    // Both points lie on one closed side: a corner belongs to the sides that start and end at it.
    static bool SameClosedSide(const Point2D& p, const Point2D& q);
    // The coordinate that runs along the side: 1 (v) for sides 0 and 2, 0 (u) for 1 and 3.
    static int GetSideCoord(int nSide);
    // +1 when the side runs toward increasing coordinate (0 and 1), else −1.
    static int GetSideDirection(int nSide);
    static void GetSideEnds(int nSide, Point2D& a, Point2D& b);
    // The inward unit normal; any other side leaves the point unchanged.
    static void GetSideNormal(int nSide, Point2D& normal);

    static bool IsInside(const Point2D& point);
    static bool IsInsideOpen(const Point2D& point);
    static bool IsOnBoundary(const Point2D& point);
    static ELocn GetPointLocation(const Point2D& point);
    // The ray starts inside, or it is not outside a step along it.
    static bool LookingInside(const Lineal2D& ray);
    // Both coordinates clamped into [0, 1].
    static void ToUniQuad(Point2D& point);
    // Moves the point onto the side of its quarter that lies nearest; the side.
    static ESide ProjectToBorder(Point2D& point);

    // The point at fraction t along the side from its start corner.
    static void GetSidePt(int nSide, double t, Point2D& point);
    // t ≥ 0: along the side that starts at the corner; t < 0: |t| before the corner on the side ending there.
    static void GetPtNearCorner(int nCorner, double t, Point2D& point);
    // Moves a side point by d along its side's running direction (a point on no side moves v by −d).
    static void TranslateSidePoint(double d, Point2D& point);
    // Edge points do not move: kept for the callers of the exported interface.
    static void TranslateEdgePoint(double d, Point2D& point);
    // p moved along its side toward the side's end corner by d, at most onto the corner; p itself for a point on
    // no side.
    static void GetNearSidePoint(const Point2D& p, double d, Point2D& out);
    // p moved d along the inward normal of its side; p itself for a point on no side.
    static void GetInsidePoint(const Point2D& p, double d, Point2D& out);
    // The same point in the parameters of the neighbouring cell across its side: the coordinate across the side
    // is mirrored.
    static void TransformParamToNeib(Point2D& point);
    // Point i of a row-major n × m lattice over the square (a single column or row lies at 0); false, nothing
    // written, for n or m below 1.
    static bool GetEnumPoint(int i, int n, int m, Point2D& point);
    // The boundary with n points per side, side after side: point k, then k advances; false after the last.
    static bool GetNextEdgePoint(int& k, int n, Point2D& point);
    // The same point scaled about the centre.
    static bool GetNextEdgePoint(int& k, int n, double dScale, Point2D& point);

    // The line's crossings with the square's boundary, clamped into the square: 0, 1 or 2, or kAlongSide when
    // the line runs along a side.
    static int GetIntersection(const Lineal2D& line, Point2D aPoints[2]);
    // The crossings ahead of the ray's origin, the nearer (the exit point of a ray from inside) first; 0 for
    // a null array.
    static int GetRayIntersection(const Lineal2D& ray, Point2D* pPoints);
    // out := c + d along the bisector of the directions to p1 and p2 (turned for a reflex corner, orthogonal
    // to p2's direction when they are opposite); false when either direction has no length.
    static bool MakeStepFromCorner(const Point2D& c, const Point2D& p1, const Point2D& p2, double d, Point2D& out);
    // n points on the quarter circle of radius r about the corner inside the square, its ends left out, as
    // (x, y) pairs.
    static void SampleCornerProxy(int nCorner, double r, int n, double* pOut);
    // n points on the inner half circle about a side point, its ends left out, as (x, y) pairs; the radius
    // stays short of the nearest corner. Nothing for a point on no side.
    static void SampleSidePointProxy(const Point2D& p, double r, int n, double* pOut);
};

}  // namespace ZQ
