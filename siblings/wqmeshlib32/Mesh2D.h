#pragma once
// A flat mesh: 2D points (Point2D, whose data word may hold the 3D Vertex that stands for the point) and
// triangles by point index. The 2D front (MeshEdge2D) writes into it; MergeTo lifts it into a Mesh on a plane.
#include "generation/Generation.h"

#include <array>
#include <deque>
#include <vector>

#include "geometry2d/primitives/Point2D.h"
#include "platform/afx/collections/CPtrList.h"
#include "siblings/wqmeshlib32/CheckedAccess.h"

namespace ZQ {

class Mesh;
class SMat;

class AFX_EXT_CLASS Mesh2D {
public:
    Mesh2D() = default;
    Mesh2D(const Mesh2D&) = delete;
    Mesh2D& operator=(const Mesh2D&) = delete;
    ~Mesh2D() = default;

    // A new point; its data word takes nData. Answers its index.
    int AddVertex(double x, double y, uintptr_t nData = 0);
    // A new triangle of three point indexes; an index outside the points raises the invalid-argument
    // exception. Answers its index.
    int AddTriangle(int a, int b, int c);

    int GetVertexCount() const { return static_cast<int>(m_points.size()); }
    int GetTriangleCount() const { return static_cast<int>(m_triangles.size()); }
    // Point i and triangle i; an index outside raises std::out_of_range ("invalid vector subscript").
    Point2D& GetVertex(int i) { return VectorAt(m_points, static_cast<size_t>(i)); }
    const Point2D& GetVertex(int i) const { return VectorAt(m_points, static_cast<size_t>(i)); }
    const std::array<int, 3>& GetTriangle(int i) const { return VectorAt(m_triangles, static_cast<size_t>(i)); }
    bool IsEmpty() const { return m_triangles.empty() && m_points.empty(); }
    // Appends every point (a Point2D*) to the list, in index order.
    void ListVertices(CPtrList& list) const;

    // Reverses every triangle.
    void SwapOrientation();
    // Forgets points and triangles.
    void Clear();
    // The signed area: the sum of the triangles' signed areas (positive for counter-clockwise ones).
    double GetArea() const;

    // Lifts the mesh into the plane z of a 3D mesh: every point becomes a vertex (x, y, z) made by the mesh,
    // except that a point whose data word holds a Vertex uses that vertex (not moved) unless bNewVertices is
    // set. pNormal (when given) becomes normal 0 of the new vertices. The triangles keep their orientation;
    // their corners use slot 0, except at a reused vertex with bLastSlot, where the corner uses the vertex's
    // last slot (the one a cap adds at a sharp join) and pNormal is written into that slot while it is still
    // zero.
    void MergeTo(Mesh& mesh, double z, bool bNewVertices, const SMat* pNormal, bool bLastSlot) const;

private:
    // A deque keeps every point where it was made: the data words belong to the points, not to copies.
    std::deque<Point2D> m_points;
    std::vector<std::array<int, 3>> m_triangles;
};

}  // namespace ZQ
