/*
 * Holds a sampled line between two end vertices, with links to at most two 2D cells along it.
 * Sample and Create size the interior array and rank its points; the measuring methods then walk
 * ends and interior as one sequence through GetVertexAll. Code reads the points through m_pPoints,
 * while m_pArray carries the ownership and is empty when the points are borrowed or handed over.
 * m_bStandAlone decides whether the end vertices are released with the cell, and a negative
 * m_dLength means that no length is known yet.
 */
#include "generation/Generation.h"

#include "mesher/base/Cell1D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "mesher/base/CellBase.h"
#include "mesher/base/Mapping1D.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqalgebra32/Segment.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqmeshlib32/Vertex.h"

namespace ZQ {

namespace {

std::shared_ptr<Vertex[]> NewArray(int n)
{
    std::shared_ptr<Vertex[]> p(new Vertex[static_cast<size_t>(n)]);
    // These vertices are freed with the whole array, not one by one, so each is marked as an array
    // member.
    for (int i = 0; i < n; ++i)
        p[i].SetArrayMember();
    return p;
}

}  // namespace

Cell1D::Cell1D() = default;

Cell1D::Cell1D(unsigned short nRefs) : m_nRefCount(nRefs) {}

// Only reserves n places: m_nCount stays as it was, unlike in the constructor that also takes a
// kind.
Cell1D::Cell1D(int n)
{
    if (n > 0)
        HoldArray(NewArray(n), n);
}

Cell1D::Cell1D(ELineCreate eKind)
{
    // A kind beyond eLineCreateQ makes both ends, but only eLineCreateOwned lets the cell release
    // them later.
    if (eKind == eLineCreateP || eKind > eLineCreateQ)
        m_pEnd[0] = new Vertex;
    if (eKind == eLineCreateQ || eKind > eLineCreateQ)
        m_pEnd[1] = new Vertex;
    m_bStandAlone = eKind == eLineCreateOwned;
}

Cell1D::Cell1D(int n, ELineCreate eKind) : Cell1D(eKind)
{
    if (n > 0) {
        HoldArray(NewArray(n), n);
        m_nCount = n;
    }
}

// A deep copy of the points, in contrast to Copy, which borrows them. The end vertices are shared,
// each with a reference of its own.
Cell1D::Cell1D(const Cell1D* pOther)
{
    if (!pOther)
        return;
    m_bSingular = pOther->m_bSingular;
    if (pOther->m_nCount > 0 && pOther->m_pPoints) {
        HoldArray(NewArray(pOther->m_nCount), pOther->m_nCount);
        m_nCount = pOther->m_nCount;
        for (int i = 0; i < m_nCount; ++i)
            m_pPoints[i] = pOther->m_pPoints[i];
        RankPoints();
    }
    m_bSampled = 1;
    m_dLength = pOther->m_dLength;
    m_pCell[0] = pOther->m_pCell[0];
    m_pCell[1] = pOther->m_pCell[1];
    m_pEnd[0] = pOther->m_pEnd[0];
    m_pEnd[1] = pOther->m_pEnd[1];
    // A closed line has the same vertex at both ends and takes one reference, matching the single
    // Release in ReleaseOwnedEnds.
    for (int k = 0; k < 2; ++k)
        if (m_pEnd[k] && (k == 0 || m_pEnd[1] != m_pEnd[0]))
            m_pEnd[k]->AddRef();
    m_bStandAlone = 1;
}

Cell1D::~Cell1D()
{
    FreePoints();
    ReleaseOwnedEnds();
}

void Cell1D::FreePoints()
{
    m_pArray.reset();
    m_pPoints = nullptr;
    m_nAllocated = 0;
    m_nCount = 0;
}

// Sets the owner and the raw view together; m_nCount is left to the caller.
void Cell1D::HoldArray(std::shared_ptr<Vertex[]> pArray, int n)
{
    m_pArray = std::move(pArray);
    m_pPoints = m_pArray.get();
    m_nAllocated = n;
}

// Does nothing for ends the cell does not own, and then leaves the pointers set. Owned ends are
// cleared before their release, and a vertex shared by both ends is released once.
void Cell1D::ReleaseOwnedEnds()
{
    if (!m_bStandAlone)
        return;
    Vertex* a = m_pEnd[0];
    Vertex* b = m_pEnd[1];
    m_pEnd[0] = m_pEnd[1] = nullptr;
    if (a)
        a->Release();
    if (b && b != a)
        b->Release();
}

void Cell1D::Construct()
{
    FreePoints();
    ReleaseOwnedEnds();
    m_dLength = -1.0;
    m_pMapping.reset();
    m_pCell[0] = m_pCell[1] = nullptr;
    m_bSingular = m_bSampled = 0;
    m_nRefCount = 1;
    m_bStandAlone = 0;
}

// Deletes the cell when the count reaches zero, and also when it was zero already, so it must live
// on the heap.
int Cell1D::Release()
{
    if (m_nRefCount > 0)
        --m_nRefCount;
    if (m_nRefCount > 0)
        return m_nRefCount;
    delete this;
    return 0;
}

// Gives all interior points one rank, 2 on a singular line and 1 otherwise. UpdateSingularity
// relies on this when it tests only the first point.
void Cell1D::RankPoints()
{
    for (int i = 0; i < m_nCount; ++i)
        m_pPoints[i].SetRank(m_bSingular ? 2 : 1, false);
}

void Cell1D::Create(int n)
{
    SetSize(n);
    RankPoints();
    m_bSampled = 1;
}

// An array that is large enough is kept with its contents, even for n = 0. Growing replaces it, so
// the old points are lost and earlier pointers to them dangle.
void Cell1D::SetSize(int n)
{
    if (n > 0 && (!m_pPoints || m_nAllocated < n)) {
        FreePoints();
        HoldArray(NewArray(n), n);
    }
    m_nCount = std::max(0, n);
}

void Cell1D::Clear()
{
    FreePoints();
    ReleaseOwnedEnds();
    m_dLength = -1.0;
    m_bSingular = 0;
    m_pCell[0] = m_pCell[1] = nullptr;
    m_pEnd[0] = m_pEnd[1] = nullptr;
}

// Drops the points and the length but keeps the end vertices. How much else goes depends on where
// nLevel stands against eValidCells: below it the cell links and the singular flag, at it the
// singular flag, above it the sampled flag.
void Cell1D::Reset(int nLevel)
{
    FreePoints();
    m_dLength = -1.0;
    // Not sampled since, and so neither are the cells on it.
    m_nTimeUpdated = 0;
    // Must come before the links are cleared below, or the cells would keep their old update time.
    for (CellBase* c : m_pCell)
        if (c)
            c->SetTimeUpdated(0);
    if (nLevel <= eValidCells)
        m_bSingular = 0;
    if (nLevel < eValidCells)
        m_pCell[0] = m_pCell[1] = nullptr;
    if (nLevel > eValidCells)
        m_bSampled = 0;
}

// Only the ownership leaves: m_pPoints and m_nCount stay, so the cell can still read its points as
// long as the receiver keeps the array alive.
std::shared_ptr<Vertex[]> Cell1D::DisconnectVertexes()
{
    return std::move(m_pArray);
}

// Borrows the other's points and ends without taking ownership or references: m_pArray stays empty
// after FreePoints, so the array's owner must outlive this use.
void Cell1D::Copy(const Cell1D* pOther)
{
    if (!pOther || pOther == this)
        return;
    FreePoints();
    m_bSingular = pOther->m_bSingular;
    m_dLength = pOther->m_dLength;
    m_nCount = pOther->m_nCount;
    m_nAllocated = pOther->m_nAllocated;
    m_pPoints = pOther->m_pPoints;
    m_pCell[0] = pOther->m_pCell[0];
    m_pCell[1] = pOther->m_pCell[1];
    m_pEnd[0] = pOther->m_pEnd[0];
    m_pEnd[1] = pOther->m_pEnd[1];
}

void Cell1D::SetMapping(CMapping1D* pMapping) { m_pMapping.reset(pMapping); }

Vertex* Cell1D::GetVertex(int k, bool bReverse) const
{
    if (!m_pPoints || k < 0 || k >= m_nCount)
        return nullptr;
    return &m_pPoints[bReverse ? m_nCount - 1 - k : k];
}

// Numbers the whole line: 0 is one end, 1 to m_nCount are the interior points and m_nCount + 1 is
// the other end. With 3 interior points, k = 4 is the far end and k = 5 gives null, which is what
// stops the GetSegment loops.
Vertex* Cell1D::GetVertexAll(int k, bool bReverse) const
{
    if (k == 0)
        return GetEnd(0, bReverse);
    if (k == m_nCount + 1)
        return GetEnd(1, bReverse);
    return GetVertex(k - 1, bReverse);
}

bool Cell1D::GetPoint(int k, bool bReverse, SMat& out) const
{
    const Vertex* v = GetVertexAll(k, bReverse);
    if (!v)
        return false;
    v->GetPoint(out);
    return true;
}

void Cell1D::SetEnds(Vertex* pFirst, Vertex* pSecond)
{
    m_pEnd[0] = pFirst;
    m_pEnd[1] = pSecond;
}

void Cell1D::SetEnd(int k, double x, double y, double z)
{
    if (Vertex* v = m_pEnd[k != 0 ? 1 : 0])
        v->Set(x, y, z);
}

// Makes the two lines share a vertex at the joint. The next line's start wins if it exists;
// otherwise that line takes this one's end. No reference count changes.
void Cell1D::Connect(Cell1D* pNext)
{
    if (!pNext)
        return;
    if (pNext->m_pEnd[0])
        m_pEnd[1] = pNext->m_pEnd[0];
    else
        pNext->m_pEnd[0] = m_pEnd[1];
}

// Makes both ends one vertex, preferring the first and creating one only when both are missing.
void Cell1D::CloseLoop()
{
    if (!m_pEnd[0]) {
        if (!m_pEnd[1])
            m_pEnd[1] = new Vertex;
        m_pEnd[0] = m_pEnd[1];
        return;
    }
    // The second end is about to be overwritten, so an owned reference to it is given back first.
    if (m_bStandAlone && m_pEnd[1] && m_pEnd[1] != m_pEnd[0])
        m_pEnd[1]->Release();
    m_pEnd[1] = m_pEnd[0];
}

bool Cell1D::IsClosedGeom(double dTol) const
{
    return m_pEnd[0] && m_pEnd[1] && m_pEnd[0]->IsSame(m_pEnd[1], dTol);
}

bool Cell1D::GetSegment(int k, Segment& out) const
{
    const Vertex* a = GetVertexAll(k);
    const Vertex* b = GetVertexAll(k + 1);
    if (k < 0 || !a || !b)
        return false;
    out.Set(a->GetPoint(), b->GetPoint());
    return true;
}

// The direction points from the chosen end into the line, so at the far end it runs backwards.
// Without interior points it is the chord; coinciding points fail in Normalize.
bool Cell1D::GetTangent(bool bAtStart, SMat& out) const
{
    const Vertex* from = bAtStart ? m_pEnd[0] : m_pEnd[1];
    const Vertex* to = bAtStart ? GetVertexAll(1) : GetVertexAll(m_nCount);
    if (!from || !to)
        return false;
    out = to->GetPoint() - from->GetPoint();
    return out.Normalize(zTolerance);
}

double Cell1D::GetAngleChange(bool bAtStart, const SMat& ref) const
{
    SMat a, b;
    if (!GetTangent(!bAtStart, a) || !GetTangent(bAtStart, b))
        return zUndefined;
    // Both tangents point into the line, so one is negated to compare directions of travel. On a
    // straight line along x, the start gives (1, 0, 0) and the end (-1, 0, 0); after negation the
    // two agree.
    return a.GetAngleOrient(-b, ref);
}

bool Cell1D::IsVertical() const
{
    if (!m_pPoints || m_nCount < 1)
        return false;
    const double z = m_pPoints[0].Get(2);
    for (int i = 1; i < m_nCount; ++i)
        if (std::fabs(m_pPoints[i].Get(2) - z) > zTolerance)
            return false;
    return true;
}

// Swaps values in place, so the array itself and the end vertices stay put. With 5 points, 0
// trades with 4 and 1 with 3, while 2 keeps its place.
void Cell1D::ReverseVtxArr()
{
    for (int j = 0, k = m_nCount - 1; j < k; ++j, --k) {
        const Vertex tmp(m_pPoints[j]);
        m_pPoints[j] = m_pPoints[k];
        m_pPoints[k] = tmp;
    }
}

void Cell1D::SetParamAll(int k, double v)
{
    for (int i = 0; i < m_nCount; ++i)
        m_pPoints[i].GetParam()[k] = v;
}

// Measured once and then cached; moving points afterwards does not refresh it until something sets
// m_dLength negative again.
double Cell1D::GetLength()
{
    if (m_dLength < 0.0)
        m_dLength = CalcLengthEstimation();
    return m_dLength;
}

double Cell1D::CalcLengthEstimation() const
{
    if (!m_pEnd[0] || !m_pEnd[1])
        return 0.0;
    double d = 0.0;
    for (int k = 0; k <= m_nCount; ++k) {
        const Vertex* a = GetVertexAll(k);
        const Vertex* b = GetVertexAll(k + 1);
        if (a && b)
            d += a->Dist(b);
    }
    return d;
}

// Returns the chord between the ends, but stores it only while no length is known.
double Cell1D::GetLengthLinear(bool bStore)
{
    const double d = m_pEnd[0] && m_pEnd[1] ? m_pEnd[0]->Dist(m_pEnd[1]) : 0.0;
    if (bStore && m_dLength < 0.0)
        m_dLength = d;
    return d;
}

// Sums the first n segments, at most m_nCount + 1 of them. The remainder is taken from the cached
// length, not from a fresh sum.
double Cell1D::GetLength(int n, bool bRemaining)
{
    double d = 0.0;
    for (int k = 0; k < n && k <= m_nCount; ++k) {
        const Vertex* a = GetVertexAll(k);
        const Vertex* b = GetVertexAll(k + 1);
        if (a && b)
            d += a->Dist(b);
    }
    return bRemaining ? GetLength() - d : d;
}

double Cell1D::Dist(const Cell1D* pOther) const
{
    if (!pOther)
        return kNoDistance;
    double dMin = std::numeric_limits<double>::max();
    Segment a, b;
    // Squared distances are compared, so one root at the end is enough. If either line lacks a
    // segment, dMin keeps its start value and kNoDistance is returned.
    for (int i = 0; GetSegment(i, a); ++i)
        for (int j = 0; pOther->GetSegment(j, b); ++j)
            dMin = std::min(dMin, a.SquareDistSegment(b));
    return dMin == std::numeric_limits<double>::max() ? kNoDistance : std::sqrt(dMin);
}

void Cell1D::Sample(double dStep)
{
    if (!m_pEnd[0] || !m_pEnd[1] || dStep <= 0.0)
        return;
    const double d = m_pEnd[0]->Dist(m_pEnd[1]);
    if (m_dLength < 0.0)
        m_dLength = d;
    // The tolerance keeps an exact multiple from gaining a point: a distance of 9 with step 3
    // gives 2 points and three segments of 3. A distance of 10 gives 3 points and four segments of
    // 2.5, so no segment exceeds the step by more than rounding and tolerance.
    const int n = static_cast<int>((d - zTolerance) / dStep);
    if (n <= 0)
        return;
    SetSize(n);
    RankPoints();
    for (int j = 1; j <= n; ++j) {
        const double f = static_cast<double>(j) / (n + 1);
        m_pPoints[j - 1].Set((1.0 - f) * *m_pEnd[0] + f * *m_pEnd[1]);
    }
    SetUpdatedNow();
}

// Fills the first slot, then the second. False means that c was not added, because both slots are
// taken or c already holds the first.
bool Cell1D::JoinCell(CellBase* c)
{
    if (!m_pCell[0]) {
        m_pCell[0] = c;
        return true;
    }
    if (m_pCell[1] || m_pCell[0] == c)
        return false;
    m_pCell[1] = c;
    return true;
}

// pOld must be one of the two cells, since whatever is not in the first slot is taken to be in the
// second.
void Cell1D::Replace2DCell(CellBase* pOld, CellBase* pNew)
{
    if (m_pCell[0] == pOld)
        m_pCell[0] = pNew;
    else
        m_pCell[1] = pNew;
}

CellBase* Cell1D::GetAdjointCell(int k) const
{
    if (k < 0)
        return m_pCell[0] ? m_pCell[0] : m_pCell[1];
    return m_pCell[k == 0 ? 0 : 1];
}

CellBase* Cell1D::GetOppositeCell(const CellBase* c) const
{
    if (!c)
        return nullptr;
    if (m_pCell[0] == c)
        return m_pCell[1];
    if (m_pCell[1] == c)
        return m_pCell[0];
    return nullptr;
}

int Cell1D::Get2DCellIndex(const CellBase* c) const
{
    if (c && m_pCell[0] == c)
        return 0;
    if (c && m_pCell[1] == c)
        return 1;
    return -1;
}

void Cell1D::Detach(const CellBase* c)
{
    if (m_pCell[0] == c)
        m_pCell[0] = nullptr;
    else if (m_pCell[1] == c)
        m_pCell[1] = nullptr;
}

// Keeps c and drops the cell across from it; c must be attached.
void Cell1D::DetachOpositeCell(const CellBase* c)
{
    if (m_pCell[0] != c)
        m_pCell[0] = nullptr;
    else
        m_pCell[1] = nullptr;
}

void Cell1D::DetachAll()
{
    m_pArray.reset();
    m_pPoints = nullptr;
    m_nCount = m_nAllocated = 0;
    m_pEnd[0] = m_pEnd[1] = nullptr;
    m_pCell[0] = m_pCell[1] = nullptr;
}

void Cell1D::SetSingular(bool bSingular)
{
    m_bSingular = bSingular;
    RankPoints();
}

// Ranks again only when a singular line still carries points of regular rank.
bool Cell1D::UpdateSingularity()
{
    if (m_bSingular && m_pPoints && m_nCount > 0 && m_pPoints[0].GetRank() <= 1)
        RankPoints();
    return m_bSingular != 0;
}

// Clearing the flag leaves the fresh time stamp to decide in IsSamplingOK.
void Cell1D::SetUpdatedNow()
{
    UpdatableBasic::SetUpdatedNow();
    m_bSampled = 0;
}

// An unknown length fails at once. A line out of date at t still passes while m_bSampled is set,
// as Create leaves it.
bool Cell1D::IsSamplingOK(DWORD t) const
{
    if (m_dLength < 0.0)
        return false;
    if (!IsOutOfDate(t))
        return true;
    return m_bSampled != 0;
}

// Below eValidMetric only the presence of ends and points counts. From there on, coordinates,
// length, cell links, ranks and, given a resolution, segment lengths are checked too.
bool Cell1D::IsValid(const MeshingContext* pCtx, int nLevel)
{
    if (!m_pEnd[0] || !m_pEnd[1] || (m_nCount >= 1 && !m_pPoints))
        return false;
    if (nLevel < eValidMetric)
        return true;
    if (!m_pEnd[0]->IsValid() || !m_pEnd[1]->IsValid() || m_dLength < 0.0)
        return false;
    for (int i = 0; i < m_nCount; ++i)
        if (!m_pPoints[i].IsValid())
            return false;
    if (m_pCell[0] && m_pCell[0] == m_pCell[1])
        return false;
    for (int i = 0; i < m_nCount; ++i)
        if (m_pPoints[i].GetRank() != m_pPoints[0].GetRank() || m_pPoints[i].GetRank() > 2)
            return false;
    if (pCtx && pCtx->m_dResolution > 0.0) {
        const double dMax = kMaxSegmentFactor * pCtx->m_dResolution;
        Segment s;
        for (int k = 0; GetSegment(k, s); ++k)
            if (s.GetLength() > dMax)
                return false;
    }
    // No vertex may occur twice along the line, so one closed by CloseLoop does not pass at this
    // level.
    std::set<const Vertex*> seen;
    for (int k = 0; k <= m_nCount + 1; ++k)
        if (!seen.insert(GetVertexAll(k)).second)
            return false;
    return true;
}

// A line no longer than the longest segment IsValid accepts needs no interior point. Beyond that,
// kStepSlack steps are taken off and the whole steps that remain are counted.
int Cell1D::RequiredCount(double dLength, double dStep)
{
    if (dStep <= 0.0 || dLength <= kMaxSegmentFactor * dStep + zTolerance)
        return 0;
    return static_cast<int>((dLength - kStepSlack * dStep) / dStep);
}

// Without a context the step is 0, so no points are required and the result is true.
bool Cell1D::IsValidEx(const MeshingContext* pCtx, int)
{
    const double dStep = pCtx ? pCtx->m_dResolution : 0.0;
    return m_nCount >= RequiredCount(GetLength(), dStep);
}

}  // namespace ZQ
