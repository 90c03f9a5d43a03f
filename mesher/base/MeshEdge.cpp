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

namespace {

[[noreturn]] void ThrowNoSurfaceMesh(const char* pszFunction)
{
    throw new GeometryException(GeometryException::eTypeImpossibleGeometry, MeshEdge::kMsgNoSurfaceMesh,
                                MeshEdge::kClassName, pszFunction);
}

[[noreturn]] void ThrowMeshing(const char* pszMessage, const char* pszFunction, int nCause)
{
    throw new ExceptMeshing(pszMessage, MeshEdge::kClassName, pszFunction, nCause);
}

// Where the ray from o along the unit direction d leaves the unit square: the nearest crossing ahead that the
// square reports. A ray along a side leaves it at the side's end ahead.
bool RayExit(const Point2D& o, const Point2D& d, Point2D& hit)
{
    const Lineal2D ray(o, Point2D(o.Get(0) + d.Get(0), o.Get(1) + d.Get(1)));
    Point2D crossings[2];
    const int n = UniQuad::GetRayIntersection(ray, crossings);
    if (n == UniQuad::kAlongSide) {
        const int k = std::fabs(d.Get(0)) > std::fabs(d.Get(1)) ? 0 : 1;
        const double t = ((d.Get(k) > 0.0 ? 1.0 : 0.0) - o.Get(k)) / d.Get(k);
        hit.Set(o.Get(0) + t * d.Get(0), o.Get(1) + t * d.Get(1));
        return t > zTolerance;
    }
    if (n < 1)
        return false;
    hit = crossings[0];
    return true;
}

double Angle2D(const Point2D& a, const Point2D& b)
{
    const double la = std::hypot(a.Get(0), a.Get(1)), lb = std::hypot(b.Get(0), b.Get(1));
    if (la <= zTolerance || lb <= zTolerance)
        return 0.0;
    const double c = std::clamp((a.Get(0) * b.Get(0) + a.Get(1) * b.Get(1)) / (la * lb), -1.0, 1.0);
    return std::acos(c);
}

// Makes a step's new front point X through place(), which answers true where the step closed the front instead.
// A geometry failure falls back to fallback() (the point from the parameters); X is freed whenever an exception
// leaves.
template <class Place, class Fallback>
bool PlaceNewPoint(MeshEdgePoint*& X, Place place, Fallback fallback)
{
    try {
        return place();
    } catch (ExceptMeshing*) {
        delete X;
        throw;
    } catch (GeometryException* e) {
        e->Delete();
        try {
            fallback();
        } catch (...) {
            delete X;
            throw;
        }
    } catch (...) {
        delete X;
        throw;
    }
    return false;
}

}  // namespace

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
    const double dLimit = m > 2.0 * m_dStep ? kDegenerateStepFactor * m_dStep : kDegenerateSideFactor * m;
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
        POSITION moved = part.AddTail(RemoveAt(pos, false));
        if (bLast0)
            carried0 = moved;
        if (bFirst1)
            carried1 = moved;
        pos = next;
    }
    POSITION partB = part.AddTail(copyOf(GetAt(b)));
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
    if (bShort && e->IsClosedGeom(CellQuad::kCollapsedSide))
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

// --- Angles -------------------------------------------------------------------------------------------------

void MeshEdge::Update(POSITION p, POSITION q)
{
    if (IsEmpty())
        return;
    POSITION pos = p ? p : GetHeadPosition();
    const int n = static_cast<int>(GetCount());
    for (int i = 0; i < n; ++i) {
        MeshEdgePoint *A, *P, *N;
        GetTrio(pos, A, P, N);
        const SMat d1 = A->GetPoint() - P->GetPoint(), d2 = N->GetPoint() - A->GetPoint();
        SMat nrm;
        SurfaceNormal(A->Par(), nrm);
        const double t = d1.GetAngleOrient(d2, nrm);
        double dAngle = kPi;
        if (t < kUndefinedTurn) {
            dAngle = kPi - t;
        } else {
            double g = kPi;
            try {
                g = std::fabs(d1.GetAngle(d2));
            } catch (GeometryException* e) {
                e->Delete();
            }
            dAngle = g < kQuarterPi ? kPi + g : kPi;
        }
        A->SetAngle(dAngle);
        InsertInSortedList(pos);
        if (q && pos == q)
            break;
        pos = GetNextPosCyclic(pos);
    }
}

void MeshEdge::UpdatePoint(POSITION p, double dHint)
{
    MeshEdgePoint *A, *P, *N;
    GetTrio(p, A, P, N);
    const SMat toP = P->GetPoint() - A->GetPoint(), toN = N->GetPoint() - A->GetPoint();
    double a = 0.0;
    try {
        a = toP.GetAngle(toN);
    } catch (GeometryException* e) {
        e->Delete();
    }
    const double b = dHint < kPiPlus ? a : kTwoPi - a;
    double dAngle = b;
    if (dHint < 0.0 || std::fabs(dHint - b) > kHintSpread || std::fabs(b) > kPiMinus) {
        Point2D mean((A->Par().Get(0) + P->Par().Get(0) + N->Par().Get(0)) * kThird,
                     (A->Par().Get(1) + P->Par().Get(1) + N->Par().Get(1)) * kThird);
        SMat nrm;
        SurfaceNormal(mean, nrm);
        dAngle = toN.GetOrientation(toP, nrm) >= 0.0 ? a : kTwoPi - a;
    }
    A->SetAngle(dAngle);
}

void MeshEdge::UpdatePoint(POSITION p)
{
    UpdatePoint(p, -1.0);
}

double MeshEdge::CalcAngle(POSITION p) const
{
    MeshEdgePoint *A, *P, *N;
    GetTrio(p, A, P, N);
    return (P->GetPoint() - A->GetPoint()).GetAngle(N->GetPoint() - A->GetPoint());
}

bool MeshEdge::GetNormalAvgSimpl(POSITION p, SMat& n)
{
    MeshEdgePoint *A, *P, *N;
    GetTrio(p, A, P, N);
    if (!P->GetLink() && !A->GetLink()) {
        SurfaceNormal(A->Par(), n);
        return false;
    }
    const SMat a = A->GetPoint();
    SMat sum(0, 0, 0);
    if (P->GetLink()) {
        SMat t = (P->GetLink()->GetPoint() - a).ProdVector(a - P->GetPoint());
        if (t.Normalize())
            sum += t;
    }
    if (A->GetLink()) {
        SMat t = (A->GetLink()->GetPoint() - a).ProdVector(N->GetPoint() - a);
        if (t.Normalize())
            sum += t;
    }
    if (P->GetLink() && A->GetLink()) {
        SMat t = (P->GetLink()->GetPoint() - a).ProdVector(A->GetLink()->GetPoint() - a);
        if (t.Normalize())
            sum += t;
    }
    if (!sum.Normalize())
        SurfaceNormal(A->Par(), sum);
    n = sum;
    return true;
}

double MeshEdge::CalcProjectedAngle(POSITION p)
{
    MeshEdgePoint *A, *P, *N;
    GetTrio(p, A, P, N);
    SMat n;
    GetNormalAvgSimpl(p, n);
    const SMat a = A->GetPoint();
    SMat toP = P->GetPoint() - a, toN = N->GetPoint() - a;
    toP -= n * toP.ProdScalar(n);
    toN -= n * toN.ProdScalar(n);
    const double dAngle = toP.GetAngle(toN);
    if (dAngle < kMinProjectedAngle)
        throw new GeometryException(GeometryException::eTypeImpossibleGeometry, kMsgNoAngle, kClassName,
                                    kFnProjectedAngle);
    return dAngle;
}

// --- Steps --------------------------------------------------------------------------------------------------

bool MeshEdge::MakeStep()
{
    if (GetCount() < 3)
        return false;
    POSITION p = GetSortedHead();
    if (!p)
        return false;
    const double a = GetAngle(p);
    if (a < kSharpAngle) {
        AddTriangle();
        m_pLastNew = nullptr;
        return true;
    }
    if (a > kWideAngle)
        return MakeStepSegment(p);
    m_pLastNew = nullptr;
    return MakeStepCorner(p);
}

int MeshEdge::GetNormalIndex(const MeshEdgePoint* pt) const
{
    if (!pt->IsBoundary() || !m_pQuad)
        return 0;
    const int c = UniQuad::GetCorner(pt->Par());
    if (c >= 0)
        return std::max(0, m_pQuad->GetCornerNormalIndex(c));
    const int s = UniQuad::GetSide(pt->Par());
    if (s != UniQuad::eSideNone)
        return m_pQuad->GetSideNormInd(s);
    return 0;
}

void MeshEdge::AddMeshTriangle(MeshEdgePoint* a, MeshEdgePoint* b, MeshEdgePoint* c)
{
    const unsigned char slots[3] = {static_cast<unsigned char>(GetNormalIndex(a)),
                                    static_cast<unsigned char>(GetNormalIndex(b)),
                                    static_cast<unsigned char>(GetNormalIndex(c))};
    GetMesh()->AddTriangle(a->GetVertex(), b->GetVertex(), c->GetVertex(), slots);
}

double MeshEdge::GetTrioAdd(POSITION p, MeshEdgePoint*& A, MeshEdgePoint*& P, MeshEdgePoint*& N)
{
    GetTrio(p, A, P, N);
    const double d = P->GetPoint().Dist(N->GetPoint());
    if (d < m_dStep) {
        AddTriangle();
        return -1.0;
    }
    return d;
}

void MeshEdge::GetPair(POSITION p, MeshEdgePoint*& A, MeshEdgePoint*& N) const
{
    A = GetAt(p);
    N = GetNextElem(p);
}

Point2D MeshEdge::GetParamAt(POSITION p) const
{
    return GetAt(p)->Par();
}

double MeshEdge::GetDist(POSITION p, POSITION q) const
{
    return GetAt(p)->GetPoint().Dist(GetAt(q)->GetPoint());
}

bool MeshEdge::GetNormal(const MeshEdgePoint* pt, SMat& n) const
{
    return pt->GetVertex() && pt->GetVertex()->GetNormal(GetNormalIndex(pt), n);
}

void MeshEdge::GetNormal(POSITION p, SMat& n) const
{
    SurfaceNormal(GetAt(p)->Par(), n);
}

void MeshEdge::GetNormalAdjTri(POSITION p, SMat& n) const
{
    MeshEdgePoint *A, *P, *N;
    GetTrio(p, A, P, N);
    const SMat a = A->GetPoint();
    if (A->GetLink()) {
        n = (A->GetLink()->GetPoint() - a).ProdVector(N->GetPoint() - a);
        if (!n.Normalize())
            throw new GeometryException(GeometryException::eTypeImpossibleGeometry, kMsgDegenerated, kClassName,
                                        kFnNormalAdjTri);
        return;
    }
    SMat na(0, 0, 0), nn(0, 0, 0);
    GetNormal(A, na);
    GetNormal(N, nn);
    n = na + nn;
    if (!n.Normalize())
        GetNormal(P, n);
}

MeshEdgePoint* MeshEdge::RemoveAt(POSITION p, bool bRelease)
{
    MeshEdgePoint* pt = MeshEdgeBase::RemoveAt(p);
    if (bRelease)
        m_pReleased->AddTail(pt);
    return pt;
}

void MeshEdge::ClearLists()
{
    // A split-off front leaves the released points to its parent, whose points may still link to them.
    if (m_pReleased == &m_released)
        while (!m_released.IsEmpty())
            delete m_released.RemoveHead();
    m_grid.Reset();
    DeleteAll();
    m_pLastNew = nullptr;
}

void MeshEdge::AddTriangle()
{
    POSITION p = GetSortedHead();
    MeshEdgePoint *A, *P, *N;
    GetTrio(p, A, P, N);
    if (A == m_pLastNew)
        ThrowMeshing(kMsgStuck, kFnAddTriangle, ExceptMeshing::eCauseFrontStuck);
    AddMeshTriangle(A, N, P);
    P->SetLink(A);
    if (GetCount() <= 3) {
        m_grid.Reset();
        RemoveAllSorted();
        while (!IsEmpty())
            m_pReleased->AddTail(RemoveHead());
        return;
    }
    const double gamma = P->Angle(*A, *N);
    const double dP = P->GetAngle() - gamma;
    const double dN = N->GetAngle() - (kPi - A->GetAngle() - gamma);
    POSITION posP = GetPrevPosCyclic(p), posN = GetNextPosCyclic(p);
    if (GetCount() >= 5 && (dP < -kFoldTolerance || dN < -kFoldTolerance)) {
        // Without a localisation grid the front cannot split where it meets itself: a fold fails the run. With
        // the grid the front splits before it folds, so a fold there is a front that cannot go on either; going
        // on would cut triangles across the front, so the run fails the same way.
        if (!CheckSelfIntersection(GetPrevPosCyclic(posP), GetNextPosCyclic(posN)))
            ThrowMeshing(kMsgFolds, kFnAddTriangle, ExceptMeshing::eCauseFrontFolds);
    }
    if (m_bUseGrid)
        m_grid.Remove(p);
    RemoveAt(p);
    UpdatePoint(posP, dP);
    UpdatePoint(posN, dN);
    UpdateSortPosn(posP, 2, true);
}

void MeshEdge::GetParamStrip(POSITION p, POSITION q, MLineStrip& strip) const
{
    strip.ClearAll();
    POSITION pos = p;
    for (int i = 0; i < GetCount(); ++i) {
        const Point2D& par = GetAt(pos)->Par();
        strip.AddPointNoLine(par.Get(1), par.Get(0), false)->SetData(reinterpret_cast<uintptr_t>(pos));
        if (pos == q)
            break;
        pos = GetNextPosCyclic(pos);
    }
}

bool MeshEdge::CheckSelfIntersection(POSITION p, POSITION q) const
{
    // The parameter polygon from p to q, closed by q -> p, must run counter-clockwise in (v, u), the front's
    // sense, and be simple: a loop that crosses itself can still turn by one full turn.
    // A strip leaves its points to its owner.
    struct OwnedStrip : MLineStrip {
        ~OwnedStrip() override { ClearAll(); }
    } strip;
    GetParamStrip(p, q, strip);
    if (strip.GetConnectorCount() < 3)
        return true;
    std::vector<Point2D> pts;
    auto& points = strip.GetConnectors();
    for (POSITION pos = points.GetHeadPosition(); pos;)
        pts.push_back(*points.GetNext(pos));
    const size_t n = pts.size();
    auto cross = [](const Point2D& o, const Point2D& a, const Point2D& b) {
        return (a.Get(0) - o.Get(0)) * (b.Get(1) - o.Get(1)) - (a.Get(1) - o.Get(1)) * (b.Get(0) - o.Get(0));
    };
    // The strip's own orientation query leaves a point strip undecided; the signed area decides the sense.
    double dArea = 0.0;
    for (size_t i = 0; i < n; ++i)
        dArea += cross(Point2D(0, 0), pts[i], pts[(i + 1) % n]);
    if (!(dArea > 0.0))
        return false;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            const Point2D &a = pts[i], &b = pts[(i + 1) % n], &c = pts[j], &d = pts[(j + 1) % n];
            const double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
            if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0)
                return false;
        }
    return true;
}

bool MeshEdge::MakeStepCorner(POSITION p)
{
    MeshEdgePoint *A, *P, *N;
    GetTrio(p, A, P, N);
    if (P->GetPoint().Dist(N->GetPoint()) < m_dStep) {
        AddTriangle();
        return true;
    }
    MeshEdgePoint* X = nullptr;
    const bool bClosed = PlaceNewPoint(
        X,
        [&] {
            if (!CreatePointCorn(p, X)) {
                A->SetPriority(CalcProjectedAngle(p));
                UpdateSortPosn(p, 1, true);
                p = GetSortedHead();
                GetTrio(p, A, P, N);
                if (P->GetPoint().Dist(N->GetPoint()) < m_dStep) {
                    delete X;
                    X = nullptr;  // freed here: an exception from AddTriangle must not free it again
                    AddTriangle();
                    return true;
                }
                if (!CreatePointCorn(p, X))
                    GetNewPointParam(p, X);
            }
            return false;
        },
        [&] { GetNewPointParam(p, X); });
    if (bClosed)
        return true;
    ListVertex(X->GetVertex());
    AddMeshTriangle(P, A, X);
    AddMeshTriangle(A, N, X);
    const double h = A->GetAngle() * 0.5;
    double aP = 0.0, aN = 0.0;
    try {
        aP = X->Angle(*A, *P);
        aN = X->Angle(*A, *N);
    } catch (GeometryException* e) {
        e->Delete();
    }
    const double dP = P->GetAngle() - (kPi - h - aP);
    const double dN = N->GetAngle() - (kPi - h - aN);
    const double dX = kTwoPi - aP - aN;
    POSITION posP = GetPrevPosCyclic(p), posN = GetNextPosCyclic(p);
    POSITION posX = InsertAfter(p, X);
    P->SetLink(A);
    X->SetLink(A);
    if (m_bUseGrid)
        m_grid.Remove(p);
    RemoveAt(p);
    if (m_bUseGrid)
        UpdateGridAfterStep(posX, posP, posN);
    UpdatePoint(posP, dP);
    UpdatePoint(posN, dN);
    UpdatePoint(posX, dX);
    UpdateSortPosn(posP, 3, true);
    return true;
}

bool MeshEdge::MakeStepSegment(POSITION p)
{
    MeshEdgePoint *A, *P, *N;
    GetTrio(p, A, P, N);
    if (P->GetPoint().Dist(N->GetPoint()) < m_dStep) {
        AddTriangle();
        m_pLastNew = nullptr;
        return true;
    }
    MeshEdgePoint* X = nullptr;
    PlaceNewPoint(
        X,
        [&] {
            if (!CreatePointSegm(p, X))
                GetNewPointParam(p, X);
            return false;
        },
        [&] { GetNewPointParam(p, X); });
    ListVertex(X->GetVertex());
    AddMeshTriangle(A, N, X);
    const double h = A->GetAngle() * 0.5;
    double beta = 0.0;
    try {
        beta = X->Angle(*A, *N);
    } catch (GeometryException* e) {
        e->Delete();
    }
    const double dN = N->GetAngle() - (kPi - h - beta);
    POSITION posN = GetNextPosCyclic(p);
    POSITION posX = InsertAfter(p, X);
    A->SetLink(N);
    X->SetLink(A);
    if (m_bUseGrid)
        UpdateGridAfterStep(posX, p, posN);
    UpdatePoint(p, h);
    UpdatePoint(posN, dN);
    UpdatePoint(posX, kTwoPi - beta);
    UpdateSortPosn(p, 3, true);
    m_pLastNew = X;
    return true;
}

// --- New points ---------------------------------------------------------------------------------------------

double MeshEdge::CalcNewPointCorn(const MeshEdgePoint* A, const MeshEdgePoint* P, const MeshEdgePoint* N, SMat& T)
{
    const SMat a = A->GetPoint();
    const SMat g = P->GetPoint() - a, k = N->GetPoint() - a, f = N->GetPoint() - P->GetPoint();
    const double half = g.GetAngle(k) * 0.5;
    const double m = f.GetAngle(g);
    const double foot = kPi - half - (kPi - m);
    if (g.Norm() > kMaxEdgeFactor * m_dStep)
        ThrowNoSurfaceMesh(kFnCalcNewPointCorn);
    const double pq = std::sin(half) * g.Norm() / std::sin(foot);
    const SMat Q = P->GetPoint() + f * (pq / f.Norm());
    const double aq = Q.Dist(a);
    if (GetCount() <= 4) {
        T = Q;
        return aq;
    }
    if (k.Norm() > kMaxEdgeFactor * m_dStep)
        ThrowNoSurfaceMesh(kFnCalcNewPointCorn);
    const double L = std::min({g.Norm(), k.Norm(), m_dStep * (GetCount() > 6 ? 0.95 : 0.8)});
    T = a + (Q - a) * (L / aq);
    return L;
}

bool MeshEdge::CreatePointCorn(POSITION p, MeshEdgePoint*& X)
{
    MeshEdgePoint *A, *P, *N;
    GetTrio(p, A, P, N);
    if (!X)
        X = CreatePoint(1);
    SMat T;
    const double h = CalcNewPointCorn(A, P, N, T);
    if (h < zTolerance)
        return false;
    LnLine* pPatch = GetGeometry();
    const double b0 = std::min(pPatch->GetBaseBegin(), pPatch->GetBaseEnd());
    const double b1 = std::max(pPatch->GetBaseBegin(), pPatch->GetBaseEnd());
    int n = m_nSimplPDim == 0 ? 1 : m_nSimplPDim;
    const SMat a = A->GetPoint();
    double d = 1.0, u0 = 0.0;
    for (int j = 0; j < n; ++j) {
        const double z = std::clamp(T[2], b0, b1);
        if (std::fabs(z - T[2]) > kOutOfRangeFactor * m_dResolution)
            throw new GeometryException(GeometryException::eTypeImpossibleGeometry, kMsgOutOfRange, kClassName,
                                        kFnCreatePointCorn);
        T[2] = z;
        Point2D par;
        d = pPatch->ProjectToSurf(T, &par);
        FixupPoint(X, par);
        const SMat x = X->GetPoint();
        const double u = x.Dist(a);
        if (j == 0) {
            u0 = u;
            if ((T - a).ProdScalar(x - a) / h < 0.5 * h)
                return false;
        }
        if (u < m_dStep + zTolerance)
            break;
        SMat dir = T - a;
        if (!dir.Normalize())
            break;
        T = a + dir * ((n - j - 1) * u0 / n);
    }
    return d <= kMaxProjectionFactor * m_dStep;
}

double MeshEdge::CalcNewPointSegm(const MeshEdgePoint* A, const MeshEdgePoint* N, SMat& T)
{
    const SMat a = A->GetPoint();
    SMat an = N->GetPoint() - a;
    const double L = an.Norm();
    if (L > kMaxEdgeFactor * m_dStep)
        ThrowNoSurfaceMesh(kFnCalcNewPointSegm);
    const double alpha = std::min(kMaxPlacementAngle, A->GetAngle() * 0.5);
    const double c = std::cos(alpha);
    double disc = L * L * c * c - L * L + m_dStep * m_dStep;
    if (disc < 0.0 && disc > -zTolerance)
        disc = 0.0;
    double r = disc < -zTolerance ? L * c : L * c + std::sqrt(disc);
    r = std::min(r, L);
    SMat n;
    if (UniQuad::IsInsideOpen(A->Par()) && A->GetVertex()->GetRank() > 0)
        A->GetVertex()->GetNormal(GetNormalIndex(A), n);
    else
        SurfaceNormal(A->Par(), n);
    SMat w = n.ProdVector(an);
    n.Normalize();
    w.Normalize();
    T = a + an * (r * c / L) + w * (r * std::sin(alpha));
    return L;
}

bool MeshEdge::CreatePointSegm(POSITION p, MeshEdgePoint*& X)
{
    MeshEdgePoint *A, *P, *N;
    GetTrio(p, A, P, N);
    if (!X)
        X = CreatePoint(1);
    SMat T;
    CalcNewPointSegm(A, N, T);
    Point2D par;
    GetGeometry()->ProjectToSurf(T, &par);
    FixupPoint(X, par);
    if (A->GetLink()) {
        const SMat a = A->GetPoint();
        const SMat an = N->GetPoint() - a;
        const SMat nrm = (A->GetLink()->GetPoint() - a).ProdVector(an);
        // The old triangle on A -> N lies where its apex is: a new point on that side would overlap it.
        if (an.GetOrientation(X->GetPoint() - a, nrm) < 0.0)
            return false;
    }
    return true;
}

void MeshEdge::GetNewPointParam(POSITION p, MeshEdgePoint*& X)
{
    MeshEdgePoint *A, *P, *N;
    GetTrio(p, A, P, N);
    Point2D pA, pP, pN, out;
    m_pQuad->GetVtxParamGeom(A->GetVertex(), pA);
    m_pQuad->GetVtxParamGeom(P->GetVertex(), pP);
    m_pQuad->GetVtxParamGeom(N->GetVertex(), pN);
    CalcNewPointParam(pA, pP, pN, out);
    if (!X)
        X = CreatePoint(1);
    FixupPoint(X, out);
}

void MeshEdge::CalcNewPointParam(const Point2D& pA, const Point2D& pP, const Point2D& pN, Point2D& out)
{
    const Point2D f = pP - pA, g = pN - pA;
    const double theta = std::min(kMaxPlacementAngle, Angle2D(f, g) * 0.5);
    const double gl = std::hypot(g.Get(0), g.Get(1));
    Point2D dir(g.Get(0), g.Get(1));
    if (gl > zTolerance) {
        const Point2D d(g.Get(1) / gl, -g.Get(0) / gl);
        dir.Set(g.Get(0) + std::tan(theta) * gl * d.Get(0), g.Get(1) + std::tan(theta) * gl * d.Get(1));
    }
    const double dl = std::hypot(dir.Get(0), dir.Get(1));
    Point2D hit;
    constexpr double kMinRay = 1e-8;
    if (dl <= zTolerance || !RayExit(pA, Point2D(dir.Get(0) / dl, dir.Get(1) / dl), hit) ||
        std::hypot(hit.Get(0) - pA.Get(0), hit.Get(1) - pA.Get(1)) < kMinRay)
        ThrowMeshing(kMsgStuck, kFnNewPointParam, ExceptMeshing::eCauseFrontStuck);
    LnLine* pPatch = GetGeometry();
    SMat sA, sN;
    pPatch->GetPointAt(pA, sA);
    pPatch->GetPointAt(pN, sN);
    const double D = sA.Dist(sN);
    const double c = (GetCount() <= 4 ? 0.7 : 0.9) * D;
    const double dLimit = std::max(m_dStep, 1.5 * D);
    LineGeod geod(pA, hit, pPatch);
    const double dWant = std::min(c, m_dStep);
    try {
        geod.GetPointAtDist(sN, m_nSimplPDim, out, dWant, 0.0, 0.0, dLimit);
    } catch (GeometryException* e) {
        if (e->m_nCode != static_cast<DWORD>(LineGeod::kOutsideNumber))
            throw;
        const double dLength = e->m_dValue;
        e->Delete();
        geod.GetPointAtDist(sN, m_nSimplPDim, out, std::min(0.8 * dLength, dWant), 0.0, 0.0, dLimit);
    }
}

}  // namespace ZQ
