#pragma once
// A 2D triangle mesh of float points on the buffered mesh: vertex rows of two floats (x, y). It serves as the
// texture mesh of a 3D mesh (the mesh library's Mesh::GetTexMesh) and the mesher fills it. No virtual
// operations; no fields beyond the base's.
#include <cinttypes>

#include "generation/Generation.h"

#include "geometry2d/scene/MeshBufferedBase.h"

namespace ZQ {

class Point2D;
class RangeR12D;
class Triangle2D;

class AFX_EXT_CLASS Mesh2Df : public MeshBufferedBase {
public:
    // The dump (Pr): at most this many vertices and simplexes are listed.
    static constexpr DWORD kDumpRows = 20;
    static constexpr const char* kDumpHead = "Mesh2Df %#8" PRIxPTR " ";
    static constexpr const char* kDumpFree = "Free ";
    static constexpr const char* kDumpExpanded = "Expanded ";
    static constexpr const char* kDumpCounts = "Simpl Count : %d  Vert Count: %d Verticies:\n";
    static constexpr const char* kDumpVertex = "%8.2f   %8.2f \n";
    static constexpr const char* kDumpSimplexes = "Simplexes:\n";
    static constexpr const char* kDumpSimplex = "%d   %d  %d\n";

    Mesh2Df() = default;
#if ZQ_LEGACY
    // The mesh part of the current generation's mesh (MeshBufferedBase's conversion).
    explicit Mesh2Df(const ZqMesh2Df& current);
#endif

    // A new mesh (the caller's) holding a Copy of this one.
    Mesh2Df* Clone() const;
    // n vertex rows of two floats, all (0, 0).
    void CreateVertexBuffer(unsigned long n);
    // The unit square: vertices (0, 0), (1, 0), (1, 1), (0, 1) and the simplexes (0, 1, 2), (0, 2, 3).
    void CreateBasicRectangle();

    // Row i set to (x, y); nothing for a row that does not exist.
    void SetVertex(unsigned long i, float x, float y);
    // The point's coordinates narrowed to float.
    void SetVertex(unsigned long i, const Point2D& point);
    // Point2D::Set(x, y) of row i; the point unchanged for a row that does not exist.
    void GetVertex(unsigned long i, Point2D& point) const;
    // The triangle's corners (its existing corner points) set from the vertex rows of simplex i, corner by
    // corner; stops at a corner whose vertex row does not exist.
    void GetSimplex(unsigned i, Triangle2D& triangle) const;
    using MeshBufferedBase::GetSimplexIndecies;

    // Without vertices the box stays as it was; otherwise it is emptied and every vertex included.
    void GetBoundingRect(RangeR12D& box) const;
    // The box emptied, then every vertex included (empty for a mesh without vertices).
    void GetBoundingRectangle(RangeR12D& box) const;
    // Every vertex turned by the angle about the centre.
    void Rotate(double dAngle, const Point2D& centre);
    void Rotate(double dAngle, double cx, double cy);
    // Every vertex mapped from the mesh's bounding box onto [0, 1] x [0, 1]; nothing without vertices.
    void ScaleToUnitary();

    // The text dump to the debugger output: the address and state, then the counts, the first 20 vertices and
    // the first 20 simplexes.
    void Pr() const;
};

}  // namespace ZQ
