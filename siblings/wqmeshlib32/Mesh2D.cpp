/*
 * Builds a flat triangle mesh point by point and lifts it into a 3D Mesh. Points are appended one
 * at a time and dropped only all together, so an index from AddVertex stays good until Clear.
 * Triangles refer to points by these indexes, which are checked once on entry; the area sum and
 * the lift rely on that and index without checks.
 */
#include "generation/Generation.h"

#include "siblings/wqmeshlib32/Mesh2D.h"

#include <utility>

#include "platform/afx/CException.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Vertex.h"

namespace ZQ {

int Mesh2D::AddVertex(double x, double y, uintptr_t nData)
{
    Point2D& p = m_points.emplace_back(x, y);
    p.SetData(nData);
    return GetVertexCount() - 1;
}

int Mesh2D::AddTriangle(int a, int b, int c)
{
    // All three indexes are tested before the triangle is stored, so a call that throws leaves the
    // mesh unchanged.
    const int n = GetVertexCount();
    for (int i : {a, b, c})
        if (i < 0 || i >= n)
            AfxThrowInvalidArgException();
    m_triangles.push_back({a, b, c});
    return GetTriangleCount() - 1;
}

void Mesh2D::ListVertices(CPtrList& list) const
{
    // The list receives the addresses of the stored points, which dangle after Clear.
    for (const Point2D& p : m_points)
        list.AddTail(const_cast<Point2D*>(&p));
}

void Mesh2D::SwapOrientation()
{
    for (auto& t : m_triangles)
        std::swap(t[1], t[2]);
}

void Mesh2D::Clear()
{
    m_triangles.clear();
    m_points.clear();
}

double Mesh2D::GetArea() const
{
    double dSum = 0.0;
    for (const auto& t : m_triangles) {
        const Point2D& a = m_points[t[0]];
        const Point2D& b = m_points[t[1]];
        const Point2D& c = m_points[t[2]];
        // Twice the signed area: corners (0,0), (2,0), (0,1) give 2 * 1 - 0 * 0 = 2, halved to 1
        // at the end.
        dSum += (b.Get(0) - a.Get(0)) * (c.Get(1) - a.Get(1)) - (b.Get(1) - a.Get(1)) * (c.Get(0) - a.Get(0));
    }
    return 0.5 * dSum;
}

void Mesh2D::MergeTo(Mesh& mesh, double z, bool bNewVertices, const SMat* pNormal, bool bLastSlot) const
{
    std::vector<Vertex*> vertices(m_points.size());
    std::vector<int> slots(m_points.size(), 0);
    for (size_t i = 0; i < m_points.size(); ++i) {
        const Point2D& p = m_points[i];
        auto* v = reinterpret_cast<Vertex*>(p.GetData());
        if (v && !bNewVertices) {
            if (bLastSlot) {
                // Rank 3 gives slot 2; rank 0 falls back to slot 0. A nonzero normal already in
                // that slot is kept.
                const int nSlot = v->GetRank() > 0 ? v->GetRank() - 1 : 0;
                SMat n;
                if (pNormal && (!v->GetNormal(nSlot, n) || n.IsZero(0.0)))
                    v->SetNormal(nSlot, *pNormal);
                slots[i] = nSlot;
            }
            mesh.AddVertex(v, true);
        } else {
            v = mesh.CreateTempVertex(p.Get(0), p.Get(1), z);
            v->SetParam(p.Get(0), p.Get(1));
            if (pNormal)
                v->SetNormal(0, *pNormal);
        }
        vertices[i] = v;
    }
    for (const auto& t : m_triangles) {
        const unsigned char aSlots[3] = {static_cast<unsigned char>(slots[t[0]]),
                                         static_cast<unsigned char>(slots[t[1]]),
                                         static_cast<unsigned char>(slots[t[2]])};
        mesh.AddTriangle(vertices[t[0]], vertices[t[1]], vertices[t[2]], aSlots);
    }
}

}  // namespace ZQ
