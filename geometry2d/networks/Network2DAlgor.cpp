/*
 * Keeps a list of polygons and tidies a network of lines against them. Process is the main path:
 * it collects flat tessellation lines, gives the polygons vertices of their own, takes the
 * collected lines out of the network, clips the network against each polygon and, depending on the
 * flags, separates curves, detects circles and marks points of open curves. The polygons in the
 * list and the copies in m_vertexCopies are owned and deleted here. ClipHiddenLines and
 * RemoveInternalLines use m_pNetwork untested, so a network must be set before Process runs.
 */
#include "generation/Generation.h"

#include "geometry2d/networks/Network2DAlgor.h"

#include <cmath>

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/networks/NetworkWelder.h"
#include "geometry2d/primitives/BorrowedDataWords.h"
#include "geometry2d/primitives/MLineEx.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/strips/WQPolygon.h"

namespace ZQ {

Network2DAlgor::Network2DAlgor() : CPtrList(kBlockSize) {}

Network2DAlgor::Network2DAlgor(bool bCreateNetwork) : CPtrList(kBlockSize)
{
    if (bCreateNetwork)
        CreateNetwork();
}

Network2DAlgor::~Network2DAlgor()
{
    for (POSITION pos = GetHeadPosition(); pos;)
        delete GetPolygon(pos);
    RemoveAll();
    // The copies go after the polygons, whose connectors may still name them.
    ClearPlygVertexList();
}

// Restores the default options and lets go of the network pointer; m_pOwnNetwork, the polygons and
// the vertex copies are left alone.
void Network2DAlgor::Construct()
{
    m_pNetwork = nullptr;
    m_bRemoveTesselation = m_bSeparateCurves = m_bDetectCircles = m_bMarkNonClosed = false;
    m_fPlaneTolerance = kPlaneTolerance;
    m_dMarkAngleFirst = kMarkAngleFirst;
    m_dMarkAngleSecond = kMarkAngleSecond;
}

void Network2DAlgor::CreateNetwork()
{
    // A network already in place, owned or not, is kept.
    if (m_pNetwork)
        return;
    m_pOwnNetwork = std::make_unique<NetworkMLine>();
    m_pNetwork = m_pOwnNetwork.get();
}

void Network2DAlgor::UpdateZRange()
{
    if (m_pNetwork)
        m_pNetwork->GetZRange(m_zRange);
}

bool Network2DAlgor::IsOnTop(double z) const
{
    // Compares with the range stored by the last UpdateZRange, which must therefore be current.
    return std::fabs(z - m_zRange.GetMax()) < static_cast<double>(m_fPlaneTolerance);
}

// Both ends of the range must be at the top, so a line that slopes down from it does not count.
bool Network2DAlgor::IsOnTop(const RangeR1& range) const { return IsOnTop(range.GetMin()) && IsOnTop(range.GetMax()); }

bool Network2DAlgor::IsValid() const
{
    if (!m_pNetwork || !m_pNetwork->IsValid())
        return false;
    for (POSITION pos = GetHeadPosition(); pos;) {
        if (!GetPolygon(pos)->IsValidGeometry())
            return false;
    }
    return true;
}

void Network2DAlgor::ListPolygonVertices(CTypedPtrList<CObList, Point2D*>& list) const
{
    for (POSITION pos = GetHeadPosition(); pos;)
        GetPolygon(pos)->ListVertices(list);
}

void Network2DAlgor::ClearPlygVertexList()
{
    for (POSITION pos = m_vertexCopies.GetHeadPosition(); pos;) {
        Point2D* pCopy = m_vertexCopies.GetNext(pos);
        pCopy->ClearExLayer();
        delete pCopy;
    }
    m_vertexCopies.RemoveAll();
}

void Network2DAlgor::UpgradePolygonVertices()
{
    CTypedPtrList<CObList, Point2D*> vertices;
    ListPolygonVertices(vertices);
    // The first vertex stands for all: when it has a layer, the vertices are taken as upgraded
    // already.
    if (vertices.IsEmpty() || Point2DEx::GetEx(vertices.GetHead(), false))
        return;
    for (POSITION pos = vertices.GetHeadPosition(); pos;)
        Point2DEx::GetEx(vertices.GetNext(pos), true);
}

void Network2DAlgor::RemoveTesselation(CPtrList& out)
{
    UpdateZRange();
    if (!m_pNetwork)
        return;
    const double dTop = m_zRange.GetMax();
    for (POSITION pos = m_pNetwork->GetHeadPosition(); pos;) {
        // GetNextLine moves pos on, so the line's own position is saved first; out collects these
        // positions, not the lines.
        const POSITION at = pos;
        MLine* pLine = m_pNetwork->GetNextLine(pos);
        RangeR1 z;
        pLine->GetZRange(z);
        if (!IsOnTop(z))
            continue;
        const MLineEx* pLayer = MLineEx::FindEx(pLine);
        // A line without a layer and a line marked as an edge both stay. The others go only when
        // their side polygons lie flat at the top height.
        if (pLayer && !pLayer->IsEdge() && pLayer->IsInPlane(dTop, m_fPlaneTolerance))
            out.AddTail(at);
    }
}

// Gives the polygons copies of their vertices, so that later changes to the network's points do
// not move the polygons. Each vertex's data word serves for a while as the map from the original
// to its copy.
void Network2DAlgor::IsolatePolygons()
{
    if (IsEmpty())
        return;
    CTypedPtrList<CObList, Point2D*> vertices;
    ListPolygonVertices(vertices);
    // The vertices' words hold their layers; they point to the copies while the polygons are switched over.
    BorrowedDataWords layers;
    for (POSITION pos = vertices.GetHeadPosition(); pos;) {
        Point2D* pVertex = vertices.GetNext(pos);
        Point2DEx::GetEx(pVertex, true);
        layers.Borrow(pVertex);
    }

    // The copies of an earlier run may be the vertices listed now: they are copied first and freed only when
    // no polygon names them any more.
    CTypedPtrList<CObList, Point2D*> earlier;
    earlier.AddTail(&m_vertexCopies);
    m_vertexCopies.RemoveAll();

    for (POSITION pos = vertices.GetHeadPosition(); pos;) {
        Point2D* pVertex = vertices.GetNext(pos);
        auto* pCopy = new Point2D(*pVertex);
        // The copy must start with an empty word so that GetEx gives it a layer of its own instead
        // of finding the original's.
        pCopy->SetData(0);
        Point2DEx::GetEx(pCopy, true)->m_fElevation = Point2DEx::GetEx(pVertex, false)->m_fElevation;
        m_vertexCopies.AddTail(pCopy);
        // Comes after the elevation was read, because that read reaches the original's layer
        // through this same word.
        pVertex->SetData(reinterpret_cast<uintptr_t>(pCopy));
    }
    for (POSITION pos = GetHeadPosition(); pos;) {
        auto& connectors = GetPolygon(pos)->GetConnectors();
        for (POSITION c = connectors.GetHeadPosition(); c;) {
            const POSITION at = c;
            Point2D* pVertex = connectors.GetNext(c);
            // Polygons that share a vertex find the same copy in its word, so they still share a
            // point afterwards.
            connectors.SetAt(at, reinterpret_cast<Point2D*>(pVertex->GetData()));
        }
    }
    // Must come before the earlier copies are freed: they may be among the listed vertices, and
    // ClearExLayer needs their words to hold the layers again.
    layers.GiveBack();

    for (POSITION pos = earlier.GetHeadPosition(); pos;) {
        Point2D* pCopy = earlier.GetNext(pos);
        pCopy->ClearExLayer();
        delete pCopy;
    }
}

void Network2DAlgor::ClipHiddenLines()
{
    m_pNetwork->UpgradeConnectors();
    bool bChanged = false;
    for (POSITION pos = GetHeadPosition(); pos;) {
        if (m_pNetwork->ClipHidden(GetPolygon(pos))) {
            // Clipping has changed the lines, so the layers are marked as not ready before the
            // next polygon is tried; the rebuild below runs once for all polygons.
            m_pNetwork->SetLayersReady(false);
            bChanged = true;
        }
    }
    if (bChanged) {
        m_pNetwork->InitEx();
        m_pNetwork->UpdateStateEx();
    }
}

void Network2DAlgor::RemoveInternalLines()
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        WQPolygon* pPolygon = GetPolygon(pos);
        pPolygon->MakePointStrip();
        m_pNetwork->RemoveInternalLines(*pPolygon, true);
    }
}

void Network2DAlgor::Process()
{
    CPtrList tessellation;
    if (m_bRemoveTesselation)
        RemoveTesselation(tessellation);
    IsolatePolygons();
    // The entries are list positions. They are still valid because no line has left the network
    // since they were collected, and removing one node leaves the other positions intact.
    for (POSITION pos = tessellation.GetHeadPosition(); pos;) {
        const auto at = static_cast<POSITION>(tessellation.GetNext(pos));
        MLine* pLine = m_pNetwork->GetLineAt(at);
        // The end points' layers must forget the line before it leaves the network, or they would
        // go on listing it.
        for (Point2D* pEnd : {pLine->GetP(), pLine->GetQ()}) {
            if (Point2DEx* pEndEx = Point2DEx::GetEx(pEnd, false))
                pEndEx->RemoveLine(pLine);
        }
        m_pNetwork->CPtrList::RemoveAt(at);
        // The list node is gone, so the layer must not keep its position.
        if (MLineEx* pLayer = MLineEx::FindEx(pLine))
            pLayer->m_pos = nullptr;
        m_pNetwork->RetireLine(pLine);
    }
    if (m_bSeparateCurves)
        SeparateCurves();
    ClipHiddenLines();
    // Detecting circles needs separated curves; m_bDetectCircles alone has no effect.
    if (m_bSeparateCurves && m_bDetectCircles) {
        // The tolerance grows with the network: one ten times as large is welded with ten times
        // the distance.
        const double dTol = kWeldFraction * m_pNetwork->GetSize();
        m_pNetwork->UpdatePositions();
        NetworkWelder(m_pNetwork).MergeNearPoints(dTol, false);
        m_pNetwork->DetectCircles(dTol, this);
        m_pNetwork->UpdateStateEx();
        m_pNetwork->UpdatePositions();
        m_pNetwork->RemoveDeadEnds();
        NetworkWelder(m_pNetwork).RemoveFoldedCorners(dTol);
        RemoveInternalLines();
    }
    if (m_bMarkNonClosed)
        MarkNonClosedCurvePoints();
}

void Network2DAlgor::MarkNonClosedCurvePoints()
{
    if (m_pNetwork)
        m_pNetwork->MarkNonClosedCurvePoints(m_dMarkAngleFirst, m_dMarkAngleSecond);
}

}  // namespace ZQ
