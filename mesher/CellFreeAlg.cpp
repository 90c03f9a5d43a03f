/*
 * Meshes a region with an advancing front that is attached to the object's own mesh; Update
 * generates the triangles, and MergeMeshTo then adds them to a caller's mesh at height z.
 */
#include "generation/Generation.h"

#include "mesher/CellFreeAlg.h"

#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqmeshlib32/Mesh.h"

namespace ZQ {

CellFreeAlg::CellFreeAlg() : CellFreeAlg(nullptr) {}

CellFreeAlg::CellFreeAlg(Geometry* pGeometry) : m_pGeometry(pGeometry)
{
    m_front.AttachMesh(&m_mesh);
    m_range.SetEmpty();
}

CellFreeAlg::~CellFreeAlg()
{
    m_mesh.Clear();
}

void CellFreeAlg::Construct()
{
    m_front.AttachMesh(&m_mesh);
    m_range.SetEmpty();
    m_nID = kNoID;
    m_bNeedRange = true;
    m_pGeometry = nullptr;
}

void CellFreeAlg::UpdateRange()
{
    if (m_bNeedRange)
        m_front.GetRange(m_range);
}

bool CellFreeAlg::Update(double dStep)
{
    UpdateRange();
    // The step must be set before GenerateMesh, which takes no step of its own.
    m_front.SetSamplingDist(dStep);
    m_front.GenerateMesh();
    return true;
}

void CellFreeAlg::MergeMeshTo(Mesh& mesh, double z, bool)
{
    // Only an id of 0 turns the normal to -z.
    const SMat normal(0.0, 0.0, m_nID != 0 ? 1.0 : -1.0);
    m_mesh.MergeTo(mesh, z, false, &normal, true);
}

}  // namespace ZQ
