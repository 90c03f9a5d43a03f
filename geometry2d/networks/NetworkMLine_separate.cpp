/*
 * Takes the network apart by walking from node to node through the point layers: into its outer
 * edge, into strips and curves, and into polygons that lie on a circle. The strips only refer to
 * the network's lines, so each must be emptied before it is destroyed. The strip and curve walks
 * mark lines in their data words or points in m_cMark so that nothing is taken twice, and the old
 * values are put back afterwards. SeparateStrips and SeparateCurves prepare the layers themselves;
 * the other walks expect them to be ready.
 */
#include "generation/Generation.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "geometry2d/networks/Network2DAlgor.h"
#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/primitives/BorrowedDataWords.h"
#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/MLineEx.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

namespace {

// The point mark of a point that curve separation has visited, and of one it has not.
constexpr char kMarkClear = 0;
constexpr char kMarkSeen = 1;

}  // namespace

void NetworkMLine::DeleteStrip(MLineStrip* pStrip)
{
    if (!pStrip)
        return;
    // Emptying comes first so that destroying the strip cannot reach the network's lines.
    pStrip->RemoveAll();
    delete pStrip;
}

// With bInsideOnly just the lines located inside go. Without it, lines on or undetermined against
// the boundary go as well, so the boundary's own lines are marked to survive.
void NetworkMLine::RemoveInternalLines(MLineStrip& boundary, bool bInsideOnly)
{
    // An open boundary encloses nothing: every line would locate as undetermined and go.
    if (!boundary.IsClosed())
        return;
    BorrowedDataWords words;
    if (!bInsideOnly) {
        words.Reserve(static_cast<size_t>(boundary.GetCount()));
        for (POSITION pos = boundary.GetHeadPosition(); pos;)
            words.Borrow(boundary.GetNext(pos));
        boundary.SetDataAll(kMarkBoundary);
    }
    // The lines are gathered here and retired only after the walk, when the boundary's data words
    // hold their own values again.
    std::vector<MLine*> removed;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION at = pos;
        MLine* pLine = GetNextLine(pos);
        if (!bInsideOnly && pLine->GetData() == kMarkBoundary)
            continue;
        const MLineStrip::ELocnStrip e = boundary.GetLineLocation(*pLine, nullptr);
        // The comparison relies on the order of the location values: everything ranked before
        // eLocnStripOutside is removed.
        const bool bRemove = bInsideOnly ? e == MLineStrip::eLocnStripInside : e < MLineStrip::eLocnStripOutside;
        if (!bRemove)
            continue;
        // Looking up the layer works although words are borrowed, because only the boundary's
        // words hold marks and those lines were skipped above.
        if (MLineEx* pLayer = MLineEx::FindEx(pLine)) {
            // The position is refreshed from the walk so that RemoveLine works with the current
            // list node.
            pLayer->m_pos = at;
            RemoveLine(pLine, false, true, false);
        } else {
            // Without a line layer there is no recorded position, so the line is taken from its
            // end nodes and from the list by hand.
            for (Point2D* pEnd : {pLine->GetP(), pLine->GetQ()}) {
                if (Point2DEx* pEndEx = Point2DEx::GetEx(pEnd, false))
                    pEndEx->RemoveLine(pLine);
            }
            CPtrList::RemoveAt(at);
        }
        removed.push_back(pLine);
    }
    words.GiveBack();
    for (MLine* pLine : removed)
        RetireLine(pLine);
}

// Keeps the outer edge and drops what it encloses. When the walk round the edge does not close,
// nothing is removed. The local strip is emptied before it goes out of scope, since its lines
// belong to the network.
void NetworkMLine::RemoveInternalLines()
{
    MLineStrip edge;
    const bool bClosed = GetExternalEdge(edge);
    edge.UpdateState(true);
    if (bClosed)
        RemoveInternalLines(edge, false);
    edge.RemoveAll();
}

// Starts at the leftmost point, which is certain to be on the outside, and takes the next line in
// angular order at each node. On the square (0,0), (1,0), (1,1), (0,1) starting at (0,0), the
// first line after straight down leads to (1,0), and the walk returns by way of (1,1) and (0,1).
// On failure the strip may hold the part walked so far.
bool NetworkMLine::GetExternalEdge(MLineStrip& strip)
{
    Point2D* pStart = nullptr;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        Point2D* pPoint = GetNextPoint(pos);
        if (!pStart || pPoint->m_x < pStart->m_x)
            pStart = pPoint;
    }
    if (!pStart)
        return false;
    strip.RemoveAll();
    Point2D* pCurrent = pStart;
    MLine* pArriving = nullptr;
    for (int nStep = 0; nStep < kMaxWalkSteps; ++nStep) {
        Point2DEx* pLayer = Point2DEx::GetEx(pCurrent, false);
        if (!pLayer)
            return false;
        MLine* pLine = nullptr;
        if (nStep == 0) {
            // The start angle lies slightly before straight down, so a line that runs exactly
            // downwards from the start point is still found first.
            const int i = pLayer->FindFirstAfter(kExternalEdgeStartAngle);
            if (i < 0)
                return false;
            pLine = pLayer->GetLine(i);
        } else {
            pLine = pLayer->GetNextLine(pArriving);
        }
        if (!pLine)
            return false;
        // Each line is turned so that it leaves the current point, which makes Q the far end. This
        // changes the direction of the network's own lines.
        if (pLine->GetP() != pCurrent)
            pLine->SwapEnds();
        strip.AddElem(pLine, true);
        Point2D* pFar = pLine->GetQ();
        if (pFar == pStart)
            return true;
        pCurrent = pFar;
        pArriving = pLine;
    }
    // The walk never came back to its start: there is no closed outer edge.
    return false;
}

// Splits all lines into strips that end at branching nodes, dead ends or where they close. The
// layers are brought up before the data words are borrowed, because line layers cannot be reached
// while marks are written.
void NetworkMLine::SeparateStrips(CPtrList& out)
{
    UpgradeConnectors();
    InitEx();
    if (IsEmpty())
        return;
    BorrowedDataWords words;
    words.Reserve(static_cast<size_t>(GetCount()));
    for (POSITION pos = GetHeadPosition(); pos;)
        words.Borrow(GetNextLine(pos), true);
    for (POSITION pos = GetHeadPosition(); pos;) {
        MLine* pLine = GetNextLine(pos);
        // Each word was cleared when it was borrowed, so anything but 0 means that an earlier
        // strip has taken the line.
        if (pLine->GetData() != 0)
            continue;
        MLineStrip* pStrip = SeparateStrip(pLine);
        pStrip->UpdateState(true);
        out.AddTail(static_cast<void*>(pStrip));  // the strip itself, not its lines
    }
}

void NetworkMLine::MarkNonClosedCurvePoints(double a, double b)
{
    CPtrList strips;
    SeparateStrips(strips);
    for (POSITION pos = strips.GetHeadPosition(); pos;) {
        auto* pStrip = static_cast<MLineStrip*>(strips.GetNext(pos));
        pStrip->MarkNonClosedCurvePoints(a, b);
        DeleteStrip(pStrip);
    }
}

// Grows a strip from one line in both directions; the line words must be borrowed and cleared
// beforehand. In the chain A-B-C-D started from the line B to C, the first call goes on past C and
// takes C-D, the second goes past B and takes A-B. A strip that closes in the first call needs no
// second one.
MLineStrip* NetworkMLine::SeparateStrip(MLine* pLine)
{
    pLine->SetData(kMarkTaken);
    auto* pStrip = new MLineStrip;
    pStrip->AddLine(pLine);
    if (!CollectStrip(pLine->GetP(), pLine, pStrip))
        CollectStrip(pLine->GetQ(), pLine, pStrip);
    return pStrip;
}

// Walks away from pStart, beginning at the other end of the line, and returns true when it arrives
// at pStart again. False means the strip ended open, at least in this direction.
bool NetworkMLine::CollectStrip(Point2D* pStart, MLine* pLine, MLineStrip* pStrip)
{
    Point2D* pCurrent = pLine->GetOtherEnd(pStart);
    for (int nStep = 0; pCurrent && nStep < kMaxWalkSteps; ++nStep) {
        if (pCurrent == pStart)
            return true;
        const Point2DEx* pLayer = Point2DEx::GetEx(pCurrent, false);
        // A node with one line is a dead end and one with three or more is a branching; the strip
        // stops at both.
        if (!pLayer || pLayer->GetCount() != 2)
            return false;
        MLine* pNext = pLayer->GetAnotherLine(pLine);
        if (!pNext || pNext->GetData() != 0)
            return false;
        pStrip->ExtendStrip(pNext);
        pNext->SetData(kMarkTaken);
        pCurrent = pNext->GetOtherEnd(pCurrent);
        pLine = pNext;
    }
    return false;
}

// Differs from SeparateStrips in that a curve running into a branching yields no strip at all.
// Progress is tracked on the points, so each walk starts from a point that no earlier walk has
// marked.
void NetworkMLine::SeparateCurves(CPtrList& out)
{
    UpgradeConnectors();
    InitEx();
    if (m_points.IsEmpty())
        return;
    std::vector<char> marks;
    // The marks are saved in list order and restored by the same count below, so the point list
    // must not change in between.
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        Point2D* pPoint = GetNextPoint(pos);
        marks.push_back(pPoint->m_cMark);
        pPoint->m_cMark = kMarkClear;
    }
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        Point2D* pPoint = GetNextPoint(pos);
        if (pPoint->m_cMark != kMarkClear)
            continue;
        if (MLineStrip* pStrip = SeparateCurve(pPoint)) {
            pStrip->UpdateState(true);
            out.AddTail(static_cast<void*>(pStrip));  // the strip itself, not its lines
        }
    }
    size_t i = 0;
    for (POSITION pos = m_points.GetHeadPosition(); pos;)
        GetNextPoint(pos)->m_cMark = marks[i++];
}

// Returns the simple curve through the point, open or closed, or null when there is none. From B
// in the open chain A-B-C, one walk reaches an end and the second adds the other side at the
// opposite end of the strip. In the triangle A, B, C the first walk comes back to its start and
// completes the ring.
MLineStrip* NetworkMLine::SeparateCurve(Point2D* pStart)
{
    pStart->m_cMark = kMarkSeen;
    const Point2DEx* pStartEx = Point2DEx::GetEx(pStart, false);
    if (!pStartEx || (pStartEx->GetCount() != 1 && pStartEx->GetCount() != 2))
        return nullptr;
    // The custom deleter empties the strip first, so the early null returns below discard it
    // without touching the network's lines.
    auto pStrip = std::unique_ptr<MLineStrip, void (*)(MLineStrip*)>(new MLineStrip, &NetworkMLine::DeleteStrip);

    // One direction of the walk: 1 the strip is complete, 0 a dead end, -1 no simple curve.
    auto walk = [&](MLine* pLine, bool bAtHead) -> int {
        Point2D* pCurrent = pStart;
        for (int nStep = 0; nStep < kMaxWalkSteps; ++nStep) {
            pStrip->Add(pLine, bAtHead);
            Point2D* pFar = pLine->GetOtherEnd(pCurrent);
            if (!pFar)
                return -1;
            // This test must come before the check of the mark: the start is already marked as
            // seen, and a closed curve would otherwise be rejected on its return.
            if (pFar == pStart)
                return 1;
            const Point2DEx* pFarEx = Point2DEx::GetEx(pFar, false);
            if (!pFarEx)
                return -1;
            if (pFarEx->GetCount() == 1)
                return 0;
            if (pFar->m_cMark != kMarkClear || pFarEx->GetCount() > 2)
                return -1;
            pFar->m_cMark = kMarkSeen;
            pLine = pFarEx->GetAnotherLine(pLine);
            if (!pLine)
                return -1;
            pCurrent = pFar;
        }
        return -1;
    };

    const int nFirst = walk(pStartEx->GetLine(0), true);
    if (nFirst < 0)
        return nullptr;
    // A closed ring is complete, and a start with a single line has no other side to walk.
    if (nFirst == 1 || pStartEx->GetCount() == 1)
        return pStrip.release();
    if (walk(pStartEx->GetLine(1), false) < 0)
        return nullptr;
    return pStrip.release();
}

// Chains the lines in list order onto strips, including those the caller's list already holds.
// Strips are not joined with each other: for the lines A-B, C-D and B-C in that order, the third
// extends the first strip, and C-D stays a strip of its own.
void NetworkMLine::CompileIsolatedStrips(CPtrList* pList)
{
    if (!pList)
        return;
    for (POSITION pos = GetHeadPosition(); pos;) {
        MLine* pLine = GetNextLine(pos);
        // A line joins the open strip that ends where it starts or ends (by P first), at that strip end, so the
        // chain stays linked; a closed strip takes no more lines.
        MLineStrip* pFound = nullptr;
        for (const Point2D* pEnd : {pLine->GetP(), pLine->GetQ()}) {
            for (POSITION s = pList->GetHeadPosition(); s && !pFound;) {
                auto* pStrip = static_cast<MLineStrip*>(pList->GetNext(s));
                if (pStrip->IsEmpty() || pStrip->IsClosed())
                    continue;
                if (pStrip->GetFirstPoint() == pEnd || pStrip->GetLastPoint() == pEnd)
                    pFound = pStrip;
            }
            if (pFound)
                break;
        }
        if (pFound) {
            pFound->ExtendStrip(pLine);
            continue;
        }
        auto* pStrip = new MLineStrip;
        pStrip->AddLine(pLine);
        pStrip->UpdateState(true);
        pList->AddTail(static_cast<void*>(pStrip));
    }
}

// Replaces polygons whose vertices lie on one circle by that circle. Each point with two
// neighbouring lines of equal length, judged at the angle of a regular octagon's corner, proposes
// a circle through itself and the two far ends; a walk then has to get round to the first of them
// along vertices on that circle. The found lines and points leave the network.
void NetworkMLine::DetectCircles(double dTol, Network2DAlgor* pAlgor)
{
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        Point2D* pPoint = GetNextPoint(pos);
        Point2DEx* pLayer = Point2DEx::GetEx(pPoint, false);
        if (!pLayer)
            continue;
        const int i = pLayer->FindEquidistantPair(0, dTol, kCircleVertexAngle);
        if (i < 0)
            continue;
        const int j = pLayer->GetNextLine(i);
        Point2D* pN1 = pLayer->GetProximityPoint(i);
        Point2D* pN0 = pLayer->GetProximityPoint(j);
        if (!pN0 || !pN1)
            continue;
        const Point2D three[3] = {*pN0, *pPoint, *pN1};
        Circle2D circle;
        if (!circle.DefineFromThreePoints(three))
            continue;
        // Two lines and two points are known at the start; the walk adds the vertex at the far end
        // and the rest. For a polygon of eight vertices it adds six points before it meets pN0.
        std::vector<MLine*> lines{pLayer->GetLine(j), pLayer->GetLine(i)};
        std::vector<Point2D*> points{pN0, pPoint};
        Point2D* pPrev = pPoint;
        Point2D* pCurrent = pN1;
        bool bClosed = false;
        // A polygon on the circle has no more vertices than the network has points.
        for (int nStep = 0; nStep <= GetPointCount(); ++nStep) {
            if (pCurrent == pN0) {
                bClosed = true;
                break;
            }
            points.push_back(pCurrent);
            const Point2DEx* pCurrentEx = Point2DEx::GetEx(pCurrent, false);
            if (!pCurrentEx)
                break;
            const int c = pCurrentEx->FindProxyPoint(pPrev);
            // The neighbour it came from is passed along so that the walk goes forward instead of
            // turning back.
            const int c2 = pCurrentEx->FindIncidentPoint(circle, c, dTol);
            if (c2 < 0)
                break;
            lines.push_back(pCurrentEx->GetLine(c2));
            pPrev = pCurrent;
            pCurrent = pCurrentEx->GetProximityPoint(c2);
            if (!pCurrent)
                break;
        }
        // Any triangle has a circle through its corners, so three points prove nothing; at least
        // four are required.
        if (!bClosed || points.size() <= 3)
            continue;
        if (pAlgor)
            pAlgor->AddSeparatedCircle(circle, dTol);
        // The polygon is taken out even when no algorithm object is given; the circle is then just
        // not reported.
        for (MLine* pLine : lines) {
            RemoveLine(pLine, true, true, false);
            RetireLine(pLine);
        }
        // The outer walk goes on after the points taken out here.
        const std::unordered_set<const Point2D*> taken(points.begin(), points.end());
        while (pos && taken.count(GetPointAt(pos)))
            GetNextPoint(pos);
        for (Point2D* pVertex : points) {
            Point2DEx* pVertexEx = Point2DEx::GetEx(pVertex, false);
            if (!pVertexEx)
                continue;
            // Other lines that meet a vertex go with it, as RemoveProxy takes them out of the
            // network. They are retired first, while the layer still lists them; one reached from
            // two vertices is kept once.
            for (int k = 0; k < pVertexEx->GetCount(); ++k)
                RetireLine(pVertexEx->GetLine(k));
            RemoveProxy(pVertex);
            RetirePoint(pVertex);
        }
    }
}

}  // namespace ZQ
