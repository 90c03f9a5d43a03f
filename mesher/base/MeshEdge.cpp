#include "generation/Generation.h"

#include "mesher/base/MeshEdge.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry2d/base/Range2D.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/UniQuad.h"
#include "mesher/base/Cell1D.h"
#include "mesher/base/CellQuad.h"
#include "mesher/base/LineGeod.h"
#include "mesher/base/LnLineTriangulator.h"
#include "mesher/base/MeshingContext.h"
#include "platform/afx/CException.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqmeshlib32/ExceptMeshing.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/LnLine.h"

namespace ZQ {

void MeshEdge::ThrowNoSurfaceMesh(const char* pszFunction)
{
    throw new GeometryException(GeometryException::eTypeImpossibleGeometry, kMsgNoSurfaceMesh,
                                kClassName, pszFunction);
}

void MeshEdge::ThrowMeshing(const char* pszMessage, const char* pszFunction, int nCause)
{
    throw new ExceptMeshing(pszMessage, kClassName, pszFunction, nCause);
}

MeshEdge::MeshEdge(CellQuad* pQuad, MeshingContext* pCtx) : m_pQuad(pQuad)
{
    if (pQuad)
        AttachMesh(pQuad->GetMeshRef());
    if (pCtx) {
        m_dResolution = pCtx->m_dResolution;
        m_nSimplPDim = pCtx->m_nSimplPDim;
    }
}

MeshEdge::MeshEdge(double dStep, CellQuad* pQuad) : MeshEdge(pQuad, nullptr)
{
    m_dStep = dStep;
}

MeshEdge::MeshEdge(MeshEdge* pParent) : MeshEdge(pParent->m_pQuad, nullptr)
{
    m_dStep = pParent->m_dStep;
    m_bJoined[0] = pParent->m_bJoined[0];
    m_bJoined[1] = pParent->m_bJoined[1];
    m_bUseGrid = pParent->m_bUseGrid;
    m_bNearSides = pParent->m_bNearSides;
    m_dNearDist = pParent->m_dNearDist;
    m_pReleased = pParent->m_pReleased;
    AttachMesh(pParent->GetMesh());
    m_dResolution = pParent->m_dResolution;
    m_nSimplPDim = pParent->m_nSimplPDim;
}

MeshEdge::~MeshEdge()
{
    ClearLists();
}

void MeshEdge::Construct()
{
    ClearLists();
    m_dEntitySize = -1.0;
    m_bUseGrid = false;
    m_bNearSides = false;
    m_dNearDist = -1.0;
    m_nearRange[0].Reset();
    m_nearRange[1].Reset();
    m_dStep = -1.0;
    m_pLastNew = nullptr;
    m_dResolution = 0.0;
    m_nSimplPDim = -1;
    m_bJoined[0] = m_bJoined[1] = false;
}

LnLine* MeshEdge::GetGeometry() const
{
    return m_pQuad ? m_pQuad->GetPatch() : nullptr;
}

void MeshEdge::SurfaceNormal(const Point2D& par, SMat& n) const
{
    GetGeometry()->GetNormalAt(par, n);
}

void MeshEdge::ListVertex(Vertex* v)
{
    if (GetMesh() && !GetMesh()->HasVertex(v))
        GetMesh()->AddVertex(v, true);
}

void MeshEdge::FixupPoint(MeshEdgePoint* X, const Point2D& par)
{
    m_pQuad->CalcVertex(par, X->GetVertex());
    X->Par() = par;
}

int MeshEdge::GetAdjustedSimplPerDim()
{
    if (m_dEntitySize < 0.0)
        m_dEntitySize = kDefaultEntitySize;
    return std::max(1, zRound(m_dEntitySize / m_dStep));
}

// --- Runs ---------------------------------------------------------------------------------------------------

void MeshEdge::GenerateMeshEx()
{
    m_bUseGrid = false;
    m_bNearSides = false;
    m_nRuns = 0;
    // The grid switches itself off on a cell too small for it; what counts for the retry is that it was asked
    // for, or a stuck front would be run again for ever.
    bool bGridTried = false;
    auto restart = [this] {
        if (GetMesh())
            GetMesh()->ClearLists();
        ClearLists();
    };
    for (;;) {
        try {
            ++m_nRuns;
            GenerateMesh(false, -1);
            return;
        } catch (ExceptMeshing* e) {
            if (e->GetCause() == ExceptMeshing::eCauseFrontStuck) {
                if (bGridTried)
                    throw;
                bGridTried = true;
                m_bUseGrid = true;
                e->Delete();
                restart();
                continue;
            }
            if (e->GetCause() != ExceptMeshing::eCauseFrontFolds || m_bNearSides)
                throw;
            bool bPassOn = false;
            const bool bNear = ChooseFoldRemedy(bPassOn);
            // The grid switches itself off where it has no room: a second fold with it asked for passes on.
            if (bPassOn || (!bNear && bGridTried))
                throw;
            if (!bNear) {
                bGridTried = true;
                m_bUseGrid = true;
            }
            e->Delete();
            restart();
        } catch (GeometryException*) {
            throw;
        } catch (CException*) {
            // A failure that is no meshing failure still leaves the run unfinished: the partial mesh is
            // dropped and the failure reaches the caller instead of passing for a mesh.
            if (GetMesh())
                GetMesh()->ClearLists();
            ClearLists();
            throw;
        }
    }
}

bool MeshEdge::ChooseFoldRemedy(bool& bPassOn)
{
    bPassOn = false;
    double dLargest = -LnLineTriangulator::kNoDist;
    const double dSmallest =
        LnLineTriangulator(GetGeometry()).GetEdgeDistEstim(GetAdjustedSimplPerDim(), m_dStep, &dLargest);
    if (dSmallest >= kFarApart)
        return false;
    if (m_dStep > dLargest - dSmallest) {
        bPassOn = true;
        return false;
    }
    m_dNearDist = kNearFraction * dLargest;
    m_bNearSides = dSmallest < m_dNearDist;
    return m_bNearSides;
}

void MeshEdge::GenerateMesh(bool bFromFront, int)
{
    m_nSteps = 0;
    if (bFromFront)
        InitMin();
    else
        Init();
    for (int k = 0; k < kNearChecks && m_bNearSides; ++k)
        if (CheckNearSides())
            break;
    // The near ranges name front positions that the steps are about to remove.
    m_nearRange[0].Reset();
    m_nearRange[1].Reset();
    const int b = GetAdjustedSimplPerDim();
    const long long nLimit = static_cast<long long>(kStepLimitFactor) * b * b;
    while (MakeStep()) {
        ++m_nSteps;
        if (m_bUseGrid && m_grid.HasCollision())
            Bifurcate();
        if (m_nSteps >= nLimit)
            ThrowMeshing(kMsgStepLimit, kFnGenerateMesh, ExceptMeshing::eCauseFrontStuck);
    }
    if (GetMesh())
        GetMesh()->SetSampler(m_dStep);
    ClearLists();
}

bool MeshEdge::Init()
{
    ClearLists();
    double m = -1.0;
    for (int i = 0; i < 4; ++i)
        m = std::max(m, m_pQuad->SampleSide(i, m_dStep, false));
    const double dLimit =
        m > kDegenerateLongSide * m_dStep ? kDegenerateStepFactor * m_dStep : kDegenerateSideFactor * m;
    for (int i = 0; i < 4; ++i)
        AddSidePoints(i, dLimit);
    if (GetCount() > 2) {
        m_pLastNew = nullptr;
        InitLocalisationGrid();
        Update(nullptr, nullptr);
    }
    return true;
}

bool MeshEdge::InitMin()
{
    if (GetCount() >= 3) {
        m_pLastNew = nullptr;
        InitLocalisationGrid();
        Update(nullptr, nullptr);
    }
    return true;
}

void MeshEdge::InitLocalisationGrid()
{
    m_grid.Reset();
    if (!m_bUseGrid)
        return;
    LnLine* pPatch = GetGeometry();
    RangeR1 axial;
    pPatch->GetRange(axial);
    Range2D box;
    pPatch->GetRange(box);
    const int nRows = std::max(1, static_cast<int>(std::floor(axial.GetLength() / m_dStep)) / m_nSimplPerBox);
    const int nCols = std::max(1, static_cast<int>(std::floor(box.GetDiagLength() / m_dStep)) / m_nSimplPerBox);
    if (nRows != m_grid.GetRows() || nCols != m_grid.GetCols())
        m_grid.SetSize(nRows, nCols);
    if (nRows < 2 || nCols < 2) {
        m_bUseGrid = false;
        return;
    }
    m_grid.SetJoined(m_bJoined[0], m_bJoined[1]);
    for (POSITION pos = GetHeadPosition(); pos; GetNext(pos))
        m_grid.Insert(pos);
}

void MeshEdge::UpdateGridAfterStep(POSITION posX, POSITION posA, POSITION posB)
{
    // The new point may have cut a run in two (or joined two): its neighbours' runs are examined again.
    m_grid.Insert(posX);
    m_grid.Insert(posA);
    m_grid.Insert(posB);
    m_grid.FindCollision(posX, m_dStep, true);
}

void MeshEdge::SetCollision(POSITION p, POSITION q)
{
    m_grid.SetCollision(p, q);
}

void MeshEdge::Bifurcate()
{
    POSITION a = m_grid.GetCollisionA(), b = m_grid.GetCollisionB();
    m_grid.ClearCollision();
    if (!a || !b)
        return;
    const int nInner = ListCyclic<MeshEdgePoint>::GetStepCount(a, b) - 1;
    const int nRest = static_cast<int>(GetCount()) - nInner - 2;
    if (nInner < 1 || nRest < 1)
        return;
    MeshEdge part(this);
    part.m_dEntitySize = m_dEntitySize;
    // The copies share the vertex: the two parts' meshes meet on it.
    auto copyOf = [](const MeshEdgePoint* pt) {
        auto* c = new MeshEdgePoint(pt->GetVertex());
        c->Par() = pt->Par();
        c->SetBoundary(pt->IsBoundary());
        c->SetLink(pt->GetLink());
        return c;
    };
    // The grid is rebuilt from the remaining front below.
    m_grid.Reset();
    POSITION partA = part.AddTail(copyOf(GetAt(a)));
    // Near-range ends among the moved points go over with them (side 1's last, side 3's first).
    POSITION carried0 = nullptr, carried1 = nullptr;
    POSITION pos = GetNextPosCyclic(a);
    while (pos != b) {
        POSITION next = GetNextPosCyclic(pos);
        const bool bLast0 = pos == m_nearRange[0].m_posLast, bFirst1 = pos == m_nearRange[1].m_posFirst;
        MeshEdgePoint* pt = RemoveAt(pos, false);
        // A point that goes to the other part is no longer this front's to guard.
        if (pt == m_pLastNew)
            m_pLastNew = nullptr;
        POSITION moved = part.AddTail(pt);
        if (bLast0)
            carried0 = moved;
        if (bFirst1)
            carried1 = moved;
        pos = next;
    }
    POSITION partB = part.AddTail(copyOf(GetAt(b)));
    // The last segment step's new point is guarded against being closed at once, which would cut the step's
    // own triangle again. A split at that point gives it a new neighbour, so closing it cuts a new triangle:
    // the guard would stop the front at its one way on.
    if (m_pLastNew == GetAt(a) || m_pLastNew == GetAt(b))
        m_pLastNew = nullptr;
    if (m_bNearSides && !m_nearRange[0].IsEmpty() && !m_nearRange[1].IsEmpty()) {
        // The closing edge b -> a of the new front and a -> b of this one, subdivided at the step.
        MeshEdgePoint *A = GetAt(a), *B = GetAt(b);
        const double L = A->GetPoint().Dist(B->GetPoint());
        if (L > kSubdivideFactor * m_dStep) {
            const int n = static_cast<int>(std::ceil(L / m_dStep)) - 1;
            for (int i = 1; i <= n; ++i) {
                const double t = static_cast<double>(i) / (n + 1);
                const Point2D par((1.0 - t) * B->Par().Get(0) + t * A->Par().Get(0),
                                  (1.0 - t) * B->Par().Get(1) + t * A->Par().Get(1));
                MeshEdgePoint* X = CreatePoint(1);
                FixupPoint(X, par);
                ListVertex(X->GetVertex());
                part.AddTail(X);
                auto* copy = new MeshEdgePoint(X->GetVertex());
                copy->Par() = par;
                InsertAfter(a, copy);
            }
            Update(a, b);
        }
        part.m_nearRange[0].Set(partA, carried0 ? carried0 : partA);
        part.m_nearRange[1].Set(carried1 ? carried1 : partB, partB);
        part.MoveNearRange(true);
        m_nearRange[0].m_posLast = a;
        m_nearRange[1].m_posFirst = b;
        MoveNearRange(false);
    }
    ++m_nBifurcations;
    part.GenerateMesh(true, -1);
    m_nBifurcations += part.m_nBifurcations;
    UpdatePoint(a);
    UpdatePoint(b);
    InitLocalisationGrid();
    m_grid.ClearCollision();
    UpdateSortPosn(a, 1, false);
    UpdateSortPosn(b, 1, true);
}

MeshEdgePoint* MeshEdge::AppendPoint(Vertex* v, bool bBoundary)
{
    auto* pt = new MeshEdgePoint(v);
    pt->Par() = v->GetParam();
    pt->SetBoundary(bBoundary);
    ListVertex(v);
    AddTail(pt);
    return pt;
}

void MeshEdge::AddSidePoints(int side, double dMinLength)
{
    Cell1D* e = m_pQuad->GetSideCell(side);
    if (!e)
        return;
    // A cross side shorter than the limit gives up its interior points, and its start too when its ends meet
    // (a collapsed side). Otherwise its start stays, so that its two ends are joined straight, as the cap across
    // it joins them, and no slit opens between the cell and the cap.
    const bool bShort = (side == 0 || side == 2) && e->GetLength() < dMinLength;
    if (bShort && e->EndsMeet(m_pQuad->GetSectionSize()))
        return;
    const bool bReverse = m_pQuad->IsReverseSide(side);
    const bool bNear = m_bNearSides && (side == 1 || side == 3);
    RangePos* pRange = bNear ? &m_nearRange[side == 1 ? 0 : 1] : nullptr;
    if (pRange)
        pRange->Reset();
    LnLine* pPatch = GetGeometry();
    double b = pPatch->GetBaseBegin(), a = pPatch->GetBaseEnd();
    if (side == 3)
        std::swap(a, b);
    const int nCount = bShort ? 0 : e->GetCount();
    // The mesh is to list the side's points: it holds their array with the edge cell, so that they outlive a
    // reset of the side for as long as the mesh uses them.
    if (nCount > 0 && GetMesh())
        GetMesh()->AddToCleanupList(e->GetVertexArray());
    POSITION posAdded = nullptr;
    // The side's far end is the next side's first point.
    for (int k = 0; k <= nCount; ++k) {
        Vertex* v = e->GetVertexAll(k, bReverse);
        if (!v)
            continue;
        AppendPoint(v, true);
        posAdded = GetTailPosition();
        if (!pRange)
            continue;
        // The near range leaves out a step at the side's start and 1.2 steps before its end, where the short
        // sides join the long ones.
        const double z = v->Get(2);
        if (!pRange->m_posFirst && 2 * k <= nCount && std::fabs(z - b) > m_dStep - zTolerance)
            pRange->m_posFirst = posAdded;
        if (!pRange->m_posLast && 2 * k >= nCount && std::fabs(z - a) <= kNearRangeEnd * m_dStep)
            pRange->m_posLast = posAdded;
    }
    if (pRange) {
        if (!pRange->m_posFirst)
            pRange->m_posFirst = posAdded;
        if (!pRange->m_posLast)
            pRange->m_posLast = posAdded;
    }
    if (side == 3 && m_bNearSides) {
        if (m_bJoined[0])
            MoveNearRange(true);
        if (m_bJoined[1])
            MoveNearRange(false);
    }
}

bool MeshEdge::CheckNearSides()
{
    const RangePos &r0 = m_nearRange[0], &r1 = m_nearRange[1];
    if (r0.IsEmpty() || r1.IsEmpty())
        return true;
    double dBest = LnLineTriangulator::kNoDist;
    POSITION best0 = nullptr, best1 = nullptr;
    for (POSITION p = r0.m_posFirst;; p = GetNextPosCyclic(p)) {
        for (POSITION q = r1.m_posFirst;; q = GetNextPosCyclic(q)) {
            if (p != q) {
                const double d = GetAt(p)->GetPoint().Dist(GetAt(q)->GetPoint());
                if (d < dBest) {
                    dBest = d;
                    best0 = p;
                    best1 = q;
                }
            }
            if (q == r1.m_posLast)
                break;
        }
        if (p == r0.m_posLast)
            break;
    }
    if (!best0 || !(dBest < m_dNearDist))
        return true;
    SetCollision(best0, best1);
    Bifurcate();
    return false;
}

void MeshEdge::MoveNearRange(bool bFirst)
{
    if (!m_bNearSides)
        return;
    RangePos &r0 = m_nearRange[0], &r1 = m_nearRange[1];
    auto endMode = [&] {
        m_bNearSides = false;
        r0.Reset();
        r1.Reset();
    };
    if (r0.IsEmpty() || r1.IsEmpty()) {
        endMode();
        return;
    }
    POSITION c0 = bFirst ? r0.m_posFirst : r0.m_posLast, c1 = bFirst ? r1.m_posLast : r1.m_posFirst;
    const POSITION end0 = bFirst ? r0.m_posLast : r0.m_posFirst, end1 = bFirst ? r1.m_posFirst : r1.m_posLast;
    while (GetAt(c0)->GetPoint().Dist(GetAt(c1)->GetPoint()) <= kNearMoveFactor * m_dNearDist) {
        if (c0 == end0 || c1 == end1) {
            endMode();
            return;
        }
        c0 = bFirst ? GetNextPosCyclic(c0) : GetPrevPosCyclic(c0);
        c1 = bFirst ? GetPrevPosCyclic(c1) : GetNextPosCyclic(c1);
    }
    if (bFirst) {
        r0.m_posFirst = c0;
        r1.m_posLast = c1;
    } else {
        r0.m_posLast = c0;
        r1.m_posFirst = c1;
    }
}

}  // namespace ZQ
