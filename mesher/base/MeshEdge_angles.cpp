/*
 * Measures the interior angles of a front and the normals they depend on. An angle sits at a point
 * A between its previous neighbour P and its next neighbour N and may exceed pi, so an unsigned
 * measurement needs a surface normal to tell which side it lies on. Update sets the angles along a
 * stretch and enters its points in the sorted list; UpdatePoint refreshes one angle after a step
 * and leaves the re-sorting to its caller.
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

// --- Angles -------------------------------------------------------------------------------------------------

void MeshEdge::Update(POSITION p, POSITION q)
{
    if (IsEmpty())
        return;
    // Without p the walk starts at the head; without q it ends after one full round, since the
    // count bounds it.
    POSITION pos = p ? p : GetHeadPosition();
    const int n = static_cast<int>(GetCount());
    for (int i = 0; i < n; ++i) {
        MeshEdgePoint *A, *P, *N;
        GetTrio(pos, A, P, N);
        const SMat d1 = A->GetPoint() - P->GetPoint(), d2 = N->GetPoint() - A->GetPoint();
        SMat nrm;
        SurfaceNormal(A->Par(), nrm);
        // t is the signed turn from P->A to A->N about the surface normal: a turn of pi/2 gives an
        // interior angle of pi/2, a turn of -pi/2 gives 3pi/2.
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
    // The measurement cannot tell 1.6 from 2pi - 1.6 = 4.68, so the hint picks one. The pick
    // stands only when it is close to the hint and not above kPiMinus; a reflex angle therefore
    // always goes through the orientation test below, and a negative hint forces that test.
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
    // The factors are ordered so that the normals agree. With P (-1,0), A (0,0), N (1,0) and the
    // two apexes at (-0.5,-1) and (0.5,-1), all three products point along +z. Degenerate
    // triangles add nothing.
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
    // Removing the part along the unit normal n leaves the angle as seen in the tangent plane.
    toP -= n * toP.ProdScalar(n);
    toN -= n * toN.ProdScalar(n);
    const double dAngle = toP.GetAngle(toN);
    if (dAngle < kMinProjectedAngle)
        throw new GeometryException(GeometryException::eTypeImpossibleGeometry, kMsgNoAngle, kClassName,
                                    kFnProjectedAngle);
    return dAngle;
}

}  // namespace ZQ
