/*
 * Holds a planar network in which the object itself is the list of lines and arcs and m_points
 * lists the points they share as ends. Coordinates enter through the point index, which hands back
 * an existing point on a match, so lines meet by pointing at the same object. InitEx2 adds the
 * layers in a fixed order: node layers with their lines, line layers, then list positions, which
 * let the removals unlink without a search. An element's data word serves by turns for its layer,
 * a mark or the address of its copy, so the algorithms here borrow or save words before
 * overwriting them. Removed elements can be retired, and ClearAll deletes them together with the
 * listed ones.
 */
#include "generation/Generation.h"

#include "geometry2d/networks/NetworkMLine.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "geometry2d/base/QVPtrList.h"
#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/networks/PointList.h"
#include "geometry2d/networks/WeldGrid.h"
#include "geometry2d/primitives/BorrowedDataWords.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLineEx.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/regions/GridElem.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

namespace {

// Each element once, without the null.
template <class T>
void SortUnique(std::vector<T*>& elements)
{
    // Sorting brings equal pointers side by side, as unique needs, and also prepares the arrays
    // for the set_difference in ClearAll.
    std::sort(elements.begin(), elements.end());
    elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
    // A null sorts to the front and unique has left at most one, so a single erase is enough.
    if (!elements.empty() && !elements.front())
        elements.erase(elements.begin());
}

// Whether the list holds the element; the list's elements added since the last call join the index first.
template <class T>
bool IsIndexed(const std::vector<T*>& list, std::unordered_set<const T*>& index, size_t& nIndexed, const T* p)
{
    // nIndexed counts the elements already hashed: with 5 in the list and 3 indexed, the last two
    // are inserted. This holds as long as the list just grows between calls, or the list, index
    // and count are reset together.
    for (; nIndexed < list.size(); ++nIndexed)
        index.insert(list[nIndexed]);
    return index.count(p) > 0;
}

}  // namespace

NetworkMLine::NetworkMLine() = default;

NetworkMLine::~NetworkMLine() { ClearAllEx(); }

// --- Building ---

Point2D* NetworkMLine::AddPoint(double x, double y)
{
    // A match returns the point already in the network, so callers must not assume that the result
    // is new or unshared.
    if (Point2D* pFound = FindPointGeom(x, y))
        return pFound;
    auto* pPoint = new Point2D(x, y);
    m_points.AddTail(pPoint);
    m_pointIndex.Append(m_points, pPoint);
    // The grid was laid out for the bounds and count of the earlier points, so it can't be kept
    // once another point joins.
    InvalidateGrid();
    return pPoint;
}

// Connects two points by pointer and returns null if either is missing. It tests neither for an
// existing line between them nor for equal ends, and it doesn't put the points into m_points.
MLine* NetworkMLine::AddLine(Point2D* p, Point2D* q)
{
    if (!p || !q)
        return nullptr;
    const NetworkPointIndex::OwnStamps keep(m_pointIndex, m_points);
    auto* pLine = new MLine(p, q);
    AddTail(pLine);
    return pLine;
}

// Both ends go through AddPoint, so lines given by coordinates join up: (0,0)-(1,0) followed by
// (1,0)-(1,1) makes two lines on three points.
MLine* NetworkMLine::AddLine(const double* p, const double* q)
{
    Point2D* pP = AddPoint(p[0], p[1]);
    Point2D* pQ = AddPoint(q[0], q[1]);
    return AddLine(pP, pQ);
}

// Adds the line if the two points are not linked yet; a null result can mean an existing link, so
// it isn't necessarily a failure.
MLine* NetworkMLine::AddLineEx(Point2D* p, Point2D* q)
{
    if (Point2DEx::IsLinked(p, q))
        return nullptr;
    return AddLine(p, q);
}

// Draws a polyline with m_pLast as the pen. On a fresh network, calls with (0,0), (2,0) and (2,1)
// return null, a line and a second line: the first call just sets the pen down. The pen stays
// where it is until ClearAll lifts it.
MLine* NetworkMLine::LineTo(const double* xy)
{
    Point2D* pTo = AddPoint(xy[0], xy[1]);
    if (!m_pLast) {
        m_pLast = pTo;
        return nullptr;
    }
    MLine* pLine = AddLine(m_pLast, pTo);
    m_pLast = pTo;
    return pLine;
}

MLine* NetworkMLine::ArcTo(const double* xy, double dCurv)
{
    // Without a start point there is nothing to bend, so the call sets the pen down through LineTo
    // and returns null; the curvature is not kept.
    if (!m_pLast)
        return LineTo(xy);
    Point2D* pTo = AddPoint(xy[0], xy[1]);
    const NetworkPointIndex::OwnStamps keep(m_pointIndex, m_points);
    auto* pArc = new MArc(m_pLast, pTo);
    // The curvature has to be in place before Init, which derives the arc's centre from it and the
    // two ends.
    pArc->m_dCurv = dCurv;
    pArc->Init();
    AddTail(pArc);
    m_pLast = pTo;
    return pArc;
}

// Enters the line in the node layers of both ends, creating a layer where there is none. InitEx
// resets the layers before it calls this for the whole list, so that a rebuild doesn't add to the
// old entries.
void NetworkMLine::AddToEnds(MLine* pLine)
{
    if (!pLine)
        return;
    Point2DEx::GetEx(pLine->GetP(), true)->AddLine(pLine);
    Point2DEx::GetEx(pLine->GetQ(), true)->AddLine(pLine);
}

// Derives the point list from the ends of the lines, for a network that was filled with lines
// alone. If m_points holds even one point, the list is taken as complete and left as it is.
void NetworkMLine::UpdateState()
{
    if (IsEmpty() || !m_points.IsEmpty())
        return;
    // The set lists a shared end once: two lines that meet in a point give three points, not four.
    std::unordered_set<const Point2D*> listed;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const MLine* pLine = GetNextLine(pos);
        for (Point2D* pEnd : {pLine->GetP(), pLine->GetQ()}) {
            if (pEnd && listed.insert(pEnd).second)
                m_points.AddTail(pEnd);
        }
    }
    InvalidateGrid();
}

// Replaces the contents with a deep copy of the source; a null source or the network itself
// changes nothing. While it runs, the source's data words hold the addresses of the copies. The
// two leave flags skip the borrowing, so those addresses stay in the source for the caller to look
// up. Layers are copied just when bCopyLayers is set and the point marks are not left.
void NetworkMLine::Copy(const NetworkMLine* pSource, bool bCopyLayers, bool bLeaveLineMarks, bool bLeavePointMarks)
{
    if (!pSource || pSource == this)
        return;
    ClearAllEx();
    m_nPenStyle = pSource->m_nPenStyle;
    auto& source = const_cast<NetworkMLine&>(*pSource);

    // The source's words map its elements to their copies while the copy is made.
    BorrowedDataWords pointWords;
    if (!bLeavePointMarks) {
        pointWords.Reserve(static_cast<size_t>(source.m_points.GetCount() + source.m_breakPoints.GetCount()));
        for (POSITION pos = source.m_points.GetHeadPosition(); pos;)
            pointWords.Borrow(source.GetNextPoint(pos));
        for (POSITION pos = source.m_breakPoints.GetHeadPosition(); pos;)
            pointWords.Borrow(static_cast<Point2D*>(source.m_breakPoints.GetNext(pos)));
    }
    for (POSITION pos = source.m_points.GetHeadPosition(); pos;) {
        Point2D* pPoint = source.GetNextPoint(pos);
        auto* pCopy = new Point2D(*pPoint);
        pCopy->SetPrimary(pPoint->IsPrimary());
        // The copy starts with an empty word, so it can't refer to a layer that belongs to the
        // source point.
        pCopy->SetData(0);
        m_points.AddTail(pCopy);
        pPoint->SetData(reinterpret_cast<uintptr_t>(pCopy));
    }
    for (POSITION pos = source.m_breakPoints.GetHeadPosition(); pos;) {
        auto* pPoint = static_cast<Point2D*>(source.m_breakPoints.GetNext(pos));
        auto* pCopy = new Point2D(*pPoint);
        pCopy->SetPrimary(pPoint->IsPrimary());
        pCopy->SetData(0);
        m_breakPoints.AddTail(pCopy);
        pPoint->SetData(reinterpret_cast<uintptr_t>(pCopy));
    }

    BorrowedDataWords lineWords;
    if (!bLeaveLineMarks) {
        lineWords.Reserve(static_cast<size_t>(source.GetCount()));
        for (POSITION pos = source.GetHeadPosition(); pos;)
            lineWords.Borrow(source.GetNextLine(pos));
    }
    for (POSITION pos = source.GetHeadPosition(); pos;) {
        MLine* pLine = source.GetNextLine(pos);
        MLine* pCopy = nullptr;
        if (const auto* pArc = dynamic_cast<const MArc*>(pLine)) {
            auto* pNewArc = new MArc;
            pNewArc->m_dCurv = pArc->m_dCurv;
            pCopy = pNewArc;
        } else {
            pCopy = new MLine;
        }
        // The line's word now leads to its copy; the layer copying below uses it to translate the
        // lines of each node.
        pLine->SetData(reinterpret_cast<uintptr_t>(pCopy));
        // The ends are found through the words of the source's points, so both ends of each line
        // must be in the source's point list or its break points. Any other point's word would not
        // hold the address of a copy.
        pCopy->SetP(reinterpret_cast<Point2D*>(pLine->GetP()->GetData()));
        pCopy->SetQ(reinterpret_cast<Point2D*>(pLine->GetQ()->GetData()));
        AddTail(pCopy);
    }
    // The copies' ends are in place: the arcs can work out their centres now.
    for (POSITION pos = GetHeadPosition(); pos;) {
        if (auto* pArc = dynamic_cast<MArc*>(GetNextLine(pos)))
            pArc->Init();
    }

    // The point words go back first because a point's layer is found through its word. The line
    // words stay borrowed a little longer, as the node lists below are still translated through
    // them.
    pointWords.GiveBack();

    if (bCopyLayers && !bLeavePointMarks) {
        // The copies were appended in the source's order, so the two lists can be walked in step.
        // Both positions move on before a point without a layer is skipped, which keeps the pairs
        // matched.
        POSITION posCopy = m_points.GetHeadPosition();
        for (POSITION pos = source.m_points.GetHeadPosition(); pos && posCopy;) {
            Point2D* pPoint = source.GetNextPoint(pos);
            Point2D* pCopy = GetNextPoint(posCopy);
            const Point2DEx* pLayer = Point2DEx::GetEx(pPoint, false);
            if (!pLayer)
                continue;
            Point2DEx* pNew = Point2DEx::GetEx(pCopy, true);
            pNew->m_fElevation = pLayer->m_fElevation;
            // The array gets its full size first, since SetAt may write only to elements that
            // exist.
            pNew->m_lines.SetSize(pLayer->m_lines.GetSize(), Point2DEx::kLinesGrowBy);
            for (int i = 0; i < pLayer->GetCount(); ++i)
                pNew->m_lines.SetAt(i, reinterpret_cast<MLine*>(pLayer->GetLine(i)->GetData()));
            pNew->m_bOrdered = true;
        }
    }

    lineWords.GiveBack();
    InvalidateGrid();
}

// The caller owns the result. Layers are copied as well, and the source gets its data words back.
NetworkMLine* NetworkMLine::Replicate() const
{
    auto* pCopy = new NetworkMLine;
    pCopy->Copy(this, true, false, false);
    return pCopy;
}

void NetworkMLine::BuildSubnetFromPoints(PointList& list, NetworkMLine& subnet)
{
    // The words of this network's lines are borrowed around the whole build, because the subnet
    // marks lines as visited in those same words.
    BorrowedDataWords words;
    words.Reserve(static_cast<size_t>(GetCount()));
    for (POSITION pos = GetHeadPosition(); pos;)
        words.Borrow(GetNextLine(pos));
    subnet.BuildFromPoints(list);
}

// Adds the lines that run from a point of this network to a point marked as listed. The lines are
// found through the node layers, so a point without a layer contributes none. The network takes
// the same line objects, not copies, and uses the words of points and lines for its marks
// meanwhile.
void NetworkMLine::BuildFromPoints(PointList& list)
{
    // The node layers are taken before the marks hide them.
    std::vector<std::pair<Point2D*, Point2DEx*>> nodes;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        Point2D* pPoint = GetNextPoint(pos);
        nodes.emplace_back(pPoint, Point2DEx::GetEx(pPoint, false));
    }
    BorrowedDataWords words;
    for (const auto& node : nodes) {
        if (!node.second)
            continue;
        for (int i = 0; i < node.second->GetCount(); ++i)
            words.Borrow(node.second->GetLine(i));
    }
    for (const auto& node : nodes)
        words.Borrow(node.first);
    for (POSITION pos = list.GetHeadPosition(); pos;)
        words.Borrow(list.GetNext(pos), true);
    list.SetData(kMarkListed);
    for (const auto& node : nodes) {
        if (!node.second)
            continue;
        // The node gives up its listed mark before its lines are looked at, so a line between two
        // listed nodes is taken from one side. For A-B, A turns visited and B is still listed, so
        // the line is added; when B's turn comes, A no longer counts as listed.
        node.first->SetData(kMarkVisited);
        for (int i = 0; i < node.second->GetCount(); ++i) {
            MLine* pLine = node.second->GetLine(i);
            const Point2D* pFar = pLine->GetOtherEnd(node.first);
            if (pFar && pFar->GetData() == kMarkListed && pLine->GetData() != kMarkVisited) {
                AddTail(pLine);
                pLine->SetData(kMarkVisited);
            }
        }
    }
}

// --- Removal ---

void NetworkMLine::RemoveLine(MLine* pLine, bool bByPositionOnly, bool bDetach, bool bDetachFlag)
{
    if (!pLine)
        return;
    // Takes the line out of the list without deleting it. With a recorded position no search is
    // needed, and the position is cleared because the list node is gone. bDetach has an effect on
    // this path alone; otherwise the line is searched for, unless bByPositionOnly forbids it.
    MLineEx* pLayer = MLineEx::FindEx(pLine);
    if (pLayer && pLayer->m_pos) {
        if (bDetach)
            pLayer->DetachFromEnds(bDetachFlag);
        CPtrList::RemoveAt(pLayer->m_pos);
        pLayer->m_pos = nullptr;
        return;
    }
    if (bByPositionOnly)
        return;
    if (const POSITION pos = Find(pLine))
        CPtrList::RemoveAt(pos);
}

void NetworkMLine::RemovePoint(Point2D* pPoint, bool bByPositionOnly)
{
    if (!pPoint)
        return;
    // The grid must drop the point as well, or it would go on offering one that the network no
    // longer lists. The point itself is not deleted.
    if (m_pGrid)
        m_pGrid->Remove(0, pPoint);
    Point2DEx* pLayer = Point2DEx::GetEx(pPoint, false);
    if (pLayer && pLayer->m_posInNetwork) {
        m_points.RemoveAt(pLayer->m_posInNetwork);
        pLayer->m_posInNetwork = nullptr;
        return;
    }
    if (bByPositionOnly)
        return;
    if (const POSITION pos = m_points.Find(pPoint))
        m_points.RemoveAt(pos);
}

void NetworkMLine::RemoveProxy(Point2D* pPoint, bool, bool)
{
    // Takes the point and the lines in its node layer out of the network, deleting none of them.
    // Without a layer its lines are unknown, and the point stays too.
    Point2DEx* pLayer = Point2DEx::GetEx(pPoint, false);
    if (!pLayer)
        return;
    // Detaching a line shrinks this very array, so the walk goes backwards. One removal can take
    // away two entries if the line has both ends here: from 3 entries the count may fall to 1, and
    // i = 1 must then be passed over.
    for (int i = pLayer->GetCount() - 1; i >= 0; --i) {
        if (i >= pLayer->GetCount())
            continue;
        MLine* pLine = pLayer->GetLine(i);
        const MLineEx* pLineEx = MLineEx::FindEx(pLine);
        if (pLineEx && pLineEx->m_pos) {
            RemoveLine(pLine, true, true, false);
            continue;
        }
        // A line whose position was never recorded is found by search, so that the point's lines all go.
        for (Point2D* pEnd : {pLine->GetP(), pLine->GetQ()}) {
            if (Point2DEx* pEndEx = Point2DEx::GetEx(pEnd, false))
                pEndEx->RemoveLine(pLine);
        }
        RemoveLine(pLine, false, false, false);
    }
    if (m_pGrid)
        m_pGrid->Remove(0, pPoint);
    if (pLayer->m_posInNetwork) {
        m_points.RemoveAt(pLayer->m_posInNetwork);
        pLayer->m_posInNetwork = nullptr;
    } else if (const POSITION pos = m_points.Find(pPoint)) {
        m_points.RemoveAt(pos);
    }
}

void NetworkMLine::ClearAll()
{
    // Every line the network holds or retired, and every point: listed, break points, retired, and the ends
    // that cutting gave the lines before any list took them. Each is deleted once: the lists are gathered into
    // sorted arrays, as a set would allocate a node per element, which for a large network costs more than the
    // deleting and leaves the heap strewn with small freed blocks.
    std::vector<MLine*> lines;
    for (POSITION pos = GetHeadPosition(); pos;)
        lines.push_back(GetNextLine(pos));
    lines.insert(lines.end(), m_retiredLines.begin(), m_retiredLines.end());
    SortUnique(lines);
    std::vector<Point2D*> listed;
    for (POSITION pos = m_points.GetHeadPosition(); pos;)
        listed.push_back(GetNextPoint(pos));
    for (POSITION pos = m_breakPoints.GetHeadPosition(); pos;)
        listed.push_back(static_cast<Point2D*>(m_breakPoints.GetNext(pos)));
    SortUnique(listed);
    std::vector<Point2D*> others(m_retiredPoints.begin(), m_retiredPoints.end());
    for (MLine* pLine : lines) {
        // A line that owns its ends answers for them itself, so they are not gathered for deletion
        // here.
        if (pLine->m_bOwnsEnds)
            continue;
        // The lines of a polyline follow each other end to start: a shared end is gathered once, not sorted out.
        for (Point2D* pEnd : {pLine->GetP(), pLine->GetQ()}) {
            if (others.empty() || others.back() != pEnd)
                others.push_back(pEnd);
        }
    }
    SortUnique(others);
    std::vector<Point2D*> internal;
    // Both inputs are sorted and free of duplicates, as the algorithm requires. If the others are
    // a, b, c and the listed are b, the result is a, c, so no point falls into both deletion
    // loops.
    std::set_difference(others.begin(), others.end(), listed.begin(), listed.end(), std::back_inserter(internal));
    // Listed points keep their layers unless ClearAllEx took them; the others are internal and go whole.
    for (Point2D* pPoint : internal)
        pPoint->ClearExLayer();
    for (MLine* pLine : lines) {
        // DeleteLayers walks the current list and never meets a retired line, so that line's layer
        // is freed here. It has to happen before the line goes, because the layer is found through
        // the line.
        if (MLineEx* pLayer = IsRetired(pLine) ? MLineEx::FindEx(pLine) : nullptr)
            delete pLayer;
        delete pLine;
    }
    for (Point2D* pPoint : listed)
        delete pPoint;
    for (Point2D* pPoint : internal)
        delete pPoint;
    // The lists now hold pointers to deleted objects; emptying them removes the entries without
    // touching the elements.
    CPtrList::RemoveAll();
    m_points.RemoveAll();
    m_breakPoints.RemoveAll();
    ForgetRetired();
    m_pLast = nullptr;
    InvalidateGrid();
    m_pGrid.reset();
    m_pWeldGrid.reset();
}

// Layers go first, since they are reached through the elements that ClearAll deletes.
void NetworkMLine::ClearAllEx()
{
    DeleteLayers();
    ClearAll();
    m_bLayersReady = false;
}

void NetworkMLine::DeleteLayers()
{
    // Every layer goes, whatever the first element holds: a network of points without lines, or one whose
    // first line has no layer, still owns the rest.
    for (POSITION pos = GetHeadPosition(); pos;) {
        MLine* pLine = GetNextLine(pos);
        if (MLineEx* pLayer = MLineEx::FindEx(pLine)) {
            delete pLayer;
            // The cleared word keeps the freed layer from being found again, and lets UpgradeLines
            // give the line a new one.
            pLine->SetData(0);
        }
    }
    for (POSITION pos = m_points.GetHeadPosition(); pos;)
        GetNextPoint(pos)->ClearExLayer();
    for (POSITION pos = m_breakPoints.GetHeadPosition(); pos;)
        static_cast<Point2D*>(m_breakPoints.GetNext(pos))->ClearExLayer();
    // With the flag down, the next InitEx builds the layers anew instead of returning at once.
    m_bLayersReady = false;
}

// Hands a line that has left the list to the network for later deletion by ClearAll. Null and
// lines already retired are ignored.
void NetworkMLine::RetireLine(MLine* pLine)
{
    if (pLine && !IsRetired(pLine))
        m_retiredLines.push_back(pLine);
}

// Deletes nothing, so the elements must have been dealt with before. Lists, indexes and counts are
// reset together: a count left at 4 would make IsIndexed pass over the first four elements retired
// next.
void NetworkMLine::ForgetRetired()
{
    m_retiredLines.clear();
    m_retiredPoints.clear();
    m_retiredLineIndex.clear();
    m_retiredPointIndex.clear();
    m_nRetiredLinesIndexed = 0;
    m_nRetiredPointsIndexed = 0;
}

// Points skip the check that lines make: a large weld retires a point per merge, and the clearing deletes each
// element once whatever the list holds.
void NetworkMLine::RetirePoint(Point2D* pPoint)
{
    if (pPoint)
        m_retiredPoints.push_back(pPoint);
}

// The argument counts points still to come: with 100 retired and 50 announced, room is made for
// 150.
void NetworkMLine::ReserveRetiredPoints(size_t nMore) { m_retiredPoints.reserve(m_retiredPoints.size() + nMore); }

// Although const, the query brings the index up to date, so two simultaneous calls on one network
// are not mere reads.
bool NetworkMLine::IsRetired(const MLine* pLine) const
{
    return IsIndexed(m_retiredLines, m_retiredLineIndex, m_nRetiredLinesIndexed, pLine);
}

bool NetworkMLine::IsRetired(const Point2D* pPoint) const
{
    return IsIndexed(m_retiredPoints, m_retiredPointIndex, m_nRetiredPointsIndexed, pPoint);
}

// --- Layers and positions ---

void NetworkMLine::UpgradeConnectors()
{
    if (m_bLayersReady)
        return;
    // A network that has lines but no point list gets its points here; otherwise there would be
    // nothing to give layers to.
    UpdateState();
    for (POSITION pos = m_points.GetHeadPosition(); pos;)
        Point2DEx::GetEx(GetNextPoint(pos), true);
}

void NetworkMLine::UpgradeLines()
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        MLine* pLine = GetNextLine(pos);
        // A word that isn't zero is taken as a sign that the layers exist, and the walk ends
        // there. The lines' words must therefore hold no marks or copy addresses when this runs.
        if (pLine->GetData() != 0)
            break;
        auto* pLayer = new MLineEx;
        pLayer->m_pLine = pLine;
        pLine->SetData(reinterpret_cast<uintptr_t>(pLayer));
    }
}

void NetworkMLine::InitConnectors()
{
    if (m_bLayersReady)
        return;
    UpgradeConnectors();
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        Point2DEx* pLayer = Point2DEx::GetEx(GetNextPoint(pos), false);
        if (!pLayer)
            return;
        pLayer->Init();
    }
    // From here on InitEx, InitConnectors and UpgradeConnectors return at once, until DeleteLayers
    // or ClearAllEx lowers the flag.
    m_bLayersReady = true;
}

// Rebuilds the node layers from the lines: old contents are reset, each line is entered at both
// ends, and only then are the layers initialised, since that step needs complete line lists.
void NetworkMLine::InitEx()
{
    if (m_bLayersReady)
        return;
    ResetExPoints();
    for (POSITION pos = GetHeadPosition(); pos;)
        AddToEnds(GetNextLine(pos));
    InitConnectors();
}

// Positions come last because they are stored in the layers that the two steps before provide.
void NetworkMLine::InitEx2(bool bLines, bool bPoints)
{
    InitEx();
    UpgradeLines();
    UpdatePositions(bLines, bPoints);
}

void NetworkMLine::ResetExPoints()
{
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        if (Point2DEx* pLayer = Point2DEx::GetEx(GetNextPoint(pos), false))
            pLayer->Reset();
    }
}

void NetworkMLine::UpdatePositions()
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        // GetNextLine moves pos on, so the line's own position is saved first. A position in a
        // linked list stays good while other elements come and go, until its own element is
        // removed.
        const POSITION at = pos;
        if (MLineEx* pLayer = MLineEx::FindEx(GetNextLine(pos)))
            pLayer->m_pos = at;
    }
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        if (Point2DEx* pLayer = Point2DEx::GetEx(GetNextPoint(pos), false))
            pLayer->m_posInNetwork = at;
    }
}

void NetworkMLine::UpdatePositions(bool bLines, bool bPoints)
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION at = pos;
        MLineEx* pLayer = MLineEx::FindEx(GetNextLine(pos));
        // The first line without a layer ends the whole update, so the points get no positions
        // either. The lines are walked even if bLines is false.
        if (!pLayer)
            return;
        if (bLines)
            pLayer->m_pos = at;
    }
    if (!bPoints)
        return;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        if (Point2DEx* pLayer = Point2DEx::GetEx(GetNextPoint(pos), false))
            pLayer->m_posInNetwork = at;
    }
}

// --- Data-word stacks ---

std::unique_ptr<uintptr_t[]> NetworkMLine::PushLineData(bool bClear)
{
    // The words are stored by place in the list, not by line, so PopLineData needs the same lines
    // in the same order as at the push. The extra element means that an empty network gets an
    // array too.
    auto pWords = std::make_unique<uintptr_t[]>(static_cast<size_t>(GetCount()) + 1);
    size_t i = 0;
    for (POSITION pos = GetHeadPosition(); pos;) {
        MLine* pLine = GetNextLine(pos);
        pWords[i++] = pLine->GetData();
        if (bClear)
            pLine->SetData(0);
    }
    return pWords;
}

// Takes the array over and frees it on return; a null array leaves the words as they are.
void NetworkMLine::PopLineData(std::unique_ptr<uintptr_t[]> pWords)
{
    if (!pWords)
        return;
    size_t i = 0;
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNextLine(pos)->SetData(pWords[i++]);
}

std::unique_ptr<uintptr_t[]> NetworkMLine::PushConnectorData()
{
    // Points come first and break points follow in one array. PopConnectorData reads it back in
    // that order, so neither list may change in between.
    auto pWords = std::make_unique<uintptr_t[]>(static_cast<size_t>(m_points.GetCount() + m_breakPoints.GetCount()) + 1);
    size_t i = 0;
    for (POSITION pos = m_points.GetHeadPosition(); pos;)
        pWords[i++] = GetNextPoint(pos)->GetData();
    for (POSITION pos = m_breakPoints.GetHeadPosition(); pos;)
        pWords[i++] = static_cast<Point2D*>(m_breakPoints.GetNext(pos))->GetData();
    return pWords;
}

void NetworkMLine::PopConnectorData(std::unique_ptr<uintptr_t[]> pWords)
{
    if (!pWords)
        return;
    size_t i = 0;
    for (POSITION pos = m_points.GetHeadPosition(); pos;)
        GetNextPoint(pos)->SetData(pWords[i++]);
    for (POSITION pos = m_breakPoints.GetHeadPosition(); pos;)
        static_cast<Point2D*>(m_breakPoints.GetNext(pos))->SetData(pWords[i++]);
}

// --- Queries ---

Point2D* NetworkMLine::FindPointGeom(double x, double y) const { return m_pointIndex.Find(m_points, x, y); }

// Axis 0 tests x and any other value tests y. The result is the first match in list order, as a
// position in m_points, or null.
POSITION NetworkMLine::FindConnectorIn(unsigned char nAxis, const RangeR1& range) const
{
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        const Point2D* pPoint = GetNextPoint(pos);
        if (range.In(nAxis == 0 ? pPoint->m_x : pPoint->m_y))
            return at;
    }
    return nullptr;
}

POSITION NetworkMLine::FindLineAbove(const Point2D* pPoint, bool bBelow, bool bAlongX) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION at = pos;
        // Only a definite yes counts; a line for which the test gives any other answer is passed
        // over.
        if (GetNextLine(pos)->IsPointBelow(pPoint, bBelow, bAlongX) == eTriTrue)
            return at;
    }
    return nullptr;
}

// Appends to out the candidates for which FindLineAbove finds no line, and tells whether there
// were any. The candidates stay in their list, and what out held before is kept.
bool NetworkMLine::SelectPointsBelow(QVPtrList<Point2D>& candidates, QVPtrList<Point2D>& out, bool bFlag,
                                     bool bAlongX) const
{
    bool bAny = false;
    for (POSITION pos = candidates.GetHeadPosition(); pos;) {
        Point2D* pPoint = candidates.GetNext(pos);
        if (FindLineAbove(pPoint, !bFlag, bAlongX))
            continue;
        out.AddTail(pPoint);
        bAny = true;
    }
    return bAny;
}

// Measures the points alone, so an arc that bulges beyond its ends can reach outside these bounds.
void NetworkMLine::GetBounds(RangeR12D& bounds) const
{
    bounds.SetEmpty();
    for (POSITION pos = m_points.GetHeadPosition(); pos;)
        bounds.Include(GetNextPoint(pos));
}

double NetworkMLine::GetSize() const
{
    RangeR12D bounds;
    GetBounds(bounds);
    return bounds.GetMaxDimension();
}

// Widens the range it is given without emptying it, so the caller sets the starting state. Points
// without a layer have no elevation here and are skipped.
void NetworkMLine::GetZRange(RangeR1& range) const
{
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        if (const Point2DEx* pLayer = Point2DEx::GetEx(GetNextPoint(pos), false))
            range.Include(pLayer->m_fElevation);
    }
}

double NetworkMLine::GetDist(const Point2D& pt, bool bToPoints, Point2D* pNearest) const
{
    // Serves as the upper limit for the comparisons and is returned if there is nothing to
    // measure; pNearest is then untouched. As the comparison is strict, the first of several
    // equally near elements wins.
    double dBest = zUndefined;
    if (bToPoints) {
        for (POSITION pos = m_points.GetHeadPosition(); pos;) {
            const Point2D* pPoint = GetNextPoint(pos);
            const double d = pt.Dist(pPoint);
            if (d < dBest) {
                dBest = d;
                if (pNearest)
                    pNearest->Set(pPoint->m_x, pPoint->m_y);
            }
        }
        return dBest;
    }
    for (POSITION pos = GetHeadPosition(); pos;) {
        Point2D nearest;
        // To the segment itself, not its carrier line; an arc measures to itself.
        const MLine* pLine = GetNextLine(pos);
        // From (5,0) to the segment (0,0)-(2,0) the distance is 3, while the carrier line passes
        // through the point and would give 0.
        const double d = dynamic_cast<const MArc*>(pLine) ? pLine->Dist(pt, &nearest) : pLine->DistSegm(pt, &nearest);
        if (d < dBest) {
            dBest = d;
            if (pNearest)
                pNearest->Set(nearest.m_x, nearest.m_y);
        }
    }
    return dBest;
}

// A single line of zero length makes the network invalid; a network without lines passes.
bool NetworkMLine::IsValid() const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        MLine* pLine = GetNextLine(pos);
        if (!pLine->IsValid() || pLine->IsZeroLength())
            return false;
    }
    return true;
}

bool NetworkMLine::IsValidEx() const
{
    if (!IsValid())
        return false;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        if (const Point2DEx* pLayer = Point2DEx::GetEx(GetNextPoint(pos), false); pLayer && !pLayer->IsValid())
            return false;
    }
    return true;
}

bool NetworkMLine::IsModified(DWORD t) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        if (GetNextLine(pos)->IsModified(t))
            return true;
    }
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        if (GetNextPoint(pos)->IsModified(t))
            return true;
    }
    return false;
}

// --- Attributes and the grid ---

void NetworkMLine::SetBool(int nWhich, Elemt::EBool eKind, bool bValue)
{
    // Which = 0 stands for the points, the one kind this call sets; other values do nothing.
    if (nWhich != 0)
        return;
    for (POSITION pos = m_points.GetHeadPosition(); pos;)
        GetNextPoint(pos)->SetBool(eKind, bValue);
}

// 0 stamps the points, 1 the lines, and 2 or more both.
void NetworkMLine::SetModifiedNow(int nWhich)
{
    if (nWhich == 0 || nWhich >= 2) {
        for (POSITION pos = m_points.GetHeadPosition(); pos;)
            GetNextPoint(pos)->SetModifiedNow();
    }
    if (nWhich >= 1) {
        for (POSITION pos = GetHeadPosition(); pos;)
            GetNextLine(pos)->SetModifiedNow();
    }
}

// Planning just reads the network, while building replaces the grid. The argument has no
// influence.
void NetworkMLine::UpdateGrid(bool) { BuildGrid(PlanGrid()); }

NetworkMLine::GridPlan NetworkMLine::PlanGrid() const
{
    GridPlan plan;
    // The range and count are worked out even if the present grid can stay; the flag alone decides
    // whether BuildGrid acts.
    plan.bBuild = !(m_pGrid && m_bGridValid);
    plan.range.SetEmpty();
    for (POSITION pos = m_points.GetHeadPosition(); pos;)
        plan.range.Include(GetNextPoint(pos));
    if (!plan.range.IsEmpty()) {
        // Far from the origin the margin would vanish in the rounding of the coordinates, and a box of points on
        // one spot would keep no side: the margin is never finer than a crossing's rounding there, and the
        // smallest side keeps its proportion to the margin.
        const double dMagnitude = std::max({std::fabs(plan.range[0].GetMin()), std::fabs(plan.range[0].GetMax()),
                                            std::fabs(plan.range[1].GetMin()), std::fabs(plan.range[1].GetMax())});
        const double dMargin = std::max(kGridMargin, MLine::GetCrossingTolerance(dMagnitude));
        // If the margin equals kGridMargin the factor is 1 and the smallest side is
        // kGridMinLength; a margin ten times as wide asks for a side ten times as long. The side
        // is secured before the margin is added around it.
        plan.range.MakeValid(kGridMinLength * (dMargin / kGridMargin));
        plan.range.Expand(dMargin);
    }
    plan.nCount = GetPointCount();
    return plan;
}

void NetworkMLine::BuildGrid(const GridPlan& plan)
{
    if (!plan.bBuild)
        return;
    m_pGrid = std::make_unique<GridElem>();
    m_bGridValid = true;
    // Without points there is no range to divide, so the grid stays bare but counts as valid.
    if (plan.range.IsEmpty())
        return;
    m_pGrid->SetRange(0, plan.range[0].GetMin(), plan.range[0].GetMax());
    m_pGrid->SetRange(1, plan.range[1].GetMin(), plan.range[1].GetMax());
    // The dimensions depend on the range set above and on the number of points, and the points can
    // be entered only after Init has set up the grid.
    m_pGrid->CalcuateDimensions(plan.nCount);
    m_pGrid->Init();
    m_pGrid->AddPoints(m_points.AsPtrList());
}

// Created on first use and kept until ClearAll, after which a reference obtained earlier must not
// be used.
WeldGrid& NetworkMLine::GetWeldGrid()
{
    if (!m_pWeldGrid)
        m_pWeldGrid = std::make_unique<WeldGrid>();
    return *m_pWeldGrid;
}

// --- Near points ---

void NetworkMLine::CompileNearPoints(double dTol, BiNearSet<Point2D>& set) const
{
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        Point2D* pPoint = GetNextPoint(pos);
        // pos already stands behind pPoint, so each point is compared with later ones alone and no
        // pair is reported twice: four points take six comparisons.
        CompileNearPoints(dTol, pPoint, pos, set);
    }
}

void NetworkMLine::CompileNearPoints(double dTol, Point2D* pPoint, POSITION start, BiNearSet<Point2D>& set) const
{
    if (!pPoint)
        return;
    for (POSITION pos = start; pos;) {
        Point2D* pOther = GetNextPoint(pos);
        // A caller may start at the head of the list, where the walk meets the point itself; it is
        // told apart by address, so another point on the same spot still forms a pair at distance
        // 0.
        if (pOther == pPoint)
            continue;
        const double d = pPoint->Dist(pOther);
        // A distance of exactly dTol still counts as near.
        if (d <= dTol)
            set.AddPair(pOther, pPoint, d);
    }
}

}  // namespace ZQ
