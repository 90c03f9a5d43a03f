// Crossings of a circle with the sides of rectangles, and the part of a circle inside a size rectangle.
#include "generation/Generation.h"

#include <algorithm>
#include <vector>

#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/base/Rect.h"
#include "geometry2d/base/Rectangle.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

namespace {
constexpr BYTE kSides = 4;
}  // namespace

unsigned char Circle2D::GetIntersection(Rectangle& rectangle, Point2D* pPoints)
{
    MLine side(eLineCreateOwned);
    unsigned char nCount = 0;
    for (BYTE i = 0; i < kSides; ++i) {
        rectangle.GetSide(i, side);
        Point2D found[2];
        MLine::ELocn aLocns[2];
        const int n = IntersectSegment(side, found, aLocns, nullptr);
        // A corner counts once, as the start of the side that follows it.
        for (int k = 0; k < n && k < 2; ++k) {
            if (aLocns[k] == MLine::eLocnAtQ)
                continue;
            if (pPoints)
                pPoints[nCount] = found[k];
            ++nCount;
        }
    }
    return nCount;
}

int Circle2D::IntersectRectangle(const Rect& rect, MArc& arc)
{
    if (m_dRadius < zTolerance)
        return kRectNoArc;
    // Every crossing with a side line inside the rectangle, each point once.
    std::vector<Point2D> found;
    MLine side(eLineCreateOwned);
    for (BYTE i = 0; i < kSides; ++i) {
        rect.GetSide(i, side);
        Point2D crossings[2];
        const int n = Intersect(side, crossings);
        for (int k = 0; k < n && k < 2; ++k) {
            if (rect.In(crossings[k]) && std::find(found.begin(), found.end(), crossings[k]) == found.end())
                found.push_back(crossings[k]);
        }
    }
    if (found.empty())
        return 0;
    arc.m_dCurv = 1.0 / m_dRadius;
    if (found.size() == 1) {
        // A touching point: the arc shrinks to it.
        arc.SetP(found[0]);
        arc.SetQ(found[0]);
        return 1;
    }

    // Counter-clockwise round the circle, the pieces between neighbouring crossings lie wholly inside or wholly
    // outside; the part inside is one arc when exactly one run of inside pieces exists and it is not everything.
    const auto byAngle = [this](const Point2D& a, const Point2D& b) { return GetPolarAngle(a) < GetPolarAngle(b); };
    std::sort(found.begin(), found.end(), byAngle);
    const std::size_t n = found.size();
    std::vector<bool> inside(n);
    for (std::size_t i = 0; i < n; ++i) {
        Point2D mid;
        GetPointPolar(S1::GetSegmentPoint(GetPolarAngle(found[i]), GetPolarAngle(found[(i + 1) % n]), 0.5), mid);
        inside[i] = rect.In(mid);
    }
    std::size_t nRuns = 0;
    std::size_t nStart = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (inside[i] && !inside[(i + n - 1) % n]) {
            ++nRuns;
            nStart = i;
        }
    }
    if (nRuns != 1)
        return kRectNoArc;
    std::size_t nEnd = nStart;
    while (inside[nEnd])
        nEnd = (nEnd + 1) % n;
    arc.SetP(found[nStart]);
    arc.SetQ(found[nEnd]);
    arc.m_centre.Copy(m_centre, false);
    // The centre is the circle's: the arc keeps it beyond a half circle.
    arc.SetSweepAngleInit();
    return 2;
}

}  // namespace ZQ
