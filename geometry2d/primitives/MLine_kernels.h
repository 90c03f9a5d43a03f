#pragma once
// The hot location and distance kernels of a segment, inline so that a caller that knows it holds MLine
// objects (a qualified call, MLine::DistSegm) gets them into its loop; the virtual members are these same
// bodies. Each answers the common cases here, with the results of its full computation to the last bit, and
// hands every case it cannot vouch for to that computation (MLine_locate.cpp). With them, the tolerance of a
// computed crossing, which every intersection of line elements locates its crossings with.
#include "generation/Generation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "geometry2d/base/VectorMath2D.h"
#include "geometry2d/primitives/MLine.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

namespace segm {

inline constexpr double kUnitRoundoff = DBL_EPSILON / 2.0;
// Magnitudes whose products and squares stay finite and normal with room to spare.
inline constexpr double kSafeLarge = 1e200;
// Tolerances for which the rounding of tiny intermediate values stays far below the tolerance.
inline constexpr double kSafeTolMin = 1e-15;
inline constexpr double kSafeTolMax = 1e20;
// Two squared distances, the smaller below this fraction of the larger (which is above the tiny square), have
// roots that differ after rounding.
inline constexpr double kTieBand = 1.0 - 1e-15;
inline constexpr double kTinySq = 1e-290;

// A segment with dot = (pt - P).(Q - P) outside [0, |Q - P|^2] whose projection s = dot / |Q - P| lies, as
// computed, beyond the tolerance of the ends: told from the squares, without the root and the division. The
// margins (a factor 8 on the squared tolerance, 1e-14 relative) exceed the rounding of s and of the length.
inline bool IsClearlyOffSegment(double dDot, double dLengthSq)
{
    constexpr double kTolSq8 = 8.0 * zTolerance * zTolerance;
    constexpr double kRelMargin = 1e-14;
    const bool bBefore = dDot < 0.0;
    const double e = bBefore ? dDot : dDot - dLengthSq;
    return (dLengthSq < kSafeLarge) & (e * e > kTolSq8 * dLengthSq) & (bBefore | (e > kRelMargin * dDot));
}

// The distance from pt to the foot of its perpendicular on the carrier P + t (dx, dy), t = dDot / dLengthSq;
// the foot into pNearest when asked.
inline double FootDistance(const Point2D& pt, double px, double py, double dx, double dy, double dDot,
                           double dLengthSq, Point2D* pNearest)
{
    const double t = dDot / dLengthSq;
    const double fx = px + t * dx;
    const double fy = py + t * dy;
    if (pNearest) {
        pNearest->m_x = fx;
        pNearest->m_y = fy;
    }
    return vec2d::Length(pt.m_x - fx, pt.m_y - fy);
}

}  // namespace segm

inline MLine::ELocn MLine::GetPointLocation(const Point2D& pt, double dTol) const
{
    // Most points lie far to one side: there the cross product of the unnormalised direction tells the side
    // once it clearly exceeds its own rounding (16 units of it) and twice the near band of the normalised one.
    // The squares spare the root and the division of the normalisation.
    constexpr double kSideMargin = 16.0 * segm::kUnitRoundoff;
    constexpr double kFarSq = 4.0 * kNearCrossFactor * kNearCrossFactor;
    constexpr double kMinLengthSq = 4.0 * zTolerance * zTolerance;
    const double dx = Q->m_x - P->m_x;
    const double dy = Q->m_y - P->m_y;
    const double a = dx * (pt.m_y - P->m_y);
    const double b = dy * (pt.m_x - P->m_x);
    const double x = a - b;
    const double dBound = std::fabs(a) + std::fabs(b);
    const double dLengthSq = dx * dx + dy * dy;
    const bool bFar = (dTol >= segm::kSafeTolMin) & (dTol <= segm::kSafeTolMax) & (dLengthSq > kMinLengthSq) &
                      (dLengthSq < segm::kSafeLarge) & (dBound < segm::kSafeLarge) &
                      (std::fabs(x) > kSideMargin * dBound) & (x * x > kFarSq * dTol * dTol * dLengthSq);
    if (bFar)
        return x > 0.0 ? eLocnLeft : eLocnRight;
    // A point that is one of the ends, as the neighbours' connectors of a strip are, where the full computation
    // cannot round otherwise: its cross product and distance to the carrier are zero (at P) or within a few
    // units in the last place of the coordinates (at Q), far inside the tolerance, and the segment is longer than
    // the end tolerance, which the coordinates' magnitudes bound.
    constexpr double kEndUlpsSq = 64.0 * 64.0 * DBL_EPSILON * DBL_EPSILON;
    const bool bAtP = (pt.m_x == P->m_x) & (pt.m_y == P->m_y);
    const bool bAtQ = (pt.m_x == Q->m_x) & (pt.m_y == Q->m_y);
    if (bAtP | bAtQ) {
        const double dMagnitudeSq = P->m_x * P->m_x + P->m_y * P->m_y + Q->m_x * Q->m_x + Q->m_y * Q->m_y;
        const double dSureTol = std::min(dTol, zTolerance);
        if ((dTol >= segm::kSafeTolMin) & (dLengthSq > kMinLengthSq) & (dMagnitudeSq < segm::kSafeLarge) &
            (kEndUlpsSq * dMagnitudeSq < dSureTol * dSureTol) & (kEndUlpsSq * dMagnitudeSq < dLengthSq))
            return bAtP ? eLocnAtP : eLocnAtQ;
    }
    return GetPointLocationFull(pt, dTol);
}

inline double MLine::GetCrossingTolerance(double dMagnitude)
{
    return std::max(zTolerance, kCrossingRoundingUlps * DBL_EPSILON * dMagnitude);
}

inline double MLine::GetCrossingTolerance(const MLine& a, const MLine& b)
{
    return GetCrossingTolerance(std::max(a.GetEndMagnitude(), b.GetEndMagnitude()));
}

inline double MLine::GetEndMagnitude() const
{
    return std::max({std::fabs(P->m_x), std::fabs(P->m_y), std::fabs(Q->m_x), std::fabs(Q->m_y)});
}

inline double MLine::DistSegm(const Point2D& pt, Point2D* pNearest) const
{
    const double px = P->m_x;
    const double py = P->m_y;
    const double dx = Q->m_x - px;
    const double dy = Q->m_y - py;
    const double wx = pt.m_x - px;
    const double wy = pt.m_y - py;
    const double dDot = wx * dx + wy * dy;
    const double dLengthSq = dx * dx + dy * dy;
    // A segment that may be a point (its square within that of the point tolerance's diagonal) takes the full
    // computation, which tells.
    constexpr double kMaybePointSq = 2.0 * kPointSegmentTol * kPointSegmentTol;
    if (dLengthSq <= kMaybePointSq)
        return DistSegmFull(pt, pNearest);
    // Beyond an end, clear of its tolerance, that end: the other one is farther by at least the squared length,
    // which, above this fraction of the end's square, no rounding of the two squares can undo, so the full
    // computation's choice between them is this one. Squares near overflow take the full computation.
    constexpr double kSureEndRatio = 1e-13;
    const bool bBeforeP = dDot < 0.0;
    if (bBeforeP || dDot > dLengthSq) {
        const Point2D& end = bBeforeP ? *P : *Q;
        const double ex = end.m_x - pt.m_x;
        const double ey = end.m_y - pt.m_y;
        const double dSq = ex * ex + ey * ey;
        if (!(segm::IsClearlyOffSegment(dDot, dLengthSq) & (dSq < segm::kSafeLarge) &
              (dLengthSq > kSureEndRatio * dSq)))
            return DistSegmFull(pt, pNearest);
        if (pNearest) {
            pNearest->m_x = end.m_x;
            pNearest->m_y = end.m_y;
        }
        return std::sqrt(dSq);
    }
    // Between the ends the foot is nearest; what is neither (not a number) takes the full computation.
    if (!(dDot >= 0.0))
        return DistSegmFull(pt, pNearest);
    return segm::FootDistance(pt, px, py, dx, dy, dDot, dLengthSq, pNearest);
}

}  // namespace ZQ
