/*
 * Wraps a reference-counted mesh as a geometry and finds the mesh for other kinds of geometry. The
 * static GetMesh answers from the object itself when it can and otherwise sends a dictionary
 * request to the triangulation module, which puts its answer into the same dictionary.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/MeshGeometry.h"

#include "siblings/CallRecord.h"
#include "siblings/wqcore32/Dictionary.h"
#include "siblings/wqcore32/DynaModule.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqorb32/Box.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(MeshGeometry, Geometry)

MeshGeometry::MeshGeometry(const char* pszType) : m_strType(pszType) {}

MeshGeometry::~MeshGeometry()
{
    AttachMesh(nullptr);
}

// Vertices are enough here, while IsEmpty asks for simplices, so a mesh of loose vertices has
// dimensions yet counts as empty. On false the box is left untouched.
bool MeshGeometry::GetDims(Box& box) const
{
    if (!m_pMesh || m_pMesh->GetVertexCount() == 0)
        return false;
    m_pMesh->GetBox(box);
    return true;
}

bool MeshGeometry::IsEmpty() const
{
    return !m_pMesh || !m_pMesh->HasSimplices();
}

Mesh* MeshGeometry::GetMesh2(bool bCreate)
{
    if (!m_pMesh && bCreate)
        m_pMesh = new Mesh(1);
    return m_pMesh;
}

void MeshGeometry::AttachMesh(Mesh* pMesh)
{
    // AddRef comes before Release so that attaching the mesh already held keeps it alive.
    if (pMesh)
        pMesh->AddRef();
    if (m_pMesh)
        m_pMesh->Release();
    m_pMesh = pMesh;
}

Mesh* MeshGeometry::GetMesh(Geometry* pGeometry, void*, void*)
{
    if (!pGeometry)
        return nullptr;
    if (auto* pMeshGeometry = dynamic_cast<MeshGeometry*>(pGeometry))
        return pMeshGeometry->GetMesh();
    DynaModule* pModule = DynaModule::FindModule(DMID_TRIANGULATION);
    if (!pModule)
        return nullptr;
    Dictionary entries;
    entries.SetString(kEntryWhat, kWhatMesh);
    entries.SetPointer(kEntryGeometry, pGeometry);
    if (!pModule->Execute(const_cast<GUID*>(&DMID_TRIANGULATION), const_cast<char*>(kCommandGet), entries))
        return nullptr;
    return static_cast<Mesh*>(entries.GetPointer(kEntryMesh));
}

void MeshGeometry::MoveVertices(const std::vector<double*>& list, const Movement& movement)
{
    callrecord::Record("MeshGeometry", "MoveVertices", list.size());
    // Null entries are skipped; the others are changed in place.
    for (double* pXYZ : list)
        if (pXYZ)
            movement.MovePoint(pXYZ);
}

}  // namespace ZQ
