/*
 * Runs a cell's meshing steps, each building on the state the one before it left, and passes
 * interior arrays of edge cells on to the mesh.
 */
#include "generation/Generation.h"

#include "mesher/base/Cell.h"

#include "mesher/base/Cell1D.h"
#include "siblings/wqmeshlib32/Mesh.h"

namespace ZQ {

void Cell::Construct(int n)
{
    CellBase::Construct(n);
    m_pGeom1D = nullptr;
}

void Cell::GenerateMesh()
{
    Create();
    JoinNeighbours();
    SetCornerVertexes();
    UpdateInternalMesh();
    UpdateSides();
}

// Skips Create and JoinNeighbours, so sides and neighbours must already be in place.
void Cell::UpdateMetricAttrib()
{
    SetCornerVertexes();
    UpdateInternalMesh();
    UpdateSides();
}

void Cell::UpdateSides()
{
    for (int i = 0; i < m_nCorners; ++i) {
        UpdateSideNormals(i, true);
        // The neighbour may number the shared side differently, hence its own index j.
        int j = -1;
        if (CellBase* other = GetNeighbourCell(i, &j))
            other->UpdateSideNormals(j, false);
    }
}

void Cell::Clear()
{
    if (m_pMesh)
        m_pMesh->ClearLists();
    CellBase::Clear();
}

void Cell::AddToCleanupList(Cell1D* e, int)
{
    if (!e || !m_pMesh || !e->OwnsVertexArray())
        return;
    // The mesh takes over ownership while e goes on pointing at the vertices.
    m_pMesh->AddToCleanupList(e->DisconnectVertexes());
}

}  // namespace ZQ
