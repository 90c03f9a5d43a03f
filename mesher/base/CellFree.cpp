#include "generation/Generation.h"

#include "mesher/base/CellFree.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "mesher/base/Cell1D.h"
#include "mesher/base/CellFreeAlg.h"
#include "mesher/base/MeshingContext.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqcore32/ZGroup.h"
#include "siblings/wqmeshlib32/ExceptMeshing.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/S3DGeometry.h"

namespace ZQ {

CellFree::CellFree(int n, Geometry* pGeometry) : Cell(n), m_pGeometry(pGeometry) {}

CellFree::~CellFree()
{
    AttachMesh(nullptr);
    m_pOwnMesh.reset();
}

void CellFree::UpdateMetricAttrib(MeshingContext* pCtx)
{
    if (!m_pOwnMesh) {
        m_pOwnMesh = std::make_unique<Mesh>();
        AttachMesh(m_pOwnMesh.get());
    }
    // A rebuild replaces the cap's triangles instead of adding a second layer over them, and its hold on the
    // points of its sides goes with them.
    m_pOwnMesh->RemoveAll(true, true);
    BuildMesh(pCtx, m_pOwnMesh.get());
}

void CellFree::BuildMesh(MeshingContext* pCtx, Mesh* pMesh)
{
    if (!pCtx || !pMesh || !HasSideArray() || !GetVertex(0) || !m_pGeometry)
        return;
    const double s = pCtx->m_dResolution;
    if (GetSize() < kMinSizeFactor * s)
        return;
    const auto* pSweep = dynamic_cast<const S3DGeometry*>(m_pGeometry);
    if (!pSweep)
        return;
    const double z = pSweep->GetEdgePosn(static_cast<int>(m_nID));
    CellFreeAlg alg(m_pGeometry);
    alg.SetID(m_nID);
    const SMat axis(0.0, 0.0, m_nID == 1 ? 1.0 : -1.0);
    alg.GetFrame().SetAxis(2, axis);
    alg.GetFront().SetOrientation(m_nID == 1);
    alg.GetFrame().SetOrigin(0.0, 0.0, z);
    if (!IsValidGeometry(axis))
        throw new ExceptMeshing(kMsgInvalidLoop, kClassName, kFnUpdate, ExceptMeshing::eCauseInvalidLoop);
    // The 2D mesh borrows the loop's vertices through its points' data words; the 3D mesh takes its own
    // references when it lists them, so the cap holds none for the run.
    AddSidePoints(alg, pCtx);
    // The mesh lists the sides' points: it holds their arrays with the edge cells.
    for (int i = 0; i < GetSideCount(); ++i)
        if (const Cell1D* e = GetSideCell(i))
            pMesh->AddToCleanupList(e->GetVertexArray());
    alg.Update(s);
    alg.MergeMeshTo(*pMesh, z, pCtx->m_nFlag != 0);
    SetState(kStateMeshed);
    SetUpdatedNow();
    alg.ClearAll();
}

void CellFree::AddSidePoints(CellFreeAlg& alg, MeshingContext* pCtx)
{
    const double s = pCtx->m_dResolution;
    double m = -1.0;
    for (int i = 0; i <= m_nSides - 2; ++i)
        m = std::max(m, GetSideLength(i));
    const double dLimit = m > 2.0 * s ? kDegenerateStepFactor * s : kDegenerateSideFactor * m;
    MeshEdge2D& front = alg.GetFront();
    front.RemoveAllPoints();
    std::vector<std::pair<double, double>> added;
    for (int i = 0; i < GetSideCount(); ++i) {
        Cell1D* e = GetSideCell(i);
        if (!e)
            continue;
        // A side shorter than the limit gives up its interior points, and its start too when its ends meet.
        // Otherwise its start stays, so that its two ends are joined straight, as the swept surface's cells join
        // them, and the loop stays closed.
        const bool bShort = GetSideLength(i) < dLimit;
        if (bShort && e->EndsMeet(pCtx->m_dSectionSize))
            continue;
        const int nLast = bShort ? 0 : e->GetCount();
        const bool bReverse = IsReverseSide(i);
        for (int k = 0; k <= nLast; ++k) {
            Vertex* v = e->GetVertexAll(k, bReverse);
            if (!v)
                continue;
            MeshEdgePoint2D* pt = front.AddPoint(v->Get(0), v->Get(1));
            pt->SetBoundary(true);
            pt->SetData(reinterpret_cast<uintptr_t>(v));
            added.emplace_back(v->Get(0), v->Get(1));
        }
    }
    if (m_nSides == m_nCorners || m_nSides <= 1 || GetSideCount() <= 0)
        return;
    const int k = m_nCorners / GetSideCount();
    double dStep = kTwoPi / k;
    if (!front.GetOrientation())
        dStep = -dStep;
    for (int c = 1; c < k; ++c)
        for (const auto& [x, y] : added) {
            Point2D p(x, y);
            p.Rotate(c * dStep);
            front.AddPoint(p);
        }
}

bool CellFree::IsOutOfDate() const
{
    if (!m_pGeometry)
        return false;
    const DWORD t = m_pGeometry->GetTimeModified();
    for (int i = 0; i < GetSideCount(); ++i)
        if (const Cell1D* e = GetSideCell(i); e && e->IsOutOfDate(t))
            return true;
    return UpdatableBasic::IsOutOfDate(t);
}

void CellFree::CalcCornerNormal(int i)
{
    if (Vertex* v = GetVertex(i))
        v->SetNormal(std::max(0, GetCornerNormalIndex(i)), SMat(0.0, 0.0, m_nID == 0 ? -1.0 : 1.0));
}

void CellFree::SetSingularJoin()
{
    for (int i = 0; i < m_nCorners; ++i)
        if (Vertex* v = GetVertex(i))
            v->SetRank(v->GetRank() + 1, false);
    for (int i = 0; i < m_nCorners; ++i)
        if (Cell1D* e = GetSideCell(i))
            e->SetSingular(true);
}

void CellFree::ResetModified()
{
    for (int i = 0; i < GetSideCount(); ++i)
        if (Vertex* v = GetVertex(i))
            v->ResetNormal(GetCornerNormalIndex(i));
}

bool CellFree::IsValid(EValidLevel level)
{
    if (level > eValidNeighbours)
        return true;
    for (int i = 0; i < m_nCorners; ++i) {
        const Vertex* a = GetVertex(i);
        const Vertex* b = GetVertex((i + 1) % m_nCorners);
        if (a && b && a != b && a->Dist(b) < kCornerTolerance) {
            SetState(0);
            return false;
        }
    }
    // A cap joined to none of the section's edge cells has no boundary to mesh.
    for (int i = 0; i < GetSideCount(); ++i)
        if (GetSideCell(i))
            return true;
    SetState(0);
    return false;
}

void CellFree::RemoveCorner(int i, Cell1D* pJoined)
{
    if (i < 0 || i >= m_nCorners || !HasSideArray())
        return;
    CSide& before = GetSide(i - 1);
    if (before.m_pSide && before.m_pSide != pJoined)
        before.m_pSide->Release();
    before.m_pSide = pJoined;
    before.m_bReverse = 0;
    CellBase::RemoveCorner(i);
}

void CellFree::CopyTo(int nFirst, int nLast, CellFree& target) const
{
    const int n = m_nCorners;
    if (n <= 0 || !HasSideArray())
        return;
    const int first = ZGroup::Factorize(n, nFirst);
    const int nCount = ZGroup::Factorize(n, nLast - first) + 1;
    target.SetCornerCount(nCount);
    for (int k = 0; k < nCount; ++k) {
        const CSide& from = GetSide(first + k);
        CSide& to = target.GetSide(k);
        if (from.m_pVertex)
            from.m_pVertex->AddRef();
        to.m_pVertex = from.m_pVertex;
        to.m_nNormalIndex = from.m_nNormalIndex;
        to.m_nSideNormalIndex = from.m_nSideNormalIndex;
        to.m_bReverse = from.m_bReverse;
        to.m_bConvex = from.m_bConvex;
        if (k + 1 < nCount && from.m_pSide) {
            from.m_pSide->AddRef();
            to.m_pSide = from.m_pSide;
        }
    }
}

}  // namespace ZQ
