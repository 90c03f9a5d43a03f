#pragma once
// A triangle on three points, with the measures, constructions and divisions that mesh refinement needs, and the
// exact location of points and rays relative to it.
//
// Side i runs from Vi to V(i+1) mod 3; the vertex opposite side i is V(i−1) mod 3; corner i lies at Vi between
// side i − 1 (arriving) and side i (leaving). The locations treat the interior as the left of every side, so
// they expect counter-clockwise triangles.
//
// A triangle refers to its vertices; it owns them (and deletes them) only when it created them.
#include "generation/Generation.h"

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Tri2DPoint.h"
#include "platform/afx/CObject.h"
#include "platform/afx/collections/CTypedPtrList.h"

class CMapPtrToWord;
class CObList;

namespace ZQ {

class Circle2D;
class Corner2D;
class Lineal2D;
class MLine;
class RangeR12D;
class Segment2D;
template <class T>
class QVPtrList;

class AFX_EXT_CLASS Triangle2D : public CObject {
public:
    // The corner angle asked for a vertex that does not exist.
    static constexpr double kNoCornerAngle = -9.42477796076937;
    // Corners at least this open get the smallest valid tolerance, kMinValidToler (the bound is kept as the
    // system writes it, a little below π/4).
    static constexpr double kOpenCornerAngle = 0.7853981632974475;
    static constexpr double kMinValidToler = 0.0001;
    // Every side of a valid triangle is at least this long.
    static constexpr double kMinValidSide = 1e-6;
    // Corner angles below this are needles, whose two sides nearly coincide.
    static constexpr double kNeedleAngle = 1e-8;
    // Near a needle corner a point is tested against its sides with this tolerance.
    static constexpr double kNeedleSideTol = 1e-20;
    // Division: a length below the valid tolerance is raised this much above it (and above a minimum length).
    static constexpr double kAboveToler = 1e-8;

    // The fillet at corner 0: blend points on the arriving side (V2 → V0) and the leaving side (V0 → V1).
    struct FilletContext {
        Point2D m_pt[2];
        // How much of the arriving side the fillet may take; −1 for all of it.
        double m_dFirstLength = -1.0;
        // The leaving side's length, set by a successful fillet.
        double m_dSecondLength = -1.0;
        // The distance of the blend points from the corner.
        double m_dTangentDist = -1.0;
    };

    // No vertices.
    Triangle2D() = default;
    // With the flag three new vertices at (0, 0), owned.
    explicit Triangle2D(bool bCreate);
    Triangle2D(Point2D* a, Point2D* b, Point2D* c);
    explicit Triangle2D(Point2D aPoints[3]);
    // The same vertices, not owned.
    explicit Triangle2D(const Triangle2D* pOther);
    Triangle2D(const Triangle2D&) = delete;
    Triangle2D& operator=(const Triangle2D&) = delete;
    ~Triangle2D() override;

    // No vertices (owned ones are deleted first).
    void Construct();
    // Refers to the other's vertices without owning them (owned ones are deleted first).
    void CopyShallow(const Triangle2D* pOther);
    // Refers to the list's first three points without owning them; false, unchanged, for fewer.
    bool Copy(QVPtrList<Point2D>& points);
    bool IsOwner() const { return m_bOwns; }

    // Vertex i (modulo 3).
    Point2D* operator[](int i) const { return Corn(i); }
    Point2D* Corn(int i) const;
    void SetCorn(BYTE i, double x, double y);
    void SwapOrientation();
    // V0 (0, 0), V1 (a, 0), V2 at b along the angle.
    void SolveAngleAndSides(double a, double b, double dAngle);
    // The triangle of side c between the angles alpha and beta: V0 (0, 0), V1 (c, 0); false, nothing changed,
    // when they form none.
    bool SolveSideAngles(double c, double alpha, double beta);
    // The side opposite beta in the triangle whose side c lies between the angles alpha and beta; zUndefined
    // when they form no triangle.
    static double SolveSideAndAngles(double c, double alpha, double beta);
    // Scales the weights to a sum of 1; false, unchanged, when they sum to 1 already or to nothing.
    static bool Normalize(double& a, double& b, double& c);
    // Triangles compute no intersections with lines: 0.
    int CalcIntersection(MLine& /*line*/, Point2D* /*pPoints*/) { return 0; }
    // Each vertex into the list: without a map kept in increasing address order and once; with a map, the
    // vertices not in it appended and entered with the value 1.
    void ListVertices(CTypedPtrList<CObList, Point2D*>& list, CMapPtrToWord* pSeen) const;

    double GetSideLength(BYTE i) const;
    // V(i+1) − Vi.
    void GetSideVector(BYTE i, Point2D& v) const;
    // The values of Vi and V(i+1) into the line's existing ends.
    void GetSide(BYTE i, MLine& line) const;
    // The line refers to Vi and V(i+1); for lines that do not own their ends.
    void GetSideRef(BYTE i, MLine& line) const;
    bool GetSide(BYTE i, Segment2D& side) const;
    // The point at fraction t of side i.
    void GetSidePoint(WORD i, double t, Point2D& point) const;
    // The point at length s along side i; false for a side shorter than 1e-10 or an s off it.
    bool GetSidePointNat(WORD i, double s, Point2D& point) const;
    int GetLongestSide(double* pLength) const;
    // Positive for a counter-clockwise triangle.
    double GetArea() const;
    // Counter-clockwise.
    bool GetOrientation() const;
    // The angle at Vi, 0 to π; kNoCornerAngle for i above 2. Throws GeometryException* for a side of length 0.
    double GetCornerAngle(BYTE i) const;
    // The shortest length a side may keep at corner i for the corner to be told apart; zUndefined for a corner
    // without angle.
    double GetCornerValidToler(BYTE i) const;
    double GetMinSideLength(BYTE i) const;
    // The distance from the opposite vertex to the line of side i.
    double GetHeight(BYTE i) const;
    double GetApexToSideProjection(BYTE i, Point2D& foot) const;
    void GetAxisProjections(BYTE nAxis, double aOut[3]) const;
    void GetBoundingRectangle(RangeR12D& box) const;
    // The corner at Vi: its first line refers to V(i−1) → Vi, its second to Vi → V(i+1). False, the corner
    // unchanged, for a corner without two lines or with lines of its own (they would free the vertices).
    bool GetCorner(BYTE i, Corner2D& corner) const;
    // The circle through the vertices, found from the bisectors of the two shorter sides; false, unchanged,
    // when two vertices coincide or all three lie on one line.
    bool GetCircumscribedCircle(Circle2D& circle) const;
    // The point of the normalised weights; false, out unchanged, when the weights sum to nothing.
    bool GetPointBaricentr(double a, double b, double c, Point2D& out) const;
    bool IsCorner(BYTE i, double x, double y) const;
    bool IsValidGeom() const;
    // The distance to the boundary, with its nearest point.
    double Dist(const Point2D& point, Point2D* pNearest) const;

    // Shows the triangle in the outside debugging viewer: its three vertices at z = 0, joined into a closed
    // loop where the viewer's section can join points; nothing without three vertices or a viewer.
    void Dp() const;
    static constexpr const char* kDumpName = "Triangle2D";

    Tri2DPoint::ELocn GetPointLocation(const Point2D& point, double dTol) const;
    Tri2DPoint::ELocn GetPointLocation(Tri2DPoint& tp) const;
    // Where a ray from a point of the closed triangle runs: inside (0), out (5), along a side (1, with
    // *pForward whether it runs with the side), or 6 undecided (also for an origin outside).
    Tri2DPoint::ELocn GetRayLocation(const Lineal2D& ray, bool* pForward) const;
    // The line distances of the sides still missing whose side angle does not exceed the limit; true when any
    // was computed.
    bool UpdateSideDistances(Tri2DPoint& tp, double dLimit) const;

    // The blend points of a fillet of radius r at corner 0; false when the corner has none or the fillet does
    // not fit its sides.
    bool GetFilletBlendPoints(double r, FilletContext& ctx) const;
    // The values (c − x) / sin β for the roots x of the aspect equation of height h and angle (c the length of
    // side 0, β the angle at V1), roots at 0 and at c left out, the larger first; the count.
    int GetAspectPoint(double h, double dAngle, double p[2]) const;
    // A point of side 0 to collapse the triangle into (the foot of V2 when a base angle is small, else the point
    // from which side 1 is seen under the maximum angle): 1 found, 0 none needed, −1 off the side.
    int GetValidCollapsePoint(double dMaxAngle, Point2D& out) const;
    // A point of side 0 that divides the triangle so that no angle exceeds the maximum: 1 found, 0 none
    // needed, −1 none on the side. The third argument is not used.
    int GetValidDivisionPoint0(double dMaxAngle, Point2D& out, double dUnused) const;
    int GetValidDivisionPoint(double dMaxAngle, double dAngle2, double dMinLength, Point2D& out) const;
    // Divides side i at fraction t (at p, or a new point the caller takes charge of): this triangle keeps one
    // part, the new one (the caller's) the other, both in this orientation. With bSecond this keeps the part
    // from Vi, else the part toward V(i+1). Null for a triangle that owns its vertices.
    Triangle2D* DivideSide(BYTE i, double t, bool bSecond, Point2D* p);

    Point2D* m_pCorn[3] = {nullptr, nullptr, nullptr};
    bool m_bOwns = false;

private:
    void ReleaseOwned();
    // Edge location on side i, snapping and measuring as the record asks.
    void SetEdgeLocation(Tri2DPoint& tp, int i) const;
};

}  // namespace ZQ
