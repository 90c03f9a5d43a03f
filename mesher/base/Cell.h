#pragma once
// A cell that builds its mesh. GenerateMesh fixes the order of the steps: create the missing sides and corners,
// join the neighbours (so that shared corners hold shared vertices), place the corner vertices, mesh the
// interior, and update the side normals on both sides of every side. Placing the corners and meshing the
// interior depend on the surface and belong to the subclasses; here they do nothing.
#include "generation/Generation.h"

#include "mesher/base/CellBase.h"
#include "platform/afx/collections/CObList.h"
#include "platform/afx/collections/CTypedPtrList.h"

namespace ZQ {

using Cell1DList = CTypedPtrList<CObList, Cell1D*>;

class AFX_EXT_CLASS Cell : public CellBase {
public:
    Cell() = default;
    explicit Cell(int n) : CellBase(n) {}

    void Construct(int n);

    // Create, JoinNeighbours, SetCornerVertexes, UpdateInternalMesh, UpdateSides.
    void GenerateMesh();
    // SetCornerVertexes, UpdateInternalMesh, UpdateSides.
    void UpdateMetricAttrib();
    // For every corner i: this cell's UpdateSideNormals(i, true), then the neighbour's across side i with its
    // side that holds the same edge cell (-1 when none) and false.
    void UpdateSides();

    virtual void SetCornerVertexes() {}
    virtual void UpdateInternalMesh() {}

    // Empties the mesh's lists, then CellBase::Clear.
    void Clear();
    using CellBase::Clear;
    void Reset(EValidLevel level) { CellBase::Reset(level, -1); }
    using CellBase::Reset;

    Mesh* GetMesh() const { return m_pMesh; }
    // The list of edge cells attached to the cell (not owned).
    void AttachGeom1D(Cell1DList* pList) { m_pGeom1D = pList; }
    Cell1DList* GetGeom1D() const { return m_pGeom1D; }
    // Hands e's interior array to the cell's mesh (its clean-up list), e no longer owning it. Nothing for a
    // null e, without a mesh, or when e does not own its array (it is someone else's to free).
    void AddToCleanupList(Cell1D* e, int);

private:
    Cell1DList* m_pGeom1D = nullptr;
};

}  // namespace ZQ
