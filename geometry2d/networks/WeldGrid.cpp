#include "generation/Generation.h"

#include "geometry2d/networks/WeldGrid.h"

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/regions/GridElem.h"
#include "geometry2d/regions/LocalGrid2D.h"
#include "platform/afx/CException.h"

namespace ZQ {

namespace {

// How many points ahead of the one read the walks ask for.
constexpr int kReadAhead = 8;

// Each point of the network's list that is not null, in list order.
template <class Visit>
void ForEachPoint(const NetworkMLine& network, Visit&& visit)
{
    POSITION ahead = network.m_points.GetHeadPosition();
    for (int k = 0; k < kReadAhead && ahead; ++k)
        network.m_points.GetNext(ahead);
    for (POSITION pos = network.m_points.GetHeadPosition(); pos;) {
        if (ahead)
            __builtin_prefetch(network.m_points.GetNext(ahead));
        if (Point2D* p = network.GetNextPoint(pos))
            visit(p);
    }
}

}  // namespace

void WeldGrid::Fill(const NetworkMLine& network)
{
    m_entries.clear();
    if (!HasCells()) {
        m_start.assign(1, 0);
        return;
    }
    // A counting sort by cell, stable in list order: one pass over the points finds their cells, the next
    // places them. The points lie in list order in memory, spaced by what was made between them: the walks ask
    // for a few ahead, so that reading them costs no wait each.
    const size_t nCells = static_cast<size_t>(m_dims[0]) * static_cast<size_t>(m_dims[1]);
    m_start.assign(nCells + 1, 0);
    m_cellOf.clear();
    m_cellOf.reserve(static_cast<size_t>(network.GetPointCount()));
    ForEachPoint(network, [this](Point2D* p) {
        const double xy[2] = {p->m_x, p->m_y};
        const NPair index = GridElem::CellIndexIn(m_range, m_dims, xy);
        if (index[0] < 0 || index[0] >= m_dims[0] || index[1] < 0 || index[1] >= m_dims[1])
            AfxThrowInvalidArgException();
        const uint32_t c =
            static_cast<uint32_t>(index[1]) * static_cast<uint32_t>(m_dims[0]) + static_cast<uint32_t>(index[0]);
        m_cellOf.push_back(c);
        ++m_start[c + 1];
    });
    for (size_t c = 1; c <= nCells; ++c)
        m_start[c] += m_start[c - 1];
    // m_start[c] runs through cell c as it fills, and ends where cell c + 1 begins; the shift back restores it.
    m_entries.resize(m_cellOf.size());
    size_t k = 0;
    ForEachPoint(network, [this, &k](Point2D* p) { m_entries[m_start[m_cellOf[k++]]++] = {p->m_x, p->m_y, p}; });
    for (size_t c = nCells; c > 0; --c)
        m_start[c] = m_start[c - 1];
    m_start[0] = 0;
}

void WeldGrid::Size(const RangeR12D& range, int nCount)
{
    m_range = range;
    m_dims = m_range.IsEmpty() ? NPair(0, 0) : GridDimensionsForCount(m_range, nCount);
}

}  // namespace ZQ
