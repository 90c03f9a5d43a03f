/*
 * Computes where a step puts its new front point X. The corner and segment variants construct a
 * target T in space from the trio P, A, N and project it onto the patch; the parameter variant
 * shoots a ray across the unit square and walks along a geodesic, and serves when the others
 * refuse or fail. A false result means that the placement was refused, not that X is untouched: X
 * is created only when null, so the next attempt overwrites the same point.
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

// Where the ray from o along the unit direction d leaves the unit square: the nearest crossing ahead that the
// square reports. A ray along a side leaves it at the side's end ahead.
bool RayExit(const Point2D& o, const Point2D& d, Point2D& hit)
{
    const Lineal2D ray(o, Point2D(o.Get(0) + d.Get(0), o.Get(1) + d.Get(1)));
    Point2D crossings[2];
    const int n = UniQuad::GetRayIntersection(ray, crossings);
    if (n == UniQuad::kAlongSide) {
        // The longer component of d is the axis of travel, which keeps the division away from
        // zero. From (0.25, 0) along (-1, 0), t = (0 - 0.25) / -1 = 0.25 and the exit is (0, 0). A
        // ray that starts at its end corner has t near 0 and counts as no exit.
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
    // Rounding can push the quotient just past 1, where acos has no value.
    const double c = std::clamp((a.Get(0) * b.Get(0) + a.Get(1) * b.Get(1)) / (la * lb), -1.0, 1.0);
    return std::acos(c);
}

}  // namespace

// --- New points ---------------------------------------------------------------------------------------------

double MeshEdge::CalcNewPointCorn(const MeshEdgePoint* A, const MeshEdgePoint* P, const MeshEdgePoint* N, SMat& T)
{
    const SMat a = A->GetPoint();
    const SMat g = P->GetPoint() - a, k = N->GetPoint() - a, f = N->GetPoint() - P->GetPoint();
    // Q is where the bisector at A meets the chord P-N. The angle at P is pi - m, so the angle at
    // Q is m - half, and the sine rule gives P-Q. With sides of 1 and a right angle at A, half =
    // pi/4, m = 3pi/4, foot = pi/2 and P-Q = 0.707, the middle of the chord.
    const double half = g.GetAngle(k) * 0.5;
    const double m = f.GetAngle(g);
    const double foot = kPi - half - (kPi - m);
    if (g.Norm() > kMaxEdgeFactor * m_dStep)
        ThrowNoSurfaceMesh(kFnCalcNewPointCorn);
    const double pq = std::sin(half) * g.Norm() / std::sin(foot);
    const SMat Q = P->GetPoint() + f * (pq / f.Norm());
    const double aq = Q.Dist(a);
    // A small front takes the chord point itself; a larger one moves along the bisector to the
    // length L. Either way the result is the distance from A to T, which CreatePointCorn uses as
    // h.
    if (GetCount() <= kSmallFront) {
        T = Q;
        return aq;
    }
    if (k.Norm() > kMaxEdgeFactor * m_dStep)
        ThrowNoSurfaceMesh(kFnCalcNewPointCorn);
    const double L =
        std::min({g.Norm(), k.Norm(), m_dStep * (GetCount() > kLargeFront ? kCornerReachLarge : kCornerReachSmall)});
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
    // Each round projects T and, while X still lies more than a step from A, pulls T back towards
    // A. With n = 4 and a first distance u0 = 2 the later targets lie 1.5, 1.0 and 0.5 from A.
    for (int j = 0; j < n; ++j) {
        const double z = std::clamp(T[2], b0, b1);
        // A target slightly outside the base range is clamped; one further out throws, and
        // PlaceNewPoint then turns to the parameters.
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
            // The left side is how far X reaches from A in the direction of T. A projection that
            // lands beside or behind A is refused.
            if ((T - a).ProdScalar(x - a) / h < kMinProjectedReach * h)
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
    // With the angle alpha at A, r is the length A-X for which N-X equals one step: r^2 - 2rLc +
    // L^2 = step^2. For L = step = 1 and alpha = 60 degrees, disc = 0.25 and r = 0.5 + 0.5 = 1, an
    // equilateral triangle. If the step is too short to reach the ray, r = Lc, the foot of the
    // perpendicular from N.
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
    // w is perpendicular to both the normal and A->N, so T splits into a part along the edge and a
    // part across it.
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
    // The parameters come from the quad by vertex, so this path needs m_pQuad.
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
        // d is g turned clockwise by a right angle, towards the inside of the front. For g = (1,0)
        // and f = (0,-1), theta = pi/4 and dir = (1,-1), the bisector.
        const Point2D d(g.Get(1) / gl, -g.Get(0) / gl);
        dir.Set(g.Get(0) + std::tan(theta) * gl * d.Get(0), g.Get(1) + std::tan(theta) * gl * d.Get(1));
    }
    const double dl = std::hypot(dir.Get(0), dir.Get(1));
    Point2D hit;
    if (dl <= zTolerance || !RayExit(pA, Point2D(dir.Get(0) / dl, dir.Get(1) / dl), hit) ||
        std::hypot(hit.Get(0) - pA.Get(0), hit.Get(1) - pA.Get(1)) < kMinRay)
        ThrowMeshing(kMsgStuck, kFnNewPointParam, ExceptMeshing::eCauseFrontStuck);
    LnLine* pPatch = GetGeometry();
    SMat sA, sN;
    pPatch->GetPointAt(pA, sA);
    pPatch->GetPointAt(pN, sN);
    const double D = sA.Dist(sN);
    const double c = (GetCount() <= kSmallFront ? kParamReachSmall : kParamReachLarge) * D;
    const double dLimit = std::max(m_dStep, kParamLimitFactor * D);
    LineGeod geod(pA, hit, pPatch);
    const double dWant = std::min(c, m_dStep);
    try {
        geod.GetPointAtDist(sN, m_nSimplPDim, out, dWant, 0.0, 0.0, dLimit);
    } catch (GeometryException* e) {
        // Only this code carries a length worth a second, shorter try; other failures go to the
        // caller, as does a failure of the retry. The length must be read before the exception is
        // deleted.
        if (e->m_nCode != static_cast<DWORD>(LineGeod::kOutsideNumber))
            throw;
        const double dLength = e->m_dValue;
        e->Delete();
        geod.GetPointAtDist(sN, m_nSimplPDim, out, std::min(kOutsideRetreat * dLength, dWant), 0.0, 0.0, dLimit);
    }
}

}  // namespace ZQ
