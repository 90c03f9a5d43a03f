#pragma once
// The 2D advancing front: it triangulates the region a flat loop bounds into a Mesh2D.
//
// The caller lists the loop's points in order (AddPoint; the loop closes from the last point back to the
// first), marks border points and lets a point's data word hold the 3D Vertex that stands for it, sets the
// sampling distance (the target edge length of the triangles) and the orientation, and calls GenerateMesh.
//
// The loop may run either way; it must be simple (no edge crosses or touches another). Consecutive points that
// coincide count once. The loop's points become the first points of the 2D mesh, in loop order and with their
// data words; points the front places inside come after them. No point is ever added on the loop itself, so
// that a neighbour sharing the loop's points meets the mesh without gaps. The triangles cover the region
// exactly: their signed areas add up to the loop's, every loop edge is the edge of one triangle, and every
// inner edge of two triangles of opposite sense.
//
// Orientation: with the flag set (the default) the triangles turn counter-clockwise (their normal is +z),
// without it clockwise, whatever the loop's own sense. A cap seen from below (normal -z) clears it.
//
// The front works at its sharpest corner first: it closes a sharp corner with one triangle, cuts a medium one
// with two triangles and a new point on its bisector, and builds a triangle with a new point on the edge after
// a wide one, aiming at the sampling distance (it grades from the loop's own spacing towards it). A step that
// would cross or crowd the front is not taken; when no step fits anywhere the front clips the sharpest ear
// that is free. Without a positive sampling distance it only clips ears.
#include "generation/Generation.h"

#include "geometry2d/primitives/Point2D.h"
#include "platform/afx/collections/CObList.h"
#include "platform/afx/collections/CTypedPtrList.h"

namespace ZQ {

class Mesh2D;
class Range2D;

// A loop point of the 2D front: a Point2D (its data word free for the caller) with a border mark.
class AFX_EXT_CLASS MeshEdgePoint2D : public Point2D {
public:
    MeshEdgePoint2D(double x, double y) : Point2D(x, y) {}
    bool IsBoundary() const { return m_bBoundary; }
    void SetBoundary(bool bBoundary) { m_bBoundary = bBoundary; }

private:
    bool m_bBoundary = false;
};

using MeshEdgePoint2DList = CTypedPtrList<CObList, MeshEdgePoint2D*>;

class AFX_EXT_CLASS MeshEdge2D {
public:
    // Angles of the step rules, and the spacing the front keeps between a new point and the front, as a
    // fraction of the local target length.
    static constexpr double kCloseAngle = 1.3089969389957472;  // 75 degrees: a corner this sharp is closed
    static constexpr double kCutAngle = 2.356194490192345;     // 135 degrees: up to this a corner is cut
    static constexpr double kClearance = 0.4;
    static constexpr const char* kClassName = "MeshEdge2D";
    static constexpr const char* kMsgNoEar = "No free ear left in the front";

    MeshEdge2D() = default;
    MeshEdge2D(const MeshEdge2D&) = delete;
    MeshEdge2D& operator=(const MeshEdge2D&) = delete;
    // Deletes the loop's points.
    ~MeshEdge2D();

    // The mesh GenerateMesh writes into (not owned).
    void AttachMesh(Mesh2D* pMesh) { m_pMesh = pMesh; }
    Mesh2D* GetMesh2D() const { return m_pMesh; }

    // A new loop point after the last one (owned by the front).
    MeshEdgePoint2D* AddPoint(double x, double y);
    MeshEdgePoint2D* AddPoint(const Point2D& p) { return AddPoint(p.Get(0), p.Get(1)); }
    const MeshEdgePoint2DList& GetPoints() const { return m_points; }
    int GetPointCount() const { return static_cast<int>(m_points.GetCount()); }
    // Deletes every loop point.
    void RemoveAllPoints();

    void SetSamplingDist(double dStep) { m_dStep = dStep; }
    double GetSamplingDist() const { return m_dStep; }
    void SetOrientation(bool bCounterClockwise) { m_bCounterClockwise = bCounterClockwise; }
    bool GetOrientation() const { return m_bCounterClockwise; }

    // The box of the loop's points (empty without points).
    void GetRange(Range2D& range) const;

    // Triangulates the loop into the attached mesh (appending). False, nothing added, without a mesh, with
    // fewer than three distinct points or a loop without area. Throws ExceptMeshing* (cause 3) when no step
    // and no ear is left: a loop that is not simple.
    bool GenerateMesh();

private:
    MeshEdgePoint2DList m_points;
    Mesh2D* m_pMesh = nullptr;
    double m_dStep = 0.0;
    bool m_bCounterClockwise = true;
};

}  // namespace ZQ
