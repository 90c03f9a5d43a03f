// The revolved profile strip: building the stacks, choosing the slices, sampling, apex normals and checks.
#include "generation/Generation.h"

#include "mesher/revolve/SORStrip.h"

#include "geometry2d/strips/StripBase_impl.h"
#include "geometry2d/strips/StripBase_posn.h"
#include "geometry2d/strips/StripBase_restructure.h"
#include "geometry2d/strips/Strip_edit.h"
#include "geometry2d/strips/Strip_impl.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/MLineStrip.h"
#include "geometry2d/strips/StripPosn.h"
#include "mesher/revolve/SORTriangulator.h"
#include "platform/afx/CException.h"
#include "siblings/wqcore32/RangeMulti.h"
#include "siblings/wqcore32/RangeS1.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/GeomGlobals.h"
#include "siblings/wqmodel32/MoMC.h"
#include "siblings/wqmodel32/SORGeometry.h"
#include "siblings/wqmodel32/TextureBase.h"

namespace ZQ {

// Mirrors a profile strip as a chain of stacks joined by shared apexes and prepares the slices,
// samples and normals for revolving it. Init builds stacks and apexes from the profile;
// UpdateMetricAttrib then chooses the slice count, rebuilds the sine and cosine table when needed,
// samples the modified elements and sets the normals at their ends, in that order. Profile
// elements and points lead to their stack or apex through their data words. GetSliceVertex
// combines a profile point with a table row, so it gives nothing until slices have been chosen.
SORStrip::SORStrip() : m_pProfile(new MLineStrip), m_bOwnsProfile(true) {}

SORStrip::SORStrip(SORTriangulator* pTriangulator, MLineStrip* pProfile)
    : m_pProfile(pProfile), m_pTriangulator(pTriangulator)
{
}

SORStrip::~SORStrip()
{
    if (m_pProfile) {
        m_pProfile->ClearAll();
        // A profile of the strip's own making goes with it; one handed in is the caller's object.
        if (m_bOwnsProfile)
            delete m_pProfile;
        m_pProfile = nullptr;
    }
    ClearStacks();
    // Clients fill this array but the strip frees it, so it has to come from new[] or be null.
    delete[] m_pAdaptive;
}

void SORStrip::SetProfile(MLineStrip* pProfile)
{
    // Passing the profile already held deletes nothing; it just hands ownership to the caller, as
    // the flag is cleared below.
    if (m_bOwnsProfile && m_pProfile != pProfile) {
        m_pProfile->ClearAll();
        delete m_pProfile;
    }
    m_bOwnsProfile = false;
    m_pProfile = pProfile;
}

void SORStrip::Construct()
{
    m_nWires = -1;
    m_nSlices = -1;
    m_bInitialized = m_bAdaptiveInit = m_bAdaptive = m_bCreated = false;
    m_dMaxSimplexSize = kDefaultMaxSimplexSize;
    SetProfile(nullptr);
    m_pTriangulator = nullptr;
}

void SORStrip::DeleteElement(StackSOR* pStack)
{
    if (pStack)
        pStack->Release();
}

void SORStrip::ClearStacks()
{
    while (!IsEmpty())
        static_cast<StackSOR*>(RemoveHead())->Release();
    // Neighbouring stacks share an apex, so apexes are freed through the connector list; freeing
    // them stack by stack would delete shared ones twice.
    while (!m_connectors.IsEmpty())
        delete static_cast<CApex2D*>(m_connectors.RemoveHead());
    m_bCreated = false;
}

void SORStrip::Clear()
{
    if (m_pProfile)
        m_pProfile->ClearAll();
    ClearStacks();
}

void SORStrip::Reset()
{
    // The apexes belong to no one else: they go with the stacks.
    ClearStacks();
    m_bInitialized = false;
}

void SORStrip::Reset(MoMC* pContext)
{
    if (pContext && pContext->m_nKind == MoMC::eKindLineAttributes) {
        m_bInitialized = false;
        m_bCreated = false;
        return;
    }
    POSITION pos = GetHeadPosition();
    while (pos)
        GetNext(pos)->Reset(pContext);
}

// --- Building ---

void SORStrip::Create()
{
    if (m_bCreated)
        return;
    // Init(true) and Reset with a context drop the flag without emptying the lists, so stacks of
    // an earlier build can still be here.
    ClearStacks();
    if (!m_pProfile)
        return;
    if (m_pProfile->IsConnector()) {
        if (Point2D* p = m_pProfile->GetFirstPoint())
            AddApex(p);
    } else {
        const bool bClosed = m_pProfile->IsClosed();
        POSITION pos = m_pProfile->GetHeadPosition();
        while (pos) {
            MLine* e = m_pProfile->GetNext(pos);
            // GetNext has already moved pos on, so a null pos marks e as the last element. An open
            // profile of three passes true, true, false and the last stack gets its own end apex;
            // a closed one passes true three times.
            AddStack(e, pos != nullptr || bClosed);
        }
    }
    m_bCreated = true;
}

bool SORStrip::Init(bool bForce)
{
    if (bForce) {
        m_bInitialized = false;
        m_bCreated = false;
    }
    if (m_bInitialized)
        return true;
    Create();
    AttachTableToStacks();
    UpdateEndsSingularity();
    m_bInitialized = true;
    return true;
}

void SORStrip::AttachTableToStacks()
{
    POSITION pos = GetHeadPosition();
    while (pos)
        GetNext(pos)->AttachTable(&m_table);
}

// Appends the stack of one element and ties it into the chain. The element's attribute state
// decides whether its start takes a new apex or the last one in the list, so elements have to
// arrive in profile order. With bNoEnd the end apex is left for the next call or the closing step
// to set.
void SORStrip::AddStack(MLine* pLine, bool bNoEnd)
{
    if (!pLine)
        return;
    const ELineCreate a = pLine->GetAttribState();
    auto* s = new StackSOR(bNoEnd ? eLineCreateP : eLineCreateBoth, pLine);
    s->AttachTable(&m_table);
    StackSOR* pPrev = IsEmpty() ? nullptr : GetTail();
    AddTail(s);
    pLine->SetData(reinterpret_cast<uintptr_t>(s));
    if (a == eLineCreateP || a > eLineCreateQ) {
        m_connectors.AddTail(s->GetP());
        pLine->GetP()->SetData(reinterpret_cast<uintptr_t>(s->GetP()));
    } else {
        // The start is shared with what came before: the apex the new stack made for itself is
        // deleted and the tail of the list takes its place.
        CApex2D* pShared = m_connectors.IsEmpty() ? nullptr : m_connectors.GetTail();
        if (!pShared) {
            pShared = new CApex2D(pLine->GetP());
            m_connectors.AddTail(pShared);
        }
        delete s->GetP();
        s->SetP(pShared);
    }
    if (pPrev)
        pPrev->SetQ(s->GetP());
    if (m_pProfile && GetCount() == m_pProfile->GetCount() && m_pProfile->IsClosed())
        s->SetQ(GetHead()->GetP());
    if (bNoEnd)
        return;
    CApex2D* pEnd = s->GetQ();
    if (a == eLineCreateNone || a == eLineCreateP || !pEnd) {
        // The end apex is replaced by one made from the element's end point. The first stack's
        // start apex is spared, because the closing step may have put it here and the head still
        // uses it.
        if (pEnd && pEnd != GetHead()->GetP())
            delete pEnd;
        pEnd = new CApex2D(pLine->GetQ());
    }
    m_connectors.AddTail(pEnd);
    s->SetQ(pEnd);
    if (pLine->GetQ())
        pLine->GetQ()->SetData(reinterpret_cast<uintptr_t>(pEnd));
}

void SORStrip::AddApex(Point2D* pPoint)
{
    if (!pPoint)
        return;
    if (!m_connectors.IsEmpty()) {
        pPoint->SetData(reinterpret_cast<uintptr_t>(m_connectors.GetTail()));
        return;
    }
    auto* a = new CApex2D(pPoint);
    m_connectors.AddTail(a);
    pPoint->SetData(reinterpret_cast<uintptr_t>(a));
}

void SORStrip::UpdateEndsSingularity()
{
    if (IsEmpty())
        return;
    CApex2D* pFirst = m_connectors.IsEmpty() ? GetHead()->GetP() : m_connectors.GetHead();
    CApex2D* pLast = m_connectors.IsEmpty() ? GetTail()->GetQ() : m_connectors.GetTail();
    // An undefined closed state is settled by the links: a strip whose last stack ends at the
    // first stack's start apex counts as closed.
    const bool bOpen = GetClosedState() == eTriFalse ||
                       (GetClosedState() == eTriUndef && GetHead()->GetP() != GetTail()->GetQ());
    if (!bOpen)
        return;
    if (pFirst)
        pFirst->SetSingular(false);
    if (pLast)
        pLast->SetSingular(false);
}

bool SORStrip::UpdateSingularity(CApex2D* pApex)
{
    if (!pApex || !pApex->GetPoint() || !m_pProfile)
        return false;
    const POSITION pos = m_pProfile->GetConnectors().Find(pApex->GetPoint());
    if (!pos)
        return false;
    // Sharp corners keep two normals, flat ones share an averaged one. A 90 degree corner (1.571)
    // is below the limit of 2.702 and becomes singular; one of 170 degrees (2.967) does not.
    pApex->SetSingular(m_pProfile->GetAngle(pos, false) < kSingularAngle);
    return false;
}

void SORStrip::SetAdaptive(bool b)
{
    m_bAdaptive = b;
    if (b)
        m_bAdaptiveInit = false;
}

// --- Slices ---

void SORStrip::UpdateSlices(MLine*)
{
    if (IsEmpty() || !m_pProfile || m_pProfile->IsEmpty()) {
        m_nWires = m_nSlices = 0;
        return;
    }
    double dMaxR = kMinRadius;
    POSITION pos = m_pProfile->GetHeadPosition();
    while (pos)
        dMaxR = std::max(dMaxR, m_pProfile->GetNext(pos)->GetMaxVal(1, nullptr));
    // A profile that does not rise above the axis has no circumference to divide, and the
    // divisions further down must not be reached.
    if (dMaxR < zTolerance) {
        m_nWires = m_nSlices = 0;
        POSITION p = GetHeadPosition();
        while (p)
            GetNext(p)->SetSlices(0, 0);
        return;
    }
    // This raises a global, so the longer segment stays in force beyond this strip. With a simplex
    // size of 1.25 and a limit of 1.0 the limit becomes 1.875.
    if (m_dMaxSimplexSize > dglMaxWireFrameSegm)
        dglMaxWireFrameSegm = kWireFrameRaise * m_dMaxSimplexSize;
    const double dL = kTwoPi * dMaxR;
    // The widest circle is cut into segments no longer than the limit: radius 2 has a
    // circumference of 12.57, and 12.57 / 1.875 = 6.7 rounds up to 7 wires.
    const int w = std::max(kMinWires, static_cast<int>(std::ceil(dL / dglMaxWireFrameSegm)));
    int n = 0;
    if (m_bAdaptive) {
        if (m_bAdaptiveInit)
            return;
        n = m_nAdaptive;
    } else {
        const int k = m_pTriangulator ? m_pTriangulator->GetSimplPDim() : 0;
        const int t = k == 0 ? kSlicesNoSimplices : std::max(2 * k, kMinSlices);
        // The slice count is a whole multiple of the wire count, so wires fall on slice
        // boundaries. With 7 wires and a target of 18, 18 / 7 rounds up to 3 and gives 21 slices.
        n = std::max(kMinSlices, w * static_cast<int>(std::ceil(static_cast<double>(t) / w)));
    }
    // The table is kept while the angular step stays within the reallocation tolerance of the one chosen now
    // and the angular range is the one it was made for.
    RangeS1 range;
    if (SORGeometry* pGeometry = SOR())
        pGeometry->GetRange(range);
    const bool bSameRange = m_nTableRows > 0 && range.GetA() == m_dTableA && range.GetDiff() == m_dTableDiff &&
                            range.IsFull() == m_bTableFull;
    // The tests for counts of zero or less come first and shield the divisions. The last term
    // equals |n / m_nSlices - 1|: going from 20 to 21 slices is a change of 0.05, which is held
    // against the tolerance.
    const bool bRebuild = m_nSlices <= 0 || m_bAdaptive || !bSameRange || n <= 0 ||
                          std::fabs(dL / m_nSlices - dL / n) / (dL / n) > dglReallocationToler;
    if (bRebuild) {
        UpdateTable(n);
        m_nWires = w;
    }
    pos = GetHeadPosition();
    while (pos)
        GetNext(pos)->SetSlices(m_nSlices, m_nWires);
}

void SORStrip::UpdateTable(int n)
{
    RangeS1 range;
    if (SORGeometry* pGeometry = SOR())
        pGeometry->GetRange(range);
    const bool bFull = range.IsFull();
    // In a full circle the last slice ends on the first row. A partial range needs a closing row
    // of its own: 90 degrees in 6 slices takes 7 rows, 15 degrees apart.
    const int nRows = bFull ? n : n + 1;
    if (m_table.GetRows() < nRows)
        m_table.Resize(static_cast<int>(kTableGrowth * nRows), 2);
    m_nSlices = n;
    const double a = range.GetA();
    const double dStep = n > 0 ? range.GetDiff() / n : 0.0;
    double dAngle = a;
    // Rows count from 1 and the first sits at the start angle. Pass i sets the angle for row i + 1
    // at its end, so adaptive entry 0 lands in row 2. Even steps are computed from the start
    // angle, not summed, which keeps rounding errors from piling up.
    for (int i = 1; i <= nRows; ++i) {
        m_table(i, 1) = std::sin(dAngle);
        m_table(i, 2) = std::cos(dAngle);
        if (m_bAdaptive && m_pAdaptive && i - 1 < m_nAdaptive)
            dAngle = m_pAdaptive[i - 1];
        else
            dAngle = a + dStep * i;
    }
    m_dTableA = range.GetA();
    m_dTableDiff = range.GetDiff();
    m_bTableFull = bFull;
    m_nTableRows = nRows;
    ++m_nTableStamp;
    POSITION pos = GetHeadPosition();
    while (pos) {
        StackSOR* s = GetNext(pos);
        s->SetFullCircle(bFull);
        // The table changed under the kept vertices.
        s->DropVertices();
    }
}

// --- Sampling ---

bool SORStrip::SampleElement(MLine* pLine, double dStep)
{
    StackSOR* s = StackSOR::GetStack(pLine);
    if (!s || !s->GetLine())
        return false;
    s->Sample(dStep);
    return true;
}

void SORStrip::UpdateMetricAttrib(MoMC* pContext)
{
    UpdateSlices(pContext ? pContext->m_pLine : nullptr);
    if (!pContext || !m_pProfile)
        return;
    const POSITION start = pContext->m_pLine ? m_pProfile->Find(pContext->m_pLine) : nullptr;
    POSITION from = nullptr, to = nullptr;
    FindModifiedRange(start, from, to, pContext->m_nTime);
    if (!from)
        return;
    POSITION pos = from;
    // Runs up to but not including to. A null to means the end of an open profile or once round a
    // closed one, which the test against from stops.
    do {
        MLine* e = m_pProfile->GetNextLinked(pos);
        // The unmodified element that closes the range depends on the one before it only through a shared
        // normal: behind a singular apex its samples stay.
        const StackSOR* s = StackSOR::GetStack(e);
        const bool bKeep = !e->IsModified(pContext->m_nTime) && s && s->GetSampleCount() >= 0 && s->GetP() &&
                           s->GetP()->IsSingular();
        if (!bKeep)
            SampleElement(e, pContext->m_dStep);
    } while (pos && pos != to && pos != from);
    m_dSampledStep = pContext->m_dStep;
    UpdateCorners(from, to);
}

void SORStrip::UpdateMetricAttribAll(MoMC* pContext)
{
    // A step other than the one the stacks were sampled with resamples everything.
    if (pContext && m_dSampledStep != pContext->m_dStep) {
        POSITION pos = GetHeadPosition();
        while (pos)
            GetNext(pos)->ResetSamples();
    }
    UpdateMetricAttrib(pContext);
    if (!pContext || !m_pProfile)
        return;
    bool bAny = false;
    POSITION pos = GetHeadPosition();
    while (pos) {
        StackSOR* s = GetNext(pos);
        if (s->GetSampleCount() < 0 && s->GetLine() && s->GetLine()->GetLength() >= zTolerance) {
            s->Sample(pContext->m_dStep);
            bAny = true;
        }
    }
    m_dSampledStep = pContext->m_dStep;
    if (bAny && !m_pProfile->IsEmpty())
        UpdateCorners(m_pProfile->GetHeadPosition(), nullptr);
}

// Finds a run of modified elements and sets to one past the first unmodified element behind it, so
// that this neighbour is in the range too. In an open strip A B C D with B alone modified and a
// null start, from is B and to is D. Without a profile, or with nothing modified, to keeps the
// caller's value, so callers set it beforehand.
void SORStrip::FindModifiedRange(POSITION start, POSITION& from, POSITION& to, DWORD t) const
{
    if (!m_pProfile)
        return;
    if (!start) {
        from = nullptr;
        POSITION pos = m_pProfile->GetHeadPosition();
        while (pos) {
            const POSITION at = pos;
            if (m_pProfile->GetNext(pos)->IsModified(t)) {
                from = at;
                break;
            }
        }
        if (!from)
            return;
    } else {
        from = start;
        for (;;) {
            POSITION prev = from;
            m_pProfile->GetPrevLinked(prev);
            if (!prev || prev == start || !m_pProfile->GetAt(prev)->IsModified(t))
                break;
            from = prev;
        }
    }
    to = from;
    for (;;) {
        MLine* e = m_pProfile->GetNextLinked(to);
        if (!to || to == from || !e->IsModified(t))
            break;
    }
    if (to == from)
        to = nullptr;
}

POSITION SORStrip::GetFirstNonModified(POSITION start, bool bForward, DWORD t) const
{
    if (!m_pProfile)
        return nullptr;
    POSITION pos = start;
    while (pos) {
        const POSITION at = pos;
        MLine* e = bForward ? m_pProfile->GetNext(pos) : m_pProfile->GetPrev(pos);
        if (!e->IsModified(t))
            return at;
    }
    return nullptr;
}

void SORStrip::UpdateCorners(POSITION from, POSITION to)
{
    if (!m_pProfile || !from)
        return;
    POSITION pos = from;
    // The corner is updated before the test against to, which makes to inclusive. Running off an
    // open profile updates its end point through a null position; a closed one stops on returning
    // to from.
    for (;;) {
        UpdateApex(pos);
        if (pos == to)
            return;
        m_pProfile->GetNextLinked(pos);
        if (!pos) {
            UpdateApex(nullptr);
            return;
        }
        if (pos == from)
            return;
    }
}

void SORStrip::UpdateApex(POSITION pos)
{
    if (!m_pProfile || m_pProfile->IsEmpty())
        return;
    double n[2] = {0.0, 0.0};
    if (!pos) {
        MLine* pLast = m_pProfile->GetTail();
        CApex2D* a = StackSOR::GetApex(pLast->GetQ());
        if (!a)
            return;
        a->SetPoint(pLast->GetQ());
        pLast->GetRightHandNormalNatural(1.0, n);
        a->SetNormal(0, n[0], n[1]);
        return;
    }
    MLine* e = m_pProfile->GetAt(pos);
    CApex2D* a = StackSOR::GetApex(e->GetP());
    if (!a)
        return;
    a->SetPoint(e->GetP());
    double out[2] = {0.0, 0.0};
    e->GetRightHandNormalNatural(0.0, out);
    MLine* pPrev = nullptr;
    if (pos != m_pProfile->GetHeadPosition())
        pPrev = m_pProfile->GetPrevElem(pos);
    else if (m_pProfile->IsClosed())
        pPrev = m_pProfile->GetTail();
    if (pPrev) {
        double in[2] = {0.0, 0.0};
        pPrev->GetRightHandNormalNatural(1.0, in);
        // A singular apex keeps the incoming normal in slot 0 and the outgoing one in slot 1.
        // Otherwise their sum is normalised: (0, 1) and (1, 0) give about (0.707, 0.707) in slot
        // 0.
        if (a->IsSingular()) {
            a->SetNormal(0, in[0], in[1]);
            a->SetNormal(1, out[0], out[1]);
        } else {
            Point2D sum(in[0] + out[0], in[1] + out[1]);
            sum.Normalize();
            a->SetNormal(0, sum.m_x, sum.m_y);
        }
    } else {
        a->SetNormal(a->IsSingular() ? 1 : 0, out[0], out[1]);
    }
}

// --- Queries ---

SORGeometry* SORStrip::SOR() const
{
    return m_pTriangulator ? dynamic_cast<SORGeometry*>(m_pTriangulator->GetGeometry()) : nullptr;
}

double SORStrip::GetAxiBegin() const
{
    const Point2D* p = m_pProfile ? m_pProfile->GetFirstPoint() : nullptr;
    return p ? p->m_x : 0.0;
}

double SORStrip::GetAxiEnd() const
{
    const Point2D* p = m_pProfile ? m_pProfile->GetLastPoint() : nullptr;
    return p ? p->m_x : 0.0;
}

void SORStrip::GetSliceVertex(const StripPosn& posn, int nSlice, Vertex* v) const
{
    if (!v || m_nSlices <= 0 || !m_pProfile)
        return;
    const bool bFull = m_bTableFull || m_nTableRows == 0;
    // The double modulo also wraps negative slices: of 12 slices, -1 becomes 11 and 12 becomes 0.
    // A partial range is not wrapped, as its closing row is a separate edge.
    if (bFull)
        nSlice = ((nSlice % m_nSlices) + m_nSlices) % m_nSlices;
    if (nSlice < 0 || nSlice + 1 > m_table.GetRows())
        return;
    Point2D p;
    if (!m_pProfile->GetAtPosn(posn, p))
        return;
    // Profile x runs along the axis and profile y is the radius: the point (5, 2) at 90 degrees
    // becomes (0, 2, 5).
    v->Set(p.m_y * m_table.Element(nSlice + 1, 2), p.m_y * m_table.Element(nSlice + 1, 1), p.m_x);
}

void SORStrip::GetEdgeVertex(int nEdge, int nSlice, Vertex* v) const
{
    if (!m_pProfile)
        return;
    // The start: the first element at its start.
    StripPosn posn(0, 0.0);
    if (nEdge == 1)
        m_pProfile->GetEndPosn(posn);
    GetSliceVertex(posn, nSlice, v);
}

StackSOR* SORStrip::GetNextCyclic(POSITION& pos) const
{
    if (!pos)
        AfxThrowInvalidArgException();
    StackSOR* s = GetNext(pos);
    // pos does not become null here, so a loop has to stop by comparing it with its starting
    // position.
    if (!pos)
        pos = GetHeadPosition();
    return s;
}

bool SORStrip::IsLinked() const
{
    if (GetCount() < 2)
        return true;
    POSITION pos = GetHeadPosition();
    const StackSOR* pPrev = GetNext(pos);
    if (!pPrev->GetQ())
        return false;
    while (pos) {
        const StackSOR* s = GetNext(pos);
        if (s->GetP() != pPrev->GetQ())
            return false;
        pPrev = s;
    }
    return true;
}

bool SORStrip::IsValid() const
{
    if (IsEmpty())
        return true;
    if (!m_pProfile || !m_pProfile->IsValid())
        return false;
    // Counts and joints are tested before the data words are followed. Three stacks go with four
    // apexes when open and three when closed.
    const INT_PTR nStacks = GetCount(), nApexes = m_connectors.GetCount();
    if (nApexes != nStacks && nApexes != nStacks + 1)
        return false;
    if (!IsLinked())
        return false;
    if (nApexes == nStacks + 1 && nStacks > 1 && GetHead()->GetP() == GetTail()->GetQ())
        return false;
    if (nApexes != m_pProfile->GetConnectors().GetCount())
        return false;
    POSITION pos = m_pProfile->GetConnectors().GetHeadPosition();
    while (pos) {
        const Point2D* p = m_pProfile->GetConnectors().GetNext(pos);
        const CApex2D* a = StackSOR::GetApex(p);
        // Membership in the list is tested before the apex is dereferenced, so a stale data word
        // is reported rather than followed.
        if (!a || m_connectors.Find(const_cast<CApex2D*>(a)) == nullptr || a->GetPoint() != p)
            return false;
    }
    pos = m_pProfile->GetHeadPosition();
    while (pos) {
        const MLine* e = m_pProfile->GetNext(pos);
        const StackSOR* s = StackSOR::GetStack(e);
        if (!s || Find(const_cast<StackSOR*>(s)) == nullptr || s->GetLine() != e)
            return false;
    }
    if (m_bAdaptive && m_nSlices != m_nAdaptive)
        return false;
    return true;
}

bool SORStrip::IsModifiedPersist() const
{
    POSITION pos = GetHeadPosition();
    while (pos)
        if (GetNext(pos)->IsModifiedPersist())
            return true;
    return false;
}

void SORStrip::GetContext(ObjectContext& ctx)
{
    if (ctx.GetParam() == 1) {
        if (!IsEmpty())
            ctx.AddCount(1);
        return;
    }
    POSITION pos = GetHeadPosition();
    while (pos)
        GetNext(pos)->GetContext(ctx);
}

void SORStrip::AttachView(WQObject* pView)
{
    POSITION pos = GetHeadPosition();
    while (pos)
        GetNext(pos)->AttachView(pView);
}

}  // namespace ZQ
