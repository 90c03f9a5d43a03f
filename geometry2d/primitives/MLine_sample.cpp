// Samples of a segment for display, meshing and export.
#include "generation/Generation.h"

#include <climits>
#include <new>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/base/Vertex2D.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

void MLine::SampleDeviation(double, bool bSkipFirst, bool bSkipLast, CArray<double, double>& coords) const
{
    SampleEnds(bSkipFirst, bSkipLast, coords);
}

void MLine::SampleEnds(bool bSkipFirst, bool bSkipLast, CArray<double, double>& coords) const
{
    // Each end is a corner of the strip that lists the element, however short the element: only ends that
    // coincide are one point.
    const bool bWithQ = !bSkipLast && !IsZeroLength();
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

int MLine::Sample(Vertex2D*& pVertices, double dStep, int& nCapacity) const
{
    const double dLength = GetLength(0.0, 1.0);
    if (dLength < zTolerance || dStep < zTolerance)
        return -1;
    // In double first: a step tiny against the length asks for more vertices than an int counts.
    const double dIntervals = static_cast<double>(static_cast<long long>((dLength - zTolerance) / dStep)) + 1.0;
    const double dNeeded = dIntervals * kSampleGrowth;
    if (dNeeded >= static_cast<double>(INT_MAX))
        return -1;
    const int nIntervals = static_cast<int>(dIntervals);
    const int nCount = nIntervals - 1;
    const int nNeeded = static_cast<int>(dNeeded);
    if (nCapacity < nNeeded) {
        // The caller's array is given up only once its replacement exists.
        Vertex2D* pGrown = new (std::nothrow) Vertex2D[static_cast<std::size_t>(nNeeded)];
        if (!pGrown)
            return -1;
        delete[] pVertices;
        pVertices = pGrown;
        nCapacity = nNeeded;
    }
    const double dDelta = 1.0 / nIntervals;
    double t = 0.0;
    for (int k = 0; k < nCount; ++k) {
        t += dDelta;
        GetVertex(t, &pVertices[k]);
    }
    return nCount;
}

bool MLine::Sample(double, CArray<double, double>&) const { return false; }

void MLine::GetVertex(double t, Vertex2D* pVertex) const
{
    if (!pVertex)
        return;
    Point2D point;
    GetPoint(t, point);
    pVertex->x = point.m_x;
    pVertex->y = point.m_y;
    double n[2];
    // The vertex's own parameter: an arc reads it as the ratio along the arc (a segment's normal has none).
    GetRightHandNormalNatural(t, n);
    pVertex->nx = n[0];
    pVertex->ny = n[1];
}

void MLine::GetNearPoint(double t, double dOffset, Point2D& out) const
{
    double n[2] = {0.0, 0.0};
    GetNormalNatural(GetLength(0.0, t), n);
    GetPoint(t, out);
    out.m_x += dOffset * n[0];
    out.m_y += dOffset * n[1];
}

}  // namespace ZQ
