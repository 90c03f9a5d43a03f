/*
 * Decides whether a run of consecutive vertices on a cyclic boundary can be cut off as a convex
 * piece, and whether a ray from a vertex reaches infinity unhindered. IsValidExtension tests
 * growing the current range by one vertex and finds obstacles through the point grid, so BuildGrid
 * must come first and GridRemove must take out vertices that leave. IsValidPiece and IsFreeRay
 * walk the cycle itself, need no grid, and also handle points at infinity, whose coordinates are
 * directions.
 */
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry2d/regions/PolygonTesselator.h"
#include "geometry2d/regions/PolygonTesselator_impl.h"

namespace ZQ {

using namespace tesselation;

namespace {

constexpr double kUnlimited = std::numeric_limits<double>::infinity();

// A side as a point set: a segment (finite length) or a ray from a finite point; false for an arc at infinity.
bool SideSet(const Zq2d& a, const Zq2d& b, Zq2d& o, Zq2d& d, double& len)
{
    if (!a.m_bInfinite && !b.m_bInfinite) {
        o = a;
        const Zq2d e = Diff(b, a);
        len = std::hypot(e.m_x, e.m_y);
        d = Unit(e);
        return len > 0.0;
    }
    if (a.m_bInfinite && b.m_bInfinite)
        return false;
    // The origin is the finite end whichever way the boundary runs, so a ray coming in from
    // infinity is stored pointing outward, against its travel. That suits crossing tests but
    // cannot tell left from right.
    o = a.m_bInfinite ? b : a;
    const Zq2d& dir = a.m_bInfinite ? a : b;
    d = Zq2d(dir.m_x, dir.m_y);
    len = kUnlimited;
    return true;
}

// Two sides cross at a point inside both, away from their ends.
bool CrossProperly(const Zq2d& o1, const Zq2d& d1, double l1, const Zq2d& o2, const Zq2d& d2, double l2,
                   double dTol)
{
    // Solves o1 + s*d1 = o2 + t*d2. With o1 (0,0), d1 (1,0), l1 4 and o2 (2,-1), d2 (0,1), l2 3,
    // den is 1, s is 2 and t is 1: they cross at (2,0). Parallel sides give false even when they
    // overlap.
    const double den = Cross(d1, d2);
    if (std::fabs(den) < 1e-12)
        return false;
    const Zq2d w = Diff(o2, o1);
    const double s = Cross(w, d2) / den;
    const double t = Cross(w, d1) / den;
    return s > dTol && s < l1 - dTol && t > dTol && t < l2 - dTol;
}

// dir lies strictly inside the arc at infinity swept counter-clockwise from a to b.
bool InsideArc(const Zq2d& a, const Zq2d& b, const Zq2d& dir, double dTol)
{
    // From a (1,0) to b (0,1) the arc is pi/2, so a direction at pi/4 is inside. Equal a and b
    // give an empty arc, not a full circle.
    const double s = Sweep(a, dir);
    return s > dTol && s < Sweep(a, b) - dTol;
}

}  // namespace

// Takes m_point as a position, so the vertices must be finite. An empty list leaves m_pGrid as it
// was.
void PolygonTesselator::BuildGrid()
{
    if (IsEmpty())
        return;
    m_pGrid = std::make_unique<PointGrid>();
    PointGrid& g = *m_pGrid;
    double x1 = -kUnlimited, y1 = -kUnlimited;
    g.x0 = g.y0 = kUnlimited;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const Zq2d& p = GetNext(pos)->m_point;
        g.x0 = std::min(g.x0, p.m_x), g.y0 = std::min(g.y0, p.m_y);
        x1 = std::max(x1, p.m_x), y1 = std::max(y1, p.m_y);
    }
    const double w = x1 - g.x0, h = y1 - g.y0;
    const double n = static_cast<double>(GetCount());
    // 100 vertices in a 20 by 5 box get cells of side 1. A box without area, from points on one
    // horizontal or vertical line, divides its length instead; coinciding points give 0 and fall
    // back to 1 below.
    g.dCell = w * h > 0.0 ? std::sqrt(w * h / n) : std::max(w, h) / n;
    if (!(g.dCell > 0.0))
        g.dCell = 1.0;
    constexpr double kMaxSide = 4096.0;
    g.nx = static_cast<int>(std::min(kMaxSide, std::floor(w / g.dCell) + 1.0));
    g.ny = static_cast<int>(std::min(kMaxSide, std::floor(h / g.dCell) + 1.0));
    // Once a side is capped, the cells must widen to span the box: a width of 10000 with cell size
    // 1 is cut to 4096 columns, so the cell grows to about 2.44. Otherwise the far vertices would
    // all crowd into the last column.
    g.dCell = std::max({g.dCell, w / g.nx, h / g.ny});
    g.cells.resize(static_cast<size_t>(g.nx) * static_cast<size_t>(g.ny));
    for (POSITION pos = GetHeadPosition(); pos;) {
        Vertex* v = GetNext(pos);
        // Cell and slot are kept in the vertex so that GridRemove finds its entry without a
        // search.
        v->m_nCell = g.Row(v->m_point.m_y) * g.nx + g.Column(v->m_point.m_x);
        auto& cell = g.cells[static_cast<size_t>(v->m_nCell)];
        v->m_nSlot = static_cast<int>(cell.size());
        cell.push_back(v);
    }
}

void PolygonTesselator::GridRemove(Vertex* v)
{
    if (!m_pGrid || v->m_nCell < 0)
        return;
    // The last entry fills the gap, as order within a cell does not matter. When v is itself the
    // last entry, moved is v, so the reset to -1 must stay after the slot update. The reset also
    // makes a second removal do nothing.
    auto& cell = m_pGrid->cells[static_cast<size_t>(v->m_nCell)];
    Vertex* moved = cell.back();
    cell[static_cast<size_t>(v->m_nSlot)] = moved;
    moved->m_nSlot = v->m_nSlot;
    cell.pop_back();
    v->m_nCell = v->m_nSlot = -1;
}

// A corner whose directions cannot be determined counts as overlapping, so doubt rejects the
// piece. Arriving directions are negated because CornersOverlap wants them pointing back from the
// apex.
bool PolygonTesselator::IsCornerOverlap(const Zq2d& apex, const Zq2d& prev, const Zq2d& next, POSITION pos) const
{
    Zq2d in, out;
    if (!GetEdgeDirection(pos, false, in) || !GetEdgeDirection(pos, true, out))
        return true;
    Zq2d from, back;
    if (!SideDirection(apex, next, from) || !SideDirection(prev, apex, back))
        return true;
    return CornersOverlap(from, Zq2d(-back.m_x, -back.m_y), out, Zq2d(-in.m_x, -in.m_y), kTurnTol);
}

// Tests adding x after the last vertex (bForward) or before the first. The range's vertices must
// carry the mark m_nTry, and m_dInnerTurn must match the range. Only the triangle of x and the two
// old ends is searched for obstacles, so the range before the extension must already be clear.
bool PolygonTesselator::IsValidExtension(Vertex* x, bool bForward) const
{
    const Vertex* first = GetAt(m_range.m_posFirst);
    const Vertex* last = GetAt(m_range.m_posLast);
    const Vertex* f = bForward ? first : x;
    const Vertex* l = bForward ? x : last;
    const Vertex* end = bForward ? last : first;
    const Zq2d diagonal = Diff(f->m_point, l->m_point);
    if (std::hypot(diagonal.m_x, diagonal.m_y) <= kTouchTol)
        return false;
    const Zq2d d = Unit(diagonal);
    // The closing side runs from the new last vertex to the new first one. These are the
    // directions arriving at its start and leaving its end, needed for the turns there.
    Zq2d intoLast, outOfFirst;
    if (bForward) {
        intoLast = Unit(Diff(x->m_point, last->m_point));
        GetEdgeDirection(m_range.m_posFirst, true, outOfFirst);
    } else {
        GetEdgeDirection(m_range.m_posLast, false, intoLast);
        outOfFirst = Unit(Diff(first->m_point, x->m_point));
    }
    // Both new end turns must be left or straight. With the old end, now an inner corner, they
    // complete the total turn: a square gives four times pi/2, or 2 pi, while a double winding
    // gives 4 pi and exceeds the limit of 3 pi.
    const double tLast = Turn(intoLast, d, kTurnTol);
    const double tFirst = Turn(d, outOfFirst, kTurnTol);
    if (tLast < -kTurnTol || tFirst < -kTurnTol)
        return false;
    // Left turns only, adding up to one full turn: a piece that winds round twice (a spiral's outer side) is no
    // convex piece however its corners turn.
    if (m_dInnerTurn + (kStraightAngle - end->m_dAngle) + tLast + tFirst > 3.0 * kStraightAngle)
        return false;

    POSITION afterFirst = m_range.m_posFirst;
    GetNextCyclic(afterFirst);
    POSITION beforeLast = m_range.m_posLast;
    GetPrevCyclic(beforeLast);
    const Zq2d& succ = GetAt(afterFirst)->m_point;
    const Zq2d& pred = GetAt(beforeLast)->m_point;
    // The order must be counter-clockwise, since IsBlockedTriangle takes the left of each side as
    // inside. The neighbours stored are those in the grown piece, not in the triangle, so that
    // corner overlap is judged against the whole piece.
    Corner corners[3];
    if (bForward) {
        corners[0] = {first, x->m_point, succ};
        corners[1] = {last, pred, x->m_point};
        corners[2] = {x, last->m_point, first->m_point};
    } else {
        corners[0] = {x, last->m_point, first->m_point};
        corners[1] = {first, x->m_point, succ};
        corners[2] = {last, pred, x->m_point};
    }
    return !IsBlockedTriangle(corners, x);
}

// Whether a vertex outside the range lies in the closed triangle of the corners: inside, on a side, or at a
// corner where its own corner opens into the piece's.
bool PolygonTesselator::IsBlockedTriangle(const Corner* corners, const Vertex* x) const
{
    const PointGrid& g = *m_pGrid;
    double xMin = kUnlimited, xMax = -kUnlimited, yMin = kUnlimited, yMax = -kUnlimited;
    for (int i = 0; i < 3; ++i) {
        const Zq2d& p = corners[i].v->m_point;
        xMin = std::min(xMin, p.m_x), xMax = std::max(xMax, p.m_x);
        yMin = std::min(yMin, p.m_y), yMax = std::max(yMax, p.m_y);
    }
    // Widened before the cells are chosen, so that a vertex within tolerance of the triangle but
    // filed in a neighbouring cell is still seen.
    xMin -= kTouchTol, yMin -= kTouchTol, xMax += kTouchTol, yMax += kTouchTol;
    const int c0 = g.Column(xMin), c1 = g.Column(xMax), r0 = g.Row(yMin), r1 = g.Row(yMax);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            for (const Vertex* v : g.cells[static_cast<size_t>(r) * g.nx + c]) {
                if (v->m_nMark == m_nTry || v == x)
                    continue;
                const Zq2d& p = v->m_point;
                if (p.m_x < xMin || p.m_x > xMax || p.m_y < yMin || p.m_y > yMax)
                    continue;
                bool bOutside = false;
                for (int i = 0; i < 3 && !bOutside; ++i) {
                    const Zq2d& a = corners[i].v->m_point;
                    const Zq2d e = Diff(corners[(i + 1) % 3].v->m_point, a);
                    const double len = std::hypot(e.m_x, e.m_y);
                    // The cross product over the length is the signed distance from the side,
                    // negative on the right. A side no longer than the tolerance has no dependable
                    // direction and excludes nothing.
                    bOutside = len > kTouchTol && Cross(e, Diff(p, a)) / len < -kTouchTol;
                }
                if (bOutside)
                    continue;
                const Corner* at = nullptr;
                for (int i = 0; i < 3; ++i) {
                    const Zq2d& q = corners[i].v->m_point;
                    if (std::fabs(p.m_x - q.m_x) <= kTouchTol && std::fabs(p.m_y - q.m_y) <= kTouchTol)
                        at = &corners[i];
                }
                if (!at || IsCornerOverlap(at->v->m_point, at->prev, at->next, v->m_posVertex))
                    return true;
            }
        }
    }
    return false;
}

bool PolygonTesselator::IsValidPiece(POSITION first, POSITION last) const
{
    const std::vector<Vertex*> piece = CollectRange(first, last);
    const size_t k = piece.size();
    if (k < 3)
        return false;
    const bool bWhole = static_cast<INT_PTR>(k) == GetCount();
    const Zq2d& pf = piece.front()->m_point;
    const Zq2d& pl = piece.back()->m_point;
    // Coinciding ends would leave the closing side without length or direction.
    if (!pf.m_bInfinite && !pl.m_bInfinite && std::hypot(pf.m_x - pl.m_x, pf.m_y - pl.m_y) <= kTouchTol)
        return false;

    // Convex: left turns at its points, and a boundary that turns once round, a passage through infinity
    // turning by a half turn plus the arcs it sweeps.
    double dTotal = 0.0;
    int nPassages = 0, nFinite = 0;
    for (size_t i = 0; i < k; ++i) {
        const Zq2d& prev = piece[(i + k - 1) % k]->m_point;
        const Zq2d& cur = piece[i]->m_point;
        const Zq2d& next = piece[(i + 1) % k]->m_point;
        if (!cur.m_bInfinite) {
            ++nFinite;
            Zq2d in, out;
            if (!SideDirection(prev, cur, in) || !SideDirection(cur, next, out))
                return false;
            const double t = Turn(in, out, kTurnTol);
            // Rejects right turns and also near reversals, which would make a spike with no
            // interior angle.
            if (t < -kTurnTol || t > kStraightAngle - kTurnTol)
                return false;
            dTotal += t;
        } else if (!prev.m_bInfinite) {
            // Counted once, at the point where the boundary arrives at infinity. For the quadrant
            // entered from (0,1), through apex (0,0) and out to (1,0), the apex turns pi/2 and the
            // passage pi plus an arc of pi/2, together 2 pi.
            ++nPassages;
            double dSpan = 0.0;
            for (size_t j = i; piece[(j + 1) % k]->m_point.m_bInfinite && j < i + k; ++j)
                dSpan += Sweep(piece[j % k]->m_point, piece[(j + 1) % k]->m_point);
            dTotal += kStraightAngle + dSpan;
        }
    }
    if (nFinite == 0 || std::fabs(dTotal - z2Pi) > kPieceTurnTol)
        return false;
    if (m_bOpen && nPassages != 1)
        return false;
    if (nPassages == 0) {
        // For a triangle, twice the area over the closing side's length is its height above that
        // side, so slivers are refused. A clockwise piece has negative area and fails too.
        double dTwiceArea = 0.0;
        for (size_t i = 0; i < k; ++i)
            dTwiceArea += Cross(Diff(piece[i]->m_point, pf), Diff(piece[(i + 1) % k]->m_point, pf));
        if (dTwiceArea <= kMinPieceHeight * std::hypot(pf.m_x - pl.m_x, pf.m_y - pl.m_y))
            return false;
    }
    if (bWhole)
        return true;

    POSITION before = first;
    GetPrevCyclic(before);
    POSITION after = last;
    GetNextCyclic(after);
    // Closed along an arc at infinity, the piece takes that arc from the arcs of the cycle beside its ends.
    const bool bClosingArc = pf.m_bInfinite && pl.m_bInfinite;
    if (bClosingArc) {
        const Zq2d& b = GetAt(before)->m_point;
        const Zq2d& a = GetAt(after)->m_point;
        // Going out at 0 degrees and coming in at 180, the piece needs an arc of 180. Neighbours
        // both at 90 supply 90 each, which is just enough; a finite neighbour supplies nothing.
        const double dAlpha = b.m_bInfinite ? Sweep(b, pf) : 0.0;
        const double dGamma = a.m_bInfinite ? Sweep(pl, a) : 0.0;
        if (Sweep(pl, pf) > dAlpha + dGamma + kTurnTol)
            return false;
    }

    Zq2d closingO, closingD;
    double dClosingLen = 0.0;
    const bool bClosingSide = SideSet(pl, pf, closingO, closingD, dClosingLen);
    // The rest of the cycle, from last round to first: no point inside or on the piece but where corners meet
    // without overlapping, no side across the closing side, no direction at infinity inside its arcs.
    for (POSITION pos = last;;) {
        // The side is tested before the loop ends, so the one arriving at first is checked too,
        // while first itself is not taken for an outside point.
        const POSITION from = pos;
        GetNextCyclic(pos);
        Zq2d o, d;
        double len = 0.0;
        if (bClosingSide && SideSet(GetAt(from)->m_point, GetAt(pos)->m_point, o, d, len) &&
            CrossProperly(closingO, closingD, dClosingLen, o, d, len, kTouchTol))
            return false;
        if (pos == first)
            break;
        const Vertex* r = GetAt(pos);
        const Zq2d& p = r->m_point;
        // A point at infinity has no position to compare, so it can only intrude by its direction.
        // The wrap from last to first includes the closing arc.
        if (p.m_bInfinite) {
            for (size_t i = 0; i < k; ++i) {
                const Zq2d& a = piece[i]->m_point;
                const Zq2d& b = piece[(i + 1) % k]->m_point;
                if (a.m_bInfinite && b.m_bInfinite && InsideArc(a, b, p, kTurnTol))
                    return false;
            }
            continue;
        }
        // The piece is the left side of every side it has, taken the way the boundary runs.
        double dMin = kUnlimited;
        // Being left of every side means being inside only because convexity was established
        // above. An incoming ray is measured from its finite end b, since a holds a direction;
        // arcs are skipped.
        for (size_t i = 0; i < k; ++i) {
            const Zq2d& a = piece[i]->m_point;
            const Zq2d& b = piece[(i + 1) % k]->m_point;
            if (SideDirection(a, b, d))
                dMin = std::min(dMin, Cross(d, Diff(p, a.m_bInfinite ? b : a)));
        }
        if (dMin < -kTouchTol)
            continue;
        size_t at = k;
        for (size_t i = 0; i < k; ++i) {
            const Zq2d& q = piece[i]->m_point;
            if (!q.m_bInfinite && std::fabs(p.m_x - q.m_x) <= kTouchTol && std::fabs(p.m_y - q.m_y) <= kTouchTol)
                at = i;
        }
        if (at == k || IsCornerOverlap(piece[at]->m_point, piece[(at + k - 1) % k]->m_point,
                                       piece[(at + 1) % k]->m_point, pos))
            return false;
    }
    return true;
}

bool PolygonTesselator::IsFreeRay(POSITION pos, const Zq2d& dir) const
{
    const Zq2d& apex = GetAt(pos)->m_point;
    bool bInArc = false;
    POSITION walk = GetHeadPosition();
    // The cyclic walk has no end of its own, so the count stops it after one round.
    for (INT_PTR n = GetCount(); n > 0; --n) {
        const POSITION from = walk;
        const Zq2d& a = GetNextCyclic(walk)->m_point;
        const Zq2d& b = GetAt(walk)->m_point;
        if (a.m_bInfinite && b.m_bInfinite)
            bInArc = bInArc || InsideArc(a, b, dir, kTurnTol);
        if (from == pos || walk == pos)
            continue;
        // CrossProperly ignores side ends, so a vertex on the ray needs its own test. From apex
        // (0,0) along (1,0), a point (3,0) blocks, while (-3,0) lies behind and does not.
        if (!a.m_bInfinite) {
            const Zq2d w = Diff(a, apex);
            if (std::fabs(Cross(dir, w)) <= kTouchTol && Dot(dir, w) > -kTouchTol)
                return false;
        }
        Zq2d o, d;
        double len = 0.0;
        if (SideSet(a, b, o, d, len) && CrossProperly(apex, dir, kUnlimited, o, d, len, kTouchTol))
            return false;
    }
    // Without an arc at infinity that strictly contains dir, the ray would not end inside the
    // region, however clear its way.
    return bInArc;
}

}  // namespace ZQ
