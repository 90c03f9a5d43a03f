/*
 * Keeps a cell's time stamps, discards its stale edge cells, checks that its sides form a proper
 * loop and places points on straight sides. Reset works from the stamps, compared with the source
 * time, and clears edge cells, vertices or normal slots depending on level and mode. SampleSide
 * puts points on the edge cells and blends their normals from the corner normals, so those should
 * be calculated first. Edge cells are shared, so stamping, resetting or sampling a side also
 * affects the neighbour across it.
 */
#include "generation/Generation.h"

#include "mesher/base/CellBase.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry2d/primitives/GeometryException.h"
#include "mesher/base/Cell1D.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/MoMC.h"

namespace ZQ {

namespace {

bool SameVertex(const Vertex* a, const Vertex* b)
{
    // Two null pointers do not count as the same vertex. Distinct vertex objects match when they
    // agree within the tolerance.
    return a && b && (a == b || a->IsSame(b, CellBase::kPointTolerance));
}

}  // namespace

// --- Updating ---

void CellBase::SetUpdatedNow()
{
    for (int i = 0; i < m_nCorners && m_pSides; ++i)
        if (Cell1D* e = m_pSides[i].m_pSide)
            e->SetUpdatedNow();
    // Qualified, since the plain name would call this method again without end.
    UpdatableBasic::SetUpdatedNow();
}

void CellBase::SetUpdatedNow(const MoMC* pContext)
{
    if (!pContext)
        return;
    if (pContext->m_nFlags & MoMC::eFlagSide0)
        if (Cell1D* e = GetSideCell(0))
            e->SetUpdatedNow();
    if (pContext->m_nFlags & MoMC::eFlagSide2)
        if (Cell1D* e = GetSideCell(2))
            e->SetUpdatedNow();
}

bool CellBase::IsOutOfDate(DWORD t) const
{
    for (int i = 0; i < GetSideCount(); ++i)
        if (IsOutOfDate(i, t))
            return true;
    return UpdatableBasic::IsOutOfDate(t);
}

bool CellBase::IsOutOfDate(int i, DWORD t) const { return IsOutOfDate(GetSideCell(i), t); }

// A side without an edge cell is never out of date.
bool CellBase::IsOutOfDate(const Cell1D* c, DWORD t) const { return c && c->IsOutOfDate(t); }

void CellBase::Reset(EValidLevel level, short nMode, unsigned nKeepSides)
{
    if (!m_pSides)
        return;
    // The corner marks cover four corners: Reset serves cells of at most four.
    bool bMarked[4] = {false, false, false, false};
    const DWORD t = GetSourceTime();
    // Negative modes and mode 1 reset edge cells and the vertices at their ends. The other modes
    // leave those alone and only clear the corners' slots and convex flags further down, at levels
    // up to eValidCells.
    if (nMode < 0 || nMode == 1) {
        const int n = std::min(GetSideCount(), m_nCorners);
        for (int i = 0; i < n; ++i) {
            Cell1D* e = m_pSides[i].m_pSide;
            if (!e || (nKeepSides & (1u << i)) != 0)
                continue;
            // IsOutOfDate(t) holds as soon as one side or the cell itself is stale, so a single
            // stale side gets the others reset as well, except those in nKeepSides.
            if (!IsOutOfDate(e, t) && !IsOutOfDate(t))
                continue;
            e->Reset(level);
            for (int k : {i, (i + 1) % 4}) {
                bMarked[k % 4] = true;
                if (level > eValidCells && k < m_nCorners && m_pSides[k].m_pVertex && m_pSides[k].m_nNormalIndex >= 0)
                    m_pSides[k].m_pVertex->ResetNormal(m_pSides[k].m_nNormalIndex);
            }
        }
    }
    // At these levels the whole vertex is reset, not just one normal slot. The marks delay this
    // until after the side loop, so a corner between two reset sides is handled once.
    if (level <= eValidCells) {
        for (int k = 0; k < 4 && k < m_nCorners; ++k)
            if (bMarked[k] && m_pSides[k].m_pVertex)
                m_pSides[k].m_pVertex->Reset(level);
        if (nMode >= 0 && nMode != 1)
            for (int k = 0; k < m_nCorners; ++k) {
                // -1 means no slot chosen, which makes FindSectorNormalIndex pass over this
                // corner.
                m_pSides[k].m_nNormalIndex = -1;
                m_pSides[k].m_bConvex = 1;
            }
    }
}

// --- Validity ---

bool CellBase::IsValid(const MeshingContext* pCtx, EValidLevel level)
{
    if (m_nCorners == 0)
        return true;
    if (m_nCorners < 0 || !m_pSides)
        return false;
    const int n = std::min(GetSideCount(), m_nCorners);
    // Only a full loop has to return to its start. For a sector of a repeated loop the stored side
    // count differs from the corner count, and this test is left out.
    if (m_nSides == m_nCorners && !SameVertex(GetSideEnd(0, 0), GetSideEnd(m_nCorners - 1, 1)))
        return false;
    for (int i = 0; i < n; ++i) {
        Cell1D* e = m_pSides[i].m_pSide;
        if (!e || !e->IsValid(pCtx, level) || !m_pSides[i].m_pVertex)
            return false;
        // The ends are taken in the cell's direction, so a wrong reverse flag fails here even when
        // the edge cell itself is valid.
        if (!SameVertex(GetSideEnd(i, 0), m_pSides[i].m_pVertex) ||
            !SameVertex(GetSideEnd(i, 1), GetVertex(Index(i + 1))))
            return false;
    }
    return true;
}

bool CellBase::IsValidEx(const MeshingContext* pCtx, EValidLevel level)
{
    for (int i = 0; i < 3 && i < m_nCorners; ++i) {
        Cell1D* e = GetSideCell(i);
        if (!e || !e->IsValidEx(pCtx, level))
            return false;
    }
    return true;
}

bool CellBase::IsValidGeometry(const SMat& axis) const
{
    if ((m_nSides != m_nCorners && m_nSides < 2) || m_nCorners <= 0 || !m_pSides)
        return true;
    const int n = std::min(GetSideCount(), m_nCorners);
    const int nFirst = GetFirstNonZeroSide(0);
    if (nFirst < 0)
        return true;
    // Adds up the turning along the loop: a square with straight sides gives four turns of pi/2,
    // together 2 pi, while a figure of eight gives 0 and fails. Either sign passes, so the loop's
    // direction does not matter.
    double dTotal = 0.0;
    // The turn at the corner from side a into side b, plus b's own turning; false at a cusp.
    const auto turn = [&](int a, int b) {
        SMat u, v;
        // Without a direction on either side nothing is added and the test goes on.
        if (!GetSideTangent(a, false, u) || !GetSideTangent(b, true, v))
            return true;
        const double theta = (-u).GetAngleOrient(v, axis);
        if (theta < zUnlimited) {
            // A turn of pi either way means that side b runs straight back along side a.
            if (std::fabs(std::fabs(theta) - M_PI) <= kPointTolerance)
                return false;
            dTotal += theta;
        }
        const double dOwn = GetSideCell(b)->GetAngleChange(IsReverseSide(b), axis);
        if (dOwn < zUnlimited)
            dTotal += dOwn;
        return true;
    };
    int a = nFirst, nLong = 1;
    for (int b = a + 1; b < n; ++b) {
        // Sides without length have no direction. Since a stays on the last long side, the turn is
        // measured across them.
        if (GetSideLength(b) <= kPointTolerance)
            continue;
        if (!turn(a, b))
            return false;
        a = b;
        ++nLong;
    }
    // A single long side or an open sector has no closing turn to test; in a sector only the cusps
    // inside it count.
    if (nLong == 1 || m_nSides != m_nCorners)
        return true;
    // The closing corner also brings in the own turning of side nFirst, which the loop above left
    // out.
    if (!turn(a, nFirst))
        return false;
    return std::fabs(std::fabs(dTotal) - kTwoPi) <= kTurnTolerance;
}

void CellBase::CloseLoop(Cell1D* c, bool bReverse)
{
    if (m_nCorners <= 0 || !m_pSides)
        return;
    CSide& s = m_pSides[m_nCorners - 1];
    // The new reference comes first: if c is the edge cell already held, releasing it before could
    // drop its last reference and delete it.
    if (c)
        c->AddRef();
    if (s.m_pSide)
        s.m_pSide->Release();
    s.m_pSide = c;
    s.m_bReverse = bReverse;
    s.m_bConvex = 1;
    // Tested after the exchange, so the last side is already replaced when this throws. With two
    // corners the last side is side 1 itself, and a null c ends here.
    if (!GetSideCell(1))
        throw new GeometryException(kMsgInvalidGeometry, kClassName, kFnCloseLoop);
}

// --- Sampling ---

void CellBase::SampleSide(int i, double dStep)
{
    Cell1D* e = GetSideCell(i);
    if (!e || dStep <= 0.0)
        return;
    const Vertex* a = e->GetEnd(0);
    const Vertex* b = e->GetEnd(1);
    if (!a || !b)
        return;
    const double d = a->Dist(b);
    // A negative length means none is stored yet; a length already known is kept.
    if (e->GetStoredLength() < 0.0)
        e->SetLength(d);
    // Number of interior points. With d = 1 and a step of 0.25 the tolerance makes this 3 points
    // and four intervals of 0.25, not 4 points and five intervals. A side no longer than the step
    // gets none.
    const int k = static_cast<int>((d - kPointTolerance) / dStep);
    if (k <= 0)
        return;
    if (e->GetCount() > 0 && e->IsSingular() && e->GetVertex(0)->GetRank() < 2)
        e->SetSingular(true);
    // Points already there, for example from the neighbour's sampling, stay where they are; only
    // their normals are written again.
    if (!static_cast<Vertex*>(*e)) {
        e->Create(k);
        for (int j = 1; j <= k; ++j) {
            // For k = 3 the fractions are 0.25, 0.5 and 0.75; the ends are left to the corner
            // vertices.
            const double f = static_cast<double>(j) / (k + 1);
            e->GetVertex(j - 1)->Set((1.0 - f) * *a + f * *b);
        }
    }
    // Normals blend from the corner at the edge cell's first end to the one at its second end.
    SMat na, nb;
    GetCornerNormal(Index(i), na);
    GetCornerNormal(Index(i + 1), nb);
    if (IsReverseSide(i))
        std::swap(na, nb);
    const int nSlot = e->IsSingular() ? 1 : 0;
    // Read from the edge cell, since points kept from before may differ in number from k.
    const int nCount = e->GetCount();
    for (int j = 1; j <= nCount; ++j) {
        const double f = static_cast<double>(j) / (nCount + 1);
        SMat n = na * (1.0 - f) + nb * f;
        n.Normalize(kPointTolerance);
        e->GetVertex(j - 1)->SetNormal(nSlot, n);
    }
}

void CellBase::SampleSides(double dStep)
{
    for (int i = 0; i < GetSideCount(); ++i)
        SampleSide(i, dStep);
}

void CellBase::SampleSides(double dStep, int k)
{
    SampleSides(dStep);
    Cell1D* e = GetSideCell(k);
    // The points of side k leave the edge cell and pass to the mesh. Without a mesh, or when the
    // edge cell does not own its array, they stay where they are.
    if (m_pMesh && e && e->OwnsVertexArray())
        m_pMesh->AddToCleanupList(e->DisconnectVertexes());
}

}  // namespace ZQ
