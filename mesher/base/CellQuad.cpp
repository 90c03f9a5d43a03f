/*
 * Meshes one four-sided cell of a surface, working in the unit square of its patch's parameters.
 * Corners and edge cells are created or taken over from neighbours first, so that adjoining cells
 * share the same vertices along a side. A metric update then places the corners, lets the front
 * generate the triangles and finally sets the normals along the sides. Side 0 lies at first
 * parameter 0, side 1 at second parameter 1, side 2 at first parameter 1 and side 3 at second
 * parameter 0. Time stamps of patch, edge cells and cell decide what is out of date.
 */
#include "generation/Generation.h"

#include "mesher/base/CellQuad.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/UniQuad.h"
#include "mesher/base/Cell1D.h"
#include "mesher/base/LineGeod.h"
#include "mesher/base/LnLineTriangulator.h"
#include "mesher/base/Mapping1D.h"
#include "mesher/base/MeshEdge.h"
#include "mesher/base/MeshingContext.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqmeshlib32/ExceptMeshing.h"
#include "siblings/wqmeshlib32/Normal.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/LnLine.h"

namespace ZQ {

CellQuad::CellQuad() : Cell(4)
{
    AttachMesh(&m_mesh);
}

CellQuad::~CellQuad() = default;

// Clears a neighbour's pointer only while it still leads back here, so a neighbour already joined
// to another cell keeps that link. This cell's own pointers are left as they are.
void CellQuad::RemoveNeighbourPointers()
{
    for (int s = 0; s < 4; ++s)
        if (m_pNeighbour[s] && m_pNeighbour[s]->m_pNeighbour[GetNeighbourSharedSide(s)] == this)
            m_pNeighbour[s]->m_pNeighbour[GetNeighbourSharedSide(s)] = nullptr;
}

void CellQuad::GetNeighbourSideEnds(int side, int& nStart, int& nEnd)
{
    // The neighbour across side s holds this side's start at its corner s + 3 and its end at s + 2.
    nStart = (side + 3) & 3;
    // Side 1, for example, gives corners 0 and 3: the neighbour's side 3 runs from 3 to 0, so the
    // two cells walk the shared side in opposite directions.
    nEnd = (side + 2) & 3;
}

void CellQuad::GetCorner(int i, Point2D& out)
{
    UniQuad::GetCorner(i, out);
}

void CellQuad::GetEnds(int side, Point2D& start, Point2D& end) const
{
    UniQuad::GetSideEnds(side, start, end);
    if (IsReverseSide(side))
        std::swap(start, end);
}

// Picks the normal slot for points on a side. On a singular side the surface normal differs
// between the two cells, so the cell that sees the edge cell reversed writes slot 1 and leaves
// slot 0 to the other; a smooth side uses slot 0 for both.
int CellQuad::SlotOfSide(int side) const
{
    const Cell1D* e = GetSideCell(side);
    return e && e->IsSingular() && IsReverseSide(side) ? 1 : 0;
}

void CellQuad::CalcVertex(const Point2D& p, Vertex* pOut)
{
    int nSlot = 0;
    // Corners are tested before sides because a corner lies on two sides and has a normal index of
    // its own. Interior points keep slot 0.
    if (!UniQuad::IsInsideOpen(p)) {
        const int c = UniQuad::GetCorner(p);
        if (c >= 0) {
            CalcCornerVertex(c, pOut);
            return;
        }
        const int s = UniQuad::GetSide(p);
        if (s != UniQuad::eSideNone)
            nSlot = SlotOfSide(s);
    }
    LnLineTriangulator(m_pPatch).CalcVertex(p.Get(0), p.Get(1), nSlot, pOut);
}

// The caller names the side, so the slot does not depend on p lying exactly on the edge of the
// unit square.
void CellQuad::GetSideVertex(int side, const Point2D& p, Vertex* pOut)
{
    LnLineTriangulator(m_pPatch).CalcVertex(p.Get(0), p.Get(1), SlotOfSide(side), pOut);
}

Vertex* CellQuad::CreateVertex(double u, double v) const
{
    return LnLineTriangulator(m_pPatch).CreateVertex(u, v);
}

void CellQuad::CalcCornerVertex(int i)
{
    if (i >= 0 && i < 4 && GetVertex(i))
        CalcCornerVertex(i, GetVertex(i));
}

void CellQuad::CalcCornerVertex(int i, Vertex* pOut)
{
    Point2D p;
    GetCorner(i, p);
    // A negative corner normal index falls back to slot 0.
    LnLineTriangulator(m_pPatch).CalcVertex(p.Get(0), p.Get(1), std::max(0, GetCornerNormalIndex(i)), pOut);
}

void CellQuad::CalcCornerNormal(int i, Normal& n)
{
    Point2D p;
    GetCorner(i, p);
    m_pPatch->GetNormalAt(p.Get(0), p.Get(1), n);
}

void CellQuad::SetCornerVertexes()
{
    for (int i = 0; i < 4; ++i) {
        Vertex* v = GetVertex(i);
        // A normal already averaged holds contributions of other cells, and evaluating the vertex
        // again would overwrite them.
        if (!v || v->IsNormalAveraged(GetCornerNormalIndex(i)))
            continue;
        Point2D p;
        GetCorner(i, p);
        LnLineTriangulator(m_pPatch).CalcVertex(p, v);
    }
}

double CellQuad::Dist(const Point2D& a, const Point2D& b) const
{
    return m_pPatch->Dist(a, b);
}

// Finds the parameters to use for a vertex near a collapsed side 0 or 2, where one point in space
// stands for a whole range of parameters. Returns true only when it chose the middle of such a
// side; otherwise out holds the vertex's own parameters or those of corner 1 or 3.
bool CellQuad::GetVtxParamGeom(const Vertex* v, Point2D& out) const
{
    const double dCollapsed = kCollapsedSide * m_dSectionSize;
    auto collapsed = [this, dCollapsed](int side) {
        Cell1D* e = GetSideCell(side);
        return e && e->GetLength() < dCollapsed;
    };
    const bool b0 = collapsed(0), b2 = collapsed(2);
    out = v->GetParam();
    if (!b0 && !b2)
        return false;
    // The first corner within the limit decides. With side 0 collapsed, corner 0 is met before
    // corner 1, and parameters (0, 0) and (0, 1) give (0, 0.5).
    for (int c = 0; c < 4; ++c) {
        const Vertex* w = GetVertex(c);
        if (!w || w->Dist(v) >= dCollapsed)
            continue;
        if ((c == 0 && b0) || (c == 2 && b2)) {
            const Point2D& a = GetVertex(c)->GetParam();
            const Point2D& b = GetVertex(c + 1)->GetParam();
            out.Set((a.Get(0) + b.Get(0)) * 0.5, (a.Get(1) + b.Get(1)) * 0.5);
            return true;
        }
        if (c == 1 || c == 3)
            out = w->GetParam();
        return false;
    }
    return false;
}

bool CellQuad::IsSingular(int side) const
{
    const Cell1D* e = GetSideCell(side);
    return e && e->IsSingular();
}

// --- Building -----------------------------------------------------------------------------------------------

void CellQuad::CreateTopologicalAttrib(bool bLastRow)
{
    // Corners come first because the new edge cells take them as their ends.
    for (int c = 0; c < 4; ++c)
        if (!GetVertex(c))
            SetVertexNoRef(c, new Vertex());
    for (int s = 0; s < 4; ++s) {
        if (GetSideCell(s))
            continue;
        auto* e = new Cell1D();
        e->SetEnds(GetVertex(s), GetVertex((s + 1) & 3));
        e->JoinCell(this);
        SetSide(s, e, false);
        CreateMapping(s, bLastRow);
        // A neighbour that later receives this edge cell finds its side filled and skips it above,
        // so the edge cell is listed once, by the cell that made it.
        if (Cell1DList* pList = GetGeom1D(); pList && e->GetRefCount() == 1)
            pList->AddTail(e);
    }
    JoinQuadNeighbours();
}

// Shares corners and edge cells with the four neighbours, filling only empty places, so it can be
// called repeatedly. Corners are passed on before edge cells, so a neighbour has its vertices when
// it is joined to a side.
void CellQuad::JoinQuadNeighbours()
{
    for (int s = 0; s < 4; ++s) {
        CellQuad* pNb = m_pNeighbour[s];
        if (!pNb)
            continue;
        int nStart, nEnd;
        GetNeighbourSideEnds(s, nStart, nEnd);
        if (!pNb->GetVertex(nStart) && GetVertex(s))
            pNb->SetVertex(nStart, GetVertex(s));
        if (!pNb->GetVertex(nEnd) && GetVertex((s + 1) & 3))
            pNb->SetVertex(nEnd, GetVertex((s + 1) & 3));
    }
    for (int s = 0; s < 4; ++s) {
        Cell1D* e = GetSideCell(s);
        if (!e)
            continue;
        // An edge cell has two places for adjoining cells. If this cell already holds place 0 and
        // place 1 is free, no branch applies and the edge cell is still offered to the neighbour
        // below; once both are taken there is nothing left to do.
        if (!e->GetAdjointCell(0))
            e->JoinCell(this, false);
        else if (!e->GetAdjointCell(1) && e->GetAdjointCell(0) != this)
            e->JoinCell(this, true);
        else if (e->GetAdjointCell(1))
            continue;
        CellQuad* pNb = m_pNeighbour[s];
        const int t = GetNeighbourSharedSide(s);
        if (pNb && !pNb->GetSideCell(t))
            pNb->Join(t, e);
    }
}

void CellQuad::UpdateSingularity()
{
    for (int s = 0; s < 4; ++s) {
        Cell1D* e = GetSideCell(s);
        // The flag is only ever set here, so a side marked singular by other means stays singular.
        if (e && m_pPatch && m_pPatch->IsSingular(s))
            e->SetSingular(true);
    }
}

void CellQuad::UpdateDiffAttributes()
{
    // Rank 0 counts as not yet determined; a shared vertex that another cell has already ranked
    // keeps its value.
    for (int c = 0; c < 4; ++c)
        if (Vertex* v = GetVertex(c); v && v->GetRank() == 0)
            v->SetRank(CalcCornerRank(c), false);
    CellBase::UpdateDiffAttributes();
}

// --- Meshing ------------------------------------------------------------------------------------------------

void CellQuad::SwitchSideParams(bool bOnlyShared)
{
    for (int s = 0; s < 4; ++s) {
        Cell1D* e = GetSideCell(s);
        if (!e || (bOnlyShared && !m_pNeighbour[s]))
            continue;
        switch (s) {
        case 0: e->SetParamAll(0, 0.0); break;
        case 1: e->SetParamAll(1, 1.0); break;
        case 2: e->SetParamAll(0, 1.0); break;
        default: e->SetParamAll(1, 0.0); break;
        }
    }
}

// Makes shared vertices speak this cell's parameters again after a neighbour has used them.
// Corners need both coordinates set, while sides without a neighbour can be left out.
void CellQuad::SwitchParams()
{
    for (int c = 0; c < 4; ++c)
        if (Vertex* v = GetVertex(c)) {
            Point2D p;
            GetCorner(c, p);
            v->SetParam(p);
        }
    SwitchSideParams(true);
}

double CellQuad::SampleSide(int side, double dStep, bool bCleanup)
{
    Cell1D* e = GetSideCell(side);
    if (!m_pPatch || !e)
        return 0.0;
    Point2D start, end;
    UniQuad::GetSideEnds(side, start, end);
    const DWORD t = m_pPatch->GetTimeModified();
    // The points are made by whichever cell comes first, and the neighbour reuses them, which
    // keeps the two meshes joined without gaps. A negative stored length means that none has been
    // computed yet.
    if (e->IsOutOfDate(t) && (e->GetStoredLength() < 0.0 || !e->IsSampled()))
        SampleGeod(start, end, dStep, IsReverseSide(side), e, bCleanup, side);
    const bool bReverse = IsReverseSide(side);
    // The end parameters are set even when the points are reused, because the neighbour may have
    // left its own there. End 0 of a reversed edge cell is the end of this side.
    if (Vertex* v = e->GetEnd(0))
        v->SetParam(bReverse ? end : start);
    if (Vertex* v = e->GetEnd(1))
        v->SetParam(bReverse ? start : end);
    return e->GetLength();
}

void CellQuad::SampleGeod(const Point2D& start, const Point2D& end, double dStep, bool bReverse, Cell1D* e,
                          bool bCleanup, int side)
{
    LineGeod geod(start, end, m_pPatch);
    const int k = geod.SampleBySteps(dStep);
    e->SetSize(k);
    // A side too short for interior points still counts as sampled; its length is then the
    // straight distance between its ends, or 0 if one is absent.
    if (k == 0) {
        e->SetSampled(true);
        e->SetLength(e->GetEnd(0) && e->GetEnd(1) ? e->GetEnd(0)->Dist(e->GetEnd(1)) : 0.0);
        return;
    }
    e->Create(k);
    if (bCleanup)
        AddToCleanupList(e, 0);
    const double L = geod.GetLength();
    for (int i = 1; i <= k; ++i) {
        // Spaces k points evenly by arc length and leaves out the ends, which are the corner
        // vertices. With L = 12 and k = 2 they lie at 4 and 8, or at 8 and 4 for a reversed side,
        // so that the order follows the edge cell.
        const double s = bReverse ? L - i * L / (k + 1) : i * L / (k + 1);
        Point2D p;
        geod.GetParamPointAtLength(s, p);
        GetSideVertex(side, p, e->GetVertex(i - 1));
    }
    e->SetLength(L);
}

void CellQuad::UpdateSideNormals(int side, bool bAverage, MeshingContext* pCtx)
{
    Cell1D* e = GetSideCell(side);
    if (!e || !m_pPatch || e->GetCount() == 0)
        return;
    // A patch of practically no width has no usable normal, so the points keep the ones they have.
    if (pCtx && m_pPatch->IsZeroWidth(pCtx->m_dResolution * 0.01))
        return;
    const int nSlot = SlotOfSide(side);
    for (int k = 0; k < e->GetCount(); ++k) {
        Vertex* v = e->GetVertex(k);
        Point2D p = v->GetParam();
        // On side 0, a point stored by the neighbour as (1, 0.3) becomes (0, 0.3).
        if (UniQuad::GetSide(p) != side) {
            // Placed by the neighbour: its frame mirrors ours across the shared side.
            if (side == 0 || side == 2)
                p.Set(1.0 - p.Get(0), p.Get(1));
            else
                p.Set(p.Get(0), 1.0 - p.Get(1));
        }
        SMat n;
        m_pPatch->GetNormalAt(p, n);
        // Averaging smooths the shading across a smooth side. On a singular side each cell
        // replaces the normal in its own slot, which keeps the crease sharp.
        if (!e->IsSingular() && bAverage)
            v->AverageNormal(nSlot, n);
        else
            v->SetNormal(nSlot, n);
    }
}

void CellQuad::UpdateSides(MeshingContext* pCtx)
{
    for (int s = 0; s < 4; ++s) {
        // This cell has to go first: it replaces the normals, and the neighbour then averages its
        // own in. The other order would wipe out the neighbour's share.
        UpdateSideNormals(s, false, pCtx);
        if (m_pNeighbour[s])
            m_pNeighbour[s]->UpdateSideNormals(UniQuad::GetOppos(s), true, pCtx);
    }
}

void CellQuad::SetEntitySize(double d, MeshingContext* pCtx)
{
    if (!m_pFront)
        m_pFront = std::make_unique<MeshEdge>(this, pCtx);
    m_pFront->SetEntitySize(d);
}

// Only the metric level builds a mesh; any other level just refreshes the side mappings. The order
// matters for a mesh: corners are placed before their normals are computed, the joined-side flags
// are set before the front runs, and side normals come last because they need the side points.
void CellQuad::UpdateMetricAttrib(int nLevel, MeshingContext* pCtx)
{
    if (!pCtx || !m_pPatch)
        return;
    // Stored before meshing because GetVtxParamGeom derives its collapse limit from it.
    m_dSectionSize = pCtx->m_dSectionSize;
    SwitchSideParams(false);
    m_pPatch->Update();
    constexpr int kMetricLevel = 2;
    if (nLevel != kMetricLevel) {
        UpdateSideMapping();
        return;
    }
    // A cell meshed again replaces its triangles, whether or not a reset emptied it before: a second layer over
    // the first would duplicate them. Its hold on the points of its sides goes with them; the front takes it
    // again for the sides it lists.
    m_mesh.RemoveAll(true, true);
    SetCornerVertexes();
    try {
        CalcCornerNormals();
    } catch (ExceptMeshing*) {
        throw;
    } catch (GeometryException* e) {
        // A geometry failure on a patch tiny against the resolution is accepted, and the cell is
        // left with the empty mesh made above. Exceptions are thrown as pointers, so a handler
        // that ends one has to delete it.
        if (pCtx->m_dResolution * kTinyPatchFactor > m_pPatch->GetNormL2()) {
            e->Delete();
            return;
        }
        throw;
    }
    // A missing corner gives distance 0, which makes the side count as joined.
    const double d0 = GetVertex(0) && GetVertex(1) ? GetVertex(0)->Dist(GetVertex(1)) : 0.0;
    const double d2 = GetVertex(2) && GetVertex(3) ? GetVertex(2)->Dist(GetVertex(3)) : 0.0;
    if (!m_pFront)
        m_pFront = std::make_unique<MeshEdge>(this, pCtx);
    const double dStep = LnLineTriangulator(m_pPatch).AdjustSampler(pCtx->m_dResolution);
    m_pFront->SetSamplingDist(dStep);
    // A side is joined when it is tiny against the section, or, for simplification levels above 2,
    // when it is short against the sampling step.
    auto joined = [&](double d) {
        return d < kCollapsedSide * m_dSectionSize || (pCtx->m_nSimplPDim > 2 && d < kJoinedFactor * dStep);
    };
    m_pFront->SetJoinedEdgesFlags(joined(d0), joined(d2));
    UpdateMeshEdgeMethod(dStep, pCtx);
    UpdateSides(pCtx);
    SetUpdatedNow();
    // Kept for IsShapeChanged; an exception on the way leaves the previous shape in place.
    m_meshedShape = GetShape();
}

// Runs the front and sorts its geometry failures into three cases: at a coarse step they are
// passed on unchanged, at a step large against the side spacing they are dropped, and otherwise
// they are passed on marked with the resample code.
void CellQuad::UpdateMeshEdgeMethod(double dStep, MeshingContext* pCtx)
{
    try {
        m_pFront->GenerateMeshEx();
    } catch (GeometryException* e) {
        if (dStep >= pCtx->m_dResolution * kCoarseStepFactor)
            throw;
        double d = -1.0;
        for (int s = 0; s < 4; ++s) {
            Cell1D* c = GetSideCell(s);
            if (!c || !(c->GetLength() > zTolerance))
                continue;
            // Takes the widest spacing over the sides: 12 long with 3 points counts as 4, and a
            // side without points counts with its full length. Sides within the tolerance are
            // ignored.
            d = std::max(d, c->GetCount() > 0 ? c->GetLength() / c->GetCount() : c->GetLength());
        }
        if (dStep >= d * kSideSpacingFactor) {
            e->Delete();
            return;
        }
        // The new stamp makes the patch newer than its edge cells, which is what SampleSide checks
        // before sampling a side again.
        m_pPatch->SetModifiedNow();
        e->m_eType = GeometryException::eTypeOutOfRange;
        e->m_sClassName += kPatchClassName;
        e->m_sFunctionName += kFnMeshEdgeMethod;
        e->m_nCode = kResampleNumber;
        throw;
    }
}

// Samples the patch on a 3 by 3 grid of parameters. Integer division picks the first one and the
// remainder the second: i = 5 gives (0.5, 1).
CellQuad::Shape CellQuad::GetShape() const
{
    Shape shape;
    for (int i = 0; i < 9; ++i)
        m_pPatch->GetPointAt(0.5 * (i / 3), 0.5 * (i % 3), shape[static_cast<size_t>(i)]);
    return shape;
}

// Compares the nine sample points exactly, without a tolerance, with those of the last meshing. A
// cell that was never meshed counts as changed.
bool CellQuad::IsShapeChanged() const
{
    if (!m_pPatch)
        return false;
    if (!m_meshedShape)
        return true;
    const Shape now = GetShape();
    for (size_t i = 0; i < now.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (now[i][k] != (*m_meshedShape)[i][k])
                return true;
    return false;
}

DWORD CellQuad::GetSourceTime() const { return m_pPatch ? m_pPatch->GetTimeModified() : 0; }

bool CellQuad::IsOutOfDate() const
{
    if (!m_pPatch)
        return false;
    // A stale edge cell makes this cell stale too, even when its own stamp is current, because its
    // triangles use the points of that side.
    const DWORD t = m_pPatch->GetTimeModified();
    for (int s = 0; s < GetSideCount(); ++s)
        if (const Cell1D* e = GetSideCell(s); e && e->IsOutOfDate(t))
            return true;
    return UpdatableBasic::IsOutOfDate(t);
}

// --- Neighbours and topology -----------------------------------------------------------------------------------

void CellQuad::GetCornerNeighbourCells(int c, CellQuad* out[3]) const
{
    // Lists the cells around a corner: across the side before it, diagonally opposite, and across
    // the side after it. For corner 0 these sides are 3 and 0. The diagonal cell is reached
    // through the first neighbour, and through the last only if there is no first.
    out[0] = m_pNeighbour[(c + 3) & 3];
    out[2] = m_pNeighbour[c & 3];
    out[1] = out[0] ? out[0]->m_pNeighbour[c & 3] : out[2] ? out[2]->m_pNeighbour[(c + 3) & 3] : nullptr;
}

void CellQuad::DetachQuadNeighbourCorners()
{
    for (int c = 0; c < 4; ++c) {
        CellQuad* around[3];
        GetCornerNeighbourCells(c, around);
        for (int k = 0; k < 3; ++k)
            if (around[k])
                around[k]->DetachCorner((c + k + 1) & 3);
    }
}

CSide* CellQuad::GetSideCreate(int side, bool bLastRow)
{
    CSide* pSide = &CellBase::GetSideCreate(side);
    // Joining comes before the mapping, which looks up the adjoining cells through the edge cells.
    JoinQuadNeighbours();
    if (pSide)
        CreateMapping(side, bLastRow);
    return pSide;
}

namespace {

// The other cell of an edge cell shared with this one; null when it is not shared.
CellQuad* OtherCell(const Cell1D* e, const CellQuad* pThis)
{
    if (!e)
        return nullptr;
    // An adjoining cell of another type, such as a flat cap, also yields null.
    for (int k = 0; k < 2; ++k)
        if (CellBase* c = e->GetAdjointCell(k); c && c != pThis)
            return dynamic_cast<CellQuad*>(c);
    return nullptr;
}

}  // namespace

CMapping1DCross* CellQuad::GetCrossMapping(int side) const
{
    const Cell1D* e = GetSideCell(side);
    return e ? dynamic_cast<CMapping1DCross*>(e->GetMapping()) : nullptr;
}

// Gives an edge cell its mapping once; an existing one is kept, so the second cell on a shared
// side changes nothing. Sides 1 and 3 follow a point of the profile, while sides 0 and 2 are cross
// sections.
void CellQuad::CreateMapping(int side, bool bLastRow)
{
    Cell1D* e = GetSideCell(side);
    if (!e || e->GetMapping() || !m_pPatch)
        return;
    if (side == 1 || side == 3) {
        if (LnPoint* pCurve = m_pPatch->GetLnPoint(side == 1 ? 1 : 0))
            e->SetMapping(new CMapping1DAxi(pCurve));
        return;
    }
    CellQuad* pPrev = OtherCell(GetSideCell(3), this);
    CellQuad* pNext = OtherCell(GetSideCell(1), this);
    CMapping1DCross* r = pPrev ? pPrev->GetCrossMapping(side) : nullptr;
    const bool bCloses = pNext && bLastRow;
    // Without a mapping from the previous cell the line makes both ends itself. With one it leaves
    // out the shared start, and on the last row of a closed profile the far end as well.
    const int eCreate = !r ? eLineCreateBoth : bCloses ? eLineCreateNone : eLineCreateQ;
    MLine* pLine = m_pPatch->CreateCrossection(side == 0 ? 0.0 : 1.0, eCreate);
    auto* m = new CMapping1DCross(pLine, side == 0 ? m_pPatch->GetBaseBegin() : m_pPatch->GetBaseEnd());
    // The previous line's cross line ends where this one starts; a closed profile closes on row 0.
    if (r && r->GetLine())
        m->ShareEnd(true, r->GetLine()->GetQ());
    if (bCloses)
        if (CMapping1DCross* n = pNext->GetCrossMapping(side); n && n->GetLine())
            m->ShareEnd(false, n->GetLine()->GetP());
    e->SetMapping(m);
}

void CellQuad::UpdateSideMapping()
{
    if (!m_pPatch)
        return;
    for (int side : {0, 2}) {
        CMapping1DCross* m = GetCrossMapping(side);
        if (!m)
            continue;
        // Base and cross section are both refreshed from the patch before the mapping is declared
        // valid.
        m->SetBase(side == 0 ? m_pPatch->GetBaseBegin() : m_pPatch->GetBaseEnd());
        m_pPatch->GetCrossSectionRatio(side == 0 ? 0.0 : 1.0, m->GetLine(), false, false);
        m->SetValid(true);
    }
}

// The mapping belongs to the edge cell, so a neighbour sharing the side loses it too.
// CreateMapping skips edge cells that have one, so clearing must come before building them anew.
void CellQuad::ClearSideMappings()
{
    for (int s = 0; s < 4; ++s)
        if (Cell1D* e = GetSideCell(s))
            e->SetMapping(nullptr);
}

void CellQuad::DeleteMappingEnd(bool bSide0, bool bAtStart)
{
    if (CMapping1DCross* m = GetCrossMapping(bSide0 ? 0 : 2))
        m->DeleteEnd(bAtStart);
}

void CellQuad::UpdateSideEnds(bool bFirst)
{
    // The arrays behind two initializer lists chosen by ?: would not outlive the choice: plain indices.
    const int nFirst = bFirst ? 0 : 2;
    // Covers corners 0 and 1 for the first side, 2 and 3 for the other.
    for (int c = nFirst; c < nFirst + 2; ++c)
        UpdateEndsCorn(c);
}

void CellQuad::UpdateCornerDiffAttrib()
{
    for (int c = 0; c < 4; ++c)
        if (Vertex* v = GetVertex(c); v && v->GetRank() == 0)
            v->SetRank(CalcCornerRank(c), false);
}

// --- Geometry and state --------------------------------------------------------------------------------------

void CellQuad::GetPointAt(const Point2D& p, SMat& out) const
{
    if (m_pPatch)
        m_pPatch->GetPointAt(p, out);
}

void CellQuad::GetNormalAt(const Point2D& p, SMat& out) const
{
    if (m_pPatch)
        m_pPatch->GetNormalAt(p, out);
}

// Tells whether an edge cell lies at one height and on this patch. The cheap test of equal z over
// the interior points comes first. An edge cell without interior points gives false.
bool CellQuad::Insident(const Cell1D* e) const
{
    if (!e || !m_pPatch || e->GetCount() <= 0)
        return false;
    const double z = e->GetVertex(0)->Get(2);
    for (int k = 1; k < e->GetCount(); ++k)
        if (std::fabs(e->GetVertex(k)->Get(2) - z) > zTolerance)
            return false;
    // Indices 0 and count + 1 are the ends, so 3 interior points mean 5 vertices to test.
    for (int k = 0; k <= e->GetCount() + 1; ++k) {
        const Vertex* v = e->GetVertexAll(k);
        if (!v || !m_pPatch->Insident(v))
            return false;
    }
    return true;
}

bool CellQuad::IsValidGeometry() const { return m_pPatch && m_pPatch->IsValidGeometry(); }

void CellQuad::ReplicateMeshTo(Mesh* pTarget) const
{
    if (pTarget)
        pTarget->MergeReplica(&m_mesh);
}

// The patch is reset first, because that can change the time stamp that IsOutOfDate reads. At the
// keep level itself the patch is still reset but the mesh stays; a positive mode skips both and
// only passes the reset on to the base.
bool CellQuad::Reset(EValidLevel level, short nMode, unsigned nKeepSides)
{
    bool bReset = false;
    if (nMode <= 0 && level <= kResetKeepLevel && m_pPatch)
        bReset = m_pPatch->Reset(level);
    if (level >= kResetKeepLevel)
        return bReset;
    if (nMode <= 0 && IsOutOfDate()) {
        m_mesh.ClearLists();
        bReset = true;
    }
    CellBase::Reset(level, nMode, nKeepSides);
    return bReset;
}

bool CellQuad::UpdateModifiedFlags() { return m_pPatch && m_pPatch->UpdateModifiedFlags(); }

void CellQuad::SetSideModifiedNow(int side)
{
    if (m_pPatch)
        m_pPatch->SetSideModifiedNow(side);
}

void CellQuad::GetContext(ObjectContext& ctx) const
{
    switch (ctx.GetParam()) {
    case ObjectContext::eParamCount:
        ctx.AddCount(m_mesh.GetVertexCount());
        break;
    case ObjectContext::eParamAnyMesh:
        // The count is set only while it is 0, so asking several cells in turn still ends at 1.
        if (ctx.GetCount() == 0 && m_mesh.GetVertexCount() > 0)
            ctx.SetCount(1);
        break;
    case ObjectContext::eParamPointsNormals:
        if (m_pPatch)
            m_pPatch->GetContext(ctx);
        break;
    default:
        break;
    }
}

// Returns true only for the command it carries out, emptying the mesh.
bool CellQuad::Execute(QC& qc)
{
    if (qc.m_nCommand != kCmdEmptyMesh)
        return false;
    m_mesh.RemoveAll(true, true);
    return true;
}

}  // namespace ZQ
