// A revolved profile stack's rings of vertices, its triangles, its point/normal records and its wires.
#include "generation/Generation.h"

#include "mesher/revolve/StackSOR.h"

#include <cmath>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqalgebra32/Mat.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/SegmentStripGeometry.h"

namespace ZQ {

namespace {

// Only the distance from the z axis counts, not the height along it. MergeMesh asks this about
// rings that already exist, where no GetVtx call has just reported whether the vertex is a pole.
bool IsOnAxis(const Vertex* v)
{
    return std::hypot(v->Get(0), v->Get(1)) < StackSOR::kAxisTolerance;
}

// A vertex can carry several normals, at a pole or a crease, so each corner names the one it uses:
// s0 belongs to a, s1 to b and s2 to c.
Simplex* AddTriangle(Mesh& mesh, Vertex* a, Vertex* b, Vertex* c, int s0, int s1, int s2)
{
    Simplex* s = mesh.AddTriangle(a, b, c);
    s->SetNormalIndex(0, s0);
    s->SetNormalIndex(1, s1);
    s->SetNormalIndex(2, s2);
    return s;
}

}  // namespace

// Rings run from 0 at the line's P end through the samples to n + 1 at its Q end. With 3 samples,
// ring 2 reads m_pSamples[1] and ring 4 is Q. A negative sample count is read as 0, leaving just
// the two end rings. x lies along the axis and y is the radius; on false the outputs keep their
// values.
bool StackSOR::GetRingPoint(int nRing, double& x, double& y, double& nx, double& ny) const
{
    if (!m_pLine || nRing < 0)
        return false;
    const int n = m_nSamples < 0 ? 0 : m_nSamples;
    if (nRing == 0) {
        const Point2D* p = m_pLine->GetP();
        x = p->m_x;
        y = p->m_y;
        // An end without an apex, or whose apex has no stack normal, still succeeds and reports a
        // zero normal.
        const double* pn = m_pP ? m_pP->GetStackNormal(true) : nullptr;
        nx = pn ? pn[0] : 0.0;
        ny = pn ? pn[1] : 0.0;
        return true;
    }
    if (nRing == n + 1) {
        const Point2D* q = m_pLine->GetQ();
        x = q->m_x;
        y = q->m_y;
        const double* pn = m_pQ ? m_pQ->GetStackNormal(false) : nullptr;
        nx = pn ? pn[0] : 0.0;
        ny = pn ? pn[1] : 0.0;
        return true;
    }
    if (nRing > n || !m_pSamples)
        return false;
    const Vertex2D& s = m_pSamples[nRing - 1];
    x = s.x;
    y = s.y;
    nx = s.nx;
    ny = s.ny;
    return true;
}

// Table rows are numbered from 1. On a full circle the closing slice folds back to the first row,
// so both sides of the seam get identical coordinates: with 12 slices, slice 12 gives row 1, but
// row 13 on a partial sweep.
int StackSOR::GetRow(int nSlice) const
{
    return (nSlice == m_nSlices && m_bFullCircle ? 0 : nSlice) + 1;
}

double StackSOR::Sin(int nRow) const
{
    return m_pTable->Element(nRow, 1);
}

double StackSOR::Cos(int nRow) const
{
    return m_pTable->Element(nRow, 2);
}

// The results point into the object's own buffers, so the next successful call overwrites what an
// earlier one handed out.
bool StackSOR::GetVertexAll(int nRing, double*& pPoint, double*& pNormal)
{
    if (!GetRingPoint(nRing, m_point[0], m_point[1], m_normal[0], m_normal[1]))
        return false;
    pPoint = m_point;
    pNormal = m_normal;
    return true;
}

// The profile point (x, y) turns about the z axis into (y cos, y sin, x). pOut needs room for
// three doubles and is left untouched on failure.
void StackSOR::GetVertexPosn(int nRing, int nSlice, double* pOut)
{
    double x = 0.0, y = 0.0, nx = 0.0, ny = 0.0;
    if (!pOut || !m_pTable || !GetRingPoint(nRing, x, y, nx, ny))
        return;
    const int nRow = GetRow(nSlice);
    pOut[0] = y * Cos(nRow);
    pOut[1] = y * Sin(nRow);
    pOut[2] = x;
}

void StackSOR::GetEndNormal(unsigned char nEnd, unsigned char nSide, Point2D& out) const
{
    if (nEnd > 1)
        return;
    const CApex2D* a = nSide == 0 ? m_pP : m_pQ;
    if (!a)
        return;
    // A singular Q gives normal 1, the same one GetVtx stores in slot 1 of that vertex; otherwise
    // normal 0 is used.
    const double* n = nSide == 0 ? a->GetNormal(0) : (a->IsSingular() ? a->GetNormal(1) : a->GetNormal(0));
    out.m_x = n[0];
    out.m_y = n[1];
}

// The result tells whether the vertex lies on the axis, not whether the call succeeded: false also
// comes back when nothing could be set.
bool StackSOR::GetVtx(int nRing, int nSlice, bool, Vertex* v)
{
    double x = 0.0, y = 0.0, nx = 0.0, ny = 0.0;
    if (!v || !m_pTable || !GetRingPoint(nRing, x, y, nx, ny))
        return false;
    const int nRow = GetRow(nSlice);
    const double c = Cos(nRow), s = Sin(nRow);
    v->Set(y * c, y * s, x);
    const auto turned = [&](const double* n, int nAt) {
        return SMat(n[1] * Cos(nAt), n[1] * Sin(nAt), n[0]);
    };
    const double own[2] = {nx, ny};
    if (std::fabs(y) < kAxisTolerance) {
        // An axis vertex is shared by every slice: one normal per slice.
        v->SetRank(m_nSlices, false);
        // Normal j is the profile normal turned to slice j's starting angle. MergeMesh relies on
        // this numbering when a pole triangle of slice j asks for normal j.
        for (int j = 0; j < m_nSlices; ++j)
            v->SetNormal(j, turned(own, j + 1));
        return true;
    }
    const int nLast = (m_nSamples < 0 ? 0 : m_nSamples) + 1;
    // At a crease, slot 0 holds the normal of the surface arriving and slot 1 that of the surface
    // leaving. This stack leaves from P, so its own normal goes to slot 1 there, and arrives at Q,
    // so it goes to slot 0.
    if (nRing == 0 && m_pP && m_pP->IsSingular()) {
        v->SetRank(2, false);
        v->SetNormal(1, turned(own, nRow));
        v->SetNormal(0, turned(m_pP->GetNormal(0), nRow));
    } else if (nRing == nLast && m_pQ && m_pQ->IsSingular()) {
        v->SetRank(2, false);
        v->SetNormal(0, turned(own, nRow));
        v->SetNormal(1, turned(m_pQ->GetNormal(1), nRow));
    } else {
        v->SetRank(1, false);
        v->SetNormal(0, turned(own, nRow));
    }
    return false;
}

// With bKeep a vertex lives on between calls in slot nRing * ring size + nSlice: ring 2, slice 3
// of 12 is slot 27. A kept vertex is added to the mesh again and still passes through GetVtx, so
// its identity stays while position and normals are refreshed.
Vertex* StackSOR::MakeVertex(Mesh& mesh, int nRing, int nSlice, bool bKeep, bool* pbOnAxis)
{
    Vertex* v = nullptr;
    const int nRingSize = GetRingSize() > 0 ? GetRingSize() : 1;
    const std::size_t k = static_cast<std::size_t>(nRing) * static_cast<std::size_t>(nRingSize) +
                          static_cast<std::size_t>(nSlice);
    if (bKeep) {
        const int nRings = (m_nSamples < 0 ? 0 : m_nSamples) + 2;
        if (m_kept.empty())
            m_kept.assign(static_cast<std::size_t>(nRings) * static_cast<std::size_t>(nRingSize), nullptr);
        v = m_kept[k];
    }
    if (v) {
        mesh.AddVertex(v, true);
    } else {
        v = mesh.CreateTempVertex();
        if (bKeep) {
            // The table holds its own reference, apart from the mesh's.
            v->AddRef();
            m_kept[k] = v;
        }
    }
    const bool bOnAxis = GetVtx(nRing, nSlice, v);
    if (pbOnAxis)
        *pbOnAxis = bOnAxis;
    return v;
}

void StackSOR::MergeMesh(Mesh& mesh, Vertex** first, Vertex** previous, Vertex** current, ETri eMode)
{
    MergeMesh(mesh, first, previous, current, eMode == eTriTrue, eMode == eTriFalse, false);
}

// On return previous holds the last ring made, from which the next stack's call continues; current
// is working space. A call without bFirst therefore needs previous filled, and a closing call
// needs the first array that the opening call filled.
void StackSOR::MergeMesh(Mesh& mesh, Vertex** first, Vertex** previous, Vertex** current, bool bFirst, bool bClose,
                         bool bKeep)
{
    if (m_nSlices <= 0 || !previous || !current || !m_pTable || !m_pLine)
        return;
    // A closing band needs the first ring; without one the stack makes its own last ring.
    if (bClose && !first)
        bClose = false;
    const int nRingSize = GetRingSize();
    // The wrap matters when a ring has as many vertices as slices: with 12 of each, slice 11 joins
    // vertex 0. With 13 vertices it joins vertex 12.
    const auto next = [&](int j) { return j + 1 < nRingSize ? j + 1 : 0; };
    bool bPole = false;
    if (bFirst) {
        previous[0] = MakeVertex(mesh, 0, 0, bKeep, &bPole);
        if (!bPole)
            for (int j = 1; j < nRingSize; ++j)
                previous[j] = MakeVertex(mesh, 0, j, bKeep, nullptr);
        // An axis ring is one vertex: only that entry is meaningful.
        if (first) {
            for (int j = 0; j < (bPole ? 1 : nRingSize); ++j)
                first[j] = previous[j];
            // Clearing runs through index m_nSlices, so first needs m_nSlices + 1 entries even on
            // a full circle.
            for (int j = bPole ? 1 : nRingSize; j <= m_nSlices; ++j)
                first[j] = nullptr;
        }
    } else {
        bPole = IsOnAxis(previous[0]);
    }
    if (m_nSamples < 0)
        return;
    const int n = m_nSamples;
    const bool bSingularStart = m_pP && m_pP->IsSingular();
    // Pass i joins ring i to ring i + 1, so 3 samples give 4 bands. When closing, the last band
    // ends on the first ring instead of creating ring n + 1.
    for (int i = 0; i <= n; ++i) {
        const bool bClosing = bClose && i == n;
        Vertex** ring = bClosing ? first : current;
        bool bOn = false;
        if (bClosing)
            bOn = IsOnAxis(first[0]);
        else
            current[0] = MakeVertex(mesh, i + 1, 0, bKeep, &bOn);
        // The corners on the previous ring use the outgoing normal at a singular start.
        const int sPrev = i == 0 && bSingularStart ? 1 : 0;
        // Two poles in a row enclose no surface; only the pole vertex moves on.
        if (bOn && bPole) {
            if (!bClosing)
                previous[0] = current[0];
            continue;
        }
        if (bOn) {
            Vertex* axis = ring[0];
            for (int j = 0; j < m_nSlices; ++j)
                AddTriangle(mesh, previous[next(j)], previous[j], axis, sPrev, sPrev, j);
        } else {
            if (!bClosing)
                for (int j = 1; j < nRingSize; ++j)
                    current[j] = MakeVertex(mesh, i + 1, j, bKeep, nullptr);
            for (int j = 0; j < m_nSlices; ++j) {
                const int k = next(j);
                if (!bPole)
                    AddTriangle(mesh, previous[j], ring[k], previous[k], sPrev, 0, sPrev);
                // From a pole, each slice yields this one triangle, with the pole's normal j. The
                // other half of the quad would have two corners on the same vertex.
                AddTriangle(mesh, previous[bPole ? 0 : j], ring[j], ring[k], bPole ? j : sPrev, 0, 0);
            }
        }
        if (bClosing)
            break;
        previous[0] = current[0];
        if (!bOn)
            for (int j = 1; j < nRingSize; ++j)
                previous[j] = current[j];
        bPole = bOn;
    }
}

void StackSOR::GetContext(ObjectContext& ctx)
{
    const int n = m_nSamples < 0 ? 0 : m_nSamples;
    if (ctx.GetParam() == ObjectContext::eParamCount) {
        // Two per slice in each of the n + 1 bands, poles not deducted: 3 samples and 12 slices
        // count 96.
        ctx.AddCount(2 * (n + 1) * m_nSlices);
        return;
    }
    if (ctx.GetParam() != ObjectContext::eParamPointsNormals || !m_pTable || m_nSlices <= 0)
        return;
    const int nStep = m_nSlices < kRecordStepSlices ? 2 : 4;
    for (int r = 0; r <= n + 1; ++r) {
        double x = 0.0, y = 0.0, nx = 0.0, ny = 0.0;
        if (!GetRingPoint(r, x, y, nx, ny))
            continue;
        for (int d = 1; d <= m_nSlices + 1; d += nStep) {
            // On a full circle the last direction returns to row 1: 8 slices in steps of 2 visit
            // rows 1, 3, 5, 7 and 1 again.
            const int nRow = d == m_nSlices + 1 && m_bFullCircle ? 1 : d;
            if (nRow > m_pTable->GetRows())
                break;
            const double c = Cos(nRow), s = Sin(nRow);
            ctx.AddRecord(SMat(y * c, y * s, x), SMat(ny * c, ny * s, nx));
        }
    }
}

void StackSOR::AddParametricWires(Entity* pEntity, bool bLast)
{
    auto* pGeometry = pEntity ? dynamic_cast<SegmentStripGeometry*>(pEntity->GetGeometry()) : nullptr;
    if (!pGeometry || m_nSlices <= 0 || !m_pTable || !m_pLine)
        return;
    const int n = m_nSamples < 0 ? 0 : m_nSamples;
    const int nWires = m_nWires > 0 ? m_nWires : 0;
    // With 12 slices, 3 samples, 4 wires and bLast this is 13 + 20 + 13 = 46 points. The
    // references add one -1 per polyline, 52 in all. The writers below must fill exactly these
    // counts.
    const int nPoints = m_nSlices + 1 + (n + 2) * nWires + (bLast ? m_nSlices + 1 : 0);
    int nPoint = pGeometry->GetPointCount();
    int nRef = pGeometry->GetRefCount();
    pGeometry->SetPointCount(nPoint + nPoints, false, false);
    pGeometry->SetRefCount(nRef + nPoints + nWires + 1 + (bLast ? 1 : 0));
    const auto put = [&](double x, double y, int nRow) {
        pGeometry->GetPointRef(nPoint) = SMat(y * Cos(nRow), y * Sin(nRow), x);
        pGeometry->GetRef(nRef++) = nPoint++;
    };
    const auto endPolyline = [&]() { pGeometry->GetRef(nRef++) = -1; };
    for (int w = 0; w < nWires; ++w) {
        // 12 slices and 4 wires give rows 1, 4, 7 and 10.
        const int nRow = w * (m_nSlices / nWires) + 1;
        for (int r = 0; r <= n + 1; ++r) {
            double x = 0.0, y = 0.0, nx = 0.0, ny = 0.0;
            // A ring that can't be read still puts a point, at the origin, so the reserved count
            // holds.
            GetRingPoint(r, x, y, nx, ny);
            put(x, y, nRow);
        }
        endPolyline();
    }
    const auto parallel = [&](int nRing) {
        double x = 0.0, y = 0.0, nx = 0.0, ny = 0.0;
        GetRingPoint(nRing, x, y, nx, ny);
        for (int j = 0; j <= m_nSlices; ++j)
            put(x, y, GetRow(j));
        endPolyline();
    };
    parallel(0);
    if (bLast)
        parallel(m_nSamples < 0 ? 0 : n + 1);
}

}  // namespace ZQ
