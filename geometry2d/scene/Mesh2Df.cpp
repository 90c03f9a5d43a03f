/*
 * Fills, reads, transforms and prints a triangle mesh whose vertices are rows of two floats and
 * whose simplexes are triples of row numbers. CreateVertexBuffer has to come before SetVertex,
 * which writes only to rows that exist. Because simplexes refer to vertices by number, Rotate and
 * ScaleToUnitary change the vertex rows alone.
 */
#include "generation/Generation.h"

#include "geometry2d/scene/Mesh2Df.h"

#include <algorithm>
#include <cstdint>

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Triangle2D.h"
#include "platform/afx/CString.h"
#include "platform/win/DebugOutput.h"

namespace ZQ {

Mesh2Df* Mesh2Df::Clone() const
{
    auto* pClone = new Mesh2Df;
    pClone->Copy(*this);
    return pClone;
}

void Mesh2Df::CreateVertexBuffer(unsigned long n)
{
    // The row size is set first, since Allocate is given only a number of rows.
    m_bufVertex.SetRowSize(kVertexRowSize);
    m_bufVertex.Allocate(static_cast<DWORD>(n));
}

void Mesh2Df::CreateBasicRectangle()
{
    CreateVertexBuffer(4);
    SetVertex(0, 0.0f, 0.0f);
    SetVertex(1, 1.0f, 0.0f);
    SetVertex(2, 1.0f, 1.0f);
    SetVertex(3, 0.0f, 1.0f);
    CreateSimplexBufferAuto(2);
    // Both triangles run counter-clockwise and share the diagonal from vertex 0 to vertex 2.
    SetSimplex(0, 0, 1, 2);
    SetSimplex(1, 0, 2, 3);
}

void Mesh2Df::SetVertex(unsigned long i, float x, float y)
{
    if (float* pRow = GetVertexData(i)) {
        pRow[0] = x;
        pRow[1] = y;
    }
}

void Mesh2Df::SetVertex(unsigned long i, const Point2D& point)
{
    SetVertex(i, static_cast<float>(point.Get(0)), static_cast<float>(point.Get(1)));
}

void Mesh2Df::GetVertex(unsigned long i, Point2D& point) const
{
    if (const float* pRow = GetVertexData(i))
        point.Set(pRow[0], pRow[1]);
}

void Mesh2Df::GetSimplex(unsigned i, Triangle2D& triangle) const
{
    if (!IsInRange(i))
        return;
    for (BYTE k = 0; k < 3; ++k) {
        const float* pRow = GetVertexData(static_cast<unsigned long>(GetVertexIndex(i, k)));
        if (!pRow)
            return;
        // Corners are written as they are found: if the second row is missing, the triangle keeps
        // its new first corner beside two old ones.
        triangle.SetCorn(k, pRow[0], pRow[1]);
    }
}

void Mesh2Df::GetBoundingRect(RangeR12D& box) const
{
    if (GetVertexCount() == 0)
        return;
    GetBoundingRectangle(box);
}

void Mesh2Df::GetBoundingRectangle(RangeR12D& box) const
{
    box.SetEmpty();
    for (DWORD i = 0; i < GetVertexCount(); ++i) {
        const float* pRow = GetVertexData(static_cast<unsigned long>(i));
        box.Include(pRow[0], pRow[1]);
    }
}

void Mesh2Df::Rotate(double dAngle, const Point2D& centre)
{
    Point2D point;
    for (DWORD i = 0; i < GetVertexCount(); ++i) {
        GetVertex(i, point);
        point.Rotate(dAngle, centre);
        // Each call narrows the result back to float, so rounding builds up over repeated turns.
        SetVertex(i, point);
    }
}

void Mesh2Df::Rotate(double dAngle, double cx, double cy) { Rotate(dAngle, Point2D(cx, cy)); }

void Mesh2Df::ScaleToUnitary()
{
    if (GetVertexCount() == 0)
        return;
    RangeR12D box;
    // The box is taken once, before any vertex changes; measuring it again during the loop would
    // map vertices by different scales.
    GetBoundingRect(box);
    const RangeR12D unit(0.0, 1.0);
    for (DWORD i = 0; i < GetVertexCount(); ++i) {
        float* pRow = GetVertexData(static_cast<unsigned long>(i));
        double x = pRow[0];
        double y = pRow[1];
        // The axes are scaled separately, so proportions are not kept: in a box from (0, 0) to (4,
        // 2), the vertex (1, 1) goes to (0.25, 0.5).
        box.Map(x, y, unit);
        pRow[0] = static_cast<float>(x);
        pRow[1] = static_cast<float>(y);
    }
}

void Mesh2Df::Pr() const
{
    CString strText;
    strText.Format(kDumpHead, reinterpret_cast<std::uintptr_t>(this));
    // The free state hides the expanded one, so at most one of the two words is printed.
    if (m_nFree != 0)
        strText += kDumpFree;
    else if (m_bExpanded)
        strText += kDumpExpanded;
    // Sent now because the Format call below overwrites strText.
    OutputDebugStringA(strText);

    const DWORD nVertices = GetVertexCount();
    const DWORD nSimplexes = GetSimplexCount();
    strText.Format(kDumpCounts, static_cast<int>(nSimplexes), static_cast<int>(nVertices));
    // The counts above are the full numbers; only the listing stops at kDumpRows.
    for (DWORD i = 0; i < std::min(nVertices, kDumpRows); ++i) {
        const float* pRow = GetVertexData(static_cast<unsigned long>(i));
        strText.AppendFormat(kDumpVertex, static_cast<double>(pRow[0]), static_cast<double>(pRow[1]));
    }
    strText += kDumpSimplexes;
    for (DWORD i = 0; i < std::min(nSimplexes, kDumpRows); ++i) {
        unsigned a[3];
        GetSimplexIndecies(i, a);
        strText.AppendFormat(kDumpSimplex, static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]));
    }
    OutputDebugStringA(strText);
}

}  // namespace ZQ
