#include "generation/Generation.h"

#include "geometry2d/regions/Set1D.h"

#include <algorithm>
#include <cmath>
#include <memory_resource>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/networks/NetworkWelder.h"
#include "geometry2d/primitives/BorrowedDataWords.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"

namespace ZQ {

namespace {

// The points of a set, each listed once in the set's order (line ends first), with the point each one is
// welded to: the earliest point of its group.
class WeldMap {
public:
    // Room for n points, so that the tables are made once, not grown through rehashes.
    void Reserve(size_t n)
    {
        m_points.reserve(n);
        m_index.reserve(n);
    }
    void Add(Point2D* pPoint)
    {
        if (pPoint && m_index.emplace(pPoint, m_points.size()).second)
            m_points.push_back(pPoint);
    }

    // Welds the points within the weld tolerance at their magnitude, or dWeld where that is coarser, through a
    // network laid over them (node layers only, no lines), so that near points are found through the network's
    // grid; the network owns none of them. A point whose coordinates are not finite is near no other and stays out
    // of the network: no grid has a cell for it.
    void Weld(double dWeld)
    {
        m_parent.resize(m_points.size());
        std::iota(m_parent.begin(), m_parent.end(), size_t{0});
        std::vector<Point2D*> finite;
        double dMagnitude = 0.0;
        for (Point2D* pPoint : m_points) {
            if (std::isfinite(pPoint->m_x) && std::isfinite(pPoint->m_y)) {
                finite.push_back(pPoint);
                dMagnitude = std::max(dMagnitude, Place::GetMagnitude(*pPoint));
            }
        }
        std::vector<std::pair<Point2D*, Point2D*>> merges;
        {
            NetworkMLine network;
            network.m_pMergeLog = &merges;
            BorrowedDataWords words;
            words.Reserve(finite.size());
            for (Point2D* pPoint : finite)
                words.Borrow(pPoint, true);
            const Lent lent{network, finite};
            for (Point2D* pPoint : finite) {
                network.m_points.AddTail(pPoint);
                Point2DEx::GetEx(pPoint, true);
            }
            network.UpdatePositions(false, true);
            NetworkWelder(&network).MergeNearPointsWithoutElementGrid(
                std::max({Set1D::kWeldTolerance, Place::GetTolerance(dMagnitude), dWeld}));
        }
        for (const auto& [pKeep, pGone] : merges)
            Join(m_index.at(pKeep), m_index.at(pGone));
    }

    Point2D* WeldedTo(Point2D* pPoint) { return pPoint ? m_points[Root(m_index.at(pPoint))] : nullptr; }

private:
    // The set's points lent to a network for the weld, their data words borrowed. However the weld ends, their
    // node layers go before the words come back, and the network lets go of every point, those it merged away
    // too, before it goes: it deletes none of them.
    struct Lent {
        NetworkMLine& network;
        const std::vector<Point2D*>& points;
        ~Lent()
        {
            for (Point2D* pPoint : points)
                pPoint->ClearExLayer();
            network.RemoveAll_WQ();
            network.ForgetRetired();
        }
    };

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

    std::vector<Point2D*> m_points;
    // An entry for each point, from one pool that goes at once, rather than each from the heap.
    std::pmr::monotonic_buffer_resource m_pool;
    std::pmr::unordered_map<const Point2D*, size_t> m_index{&m_pool};
    std::vector<size_t> m_parent;
};

}  // namespace

void Set1D::MakeValid(double dWeld)
{
    WeldMap map;
    // Every place brings at most a line's two ends; a set of strips' copies shares each end between two lines
    // and a point place.
    map.Reserve(static_cast<size_t>(GetCount()));
    for (POSITION pos = GetHeadPosition(); pos;) {
        if (const Place1D* pLine = Place1D::Get1D(GetNext(pos)); pLine && pLine->Line()) {
            map.Add(pLine->Ln().GetP());
            map.Add(pLine->Ln().GetQ());
        }
    }
    for (POSITION pos = GetHeadPosition(); pos;) {
        if (const Place0D* pPoint = Place0D::Get0D(GetNext(pos)))
            map.Add(pPoint->Pt());
    }
    map.Weld(dWeld);

    std::unordered_set<const Point2D*> placed;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION at = pos;
        Place* pPlace = GetNext(pos);
        if (Place1D* pLine = Place1D::Get1D(pPlace); pLine && pLine->Line()) {
            for (unsigned char end = 0; end < 2; ++end) {
                Point2D* pEnd = pLine->Ln().GetEnd2(end);
                if (Point2D* pWelded = map.WeldedTo(pEnd); pWelded != pEnd)
                    Keep(pLine->ReplaceEnd(end, pWelded));
            }
            continue;
        }
        Place0D* pPoint = Place0D::Get0D(pPlace);
        if (!pPoint || !pPoint->Pt())
            continue;
        Point2D* pWelded = map.WeldedTo(pPoint->Pt());
        if (!placed.insert(pWelded).second) {
            Retire(at);
        } else if (pWelded != pPoint->Pt()) {
            InsertBefore(at, new Place0D(pWelded));
            Retire(at);
        }
    }
}

}  // namespace ZQ
