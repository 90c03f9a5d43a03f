/*
 * Builds, trims and measures finite segments. Nearly all queries project a point onto the carrying
 * line and compare the parameter with 0 at P and m_dLength at Q. That holds only while the
 * direction has unit length, so a segment for which SetQ failed must be given new ends before it
 * is queried.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/Segment2D.h"

#include <algorithm>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/LineEnds.h"

#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

Segment2D::Segment2D(const Point2D& p, const Point2D& q) { SetEnds(p, q); }

bool Segment2D::SetEnds(const Point2D& p, const Point2D& q)
{
    m_origin.Set(p.m_x, p.m_y);
    return SetQ(q);
}

bool Segment2D::SetQ(const Point2D& q)
{
    m_dir.Set(q.m_x - m_origin.m_x, q.m_y - m_origin.m_y);
    // The length must be read before Normalize discards it: from (1, 1) to (4, 5) the difference
    // (3, 4) gives length 5 and direction (0.6, 0.8).
    m_dLength = m_dir.Norm();
    if (m_dLength < zTolerance)
        return false;
    m_dir.Normalize();
    return true;
}

bool Segment2D::SetP(const Point2D& p)
{
    // The parameter is measured from the old origin, so this comes before P moves. A length of 10
    // with p at 3 becomes 7; with p at 12 it becomes -2, and the segment stays changed although
    // the answer is false.
    m_dLength -= FindPtToLineProjection(p, nullptr);
    m_origin.Set(p.m_x, p.m_y);
    return m_dLength > -zTolerance;
}

void Segment2D::Copy(const MLine* pLine)
{
    if (pLine && pLine->P && pLine->Q)
        SetEnds(*pLine->P, *pLine->Q);
}

void Segment2D::ToLine(MLine& line) const
{
    Point2D q;
    GetQ(q);
    LineEnds::Set(line, m_origin, q);
}

void Segment2D::Slide(double t)
{
    Point2D p;
    GetPoint(t, p);
    m_origin.Set(p.m_x, p.m_y);
}

// Judges the projection only, so a point far off the line can still be inside. On a segment
// shorter than the tolerance, P is reported before Q.
Segment2D::ELocn Segment2D::GetLocation(const Point2D& point, double dTol) const
{
    const double s = FindPtToLineProjection(point, nullptr);
    if (s < -dTol)
        return eLocnBefore;
    if (s > m_dLength + dTol)
        return eLocnBeyond;
    if (s < dTol)
        return eLocnAtP;
    if (s > m_dLength - dTol)
        return eLocnAtQ;
    return eLocnInside;
}

double Segment2D::DistSegm(const Point2D& point, Point2D* pNearest) const
{
    Point2D nearest;
    switch (GetLocation(point, zTolerance)) {
    case eLocnBefore:
        nearest.Set(m_origin.m_x, m_origin.m_y);
        break;
    case eLocnBeyond:
        GetQ(nearest);
        break;
    default:
        FindPtToLineProjection(point, &nearest);
        break;
    }
    if (pNearest)
        pNearest->Set(nearest.m_x, nearest.m_y);
    return point.Dist(&nearest);
}

bool Segment2D::GetIntersectionInfLine(const Lineal2D& line, Point2D& x, double* pSeg, double* pLine) const
{
    if (!GetIntersection(line, x))
        return false;
    const double tSeg = FindPtToLineProjection(x, nullptr);
    if (pSeg)
        *pSeg = tSeg;
    if (pLine)
        *pLine = line.FindPtToLineProjection(x, nullptr);
    return RangeR1::In(tSeg, 0.0, m_dLength, zTolerance);
}

bool Segment2D::GetIntersectionSegmSegm(const Segment2D& other, bool bExtend, Point2D& x, double* pThis,
                                        double* pOther) const
{
    double tThis = 0.0;
    double tOther = 0.0;
    // The roles are swapped: other is the segment tested, and this one serves as the infinite
    // line.
    if (!other.GetIntersectionInfLine(*this, x, &tOther, &tThis))
        return false;
    const bool bOnThis = RangeR1::In(tThis, 0.0, m_dLength, zTolerance);
    // Only the parameter is clamped: for length 10 and a crossing at 12, it becomes 10 while x
    // stays at 12.
    if (bExtend)
        tThis = RangeR1::ToRange(0.0, m_dLength, tThis);
    if (pThis)
        *pThis = tThis;
    if (pOther)
        *pOther = tOther;
    return bExtend || bOnThis;
}

void Segment2D::GetProjectionRange(const Lineal2D& line, RangeR1& range) const
{
    Point2D q;
    GetQ(q);
    range.SetLimit(0, line.FindPtToLineProjection(m_origin, nullptr));
    range.SetLimit(1, line.FindPtToLineProjection(q, nullptr));
}

bool Segment2D::Intersect(const Segment2D& other)
{
    Point2D q;
    other.GetQ(q);
    const double t0 = FindPtToLineProjection(other.m_origin, nullptr);
    const double t1 = FindPtToLineProjection(q, nullptr);
    const double dLow = std::max(0.0, std::min(t0, t1));
    const double dHigh = std::min(m_dLength, std::max(t0, t1));
    if (dHigh < dLow - zTolerance)
        return false;
    Slide(dLow);
    // Segments that just touch may leave dHigh a hair below dLow, which counts as a shared part of
    // length 0.
    m_dLength = std::max(0.0, dHigh - dLow);
    return true;
}

}  // namespace ZQ
