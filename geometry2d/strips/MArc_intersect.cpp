// The intersections of the arc. They fill intersection records, which carry strip positions, and so live here
// with the records rather than in the primitives' folder.
#include "generation/Generation.h"

#include <algorithm>
#include <utility>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/LinesIntersInfo.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

namespace {

// Locations 1 to 4 lie on an element.
bool IsOnElement(MLine::ELocn e)
{
    return e >= MLine::eLocnInside && e <= MLine::eLocnOnLine;
}

bool IsCurvedArc(const MLine& l)
{
    return l.GetType2() == MLine::eTypeArc && !l.IsStraight();
}

// Record i takes a crossing: its point, its location on the arc and on the other line, each where asked for.
void Take(LinesSingleIntersInfo& r, const Point2D& pt, MLine::ELocn eOnArc, MLine::ELocn eOnLine)
{
    if (r.m_bPoint)
        r.m_point = pt;
    if (r.m_bLocn[0])
        r.m_eLocn[0] = eOnArc;
    if (r.m_bLocn[1])
        r.m_eLocn[1] = eOnLine;
}

}  // namespace

int MArc::Intersect(const MLine& l, LinesIntersInfo& info) const
{
    info.ResetResults(false);
    const int n = IntersectCore(l, info);
    info.UpdateState();
    return n;
}

int MArc::IntersectCore(const MLine& l, LinesIntersInfo& info) const
{
    for (LinesSingleIntersInfo& r : info.m_info) {
        for (int j = 0; j < 2; ++j)
            if (r.m_bLocn[j])
                r.m_eLocn[j] = eLocnUndef;
    }
    if (IsStraight()) {
        if (IsCurvedArc(l)) {
            // The curved arc answers; the records are read with this arc as operand 0 again.
            info.Swap();
            std::swap(info.m_bSegment[0], info.m_bSegment[1]);
            const int n = static_cast<const MArc&>(l).IntersectCore(*this, info);
            std::swap(info.m_bSegment[0], info.m_bSegment[1]);
            info.Swap();
            return n;
        }
        // A segment against a line that is not bounded answers for the carriers, as the segment does.
        if (!info.m_bSegment[1])
            return MLine::IntersectCore(l, info);
        return MLine::IntersectSegSegNonVirtual(l, info);
    }
    InitLazy();
    Circle2D own;
    GetCircle(own);
    Point2D pts[2];
    if (IsCurvedArc(l)) {
        static_cast<const MArc&>(l).InitLazy();
        Circle2D other;
        static_cast<const MArc&>(l).GetCircle(other);
        const double dTol = GetCrossingToleranceAny(*this, l);
        ELocn onArc[2] = {eLocnUndef, eLocnUndef};
        const int h = other.IntersectCurvedSegment(*this, pts, onArc, dTol);
        if (h < 1 || h > 2)
            return h;
        // Only the crossings on both arcs are listed, first ones first.
        int m = 0;
        for (int i = 0; i < h; ++i) {
            const ELocn eOnLine = l.GetPointLocation(pts[i], dTol);
            if (!IsOnElement(eOnLine))
                continue;
            Take(info.m_info[m], pts[i], onArc[i], eOnLine);
            ++m;
        }
        return m;
    }

    const double dTol = GetCrossingToleranceAny(*this, l);
    ELocn onLine[2] = {eLocnInside, eLocnInside};
    int h = 0;
    if (info.m_bSegment[1])
        h = own.IntersectCurvedSegment(l, pts, onLine, dTol);
    else
        h = own.Intersect(l, pts);
    if (h < 1 || h > 2)
        return h;
    ELocn onArc[2] = {GetPointLocation(pts[0], dTol), eLocnUndef};
    if (h == 2)
        onArc[1] = GetPointLocation(pts[1], dTol);
    int order[2] = {0, 1};
    int m = 0;
    for (int i = 0; i < h; ++i)
        if (IsOnElement(onArc[i]))
            order[m++] = i;
    // Two crossings go along l: the one nearer l's start first.
    if (m == 2 && l.P && pts[1].DistSquare(*l.P) < pts[0].DistSquare(*l.P))
        std::swap(order[0], order[1]);
    for (int k = 0; k < m; ++k) {
        const int i = order[k];
        Take(info.m_info[k], pts[i], onArc[i], onLine[i]);
    }
    return m;
}

int MArc::Intersect(const MLine& l, Point2D* pPts, ELocn* pOnArc, ELocn* pOnLine) const
{
    LinesIntersInfo info(pPts != nullptr);
    for (LinesSingleIntersInfo& r : info.m_info) {
        r.m_bLocn[0] = pOnArc != nullptr;
        r.m_bLocn[1] = pOnLine != nullptr;
    }
    const int n = Intersect(l, info);
    info.GetPoints(pPts);
    for (int i = 0; i < 2; ++i) {
        if (pOnArc)
            pOnArc[i] = info.m_info[i].m_eLocn[0];
        if (pOnLine)
            pOnLine[i] = info.m_info[i].m_eLocn[1];
    }
    return n;
}

int MArc::Intersect(const MLine& l, Point2D* pPts, bool bOrdered, ELocn* pOnArc, ELocn* pOnLine) const
{
    const int n = Intersect(l, pPts, pOnArc, pOnLine);
    if (n != 2 || !bOrdered)
        return n;
    Point2D u;
    Point2D v;
    if (!GetDir(u, true) || !l.GetDir(v, true) || u.Prod(v) >= -zTolerance)
        return n;
    if (pPts)
        std::swap(pPts[0], pPts[1]);
    if (pOnArc)
        std::swap(pOnArc[0], pOnArc[1]);
    if (pOnLine)
        std::swap(pOnLine[0], pOnLine[1]);
    return n;
}

int MArc::IntersectSegSeg(const MLine& l, LinesIntersInfo& info) const
{
    const bool bSegment = info.m_bSegment[1];
    info.m_bSegment[1] = true;
    const int n = Intersect(l, info);
    info.m_bSegment[1] = bSegment;
    return n;
}

int MArc::IntersectSegSeg(const MLine& l, Point2D* pPts, ELocn* pOnArc, ELocn* pOnLine) const
{
    return Intersect(l, pPts, true, pOnArc, pOnLine);
}

int MArc::IntersectAny(const MLine& a, const MLine& b, LinesIntersInfo& info)
{
    if (a.GetType2() == eTypeArc || !IsCurvedArc(b))
        return a.Intersect(b, info);
    info.Swap();
    std::swap(info.m_bSegment[0], info.m_bSegment[1]);
    const int n = b.Intersect(a, info);
    std::swap(info.m_bSegment[0], info.m_bSegment[1]);
    info.Swap();
    return n;
}

int MArc::IntersectSegSegAny(const MLine& a, const MLine& b, Point2D* pPts, ELocn* pOnA, ELocn* pOnB)
{
    if (a.GetType2() == eTypeArc || !IsCurvedArc(b))
        return a.IntersectSegSeg(b, pPts, pOnA, pOnB);
    // Unordered: the arc lists its crossings along the segment.
    return static_cast<const MArc&>(b).Intersect(a, pPts, false, pOnB, pOnA);
}

double MArc::GetCrossingToleranceAny(const MLine& a, const MLine& b)
{
    // The circle only for an arc: a circle is stamped as it is made, which cost a straight line most of its
    // tolerance.
    const auto magnitude = [](const MLine& l) {
        if (!IsCurvedArc(l))
            return l.GetEndMagnitude();
        Circle2D circle;
        return static_cast<const MArc&>(l).GetCircle(circle) ? circle.GetMagnitude() : l.GetEndMagnitude();
    };
    return GetCrossingTolerance(&a == &b ? magnitude(a) : std::max(magnitude(a), magnitude(b)));
}

double MArc::GetFirstIntersection(const Lineal2D& ray) const
{
    Point2D start;
    Point2D end;
    ray.GetPoint(0.0, start);
    ray.GetPoint(kRayReach, end);
    MLine seg(&start, &end);
    Point2D pts[2];
    const int n = Intersect(seg, pts, true, nullptr, nullptr);
    if (n < 1 || n > 2)
        return zUndefined;
    return start.Dist(&pts[0]);
}

}  // namespace ZQ
