/*
 * Turns a revolved profile into triangles by linking a strip of stacks to the profile's elements
 * and letting each stack add a band between consecutive rings of vertices. BuildMesh refills the
 * owned mesh from a strip kept between builds, while MergeMeshPrimary and CreateParaMetricWires
 * sample a temporary strip and leave the kept one's samples and vertices alone. MergeStrip is the
 * step shared by both mesh paths: it walks the stacks in order, hands the ring arrays from one to
 * the next and then closes covered ends with fans. A strip is detached from the profile before it
 * is destroyed.
 */
#include "generation/Generation.h"

#include "mesher/revolve/SORTriangulator.h"

#include <cmath>
#include <vector>

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/MLineStrip.h"
#include "mesher/revolve/SORStrip.h"
#include "platform/win/HResult.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/MoMC.h"
#include "siblings/wqmodel32/RM.h"
#include "siblings/wqmodel32/SORGeometry.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(SORTriangulator, SurfaceTriangulator)

SORTriangulator::SORTriangulator(Geometry* pGeometry) : SurfaceTriangulator(pGeometry)
{
    m_nSimplPDim = kSimplPDim;
}

SORTriangulator::~SORTriangulator()
{
    if (m_pStrip)
        m_pStrip->SetProfile(nullptr);
}

HRESULT SORTriangulator::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryInterfaceOrNone(riid, ppvObject);
}

bool SORTriangulator::Init(bool bForce)
{
    if (bForce || !m_bInitialized)
        m_bInitialized = true;
    return true;
}

SORGeometry* SORTriangulator::GetSOR() const
{
    return dynamic_cast<SORGeometry*>(m_pGeometry);
}

bool SORTriangulator::IsValid()
{
    return m_pGeometry && m_pGeometry->IsValid();
}

void SORTriangulator::InitEx()
{
    if (!m_bInitExDone)
        Init(false);
    if (SORGeometry* pSOR = GetSOR())
        pSOR->GetMLineStrip()->SetModifiedNow();
    BuildMesh();
    m_bInitExDone = true;
}

void SORTriangulator::EmptyMesh()
{
    // Cleared even when there is no mesh: the positions point into the triangle list that
    // RemoveAll empties and would dangle.
    m_posCap[0] = m_posCap[1] = nullptr;
    if (!m_pMesh)
        return;
    m_pMesh->RemoveAll(true, true);
    m_pMesh->Clear(static_cast<DWORD>(-1));
}

bool SORTriangulator::Update()
{
    if (IsUpToDate())
        return true;
    SORGeometry* pSOR = GetSOR();
    if (!pSOR)
        return false;
    MLineStrip* pProfile = pSOR->GetMLineStrip();
    // A changed profile loses its mesh before Init is tried, so a failing Init leaves an empty
    // mesh rather than triangles of the old shape.
    if (pProfile->UpdateModifiedFlags())
        EmptyMesh();
    if (!pProfile->Init()) {
        pProfile->ResetStacks();
        return false;
    }
    BuildMesh();
    pProfile->ResetStacks();
    return true;
}

void SORTriangulator::PrepareStrip(SORStrip& strip)
{
    strip.SetTriangulator(this);
    strip.Init(false);
    const double dResolution = GetResolution();
    strip.SetMaxSimplexSize(dResolution);
    MoMC mc;
    // This is the step a stack passes on when it samples its line.
    mc.m_dStep = dResolution;
    strip.UpdateMetricAttrib(&mc);
}

void SORTriangulator::BuildMesh()
{
    SORGeometry* pSOR = GetSOR();
    if (!pSOR)
        return;
    MLineStrip* pProfile = pSOR->GetMLineStrip();
    // Element stamps take over the newer times of moved connectors, so that the range to resample is known.
    pProfile->UpdateModifiedFlags();
    // This must precede the merge, which dereferences m_pMesh without a check.
    GetMesh2(true);
    // The triangles are made afresh; the kept stacks give back their vertex objects.
    EmptyMesh();
    if (!m_pStrip)
        m_pStrip = std::make_unique<SORStrip>(this, pProfile);
    SORStrip& strip = *m_pStrip;
    strip.SetTriangulator(this);
    // Another strip over the same profile (a query's, the wires') re-points the data words: the same structure
    // is linked again, a changed one gets new stacks.
    const bool bSameShape = strip.GetProfile() == pProfile && strip.IsCreated() &&
                            strip.GetCount() == pProfile->GetCount() &&
                            strip.GetConnectors().GetCount() == pProfile->GetConnectors().GetCount();
    // Moving a point of a four-element profile keeps its four stacks; adding a fifth element
    // changes the count and takes the other branch.
    if (bSameShape) {
        strip.Update();
        strip.Init(false);
    } else {
        strip.SetProfile(pProfile);
        strip.Init(true);
    }
    const double dResolution = GetResolution();
    strip.SetMaxSimplexSize(dResolution);
    MoMC mc;
    mc.m_dStep = dResolution;
    // The time of the last build tells which elements are newer, so it is read before
    // SetUpdatedNow replaces it.
    mc.m_nTime = GetTimeUpdated();
    strip.UpdateMetricAttribAll(&mc);
    MergeStrip(strip, *m_pMesh, true);
    SetUpdatedNow();
}

void SORTriangulator::MergeStrip(SORStrip& strip, Mesh& mesh, bool bKeep)
{
    // The owned mesh is being refilled: caps are recorded again as they are made.
    if (&mesh == m_pMesh)
        m_posCap[0] = m_posCap[1] = nullptr;
    const int nSlices = strip.GetSliceCount();
    if (strip.IsEmpty() || nSlices < kMinSlices)
        return;
    bool bClosed = strip.GetClosedState() == eTriTrue;
    // With the state undefined, the strip counts as closed only if both ends share one apex
    // object; ends that merely coincide in position do not.
    if (strip.GetClosedState() == eTriUndef)
        bClosed = strip.GetHead()->GetP() == strip.GetTail()->GetQ();
    SORGeometry* pSOR = GetSOR();
    const int nEdges = pSOR ? pSOR->GetEdgeCount() : 0;
    // With 12 slices the arrays have 13 entries: a partial revolution fills them all, a full one
    // uses 12 and wraps.
    const std::size_t nEntries = static_cast<std::size_t>(nSlices) + 1;
    std::vector<Vertex*> previous(nEntries, nullptr), current(nEntries, nullptr), first;
    // The first ring is remembered only if something returns to it, a start cap or the closing
    // band.
    if ((nEdges > 0 && pSOR->GetCoverEdgeFlag(0)) || bClosed)
        first.assign(nEntries, nullptr);
    Vertex** pFirst = first.empty() ? nullptr : first.data();
    const bool bOwned = &mesh == m_pMesh;
    const bool bFull = strip.GetHead()->IsFullCircle();
    POSITION pos = strip.GetHeadPosition();
    bool bFirstStack = true;
    while (pos) {
        StackSOR* s = strip.GetNext(pos);
        // The last stack of a closed strip ends on the first ring, also when it is the only stack.
        s->MergeMesh(mesh, pFirst, previous.data(), current.data(), bFirstStack, bClosed && !pos, bKeep);
        bFirstStack = false;
        // A stack that added no triangle gets the position of the one before it.
        if (bOwned)
            s->SetMeshPosition(mesh.GetSimplexList().GetTailPosition());
    }
    MLineStrip* pProfile = strip.GetProfile();
    // Each covered end gets its cap, also an end cap behind an uncovered start.
    for (int i = 0; i < nEdges; ++i) {
        if (!pSOR->GetCoverEdgeFlag(i))
            continue;
        // After the loop, previous holds the last ring made, which is the rim of the end cap.
        Vertex** ring = i == 0 ? pFirst : previous.data();
        const Point2D* p = pProfile ? (i == 0 ? pProfile->GetFirstPoint() : pProfile->GetLastPoint()) : nullptr;
        // A ring on the axis is a single point and leaves no opening to cover.
        if (!ring || !ring[0] || !p || std::fabs(p->m_y) < StackSOR::kAxisTolerance)
            continue;
        const double m = i == 0 ? 1.0 : -1.0;
        Vertex* centre = mesh.CreateTempVertex(0.0, 0.0, ring[0]->Get(2));
        const SMat n(0.0, 0.0, m);
        // The cap normal goes into slot 0 of the centre but slot 1 of the rim, whose normal 0
        // stays untouched. The indices 1, 0, 1 set in add follow the order rim, centre, rim.
        centre->SetNormal(0, n);
        const int nRing = bFull ? nSlices : nSlices + 1;
        for (int j = 0; j < nRing; ++j)
            if (ring[j])
                ring[j]->SetNormal(1, n);
        // With 12 slices, at(12) wraps to ring[0] on a full circle, but is ring[12], the end
        // angle, on a partial one.
        const auto at = [&](int j) { return ring[j < nRing ? j : 0]; };
        const auto add = [&](Vertex* a, Vertex* b) {
            Simplex* t = mesh.AddTriangle(a, centre, b);
            t->SetNormalIndex(0, 1);
            t->SetNormalIndex(1, 0);
            t->SetNormalIndex(2, 1);
        };
        // The two caps wind in opposite directions to match their normals. With three slices on a
        // full circle, the start fan's rim pairs are 0-2, 2-1, 1-0 and the end fan's are 0-1, 1-2,
        // 2-0.
        if (i == 0)
            for (int j = nSlices - 1; j >= 0; --j)
                add(at(j + 1), at(j));
        else
            for (int j = 0; j < nSlices; ++j)
                add(at(j), at(j + 1));
        if (bOwned && i < 2)
            m_posCap[i] = mesh.GetSimplexList().GetTailPosition();
    }
}

void SORTriangulator::MergeMeshPrimary(Mesh& target, RM& rm)
{
    SORGeometry* pSOR = GetSOR();
    if (!m_pMesh || !pSOR)
        return;
    SORStrip strip(this, pSOR->GetMLineStrip());
    PrepareStrip(strip);
    if (rm.m_bToGlobal && rm.m_pItem) {
        // Built apart and moved, so that neither the target's own triangles nor the owned mesh move.
        Mesh built;
        MergeStrip(strip, built);
        built.ToGlobal(rm.m_pItem->GetFrame());
        built.MergeTo(target);
    } else {
        MergeStrip(strip, target);
    }
    strip.SetProfile(nullptr);
}

Entity* SORTriangulator::CreateParaMetricWires(Frame& frame)
{
    SORGeometry* pSOR = GetSOR();
    auto* pEntity = new Entity(kWiresType);
    if (pSOR) {
        SORStrip strip(this, pSOR->GetMLineStrip());
        PrepareStrip(strip);
        POSITION pos = strip.GetHeadPosition();
        while (pos) {
            StackSOR* s = strip.GetNext(pos);
            // Each stack draws the parallel at its P, so only the last, when pos has run out, also
            // needs the one at Q.
            s->AddParametricWires(pEntity, pos == nullptr);
        }
        strip.SetProfile(nullptr);
    }
    pEntity->GetFrame() = frame;
    return pEntity;
}

}  // namespace ZQ
