/*
 * Builds a table of running lengths once, in the constructor, and reads everything else from it.
 * FindPiece turns a parameter into a piece index, from which GetPoint interpolates and GetTangent
 * takes a direction. The points must not change afterwards, or the table would no longer fit them.
 */
#include "generation/Generation.h"

#include "siblings/wqshapes32/LinePolyline.h"

#include <algorithm>
#include <cmath>

namespace ZQ {

IMPLEMENT_DYNAMIC(LinePolyline, Line)

LinePolyline::LinePolyline(std::vector<SMat> points, bool bClosed) : m_points(std::move(points)), m_bClosed(bClosed)
{
    // A closed polyline has one piece more, from the last point back to the first, where PieceEnd
    // wraps round.
    const int nPieces = static_cast<int>(m_points.size()) - (m_bClosed ? 0 : 1);
    m_lengths.push_back(0.0);
    for (int i = 0; i < nPieces; ++i)
        m_lengths.push_back(m_lengths.back() + m_points[i].Dist(PieceEnd(i)));
}

int LinePolyline::FindPiece(double t) const
{
    const int nPieces = static_cast<int>(m_lengths.size()) - 1;
    if (nPieces < 1)
        return -1;
    // With lengths 0, 3, 7, t = 3 finds piece 1, which starts there. At t = 7 the search runs off
    // the end and the clamp brings it back to piece 1; a negative t gives piece 0.
    const auto it = std::upper_bound(m_lengths.begin(), m_lengths.end(), t);
    return std::clamp(static_cast<int>(it - m_lengths.begin()) - 1, 0, nPieces - 1);
}

void LinePolyline::GetPoint(double t, SMat& out) const
{
    const int i = FindPiece(t);
    if (i < 0) {
        out = m_points.empty() ? SMat() : m_points[0];
        return;
    }
    const double len = m_lengths[i + 1] - m_lengths[i];
    // A piece of no length yields its start point instead of a division by zero.
    const double r = len > 0.0 ? std::clamp((t - m_lengths[i]) / len, 0.0, 1.0) : 0.0;
    out = m_points[i] * (1.0 - r) + PieceEnd(i) * r;
}

bool LinePolyline::GetTangent(double t, SMat& out) const
{
    const int i = FindPiece(t);
    if (i < 0)
        return false;
    SMat d = PieceEnd(i) - m_points[i];
    if (!d.Normalize())
        return false;
    out = d;
    return true;
}

int LinePolyline::GetSamplingArray(double dStep, std::vector<double>& params) const
{
    params.clear();
    const int nPieces = static_cast<int>(m_lengths.size()) - 1;
    if (nPieces < 1 || !(dStep > 0.0))
        return 0;
    for (int i = 0; i < nPieces; ++i) {
        const double a = m_lengths[i], b = m_lengths[i + 1];
        // The small allowance stops rounding from adding a step when the piece is a whole multiple
        // of it. Pieces of 3 and 4 at step 2 give 0, 1.5, 3, 5, and 7 if open.
        const int k = std::max(1, static_cast<int>(std::ceil((b - a) / dStep - 1e-9)));
        for (int j = 0; j < k; ++j)
            params.push_back(a + (b - a) * j / k);
    }
    // A closed polyline ends where it starts: its last parameter would repeat the first point.
    if (!m_bClosed)
        params.push_back(m_lengths.back());
    return static_cast<int>(params.size());
}

}  // namespace ZQ
