/*
 * Gathers the points of a polygon in a fixed array of slots and closes the polygon along the
 * cell's boundary. AddPoint appends points and marks those on the boundary as entering or leaving;
 * AddCorners then walks the slots cyclically, pairs the marks and has InsertCorners fill the gaps
 * in place. The points must therefore be in, in polygon order, before AddCorners runs.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/GridRect.h"

#include "geometry2d/base/Rectangle.h"
#include "siblings/wqcore32/ZGroup.h"

namespace ZQ {

namespace {

constexpr int kCorners = 4;
// Pairs of a leaving and the next entering point that are closed in one call.
constexpr int kMaxPasses = 3;

}  // namespace

void GridRect::AddPoint(const PointRect& point, bool entering)
{
    if (m_nPoints >= kMaxPoints)
        return;
    PointRect& slot = m_points[m_nPoints++];
    slot = point;
    slot.m_nCrossMark = Rect::IsEdgePoint(static_cast<Rect::ELocn>(point.m_nLocn))
                            ? (entering ? kMarkEntering : kMarkLeaving)
                            : kMarkNone;
}

void GridRect::CopyPoints(unsigned char to, unsigned char from)
{
    // Tested against the capacity, not against m_nPoints, which stays as it is.
    if (to < kMaxPoints && from < kMaxPoints && to != from)
        m_points[to] = m_points[from];
}

Rect::ELocn GridRect::GetLocation(const bool onKnot[2])
{
    if (onKnot[0] && onKnot[1])
        return Rect::eLocnCorner;
    if (onKnot[0] || onKnot[1])
        return Rect::eLocnEdge;
    return kLocnInCell;
}

void GridRect::InsertCorners(int x, int first, int m, const Rectangle& cellBox)
{
    // From the last point down, so that no point is overwritten before it has moved. The caller
    // has checked that m_nPoints + m fits.
    for (int i = m_nPoints - 1; i > x; --i)
        m_points[i + m] = m_points[i];
    for (int c = 0; c < m; ++c)
        m_points[x + 1 + c].SetIsCorner(static_cast<BYTE>(ZGroup::Factorize(kCorners, first + c)), cellBox);
    m_nPoints = static_cast<unsigned char>(m_nPoints + m);
}

void GridRect::AddCorners(const Rectangle& cellBox)
{
    if (m_nPoints < 2)
        return;
    int k = 0;
    while (k < m_nPoints && m_points[k].m_nCrossMark != kMarkLeaving)
        ++k;
    if (k == m_nPoints)
        return;
    int x = k;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        int e = ZGroup::Factorize(m_nPoints, x + 1);
        while (e != k && m_points[e].m_nCrossMark != kMarkEntering)
            e = ZGroup::Factorize(m_nPoints, e + 1);
        if (e == k)
            return;
        const PointRect& exit = m_points[x];
        const PointRect& entry = m_points[e];
        const int sOut = exit.m_nSide;
        // An entry at corner c comes in over the side before it.
        const int sIn = entry.m_nLocn == Rect::eLocnCorner ? entry.m_nSide - 1 : entry.m_nSide;
        // The corners passed are sOut + 1 up to sIn, modulo 4. Leaving over side 1 and entering
        // over side 0 gives -1, hence 3: corners 2, 3 and 0. Leaving over side 0 and entering at
        // corner 2 gives sIn = 1 and adds corner 1 alone.
        const int m = ZGroup::Factorize(kCorners, sIn - sOut);
        if (m > 0) {
            if (m_nPoints + m > kMaxPoints)
                return;
            InsertCorners(x, sOut + 1, m, cellBox);
        }
        x = ZGroup::Factorize(m_nPoints, e + 1);
        while (x != k && m_points[x].m_nCrossMark != kMarkLeaving)
            x = ZGroup::Factorize(m_nPoints, x + 1);
        if (x == k)
            return;
    }
}

}  // namespace ZQ
