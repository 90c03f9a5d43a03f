// Samples of a segment for display, meshing and export.
#include "shared/Generation.h"

#include <algorithm>

#include "geometry2d/primitives/MLine.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

namespace {
// The point spacing of SampleDeviation is a tenth of the deviation, and never above this.
constexpr double kDeviationFraction = 0.1;
constexpr double kMaxDeviationSpacing = 0.01;
}  // namespace

void MLine::SampleDeviation(double dDeviation, bool bSkipFirst, bool bSkipLast,
                            CArray<double, double>& coords) const
{
    const double m = std::min(kDeviationFraction * dDeviation, kMaxDeviationSpacing);
    // Shorter than the spacing, the segment is represented by its start alone.
    const bool bPointLike = m * m > P->DistSquare(*Q);
    const bool bWithQ = !bPointLike && !bSkipLast;
    coords.SetSize((bSkipFirst ? 0 : 2) + (bWithQ ? 2 : 0));
    int i = 0;
    if (!bSkipFirst) {
        coords[i++] = P->m_x;
        coords[i++] = P->m_y;
    }
    if (bWithQ) {
        coords[i++] = Q->m_x;
        coords[i++] = Q->m_y;
    }
}

bool MLine::Sample(double, CArray<double, double>&) const { return false; }

void MLine::GetNearPoint(double t, double dOffset, Point2D& out) const
{
    double n[2] = {0.0, 0.0};
    GetNormalNatural(GetLength(0.0, t), n);
    GetPoint(t, out);
    out.m_x += dOffset * n[0];
    out.m_y += dOffset * n[1];
}

}  // namespace ZQ
