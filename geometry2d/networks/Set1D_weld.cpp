#include "generation/Generation.h"

#include "geometry2d/regions/Set1D.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/networks/NetworkWelder.h"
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
    void Add(Point2D* pPoint)
    {
        if (pPoint && m_index.emplace(pPoint, m_points.size()).second)
            m_points.push_back(pPoint);
    }

    // Welds through a network laid over the points (node layers only, no lines), so that near points are found
    // through the network's grid; the network owns none of them.
    void Weld(double dTol)
    {
        m_parent.resize(m_points.size());
        std::iota(m_parent.begin(), m_parent.end(), size_t{0});
        std::vector<uintptr_t> words;
        words.reserve(m_points.size());
        std::vector<std::pair<Point2D*, Point2D*>> merges;
        {
            NetworkMLine network;
            network.m_pMergeLog = &merges;
            for (Point2D* pPoint : m_points) {
                words.push_back(pPoint->GetData());
                pPoint->SetData(0);
                network.m_points.AddTail(pPoint);
                Point2DEx::GetEx(pPoint, true);
            }
            network.UpdatePositions(false, true);
            NetworkWelder(&network).MergeNearPoints(dTol, true);
            for (size_t i = 0; i < m_points.size(); ++i) {
                m_points[i]->ClearExLayer();
                m_points[i]->SetData(words[i]);
            }
            network.RemoveAll_WQ();
            network.ForgetRetired();
        }
        for (const auto& [pKeep, pGone] : merges)
            Join(m_index.at(pKeep), m_index.at(pGone));
    }

    Point2D* WeldedTo(Point2D* pPoint) { return pPoint ? m_points[Root(m_index.at(pPoint))] : nullptr; }

private:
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
    std::unordered_map<const Point2D*, size_t> m_index;
    std::vector<size_t> m_parent;
};

}  // namespace

void Set1D::MakeValid()
{
    WeldMap map;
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
    map.Weld(kWeldTolerance);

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
