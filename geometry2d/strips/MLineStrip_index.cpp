// The point-location index of a closed polyline: the edges sorted into horizontal bands, so that a point is
// measured against the few edges whose height reaches its own. The answers are those of the walk over the whole
// strip (MLineStrip_locate.cpp): a band holds its edges in chain order, and an edge outside the band of a point
// neither holds the point within the tolerance nor crosses the ray from it. An arc's height is its bulge's, and
// its lens lies within it. Within a LocateBatch the index also lists the elements by band for the near test.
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
// With arcs, the bands are widened by this many times the rounding at the strip's magnitude as well: an arc takes
// a point within that rounding of its chord (MArc::IsInChordBiangle).
constexpr double kArcBandRoundings = 1e3;
// A straight element's distance to a point, as DistSegm computes it, errs by less than this fraction of the
// coordinates' magnitudes (by some 1e-15 of them): the near test skips an element only beyond its box widened by
// that much as well.
constexpr double kNearBoxSlack = 1e-9;

// Items (edges or elements) sorted into horizontal bands by their extent in y, each band holding its items in
// order.
struct Bands {
    double yMin = 0.0;
    double dHeight = 1.0;
    INT_PTR nBands = 0;
    std::vector<std::uint32_t> start;  // nBands + 1 offsets into items
    std::vector<std::uint32_t> items;  // item indices, ascending within a band

    INT_PTR Of(double y) const
    {
        const double t = (y - yMin) / dHeight;
        if (!(t > 0.0))
            return 0;
        return std::min(static_cast<INT_PTR>(t), nBands - 1);
    }
    // The items of the band of y.
    const std::uint32_t* First(double y) const { return items.data() + start[static_cast<std::size_t>(Of(y))]; }
    const std::uint32_t* Last(double y) const { return items.data() + start[static_cast<std::size_t>(Of(y)) + 1]; }

    // spans: each item's [low, high] in y, widened by dMargin; yLow and yHigh bound them all.
    void Make(const std::vector<std::pair<double, double>>& spans, double dMargin, double yLow, double yHigh)
    {
        yMin = yLow;
        const INT_PTR nItems = static_cast<INT_PTR>(spans.size());
        const double dRange = std::max(yHigh - yLow, dMargin);
        // As many bands as items, fewer while long items would be listed in too many of them.
        for (nBands = std::max<INT_PTR>(nItems, 1);; nBands = std::max<INT_PTR>(nBands / 4, 1)) {
            dHeight = dRange / static_cast<double>(nBands);
            INT_PTR nEntries = 0;
            for (const auto& [lo, hi] : spans)
                nEntries += Of(hi + dMargin) - Of(lo - dMargin) + 1;
            if (nBands == 1 || nEntries <= kMaxEntriesPerEdge * nItems)
                break;
        }
        start.assign(static_cast<std::size_t>(nBands) + 1, 0);
        for (const auto& [lo, hi] : spans) {
            const INT_PTR last = Of(hi + dMargin);
            for (INT_PTR b = Of(lo - dMargin); b <= last; ++b)
                ++start[static_cast<std::size_t>(b) + 1];
        }
        for (std::size_t b = 1; b < start.size(); ++b)
            start[b] += start[b - 1];
        items.resize(start.back());
        std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const INT_PTR last = Of(spans[i].second + dMargin);
            for (INT_PTR b = Of(spans[i].first - dMargin); b <= last; ++b)
                items[fill[static_cast<std::size_t>(b)]++] = static_cast<std::uint32_t>(i);
        }
    }
};

// An element's extent in y, and its largest x: an arc's bulge counts.
struct Extent {
    double yLow, yHigh, xHigh;
};
Extent ExtentOf(const MLine& e)
{
    if (e.IsStraight())
        return {std::min(e.P->m_y, e.Q->m_y), std::max(e.P->m_y, e.Q->m_y), std::max(e.P->m_x, e.Q->m_x)};
    return {std::min({e.GetMinVal(1, nullptr), e.P->m_y, e.Q->m_y}),
            std::max({e.GetMaxVal(1, nullptr), e.P->m_y, e.Q->m_y}),
            std::max({e.GetMaxVal(0, nullptr), e.P->m_x, e.Q->m_x})};
}

// Where a point must lie for DistSegm to find it within a rounding of an element: the element's near box widened
// by that rounding and by kNearBoxSlack of the point's magnitude.
struct NearBox {
    double xmin, ymin, xmax, ymax;
};
NearBox NearBoxOf(const MLine& e)
{
    const double ax = e.P->m_x, ay = e.P->m_y, bx = e.Q->m_x, by = e.Q->m_y;
    // An arc, or an end that is not a finite number, is measured wherever the point lies.
    if (!e.IsStraight() || !(std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by)))
        return {-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};
    const double dWiden =
        zTolerance + kNearBoxSlack * (1.0 + std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by)}));
    return {std::min(ax, bx) - dWiden, std::min(ay, by) - dWiden, std::max(ax, bx) + dWiden,
            std::max(ay, by) + dWiden};
}

}  // namespace

struct MLineStrip::LocateIndex {
    struct Edge {
        double ax, ay, bx, by;
    };

    // Built from the polygon through the connectors (bPoints) or from the elements.
    bool bPoints = false;
    // False when the strip cannot be indexed (an open strip, outside a batch a curved element); the key then only
    // saves asking again.
    bool bUsable = false;
    // Whether the last query was answered here.
    bool bAnswered = false;
    // Whether an edge is a curved arc: such an index serves a batch only.
    bool bCurved = false;
    LocateKey key;

    std::vector<Edge> edges;
    std::vector<const MArc*> arcs;    // per edge: the arc of a curved element, else null
    std::vector<POSITION> positions;  // of the element, or of the edge's end connector
    // What the edges were taken from: the element and its ends, or the connectors at both ends.
    std::vector<const void*> items;
    std::vector<const Point2D*> starts;
    std::vector<const Point2D*> ends;

    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
    // The bands' widening: every edge within a tolerance up to it of a point lies in the point's band.
    double dMargin = kBandMargin;
    Bands bands;
    // The elements by band, for the near test, made within a batch.
    std::vector<const MLine*> elements;
    // Each element's box: a straight one's ends, widened by DistSegm's reach beyond them (its feet up to
    // zTolerance past an end) and by the slack of its rounding at the ends' magnitude; an arc's, everywhere.
    std::vector<NearBox> elementBoxes;
    Bands elementBands;
    bool bElementBands = false;

    bool Build(const MLineStrip& strip, bool bBatch);
    // Whether the strip still holds what the index was built from.
    bool Holds(const MLineStrip& strip) const;
    // posLast: the last connector, which the polygon's answers off its boundary name.
    ELocn Locate(const Point2D& pt, double dTol, POSITION* pPos, POSITION posLast) const;
    // Whether an element lies within dRounding of the point (dRounding up to dMargin).
    bool IsNear(const Point2D& pt, double dRounding) const;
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

std::uint64_t MLineStrip::LocateKey::Digest() const
{
    std::uint64_t h = MixKey(static_cast<std::uint64_t>(nElements), static_cast<std::uint64_t>(nConnectors));
    h = MixKey(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(eClosed)));
    for (const void* p : aEnds)
        h = MixKey(h, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
    return MixKey(h, static_cast<std::uint64_t>(nStamp));
}

MLineStrip::LocateBatch::LocateBatch(MLineStrip& strip) : m_strip(strip), m_batch(strip.m_bLocateBatch, true)
{
    // What an index was built from before may have changed since: the batch's index is built anew.
    strip.m_pLocate.reset();
}

MLineStrip::LocateBatch::~LocateBatch() { m_strip.m_pLocate.reset(); }

bool MLineStrip::LocateIndexed(const Point2D& pt, double dTol, POSITION* pPos, ELocn& eLocn)
{
    // Within a batch the index stands as built, and the key is read only to build it.
    if (m_bLocateBatch) {
        if (!m_pLocate) {
            const LocateKey key = GetLocateKey();
            m_pLocate.reset(new LocateIndex);
            m_pLocate->bUsable = m_pLocate->Build(*this, true);
            m_pLocate->key = key;
        }
    } else {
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
            const std::uint64_t nDigest = key.Digest();
            const bool bAskedUnchanged = !ZQ_LEGACY && m_nLocateSeen == nDigest;
            m_nLocateSeen = nDigest;
            if (!bAskedUnchanged)
                return false;
            m_pLocate.reset(new LocateIndex);
            m_pLocate->bUsable = m_pLocate->Build(*this, false);
            m_pLocate->key = key;
        }
    }
    m_pLocate->bAnswered = m_pLocate->bUsable && !(m_pLocate->bPoints && dTol > m_pLocate->dMargin);
    if (!m_pLocate->bAnswered)
        return false;
    eLocn = m_pLocate->Locate(pt, dTol, pPos, m_connectors.GetTailPosition());
    return true;
}

bool MLineStrip::NearIndexed(const Point2D& pt, double dRounding, bool& bNear)
{
    if (!m_bLocateBatch)
        return false;
    if (!m_pLocate) {
        m_pLocate.reset(new LocateIndex);
        m_pLocate->bUsable = m_pLocate->Build(*this, true);
        m_pLocate->key = GetLocateKey();
    }
    if (!m_pLocate->bElementBands || !(dRounding <= m_pLocate->dMargin))
        return false;
    bNear = m_pLocate->IsNear(pt, dRounding);
    return true;
}

bool MLineStrip::LocateIndex::Build(const MLineStrip& strip, bool bBatch)
{
    bool bAnyCurved = false;
    for (POSITION pos = strip.GetHeadPosition(); pos && !bAnyCurved;)
        bAnyCurved = !strip.GetNext(pos)->IsStraight();
    if (bAnyCurved && !bBatch)
        return false;
    bCurved = bAnyCurved;
    xMax = -zUndefined;
    yMin = zUndefined;
    yMax = -zUndefined;
    double dMagnitude = 0.0;
    std::vector<std::pair<double, double>> spans;
    const auto extend = [&](const Extent& x) {
        xMax = std::max(xMax, x.xHigh);
        yMin = std::min(yMin, x.yLow);
        yMax = std::max(yMax, x.yHigh);
        dMagnitude = std::max({dMagnitude, std::fabs(x.yLow), std::fabs(x.yHigh), std::fabs(x.xHigh)});
        spans.emplace_back(x.yLow, x.yHigh);
    };
    // A strip whose closed state is decided and that has no curved element is located as the polygon through its
    // connectors.
    bPoints = strip.m_eClosed != eTriUndef && !bAnyCurved;
    if (bPoints) {
        if (strip.m_eClosed != eTriTrue || strip.m_connectors.IsEmpty())
            return false;
        const Point2D* prev = strip.m_connectors.GetTail();
        for (POSITION pos = strip.m_connectors.GetHeadPosition(); pos;) {
            const POSITION here = pos;
            const Point2D* c = strip.m_connectors.GetNext(pos);
            edges.push_back({prev->m_x, prev->m_y, c->m_x, c->m_y});
            arcs.push_back(nullptr);
            positions.push_back(here);
            items.push_back(c);
            extend({std::min(prev->m_y, c->m_y), std::max(prev->m_y, c->m_y), std::max(prev->m_x, c->m_x)});
            prev = c;
        }
    } else {
        if (strip.m_connectors.IsEmpty() || strip.IsEmpty() || !strip.IsClosed())
            return false;
        for (POSITION pos = strip.GetHeadPosition(); pos;) {
            const POSITION here = pos;
            const MLine* e = strip.GetNext(pos);
            const MArc* pArc = e->IsStraight() ? nullptr : static_cast<const MArc*>(e);
            // An arc without its circle is walked.
            if (pArc && !const_cast<MArc*>(pArc)->InitSafe(true))
                return false;
            edges.push_back({e->P->m_x, e->P->m_y, e->Q->m_x, e->Q->m_y});
            arcs.push_back(pArc);
            positions.push_back(here);
            items.push_back(e);
            starts.push_back(e->P);
            ends.push_back(e->Q);
            extend(ExtentOf(*e));
        }
    }
    if (static_cast<INT_PTR>(edges.size()) < kMinIndexedEdges || !std::isfinite(xMax) || !std::isfinite(yMin) ||
        !std::isfinite(yMax))
        return false;
    if (bBatch)
        dMargin = std::max(kBandMargin, kArcBandRoundings * MLine::GetCrossingTolerance(dMagnitude));
    bands.Make(spans, dMargin, yMin, yMax);
    if (bBatch) {
        // The near test asks the elements, which a polygon's edges only stand for.
        std::vector<std::pair<double, double>> elementSpans;
        double low = yMin;
        double high = yMax;
        for (POSITION pos = strip.GetHeadPosition(); pos;) {
            const MLine* e = strip.GetNext(pos);
            const Extent x = ExtentOf(*e);
            if (!std::isfinite(x.yLow) || !std::isfinite(x.yHigh))
                return true;
            elements.push_back(e);
            elementBoxes.push_back(NearBoxOf(*e));
            elementSpans.emplace_back(x.yLow, x.yHigh);
            low = std::min(low, x.yLow);
            high = std::max(high, x.yHigh);
        }
        elementBands.Make(elementSpans, dMargin, low, high);
        bElementBands = true;
    }
    return true;
}

bool MLineStrip::LocateIndex::Holds(const MLineStrip& strip) const
{
    // An index with arcs serves its batch alone.
    if (bCurved || bPoints != (strip.m_eClosed != eTriUndef))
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
    if (pt.m_y < yMin - dMargin || pt.m_y > yMax + dMargin || pt.m_x > xMax + dMargin)
        return outside();
    const std::uint32_t* first = bands.First(pt.m_y);
    const std::uint32_t* last = bands.Last(pt.m_y);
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
        const StripEdge::EdgeResult r = arcs[*k] ? StripEdge::ArcEdge(*arcs[*k], pt)
                                                 : StripEdge::StraightEdge(e.ax, e.ay, e.bx, e.by, pt, kLocateTol);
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

bool MLineStrip::LocateIndex::IsNear(const Point2D& pt, double dRounding) const
{
    if (pt.m_y < elementBands.yMin - dMargin ||
        pt.m_y > elementBands.yMin + elementBands.dHeight * static_cast<double>(elementBands.nBands) + dMargin)
        return false;
    // A point farther than the rounding from an element's box is not within it of the element: most elements
    // of a point's band are told so without measuring.
    const double dReach = dRounding + kNearBoxSlack * (std::fabs(pt.m_x) + std::fabs(pt.m_y));
    const std::uint32_t* last = elementBands.Last(pt.m_y);
    for (const std::uint32_t* k = elementBands.First(pt.m_y); k != last; ++k) {
        const NearBox& b = elementBoxes[*k];
        if (pt.m_x < b.xmin - dReach || pt.m_x > b.xmax + dReach || pt.m_y < b.ymin - dReach || pt.m_y > b.ymax + dReach)
            continue;
        if (!elements[*k]->IsZeroLength() && elements[*k]->DistSegm(pt, nullptr) < dRounding)
            return true;
    }
    return false;
}

}  // namespace ZQ
