/*
 * Changes the network in place: merging near points, flattening folded corners, dropping
 * zero-length lines and dead ends, closing up a range along an axis and clipping lines against a
 * polygon. The node layers (Point2DEx) tell which lines meet at a point, so a line that leaves the
 * line list must leave the layers of both its ends too. Layers are mostly looked up without being
 * made, so they have to be ready before the node-based edits run. Loops step to the next position
 * before they touch the current element, because the edit may take its list node away.
 */
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/primitives/BorrowedDataWords.h"
#include "geometry2d/primitives/MLineEx.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/strips/MLineStrip.h"
#include "geometry2d/strips/WQPolygon.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/SetR1.h"

namespace ZQ {

namespace {

// The line leaves the node layers of both its ends, whatever its line layer records.
void DetachBothEnds(MLine* pLine)
{
    for (Point2D* pEnd : {pLine->GetP(), pLine->GetQ()}) {
        if (Point2DEx* pLayer = Point2DEx::GetEx(pEnd, false))
            pLayer->RemoveLine(pLine);
    }
}

}  // namespace

// The first point survives and keeps its coordinates; the second gives up its lines. Nothing is
// changed when the pair is refused.
bool NetworkMLine::MergeNodes(Point2D* pKeep, Point2D* pGone)
{
    Point2DEx* pKeepEx = Point2DEx::GetEx(pKeep, false);
    Point2DEx* pGoneEx = Point2DEx::GetEx(pGone, false);
    if (!pKeepEx || !pGoneEx || pKeep == pGone)
        return false;
    // A node merged away has lost its position (or its place): a later pair naming it is skipped.
    const bool bPositions = pKeepEx->m_posInNetwork && pGoneEx->m_posInNetwork;
    // Two nodes without list positions can still be merged when both have a place; the flag then
    // tells RemovePoint which of the two cases it is dealing with.
    if (!bPositions && !(pKeepEx->m_pPlace && pGoneEx->m_pPlace))
        return false;
    // Lines between the two nodes collapse with the weld: they leave the network instead of ending at the
    // merged-away point.
    std::vector<MLine*> joining;
    // The joining lines have to be found before Merge, while the far end of each is still the
    // point that goes. Line pointers are kept rather than indices, because the indices shift as
    // lines leave the layer.
    for (int i = 0; i < pKeepEx->GetCount(); ++i) {
        if (pKeepEx->GetProximityPoint(i) == pGone)
            joining.push_back(pKeepEx->GetLine(i));
    }
    pKeepEx->Merge(pGoneEx);
    for (MLine* pLine : joining) {
        pKeepEx->RemoveLine(pLine);
        pGoneEx->RemoveLine(pLine);
        RemoveLine(pLine, false, false, false);
        RetireLine(pLine);
    }
    // Clearing the place makes the place test above fail for this node from now on, so it cannot
    // be merged a second time.
    pGoneEx->Reset();
    pGoneEx->m_pPlace = nullptr;
    RemovePoint(pGone, bPositions);
    RetirePoint(pGone);
    if (m_pMergeLog)
        m_pMergeLog->emplace_back(pKeep, pGone);
    return true;
}

// All pairs are collected before the first merge, so merged nodes are not searched again. If the
// set holds (A, B) and then (B, C), B is gone after the first pair and the second is refused,
// which leaves C where it is.
void NetworkMLine::MergeNearPointsGeom(double dTol)
{
    BiNearSet<Point2D> set;
    CompileNearPoints(dTol, set);
    for (POSITION pos = set.GetHeadPosition(); pos;) {
        const QVPair<Point2D>* pPair = set.GetNext(pos);
        MergeNodes(pPair->m_pFirst, pPair->m_pSecond);
    }
}

// Unfolds a node where two neighbouring lines run in nearly the same direction. With the node at
// (0,0) and lines to (10,0) and (4,0), the longer line is moved to start at (4,0), so the path
// becomes 0 to 4 and 4 to 10 without overlap. Returns whether anything changed.
bool NetworkMLine::RemoveFoldedCorner(Point2DEx* pNode, double dTol)
{
    if (!pNode)
        return false;
    bool bChanged = false;
    // Every round takes one line out of the node or stops, so the node's line count bounds the rounds.
    for (int nRound = pNode->GetCount() + 1; nRound > 0; --nRound) {
        int i = 0;
        const double m = pNode->GetMinAngle(&i);
        if (m > kFoldAngle)
            break;
        const int j = pNode->GetNextLine(i);
        MLine* pL1 = pNode->GetLine(i);
        MLine* pL2 = pNode->GetLine(j);
        Point2D* pA1 = pNode->GetProximityPoint(i);
        Point2D* pA2 = pNode->GetProximityPoint(j);
        if (pA1 == pA2) {
            // L2 doubles L1.
            DetachBothEnds(pL2);
            RemoveLine(pL2, false, false, false);
            RetireLine(pL2);
            bChanged = true;
            continue;
        }
        // The longer line is the one re-hung, onto the far end of the shorter. At equal lengths
        // the second line moves.
        const bool bMoveFirst = pL1->GetLength() > pL2->GetLength();
        MLine* pMove = bMoveFirst ? pL1 : pL2;
        Point2D* pTarget = bMoveFirst ? pA2 : pA1;
        // The new end must lie within the tolerance of the line being moved, or the move would
        // visibly displace it; the node is then left alone.
        if (pMove->GetDistPoint(*pTarget) > dTol)
            break;
        Point2DEx* pTargetEx = Point2DEx::GetEx(pTarget, false);
        if (!pTargetEx)
            return false;
        // The line leaves this node while it still ends here, then gets its new end, and only then
        // joins the target's layer. Both nodes are put back in angular order, since the next
        // round's GetMinAngle and GetNextLine depend on it.
        pNode->RemoveLine(pMove);
        pMove->ReplaceEnd(pNode->m_pPoint, pTarget);
        pTargetEx->AddLine(pMove);
        pNode->m_bOrdered = false;
        pNode->Init();
        pTargetEx->m_bOrdered = false;
        pTargetEx->Init();
        bChanged = true;
    }
    return bChanged;
}

// One pass over all nodes. A point without a layer ends the pass with false, which also ends the
// loop in RemoveFoldedCorners.
bool NetworkMLine::RemoveFoldedCornersCore(double dTol)
{
    bool bChanged = false;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        Point2DEx* pLayer = Point2DEx::GetEx(GetNextPoint(pos), false);
        if (!pLayer)
            return false;
        // The call stands on the right of |= so that it runs for every node; a short-circuiting ||
        // would skip the rest after the first change.
        bChanged |= RemoveFoldedCorner(pLayer, dTol);
    }
    return bChanged;
}

// Passes repeat because moving a line to another node can create a new fold there, possibly at a
// point the current pass has already left behind.
void NetworkMLine::RemoveFoldedCorners(double dTol)
{
    // Every change takes a line out or shortens the network's total line length, so the passes end; the bound
    // only guards against a rounding cycle.
    for (int nPass = GetLineCount() + 2; nPass > 0 && RemoveFoldedCornersCore(dTol); --nPass) {
    }
}

// Lines found here are deleted, not retired, so a caller must not use a pointer to one of them
// afterwards. The search starts over after each removal because the indices shift.
void NetworkMLine::RemoveZeroLines(Point2DEx* pNode)
{
    if (!pNode)
        return;
    for (int i = pNode->FindZeroLine(); i >= 0; i = pNode->FindZeroLine()) {
        MLine* pLine = pNode->GetLine(i);
        pNode->RemoveLine(i);
        // The other end's layer must not keep the line that is deleted here.
        DetachBothEnds(pLine);
        RemoveLine(pLine, false, false, false);
        MLineEx::DeleteEx(pLine);
    }
}

void NetworkMLine::RemoveZeroLines(bool)
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION at = pos;
        MLine* pLine = GetNextLine(pos);
        if (!pLine->IsZeroLength())
            continue;
        DetachBothEnds(pLine);
        CPtrList::RemoveAt(at);
        // The list node is gone while the retired line and its layer live on, so the recorded
        // position must not be used again.
        if (MLineEx* pLayer = MLineEx::FindEx(pLine))
            pLayer->m_pos = nullptr;
        RetireLine(pLine);
    }
}

void NetworkMLine::OnLineModified(POSITION pos)
{
    if (!pos)
        return;
    MLine* pLine = GetLineAt(pos);
    // The layer of Q is fetched first, because the pass over P's node may delete this very line
    // when it has zero length.
    Point2DEx* pQEx = Point2DEx::GetEx(pLine->GetQ(), false);
    RemoveZeroLines(Point2DEx::GetEx(pLine->GetP(), false));
    RemoveZeroLines(pQEx);
}

// Takes out points with one line or none, together with that line. For a tail A-B-C hanging on a
// loop at C, A goes first, which leaves B with one line, so B goes next; C keeps its two loop
// lines and stays. Passes repeat until one removes nothing, since a point earlier in the list may
// have become a dead end meanwhile.
void NetworkMLine::RemoveDeadEnds()
{
    bool bAny = false;
    for (bool bRemoved = true; bRemoved;) {
        bRemoved = false;
        for (POSITION pos = m_points.GetHeadPosition(); pos;) {
            Point2D* pPoint = GetNextPoint(pos);
            Point2DEx* pLayer = Point2DEx::GetEx(pPoint, false);
            if (!pLayer || pLayer->GetCount() > 1)
                continue;
            // The lines are copied out before RemoveProxy takes them from the network, as they
            // still have to be retired afterwards.
            std::vector<MLine*> lines;
            for (int i = 0; i < pLayer->GetCount(); ++i)
                lines.push_back(pLayer->GetLine(i));
            RemoveProxy(pPoint);
            // A point the network could not take out would come round again in every pass.
            if (pLayer->m_posInNetwork)
                continue;
            for (MLine* pLine : lines)
                RetireLine(pLine);
            RetirePoint(pPoint);
            bRemoved = bAny = true;
        }
    }
    if (bAny)
        UpdateStateEx();
}

// Rebuilds the point list from the ends of the remaining lines and disposes of the points no line
// needs. Zero-length lines go first so that they do not keep their ends in use, and the list is
// emptied because UpdateState fills it only when there are no points.
void NetworkMLine::UpdateStateEx()
{
    RemoveZeroLines(false);
    CPtrList old;
    for (POSITION pos = m_points.GetHeadPosition(); pos;)
        old.AddTail(m_points.GetNext(pos));
    m_points.RemoveAll();
    InvalidateGrid();
    UpdateState();
    if (m_points.IsEmpty()) {
        for (POSITION pos = old.GetHeadPosition(); pos;)
            RetirePoint(static_cast<Point2D*>(old.GetNext(pos)));
        return;
    }
    // The points a line still uses: those of the rebuilt list.
    std::unordered_set<const Point2D*> used;
    for (POSITION pos = m_points.GetHeadPosition(); pos;)
        used.insert(GetNextPoint(pos));
    // A line the network took out still ends at its points, and ClearAll frees them with it: such a point is
    // handed over with it instead of freed now.
    std::unordered_set<const Point2D*> retiredEnds;
    for (const MLine* pLine : m_retiredLines) {
        retiredEnds.insert(pLine->GetP());
        retiredEnds.insert(pLine->GetQ());
    }
    for (POSITION pos = old.GetHeadPosition(); pos;) {
        auto* pPoint = static_cast<Point2D*>(old.GetNext(pos));
        // A point already retired is freed when the network is cleared; deleting it here as well
        // would free it twice.
        if (used.count(pPoint) || IsRetired(pPoint))
            continue;
        pPoint->ClearExLayer();
        if (retiredEnds.count(pPoint))
            RetirePoint(pPoint);
        else
            delete pPoint;
    }
    // The rebuilt list has new nodes: the positions the layers recorded are stale, whatever the lines hold.
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        if (Point2DEx* pLayer = Point2DEx::GetEx(GetNextPoint(pos), false))
            pLayer->m_posInNetwork = at;
    }
}

// Joins neighbouring lines of the strip where one can be extended over the next. The previous line
// is kept after a success, so segments 0-1, 1-2 and 2-3 grow into 0-2 and then 0-3. The strip's
// own list is not changed here, and its pointers to absorbed lines stay valid because those lines
// are retired, not deleted.
void NetworkMLine::ExtendLines(MLineStrip* pStrip)
{
    if (!pStrip || pStrip->GetCount() < 2)
        return;
    // Starting a closed strip with its tail lets the joint between last and first line be tried
    // too.
    MLine* pPrev = pStrip->IsClosed() ? pStrip->GetTail() : nullptr;
    for (POSITION pos = pStrip->GetHeadPosition(); pos;) {
        MLine* pElem = pStrip->GetNext(pos);
        // When the tail of a closed strip has absorbed everything before it, the walk reaches the
        // tail itself; a line is not extended over itself.
        Point2D* pShared = pPrev && pPrev != pElem ? pPrev->Extend(*pElem) : nullptr;
        if (!pShared) {
            pPrev = pElem;
            continue;
        }
        // The previous line now reaches the element's far end: that node holds it in the element's place.
        if (Point2DEx* pFarEx = Point2DEx::GetEx(pPrev->GetQ(), false)) {
            // The longer line takes the absorbed one's slot. If the node already lists it, the old
            // entry is just dropped, so no line appears twice.
            const int k = pFarEx->FindSegment(pElem);
            if (k >= 0 && pFarEx->FindSegment(pPrev) < 0)
                pFarEx->m_lines.SetAt(k, pPrev);
            else if (k >= 0)
                pFarEx->RemoveLine(k);
            pFarEx->m_bOrdered = false;
            pFarEx->Init();
        }
        if (Point2DEx* pSharedEx = Point2DEx::GetEx(pShared, false)) {
            pSharedEx->RemoveLine(pPrev);
            pSharedEx->RemoveLine(pElem);
        }
        RemovePoint(pShared, false);
        RemoveLine(pElem, false, false, false);
        RetirePoint(pShared);
        RetireLine(pElem);
    }
}

// Shortens the drawing along one axis: the range shrinks to the gap. With range 10 to 50 and gap 5
// the shift is 35, so a point at 60 ends at 25. Refused when a network point lies in the range.
bool NetworkMLine::Break(unsigned char nAxis, const RangeR1& range, double dGap)
{
    if (FindConnectorIn(nAxis, range))
        return false;
    // Cutting appends new lines behind the old tail. Remembering that tail keeps the loop from
    // cutting the pieces again.
    const POSITION last = GetTailPosition();
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION at = pos;
        const bool bLast = at == last;
        GetNextLine(pos);
        BreakLine(at, nAxis, range, dGap);
        if (bLast)
            break;
    }
    // Points move only after all cuts, which are computed from the original coordinates. The new
    // break points are not in the point list and already stand at their final places, so this loop
    // does not shift them.
    const double dShift = range.GetMax() - range.GetMin() - dGap;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        Point2D* pPoint = GetNextPoint(pos);
        double& v = nAxis == 0 ? pPoint->m_x : pPoint->m_y;
        if (v > range.GetMax() - kBreakMoveTolerance)
            v -= dShift;
    }
    // The points moved without a stamp.
    m_pointIndex.Invalidate();
    InvalidateGrid();
    return true;
}

void NetworkMLine::BreakLine(POSITION pos, unsigned char nAxis, const RangeR1& range, double dGap)
{
    if (!pos)
        return;
    MLine* pLine = GetLineAt(pos);
    RangeR1 proj;
    pLine->GetProjection(nAxis, proj);
    if (!proj.IsIntersection(range, false))
        return;
    if (range.IsIn(proj)) {
        DetachBothEnds(pLine);
        CPtrList::RemoveAt(pos);
        if (MLineEx* pLayer = MLineEx::FindEx(pLine))
            pLayer->m_pos = nullptr;
        RetireLine(pLine);
        return;
    }
    const bool bLowerInside = range.In(proj.GetMin());
    const double d = nAxis == 0 ? pLine->GetQ()->m_x - pLine->GetP()->m_x : pLine->GetQ()->m_y - pLine->GetP()->m_y;
    // Picks the end the new piece keeps. A line from x = 0 to 100 across the range 10 to 50 gives
    // k = 1, so Q stays with the new piece; drawn from 100 to 0 it gives k = 0 and P does. Both
    // pieces keep the line's direction.
    const int k = (d > 0 && !bLowerInside) || (d <= 0 && bLowerInside) ? 1 : 0;

    auto* pA = new Point2D;
    auto* pB = new Point2D;
    m_breakPoints.AddTail(pA);
    m_breakPoints.AddTail(pB);
    // Both crossings are read from the uncut line. For (0,0) to (100,100), range 10 to 50 and gap
    // 5, the points become (10,10) and (15,50): the second keeps its height but already stands at
    // the shifted place.
    const double a = pLine->GetVal(range.GetMin(), nAxis);
    const double b = pLine->GetVal(range.GetMax(), nAxis);
    if (nAxis == 0) {
        pA->Set(range.GetMin(), a);
        pB->Set(range.GetMin() + dGap, b);
    } else {
        pA->Set(a, range.GetMin());
        pB->Set(b, range.GetMin() + dGap);
    }
    Point2D* pKept = pLine->GetEnd2(k);
    MLine* pNew = k == 1 ? AddLine(pB, pKept) : AddLine(pKept, pB);
    Point2DEx* pKeptEx = Point2DEx::GetEx(pKept, true);
    const int at = pKeptEx->FindSegment(pLine);
    if (at >= 0)
        pKeptEx->m_lines.SetAt(at, pNew);
    else
        pKeptEx->AddLine(pNew);
    // The old line is shortened last, because the steps above still need its original ends.
    if (k == 1)
        pLine->SetQ(pA);
    else
        pLine->SetP(pA);
}

// Cuts away what the polygon covers. The polygon's own edge pieces are passed over, and the z
// ranges are compared first so that only lines on the relevant side are cut. Pieces appended
// during the walk lie behind the remembered tail and are not clipped again by this polygon.
bool NetworkMLine::ClipHidden(WQPolygon* pPolygon)
{
    if (!pPolygon)
        return false;
    RangeR1 zPolygon;
    pPolygon->GetZRange(zPolygon);
    bool bChanged = false;
    const POSITION last = GetTailPosition();
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION at = pos;
        const bool bLast = at == last;
        MLine* pLine = GetNextLine(pos);
        if (!pPolygon->IsEdgePiece(pLine)) {
            RangeR1 zLine;
            pLine->GetZRange(zLine);
            if (zPolygon.IsAfterClosed(zLine) == 1)
                bChanged |= ClipLine(at, pPolygon);
        }
        if (bLast)
            break;
    }
    return bChanged;
}

bool NetworkMLine::ClipLine(POSITION pos, WQPolygon* pPolygon)
{
    if (!pos || !pPolygon)
        return false;
    MLine* pLine = GetLineAt(pos);
    SetR1 outside;
    // With no part left outside the polygon the whole line goes, and it is deleted rather than
    // retired.
    if (!pPolygon->GetSegmentIntersExternal(*pLine, outside, false)) {
        DetachBothEnds(pLine);
        CPtrList::RemoveAt(pos);
        MLineEx::DeleteEx(pLine);
        return true;
    }
    if (pLine->IsZeroLength())
        return false;
    outside.Unite(SetR1());
    MLineEx* pLayer = MLineEx::FindEx(pLine);
    std::unique_ptr<MLineEx> pOwnLayer;
    // After the layer: the line's word goes back before the layer it names is freed.
    BorrowedDataWords word;
    if (!pLayer) {
        // A line without its layer is cut all the same; the pieces get layers of their own.
        pOwnLayer = std::make_unique<MLineEx>();
        pOwnLayer->m_pLine = pLine;
        pLayer = pOwnLayer.get();
        word.Borrow(pLine);
        pLine->SetData(reinterpret_cast<uintptr_t>(pLayer));
    }
    CPtrList pieces;
    bool bRemove = false;
    const bool bCut = pLayer->Divide(outside, pieces, &bRemove);
    word.GiveBack();
    pOwnLayer.reset();
    // The pieces join the network before the original is dropped; the original goes only when
    // Divide both cut it and asked for its removal.
    AddTail(&pieces);
    if (bCut && bRemove) {
        DetachBothEnds(pLine);
        CPtrList::RemoveAt(pos);
        MLineEx::DeleteEx(pLine);
        return true;
    }
    return bCut || !pieces.IsEmpty();
}

}  // namespace ZQ
