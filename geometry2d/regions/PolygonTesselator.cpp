/*
 * Cuts convex pieces off a cyclic list of vertex records built from the polygon's points. Divide
 * has StartDivision build, measure and orient the cycle, then takes one round at a time:
 * CutOnePolygon tries the candidates from the smallest angle up, grows a range around one, and
 * CutOff copies its points and mends the cycle. The list, the sorted map m_candidates and the
 * point grid refer to the same records, so a vertex must leave map and grid before it is deleted.
 * A changed angle must go back into the map through InsertCandidate, or the order of tries is
 * wrong.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/PolygonTesselator.h"

#include <cmath>

#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/PolygonTesselator_impl.h"
#include "geometry2d/strips/WQPolygon.h"

namespace ZQ {

using namespace tesselation;

PolygonTesselator::PolygonTesselator(WQPolygon* pPolygon) : m_pPolygon(pPolygon) {}

PolygonTesselator::~PolygonTesselator()
{
    if (!IsEmpty())
        DeleteVertices(nullptr, nullptr);
}

void PolygonTesselator::GetPoint(POSITION pos, Zq2d& out) const
{
    if (pos)
        out.Set(GetAt(pos)->m_point.m_x, GetAt(pos)->m_point.m_y);
}

void PolygonTesselator::GetPoint(POSITION pos, Point2D& out) const
{
    if (pos) {
        out.m_x = GetAt(pos)->m_point.m_x;
        out.m_y = GetAt(pos)->m_point.m_y;
    }
}

bool PolygonTesselator::HasReflex() const
{
    return !m_candidates.empty() && m_candidates.rbegin()->second->m_dAngle >= kConvexLimit;
}

// --- Working cycle ---

bool PolygonTesselator::PrepareVertices(POSITION first, POSITION last)
{
    if (IsEmpty()) {
        if (!m_pPolygon || m_pPolygon->GetConnectors().IsEmpty())
            return false;
        InitVertices();
        if (IsEmpty())
            return false;
    }
    // Clearing the map kills the iterators the vertices hold, so their flags are dropped with it;
    // a flag left set would make InsertCandidate erase through a dead iterator.
    m_candidates.clear();
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->m_bCandidate = false;
    POSITION pos = first ? first : GetHeadPosition();
    const POSITION stop = last ? last : GetTailPosition();
    for (;;) {
        const POSITION here = pos;
        InsertCandidate(ComputeAngle(here));
        if (here == stop)
            break;
        GetNextCyclic(pos);
    }
    return true;
}

POSITION PolygonTesselator::AppendVertex(bool bHead, const Point2D& pt)
{
    auto* v = new Vertex;
    v->m_point.Set(pt.m_x, pt.m_y, pt.m_bInfinite);
    v->m_posVertex = bHead ? AddHead(v) : AddTail(v);
    return v->m_posVertex;
}

bool PolygonTesselator::IsCandidate(POSITION pos) const
{
    const Vertex::CandidateMap::value_type* pEntry = GetCandidatePos(pos);
    return pEntry && pEntry->second->m_posVertex == pos;
}

const PolygonTesselator::Vertex::CandidateMap::value_type* PolygonTesselator::GetCandidatePos(POSITION pos) const
{
    const Vertex* v = GetAt(pos);
    return v->m_bCandidate ? &*v->m_itCandidate : nullptr;
}

void PolygonTesselator::InitVertices()
{
    DeleteVertices(nullptr, nullptr);
    const auto& connectors = m_pPolygon->GetConnectors();
    m_bOpen = !m_pPolygon->IsClosed();
    // A point repeated next to itself closes no corner: the first of the run stands for it.
    const auto isSame = [](const Zq2d& a, const Point2D& b) {
        return a.m_bInfinite == b.m_bInfinite && std::fabs(a.m_x - b.m_x) <= kTouchTol &&
               std::fabs(a.m_y - b.m_y) <= kTouchTol;
    };
    for (POSITION pos = connectors.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        const Point2D* pt = connectors.GetNext(pos);
        // The comparison is with the last vertex kept, not the last point skipped: of x = 0,
        // 0.8e-10 and 1.6e-10 at one height the second is dropped and the third kept.
        if (!IsEmpty() && isSame(GetTail()->m_point, *pt))
            continue;
        auto* v = new Vertex;
        v->m_point.Set(pt->m_x, pt->m_y, pt->m_bInfinite);
        v->m_posConnector = here;
        v->m_posVertex = AddTail(v);
        m_bUnbounded = m_bUnbounded || pt->m_bInfinite;
    }
    // A closed loop may name its start again at the end, which would leave a side of no length
    // between tail and head. The head stays and the later copies go; they are not yet candidates
    // or in the grid, so a plain delete is enough.
    while (!m_bOpen && GetCount() > 1) {
        const Vertex* head = GetHead();
        Vertex* tail = GetTail();
        if (head->m_point.m_bInfinite != tail->m_point.m_bInfinite ||
            std::fabs(head->m_point.m_x - tail->m_point.m_x) > kTouchTol ||
            std::fabs(head->m_point.m_y - tail->m_point.m_y) > kTouchTol)
            break;
        RemoveTail();
        delete tail;
    }
    if (!m_bOpen)
        return;
    // An open chain runs on along its end sides: its cycle closes through their points at infinity.
    m_bUnbounded = true;
    if (GetCount() < 2 || GetHead()->m_point.m_bInfinite || GetTail()->m_point.m_bInfinite) {
        DeleteVertices(nullptr, nullptr);
        return;
    }
    POSITION second = GetHeadPosition();
    GetNext(second);
    POSITION beforeLast = GetTailPosition();
    GetPrev(beforeLast);
    // For the chain (0,0), (1,0), (1,1) the first side runs along (1,0) and the last along (0,1),
    // so the head at infinity becomes (-1,0) and the tail (0,1). Both are read before either end
    // is added, while head and tail are still the chain's own points.
    const Zq2d first = Unit(Diff(GetAt(second)->m_point, GetHead()->m_point));
    const Zq2d last = Unit(Diff(GetTail()->m_point, GetAt(beforeLast)->m_point));
    auto* head = new Vertex;
    head->m_point.Set(-first.m_x, -first.m_y, true);
    head->m_posVertex = AddHead(head);
    auto* tail = new Vertex;
    tail->m_point.Set(last.m_x, last.m_y, true);
    tail->m_posVertex = AddTail(tail);
}

bool PolygonTesselator::GetEdgeDirection(POSITION pos, bool bLeaving, Zq2d& out) const
{
    POSITION other = pos;
    if (bLeaving)
        GetNextCyclic(other);
    else
        GetPrevCyclic(other);
    const Zq2d& here = GetAt(pos)->m_point;
    const Zq2d& there = GetAt(other)->m_point;
    return bLeaving ? SideDirection(here, there, out) : SideDirection(there, here, out);
}

// Writes the angle but leaves the map alone, so a vertex already in it must go through
// InsertCandidate or Resort afterwards. Going (1,0) then (0,1) is a left turn and gives pi/2;
// going (1,0) then (0,-1) gives 3 pi/2, a reflex corner.
PolygonTesselator::Vertex* PolygonTesselator::ComputeAngle(POSITION pos)
{
    if (!pos)
        return nullptr;
    Vertex* v = GetAt(pos);
    Zq2d in, out;
    if (v->m_point.m_bInfinite)
        v->m_dAngle = kStraightAngle;  // never passed by a range: its angle only places it among the candidates
    else if (!GetEdgeDirection(pos, false, in) || !GetEdgeDirection(pos, true, out))
        v->m_dAngle = kStraightAngle - 3.0 * kStraightAngle;  // a side of no length: tried first
    else
        v->m_dAngle = kStraightAngle - Turn(in, out, kTurnTol);
    return v;
}

void PolygonTesselator::InsertCandidate(Vertex* v)
{
    RemoveCandidate(v);
    // A multimap places a key after the equal ones it holds, so equal angles keep their order of arrival.
    v->m_itCandidate = m_candidates.insert({v->m_dAngle, v});
    v->m_bCandidate = true;
}

void PolygonTesselator::RemoveCandidate(Vertex* v)
{
    if (v->m_bCandidate) {
        m_candidates.erase(v->m_itCandidate);
        v->m_bCandidate = false;
    }
}

void PolygonTesselator::Resort(POSITION pos, int count)
{
    for (; count > 0 && pos; --count)
        InsertCandidate(GetNextCyclic(pos));
}

// Turns the leaving side counter-clockwise, towards the region on the left, by half the corner. At
// the corner (1,0) of a counter-clockwise unit square the side leaves along (0,1) and the angle is
// pi/2, so the result is about (-0.71, 0.71), into the square.
Zq2d PolygonTesselator::GetBisector(POSITION pos) const
{
    Zq2d out;
    if (!GetEdgeDirection(pos, true, out))
        return out;
    return Rotate(out, 0.5 * GetAt(pos)->m_dAngle);
}

POSITION PolygonTesselator::InsertConnector(POSITION pos, bool bAfter, Point2D* pt)
{
    auto& connectors = m_pPolygon->GetConnectors();
    // The nearest point of the cycle that the source holds, looking back (after) or ahead (before).
    POSITION walk = pos;
    // An open source's vertices at infinity have no connector, so the search walks past them,
    // starting with pos itself. The count stops it after one turn of the cycle.
    for (INT_PTR n = GetCount(); n > 0; --n) {
        const Vertex* v = GetAt(walk);
        if (v->m_posConnector)
            return bAfter ? connectors.InsertAfter(v->m_posConnector, pt)
                          : connectors.InsertBefore(v->m_posConnector, pt);
        if (bAfter)
            GetPrevCyclic(walk);
        else
            GetNextCyclic(walk);
    }
    return connectors.AddTail(pt);
}

PolygonTesselator::Vertex* PolygonTesselator::InsertVertex(POSITION pos, bool bAfter, const Zq2d& xy,
                                                           bool bConnector)
{
    auto* v = new Vertex;
    v->m_point = xy;
    if (bConnector)
        v->m_posConnector = InsertConnector(pos, bAfter, new Point2D(xy.m_x, xy.m_y, xy.m_bInfinite));
    v->m_posVertex = bAfter ? InsertAfter(pos, v) : InsertBefore(pos, v);
    return v;
}

void PolygonTesselator::DeleteVertices(POSITION from, POSITION to)
{
    if (IsEmpty())
        return;
    POSITION pos = from ? from : GetHeadPosition();
    const POSITION stop = to ? to : GetTailPosition();
    // The position moves on before its node is removed, and map and grid let go of the vertex
    // before it is deleted, as both refer to it. The count taken at the start bounds the walk when
    // the whole cycle goes.
    for (INT_PTR n = GetCount(); n > 0; --n) {
        const POSITION here = pos;
        Vertex* v = GetNextCyclic(pos);
        RemoveCandidate(v);
        GridRemove(v);
        RemoveAt(here);
        delete v;
        if (here == stop)
            break;
    }
}

void PolygonTesselator::ResetRange()
{
    m_range.Reset();
    m_nRangeCount = 0;
}

bool PolygonTesselator::IsCounterClockwiseCycle() const
{
    // Needs measured angles. A counter-clockwise square sums 4 times pi - pi/2 to 2 pi, a
    // clockwise one 4 times pi - 3 pi/2 to -2 pi, and a figure of eight comes to about 0 and
    // throws.
    double dTotal = 0.0;
    for (POSITION pos = GetHeadPosition(); pos;)
        dTotal += kStraightAngle - GetNext(pos)->m_dAngle;
    if (std::fabs(std::fabs(dTotal) - z2Pi) > MLineStrip::kFullTurnTol)
        throw new GeometryException(MLineStrip::kMsgSelfIntersecting, MLineStrip::kClassName,
                                    MLineStrip::kFnGetOrientation);
    return dTotal > 0.0;
}

// --- Division ---

bool PolygonTesselator::StartDivision()
{
    if (!PrepareVertices(nullptr, nullptr))
        return false;
    if (!m_bUnbounded) {
        // A cycle of fewer than three vertices is taken as counter-clockwise without the turning
        // test, which could throw for it; CutLast then drops it as no piece.
        m_bCounterClockwise = GetCount() < 3 || IsCounterClockwiseCycle();
        m_bExterior = !m_bCounterClockwise;
        BuildGrid();
    }
    return true;
}

void PolygonTesselator::Divide(PieceList& out)
{
    if (!StartDivision())
        return;
    for (;;) {
        // Once no left turn is left, a clockwise cycle is the convex hole of the region around it.
        if (m_bExterior && !m_candidates.empty() &&
            m_candidates.begin()->second->m_dAngle >= kStraightAngle - kTurnTol) {
            CutExterior(out);
            return;
        }
        auto piece = std::make_unique<WQPolygon>();
        if (m_bOpen)
            piece->SetClosed(eTriFalse);
        const bool bGoOn = CutOnePolygon(piece.get());
        // A round that cut nothing leaves no empty piece behind.
        if (piece->GetConnectorCount() > 0)
            out.AddTail(piece.release());
        if (!bGoOn)
            return;
        ResetRange();
    }
}

bool PolygonTesselator::IsLastPiece() const
{
    const INT_PTR n = GetCount();
    // Through infinity a cycle without a reflex vertex may still be no piece: two passages through infinity, or
    // a split corner whose halves are still to be cut apart.
    if (m_bUnbounded)
        return n <= 2 || (!HasReflex() && IsValidPiece(GetHeadPosition(), GetTailPosition()));
    if (n <= 3 && m_bCounterClockwise)
        return true;
    return !HasReflex();
}

bool PolygonTesselator::CutOnePolygon(WQPolygon* piece)
{
    if (!piece || IsEmpty())
        return false;
    if (IsLastPiece()) {
        CutLast(piece);
        return false;
    }
    ResetRange();
    for (const auto& [dAngle, v] : m_candidates) {
        // CutOff erases entries from the map this loop walks, so the function must return right
        // after a cut.
        if (TryFromVertex(v->m_posVertex)) {
            CutOff(m_range.m_posFirst, m_range.m_posLast, piece);
            return true;
        }
        ResetRange();
    }
    return m_bUnbounded && SplitReflex();
}

void PolygonTesselator::StartRange(Vertex* v)
{
    // A new try number makes the marks of earlier tries stale without a walk to clear them; new
    // vertices carry 0 and the first try is 1.
    ++m_nTry;
    v->m_nMark = m_nTry;
    m_range.Set(v->m_posVertex, v->m_posVertex);
    m_nRangeCount = 1;
    m_origin = v->m_point;
    m_dTwiceArea = 0.0;
    m_dInnerTurn = 0.0;
}

bool PolygonTesselator::TryFromVertex(POSITION pos)
{
    Vertex* v = GetAt(pos);
    if (v->m_point.m_bInfinite)
        return false;
    if (IsConvexVertex(pos)) {
        StartRange(v);
        GrowRange();
        return IsAcceptableRange();
    }
    // Reached only when every convex vertex failed, which a finite simple loop never lets happen.
    return !m_bUnbounded && TryHeadRange(pos);
}

bool PolygonTesselator::TryHeadRange(POSITION pos)
{
    POSITION second = GetHeadPosition();
    GetNextCyclic(second);
    // From the head itself the range cuts nothing, and from the next vertex only a side; neither is a piece.
    if (pos == GetHeadPosition() || pos == second)
        return false;
    StartRange(GetHead());
    if (!IsConvexVertex(GetHeadPosition()))
        return false;
    while (m_range.m_posLast != pos) {
        if (!ExtendRange(true))
            return false;
    }
    return IsAcceptableRange();
}

void PolygonTesselator::GrowRange()
{
    // One vertex has to stay outside the range, or nothing would lie beyond its diagonal: in a
    // finite cycle of 6 a range takes at most 5, and after that cut its two ends and the one
    // outside remain.
    const int nMax = static_cast<int>(GetCount()) - 1;
    bool bBack = true, bAhead = true;
    while (bBack || bAhead) {
        if (bBack) {
            bBack = ExtendRange(false);
            if (m_nRangeCount >= nMax)
                return;
        }
        if (bAhead) {
            bAhead = ExtendRange(true);
            if (m_nRangeCount >= nMax)
                return;
        }
    }
}

bool PolygonTesselator::ExtendRange(bool bForward)
{
    const POSITION endPos = bForward ? m_range.m_posLast : m_range.m_posFirst;
    Vertex* end = GetAt(endPos);
    // A reflex vertex or a point at infinity may end a range but is never passed.
    if (end->m_point.m_bInfinite || !IsConvexVertex(endPos))
        return false;
    POSITION nextPos = endPos;
    if (bForward)
        GetNextCyclic(nextPos);
    else
        GetPrevCyclic(nextPos);
    Vertex* x = GetAt(nextPos);
    if (x->m_nMark == m_nTry)
        return false;
    RangePos grown(m_range);
    (bForward ? grown.m_posLast : grown.m_posFirst) = nextPos;
    if (!IsValidDiagonal(grown))
        return false;
    // The old end turns into an inner vertex, except on the first step, where the single start
    // vertex remains an end. The sums change after the check above, so a refused step leaves them
    // as they were.
    if (m_nRangeCount >= 2)
        m_dInnerTurn += kStraightAngle - end->m_dAngle;
    if (!m_bUnbounded) {
        // Twice the signed area of the new side's triangle with the origin, in walk order at
        // either end. From (0,0) ahead to (2,0) adds 0, and on to (2,1) adds 2*1 - 0*2 = 2, for a
        // triangle of area 1. A source through infinity keeps no such sum, as its points there
        // hold directions.
        const Zq2d a = Diff(bForward ? end->m_point : x->m_point, m_origin);
        const Zq2d b = Diff(bForward ? x->m_point : end->m_point, m_origin);
        m_dTwiceArea += Cross(a, b);
    }
    m_range.Copy(grown);
    x->m_nMark = m_nTry;
    ++m_nRangeCount;
    return true;
}

bool PolygonTesselator::IsValidDiagonal(const RangePos& range) const
{
    POSITION afterFirst = range.m_posFirst;
    GetNextCyclic(afterFirst);
    if (afterFirst == range.m_posLast)
        return true;
    if (m_bUnbounded)
        return IsValidPiece(range.m_posFirst, range.m_posLast);
    const bool bForward = range.m_posFirst == m_range.m_posFirst;
    return IsValidExtension(GetAt(bForward ? range.m_posLast : range.m_posFirst), bForward);
}

bool PolygonTesselator::IsAcceptableRange() const
{
    if (m_nRangeCount < 3)
        return false;
    const Vertex* first = GetAt(m_range.m_posFirst);
    const Vertex* last = GetAt(m_range.m_posLast);
    if (m_bUnbounded) {
        // An open source's piece reaches infinity: a bounded one could not be an open chain like the source.
        return !m_bOpen || first->m_point.m_bInfinite || last->m_point.m_bInfinite;
    }
    // A piece of no area, the straight vertices of a run cut off alone, is none.
    const Zq2d f = Diff(first->m_point, m_origin), l = Diff(last->m_point, m_origin);
    // The diagonal's own term closes the area, and twice the area over the diagonal's length is a
    // triangle's height: for (0,0), (2,0), (2,1) that is 2 / 2.24, about 0.89, far above the
    // minimum.
    const double dDiagonal = std::hypot(f.m_x - l.m_x, f.m_y - l.m_y);
    return m_dTwiceArea + Cross(l, f) > kMinPieceHeight * dDiagonal;
}

void PolygonTesselator::CutOff(POSITION first, POSITION last, WQPolygon* piece)
{
    first = first ? first : GetHeadPosition();
    last = last ? last : GetTailPosition();
    if (first == last)
        return;
    if (m_bOpen) {
        CutOpen(last, piece, first);
    } else if (m_bUnbounded) {
        CutInfinite(last, piece, first);
    } else {
        // The points are copied before the cycle is closed, since closing deletes the vertices
        // they are read from.
        CopyRangePoints(first, last, piece);
        CloseOverCut(first, last);
    }
}

void PolygonTesselator::CutOpen(POSITION last, WQPolygon* piece, POSITION first)
{
    first = first ? first : GetHeadPosition();
    if (first == last)
        return;
    CopyOpenPiece(CollectRange(first, last), piece);
    CloseOverCut(first, last);
}

void PolygonTesselator::CutInfinite(POSITION last, WQPolygon* piece, POSITION first)
{
    first = first ? first : GetHeadPosition();
    if (first == last)
        return;
    CopyRangePoints(first, last, piece);
    CloseOverCut(first, last);
}

void PolygonTesselator::CloseOverCut(POSITION first, POSITION last)
{
    POSITION inner = first;
    GetNextCyclic(inner);
    POSITION innerLast = last;
    GetPrevCyclic(innerLast);
    // When the ends are neighbours, inner is last and innerLast is first, and the deletion would
    // run round the whole cycle.
    if (inner != last)
        DeleteVertices(inner, innerLast);
    // Closed through infinity, the piece took the arc between its ends: the cycle goes on along what is left of
    // the arcs beside them, without the end whose arc the piece used up.
    Vertex* f = GetAt(first);
    Vertex* l = GetAt(last);
    if (f->m_point.m_bInfinite && l->m_point.m_bInfinite) {
        // Both neighbours are looked up before an end is deleted, because its position dies with
        // it. An end goes if the vertex beyond it is at infinity too, and that vertex is then
        // measured and sorted in its place.
        POSITION before = first;
        GetPrevCyclic(before);
        POSITION after = last;
        GetNextCyclic(after);
        const bool bDropFirst = GetAt(before)->m_point.m_bInfinite;
        const bool bDropLast = GetAt(after)->m_point.m_bInfinite;
        if (bDropFirst)
            DeleteVertices(first, first);
        if (bDropLast)
            DeleteVertices(last, last);
        if (bDropFirst)
            first = before;
        if (bDropLast)
            last = after;
    }
    // The ends have new neighbours, so their old angles and map entries are out of date. A corner
    // of 3 pi/2 from which the piece took pi/2 comes out as pi, which counts as convex, so later
    // ranges may pass it.
    ComputeAngle(first);
    ComputeAngle(last);
    InsertCandidate(GetAt(first));
    InsertCandidate(GetAt(last));
}

void PolygonTesselator::CutLast(WQPolygon* piece)
{
    bool bPiece = false;
    if (m_bUnbounded) {
        bPiece = GetCount() >= 3 && IsValidPiece(GetHeadPosition(), GetTailPosition());
    } else if (GetCount() >= 3) {
        // A remainder of no area (a run of straight vertices) is no piece.
        const Zq2d o = GetHead()->m_point;
        // Sums the sides' cross products about the head: for the unit square from (0,0) they are
        // 0, 1, 1 and 0, twice its area. The longest distance from the head takes the diagonal's
        // part in the height test, and a clockwise remainder, being negative, fails it.
        double dTwiceArea = 0.0, dScale = 0.0;
        for (POSITION pos = GetHeadPosition(); pos;) {
            const Zq2d a = Diff(GetNext(pos)->m_point, o);
            const Zq2d b = Diff((pos ? GetAt(pos) : GetHead())->m_point, o);
            dTwiceArea += Cross(a, b);
            dScale = std::max(dScale, std::hypot(a.m_x, a.m_y));
        }
        bPiece = dTwiceArea > kMinPieceHeight * dScale;
    }
    if (bPiece)
        CopyRangePoints(nullptr, nullptr, piece);
    DeleteVertices(nullptr, nullptr);
}

void PolygonTesselator::CutExterior(PieceList& out)
{
    std::vector<POSITION> infinite;
    POSITION pos = GetHeadPosition();
    for (INT_PTR n = GetCount(); n > 0; --n) {
        const POSITION here = pos;
        GetNext(pos);  // the walk steps over the two vertices each split inserts
        infinite.push_back(AddInfiniteVertex(here));
    }
    const size_t n = infinite.size();
    // A wedge runs from one point at infinity through the copy of its corner and the next corner
    // to the next point at infinity, four points in all. The modulo joins the last corner to the
    // first, so a triangular hole gives three wedges.
    for (size_t i = 0; i < n && n >= 3; ++i) {
        auto piece = std::make_unique<WQPolygon>();
        CopyRangePoints(infinite[i], infinite[(i + 1) % n], piece.get());
        out.AddTail(piece.release());
    }
    DeleteVertices(nullptr, nullptr);
}

POSITION PolygonTesselator::AddInfiniteVertex(POSITION pos)
{
    const Zq2d b = GetBisector(pos);
    // An open source holds no point at infinity; its pieces get the finite points their rays start from.
    Vertex* a = InsertVertex(pos, true, Zq2d(b.m_x, b.m_y, true), !m_bOpen);
    const Zq2d copy = GetAt(pos)->m_point;
    InsertVertex(a->m_posVertex, true, copy, true);
    return a->m_posVertex;
}

bool PolygonTesselator::SplitReflex()
{
    for (auto it = m_candidates.rbegin(); it != m_candidates.rend(); ++it) {
        Vertex* v = it->second;
        if (v->m_dAngle < kConvexLimit)
            return false;
        if (v->m_point.m_bInfinite || !IsFreeRay(v->m_posVertex, GetBisector(v->m_posVertex)))
            continue;
        AddInfiniteVertex(v->m_posVertex);
        POSITION pos = v->m_posVertex;
        // The vertex, the point at infinity and the copy get fresh angles; a corner of 3 pi/2
        // becomes two of 3 pi/4. The neighbours keep their sides and so their angles. Resort
        // erases the entry the iterator stands on, hence the return.
        for (int i = 0; i < 3; ++i) {
            ComputeAngle(pos);
            GetNextCyclic(pos);
        }
        Resort(v->m_posVertex, 3);
        return true;
    }
    return false;
}

std::vector<PolygonTesselator::Vertex*> PolygonTesselator::CollectRange(POSITION first, POSITION last) const
{
    std::vector<Vertex*> out;
    POSITION pos = first ? first : GetHeadPosition();
    const POSITION stop = last ? last : GetTailPosition();
    for (INT_PTR n = GetCount(); n > 0; --n) {
        const POSITION here = pos;
        out.push_back(GetNextCyclic(pos));
        if (here == stop)
            break;
    }
    return out;
}

void PolygonTesselator::CopyRangePoints(POSITION from, POSITION to, WQPolygon* piece)
{
    const std::vector<Vertex*> range = CollectRange(from, to);
    if (m_bOpen) {
        CopyOpenPiece(range, piece);
        return;
    }
    auto& connectors = m_pPolygon->GetConnectors();
    for (const Vertex* v : range) {
        if (v->m_posConnector)
            piece->GetConnectors().AddTail(connectors.GetAt(v->m_posConnector));
    }
    piece->SetClosed(m_pPolygon->IsClosed() ? eTriTrue : eTriFalse);
}

void PolygonTesselator::CopyOpenPiece(const std::vector<Vertex*>& range, WQPolygon* piece)
{
    piece->SetClosed(eTriFalse);
    const size_t n = range.size();
    // Rotated to start after its one run of points at infinity.
    size_t start = n;
    // The start is a finite vertex that follows a point at infinity. A range without such a pair
    // has no ray to begin with and leaves the piece empty.
    for (size_t i = 0; i < n; ++i) {
        if (range[i]->m_point.m_bInfinite && !range[(i + 1) % n]->m_point.m_bInfinite) {
            start = (i + 1) % n;
            break;
        }
    }
    if (start == n)
        return;
    std::vector<Vertex*> finite;
    for (size_t i = 0; i < n && !range[(start + i) % n]->m_point.m_bInfinite; ++i)
        finite.push_back(range[(start + i) % n]);
    const Vertex* entry = range[(start + n - 1) % n];
    const Vertex* exit = range[(start + finite.size()) % n];
    auto& connectors = m_pPolygon->GetConnectors();
    auto& points = piece->GetConnectors();
    const auto runsOn = [&](const Zq2d& from, const Zq2d& to, const Zq2d& dir) {
        const Zq2d d = Unit(Diff(to, from));
        return std::fabs(d.m_x - dir.m_x) <= kTouchTol && std::fabs(d.m_y - dir.m_y) <= kTouchTol;
    };
    // A ray that does not run on from the piece's end side starts at a point of its own, one unit out.
    const Vertex* p1 = finite.front();
    const Vertex* pm = finite.back();
    // An open piece runs on along its end sides, so its first side must lie on the ray. With entry
    // (-1,0) a side from (0,0) to (1,0) already does; with entry (0,1) at the vertex (1,1) it does
    // not, and the point (1,2) is added to give the direction.
    if (finite.size() < 2 ||
        !runsOn(p1->m_point, finite[1]->m_point, Zq2d(-entry->m_point.m_x, -entry->m_point.m_y))) {
        auto* pt = new Point2D(p1->m_point.m_x + entry->m_point.m_x, p1->m_point.m_y + entry->m_point.m_y);
        // The new point goes into the source's list too, beside its vertex, since that list frees
        // the points while the piece just refers to them.
        connectors.InsertBefore(p1->m_posConnector, pt);
        points.AddTail(pt);
    }
    for (const Vertex* v : finite)
        points.AddTail(connectors.GetAt(v->m_posConnector));
    // At the far end the exit direction agrees with the walk and needs no change of sign. A
    // stretch of one finite point gets both additions and ends as three points.
    if (finite.size() < 2 || !runsOn(finite[finite.size() - 2]->m_point, pm->m_point, exit->m_point)) {
        auto* pt = new Point2D(pm->m_point.m_x + exit->m_point.m_x, pm->m_point.m_y + exit->m_point.m_y);
        connectors.InsertAfter(pm->m_posConnector, pt);
        points.AddTail(pt);
    }
}

}  // namespace ZQ
