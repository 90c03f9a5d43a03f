// The point-location index of a closed polyline of straight edges: the edges sorted into horizontal bands, so that
// a point is measured against the few edges whose height reaches its own. The answers are those of the walk over
// the whole strip (MLineStrip_locate.cpp): a band holds its edges in chain order, and an edge outside the band
// of a point neither holds the point within the tolerance nor crosses the ray from it.
#include "generation/Generation.h"

#include "geometry2d/strips/MLineStrip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry2d/strips/MLineStrip_edge.h"
#include "siblings/wqcore32/ModifiableBasic.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

namespace {

// Bands are widened by this, so that every edge within a tolerance up to it of a point lies in the point's band.
constexpr double kBandMargin = 1e-7;
// Strips of fewer edges are walked.
constexpr INT_PTR kMinIndexedEdges = 4;
// A band layout whose bands hold more edge entries than this many per edge in all is made coarser.
constexpr INT_PTR kMaxEntriesPerEdge = 6;

}  // namespace

struct MLineStrip::LocateIndex {
    struct Edge {
        double ax, ay, bx, by;
    };

    // Built from the polygon through the connectors (bPoints) or from the elements.
    bool bPoints = false;
    // False when the strip cannot be indexed (a curved element, an open strip); the key then only saves asking
    // again.
    bool bUsable = false;
    // Whether the last query was answered here.
    bool bAnswered = false;
    LocateKey key;

    std::vector<Edge> edges;
    std::vector<POSITION> positions;  // of the element, or of the edge's end connector
    // What the edges were taken from: the element and its ends, or the connectors at both ends.
    std::vector<const void*> items;
    std::vector<const Point2D*> starts;
    std::vector<const Point2D*> ends;

    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
    double dBandHeight = 1.0;
    INT_PTR nBands = 0;
    std::vector<std::uint32_t> bandStart;  // nBands + 1 offsets into bandEdges
    std::vector<std::uint32_t> bandEdges;  // edge indices, ascending within a band

    INT_PTR BandOf(double y) const
    {
        const double t = (y - yMin) / dBandHeight;
        if (!(t > 0.0))
            return 0;
        return std::min(static_cast<INT_PTR>(t), nBands - 1);
    }

    bool Build(const MLineStrip& strip);
    void MakeBands();
    // Whether the strip still holds what the index was built from.
    bool Holds(const MLineStrip& strip) const;
    // posLast: the last connector, which the polygon's answers off its boundary name.
    ELocn Locate(const Point2D& pt, double dTol, POSITION* pPos, POSITION posLast) const;
};

void MLineStrip::LocateIndexDelete::operator()(LocateIndex* p) const { delete p; }

bool MLineStrip::IsLocateIndexed() const { return m_pLocate && m_pLocate->bUsable && m_pLocate->bAnswered; }

MLineStrip::LocateKey MLineStrip::GetLocateKey() const
{
    LocateKey k;
    k.nElements = GetCount();
    k.nConnectors = m_connectors.GetCount();
    k.eClosed = m_eClosed;
    if (!IsEmpty()) {
        k.aEnds[0] = GetHead();
        k.aEnds[1] = GetTail();
        k.aEnds[2] = GetHead()->P;
        k.aEnds[3] = GetTail()->Q;
    }
    if (!m_connectors.IsEmpty()) {
        k.aEnds[4] = m_connectors.GetHead();
        k.aEnds[5] = m_connectors.GetTail();
    }
#if !ZQ_LEGACY
    k.nStamp = ModifiableMin::GetLastStamp();
#endif
    return k;
}

bool MLineStrip::LocateIndexed(const Point2D& pt, double dTol, POSITION* pPos, ELocn& eLocn)
{
    const LocateKey key = GetLocateKey();
    if (m_pLocate) {
        // The legacy generation has no stamps to tell that nothing changed: it always compares.
        const bool bSame = !ZQ_LEGACY && m_pLocate->key == key;
        if (!bSame) {
            if (m_pLocate->bUsable && m_pLocate->Holds(*this))
                m_pLocate->key = key;
            else
                m_pLocate.reset();
        }
    }
    if (!m_pLocate) {
        const bool bAskedUnchanged = !ZQ_LEGACY && m_locateSeen == key;
        m_locateSeen = key;
        if (!bAskedUnchanged)
            return false;
        m_pLocate.reset(new LocateIndex);
        m_pLocate->bUsable = m_pLocate->Build(*this);
        m_pLocate->key = key;
    }
    m_pLocate->bAnswered = m_pLocate->bUsable && !(m_pLocate->bPoints && dTol > kBandMargin);
    if (!m_pLocate->bAnswered)
        return false;
    eLocn = m_pLocate->Locate(pt, dTol, pPos, m_connectors.GetTailPosition());
    return true;
}

bool MLineStrip::LocateIndex::Build(const MLineStrip& strip)
{
    for (POSITION pos = strip.GetHeadPosition(); pos;)
        if (!strip.GetNext(pos)->IsStraight())
            return false;
    bPoints = strip.m_eClosed != eTriUndef;
    if (bPoints) {
        // A strip whose closed state is decided is located as the polygon through its connectors.
        if (strip.m_eClosed != eTriTrue || strip.m_connectors.IsEmpty())
            return false;
        const Point2D* prev = strip.m_connectors.GetTail();
        for (POSITION pos = strip.m_connectors.GetHeadPosition(); pos;) {
            const POSITION here = pos;
            const Point2D* c = strip.m_connectors.GetNext(pos);
            edges.push_back({prev->m_x, prev->m_y, c->m_x, c->m_y});
            positions.push_back(here);
            items.push_back(c);
            prev = c;
        }
    } else {
        if (strip.m_connectors.IsEmpty() || strip.IsEmpty() || !strip.IsClosed())
            return false;
        for (POSITION pos = strip.GetHeadPosition(); pos;) {
            const POSITION here = pos;
            const MLine* e = strip.GetNext(pos);
            edges.push_back({e->P->m_x, e->P->m_y, e->Q->m_x, e->Q->m_y});
            positions.push_back(here);
            items.push_back(e);
            starts.push_back(e->P);
            ends.push_back(e->Q);
        }
    }
    if (static_cast<INT_PTR>(edges.size()) < kMinIndexedEdges)
        return false;
    MakeBands();
    return true;
}

void MLineStrip::LocateIndex::MakeBands()
{
    xMax = -zUndefined;
    yMin = zUndefined;
    yMax = -zUndefined;
    for (const Edge& e : edges) {
        xMax = std::max({xMax, e.ax, e.bx});
        yMin = std::min({yMin, e.ay, e.by});
        yMax = std::max({yMax, e.ay, e.by});
    }
    const INT_PTR nEdges = static_cast<INT_PTR>(edges.size());
    const double dHeight = std::max(yMax - yMin, kBandMargin);
    // As many bands as edges, fewer while long edges would be listed in too many of them.
    for (nBands = nEdges;; nBands = std::max<INT_PTR>(nBands / 4, 1)) {
        dBandHeight = dHeight / static_cast<double>(nBands);
        INT_PTR nEntries = 0;
        for (const Edge& e : edges)
            nEntries += BandOf(std::max(e.ay, e.by) + kBandMargin) - BandOf(std::min(e.ay, e.by) - kBandMargin) + 1;
        if (nBands == 1 || nEntries <= kMaxEntriesPerEdge * nEdges)
            break;
    }
    bandStart.assign(static_cast<std::size_t>(nBands) + 1, 0);
    for (const Edge& e : edges) {
        const INT_PTR hi = BandOf(std::max(e.ay, e.by) + kBandMargin);
        for (INT_PTR b = BandOf(std::min(e.ay, e.by) - kBandMargin); b <= hi; ++b)
            ++bandStart[static_cast<std::size_t>(b) + 1];
    }
    for (std::size_t b = 1; b < bandStart.size(); ++b)
        bandStart[b] += bandStart[b - 1];
    bandEdges.resize(bandStart.back());
    std::vector<std::uint32_t> fill(bandStart.begin(), bandStart.end() - 1);
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const Edge& e = edges[i];
        const INT_PTR hi = BandOf(std::max(e.ay, e.by) + kBandMargin);
        for (INT_PTR b = BandOf(std::min(e.ay, e.by) - kBandMargin); b <= hi; ++b)
            bandEdges[fill[static_cast<std::size_t>(b)]++] = static_cast<std::uint32_t>(i);
    }
}

bool MLineStrip::LocateIndex::Holds(const MLineStrip& strip) const
{
    if (bPoints != (strip.m_eClosed != eTriUndef))
        return false;
    std::size_t i = 0;
    if (bPoints) {
        if (strip.m_eClosed != eTriTrue || strip.m_connectors.GetCount() != static_cast<INT_PTR>(edges.size()))
            return false;
        for (POSITION pos = strip.m_connectors.GetHeadPosition(); pos; ++i) {
            const POSITION here = pos;
            const Point2D* c = strip.m_connectors.GetNext(pos);
            if (here != positions[i] || c != items[i] || c->m_x != edges[i].bx || c->m_y != edges[i].by)
                return false;
        }
        // The elements decide only whether the polygon stands for the strip: while none is curved.
        for (POSITION pos = strip.GetHeadPosition(); pos;)
            if (!strip.GetNext(pos)->IsStraight())
                return false;
        return true;
    }
    if (strip.GetCount() != static_cast<INT_PTR>(edges.size()))
        return false;
    for (POSITION pos = strip.GetHeadPosition(); pos; ++i) {
        const POSITION here = pos;
        const MLine* e = strip.GetNext(pos);
        const Edge& g = edges[i];
        if (here != positions[i] || e != items[i] || e->P != starts[i] || e->Q != ends[i] || e->P->m_x != g.ax ||
            e->P->m_y != g.ay || e->Q->m_x != g.bx || e->Q->m_y != g.by || !e->IsStraight())
            return false;
    }
    return !strip.m_connectors.IsEmpty() && strip.IsClosed();
}

MLineStrip::ELocn MLineStrip::LocateIndex::Locate(const Point2D& pt, double dTol, POSITION* pPos,
                                                   POSITION posLast) const
{
    const auto outside = [&]() {
        if (bPoints && pPos)
            *pPos = posLast;
        return eLocnOutside;
    };
    if (pt.m_y < yMin - kBandMargin || pt.m_y > yMax + kBandMargin || pt.m_x > xMax + kBandMargin)
        return outside();
    const INT_PTR b = BandOf(pt.m_y);
    const std::uint32_t* first = bandEdges.data() + bandStart[static_cast<std::size_t>(b)];
    const std::uint32_t* last = bandEdges.data() + bandStart[static_cast<std::size_t>(b) + 1];
    if (bPoints) {
        // The vertices before the edges, as the walk takes them: each is the end of an edge of its band.
        for (const std::uint32_t* k = first; k != last; ++k) {
            const Edge& e = edges[*k];
            if (std::fabs(pt.m_x - e.bx) < dTol && std::fabs(pt.m_y - e.by) < dTol &&
                pt.Dist(static_cast<const Point2D*>(items[*k])) < dTol) {
                if (pPos)
                    *pPos = positions[*k];
                return eLocnAtPoint;
            }
        }
    }
    int nWinding = 0;
    for (const std::uint32_t* k = first; k != last; ++k) {
        const Edge& e = edges[*k];
        const StripEdge::EdgeResult r = StripEdge::StraightEdge(e.ax, e.ay, e.bx, e.by, pt, kLocateTol);
        if (r.bOn) {
            if (pPos)
                *pPos = positions[*k];
            // A vertex is a point of the strip, whichever edge found it.
            const bool bAtEnd = pt.Is(e.ax, e.ay, kLocateTol) || pt.Is(e.bx, e.by, kLocateTol);
            return bAtEnd ? eLocnAtPoint : eLocnOnElement;
        }
        nWinding += r.nCrossing;
    }
    if (nWinding == 0)
        return outside();
    if (bPoints && pPos)
        *pPos = posLast;
    return eLocnInside;
}

}  // namespace ZQ
