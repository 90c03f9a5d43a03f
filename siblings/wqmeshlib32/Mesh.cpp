/*
 * Keeps a triangle mesh as two lists, vertices and simplices, each holding one reference per
 * entry. An index from vertex to list position keeps a vertex from being listed twice, so it must
 * change together with the vertex list. Adding a triangle lists its corners first. Vertices that
 * live in arrays depend on the cleanup list, which owns those arrays and is emptied after the
 * entries that point into them have gone.
 */
#include "generation/Generation.h"

#include "siblings/wqmeshlib32/Mesh.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "geometry2d/scene/Mesh2Df.h"
#include "platform/afx/CException.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqorb32/Box.h"

namespace ZQ {

DWORD Mesh::m_dwTicksAutoModsLimit[2] = {0, 0};

IMPLEMENT_DYNAMIC(Mesh, RefObj)

Mesh::Mesh() = default;

Mesh::Mesh(int nRefCount)
{
    // A negative count becomes 0, since converting it to the unsigned type would give a huge
    // count.
    m_nRefCount = nRefCount > 0 ? static_cast<ULONG>(nRefCount) : 0;
}

Mesh::~Mesh()
{
    // The lists go before the arrays, because listed vertices may lie inside those arrays.
    ReleaseSimplices();
    ReleaseVertices();
    FreeCleanup();
}

void Mesh::AttachOuterUnknown(IUnknown* pOuter, bool bAggregated)
{
    m_pOuter = pOuter;
    m_bAggregated = bAggregated;
}

HRESULT Mesh::QueryInterface(REFIID riid, void** ppvObject)
{
    // With an outer object set, its lookup answers for the mesh too, so both show one COM
    // identity.
    if (m_pOuter)
        return m_pOuter->QueryInterface(riid, ppvObject);
    return RefObj::QueryInterface(riid, ppvObject);
}

POSITION Mesh::FindVertex(const Vertex* v) const
{
    const auto it = m_vertexIndex.find(v);
    return it == m_vertexIndex.end() ? nullptr : it->second;
}

// With bAddRef false the list takes over the caller's reference. If the vertex is already listed
// that reference is surplus and is released, so the caller gives it up either way.
POSITION Mesh::AddVertex(Vertex* v, bool bAddRef)
{
    if (!v)
        return nullptr;
    if (const POSITION pos = FindVertex(v)) {
        if (!bAddRef)
            v->Release();
        return pos;
    }
    const POSITION pos = m_vertices.AddTail(v);
    try {
        m_vertexIndex.emplace(v, pos);
    } catch (...) {
        // The list entry is taken back so that list and index still agree; no reference has been
        // added yet.
        m_vertices.RemoveAt(pos);
        throw;
    }
    if (bAddRef)
        v->AddRef();
    return pos;
}

Vertex* Mesh::CreateTempVertex()
{
    auto* v = new Vertex;
    try {
        AddVertex(v, false);
    } catch (...) {
        // A failed AddVertex leaves no list entry behind, so the new vertex has no other holder
        // and is deleted directly.
        delete v;
        throw;
    }
    return v;
}

Vertex* Mesh::CreateTempVertex(double x, double y, double z)
{
    Vertex* v = CreateTempVertex();
    v->Set(x, y, z);
    return v;
}

POSITION Mesh::AddSimplex(Simplex* s)
{
    // Tested before either list changes, so a bad triangle leaves the mesh as it was.
    if (!s || !s->GetVertex(0) || !s->GetVertex(1) || !s->GetVertex(2))
        AfxThrowInvalidArgException();
    // Shared corners are listed once: two triangles with a common edge bring in four vertices, not
    // six.
    for (int i = 0; i < 3; ++i)
        AddVertex(s->GetVertex(i), true);
    const POSITION pos = m_simplices.AddTail(s);
    s->AddRef();
    return pos;
}

Simplex* Mesh::AddTriangle(Vertex* a, Vertex* b, Vertex* c, const unsigned char* pSlots)
{
    auto* s = new Simplex(a, b, c);
    if (pSlots)
        s->SetNormalIndecies(pSlots);
    try {
        AddSimplex(s);
    } catch (...) {
        delete s;
        throw;
    }
    return s;
}

void Mesh::AddToCleanupList(Vertex* pArray)
{
    if (!pArray)
        return;
    // This creates a new owner for the raw array, so the same array must not be handed over this
    // way twice; the shared_ptr overload skips one already kept.
    m_cleanup.emplace_back(pArray);
}

void Mesh::AddToCleanupList(std::shared_ptr<Vertex[]> pArray)
{
    if (pArray && std::find(m_cleanup.begin(), m_cleanup.end(), pArray) == m_cleanup.end())
        m_cleanup.push_back(std::move(pArray));
}

void Mesh::ReleaseSimplices()
{
    while (!m_simplices.IsEmpty())
        m_simplices.RemoveHead()->Release();
}

void Mesh::ReleaseVertices()
{
    // The index goes first because its keys point to vertices that the releases below may free.
    m_vertexIndex.clear();
    while (!m_vertices.IsEmpty())
        m_vertices.RemoveHead()->Release();
}

void Mesh::FreeCleanup()
{
    if (m_cleanup.empty())
        return;
    // Listed array members may lie in the arrays that go: they and the triangles on them leave the lists first.
    POSITION pos = m_simplices.GetHeadPosition();
    // GetNext moves pos on before the entry at cur is removed, which keeps the walk valid.
    // Triangles go before vertices because this test reads their corners.
    while (pos) {
        const POSITION cur = pos;
        Simplex* s = m_simplices.GetNext(pos);
        if (s->GetVertex(0)->IsArrayMember() || s->GetVertex(1)->IsArrayMember() || s->GetVertex(2)->IsArrayMember()) {
            m_simplices.RemoveAt(cur);
            s->Release();
        }
    }
    pos = m_vertices.GetHeadPosition();
    while (pos) {
        const POSITION cur = pos;
        Vertex* v = m_vertices.GetNext(pos);
        // Any array member leaves, whether or not its array is in m_cleanup.
        if (v->IsArrayMember()) {
            m_vertexIndex.erase(v);
            m_vertices.RemoveAt(cur);
            v->Release();
        }
    }
    m_cleanup.clear();
}

void Mesh::RemoveAll(bool bVertices, bool bFree)
{
    ReleaseSimplices();
    if (bVertices)
        ReleaseVertices();
    if (bFree)
        FreeCleanup();
}

void Mesh::ClearLists()
{
    ReleaseSimplices();
    ReleaseVertices();
}

void Mesh::Clear(DWORD nMask)
{
    if (nMask & eClearSimplices)
        ReleaseSimplices();
    if (nMask & eClearVertices)
        ReleaseVertices();
    if (nMask & eClearCleanup)
        FreeCleanup();
    if (nMask & eClearState) {
        m_dSampler = 0.0;
        m_bColor = false;
        // Later interface lookups fall back to RefObj, and the zero sampler lets UpdateState
        // compute a new one.
        m_pOuter = nullptr;
        m_bAggregated = false;
    }
}

// The mean edge length over all triangles, 0 for none. A 3-4-5 triangle gives 12 / 3 = 4; an edge
// shared by two triangles counts twice.
double Mesh::CalcSampler(bool, bool) const
{
    double dSum = 0.0;
    int n = 0;
    POSITION pos = m_simplices.GetHeadPosition();
    while (pos) {
        const Simplex* s = m_simplices.GetNext(pos);
        for (int i = 0; i < 3; ++i) {
            dSum += s->GetVertex(i)->Dist(s->GetVertex((i + 1) % 3));
            ++n;
        }
    }
    return n ? dSum / n : 0.0;
}

void Mesh::UpdateState(bool bVertices, bool bSampler)
{
    // Vertices that no listed triangle uses are dropped, so one added ahead of its triangles would
    // be lost here.
    if (bVertices) {
        std::unordered_set<const Vertex*> used;
        POSITION pos = m_simplices.GetHeadPosition();
        while (pos) {
            const Simplex* s = m_simplices.GetNext(pos);
            for (int i = 0; i < 3; ++i)
                used.insert(s->GetVertex(i));
        }
        pos = m_vertices.GetHeadPosition();
        while (pos) {
            const POSITION cur = pos;
            Vertex* v = m_vertices.GetNext(pos);
            if (!used.count(v)) {
                m_vertexIndex.erase(v);
                m_vertices.RemoveAt(cur);
                v->Release();
            }
        }
    }
    // A positive sampler is kept even if the triangles have changed since.
    if (bSampler && !(m_dSampler > 0.0))
        m_dSampler = CalcSampler();
}

// The box is just extended, so several meshes can share one, and an empty mesh leaves it
// unchanged.
void Mesh::GetBox(Box& box) const
{
    POSITION pos = m_vertices.GetHeadPosition();
    while (pos)
        box.Include(m_vertices.GetNext(pos)->GetPoint());
}

void Mesh::GetContext(ObjectContext& ctx) const
{
    switch (ctx.GetParam()) {
    case ObjectContext::eParamCount:
        // Counts add up when one context visits several meshes; the any-mesh query below sets 1
        // and leaves the count alone for an empty mesh.
        ctx.AddCount(GetVertexCount());
        break;
    case ObjectContext::eParamAnyMesh:
        if (!m_vertices.IsEmpty())
            ctx.SetCount(1);
        break;
    case ObjectContext::eParamPointsNormals: {
        POSITION pos = m_vertices.GetHeadPosition();
        while (pos) {
            const Vertex* v = m_vertices.GetNext(pos);
            SMat n;
            v->GetNormal(0, n);
            ctx.AddRecord(v->GetPoint(), n);
        }
        break;
    }
    default:
        break;
    }
}

void Mesh::OnModified(const MeshModsContext* pContext)
{
    ++m_nMods;
    // Without a context m_lastMods keeps its earlier value, so it describes the latest change just
    // while this flag is set.
    m_bHasMods = pContext != nullptr;
    if (pContext)
        m_lastMods = *pContext;
}

Mesh2Df* Mesh::GetTexMesh(bool bCreate)
{
    // Made on the first request with bCreate and owned by the mesh; until then callers get null.
    if (!m_pTexMesh && bCreate)
        m_pTexMesh = std::make_unique<Mesh2Df>();
    return m_pTexMesh.get();
}

}  // namespace ZQ
