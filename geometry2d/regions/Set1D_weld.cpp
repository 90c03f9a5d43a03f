#include "generation/Generation.h"

#include "geometry2d/regions/Set1D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "geometry2d/base/VectorMath2D.h"
#include "geometry2d/primitives/DataWordNumbers.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"

namespace ZQ {

namespace {

// The points of a set, each listed once in the set's order (line ends first), with the point each one is
// welded to: the earliest point of its group.
class WeldMap {
public:
    // Room for n points, so that the tables are made once, not grown.
    void Reserve(size_t n)
    {
        m_points.Reserve(n);
    }
    // The point's number in the set's order; kNone for no point.
    size_t Add(Point2D* pPoint) { return pPoint ? m_points.Add(pPoint) : kNone; }
    static constexpr size_t kNone = DataWordNumbers<Point2D>::kNone;

    // Welds the points within the weld tolerance at their magnitude, or dWeld where that is coarser: two points
    // that close are in one group, and with them the groups each was in, so that a point that close to two points
    // farther apart joins both, whichever the set lists first. Merged a pair at a time, as a network merges its
    // nodes, a point merged away was near no other any more: where the middle one came first, one of the others
    // stayed apart and the line ending there met nothing (a corner of two arcs three welds into a disc, its
    // crossings with the disc within the weld of the disc's corner and farther apart, was lost from their union).
    // A point whose coordinates are not finite is near no other.
    void Weld(double dWeld)
    {
        m_parent.resize(m_points.size());
        std::iota(m_parent.begin(), m_parent.end(), size_t{0});
        double dMagnitude = 0.0;
        for (const Point2D* pPoint : m_points) {
            const double dPoint = Place::GetMagnitude(*pPoint);
            m_dMagnitude = std::max(m_dMagnitude, dPoint);
            if (std::isfinite(pPoint->m_x) && std::isfinite(pPoint->m_y))
                dMagnitude = std::max(dMagnitude, dPoint);
        }
        const double dTol = std::max(Set1D::WeldAt(dMagnitude), dWeld);
        ForEachNearPair(dTol, [this](size_t a, size_t b) {
            Join(a, b);
            m_bMerged = true;
        });
    }
    // Whether any point is welded to another.
    bool IsMerged() const { return m_bMerged; }
    // The largest magnitude of the points (Place::GetMagnitude), those that are no finite numbers too; known
    // once welded.
    double GetMagnitude() const { return m_dMagnitude; }

    Point2D* WeldedTo(Point2D* pPoint) { return pPoint ? m_points[WeldedIndex(pPoint)] : nullptr; }
    // The number in the set's order of the point it is welded to.
    size_t WeldedIndex(Point2D* pPoint) { return Root(IndexOf(pPoint)); }
    size_t GetCount() const { return m_points.size(); }

private:
    // Each pair of finite points within dTol of each other, by their numbers, found through cells 2 dTol wide
    // sorted by their numbers: two such points lie in one cell or in neighbouring ones. dTol is at least the
    // rounding at the points' magnitude (MLine::GetCrossingTolerance), so that a cell's number stays far below
    // 2^52, where the numbers of neighbouring cells would no longer differ.
    template <class Visit>
    void ForEachNearPair(double dTol, Visit visit) const
    {
        // Without the coordinates, which only the few points that share or neighbour a cell read: the table is
        // made during the assembly of a combination's result, where its memory peaks, and sorting moves less.
        struct Celled {
            int64_t ix;
            int64_t iy;
            size_t n;
        };
        const double dCell = 2.0 * dTol;
        std::vector<Celled> cells;
        cells.reserve(m_points.size());
        for (size_t n = 0; n < m_points.size(); ++n) {
            const Point2D& p = *m_points[n];
            if (std::isfinite(p.m_x) && std::isfinite(p.m_y))
                cells.push_back({static_cast<int64_t>(std::floor(p.m_x / dCell)),
                                 static_cast<int64_t>(std::floor(p.m_y / dCell)), n});
        }
        const auto before = [](const Celled& a, const Celled& b) { return a.ix != b.ix ? a.ix < b.ix : a.iy < b.iy; };
        std::sort(cells.begin(), cells.end(), before);
        const auto offer = [this, dTol, &visit](const Celled& a, const Celled& b) {
            const Point2D& p = *m_points[a.n];
            const Point2D& q = *m_points[b.n];
            if (vec2d::Length(q.m_x - p.m_x, q.m_y - p.m_y) <= dTol)
                visit(a.n, b.n);
        };
        // Each point against those after it in its own cell and the one above, and in the three cells of the next
        // column beside those: where these start moves on as the points do.
        auto itNext = cells.begin();
        for (auto itCell = cells.begin(); itCell != cells.end(); ++itCell) {
            const Celled& c = *itCell;
            for (auto it = itCell + 1; it != cells.end() && it->ix == c.ix && it->iy <= c.iy + 1; ++it)
                offer(c, *it);
            const Celled from{c.ix + 1, c.iy - 1, 0};
            while (itNext != cells.end() && before(*itNext, from))
                ++itNext;
            for (auto it = itNext; it != cells.end() && it->ix == from.ix && it->iy <= c.iy + 1; ++it)
                offer(c, *it);
        }
    }
    size_t IndexOf(const Point2D* pPoint) const
    {
        const size_t i = m_points.Find(pPoint);
        if (i == DataWordNumbers<Point2D>::kNone)
            throw std::out_of_range("point not welded");
        return i;
    }
    size_t Root(size_t i)
    {
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    void Join(size_t a, size_t b)
    {
        const size_t ra = Root(a);
        const size_t rb = Root(b);
        m_parent[std::max(ra, rb)] = std::min(ra, rb);
    }

    DataWordNumbers<Point2D> m_points;
    std::vector<size_t> m_parent;
    bool m_bMerged = false;
    double m_dMagnitude = 0.0;
};

}  // namespace

double Set1D::WeldAt(double dMagnitude) { return std::max(kWeldTolerance, Place::GetTolerance(dMagnitude)); }

double Set1D::WeldPoints(double dWeld, bool bMeasure)
{
    WeldMap map;
    // Every place brings at most a line's two ends; a set of strips' copies shares each end between two lines
    // and a point place.
    map.Reserve(static_cast<size_t>(GetCount()));
    // In one walk over the places: the point places' points are numbered after every line end.
    std::vector<const Place0D*> pointPlaces;
    for (POSITION pos = GetHeadPosition(); pos;) {
        Place* pPlace = GetNext(pos);
        if (const Place1D* pLine = Place1D::Get1D(pPlace); pLine && pLine->Line()) {
            map.Add(pLine->Ln().GetP());
            map.Add(pLine->Ln().GetQ());
        } else if (const Place0D* pPoint = Place0D::Get0D(pPlace)) {
            pointPlaces.push_back(pPoint);
        }
    }
    // Whether two point places hold one point: the later goes even where nothing is welded.
    bool bPointTwice = false;
    {
        // Each place brings at most one point more.
        std::vector<bool> held(map.GetCount() + static_cast<size_t>(GetCount()), false);
        for (const Place0D* pPoint : pointPlaces) {
            const size_t n = map.Add(pPoint->Pt());
            if (n == WeldMap::kNone)
                continue;
            bPointTwice = bPointTwice || held[n];
            held[n] = true;
        }
    }
    map.Weld(dWeld);
    // Nothing welded and no point held twice: the walk below would change nothing, and the set has the points the
    // weld measured, each line end and point place's point among them.
    if (!map.IsMerged() && !bPointTwice)
        return bMeasure ? map.GetMagnitude() : 0.0;

    // By the number of the point welded to.
    std::vector<bool> placed(map.GetCount());
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION at = pos;
        Place* pPlace = GetNext(pos);
        if (Place1D* pLine = Place1D::Get1D(pPlace); pLine && pLine->Line()) {
            for (unsigned char end = 0; end < 2 && map.IsMerged(); ++end) {
                Point2D* pEnd = pLine->Ln().GetEnd2(end);
                if (Point2D* pWelded = map.WeldedTo(pEnd); pWelded != pEnd)
                    Keep(pLine->ReplaceEnd(end, pWelded));
            }
            continue;
        }
        Place0D* pPoint = Place0D::Get0D(pPlace);
        if (!pPoint || !pPoint->Pt())
            continue;
        const size_t nWelded = map.WeldedIndex(pPoint->Pt());
        if (placed[nWelded]) {
            Retire(at);
            continue;
        }
        placed[nWelded] = true;
        if (Point2D* pWelded = map.WeldedTo(pPoint->Pt()); pWelded != pPoint->Pt()) {
            InsertBefore(at, new Place0D(pWelded));
            Retire(at);
        }
    }
    // Welded, the set's points are fewer than the weld measured: walked again only for a caller that asks.
    return bMeasure ? GetMagnitude() : 0.0;
}

}  // namespace ZQ
