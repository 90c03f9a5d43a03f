/*
 * Turns an arc length into a position on the polyline by binary search in a table of cumulative
 * lengths, then linear interpolation. The constructor fills that table with one entry per point,
 * and the methods here rely on the two vectors matching in size. Tangents come from neighbouring
 * points by index and do not use the lengths.
 */
#include "generation/Generation.h"

#include "siblings/wqshapes32/SampledLine.h"

#include <algorithm>

#include "platform/afx/CException.h"
#include "siblings/wqalgebra32/Circle.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(SampledLine, Line)

SampledLine::SampledLine(std::vector<SMat> points) : m_points(std::move(points))
{
    m_bTable = true;
    if (m_points.empty())
        return;
    m_lengths.push_back(0.0);
    for (size_t i = 1; i < m_points.size(); ++i)
        m_lengths.push_back(m_lengths.back() + m_points[i].Dist(m_points[i - 1]));
}

void SampledLine::GetPoint(double t, SMat& out) const
{
    if (m_points.size() < 2) {
        out = m_points.empty() ? SMat() : m_points[0];
        return;
    }
    const auto it = std::upper_bound(m_lengths.begin(), m_lengths.end(), t);
    // The clamp keeps i and i + 1 inside the table for a t before the start or at or past the end.
    // With lengths 0, 3, 7 and t = 4, upper_bound finds index 2, so i = 1 and r = (4 - 3) / 4 =
    // 0.25.
    const size_t i = std::clamp<size_t>(static_cast<size_t>(it - m_lengths.begin()), 1, m_points.size() - 1) - 1;
    const double len = m_lengths[i + 1] - m_lengths[i];
    // Coincident neighbours give a zero-length piece, where r = 0 avoids dividing by zero.
    const double r = len > 0.0 ? std::clamp((t - m_lengths[i]) / len, 0.0, 1.0) : 0.0;
    out = m_points[i] * (1.0 - r) + m_points[i + 1] * r;
}

void SampledLine::GetTablePoint(int i, SMat& out) const
{
    if (i < 0 || i >= GetPointCount())
        AfxThrowInvalidArgException();
    out = m_points[i];
}

bool SampledLine::GetTableTangent(int i, SMat& out) const
{
    const int n = GetPointCount();
    if (i < 0 || i >= n || n < 2)
        return false;
    // Both neighbours can coincide although the curve moves: at B in A, B, A the difference is
    // zero and there is no direction.
    SMat d = m_points[std::min(i + 1, n - 1)] - m_points[std::max(i - 1, 0)];
    if (!d.Normalize())
        return false;
    out = d;
    return true;
}

bool SampledLine::GetTableTangent(int i, Circle& circle) const
{
    SMat tangent;
    if (!GetTableTangent(i, tangent))
        return false;
    circle.SetCentre(m_points[i]);
    circle.SetAxis(tangent);
    return true;
}

}  // namespace ZQ
