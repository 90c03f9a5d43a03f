#pragma once
// The finite segment: a start point P, a unit direction and a length on an infinite line. It runs from P to
// Q = P + length × direction.
#include "generation/Generation.h"

#include "geometry2d/primitives/Lineal2D.h"

namespace ZQ {

class MLine;
class RangeR1;

class AFX_EXT_CLASS Segment2D : public Lineal2D {
public:
    // Where the projection of a point lies on the segment, within a tolerance t.
    enum ELocn : int {
        eLocnInside = 1,  // t < parameter < length − t
        eLocnAtP = 2,
        eLocnAtQ = 3,
        eLocnBefore = 6,  // parameter below −t
        eLocnBeyond = 7,  // parameter above length + t
    };

    // Length 1 on a line not yet directed.
    Segment2D() = default;
    Segment2D(const Point2D& p, const Point2D& q);
    Segment2D(const Segment2D&) = default;
    Segment2D& operator=(const Segment2D&) = default;
    ~Segment2D() override = default;

    // P := p, then SetQ(q).
    bool SetEnds(const Point2D& p, const Point2D& q);
    // Directs the segment from P to q and takes its length; false for ends closer than 1e-10 (the direction
    // is then left unnormalised).
    bool SetQ(const Point2D& q);
    // Moves P to a point on the segment's line, keeping Q; false when the segment would turn over.
    bool SetP(const Point2D& p);
    void GetQ(Point2D& q) const { GetPoint(m_dLength, q); }
    // The ends of the line (straight, whatever its curvature); a null line or one without both ends is
    // ignored.
    void Copy(const MLine* pLine);
    void Copy(const Segment2D& other) { *this = other; }
    using Lineal2D::Copy;
    // P and Q into the line's existing ends.
    void ToLine(MLine& line) const;
    // P moves by t along the direction, the length stays.
    void Slide(double t);

    ELocn GetLocation(const Point2D& point, double dTol) const;
    // The distance to the nearest point of the segment, which nearest receives when given.
    double DistSegm(const Point2D& point, Point2D* pNearest) const;
    // The crossing with an infinite line and its parameters on both (when asked); false for parallel lines,
    // else whether the crossing lies on the segment within 1e-10.
    bool GetIntersectionInfLine(const Lineal2D& line, Point2D& x, double* pSeg, double* pLine) const;
    // The crossing with another segment, which must hold it within 1e-10. bExtend accepts a crossing on this
    // segment's line beyond its ends, clamping *pThis into [0, length]; without it the crossing must lie on
    // this segment too.
    bool GetIntersectionSegmSegm(const Segment2D& other, bool bExtend, Point2D& x, double* pThis,
                                 double* pOther) const;
    // The parameters of P and Q on the line, written unordered as the range's lower and upper limits.
    void GetProjectionRange(const Lineal2D& line, RangeR1& range) const;
    // Keeps the part that a segment of the same line covers, in either direction; false, unchanged, when they
    // share nothing.
    bool Intersect(const Segment2D& other);

    double m_dLength = 1.0;
};

}  // namespace ZQ
