#pragma once
// The meeting of two line elements at a shared point, the apex: the first line ends at the apex (its Q), the
// second starts there (its P). The corner tells where points, rays, lines, segments and other corners lie seen
// along the path first line → apex → second line, measures its angle, finds the blend points of a fillet and
// fits an axis-aligned rectangle into it (FitRectangle lives in regions/Corner2D_rect.cpp: it solves a triangle;
// GetLoopLocation in strips/Corner2D_strip.cpp: it locates in a polyline).
//
// The corner's opening is the left of that path. Its directions are the lines' tangents at the apex: t1, the
// first line's tangent at its end, and t2, the second line's tangent at its start.
//
// A corner normally refers to lines owned elsewhere (the elements of a polyline, two sides of a triangle); a
// standalone corner owns two lines of its own and frees them, with the points they do not own, when destroyed.
// Copies are views: they refer to the same lines and never free them.
#include "generation/Generation.h"

#include "geometry2d/primitives/MLine.h"

namespace ZQ {

class MLineStrip;
class Point2D;
class RangeR1;
class Rect;
class Rectangle;

class AFX_EXT_CLASS Corner2D {
public:
    // Where a point, ray or line lies relative to the corner.
    enum ELocn : int {
        eLocnUndef = 0,
        eLocnLeft = 1,
        eLocnFirst = 2,       // on the first side
        eLocnApexByLine = 3,  // at the apex by the first line's own location test
        eLocnSecond = 4,      // on the second side
        eLocnApex = 5,
        eLocnRight = 6,
    };
    // Where another corner, a segment or an infinite line lies relative to the corner.
    enum ECornerLocn : int {
        eCornerUndef = 0,
        eCornerLeft = 1,
        eCornerCrossing = 2,      // one part on each side
        eCornerAlongSame = 3,     // along the sides, first along first and second along second
        eCornerAlongOpposite = 4,  // along the sides the other way round
        eCornerRight = 5,
    };

    // A point lies at the apex when twice its distance is below this.
    static constexpr double kApexTol = 1e-10;
    // A ray this close in angle to a side runs along it.
    static constexpr double kAlongAngle = 1e-8;
    // A second line that runs back along the first is told apart by its point at this parameter.
    static constexpr double kFoldProbe = 0.001;
    // Arcs that run back from the apex, too near each other at that probe for its location to tell, part by their
    // curvatures unless these cancel within this fraction of the larger (one circle, the way back).
    static constexpr double kFoldCurvatureTol = 1e-9;
    // GetLineLocation looks at a line this far (as a parameter) from its end.
    static constexpr double kNearEndParam = 1e-5;
    // An opening and a polar range both below this (π/2 − 1e-10) hold no quadrant.
    static constexpr double kBelowRightAngle = 1.570796326694895;

    // No lines, not standalone.
    Corner2D() = default;
    // Refers to the given lines.
    Corner2D(MLine* pFirst, MLine* pSecond) : m_pFirst(pFirst), m_pSecond(pSecond) {}
    // With the flag, two new arcs of its own: the first owning two new ends, the second a new Q and the first's Q
    // as its P.
    explicit Corner2D(bool bStandalone);
    // Two new arcs sharing a new apex, the first without P and the second without Q. The corner frees them and
    // the apex; the argument has no effect.
    explicit Corner2D(short nUnused);
    // A view on the other's lines.
    Corner2D(const Corner2D& other);
    // Frees this corner's own lines first, then becomes a view on the other's lines.
    Corner2D& operator=(const Corner2D& other);
    virtual ~Corner2D();

    // A corner without lines of its own gets two new ones (as a standalone corner does at construction); lines
    // it referred to before stay with their owners. In every case the second line starts at the first's Q. The
    // corner keeps the lines it owns whatever the flag: lines that nobody frees are not made.
    void CreateLines(bool bStandalone);
    // The corner becomes the line broken at the point: the first line from the line's P to the point, the second
    // from the point to the line's Q (end pointers, nothing copied). False, nothing changed, without two lines
    // or when the corner's lines are its own (their ends are not the line's to take).
    bool CopyBrake(const MLine& line, Point2D* pPoint);
    bool IsStandalone() const { return m_bStandalone; }
    // Empties the strip (nothing deleted) and makes it the chain first line, second line; reversed when asked,
    // which also reverses the two lines. The strip only refers to the lines: its owner empties it with RemoveAll,
    // never ClearAll.
    void GetStrip(MLineStrip& strip, bool bReverse) const;

    // 0 the first line's P, 1 the apex, any other the second line's Q.
    Point2D* GetPoint(BYTE i) const;
    // Nothing for a missing point.
    void SetPoint(BYTE i, double x, double y);
    void GetApex(Point2D& p) const;
    // Both lines, and the first has a Q.
    bool IsValidMin() const;
    // IsValidMin, and the second line starts at the first's Q object.
    bool IsValid() const;
    bool IsStraight() const;
    // The apexes closer than the tolerance.
    bool IsSameApexLocation(const Corner2D& other, double dTol) const;
    // The curvature of the first (true) or second line, re-initialised; false when that line is no arc with two
    // ends or does not take the curvature.
    bool SetCurv(bool bFirst, double dCurvature);
    // From the apex back along the first side (bFirst), or along the second side; false when it has no
    // direction.
    bool GetTangent(bool bFirst, Point2D& t) const;
    double GetMinSideChord() const;
    // [polar angle of the second side, polar angle of the first side seen from the apex]: counter-clockwise
    // from the lower to the upper limit lies the opening.
    void GetPolarRange(RangeR1& range) const;
    static ELocn LineToCornLocn(MLine::ELocn eLocn);

    // The opening angle: 0 for a full fold, π for a straight continuation; zUndefined without tangents.
    double GetAngle();
    // The signed turn from the first side to the second; ±π for a fold, π with the folded flag when the second
    // line runs back on the first. zUndefined without tangents.
    double GetAngleOriented();
    bool IsFolded() const { return m_bFolded; }
    // The quadrant (0 to 3) whose whole right angle lies in the opening; −1 when none.
    int GetContainedQudrant();

    // A point: at the apex, on a side, left or right. The flag asks that straight sides count as extended beyond
    // their ends; the ray test that locates points at straight corners takes them so anyway. At curved sides the
    // point is located in the loop the lines close with the segment between their far ends, which answers for
    // points nearer the apex than that segment.
    ELocn GetPointLocation(const Point2D& p, bool bExtend);
    // A ray from the apex.
    ELocn GetRayLocation(const Point2D& direction);
    // The location of the line's point next to its start (bAtStart) or its end. The last argument is not used.
    ELocn GetLineLocation(const MLine& line, bool bAtStart, Point2D** ppUnused = nullptr);
    // Another corner at the same apex: its lines told by their directions there when both leave clearly to a
    // side, else by their points next to the apex; far from the origin a straight line that stays within the
    // rounding of a straight side runs along it. *ppTouch receives the other's second line's Q where the sides
    // touch.
    ECornerLocn GetCornerLocation(const Corner2D& other, Point2D** ppTouch);
    // A segment through the apex (at one of its ends or inside). *pEnd (3 to start with) tells which end runs along
    // a side; aLocations receive the locations of the segment's two halves.
    ECornerLocn GetSegmentLocation(const MLine& segment, BYTE* pEnd, int* aLocations);
    // The infinite line through the apex with the line's direction; aLocations receive the locations of its
    // backward and forward rays. With bStrict a line along one side only is decided by its other ray.
    ECornerLocn GetInfLineLocation(const MLine& line, BYTE* pEnd, int* aLocations, bool bStrict);

    // The tangent points of a fillet of the radius (not limited to the sides) and their distance from the apex;
    // false for a radius not above 1e-10, a corner without an opening or a first line without length.
    bool GetFilletBlendPoints(double dRadius, Point2D* pPoints, double* pDistance);
    // Places a rectangle of the size in the opening: at the apex when the opening holds a whole quadrant, else
    // touching both sides. False for a corner without an opening, or one whose sides give no place to touch.
    bool FitRectangle(const Rect& size, Rectangle& out);

    MLine* m_pFirst = nullptr;
    MLine* m_pSecond = nullptr;
    bool m_bStandalone = false;
    bool m_bFolded = false;

private:
    static bool HasEnds(const MLine* pLine) { return pLine && pLine->P && pLine->Q; }
    // Both lines with both ends.
    bool HasLines() const { return HasEnds(m_pFirst) && HasEnds(m_pSecond); }
    // Frees the lines of a standalone corner and forgets them.
    void FreeOwnLines();
    bool GetTangents(Point2D& t1, Point2D& t2) const;
    // The signed turn from t1 to t2 (GetTangents), as Point2D::GetAngleOriented measures it; false without
    // tangents.
    bool GetTurn(double& dTurn) const;
    // How near a half turn the turn lies when the second line runs back: zTolerance, or the tangents' rounding.
    double GetFoldTolerance() const;
    // How far the rounding of the two lines' ends may move a point: a few units in the last place of their
    // magnitude.
    double GetEndRounding() const;
    // The point in the loop that the two lines close with the segment from the second's Q to the first's P: left
    // or right of the corner for points nearer the apex than that segment.
    ELocn GetLoopLocation(const Point2D& p, bool bReversed) const;
    // Whether the other's arm leaving the apex along the ray, located at eLocn to a side, runs along a side of
    // this corner within the rounding of the coordinates; eLocn then says which.
    bool IsAlongWithinRounding(const Corner2D& other, const Point2D& ray, double dRayLength, ELocn& eLocn) const;
};

}  // namespace ZQ
