#pragma once
// The 2D tools of one meshing run of a flat cap (CellFree): the 2D front, the cap's frame, the 2D mesh the
// front writes into, the front's 2D extent, and the cap's identifier and geometry (not owned).
#include "generation/Generation.h"

#include "geometry2d/base/Range2D.h"
#include "platform/afx/AfxDefs.h"
#include "siblings/wqalgebra32/Frame.h"
#include "siblings/wqmeshlib32/Mesh2D.h"
#include "siblings/wqmeshlib32/MeshEdge2D.h"

namespace ZQ {

class Geometry;
class Mesh;
class ObjectContext;

class AFX_EXT_CLASS CellFreeAlg {
public:
    static constexpr unsigned kNoID = static_cast<unsigned>(-1);

    CellFreeAlg();
    explicit CellFreeAlg(Geometry* pGeometry);
    CellFreeAlg(const CellFreeAlg&) = delete;
    CellFreeAlg& operator=(const CellFreeAlg&) = delete;
    // Clears the 2D mesh.
    virtual ~CellFreeAlg();

    void Construct();
    // Stores the front's range when needed, sets the front's sampling distance and generates the 2D mesh.
    bool Update(double dStep);
    void UpdateRange();
    void SetNeedRange(bool b) { m_bNeedRange = b; }
    unsigned GetID() const { return m_nID; }
    void SetID(unsigned n) { m_nID = n; }
    void ClearAll() { m_mesh.Clear(); }
    bool IsValid() const { return true; }
    void SwapMeshOrientation() { m_mesh.SwapOrientation(); }
    // Lifts the 2D mesh into the plane z of mesh, the new vertices' normal +z (-z for cap 0). With bTexture the
    // mesh's texture mesh grows to the mesh's vertex count and each vertex this merge lists gets its (x, y)
    // mapped into the unit square of the stored range; rows of the vertices listed before stay as they were.
    void MergeMeshTo(Mesh& mesh, double z, bool bTexture);
    // Through a temporary mesh of new vertices: coordinates (axis mod 3 + 1) mod 3 and the one after it
    // exchanged when nAxis >= 0, normals flipped with bFlip, then moved into the frame's global coordinates
    // and merged into mesh.
    void MergeMeshTo(Mesh& mesh, const Frame& frame, int nAxis, bool bFlip);

    // The geometry is stamped modified now (the level and flag are the caller's; nothing more to tell apart).
    void SetModifiedForPresentation(int nLevel, bool bFlag);
    // 0: the 2D mesh's vertex count added; 10: the count 1 when the 2D mesh has vertices; 37: the value 2,
    // answered; 40: for every vertex of the 2D mesh a record of its point at z = 0 and the frame's z axis, both
    // in global coordinates.
    void GetContext(ObjectContext& ctx);

    MeshEdge2D& GetFront() { return m_front; }
    Frame& GetFrame() { return m_frame; }
    Mesh2D& GetMesh2D() { return m_mesh; }
    const Range2D& GetRange() const { return m_range; }

private:
    MeshEdge2D m_front;
    Frame m_frame;
    Mesh2D m_mesh;
    Range2D m_range;
    unsigned m_nID = kNoID;
    bool m_bNeedRange = true;
    Geometry* m_pGeometry = nullptr;
};

}  // namespace ZQ
