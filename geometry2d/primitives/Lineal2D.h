#pragma once
// The infinite (carrier) line: an origin and a direction of unit length. A point at position s is
// origin + s * direction; the left side is the one to which the direction turns by +90 degrees. A plain value
// object: no element attributes, no modification stamps of its own, no persistence.
#include "generation/Generation.h"

#include "geometry2d/primitives/Point2D.h"

namespace ZQ {

class Circle2D;

class AFX_EXT_CLASS Lineal2D {
public:
    // Where a point lies relative to the line (GetPointLocation).
    enum ELocn : int {
        eLocnAtOrigin = 0,
        eLocnBehind = 1,  // on the line, at or before -tolerance
        eLocnAhead = 2,   // on the line, beyond +tolerance
        eLocnLeft = 5,
        eLocnRight = 6,
    };

    // A point is near enough the line to measure its distance when its cross product is below this many
    // tolerances.
    static constexpr double kNearLineFactor = 10.0;
    static constexpr const char* kDumpName = "Lineal2D";

    // Origin and direction (0, 0): not valid until a direction is set.
    Lineal2D() = default;
    // Origin a, direction towards b (left unnormalised when b lies within the tolerance of a).
    Lineal2D(const Point2D& a, const Point2D& b);
    Lineal2D(const Lineal2D& other);
    Lineal2D& operator=(const Lineal2D& other);
    virtual ~Lineal2D() = default;

    void Copy(const Lineal2D& other);
    void SetDirection(double dx, double dy);
    // The direction towards q; false, the direction left unnormalised, when q lies within the tolerance of the
    // origin.
    bool SetQ(const Point2D& q);
    // Moves the origin by d along the line: the line stays, positions are then measured from the new origin.
    void Offset(double d);

    void GetPoint(double s, Point2D& out) const;
    // The point of the line whose coordinate on the axis (0 x, 1 y) is v; out unchanged when the line runs
    // along that axis's normal (no such single point).
    void GetPoint(double v, int nAxis, Point2D& out) const;
    // The other coordinate of that point; zUndefined when there is none.
    double GetValAt(double v, unsigned char nAxis) const;
    // 0 when x describes the line at least as well as y, else 1.
    unsigned char GetProjectableAxis() const;
    // The position of pt's projection; the foot, when asked for, is the point there.
    double FindPtToLineProjection(const Point2D& pt, Point2D* pFoot) const;
    double Dist(const Point2D& pt, Point2D* pFoot = nullptr) const;
    // The direction turned by +90 degrees.
    void GetNormal(Point2D& n) const;
    ELocn GetPointLocation(const Point2D& pt, double dTol) const;
    // The crossing with the other line; false, out unchanged, for parallel lines.
    bool GetIntersection(const Lineal2D& other, Point2D& out) const;
    // Same origin and same direction within the tolerance: other descriptions of one line are not the same.
    bool IsSame(const Lineal2D& other, double dTol) const;
    // The direction is of unit length.
    bool IsValid() const;

    // Dumps the piece from the origin to the point at position dLength to the library's debugging sink as a
    // segment with its direction marker, named kDumpName and identified by this line (Lineal2D_dump.cpp).
    void Dp(double dLength) const;
    // The circle of radius r touching the line at its origin, on the left side when bLeft, else on the right.
    void GetTangentialCircle(double r, bool bLeft, Circle2D& circle) const;

    Point2D m_dir;
    Point2D m_origin;
};

}  // namespace ZQ
