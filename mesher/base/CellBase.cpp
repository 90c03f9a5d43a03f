/*
 * Keeps the ring of corners and sides that bounds a cell: the record at index i holds corner i's
 * vertex and the edge cell running from it to corner i + 1. Going to a neighbour leads from a
 * record to its edge cell, from there to the opposite cell, and then to the record in which that
 * cell lists the same edge cell. Joining and detaching must therefore keep three things in step:
 * the record's slot, the reference it counts and the edge cell's own link to the cell. The
 * record's reverse flag turns the edge cell's numbering into the cell's direction.
 */
#include "generation/Generation.h"

#include "mesher/base/CellBase.h"

#include <algorithm>
#include <cmath>

#include "mesher/base/Cell1D.h"
#include "platform/afx/CArchive.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqalgebra32/Segment.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/ZGroup.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Vertex.h"

namespace ZQ {

IMPLEMENT_SERIAL(CSide, CObject, CSide::kSchema)

// --- CSide ---

CSide::~CSide() { Reset(); }

void CSide::Serialize(CArchive&) {}

// Makes both records share the same edge cell and vertex. The new references are taken before the
// old ones are given back, so an object held by both records cannot drop to zero in between. The
// edge cell's links to its cells are not changed.
void CSide::Assign(const CSide& other)
{
    if (this == &other)
        return;
    if (other.m_pSide)
        other.m_pSide->AddRef();
    if (other.m_pVertex)
        other.m_pVertex->AddRef();
    Cell1D* pOldSide = m_pSide;
    Vertex* pOldVertex = m_pVertex;
    m_nId = other.m_nId;
    m_pSide = other.m_pSide;
    m_pVertex = other.m_pVertex;
    m_nNormalIndex = other.m_nNormalIndex;
    m_nSideNormalIndex = other.m_nSideNormalIndex;
    m_bConvex = other.m_bConvex;
    m_bReverse = other.m_bReverse;
    if (pOldSide)
        pOldSide->Release();
    if (pOldVertex)
        pOldVertex->Release();
}

// The fields are emptied before the references are given back, so whatever a last Release sets off
// finds the record already blank.
void CSide::Reset()
{
    Cell1D* pSide = m_pSide;
    Vertex* pVertex = m_pVertex;
    m_nId = -1;
    m_pSide = nullptr;
    m_pVertex = nullptr;
    m_nNormalIndex = -1;
    m_nSideNormalIndex = 0;
    m_bConvex = 1;
    m_bReverse = 0;
    if (pSide)
        pSide->Release();
    if (pVertex)
        pVertex->Release();
}

// --- CellSet ---

bool CellSet::Contains(const CellBase* c) const
{
    for (POSITION pos = GetHeadPosition(); pos;)
        if (GetNext(pos) == c)
            return true;
    return false;
}

// The members are copied out first because GetNeighbours appends to this same list. Walking the
// live list would also visit the new cells and spread further than one ring of neighbours.
void CellSet::Expand()
{
    std::vector<CellBase*> members;
    for (POSITION pos = GetHeadPosition(); pos;)
        members.push_back(GetNext(pos));
    for (CellBase* c : members)
        c->GetNeighbours(this);
}

// Deletes the cells themselves, so the set must own them and list none of them twice.
void CellSet::ClearAll()
{
    for (POSITION pos = GetHeadPosition(); pos;)
        delete GetNext(pos);
    RemoveAll();
}

// --- CellBase: construction ---

CellBase::CellBase() = default;

CellBase::CellBase(int n) { SetCornerCount(n); }

CellBase::~CellBase()
{
    // An edge cell that outlives the cell (a neighbour holds it) must not reach it any more.
    for (int i = 0; i < m_nCorners && m_pSides; ++i)
        if (Cell1D* e = m_pSides[i].m_pSide)
            e->Detach(this);
}

// Callers pass i - 1 and i + 1 and rely on the wrap: with 4 corners, -1 stands for 3 and 4 for 0.
int CellBase::Index(int i) const { return m_nCorners > 0 ? ZGroup::Factorize(m_nCorners, i) : 0; }

// Replaces the whole record array; the side count is left as it was, which is why SetCornerCount
// sets it afterwards.
void CellBase::Create(int n)
{
    m_nCorners = std::max(0, n);
    m_pSides.reset(m_nCorners > 0 ? new CSide[static_cast<size_t>(m_nCorners)] : nullptr);
}

void CellBase::SetCornerCount(int n)
{
    Create(n);
    m_nSides = m_nCorners;
}

void CellBase::Construct(int)
{
    if (!m_pSides && m_nCorners > 0)
        m_pSides.reset(new CSide[static_cast<size_t>(m_nCorners)]);
    m_nState = 0;
    m_pMesh = nullptr;
}

// Fills the gaps and keeps what is there. All vertices are made before the first side, because the
// last side closes the ring: with 4 corners, side 3 ends at corner 0.
void CellBase::Create()
{
    if (!m_pSides)
        return;
    for (int i = 0; i < m_nCorners; ++i)
        if (!m_pSides[i].m_pVertex)
            m_pSides[i].m_pVertex = new Vertex;
    for (int i = 0; i < m_nCorners; ++i) {
        CSide& s = m_pSides[i];
        if (s.m_pSide)
            continue;
        // A side made here is the cell's own: traversed forwards, between its corners.
        s.m_pSide = new Cell1D();
        s.m_bReverse = 0;
        s.m_pSide->SetEnds(s.m_pVertex, m_pSides[Index(i + 1)].m_pVertex);
        s.m_pSide->JoinCell(this);
    }
}

// Needs an existing record array. A new edge cell's initial reference becomes the record's, so
// there is no AddRef.
CSide& CellBase::GetSideCreate(int i)
{
    CSide& s = m_pSides[Index(i)];
    if (!s.m_pSide) {
        CSide& next = m_pSides[Index(i + 1)];
        s.m_pSide = new Cell1D();
        s.m_bReverse = 0;
        if (!s.m_pVertex)
            s.m_pVertex = new Vertex;
        // Tested after the first corner has been filled: in a cell with one corner both names mean
        // the same record, and a second vertex must not replace the first.
        if (!next.m_pVertex)
            next.m_pVertex = new Vertex;
        s.m_nNormalIndex = 0;
        next.m_nNormalIndex = 0;
        s.m_pSide->SetEnds(s.m_pVertex, next.m_pVertex);
        s.m_pSide->JoinCell(this);
        CalcCornerVertex(Index(i));
        CalcCornerVertex(Index(i + 1));
    }
    return s;
}

// Each slot is emptied before its Release, so the record's destructor does not give the same
// reference back again.
void CellBase::ReleaseAll()
{
    for (int i = 0; i < m_nCorners && m_pSides; ++i) {
        CSide& s = m_pSides[i];
        if (Cell1D* e = s.m_pSide) {
            s.m_pSide = nullptr;
            e->Release();
        }
        if (Vertex* v = s.m_pVertex) {
            s.m_pVertex = nullptr;
            v->Release();
        }
    }
}

void CellBase::ReleaseSides()
{
    for (int i = 0; i < m_nCorners && m_pSides; ++i)
        if (Cell1D* e = m_pSides[i].m_pSide) {
            m_pSides[i].m_pSide = nullptr;
            e->Release();
        }
}

// Counterpart of SetSide, which stores a pointer without counting it. A slot that already owns its
// reference gets an extra one here.
void CellBase::AddRefAllSides()
{
    for (int i = 0; i < m_nCorners && m_pSides; ++i)
        if (m_pSides[i].m_pSide)
            m_pSides[i].m_pSide->AddRef();
}

// Shares the other cell's edge cells and vertices instead of duplicating them. Records beyond the
// smaller corner count stay as they are, and the edge cells are not told about this cell.
void CellBase::Copy(CellBase& other)
{
    for (int i = 0; i < m_nCorners && i < other.m_nCorners && m_pSides; ++i)
        m_pSides[i].Assign(other.m_pSides[i]);
}

// A corner without a vertex in the other cell also empties the corner here, since the replacing
// form of SetVertex accepts null.
void CellBase::CopyNoSides(CellBase& other)
{
    for (int i = 0; i < m_nCorners && i < other.m_nCorners && m_pSides; ++i) {
        SetVertex(i, other.m_pSides[i].m_pVertex, true);
        m_pSides[i].m_nNormalIndex = other.m_pSides[i].m_nNormalIndex;
    }
}

void CellBase::SetSideInfo(int i, CSide& s)
{
    if (SideIndexOK(i))
        m_pSides[i].Assign(s);
}

// Neither counts the new edge cell nor releases the old one: the caller hands over a reference,
// and has to deal with a filled slot beforehand.
void CellBase::SetSide(int i, Cell1D* pSide, bool bReverse)
{
    if (!SideIndexOK(i))
        return;
    m_pSides[i].m_pSide = pSide;
    m_pSides[i].m_bReverse = bReverse;
}

// Later records move down by one: removing corner 1 of 4 puts 2 and 3 into 1 and 2. The array is
// not shrunk, so the former last record stays beyond the count and keeps its references until the
// array goes. The side count follows only when it equalled the corner count.
void CellBase::RemoveCorner(int i)
{
    if (!SideIndexOK(i))
        return;
    for (int k = i; k + 1 < m_nCorners; ++k)
        m_pSides[k].Assign(m_pSides[k + 1]);
    if (m_nSides == m_nCorners)
        --m_nSides;
    --m_nCorners;
}

// The neighbours are detached first, while the edge cells still name both cells; clearing an edge
// cell wipes those links. Corner vertices of this cell stay.
void CellBase::Clear()
{
    DetachNeighbours();
    for (int i = 0; i < m_nCorners && m_pSides; ++i) {
        CSide& s = m_pSides[i];
        if (Cell1D* e = s.m_pSide) {
            // The record's reference goes with its slot, so the record never gives it back twice.
            s.m_pSide = nullptr;
            e->Clear();
            e->Release();
        }
    }
    for (int i = 0; i < m_nCorners && m_pSides; ++i)
        m_pSides[i].m_nNormalIndex = 0;
}

// Empties the shared edge cell, so the neighbour loses its points too. The slot and its reference
// remain.
void CellBase::Clear(int i)
{
    if (Cell1D* e = GetSideCell(i))
        e->Clear();
}

// Works up to eValidNeighbours and does nothing above it. The records are reset whole, corner
// vertices included.
void CellBase::Clear(EValidLevel level)
{
    if (level > eValidNeighbours || !m_pSides)
        return;
    const int n = std::min(GetSideCount(), m_nCorners);
    for (int i = 0; i < n; ++i)
        m_pSides[i].Reset();
}

void CellBase::RemoveAll()
{
    if (m_pMesh)
        m_pMesh->RemoveAll(true, true);
}

// --- Topology ---

void CellBase::Join(int i, Cell1D* c)
{
    // A filled slot is left alone. The edge cell is entered as seen from its second cell, hence
    // the second link and the reverse flag.
    if (!SideIndexOK(i) || !c || m_pSides[i].m_pSide)
        return;
    m_pSides[i].m_pSide = c;
    c->AddRef();
    c->JoinCell(this, true);
    m_pSides[i].m_bReverse = 1;
}

// Crosses the side before corner i (incoming) or after it (outgoing) and finds the same corner in
// the cell beyond. Null, with index -1, when there is no such side, no cell beyond, or that cell
// does not list the edge cell.
CellBase* CellBase::GetCornerNeighbourCell(int i, bool bStopAtSingular, bool bIncoming, int* pIndex) const
{
    if (pIndex)
        *pIndex = -1;
    if (!SideIndexOK(i))
        return nullptr;
    const int s = bIncoming ? Index(i - 1) : i;
    const CSide& side = m_pSides[s];
    Cell1D* e = side.m_pSide;
    if (!e || (bStopAtSingular && e->IsSingular()))
        return nullptr;
    CellBase* other = e->GetOppositeCell(this);
    if (!other || !other->m_pSides)
        return nullptr;
    const int j = other->FindSide(e);
    if (j < 0)
        return nullptr;
    // Corner i is the end (incoming) or the start (outgoing) of side s; find the same end of the edge cell in
    // the other cell's direction.
    const int nEdgeEnd = (bIncoming ? 1 : 0) ^ (side.m_bReverse ? 1 : 0);
    // Example: an outgoing side run forwards starts at edge end 0. If the other cell runs its side
    // j reversed, this gives 1, the end of side j, so the corner there is j + 1.
    const int nOtherEnd = nEdgeEnd ^ (other->m_pSides[j].m_bReverse ? 1 : 0);
    const int k = nOtherEnd ? other->Index(j + 1) : j;
    // Two different vertices mean the corners do not match. A corner still without a vertex is
    // accepted, so it can be found before it is filled.
    const Vertex* v = GetVertex(i);
    const Vertex* w = other->GetVertex(k);
    if (v && w && v != w)
        return nullptr;
    if (pIndex)
        *pIndex = k;
    return other;
}

// The index goes through a local because the other overload writes -1 on failure; i then keeps its
// value and the caller's position is not lost.
CellBase* CellBase::GetCornerNeighbourCell(int& i, bool bStopAtSingular, bool bIncoming) const
{
    int k = -1;
    CellBase* other = GetCornerNeighbourCell(i, bStopAtSingular, bIncoming, &k);
    if (other)
        i = k;
    return other;
}

// The index can be -1 although a cell is returned: the edge cell may name a cell that does not
// list it yet, the case JoinNeighbours repairs.
CellBase* CellBase::GetNeighbourCell(int i, int* pIndex) const
{
    if (pIndex)
        *pIndex = -1;
    Cell1D* e = GetSideCell(i);
    CellBase* other = e ? e->GetOppositeCell(this) : nullptr;
    if (other && pIndex)
        *pIndex = other->FindSide(e);
    return other;
}

// The answer tells whether the set grew. A neighbour that touches along two sides is added once.
bool CellBase::GetNeighbours(CellSet* pSet) const
{
    if (!pSet)
        return false;
    bool bAdded = false;
    for (int i = 0; i < m_nCorners; ++i) {
        CellBase* other = GetNeighbourCell(i);
        if (other && !pSet->Contains(other)) {
            pSet->Add(other);
            bAdded = true;
        }
    }
    return bAdded;
}

// Calls f for the cells around corner i, first turning one way and then the other, starting from
// this cell both times. Coming back to this cell means the fan is closed and wholly visited, so
// the second turn is skipped; otherwise f would run twice on the same cells. An open fan needs
// both turns. kMaxWalk bounds a walk that neither ends nor returns.
template <class F>
void CellBase::WalkCornerFan(int i, F f)
{
    Apex apex;
    for (bool bIncoming : {true, false}) {
        CCorner c(i, this);
        for (int n = 0; n < kMaxWalk; ++n) {
            if (!apex.StepAround(c, false, bIncoming))
                break;
            if (c.m_pCell == this)
                return;
            f(*c.m_pCell, c.m_nIndex);
        }
    }
}

// Hands corner vertices to the surrounding cells first, then edge cells. The second pass
// recognises the matching side by its corner vertices, so it depends on the first.
void CellBase::JoinNeighbours()
{
    for (int i = 0; i < m_nCorners && m_pSides; ++i) {
        Vertex* v = m_pSides[i].m_pVertex;
        if (!v)
            continue;
        WalkCornerFan(i, [v](CellBase& cell, int k) {
            CSide& s = cell.m_pSides[k];
            if (!s.m_pVertex) {
                s.m_pVertex = v;
                v->AddRef();
            }
        });
    }
    for (int i = 0; i < m_nCorners && m_pSides; ++i) {
        Cell1D* e = m_pSides[i].m_pSide;
        CellBase* other = e ? e->GetOppositeCell(this) : nullptr;
        // What remains is an edge cell that names the other cell while that cell has no record of
        // it.
        if (!other || !other->m_pSides || other->FindSide(e) >= 0)
            continue;
        // The other cell's empty side between the same two vertices, run the other way.
        const Vertex* pStart = GetSideEnd(i, 0);
        const Vertex* pEnd = GetSideEnd(i, 1);
        for (int j = 0; j < other->m_nCorners; ++j) {
            if (other->m_pSides[j].m_pSide || other->GetVertex(j) != pEnd ||
                other->GetVertex(other->Index(j + 1)) != pStart)
                continue;
            // When the other cell is the edge cell's first, it runs it forwards and is already
            // linked, so the slot, the reference and the flag suffice. Otherwise Join enters it as
            // the second, reversed.
            if (e->IsPositive(other)) {
                other->m_pSides[j].m_pSide = e;
                e->AddRef();
                other->m_pSides[j].m_bReverse = 0;
            } else {
                other->Join(j, e);
            }
            break;
        }
    }
}

// This cell keeps its own vertices. The walk passes through the shared edge cells, so it has to
// run before they are detached.
void CellBase::DetachNeighbourCorners()
{
    for (int i = 0; i < m_nCorners && m_pSides; ++i)
        WalkCornerFan(i, [](CellBase& cell, int k) { cell.DetachCorner(k); });
}

void CellBase::DetachNeighbours()
{
    DetachNeighbourCorners();
    for (int i = 0; i < m_nCorners && m_pSides; ++i) {
        Cell1D* e = m_pSides[i].m_pSide;
        CellBase* other = e ? e->GetOppositeCell(this) : nullptr;
        if (!other)
            continue;
        // The index is looked up before unlinking. The edge cell forgets the other cell even when
        // that cell does not list it, and this cell's own reference keeps the edge cell alive
        // throughout.
        const int j = other->FindSide(e);
        e->Detach(other);
        if (j >= 0)
            other->Detach(j);
    }
}

void CellBase::Detach(int i)
{
    if (!SideIndexOK(i))
        return;
    if (Cell1D* e = m_pSides[i].m_pSide) {
        m_pSides[i].m_pSide = nullptr;
        // Unlinking comes before Release, which may delete the edge cell.
        e->Detach(this);
        e->Release();
    }
}

void CellBase::DetachSide(Cell1D* c)
{
    const int i = FindSide(c);
    if (i >= 0)
        Detach(i);
}

void CellBase::DetachCorner(int i)
{
    if (!SideIndexOK(i))
        return;
    if (Vertex* v = m_pSides[i].m_pVertex) {
        m_pSides[i].m_pVertex = nullptr;
        v->Release();
    }
}

// Compares pointers and answers the first match, so an edge cell listed twice by the same cell is
// found at its lower index.
int CellBase::FindSide(const Cell1D* c) const
{
    for (int i = 0; c && i < m_nCorners && m_pSides; ++i)
        if (m_pSides[i].m_pSide == c)
            return i;
    return -1;
}

int CellBase::FindVertex(const Vertex* v) const
{
    for (int i = 0; v && i < m_nCorners && m_pSides; ++i)
        if (m_pSides[i].m_pVertex == v)
            return i;
    return -1;
}

// Answers the first corner within the tolerance, which need not be the nearest one.
int CellBase::FindVertexGeom(const Vertex* v) const
{
    for (int i = 0; v && i < m_nCorners && m_pSides; ++i)
        if (m_pSides[i].m_pVertex && m_pSides[i].m_pVertex->Dist(v) < kVertexGeomTolerance)
            return i;
    return -1;
}

Cell1D* CellBase::GetCornerSide(int i, bool bIncoming) const { return GetSideCell(bIncoming ? i - 1 : i); }

Cell1D* CellBase::GetSideCell(int i) const
{
    return m_pSides && m_nCorners > 0 ? m_pSides[Index(i)].m_pSide : nullptr;
}

Cell1D* CellBase::GetLineCell(int i, bool& bReverse) const
{
    bReverse = IsReverseSide(i);
    return GetSideCell(i);
}

bool CellBase::IsReverseSide(int i) const { return m_pSides && m_nCorners > 0 && m_pSides[Index(i)].m_bReverse; }

void CellBase::SetReverseSide(int i, bool bReverse)
{
    if (m_pSides && m_nCorners > 0)
        m_pSides[Index(i)].m_bReverse = bReverse;
}

bool CellBase::IsSingularSide(int i) const
{
    const Cell1D* e = GetSideCell(i);
    return e && e->IsSingular();
}

void CellBase::SetConvexSide(int i, bool bConvex)
{
    if (m_pSides && m_nCorners > 0)
        m_pSides[Index(i)].m_bConvex = bConvex;
}

void CellBase::GetCorner(int i, CCorner& c)
{
    c.m_nIndex = i;
    c.m_pCell = this;
}

void CellBase::GetCorner(int i, Apex& a)
{
    a.m_nIndex = i;
    a.m_pCell = this;
    a.m_pVertex = GetVertex(i);
}

// --- Corner and side geometry ---

Vertex* CellBase::GetVertex(int i) const { return SideIndexOK(i) ? m_pSides[i].m_pVertex : nullptr; }

// Fills an empty corner and leaves a filled one unchanged.
void CellBase::SetVertex(int i, Vertex* v)
{
    if (!SideIndexOK(i) || m_pSides[i].m_pVertex || !v)
        return;
    m_pSides[i].m_pVertex = v;
    v->AddRef();
}

// The new vertex is counted before the old one is released, so setting the same vertex again is
// harmless. Without bReleaseOld, the old reference becomes the caller's to give back. Null empties
// the corner.
void CellBase::SetVertex(int i, Vertex* v, bool bReleaseOld)
{
    if (!SideIndexOK(i))
        return;
    Vertex* pOld = m_pSides[i].m_pVertex;
    if (v)
        v->AddRef();
    m_pSides[i].m_pVertex = v;
    if (pOld && bReleaseOld)
        pOld->Release();
}

// Takes over the caller's reference. If the corner is already filled nothing is stored, and the
// reference stays with the caller.
void CellBase::SetVertexNoRef(int i, Vertex* v)
{
    if (SideIndexOK(i) && !m_pSides[i].m_pVertex)
        m_pSides[i].m_pVertex = v;
}

void CellBase::GetCornerPoint(int i, SMat& out) const
{
    if (const Vertex* v = GetVertex(i))
        v->GetPoint(out);
}

// The corner must have a vertex; there is no check.
Point2D& CellBase::GetParam(int i) { return m_pSides[Index(i)].m_pVertex->GetParam(); }

// Reads the end stored in the edge cell, which may differ from the corner's vertex until
// UpdateSideEnds or UpdateEndsCorn has run.
Vertex* CellBase::GetSideEnd(int i, int k) const
{
    if (!SideIndexOK(i) || !m_pSides[i].m_pSide)
        return nullptr;
    return m_pSides[i].m_pSide->GetEnd(k, m_pSides[i].m_bReverse);
}

// Start and end are meant in the cell's direction and are swapped for a reversed side. The
// neighbour sharing the edge cell sees the change as well.
void CellBase::SetSideEnds(int i, Vertex* pStart, Vertex* pEnd)
{
    if (!SideIndexOK(i) || !m_pSides[i].m_pSide)
        return;
    if (m_pSides[i].m_bReverse)
        m_pSides[i].m_pSide->SetEnds(pEnd, pStart);
    else
        m_pSides[i].m_pSide->SetEnds(pStart, pEnd);
}

void CellBase::SetSideEnd(int i, int k, Vertex* v)
{
    if (!SideIndexOK(i) || !m_pSides[i].m_pSide)
        return;
    Vertex* a = GetSideEnd(i, 0);
    Vertex* b = GetSideEnd(i, 1);
    if (k == 0)
        a = v;
    else
        b = v;
    SetSideEnds(i, a, b);
}

void CellBase::UpdateSideEnds()
{
    for (int i = 0; i < m_nCorners && m_pSides; ++i)
        SetSideEnds(i, m_pSides[i].m_pVertex, m_pSides[Index(i + 1)].m_pVertex);
}

// Corner i starts side i and ends side i - 1, so both edge cells have to follow when its vertex
// changes.
void CellBase::UpdateEndsCorn(int i)
{
    if (!SideIndexOK(i))
        return;
    SetSideEnd(i, 0, m_pSides[i].m_pVertex);
    SetSideEnd(Index(i - 1), 1, m_pSides[i].m_pVertex);
}

// Here k counts interior points from 0, whereas GetSidePoint counts the ends too: interior point 0
// here is point 1 there.
Vertex* CellBase::GetSideVertex(int i, int k) const
{
    const Cell1D* e = GetSideCell(i);
    return e ? e->GetVertex(k, IsReverseSide(i)) : nullptr;
}

bool CellBase::GetSidePoint(int i, int k, SMat& out) const
{
    const Cell1D* e = GetSideCell(i);
    return e && e->GetPoint(k, IsReverseSide(i), out);
}

bool CellBase::GetSegment(int i, int k, Segment& out) const
{
    const Cell1D* e = GetSideCell(i);
    if (!e)
        return false;
    if (!IsReverseSide(i))
        return e->GetSegment(k, out);
    // Seen reversed, the segments count from the far end: with 3 interior points there are 4
    // segments, and k = 0 reads segment 3. Its direction is then turned to match.
    if (!e->GetSegment(e->GetSegmentCount() - 1 - k, out))
        return false;
    out.SwapDirection();
    return true;
}

// The raw array in the edge cell's own order; the reverse flag is not applied.
Vertex* CellBase::GetSideData(int i) const
{
    const Cell1D* e = GetSideCell(i);
    return e ? static_cast<Vertex*>(*e) : nullptr;
}

// The vector points from the chosen end into the side, at the start and at the end alike. A
// reversed side swaps which end of the edge cell is read.
bool CellBase::GetSideTangent(int i, bool bAtStart, SMat& out) const
{
    const Cell1D* e = GetSideCell(i);
    return e && e->GetTangent(bAtStart, IsReverseSide(i), out);
}

void CellBase::GetNearestVertex(int i, bool bOutgoing, SMat& out) const
{
    const int s = bOutgoing ? i : i - 1;
    const Cell1D* e = GetSideCell(s);
    if (e && e->GetCount() > 0 && e->GetVertex(0)) {
        e->GetVertex(0)->GetPoint(out);
        return;
    }
    GetCornerPoint(Index(bOutgoing ? i : i - 1), out);
}

// Although const for the cell, this can make the edge cell estimate and store a length it did not
// know.
double CellBase::GetSideLength(int i) const
{
    Cell1D* e = GetSideCell(i);
    return e ? e->GetLength() : 0.0;
}

double CellBase::GetPerimeter() const
{
    double d = 0.0;
    for (int i = 0; i < GetSideCount(); ++i)
        d += GetSideLength(i);
    return d;
}

// Ties go to the lower index. A missing side counts as length 0 and can thus be the shortest.
// Without sides the answer is -1 and the length is the starting value.
int CellBase::GetLongestSide(bool bLongest, double* pLength) const
{
    int nBest = -1;
    double dBest = bLongest ? -1.0 : zUndefined;
    for (int i = 0; i < GetSideCount(); ++i) {
        const double d = GetSideLength(i);
        if (bLongest ? d > dBest : d < dBest) {
            dBest = d;
            nBest = i;
        }
    }
    if (pLength)
        *pLength = dBest;
    return nBest;
}

// The side with the most interior points, the longer one on equal counts: counts 5, 5, 3 with
// lengths 2, 2.5, 9 give side 1. Counting starts below 0, so sides without points still yield an
// answer, whereas GetMaxSizeSide then gives -1.
int CellBase::GetMaxSide() const
{
    int nBest = -1, nCount = -1;
    double dLength = -1.0;
    for (int i = 0; i < GetSideCount(); ++i) {
        const Cell1D* e = GetSideCell(i);
        const int n = e ? e->GetCount() : 0;
        const double d = GetSideLength(i);
        if (n > nCount || (n == nCount && d > dLength)) {
            nBest = i;
            nCount = n;
            dLength = d;
        }
    }
    return nBest;
}

int CellBase::GetMaxSizeSide(int* pCount) const
{
    int nBest = -1, nCount = 0;
    for (int i = 0; i < GetSideCount(); ++i) {
        const Cell1D* e = GetSideCell(i);
        const int n = e ? e->GetCount() : 0;
        if (n > nCount) {
            nBest = i;
            nCount = n;
        }
    }
    if (pCount)
        *pCount = nCount;
    return nBest;
}

int CellBase::GetTotalSize() const
{
    int n = 0;
    for (int i = 0; i < GetSideCount(); ++i)
        if (const Cell1D* e = GetSideCell(i))
            n += e->GetCount();
    return n;
}

// The largest distance from corner 0, not between arbitrary corners: 5 for a 3 by 4 rectangle.
// Stays -1 without a vertex at corner 0 or at another corner.
double CellBase::GetSize() const
{
    const Vertex* v0 = GetVertex(0);
    double d = -1.0;
    for (int i = 1; v0 && i < GetSideCount(); ++i)
        if (const Vertex* v = GetVertex(i))
            d = std::max(d, v0->Dist(v));
    return d;
}

int CellBase::GetFirstNonZeroSide(int from) const
{
    for (int i = std::max(0, from); i < GetSideCount(); ++i)
        if (GetSideLength(i) > kPointTolerance)
            return i;
    return -1;
}

bool CellBase::IsMinimal() const
{
    for (int i = 0; i < GetSideCount(); ++i)
        if (const Cell1D* e = GetSideCell(i); e && e->GetCount() > 0)
            return false;
    return true;
}

bool CellBase::IsEmpty(int i) const
{
    const Cell1D* e = GetSideCell(i);
    return !e || e->IsEmpty();
}

bool CellBase::IsLastPt(int i, int k) const
{
    const Cell1D* e = SideIndexOK(i) ? m_pSides[i].m_pSide : nullptr;
    return e && k >= e->GetCount();
}

// Both vectors lead away from the corner, one back along the incoming side and one forward along
// the outgoing side, so the angle between them is the opening at the corner. False when either
// side has no direction.
bool CCorner::GetSideVectors(SMat& alongIncoming, SMat& alongOutgoing) const
{
    return m_pCell && m_pCell->GetSideTangent(m_nIndex - 1, false, alongIncoming) &&
           m_pCell->GetSideTangent(m_nIndex, true, alongOutgoing);
}

double CellBase::GetAngle(int i) const
{
    SMat a, b;
    if (!CCorner(i, const_cast<CellBase*>(this)).GetSideVectors(a, b))
        return zUndefined;
    return a.GetAngle(b, kPointTolerance);
}

double CellBase::GetAngleOriented(int i, const SMat& ref) const
{
    SMat a, b;
    if (CCorner(i, const_cast<CellBase*>(this)).GetSideVectors(a, b)) {
        // Values above zUnlimited are not angles and are passed over. Otherwise the result is
        // shifted by half a turn: -pi/2 becomes pi/2, and pi/2 becomes 3 pi/2.
        const double d = a.GetAngleOrient(b, ref);
        if (d <= zUnlimited)
            return M_PI + d;
    }
    // An incoming side of real length rules out the fallback below, which holds only when corners
    // i - 1 and i practically coincide.
    if (GetSideLength(i - 1) > kPointTolerance)
        return zUndefined;
    // The incoming side has no length: measure along the side before it.
    if (GetSideTangent(i - 2, false, a) && GetSideTangent(i, true, b)) {
        const double d = a.GetAngleOrient(b, ref);
        if (d <= zUnlimited)
            return M_PI + d;
    }
    return 0.0;
}

// --- Context ---

void CellBase::GetContext(ObjectContext& ctx) const
{
    if (!m_pMesh)
        return;
    // For a count the vertices of this mesh are added to the running total; for the any-mesh
    // question one non-empty mesh is enough to set it to 1.
    if (ctx.GetParam() == ObjectContext::eParamCount)
        ctx.AddCount(m_pMesh->GetVertexCount());
    else if (ctx.GetParam() == ObjectContext::eParamAnyMesh && m_pMesh->GetVertexCount() > 0)
        ctx.SetCount(1);
}

}  // namespace ZQ
