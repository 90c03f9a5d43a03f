/*
 * Decides which normal slot of its vertex a cell corner uses and fills that slot with the averaged
 * normal of the smooth sector around it. The walks go through Apex::StepAround, which moves a
 * cursor from cell to cell. The order matters: the vertex rank set by UpdateCornerRank limits the
 * slots NewNormalIndex can hand out, and the slot indexes must be chosen before CalcCornerNormals
 * writes through them. The averaged mark on the vertex lets one corner do the work for the others
 * that share its slot.
 */
#include "generation/Generation.h"

#include "mesher/base/CellBase.h"

#include <set>

#include "mesher/base/Cell1D.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqmeshlib32/ExceptMeshing.h"
#include "siblings/wqmeshlib32/Normal.h"
#include "siblings/wqmeshlib32/Vertex.h"

namespace ZQ {

namespace {

// Walks from corner i of the cell across incoming (or outgoing) sides and calls f on every corner met, the start
// excluded; true when the walk came back to the start cell, false when a step failed.
template <class F>
bool WalkFan(CellBase* pCell, int i, bool bStopAtSingular, bool bIncoming, F f)
{
    // The Apex stays empty because StepAround works on the cursor alone.
    Apex apex;
    CCorner c(i, pCell);
    for (int n = 0; n < CellBase::kMaxWalk; ++n) {
        if (!apex.StepAround(c, bStopAtSingular, bIncoming))
            return false;
        // The cell alone ends the walk, whichever of its corners is reached, and f is not called
        // for it.
        if (c.m_pCell == pCell)
            return true;
        f(c);
    }
    return false;
}

}  // namespace

// --- Apex ---

bool Apex::StepAround(CCorner& c, bool bStopAtSingular, bool bIncoming) const
{
    if (!c.m_pCell)
        return false;
    // The cursor changes only after a successful step, so after a failure it still names the last
    // corner reached.
    int k = -1;
    CellBase* other = c.m_pCell->GetCornerNeighbourCell(c.m_nIndex, bStopAtSingular, bIncoming, &k);
    if (!other)
        return false;
    c.m_pCell = other;
    c.m_nIndex = k;
    return true;
}

bool Apex::MoveToBorder(CCorner& c) const
{
    for (int n = 0; n < CellBase::kMaxWalk; ++n) {
        CCorner next = c;
        if (!StepAround(next, true, false))
            return true;
        c = next;
        if (c.m_pCell == m_pCell && c.m_nIndex == m_nIndex)
            return false;
    }
    // Running into the step limit counts as a border, not as a closed fan.
    return true;
}

int Apex::FindSectorNormalIndex() const
{
    CCorner c(m_nIndex, m_pCell);
    // A closed fan without singular sides is one sector, so slot 0 serves all of it. Otherwise the
    // cursor now stands at the sector's outgoing border and the search runs back from there.
    if (!MoveToBorder(c))
        return 0;
    int n = c.m_pCell->GetCornerNormalIndex(c.m_nIndex);
    if (n >= 0)
        return n;
    for (int k = 0; k < CellBase::kMaxWalk; ++k) {
        if (!StepAround(c, true, true) || (c.m_pCell == m_pCell && c.m_nIndex == m_nIndex))
            break;
        n = c.m_pCell->GetCornerNormalIndex(c.m_nIndex);
        if (n >= 0)
            return n;
    }
    return NewNormalIndex();
}

int Apex::NewNormalIndex() const
{
    const Vertex* v = m_pCell ? m_pCell->GetVertex(m_nIndex) : nullptr;
    const int nRank = v ? v->GetRank() : 0;
    if (nRank <= 0)
        return -1;
    // Slots of other sectors are taken too, so both walks cross singular sides. Corners without a
    // slot put -1 into the set, which the search from 0 never meets: with rank 3 and used {-1, 0,
    // 2} the answer is 1.
    std::set<int> used;
    const auto mark = [&used](CCorner& c) { used.insert(c.m_pCell->GetCornerNormalIndex(c.m_nIndex)); };
    WalkFan(m_pCell, m_nIndex, false, true, mark);
    WalkFan(m_pCell, m_nIndex, false, false, mark);
    for (int n = 0; n < nRank; ++n)
        if (!used.count(n))
            return n;
    return -1;
}

// --- Normal indexes ---

int CellBase::GetCornerNormalIndex(int i) const { return SideIndexOK(i) ? m_pSides[i].m_nNormalIndex : -1; }

void CellBase::SetCornerNormalIndex(int i, int n)
{
    if (SideIndexOK(i))
        m_pSides[i].m_nNormalIndex = n;
}

void CellBase::SetCornerNormalIndexes(int a, int b, int c)
{
    SetCornerNormalIndex(0, a);
    SetCornerNormalIndex(1, b);
    SetCornerNormalIndex(2, c);
}

int CellBase::GetSideNormInd(int i) const { return SideIndexOK(i) ? m_pSides[i].m_nSideNormalIndex : 0; }

void CellBase::SetSideNormInd(int i, int n)
{
    // Narrowed to a byte: -1 is stored as 255 and read back as 255.
    if (SideIndexOK(i))
        m_pSides[i].m_nSideNormalIndex = static_cast<BYTE>(n);
}

void CellBase::SetSideNormalIndexes(int a, int b, int c)
{
    SetSideNormInd(0, a);
    SetSideNormInd(1, b);
    SetSideNormInd(2, c);
}

// Two cells that run along a singular edge in opposite directions get different slots, 0 forwards
// and 1 reversed; on a smooth edge both use slot 0.
int CellBase::GetSideNormalIndex(int i) const { return IsSingularSide(i) && IsReverseSide(i) ? 1 : 0; }

bool CellBase::GetCornerNormal(int i, SMat& out) const
{
    const Vertex* v = GetVertex(i);
    if (!v) {
        out = SMat();
        return false;
    }
    return v->GetNormal(GetCornerNormalIndex(i), out);
}

void CellBase::SetCornerNormal(int i, const SMat& n)
{
    if (Vertex* v = GetVertex(i))
        v->SetNormal(GetCornerNormalIndex(i), n);
}

void CellBase::SetCornerNormal(int i, const Normal& n) { SetCornerNormal(i, n.GetVector()); }

bool CellBase::IsCornerNormalAveraged(int i) const
{
    if (!SideIndexOK(i))
        return true;
    const Vertex* v = GetVertex(i);
    return v && v->IsNormalAveraged(GetCornerNormalIndex(i));
}

void CellBase::SetCornerNormalAveraged(int i, bool bAveraged)
{
    if (Vertex* v = GetVertex(i))
        v->SetNormalAveraged(GetCornerNormalIndex(i), bAveraged);
}

// --- Corner normals ---

void CellBase::CalcCornerNormal(int i, Normal& n)
{
    // For corner 0 the incoming side is asked for as -1, so GetSideTangent has to accept cyclic
    // indexes.
    SMat tIn, tOut;
    n.Reset();
    if (!GetSideTangent(i - 1, false, tIn) || !GetSideTangent(i, true, tOut))
        return;
    SMat cross = (-tIn).ProdVector(tOut);
    if (cross.Normalize(kPointTolerance))
        n.Copy(cross);
}

bool CellBase::CalcCornerNormal(int i, SMat& n)
{
    Normal normal;
    CalcCornerNormal(i, normal);
    if (normal.IsZero())
        return false;
    n = normal.GetVector();
    // Stored without the averaged mark, so a later CalcApexNormal still replaces this one-cell
    // normal by the sector's.
    SetCornerNormal(i, n);
    return true;
}

void CellBase::CalcApexNormal(int i)
{
    if (!SideIndexOK(i) || !GetVertex(i) || IsCornerNormalAveraged(i))
        return;
    Normal sum;
    // WalkFan leaves out the start, so this corner's share is added here. Unlike a neighbour's, an
    // exception raised for it reaches the caller.
    CalcCornerNormal(i, sum);
    const auto add = [&sum](CCorner& c) {
        try {
            Normal n;
            c.m_pCell->CalcCornerNormal(c.m_nIndex, n);
            sum += n;
        } catch (GeometryException* e) {
            // A neighbour whose geometry fails adds nothing to the sum; the exception was thrown
            // by pointer and is released here.
            e->Delete();
        }
    };
    // The second walk covers the rest of a sector that ended at a border or singular side. After a
    // full circle it would add the same corners twice.
    if (!WalkFan(this, i, true, true, add))
        WalkFan(this, i, true, false, add);
    // Unit normals are summed, so each cell weighs the same: (0,0,1) and (1,0,0) give about
    // (0.707,0,0.707). The sum vanishes when normals cancel, but also when no corner of the sector
    // has a direction, and both cases throw.
    if (!sum.Normalize(kPointTolerance))
        throw new ExceptMeshing(kMsgFolded, kClassName, kFnCornerNormals, ExceptMeshing::eCauseFoldedSurface, i);
    SetCornerNormal(i, sum);
    SetCornerNormalAveraged(i, true);
}

void CellBase::CalcCornerNormals()
{
    for (int i = 0; i < m_nCorners; ++i)
        CalcApexNormal(i);
}

void CellBase::GetSideNormal(int i, double t, SMat& n) const
{
    SMat a, b;
    GetCornerNormal(Index(i), a);
    GetCornerNormal(Index(i + 1), b);
    // Linear blend, not normalised: halfway between (1,0,0) and (0,1,0) it gives (0.5,0.5,0), of
    // length 0.707.
    n = a * (1.0 - t) + b * t;
}

int CellBase::FindNormalIndex(int i)
{
    Apex apex;
    GetCorner(i, apex);
    const int n = apex.FindSectorNormalIndex();
    // With no free slot, or a vertex of rank 0, the corner falls back to slot 0 and may share it
    // with another sector.
    return n < 0 ? 0 : n;
}

void CellBase::FindNormalIndexes()
{
    // Each slot is stored at once, because searches started from neighbouring cells read it
    // through GetCornerNormalIndex.
    for (int i = 0; i < m_nCorners && m_pSides; ++i)
        m_pSides[i].m_nNormalIndex = FindNormalIndex(i);
}

void CellBase::UpdateDiffAttributes()
{
    for (int i = 0; i < m_nCorners && m_pSides; ++i)
        m_pSides[i].m_nSideNormalIndex = static_cast<BYTE>(GetSideNormalIndex(i));
    FindNormalIndexes();
}

int CellBase::CalcCornerRank(int i)
{
    if (!SideIndexOK(i))
        return 0;
    // Sectors are separated by singular sides: count the singular sides the fan crosses. A closed fan has as
    // many sectors as singular sides (one at least); an open one, one more.
    int nSingular = 0;
    Apex apex;
    for (bool bIncoming : {true, false}) {
        CCorner c(i, this);
        for (int n = 0; n < kMaxWalk; ++n) {
            // Fetched before the step, which moves the cursor off this side. It is not null after
            // a successful step, since a side without an edge cell cannot be crossed.
            const Cell1D* e = c.m_pCell->GetCornerSide(c.m_nIndex, bIncoming);
            if (!apex.StepAround(c, false, bIncoming))
                break;
            if (e->IsSingular())
                ++nSingular;
            // Back at the start, the first pass has seen the whole fan: three singular sides give
            // rank 3, while a single one still leaves one sector. An open fan goes on to the
            // second pass, which starts from corner i again and adds the singular sides of the
            // other direction.
            if (c.m_pCell == this && c.m_nIndex == i)
                return nSingular > 0 ? nSingular : 1;
        }
    }
    return nSingular + 1;
}

void CellBase::UpdateCornerRank(int i)
{
    if (Vertex* v = GetVertex(i))
        v->SetRank(CalcCornerRank(i), false);
}

}  // namespace ZQ
