/*
 * Turns the scene's items into dimension rows around a 2D drawing: sides 0 and 2 list x below and
 * above it, 1 and 3 list y on its right and left. Layout drives the work: it empties the rows,
 * collects tick values through TickRowBuilder, applies an alignment or a break of a too long x
 * dimension, fits the window, places the rows and at last merges ticks that lie too close. The
 * steps share m_aSides and the two break ranges, so they depend on that order. Where a row holds
 * saved values, its labels take their lengths from them and not from the ticks.
 */
#include "control/view2d/Rulers.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <unordered_set>
#include <utility>

#include "control/view2d/Derived2DViewCtxt.h"
#include "control/view2d/NetworkArcs.h"
#include "control/view2d/ViewSettings2D.h"
#include "geometry2d/base/QVPtrList.h"
#include "geometry2d/networks/PointList.h"
#include "geometry2d/scene/Model2D.h"
#include "geometry2d/scene/RC2D.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "geometry2d/scene/SceneItemCircle.h"
#include "platform/win/ScopedValue.h"

namespace ZQ {

using namespace view2d;

// --- TickRow ---

namespace {

// Keeps the values whose index passes, in their order: one pass, where erasing one by one moved the tail each time.
template <class Keep>
void KeepWhere(std::vector<double>& values, Keep keep)
{
    // w never passes k, so a value is overwritten only after it has been read; keep is asked with
    // the old index, not the new one.
    std::size_t w = 0;
    for (std::size_t k = 0; k < values.size(); ++k)
        if (keep(k))
            values[w++] = values[k];
    values.resize(w);
}

}  // namespace

// Saved values win over ticks, so a row whose ticks have been shifted still reports its saved
// lengths. A saved row that is too short gives false; without saved values the caller must make
// sure that tick i + 1 exists, as LabelWidth and LongestLabel do by testing Count first.
bool TickRow::GetLabelLength(int i, double& dLength) const
{
    if (!m_aSaved.empty()) {
        if (i + 1 >= static_cast<int>(m_aSaved.size()))
            return false;
        dLength = m_aSaved[i + 1] - m_aSaved[i];
        return true;
    }
    dLength = m_aTicks[i + 1] - m_aTicks[i];
    return true;
}

bool TickRow::GetSavedSpan(RangeR1& span) const
{
    if (m_aSaved.size() < 2)
        return false;
    span.Set(m_aSaved.front(), m_aSaved.back());
    return true;
}

// The side number and the text offset are left alone; CopyFrom copies those itself.
void TickRow::CopyTicks(const TickRow& other)
{
    m_aTicks = other.m_aTicks;
    m_aSaved = other.m_aSaved;
    m_dTickHalfLength = other.m_dTickHalfLength;
    m_dInsetBase = other.m_dInsetBase;
    m_dEdge = other.m_dEdge;
    m_dOffset = other.m_dOffset;
}

// The first and the last tick stay: they span the drawing, and the overall dimension is theirs. A short last
// interval loses the tick before the end, which then stands alone as the last interval again. The walk compares
// a tick only with ticks it has not reached yet, which are still where they were: so it marks in one pass and
// compacts in another, where erasing tick by tick moved the row's tail once per removal.
bool TickRow::MergeClose(double dMinDist)
{
    const std::ptrdiff_t n = std::ssize(m_aTicks);
    if (n < 3)
        return false;
    std::vector<bool> keep(static_cast<std::size_t>(n), true);
    const std::vector<double>& t = m_aTicks;
    // "Not at least" rather than "below", so that a NaN distance merges as it always did.
    std::ptrdiff_t i = n - 2;
    // Ticks 0, 5, 9.5, 10 with a distance of 1: 9.5 goes, 5 stays and ends this loop. The next
    // loop starts at that same tick, which has not yet been compared with its left neighbour.
    for (; i >= 1 && !(t[n - 1] - t[i] >= dMinDist); --i)
        keep[i] = false;
    // A tick is compared with its left neighbour even if that one goes too, so a run of close
    // ticks shrinks to its lowest: 0, 0.5, 1, 1.5, 10 with a distance of 1 becomes 0, 10.
    for (; i >= 1; --i)
        if (!(t[i] - t[i - 1] >= dMinDist))
            keep[i] = false;
    if (std::find(keep.begin(), keep.end(), false) == keep.end())
        return false;
    // Ticks and saved values pair up by index, so both rows are compacted with the same marks;
    // otherwise the labels would show the lengths of other intervals.
    KeepWhere(m_aTicks, [&keep](std::size_t k) { return keep[k]; });
    // Saved values past the ticks' count keep their places.
    KeepWhere(m_aSaved, [&keep](std::size_t k) { return k >= keep.size() || keep[k]; });
    return true;
}

// --- TickRowBuilder ---

TickRowBuilder::TickRowBuilder(const std::vector<double>& ticks) : m_ticks(ticks.begin(), ticks.end()) {}

// A NaN has no place in an ordered row: it is left out, where inserting it put it at the front and left the row
// out of order for every bisection after it.
void TickRowBuilder::Insert(double v)
{
    if (std::isnan(v))
        return;
    // The row is sorted, so the nearest values are the first one at or above v and the one before
    // it, and no others need a look. The value already there stays, so the order of insertion
    // decides which of two nearly equal coordinates becomes the tick.
    const auto it = m_ticks.lower_bound(v);
    if (it != m_ticks.end() && std::fabs(*it - v) <= TickRow::kTolerance)
        return;
    if (it != m_ticks.begin() && std::fabs(*std::prev(it) - v) <= TickRow::kTolerance)
        return;
    m_ticks.insert(it, v);
}

// For an empty row every value is outside, so an extreme can start it. A value within the
// tolerance of an end counts as inside, since Insert would drop it anyway.
bool TickRowBuilder::IsOutside(double v) const
{
    return m_ticks.empty() || v < *m_ticks.begin() - TickRow::kTolerance ||
           v > *m_ticks.rbegin() + TickRow::kTolerance;
}

std::vector<double> TickRowBuilder::Finish()
{
    std::vector<double> ticks(m_ticks.begin(), m_ticks.end());
    m_ticks.clear();
    return ticks;
}

// --- Rulers ---

Rulers::Rulers() : m_strFaceName(kDefaultFace)
{
    // Sides 0 and 1 start enabled; 2 and 3 wait for SetAllSides.
    for (int n = 0; n < kSideCount; ++n) {
        m_aSides[n].m_chain.m_nSide = m_aSides[n].m_overall.m_nSide = static_cast<BYTE>(n);
        m_aSides[n].m_bEnabled = n < 2;
    }
}

// The ticks stay as they are. Clearing m_bFitted lets FitWindow run again, and with empty break
// ranges both coordinate conversions return their input.
void Rulers::Invalidate()
{
    m_bFitted = false;
    m_breakReal.SetEmpty();
    m_breakDisplay.SetEmpty();
}

void Rulers::SetAllSides(bool bOn)
{
    m_bAllSides = bOn;
    m_aSides[2].m_bEnabled = m_aSides[3].m_bEnabled = bOn;
}

void Rulers::SetTickSizeFactor(double f)
{
    m_dTickSizeFactor = f;
    if (std::fabs(f) >= kMinFactorChange)
        m_bFitted = false;
}

void Rulers::SetRulersDistFactor(double f)
{
    m_dRulersDistFactor = f;
    if (std::fabs(f) >= kMinFactorChange)
        m_bFitted = false;
}

void Rulers::SetBreakParam(double x)
{
    x = RangeR1::ToRange(0.0, 1.0, x);
    // A linear blend: 0 gives kBreakThresholdBase, 1 adds the whole kBreakThresholdSpan and 0.5
    // half of it. Layout breaks x only when the proportions of drawing and viewport differ by at
    // least this factor.
    m_dBreakThreshold = kBreakThresholdBase * (1 - x) + (kBreakThresholdBase + kBreakThresholdSpan) * x;
}

void Rulers::SetBreakEnabled(bool bOn)
{
    m_bBreakEnabled = bOn;
    Invalidate();
}

// Falls back on the chain because CollectTicks asks for spans before CompleteSide has filled the
// overall rows. When false is returned, span keeps what it held, so callers start from a fresh
// range or test the result.
bool Rulers::GetSpan(int nSide, RangeR1& span) const
{
    const RulerSide& side = m_aSides[nSide];
    if (side.m_overall.Count() > 1) {
        span.Set(side.m_overall.m_aTicks.front(), side.m_overall.m_aTicks.back());
        return true;
    }
    if (side.m_chain.Count() < 2)
        return false;
    span.Set(side.m_chain.m_aTicks.front(), side.m_chain.m_aTicks.back());
    return true;
}

// Below the break x is unchanged, inside it is mapped from one range to the other, and past it is
// shifted by the difference of the upper ends. With a real 10 to 90 shown as 10 to 20, a displayed
// 25 is a real 25 - 20 + 90 = 95. The pieces join only if both ranges share their lower end.
double Rulers::DisplayedToReal(double x) const
{
    if (m_breakReal.IsEmpty() || x < m_breakDisplay.GetMin())
        return x;
    if (x <= m_breakDisplay.GetMax())
        return m_breakDisplay.Map(x, m_breakReal);
    return x - m_breakDisplay.GetMax() + m_breakReal.GetMax();
}

// The inverse of DisplayedToReal: with the same ranges a real 95 comes back as 95 - 90 + 20 = 25.
double Rulers::RealToDisplayed(double x) const
{
    if (m_breakReal.IsEmpty() || x < m_breakReal.GetMin())
        return x;
    if (x <= m_breakReal.GetMax())
        return m_breakReal.Map(x, m_breakDisplay);
    return x - m_breakReal.GetMax() + m_breakDisplay.GetMax();
}

void Rulers::RealToDisplayed(RangeR1& range) const
{
    if (m_breakDisplay.IsEmpty())
        return;
    range.Set(RealToDisplayed(range.GetMin()), RealToDisplayed(range.GetMax()));
}

// Gives real coordinates: side 0's ticks are displayed values and are turned back where there is a
// break, while y is taken as it is. An axis without a span keeps what the caller's box held.
void Rulers::GetDrawingBounds(RangeR12D& box) const
{
    RangeR1 x, y;
    if (GetSpan(0, x)) {
        if (!m_breakDisplay.IsEmpty())
            x.Set(DisplayedToReal(x.GetMin()), DisplayedToReal(x.GetMax()));
        box.SetRange(0, x);
    }
    if (GetSpan(1, y))
        box.SetRange(1, y);
}

// Copies member by member, so a new setting has to be added here too. m_bFitted, m_dTickSize and
// each side's m_dMinTickDist are left out and stay the target's own; a target already marked as
// fitted therefore stays so.
void Rulers::CopyFrom(const Rulers& other)
{
    for (int n = 0; n < kSideCount; ++n) {
        RulerSide& side = m_aSides[n];
        const RulerSide& src = other.m_aSides[n];
        for (auto [pRow, pSrc] : {std::pair{&side.m_chain, &src.m_chain}, std::pair{&side.m_overall, &src.m_overall}}) {
            pRow->CopyTicks(*pSrc);
            pRow->m_nSide = pSrc->m_nSide;
            pRow->m_nTextOffset = pSrc->m_nTextOffset;
        }
        side.m_dLabelExtent = src.m_dLabelExtent;
        side.m_bEnabled = src.m_bEnabled;
    }
    m_breakReal = other.m_breakReal;
    m_breakDisplay = other.m_breakDisplay;
    std::copy_n(other.m_rgbBreakLine, 3, m_rgbBreakLine);
    std::copy_n(other.m_rgbRulerLine, 3, m_rgbRulerLine);
    std::copy_n(other.m_rgbRulerText, 3, m_rgbRulerText);
    m_nFontSize = other.m_nFontSize;
    m_strFaceName = other.m_strFaceName;
    m_bBreakEnabled = other.m_bBreakEnabled;
    m_nDimLineWidth = other.m_nDimLineWidth;
    m_nTickLineWidth = other.m_nTickLineWidth;
    m_dBreakThreshold = other.m_dBreakThreshold;
    m_dTickSizeFactor = other.m_dTickSizeFactor;
    m_dRulersDistFactor = other.m_dRulersDistFactor;
    m_nBreakLineWidth = other.m_nBreakLineWidth;
    m_nBreakLineStyle = other.m_nBreakLineStyle;
    m_nShortfall = other.m_nShortfall;
    m_bAllSides = other.m_bAllSides;
    m_nDimLineStyle = other.m_nDimLineStyle;
}

// Takes over ticks, row placement and break ranges; colours, fonts, factors and the choice of
// enabled sides stay this object's own.
void Rulers::CopyTicksFrom(const Rulers& other)
{
    for (int n = 0; n < kSideCount; ++n) {
        m_aSides[n].m_chain.CopyTicks(other.m_aSides[n].m_chain);
        m_aSides[n].m_overall.CopyTicks(other.m_aSides[n].m_overall);
    }
    m_breakReal = other.m_breakReal;
    m_breakDisplay = other.m_breakDisplay;
}

// --- Collecting ticks ---

void Rulers::EmptyRows(bool bSaved)
{
    // CollectTicks passes false because Layout runs it a second time after a break, and saved
    // values present by then must survive for the labels. Layout itself passes true to start from
    // nothing.
    for (RulerSide& side : m_aSides)
        for (TickRow* pRow : {&side.m_chain, &side.m_overall}) {
            pRow->m_aTicks.clear();
            if (bSaved)
                pRow->m_aSaved.clear();
        }
}

void Rulers::CollectItem(SceneItem2D* pItem, ChainBuilders& chains, view2d::ArcExtremes& arcs)
{
    switch (pItem->GetType()) {
    case SceneItem2D::eTypeNetwork:
        if (auto* pNetwork = dynamic_cast<SceneItem2DNetwork*>(pItem)) {
            NetworkMLine* pNet = pNetwork->GetDrawnNetwork();
            arcs.Include(*pNet);
            if (m_bAllSides) {
                CollectVisibleSides(*pNet, chains);
                // Leaves the switch, not the method, so the sub-items below are still collected.
                break;
            }
            for (POSITION pos = pNet->m_points.GetHeadPosition(); pos;) {
                const Point2D* p = pNet->GetNextPoint(pos);
                if (m_bSkipPrimary && p->IsPrimary())
                    continue;
                chains[0].Insert(p->Get(0));
                chains[1].Insert(p->Get(1));
            }
        }
        break;
    case SceneItem2D::eTypeCircle:
        if (auto* pCircle = dynamic_cast<SceneItemCircle*>(pItem)) {
            // A circle contributes its centre to the two base rows, not its extent.
            chains[0].Insert(pCircle->GetLocation().m_x);
            chains[1].Insert(pCircle->GetLocation().m_y);
        }
        break;
    default:
        break;
    }
    for (int i = 0; i < pItem->GetSubItemCount(); ++i)
        CollectItem(pItem->GetSubItem(i), chains, arcs);
}

// The drawing reaches as far as its arcs do: where they bulge past every point along an axis, their extreme
// coordinates end the rows of that axis (and with them the overall dimension and the fit), as the bounds end them
// where primary points are skipped.
void Rulers::IncludeArcExtremes(const view2d::ArcExtremes& arcs, ChainBuilders& chains) const
{
    // Sides nAxis and nAxis + 2 list the same coordinate: 0 and 2 take x, 1 and 3 take y. An
    // extreme that no arc reached is still infinite, and the isfinite test keeps it out of the
    // rows.
    for (int nAxis = 0; nAxis < 2; ++nAxis)
        for (const int nSide : {nAxis, nAxis + 2})
            for (const double v : {arcs.dMin[nAxis], arcs.dMax[nAxis]})
                if (m_aSides[nSide].m_bEnabled && std::isfinite(v) && chains[nSide].IsOutside(v))
                    chains[nSide].Insert(v);
}

// Each point goes to the side from which the network's own lines do not hide it: seen from below to side 0
// (x) or side 3 (y), from above to side 2 (x) or side 1 (y). The points hidden from both sides are looked at
// again against the sub-network they span, pass after pass, until every point found a side or a pass finds
// none.
void Rulers::CollectVisibleSides(NetworkMLine& net, ChainBuilders& chains)
{
    // Axis 1 sorts the x values into sides 0 and 2, axis 0 the y values into sides 3 and 1; each
    // starts again from all the points.
    for (const BYTE nAxis : {BYTE{1}, BYTE{0}}) {
        // Along axis 1 the lines of sight run along y, so positions compare over x.
        const bool bAlongX = nAxis == 1;
        const int nBelow = nAxis == 1 ? 0 : 3, nAbove = nAxis == 1 ? 2 : 1;
        const int nCoord = nAxis == 1 ? 0 : 1;
        PointList remaining;
        for (POSITION pos = net.m_points.GetHeadPosition(); pos;) {
            Point2D* p = net.GetNextPoint(pos);
            if (!(m_bSkipPrimary && p->IsPrimary()))
                remaining.AddTail(p);
        }
        NetworkMLine subnet;
        const NetworkMLine* pLines = &net;
        while (!remaining.IsEmpty()) {
            QVPtrList<Point2D> below, above;
            pLines->SelectPointsBelow(remaining, below, true, bAlongX);
            pLines->SelectPointsBelow(remaining, above, false, bAlongX);
            // A pass that finds nothing leaves the remaining list unchanged, so without this exit
            // the loop would never end.
            if (below.IsEmpty() && above.IsEmpty())
                break;
            // A point seen from both sides goes into both rows; the set then takes it off the
            // remaining list in a single walk.
            std::unordered_set<const Point2D*> seen;
            for (POSITION pos = below.GetHeadPosition(); pos;) {
                const Point2D* p = below.GetNext(pos);
                chains[nBelow].Insert(p->Get(nCoord));
                seen.insert(p);
            }
            for (POSITION pos = above.GetHeadPosition(); pos;) {
                const Point2D* p = above.GetNext(pos);
                chains[nAbove].Insert(p->Get(nCoord));
                seen.insert(p);
            }
            for (POSITION pos = remaining.GetHeadPosition(); pos;) {
                // GetNext moves pos on before the removal, so taking out the node at the old
                // position does not disturb the walk.
                const POSITION at = pos;
                if (seen.count(remaining.GetNext(pos)))
                    remaining.RemoveAt(at);
            }
            if (remaining.IsEmpty())
                break;
            // The sub-network lays the network's own lines over it: it is emptied, never freed with them.
            subnet.RemoveAll_WQ();
            net.BuildSubnetFromPoints(remaining, subnet);
            pLines = &subnet;
        }
        subnet.RemoveAll_WQ();
        // A skipped primary point may be an end of the drawing. The bounds bring such an end back,
        // so that an enabled row still spans the whole network.
        if (m_bSkipPrimary) {
            RangeR12D bounds;
            net.GetBounds(bounds);
            for (const int nSide : {nBelow, nAbove}) {
                if (!m_aSides[nSide].m_bEnabled || bounds[nCoord].IsEmpty())
                    continue;
                for (const double v : {bounds[nCoord].GetMin(), bounds[nCoord].GetMax()})
                    if (chains[nSide].IsOutside(v))
                        chains[nSide].Insert(v);
            }
        }
    }
}

// Every value of the walk finds the first base tick within the tolerance by bisection (the base row is sorted, so
// the ticks within the tolerance of a value are one run of it), and removals are marks compacted at the end: a
// scan and an erase per value made the walk quadratic. Neither row loses its ends: the walk leaves out the
// opposite row's, passes over the base row's first tick and ends at its last.
void Rulers::RemoveSharedValues(std::vector<double>& a, std::vector<double>& b, double dTol)
{
    // Each shared value is dropped from the row that is longer at that moment, and from the base
    // row on a tie. With 0, 3, 5, 10 in both, 5 leaves b (4 against 4), then 3 leaves a (4 against
    // 3), which gives a = 0, 5, 10 and b = 0, 3, 10.
    const std::ptrdiff_t na = std::ssize(a), nb = std::ssize(b);
    std::vector<bool> keepA(static_cast<std::size_t>(na), true);
    // nextB[j] == j while base tick j is kept; a removed one leads on towards the next kept tick (nb past the
    // end), the paths shortened as they are walked.
    std::vector<std::ptrdiff_t> nextB(static_cast<std::size_t>(nb + 1));
    std::iota(nextB.begin(), nextB.end(), 0);
    const auto keptFrom = [&nextB](std::ptrdiff_t j) {
        // The first loop finds the kept tick, the second points every entry on the way straight at
        // it. Entry nb leads to itself, so the search ends there when all ticks from j on are
        // gone.
        std::ptrdiff_t k = j;
        while (nextB[k] != k)
            k = nextB[k];
        while (nextB[j] != k)
            j = std::exchange(nextB[j], k);
        return k;
    };
    std::ptrdiff_t ca = na, cb = nb;
    for (std::ptrdiff_t i = na - 2; i >= 1 && ca > 2 && cb > 2; --i) {
        const double v = a[i];
        // Finds the first base tick not more than dTol below v. This needs b in ascending order,
        // which TickRowBuilder provides.
        const auto from = std::partition_point(b.begin(), b.end(), [v, dTol](double t) { return t - v < -dTol; });
        const std::ptrdiff_t j = keptFrom(from - b.begin());
        // j == nb has to be tested first, since b[nb] does not exist. The distance is checked
        // because the tick found may lie well above v, either from the start or after its closer
        // neighbours were removed.
        if (j == nb || !(std::fabs(b[j] - v) <= dTol) || j == 0)
            continue;
        if (j == nb - 1)
            break;
        if (ca > cb) {
            keepA[i] = false;
            --ca;
        } else {
            nextB[j] = j + 1;
            --cb;
        }
    }
    KeepWhere(a, [&keepA](std::size_t k) { return keepA[k]; });
    KeepWhere(b, [&nextB](std::size_t k) { return nextB[k] == static_cast<std::ptrdiff_t>(k); });
}

// Returns false just for an enabled base side without ticks. Sides 2 and 3 get no overall row, and
// with two ticks or fewer they are left as they are.
bool Rulers::CompleteSide(int nSide)
{
    RulerSide& side = m_aSides[nSide];
    std::vector<double>& ticks = side.m_chain.m_aTicks;
    if (nSide >= 2 && ticks.size() <= 2)
        return true;
    if (ticks.empty())
        return !side.m_bEnabled;
    // A single value is doubled, so that the row has an interval, of length zero, and GetSpan
    // finds its two ticks.
    if (ticks.size() == 1)
        ticks = {ticks.front(), ticks.front()};
    if (nSide < 2)
        side.m_overall.m_aTicks = {ticks.front(), ticks.back()};
    return true;
}

bool Rulers::CollectTicks(RC2D* pRC, Model2D* pItems, bool bUpdateWindow, const Derived2DViewCtxt* pTemplate)
{
    if (!pRC || !pItems || pItems->IsEmpty())
        return false;
    EmptyRows(false);
    // Has to be set before the items are walked, as CollectItem and CollectVisibleSides read it to
    // pass over primary points.
    m_bSkipPrimary = DetectEdgeCurves(*pRC);
    ChainBuilders chains;
    view2d::ArcExtremes arcs;
    for (POSITION pos = pItems->GetHeadPosition(); pos;)
        CollectItem(pItems->GetNextItem(pos), chains, arcs);
    IncludeArcExtremes(arcs, chains);
    for (int n = 0; n < kSideCount; ++n)
        m_aSides[n].m_chain.m_aTicks = chains[n].Finish();

    RangeR12D box;
    GetDrawingBounds(box);
    // The tolerance for shared values grows with the longer side of the drawing; a result below
    // kTickTolerance or above kSharedValueDefault is replaced by that default.
    double dTol = kSharedValueRatio * std::max(box[0].IsEmpty() ? 0.0 : box[0].GetLength(),
                                               box[1].IsEmpty() ? 0.0 : box[1].GetLength());
    if (dTol < kTickTolerance || dTol > kSharedValueDefault)
        dTol = kSharedValueDefault;
    // An opposite row needs at least three ticks to take part, because its two ends are never
    // removed and it would have nothing to give up.
    for (const auto& [nOpposite, nBase] : {std::pair{2, 0}, std::pair{3, 1}})
        if (m_aSides[nOpposite].m_bEnabled && m_aSides[nOpposite].m_chain.Count() >= 3)
            RemoveSharedValues(m_aSides[nOpposite].m_chain.m_aTicks, m_aSides[nBase].m_chain.m_aTicks, dTol);

    if (!CompleteSide(0))
        return false;
    // The result is ignored on purpose of the flow: without y ticks GetSpan fails for side 1, and
    // the y range of the window is left alone.
    CompleteSide(1);

    RangeR1 x, y;
    const bool bX = GetSpan(0, x), bY = GetSpan(1, y);
    // With bUpdateWindow the window itself takes the spans; otherwise it keeps its place and only
    // the content range follows the drawing. Layout asks for the latter when it aligns
    // horizontally to a template.
    if (bUpdateWindow) {
        if (bX)
            pRC->m_rWindow.SetRange(0, x);
        if (bY)
            pRC->m_rWindow.SetRange(1, y);
        pRC->m_rContentRange = pRC->m_rWindow;
    } else {
        if (bX)
            pRC->m_rContentRange.SetRange(0, x);
        if (bY)
            pRC->m_rContentRange.SetRange(1, y);
    }
    // Set before PlaceRows, which can return early without touching the bounds and otherwise
    // widens them by the rulers.
    pRC->m_rSceneBounds = pRC->m_rContentRange;
    PlaceRows(pRC, pTemplate);
    return true;
}

// --- Layout ---

void Rulers::FinishSide(int nSide)
{
    RulerSide& side = m_aSides[nSide];
    if (!side.m_bEnabled)
        return;
    std::vector<double>& ticks = side.m_chain.m_aTicks;
    // A negative distance means none has been chosen; once computed it is kept. Outside the band
    // that uses 1, the distance is two powers of ten below the length's own: 5000 gives 10 and 0.5
    // gives 0.001. A length near zero is replaced by 1, as its logarithm would not be finite.
    if (side.m_dMinTickDist < 0) {
        double L = ticks.size() < 2 ? 0.0 : ticks.back() - ticks.front();
        if (L < kTickTolerance)
            L = 1;
        side.m_dMinTickDist = (L > kUnitTickMinLength && L < kUnitTickMaxLength)
                                  ? 1.0
                                  : std::pow(10.0, std::floor(std::log10(L)) - 2);
    }
    if (side.m_chain.MergeClose(side.m_dMinTickDist))
        CompleteSide(nSide);
}

bool Rulers::Layout(RC2D* pRC, Model2D* pItems, const Derived2DViewCtxt* pTemplate, const Derived2DViewCtxt* pSource)
{
    // m_bBusy turns away a nested call, which would empty the rows that the outer one is still
    // working on.
    if (!pRC || m_bBusy)
        return false;
    const platform::ScopedValue busy(m_bBusy, true);

    EmptyRows(true);
    m_breakReal.SetEmpty();
    m_breakDisplay.SetEmpty();
    m_nShortfall = 0;
    const bool bUpdateWindow = !pTemplate || AlignmentType(*pRC) != kAlignHorizontal;
    if (!CollectTicks(pRC, pItems, bUpdateWindow, pTemplate))
        return false;

    if (pTemplate) {
        const bool bOk = AlignmentType(*pRC) == kAlignHorizontal ? AlignHorizontal(pRC, pItems, pTemplate)
                                                                 : AlignVertical(pRC, pItems, pTemplate);
        if (!bOk)
            return false;
    } else if (m_bBreakEnabled) {
        double r1 = pRC->GetViewPortRatio();
        RangeR12D box;
        RangeR1 x, y;
        if (GetSpan(0, x))
            box.SetRange(0, x);
        if (GetSpan(1, y))
            box.SetRange(1, y);
        double r2 = box.IsEmpty() ? 0.0 : box.GetRatio();
        // Lifts a missing or tiny ratio to kRatioFloor, since both ratios are used as divisors
        // below.
        if (r1 < kMinRatio)
            r1 = kRatioFloor;
        if (r2 < kMinRatio)
            r2 = kRatioFloor;
        if (std::max(r1, r2) / std::min(r1, r2) >= m_dBreakThreshold && !x.IsEmpty() && !y.IsEmpty()) {
            // y divided by r1 is the x length that would match the viewport's proportions: y = 10
            // and r1 = 0.5 allow 20, so x = 100 has an excess of 80. A drawing too long in y gives
            // a negative excess.
            const double dExcess = x.GetLength() - y.GetLength() / r1;
            if (dExcess > kMinBreakExcess) {
                std::vector<double> extra;
                if (pSource) {
                    for (int n : {0, 2}) {
                        const TickRow& row = pSource->GetRulers().Side(n).m_chain;
                        // Prefers the saved values of the source's x rows, the ones its labels
                        // measure, and takes its ticks when fewer than two are saved.
                        const std::vector<double>& v = row.m_aSaved.size() >= 2 ? row.m_aSaved : row.m_aTicks;
                        extra.insert(extra.end(), v.begin(), v.end());
                    }
                }
                // After a break the ticks are collected anew, now with the break ranges set, and
                // the window is set to the new spans.
                if (BreakLongDimension(pRC, dExcess, pItems, pSource ? &extra : nullptr))
                    CollectTicks(pRC, pItems, true, nullptr);
            }
        }
    }
    // Fitting can change the scale, and the tick size is a pixel count turned into drawing units,
    // so the rows are placed again afterwards. Merging comes last.
    FitWindow(pRC);
    PlaceRows(pRC, pTemplate);
    for (int n = 0; n < kSideCount; ++n)
        FinishSide(n);
    return true;
}

// --- Rows ---

double Rulers::TextHeightOfZero(RC2D* pRC)
{
    try {
        const RC2D::ScopedFont font(*pRC, FontSpecs(m_strFaceName, m_nFontSize));
        double ext[2] = {-1, -1};
        pRC->GetTextExtent("0", ext);
        return ext[1];
    } catch (...) {
        return -1;
    }
}

double Rulers::LabelWidth(RC2D* pRC, const TickRow& row, int nInterval)
{
    double dLength = 0;
    if (nInterval + 1 >= row.Count() || !row.GetLabelLength(nInterval, dLength))
        return -1;
    const CString strLabel = LabelText(dLength);
    const RC2D::ScopedFont font(*pRC, FontSpecs(m_strFaceName, m_nFontSize));
    double ext[2] = {-1, -1};
    pRC->GetTextExtent(strLabel, ext);
    return ext[0];
}

// Compares character counts, which needs no font or device. The first of equally long labels wins:
// counts of 1, 4 and 4 give interval 1. A row without labels gives 0, and LabelWidth then returns
// -1.
int Rulers::LongestLabel(const TickRow& row)
{
    int nBest = 0;
    int nChars = -1;
    for (int i = 0; i + 1 < row.Count(); ++i) {
        double d = 0;
        if (!row.GetLabelLength(i, d))
            continue;
        const int n = LabelText(d).GetLength();
        if (n > nChars) {
            nChars = n;
            nBest = i;
        }
    }
    return nBest;
}

// c is the room for labels; zero or less means none. With t = 2, f = 1 and c = 10, e is 8 and e2
// is 12: side 0 gets -12 and -24, side 1 gets 8 and 8 + 15 = 23, side 3 gets -8 - 2 - 10 = -20.
// Negative offsets lead down or left of the edge.
void Rulers::PlaceSide(int nSide, double dEdge, double c)
{
    RulerSide& side = m_aSides[nSide];
    side.m_dLabelExtent = c;
    const double t = m_dTickSize, f = m_dRulersDistFactor;
    const double e = 3 * t + (f > -kTickTolerance ? t * f : t);
    const double e2 = (c > 0 && c + t > e) ? c + t : e;
    side.m_chain.m_dEdge = side.m_overall.m_dEdge = dEdge;
    switch (nSide) {
    case 0:
        side.m_chain.m_dOffset = -e2;
        side.m_overall.m_dOffset = -2 * e2;
        break;
    case 2:
        side.m_chain.m_dOffset = e2;
        break;
    case 1:
        side.m_chain.m_dOffset = e;
        side.m_overall.m_dOffset = e + ((c > 0 && 2.5 * t + c > e) ? 2.5 * t + c : e);
        break;
    default:
        side.m_chain.m_dOffset = -e - t - (c > 0 ? c : 0);
        break;
    }
}

void Rulers::PlaceRows(RC2D* pRC, const Derived2DViewCtxt* pTemplate)
{
    int nPixels = 0;
    // The template's tick length is converted to pixels in its own context and back to units in
    // this one, so ticks look equally long in both views. The size factor below is then not
    // applied again.
    if (pTemplate) {
        const RC2D& trc = pTemplate->GetRC2D();
        nPixels = trc.VDtoGDIVect(pTemplate->GetRulers().Side(0).m_chain.m_dTickHalfLength);
    } else {
        const int nDim = pRC->GetViewPortMinDim();
        if (nDim <= 0)
            return;
        nPixels = nDim / kTickSizeDivisor;
    }
    nPixels = std::max(nPixels, kMinTickPixels);
    m_dTickSize = pRC->GDItoVDVect(nPixels, 1);
    if (!pTemplate && m_dTickSizeFactor > kTickTolerance)
        m_dTickSize *= m_dTickSizeFactor;
    for (RulerSide& side : m_aSides)
        for (TickRow* pRow : {&side.m_chain, &side.m_overall})
            pRow->m_dTickHalfLength = pRow->m_dInsetBase = m_dTickSize;
    PlaceRowsFromText(pRC, pTemplate);
}

void Rulers::PlaceRowsFromText(RC2D* pRC, const Derived2DViewCtxt* pTemplate)
{
    const Rulers* pTR = pTemplate ? &pTemplate->GetRulers() : nullptr;
    double h = -1;
    // Without a device, or on another output with only the base sides, h stays -1 and the rows are
    // spaced by tick size alone.
    if ((OutputMode(*pRC) == kOutputMetafile || m_bAllSides) && pRC->m_pDC)
        h = pTR ? pTR->Side(0).m_dLabelExtent : TextHeightOfZero(pRC);
    RangeR1 X, Y;
    GetSpan(0, X);
    GetSpan(1, Y);
    // A row's edge is the end of the other axis, so both spans are needed before any row can be
    // placed.
    if (X.IsEmpty() || Y.IsEmpty())
        return;
    PlaceSide(0, Y.GetMin(), h);
    // The right ruler's labels stand beside it, its chain's too: the room is its longest one's, which past the
    // lengths written in full need not be the overall one.
    double c1 = -1;
    if (h > 0)
        c1 = pTR ? pTR->Side(1).m_dLabelExtent
                 : std::max(LabelWidth(pRC, m_aSides[1].m_overall, 0),
                            LabelWidth(pRC, m_aSides[1].m_chain, LongestLabel(m_aSides[1].m_chain)));
    PlaceSide(1, X.GetMax(), c1);
    PlaceSide(2, Y.GetMax(), h);
    double c3 = h;
    // The left side needs the width of its own longest label only when its chain has inner ticks;
    // otherwise the text height stands in.
    if (h > 0 && m_aSides[3].m_bEnabled && m_aSides[3].m_chain.Count() >= 3) {
        const TickRow& row = m_aSides[3].m_chain;
        c3 = pTR ? pTR->Side(3).m_dLabelExtent : LabelWidth(pRC, row, LongestLabel(row));
    }
    PlaceSide(3, X.GetMin(), c3);
    IncludeRulerExtents(pRC);
}

bool Rulers::GetExtentPosition(int nSide, bool bSetup, double& dPos) const
{
    const RulerSide& side = m_aSides[nSide];
    if (!side.m_bEnabled && !bSetup)
        return false;
    // With fewer than three ticks a base chain equals its overall row, so the nearer position is
    // enough. Sides 2 and 3 have no overall row and take no room at all then. bSetup overrides
    // these tests and the enabled flag.
    if (nSide < 2) {
        dPos = (side.m_chain.Count() < 3 && !bSetup) ? side.m_chain.Position() : side.m_overall.Position();
    } else {
        if (side.m_chain.Count() < 3 && !bSetup)
            return false;
        dPos = side.m_chain.Position();
    }
    if (side.m_dLabelExtent > 0) {
        if (nSide == 3)
            dPos -= side.m_dLabelExtent;
        else if (nSide != 0)
            dPos += side.m_dLabelExtent;
    }
    return true;
}

void Rulers::IncludeRulerExtents(RC2D* pRC)
{
    // The box goes back to the bare spans before it is widened, so repeated calls do not add up
    // rulers placed at an earlier scale.
    RangeR12D& box = pRC->m_rSceneBounds;
    RangeR1 x, y;
    if (GetSpan(0, x))
        box.SetRange(0, x);
    if (GetSpan(1, y))
        box.SetRange(1, y);
    const bool bRulers = ShowRulersOrGrid(*pRC) && !ShowGrid(*pRC);
    double d = 0;
    if (bRulers || SetupVertAlignment(*pRC)) {
        // Sides 1 and 3 stand beside the drawing and widen x; 0 and 2 below widen y. d is read
        // only after GetExtentPosition has set it.
        for (int n : {1, 3})
            if (GetExtentPosition(n, SetupVertAlignment(*pRC) != 0, d))
                box[0].Include(d);
    }
    if (bRulers || SetupHorAlignment(*pRC)) {
        for (int n : {0, 2})
            if (GetExtentPosition(n, SetupHorAlignment(*pRC) != 0, d))
                box[1].Include(d);
    }
}

void Rulers::FitWindow(RC2D* pRC)
{
    // Runs once until Invalidate or a changed factor clears the flag, so a later Layout keeps the
    // window's fit.
    if (m_bFitted)
        return;
    pRC->MakeIsotropic(true);
    IncludeRulerExtents(pRC);
    const RangeR12D& align = AlignmentRange(*pRC);
    // Without a range to align to, the window grows to hold the scene with its rulers. Widening
    // and adding a margin can each upset the proportions, so they are made equal again after both.
    if (align[0].IsEmpty() && align[1].IsEmpty()) {
        pRC->IncludeSceneBounds();
        pRC->MakeIsotropic(true);
        pRC->AddMargin(-1);
        pRC->MakeIsotropic(true);
        // The labels were measured at the scale before the fit; on a metafile the rows are placed
        // again at the new one.
        if (OutputMode(*pRC) == kOutputMetafile && pRC->m_pDC) {
            PlaceRowsFromText(pRC, nullptr);
            pRC->MakeIsotropic(true);
            pRC->AddMargin(-1);
            pRC->MakeIsotropic(true);
        }
    } else if (m_breakDisplay.IsEmpty() && AlignmentType(*pRC) != kAlignHorizontal) {
        const int nAxis = align.FindNonEmpty();
        // The index is checked because it selects an axis of the window; only that axis takes the
        // alignment range.
        if (nAxis == 0 || nAxis == 1) {
            pRC->m_rWindow.SetRange(static_cast<BYTE>(nAxis), align[nAxis]);
            pRC->MakeIsotropic2(static_cast<BYTE>(nAxis));
        }
    }
    // Also set when neither branch applied, as with a break under an alignment range: the window
    // then counts as fitted as it is.
    m_bFitted = true;
}

}  // namespace ZQ
