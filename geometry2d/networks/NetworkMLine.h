#pragma once
// A planar network of segments and arcs joined at shared points, as the 2D view enters it line by line (a model's
// projection enters its profiles' arcs as arcs) and the hidden-line processor cleans it.
//
// Ownership: the network owns its lines, its points, the break points that BreakLine makes, the layers attached
// to them (Point2DEx on points, MLineEx on lines, through their data words) and its grids. Lines and points that
// the network's own operations take out of its lists (welding, dead ends, folded corners, clipping, circles,
// separation) are kept as retired and deleted with the network; RemoveLine and RemovePoint called by a caller
// hand the element back to the caller.
//
// Marks: operations that need marks borrow the data words (PushLineData, PushConnectorData, PointList::PushData),
// write plain numbers and give the words back; while marks are written the layers cannot be reached.
//
// Topics: editing in NetworkMLine_edit.cpp, separation in NetworkMLine_separate.cpp, drawing in
// geometry2d/scene/NetworkMLine_draw.cpp.
#include "generation/Generation.h"

#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/networks/Network.h"
#include "geometry2d/networks/NetworkPointIndex.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/BiNearSet.h"
#include "platform/afx/collections/CObList.h"

namespace ZQ {

class GridElem;
class MLineStrip;
class Network2DAlgor;
class Point2DEx;
class PointList;
class RC2D;
class WeldGrid;
class WQPolygon;
template <class T>
class QVPtrList;

class AFX_EXT_CLASS NetworkMLine : public Network<MLine, Point2D> {
public:
    // Marks written into data words while they are borrowed.
    static constexpr uintptr_t kMarkTaken = 1;             // a line already taken into a strip
    static constexpr uintptr_t kMarkListed = 237873;       // a listed point (BuildFromPoints)
    static constexpr uintptr_t kMarkVisited = 8299175;     // a visited point or line (BuildFromPoints)
    static constexpr uintptr_t kMarkBoundary = 92334011;   // a line of the bounding strip (RemoveInternalLines)
    // Two consecutive lines at a node whose chords turn by no more than this are folded (10^4 x 1e-10).
    static constexpr double kFoldAngle = 1e-6;
    // Break moves the points above the range's max less this.
    static constexpr double kBreakMoveTolerance = 1e-6;
    // GetExternalEdge starts with the first line after straight down less this (10^5 x 1e-10).
    static constexpr double kExternalEdgeStartAngle = -1.570796326794895 - 1e-5;
    // GetExternalEdge and the curve and circle walks stop after this many steps.
    static constexpr int kMaxWalkSteps = 1000000;
    // DetectCircles' reference angle at a polygon vertex: 135 degrees.
    static constexpr double kCircleVertexAngle = 2.3561944901923426;
    // UpdateGrid: the smallest side of the grid's range and the margin around it, both grown in proportion where
    // a crossing's rounding at the points' magnitude (MLine::GetCrossingTolerance) is coarser than the margin.
    static constexpr double kGridMinLength = 1.0;
    static constexpr double kGridMargin = 0.001;
    // Draw: an arc is drawn through points whose chords stay within this many pixels of it.
    static constexpr double kArcDrawDeviationPixels = 0.25;

    NetworkMLine();
    ~NetworkMLine() override;

    // --- Building ---

    // The network point within 1e-10 of (x, y), or a new one appended to the points.
    Point2D* AddPoint(double x, double y);
    // A new line on the points, appended; the points are not added to the point list. Null for a null point.
    MLine* AddLine(Point2D* p, Point2D* q);
    MLine* AddLine(const double* p, const double* q);
    // Null when the points are already linked (their layers are made); else AddLine.
    MLine* AddLineEx(Point2D* p, Point2D* q);
    // Continues the polyline being entered; the first call only sets its start point (null result).
    MLine* LineTo(const double* xy);
    // Continues the polyline being entered with an arc of the curvature between the shared points (as LineTo
    // without a polyline being entered).
    MLine* ArcTo(const double* xy, double dCurv);
    // Ends the polyline being entered.
    void End() { m_pLast = nullptr; }
    // Registers the line in the node layers of both ends, making them.
    void AddToEnds(MLine* pLine);
    // With lines and no points: the points become the line ends, each once.
    void UpdateState();
    void Copy(const NetworkMLine* pSource, bool bCopyLayers, bool bLeaveLineMarks, bool bLeavePointMarks);
    NetworkMLine* Replicate() const;
    // The lines of this network whose ends are both listed go into the sub-network.
    void BuildSubnetFromPoints(PointList& list, NetworkMLine& subnet);
    void BuildFromPoints(PointList& list);

    // --- Removal (the element is not deleted) ---

    void RemoveLine(MLine* pLine, bool bByPositionOnly, bool bDetach, bool bDetachFlag);
    void RemovePoint(Point2D* pPoint, bool bByPositionOnly);
    // Takes the point's lines out of the network, then the point.
    void RemoveProxy(Point2D* pPoint, bool bUnused1 = false, bool bUnused2 = false);
    // Deletes every line, point and break point.
    void ClearAll();
    // Deletes the node layers of the listed lines, points and break points; the elements stay.
    void DeleteLayers();
    // Deletes the layers, then everything ClearAll deletes.
    void ClearAllEx();
    // Hands a line or point that the network took out of its lists to the network, which deletes it (with its
    // layer) when it is cleared; an element handed over twice is kept once.
    void RetireLine(MLine* pLine);
    void RetirePoint(Point2D* pPoint);
    // Room for this many more retired points: a weld that merges a large share of the points grows the list once
    // instead of step by step, each step a large allocation.
    void ReserveRetiredPoints(size_t nMore);
    // Forgets the retired elements without deleting them: for a network laid over elements that others own
    // (with RemoveAll_WQ before it goes).
    void ForgetRetired();

    // --- Layers and positions ---

    void UpgradeConnectors();
    void UpgradeLines();
    void InitConnectors();
    void InitEx();
    void InitEx2(bool bLines, bool bPoints);
    void ResetExPoints();
    void UpdatePositions();
    void UpdatePositions(bool bLines, bool bPoints);
    bool IsLayersReady() const { return m_bLayersReady; }
    void SetLayersReady(bool bReady) { m_bLayersReady = bReady; }

    // --- Data-word stacks ---

    std::unique_ptr<uintptr_t[]> PushLineData(bool bClear);
    void PopLineData(std::unique_ptr<uintptr_t[]> pWords);
    std::unique_ptr<uintptr_t[]> PushConnectorData();
    void PopConnectorData(std::unique_ptr<uintptr_t[]> pWords);

    // --- Queries ---

    // Found through the point index (NetworkPointIndex), which answers as the walk over the list once the points'
    // moves are stamped: a point moved through a setter that stamps (Set, Copy, ModifyBy) or by the network's own
    // operations is found where it is now. One whose coordinates are written without a stamp (m_x and m_y,
    // operator[], operator*=, Combine, Rotate, SetPolar, ...) is found where it was until something is stamped;
    // whoever writes coordinates so stamps the point (SetModifiedNow) before the next query. The legacy
    // generation, which has no stamps, compares the points at every query.
    Point2D* FindPointGeom(double x, double y) const;
    POSITION FindConnectorIn(unsigned char nAxis, const RangeR1& range) const;
    POSITION FindLineAbove(const Point2D* pPoint, bool bBelow, bool bAlongX) const;
    bool SelectPointsBelow(QVPtrList<Point2D>& candidates, QVPtrList<Point2D>& out, bool bFlag, bool bAlongX) const;
    void GetBounds(RangeR12D& bounds) const;
    double GetSize() const;
    void GetZRange(RangeR1& range) const;
    // 1e307 for an empty network.
    double GetDist(const Point2D& pt, bool bToPoints, Point2D* pNearest) const;
    bool IsValid() const;
    bool IsValidEx() const;
    bool IsModified(DWORD t) const;

    // --- Attributes, drawing and the grid ---

    void SetBool(int nWhich, Elemt::EBool eKind, bool bValue);
    void SetModifiedNow(int nWhich);
#if ZQ_LEGACY
    // The modified flag of every line, then of every point.
    void SetModified(bool bModified);
#endif
    // Every line in the pen style and the context's line width and current colour: a segment from end to end, an
    // arc through its samples (kArcDrawDeviationPixels), so that it shows as the curve it is at any scale.
    void Draw(RC2D* pRC);
    void UpdateGrid(bool bUnused = false);
    // UpdateGrid in two steps, so that the weld's own cells (WeldGrid) share the box and count it takes: what it
    // would build now, then building it.
    struct GridPlan {
        bool bBuild = false;  // false when the grid is valid already
        RangeR12D range;      // the box the cells cover; empty for no points
        int nCount = 0;       // the point count that sizes the cells
    };
    GridPlan PlanGrid() const;
    void BuildGrid(const GridPlan& plan);
    // The cells the grid weld searches (NetworkWelder), made on first use. The network keeps them, as it keeps
    // its element grid, so that a later weld reuses their memory.
    WeldGrid& GetWeldGrid();
    GridElem* GetGrid() const { return m_pGrid.get(); }
    bool IsGridValid() const { return m_bGridValid; }

    // --- Near points ---

    void CompileNearPoints(double dTol, BiNearSet<Point2D>& set) const;
    void CompileNearPoints(double dTol, Point2D* pPoint, POSITION start, BiNearSet<Point2D>& set) const;

    // --- Editing (NetworkMLine_edit.cpp) ---

    void MergeNearPointsGeom(double dTol);
    bool RemoveFoldedCorner(Point2DEx* pNode, double dTol);
    bool RemoveFoldedCornersCore(double dTol);
    void RemoveFoldedCorners(double dTol);
    void RemoveZeroLines(Point2DEx* pNode);
    void RemoveZeroLines(bool bUnused);
    void OnLineModified(POSITION pos);
    void RemoveDeadEnds();
    void UpdateStateEx();
    void ExtendLines(MLineStrip* pStrip);
    bool Break(unsigned char nAxis, const RangeR1& range, double dGap);
    void BreakLine(POSITION pos, unsigned char nAxis, const RangeR1& range, double dGap);
    bool ClipHidden(WQPolygon* pPolygon);
    bool ClipLine(POSITION pos, WQPolygon* pPolygon);
    // Merges a node into another (both positions recorded): the other's lines move here, the line joining them
    // (collapsed by the weld) and the other point are retired. False when either has no recorded position.
    bool MergeNodes(Point2D* pKeep, Point2D* pGone);

    // --- Separation (NetworkMLine_separate.cpp) ---

    void RemoveInternalLines(MLineStrip& boundary, bool bInsideOnly);
    void RemoveInternalLines();
    bool GetExternalEdge(MLineStrip& strip);
    void SeparateStrips(CPtrList& out);
    MLineStrip* SeparateStrip(MLine* pLine);
    bool CollectStrip(Point2D* pStart, MLine* pLine, MLineStrip* pStrip);
    void SeparateCurves(CPtrList& out);
    MLineStrip* SeparateCurve(Point2D* pStart);
    void CompileIsolatedStrips(CPtrList* pList);
    void DetectCircles(double dTol, Network2DAlgor* pAlgor);
    // Flags the points of open curves (MLineStrip::MarkNonClosedCurvePoints) on every strip the network
    // separates into; the strips are dropped afterwards, their lines and points stay the network's.
    void MarkNonClosedCurvePoints(double a, double b);
    // Empties a strip built by the separations (its lines and points are the network's) and deletes it.
    static void DeleteStrip(MLineStrip* pStrip);

    // When set, every merge of two nodes appends (kept point, merged-away point).
    std::vector<std::pair<Point2D*, Point2D*>>* m_pMergeLog = nullptr;
    Point2D* m_pLast = nullptr;
    bool m_bLayersReady = false;
    CObList m_breakPoints;
    BYTE m_nPenStyle = 0;

private:
    void InvalidateGrid() { m_bGridValid = false; }
    // Whether the element was handed over; the index of handed-over elements of its kind is brought up to date
    // here, so that a large weld retires its merged points without a set insertion each.
    bool IsRetired(const MLine* pLine) const;
    bool IsRetired(const Point2D* pPoint) const;

    // Made on the first query and kept up to date by the queries (a query is const).
    mutable NetworkPointIndex m_pointIndex;
    std::unique_ptr<GridElem> m_pGrid;
    bool m_bGridValid = false;
    std::unique_ptr<WeldGrid> m_pWeldGrid;
    std::vector<MLine*> m_retiredLines;
    std::vector<Point2D*> m_retiredPoints;
    mutable std::unordered_set<const MLine*> m_retiredLineIndex;
    mutable std::unordered_set<const Point2D*> m_retiredPointIndex;
    mutable size_t m_nRetiredLinesIndexed = 0;
    mutable size_t m_nRetiredPointsIndexed = 0;
};

}  // namespace ZQ
