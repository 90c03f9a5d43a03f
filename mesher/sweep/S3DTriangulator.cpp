/*
 * Builds and meshes the surface that a profile makes when swept along an axis. Init prepares the
 * axis, the geometry and the map of point and line triangulators, then CreateCells makes one quad
 * cell for each pair of axis link and profile line, on that line's patch. InitEx meshes the result
 * once through GenerateMesh, which also joins the cells at the two edges. Matrix, caps and map
 * live in one data object made on first need. A geometry that is only a line stops after its
 * points and gets no cells.
 */
#include "generation/Generation.h"

#include "mesher/sweep/S3DTriangulator.h"

#include <algorithm>
#include <string>

#include "geometry2d/primitives/Circle2DBase.h"
#include "geometry2d/primitives/GeometryException.h"
#include "mesher/base/Cell1D.h"
#include "mesher/base/CellFree.h"
#include "mesher/base/CellQuad.h"
#include "mesher/base/MeshingContext.h"
#include "mesher/base/PrElemTriangulator.h"
#include "platform/afx/CException.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqmeshlib32/ExceptMeshing.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/LnLine.h"
#include "siblings/wqmodel32/MaterialBase.h"
#include "siblings/wqmodel32/MeshGeometry.h"
#include "siblings/wqmodel32/MoMC.h"
#include "siblings/wqmodel32/RM.h"
#include "siblings/wqmodel32/S3DGeometry.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "siblings/wqmodel32/TextureBase.h"
#include "siblings/wqorb32/Box.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(S3DTriangulator, SurfaceTriangulator)

StateBaseScope::StateBaseScope(AxiBase* pAxis) { theState.PushSetBase(pAxis); }

// Runs also when an exception unwinds the scope, so each push gets its pop; scopes must nest,
// because the state is a stack.
StateBaseScope::~StateBaseScope() { theState.PopState(); }

// --- S3DTriangulatorData ----------------------------------------------------------------------------------------

S3DTriangulatorData::S3DTriangulatorData(S3DGeometry* pGeometry)
{
    if (pGeometry)
        m_matrix.AttachAxiBase(pGeometry->GetAxiBase());
}

S3DTriangulatorData::~S3DTriangulatorData()
{
    // The cells hold patches handed out by the map's line triangulators, so they go before the
    // map.
    m_matrix.ClearAll();
    for (auto& cap : m_pCaps)
        cap.reset();
    m_pMap.reset();
}

void S3DTriangulatorData::ClearAll()
{
    // The map is kept here, so the cells can be created again from the same triangulators.
    m_matrix.ClearAll();
    for (auto& cap : m_pCaps)
        cap.reset();
}

void S3DTriangulatorData::RemoveAll()
{
    m_matrix.RemoveAllDg();
    for (auto& cap : m_pCaps)
        if (cap && cap->GetCellMesh())
            cap->GetCellMesh()->RemoveAll(true, true);
}

// --- Access -----------------------------------------------------------------------------------------------------

S3DTriangulator::~S3DTriangulator() = default;

S3DGeometry* S3DTriangulator::GetS3DGeometry() const { return dynamic_cast<S3DGeometry*>(m_pGeometry); }

CellFree* S3DTriangulator::GetCap(int nEdge) const
{
    if (!m_pData || nEdge < 0 || nEdge > 1)
        return nullptr;
    return m_pData->m_pCaps[nEdge].get();
}

S3DTriangulatorData& S3DTriangulator::EnsureData()
{
    if (!m_pData)
        m_pData = std::make_unique<S3DTriangulatorData>(GetS3DGeometry());
    return *m_pData;
}

void S3DTriangulator::FillMeshingContext(MeshingContext& ctx) const
{
    // The context is set back to its defaults first, since GetMeshingContext returns early without
    // a material and then does not set m_nFlag itself.
    ctx = MeshingContext();
    GetMeshingContext(ctx);
}

void S3DTriangulator::GetMeshingContext(MeshingContext& ctx) const
{
    SurfaceTriangulator::GetMeshingContext(ctx);
    ctx.m_dSectionSize = GetSectionSize();
    if (!m_pMaterial)
        return;
    ctx.m_nFlag = 0;
    const int e = ctx.GetCurSurface3dsFreeEdge();
    if (e != 0 && e != 1)
        return;
    // The material's own texture counts first; the one for the free edge's surface is asked only
    // when that is missing or disabled. The flag is thus 1 as soon as either is enabled.
    const TextureBase* own = m_pMaterial->GetTexture(false);
    bool bTextured = own && own->IsEnabled();
    if (!bTextured)
        if (const S3DGeometry* g = GetS3DGeometry())
            if (const TextureBase* tex = m_pMaterial->GetSurfaceTexture(g->GetFreeEdgeTextureSurface(e), false))
                bTextured = tex->IsEnabled();
    ctx.m_nFlag = bTextured ? 1 : 0;
}

double S3DTriangulator::GetSectionSize() const
{
    const S3DGeometry* g = GetS3DGeometry();
    Box box;
    if (!g || !g->GetDims(box) || box.IsEmpty())
        return 0.0;
    // The larger of the first two extents, so 30 by 50 gives 50.
    return std::max(box.GetDimension(0), box.GetDimension(1));
}

bool S3DTriangulator::UpdateLinePoint()
{
    S3DGeometry* g = GetS3DGeometry();
    PrMap* pMap = GetMap();
    PrPointTriangulator* t =
        g && pMap && g->GetLine() ? dynamic_cast<PrPointTriangulator*>(pMap->Find(g->GetLine())) : nullptr;
    if (!t)
        return false;
    t->UpdateLnPoints(-1.0);
    return true;
}

// --- Building ---------------------------------------------------------------------------------------------------

bool S3DTriangulator::InitMin(bool bForce)
{
    if (m_bInitialized && !bForce)
        return true;
    S3DGeometry* g = GetS3DGeometry();
    if (!g)
        return false;
    AxiBase* pAxis = g->GetAxiBase();
    pAxis->Init();
    g->Init(bForce);
    // A forced start puts the current position in the middle of the axis: limits 10 and 30 give
    // 20.
    if (bForce)
        pAxis->SetCurPosn((pAxis->GetMin() + pAxis->GetMax()) * 0.5);
    S3DTriangulatorData& data = EnsureData();
    if (g->IsLine()) {
        PrPoint* p = g->GetLine();
        if (!p || !p->Init(bForce))
            return false;
        // The profile is a single point here, so the map receives just that point and Create is
        // not called.
        if (!data.m_pMap)
            data.m_pMap = std::make_unique<PrMap>(g->GetGeometry());
        data.m_pMap->AddPoint(p);
        return true;
    }
    g->GetGeometry()->Init(pAxis, bForce);
    // One edge that is not free is enough to take the cover off both.
    if (!g->IsFreeEdge(0) || !g->IsFreeEdge(1)) {
        g->CoverEdge(0, false);
        g->CoverEdge(1, false);
    }
    // An existing map is kept even on a forced call, and with it the triangulators it holds.
    if (!data.m_pMap) {
        data.m_pMap = std::make_unique<PrMap>(g->GetGeometry());
        data.m_pMap->Create();
    }
    return true;
}

bool S3DTriangulator::Init(bool bForce)
{
    if (m_bInitialized && !bForce)
        return true;
    EnsureData();
    if (!InitMin(bForce))
        return false;
    S3DGeometry* g = GetS3DGeometry();
    PrMap& map = *m_pData->m_pMap;
    if (g->IsLine()) {
        if (auto* t = dynamic_cast<PrPointTriangulator*>(map.Find(g->GetLine()))) {
            t->CreateLnPoints();
            t->GetStrip().UpdateState();
        }
        m_bInitialized = true;
        return true;
    }
    PrLineStrip& profile = *g->GetGeometry();
    const auto rebuildPoint = [](PrPointTriangulator* t) {
        if (!t)
            return;
        t->CreateLnPoints();
        t->GetStrip().UpdateState();
    };
    // A profile without lines can still have connectors, whose points are rebuilt here;
    // CreateCells then adds no cells.
    if (profile.GetLineCount() == 0) {
        POSITION pos = profile.GetConnectors().GetHeadPosition();
        while (pos)
            rebuildPoint(map.AtPoint(profile.GetConnectors().GetNext(pos)));
    }
    for (int i = 0; i < profile.GetLineCount(); ++i) {
        PrLine* pLine = profile.GetLine(i);
        PrLineTriangulator* t = map.AtLine(pLine);
        pLine->Init();
        rebuildPoint(t->GetEndTriangulator(0));
        rebuildPoint(t->GetEndTriangulator(1));
        t->UpdateLnLines();
        t->SetBuilt(true);
    }
    // Comes after the loop because each cell takes its patch from a line triangulator brought up
    // to date there.
    CreateCells();
    m_bInitialized = true;
    return true;
}

void S3DTriangulator::CreateCells()
{
    S3DTriangulatorData& data = EnsureData();
    S3DGeometry* g = GetS3DGeometry();
    if (m_pMesh)
        m_pMesh->RemoveAll(true, true);
    data.m_matrix.ClearAll();
    for (auto& cap : data.m_pCaps)
        if (cap)
            cap->CellBase::Clear(eValidNeighbours);
    if (!g || !data.m_pMap)
        return;
    // The cell meshes answer interface queries through the triangulator's outer object when it has one; a
    // triangulator that answers no IUnknown (its geometry gives none) still gets its cells.
    IUnknown* pOuter = nullptr;
    if (FAILED(QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pOuter))))
        pOuter = nullptr;
    // The reference added by the query is given back at once, so the pointer passed to the cells
    // below is not counted here.
    if (pOuter)
        pOuter->Release();
    PrLineStrip& profile = *g->GetGeometry();
    data.m_matrix.AttachAxiBase(g->GetAxiBase());
    data.m_matrix.Create(profile);
    // One cell per link and line: 8 links and 3 lines make 24 cells, with the link as column and
    // the line choosing the row.
    const int nLinks = g->GetAxiBase()->GetLinkCount();
    for (int j = 0; j < nLinks; ++j)
        for (int i = 0; i < profile.GetLineCount(); ++i) {
            PrLine* pLine = profile.GetLine(i);
            PrLineTriangulator* t = data.m_pMap->AtLine(pLine);
            auto* pCell = new CellQuad();
            if (pOuter)
                pCell->AttachOuterUnknown(pOuter);
            pCell->SetPatch(t->GetPatch(j));
            data.m_matrix.SetCell(j, pLine, pCell);
        }
    // Neighbours are linked only once the grid is filled, because a cell can be tied only to cells
    // already in place. ResetSidesOf later depends on these links to find shared sides.
    data.m_matrix.LinkNeighbourCells();
    data.m_matrix.UpdateStackIds();
}

void S3DTriangulator::CreateTopologicalAttrib()
{
    if (!m_pData)
        return;
    m_pData->m_matrix.CreateTopologicalAttrib();
    S3DGeometry* g = GetS3DGeometry();
    // Both edges are joined with their cover flag, which is false without a geometry.
    for (int e = 0; e < 2; ++e)
        JoinFreeCell(e, g && g->GetCoverEdgeFlag(e));
}

void S3DTriangulator::InitEx()
{
    if (m_bInitExDone)
        return;
    if (Mesh* pMesh = GetMesh2(true))
        pMesh->RemoveAll(true, true);
    if (m_pData) {
        m_pData->m_matrix.ResetEx(eValidNeighbours, 0);
        m_pData->m_matrix.ResetEx(eValidNeighbours, 1);
    }
    if (m_pGeometry)
        m_pGeometry->InitEx();
    GenerateMesh();
    // The whole surface now follows the geometry: what the patches changed so far is no edit to look for.
    if (m_pData)
        m_pData->m_matrix.UpdateModifiedFlags(-1, 0);
    // Set last: an exception that leaves GenerateMesh keeps it false, so the next call starts
    // over, while a fold absorbed there counts as done.
    m_bInitExDone = true;
}

// Section size and topology come first, then the cells are reset to eValidCells in both modes.
// UpdateSingularity and UpdateDiffAttributes work only on out-of-date cells, so they have to
// follow the resets.
void S3DTriangulator::GenerateMesh()
{
    OnSectSizeChanged();
    CreateTopologicalAttrib();
    try {
        if (Mesh* pMesh = GetMesh2(true))
            pMesh->RemoveAll(true, true);
        if (m_pData) {
            m_pData->m_matrix.ResetEx(eValidCells, 0);
            m_pData->m_matrix.ResetEx(eValidCells, 1);
            m_pData->m_matrix.UpdateSingularity();
            m_pData->m_matrix.UpdateDiffAttributes();
        }
        UpdateMetricAttrib();
    } catch (ExceptMeshing* e) {
        // Other causes pass on; the state was restored by the scope that pushed it.
        HandleFoldedException(e);
    }
}

}  // namespace ZQ
