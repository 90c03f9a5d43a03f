/*
 * Builds ascending knots over a range and finds the segments that values and ranges fall into.
 * Both lookups go through one bisection, Locate, which reads knots through a callable and so also
 * serves knots extended by a range's limits.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/Grid1D.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/afx/CException.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeInt.h"
#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

namespace {
// The segment of x among n ascending knots given by knotAt, by bisection.
template <class KnotAt>
Grid1DLocation Locate(double x, int n, const KnotAt& knotAt)
{
    // k: the last knot not above x + zTolerance, -1 when none.
    int nLow = 0;
    int nHigh = n;
    // Knots before nLow are not above x + zTolerance and knots from nHigh on are, so the loop ends
    // at the first knot above x. With knots 0, 2, 4 and x = 3 it ends at 2, giving segment 1.
    while (nLow < nHigh) {
        const int nMid = nLow + (nHigh - nLow) / 2;
        if (knotAt(nMid) <= x + zTolerance)
            nLow = nMid + 1;
        else
            nHigh = nMid;
    }
    Grid1DLocation location;
    location.m_nIndex = nLow - 1;
    location.m_bOnKnot = location.m_nIndex >= 0 && std::fabs(x - knotAt(location.m_nIndex)) <= zTolerance;
    return location;
}
}  // namespace

Grid1D::Grid1D(const RangeR1& range, int nSegments) { Set(range, nSegments); }

void Grid1D::Set(const RangeR1& range, int nSegments)
{
    m_aKnots.clear();
    if (nSegments < 1 || range.IsEmptyInterval())
        return;
    m_aKnots.reserve(static_cast<size_t>(nSegments) + 1);
    for (int k = 0; k <= nSegments; ++k)
        m_aKnots.push_back(range.GetPoint(k, nSegments));
}

int Grid1D::GetSegmentCount() const { return std::max(GetKnotCount() - 1, 0); }

double Grid1D::GetKnot(int k) const
{
    if (k < 0 || k >= GetKnotCount())
        AfxThrowInvalidArgException();
    return m_aKnots[static_cast<size_t>(k)];
}

double Grid1D::GetKnotAll(int k, const RangeR1& range) const
{
    if (k == 0)
        return range.GetMin();
    if (k == GetKnotCount() + 1)
        return range.GetMax();
    return GetKnot(k - 1);
}

void Grid1D::FindRangeAll(double x, const RangeR1& range, Grid1DLocation& location) const
{
    // The two extra knots are the range's limits, which must enclose the grid's knots to keep the
    // order ascending.
    location = Locate(x, GetKnotCount() + 2, [&](int k) { return GetKnotAll(k, range); });
}

int Grid1D::GetInternalKnots(const RangeR1& range, Grid1D& out) const
{
    std::vector<double> aInside;
    std::copy_if(m_aKnots.begin(), m_aKnots.end(), std::back_inserter(aInside),
                 [&](double dKnot) { return range.InOpen(dKnot); });
    // The knots are gathered in a local first, so out may be this grid.
    out.m_aKnots = std::move(aInside);
    return out.GetKnotCount();
}

bool Grid1D::GetCoverSet(const RangeR1& range, RangeInt& indices) const
{
    indices.SetEmpty();
    const int nSegments = GetSegmentCount();
    // The segment count is tested first because front and back need a non-empty vector.
    if (nSegments < 1 || range.IsEmptyInterval() || range.GetMax() < m_aKnots.front() - zTolerance ||
        range.GetMin() > m_aKnots.back() + zTolerance)
        return false;
    const auto knotAt = [this](int k) { return m_aKnots[static_cast<size_t>(k)]; };
    const int nFirst = std::clamp(Locate(range.GetMin(), GetKnotCount(), knotAt).m_nIndex, 0, nSegments - 1);
    const Grid1DLocation last = Locate(range.GetMax(), GetKnotCount(), knotAt);
    // With knots 0, 2, 4, 6 the range 2 to 4 starts in segment 1; its end lies on knot 2, which is
    // stepped back to segment 1.
    const int nLast = std::clamp(last.m_nIndex - (last.m_bOnKnot ? 1 : 0), 0, nSegments - 1);
    // A single value on a knot, such as 2 to 2, has its end stepped back to segment 0, before its
    // start in segment 1; max restores 1.
    indices.Set(nFirst, std::max(nFirst, nLast));
    return true;
}

}  // namespace ZQ
