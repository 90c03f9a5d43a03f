/*
 * Advances the front by one step at a time. MakeStep takes the head of the sorted list and, by its
 * angle, cuts the corner off with one triangle, fills it with two triangles around a new point, or
 * builds one triangle on the edge A->N. Each step adds its mesh triangles first, then relinks the
 * front, updates the grid if it is in use, and finally recomputes and re-sorts the angles of the
 * points it touched. A point's link is the third corner of the triangle behind the edge that
 * starts at the point; points taken off the front are kept in a released list because links may
 * still refer to them.
 */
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
        // The exception is deleted before the fallback runs, so a second one thrown there cannot
        // leak it.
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
        // m_pLastNew is cleared only after the cut, because AddTriangle compares the apex with it.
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
    // Corners are tested before sides, since a corner also lies on two sides. Inner points, and
    // fronts without a quad, use index 0.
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
    // The steps pass a front edge in front direction followed by the third corner, such as (A, N,
    // X), so the mesh triangles share one sense of rotation.
    const unsigned char slots[3] = {static_cast<unsigned char>(GetNormalIndex(a)),
                                    static_cast<unsigned char>(GetNormalIndex(b)),
                                    static_cast<unsigned char>(GetNormalIndex(c))};
    GetMesh()->AddTriangle(a->GetVertex(), b->GetVertex(), c->GetVertex(), slots);
}

double MeshEdge::GetTrioAdd(POSITION p, MeshEdgePoint*& A, MeshEdgePoint*& P, MeshEdgePoint*& N)
{
    GetTrio(p, A, P, N);
    // AddTriangle cuts at the sorted head, so p has to be that head. After a result of -1 the trio
    // no longer describes the front.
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
    // With a link the normal is that of the existing triangle on A->N, and a degenerate triangle
    // throws. Without one, the vertex normals of A and N are added; both start at zero so that a
    // missing normal adds nothing.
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
    // The point is kept rather than deleted because neighbours may link to it. With bRelease false
    // the caller has to take care of it.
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
    // The grid cells hold front positions, so they are reset before the points go.
    m_grid.Reset();
    DeleteAll();
    m_pLastNew = nullptr;
}

void MeshEdge::AddTriangle()
{
    POSITION p = GetSortedHead();
    MeshEdgePoint *A, *P, *N;
    GetTrio(p, A, P, N);
    // After a segment step the new point X sits between A and N. Cutting at X right away would
    // repeat the triangle A, N, X that was just made, so the front counts as stuck.
    if (A == m_pLastNew)
        ThrowMeshing(kMsgStuck, kFnAddTriangle, ExceptMeshing::eCauseFrontStuck);
    AddMeshTriangle(A, N, P);
    // The new edge P->N has the triangle just added behind it, with A as its third corner.
    P->SetLink(A);
    // The last triangle uses up the front: its points move to the released list and nothing is
    // left to sort.
    if (GetCount() <= 3) {
        m_grid.Reset();
        RemoveAllSorted();
        while (!IsEmpty())
            m_pReleased->AddTail(RemoveHead());
        return;
    }
    // gamma is the triangle's angle at P, and pi - A - gamma its angle at N. If P had 120 degrees
    // and gamma is 60, P keeps 60. A remainder clearly below zero means that the triangle sticks
    // out past the neighbouring edge.
    const double gamma = P->Angle(*A, *N);
    const double dP = P->GetAngle() - gamma;
    const double dN = N->GetAngle() - (kPi - A->GetAngle() - gamma);
    POSITION posP = GetPrevPosCyclic(p), posN = GetNextPosCyclic(p);
    // The tested stretch runs from the point before P to the point after N, five points in all,
    // which are distinct only on a front of at least five.
    if (GetCount() >= 5 && (dP < -kFoldTolerance || dN < -kFoldTolerance)) {
        // Without a localisation grid the front cannot split where it meets itself: a fold fails the run. With
        // the grid the front splits before it folds, so a fold there is a front that cannot go on either; going
        // on would cut triangles across the front, so the run fails the same way.
        if (!CheckSelfIntersection(GetPrevPosCyclic(posP), GetNextPosCyclic(posN)))
            ThrowMeshing(kMsgFolds, kFnAddTriangle, ExceptMeshing::eCauseFrontFolds);
    }
    // The grid must forget p while the position is still valid.
    if (m_bUseGrid)
        m_grid.Remove(p);
    RemoveAt(p);
    // The remainders serve only as hints; UpdatePoint measures the angles again.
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
        // The coordinates are swapped to (v, u), and each strip point carries its front position.
        // If q is never met, the strip holds the whole front once.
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
    // The sum is twice the signed area: the square (0,0), (1,0), (1,1), (0,1) gives 2. The test
    // below also refuses a zero area.
    for (size_t i = 0; i < n; ++i)
        dArea += cross(Point2D(0, 0), pts[i], pts[(i + 1) % n]);
    if (!(dArea > 0.0))
        return false;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            // The first and the last edge share point 0 and are neighbours, like i and i + 1.
            if (i == 0 && j == n - 1)
                continue;
            const Point2D &a = pts[i], &b = pts[(i + 1) % n], &c = pts[j], &d = pts[(j + 1) % n];
            const double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
            // Two edges cross when each separates the ends of the other. For (0,0)-(2,2) and
            // (0,2)-(2,0) the values are 4, -4, -4, 4. A zero means touching or collinear, which
            // passes as simple.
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
                // The refused corner gets its projected angle as priority and is sorted again, so
                // another corner may come first. p and the trio are captured by reference, and the
                // rest of the step works on the new head.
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
    // X is taken to lie on the bisector, so each triangle has h at A. With A = 120 degrees and aP
    // = aN = 60, P and N each lose 60 and X gets 360 - 120 = 240.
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
    // X goes in while p still marks the place; only then is A taken off.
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
    // Three consecutive points changed: P, X and N.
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
    // A stays on the front. Behind A->X the third corner is N, behind X->N it is A.
    A->SetLink(N);
    X->SetLink(A);
    if (m_bUseGrid)
        UpdateGridAfterStep(posX, p, posN);
    UpdatePoint(p, h);
    UpdatePoint(posN, dN);
    UpdatePoint(posX, kTwoPi - beta);
    UpdateSortPosn(p, 3, true);
    // Remembered so that the next step does not cut at X straight away.
    m_pLastNew = X;
    return true;
}

}  // namespace ZQ
