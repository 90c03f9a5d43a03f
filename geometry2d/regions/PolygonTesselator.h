#pragma once
// Division of a polygon into convex pieces by ear cutting over a working cycle of vertex records.
//
// The region divided is the one on the left of the boundary's walk: the inside of a counter-clockwise loop, the
// outside of a clockwise one (its pockets first, then unbounded wedges between the bisector rays of what is left),
// the left side of an open chain whose end edges run on to infinity, and a loop through points at infinity, whose
// coordinates are a unit direction. Vertices are tried by ascending vertex angle; from a convex one a range of
// consecutive vertices grows both ways while the piece closed by the diagonal stays convex and holds no other
// part of the boundary, and is then cut off, the cycle mended with fresh angles.
//
// Pieces are new WQPolygon point strips, closed like the source, holding the source's own connector points
// (shared, not copied: the caller's list owns the pieces, the source its points). Cuts that reach infinity add
// points to the source's connector list (a point at infinity along a bisector and a copy of the vertex it
// starts from; for an open source the finite points where a piece's end rays start), which the source frees
// with the rest of its points.
//
// A tessellator serves one Divide; WQPolygon::DivideConvex (geometry2d/regions/WQPolygon_divide.cpp) is its user.
#include "generation/Generation.h"

#include <map>
#include <memory>
#include <vector>

#include "geometry2d/base/QVPtrListBase2.h"
#include "geometry2d/base/Zq2d.h"
#include "siblings/wqcore32/RangePos.h"

namespace ZQ {

class Point2D;
class WQPolygon;

// One vertex of the working cycle: a plain record owned by the tessellator's vertex list.
class AFX_EXT_CLASS PolygonTesselationVertex {
public:
    // The angle of a vertex not yet measured (3 pi as stored).
    static constexpr double kAngleUnset = 9.42477796076937;
    using CandidateMap = std::multimap<double, PolygonTesselationVertex*>;

    // x, y and the at-infinity flag; a vertex at infinity holds a unit direction.
    Zq2d m_point;
    // pi minus the turn of the boundary there: below pi a left turn, above it a right turn.
    double m_dAngle = kAngleUnset;
    POSITION m_posVertex = nullptr;
    // Its point in the source's connector list; null for the ends an open source runs on to at infinity and for
    // the bisector directions of an open source, which no piece holds as a point.
    POSITION m_posConnector = nullptr;
    // Its entry among the candidates, valid while m_bCandidate.
    CandidateMap::iterator m_itCandidate{};
    bool m_bCandidate = false;
    // The try whose range holds the vertex.
    unsigned m_nMark = 0;
    // Its cell and slot in the point grid of a finite source; -1 outside it.
    int m_nCell = -1;
    int m_nSlot = -1;
};

class AFX_EXT_CLASS PolygonTesselator : public QVPtrListBase2<PolygonTesselationVertex> {
public:
    using Vertex = PolygonTesselationVertex;
    using PieceList = QVPtrListBase2<WQPolygon>;

    // A vertex is convex below pi + 1e-10, so a straight one is.
    static constexpr double kConvexLimit = 3.14159265368979;
    static constexpr double kStraightAngle = 3.14159265358979;
    // A turn this far right still counts as none; points this close are one, and this close to a side on it.
    static constexpr double kTurnTol = 1e-10;
    static constexpr double kTouchTol = 1e-10;
    // A piece's boundary turns by one full turn within this; a bounded piece is at least this high over its
    // closing diagonal.
    static constexpr double kPieceTurnTol = 1e-6;
    static constexpr double kMinPieceHeight = 1e-10;

    // Keeps the polygon, which it does not own, and changes it only by the points that cuts add.
    explicit PolygonTesselator(WQPolygon* pPolygon);
    PolygonTesselator(const PolygonTesselator&) = delete;
    PolygonTesselator& operator=(const PolygonTesselator&) = delete;
    ~PolygonTesselator() override;

    // Appends the convex pieces to out, each a new polygon that the list's owner frees (RemoveAll first: the
    // points are the source's). Nothing for a polygon without points or whose region is empty. Throws
    // GeometryException* ("self intersecting loop"), out unchanged, for a finite loop that does not turn by one
    // full turn. Division stops early, keeping the pieces made, where no convex piece can be cut any more: a
    // boundary that touches itself in a way no diagonal gets past, or an open chain whose left side cannot be
    // reached from infinity.
    void Divide(PieceList& out);

    // --- Inspection ---

    // x and y of the vertex; nothing for a null position.
    void GetPoint(POSITION pos, Zq2d& out) const;
    void GetPoint(POSITION pos, Point2D& out) const;
    double GetVertexAngle(POSITION pos) const { return GetAt(pos)->m_dAngle; }
    bool IsConvexVertex(POSITION pos) const { return GetAt(pos)->m_dAngle < kConvexLimit; }
    // The largest angle among the candidates is reflex.
    bool HasReflex() const;
    int GetCandidateCount() const { return static_cast<int>(m_candidates.size()); }
    // Whether the vertex is a candidate whose entry refers back to it.
    bool IsCandidate(POSITION pos) const;
    // The vertex's entry among the candidates (its angle and the vertex); null when it is no candidate.
    const Vertex::CandidateMap::value_type* GetCandidatePos(POSITION pos) const;

    // A vertex from a connector point (its x, y and at-infinity flag) at the head or the tail of the cycle. Divide
    // builds its cycle from the polygon afresh and does not use it.
    POSITION AppendVertex(bool bHead, const Point2D& pt);

protected:
    // --- The steps of Divide, open to a subclass that takes them one at a time ---

    // Builds the cycle, measures and sorts it, and for a finite source settles its orientation and grids its
    // points; false when there is nothing to divide. Throws as Divide does for a loop that crosses itself.
    bool StartDivision();
    // The range [v, v], the start of a new try.
    void StartRange(Vertex* v);
    // Grows the range by one vertex at its last end (bForward) or its first; false, the range as it was, when
    // the end may not be passed or the grown range closes no piece (IsValidDiagonal).
    bool ExtendRange(bool bForward);
    const RangePos& GetRange() const { return m_range; }
    int GetRangeCount() const { return m_nRangeCount; }
    // Whether range, the current range grown by one vertex at either end, is closed into a piece by the diagonal
    // from its last vertex to its first: a single side always is; otherwise the piece must be convex and apart
    // from the rest of the boundary. A finite source judges by the triangle the step adds to the range (what
    // the range held was judged as it grew), a source through infinity judges the piece whole.
    bool IsValidDiagonal(const RangePos& range) const;
    // Copies the range [first, last] (null: the head, the tail) into piece and takes out the vertices strictly
    // between; equal ends cut nothing. An open source cuts with CutOpen, a source through infinity with
    // CutInfinite.
    void CutOff(POSITION first, POSITION last, WQPolygon* piece);
    // The cut of an open source: the piece is the finite stretch of [first, last] (null first: the head) with
    // the points its end rays start from (CopyOpenPiece), and the cycle closes over the cut.
    void CutOpen(POSITION last, WQPolygon* piece, POSITION first = nullptr);
    // The cut of a closed source through infinity: the piece holds the points of [first, last] (null first:
    // the head), and the cycle closes over the cut; where the piece took the arc at infinity between its ends,
    // an end whose other arc it used up leaves the cycle with it.
    void CutInfinite(POSITION last, WQPolygon* piece, POSITION first = nullptr);

private:
    struct PointGrid;
    struct Corner;

    // --- Working cycle (PolygonTesselator.cpp) ---

    // False when there is nothing to divide; builds the cycle on first use, then measures and sorts [first, last]
    // (null: the head, the tail).
    bool PrepareVertices(POSITION first, POSITION last);
    // One vertex per connector point, repeated points once; an open source gets its two ends at infinity.
    void InitVertices();
    Vertex* ComputeAngle(POSITION pos);
    void InsertCandidate(Vertex* v);
    void RemoveCandidate(Vertex* v);
    // count vertices cyclically from pos, sorted again by their current angles.
    void Resort(POSITION pos, int count);
    // The direction in which the boundary runs into (leaving false) or out of the vertex; false for a side at
    // infinity, which has none.
    bool GetEdgeDirection(POSITION pos, bool bLeaving, Zq2d& out) const;
    // Direction into the vertex's corner halving its angle.
    Zq2d GetBisector(POSITION pos) const;
    // A new vertex beside the one at pos, registered neither as a candidate nor in the grid. With bConnector
    // a new point at xy joins the source's connector list next to the nearest point of the cycle.
    Vertex* InsertVertex(POSITION pos, bool bAfter, const Zq2d& xy, bool bConnector);
    POSITION InsertConnector(POSITION pos, bool bAfter, Point2D* pt);
    // Cyclically from from (null: the head) through to (null: the tail).
    void DeleteVertices(POSITION from, POSITION to);
    void ResetRange();

    // --- Division ---

    bool IsLastPiece() const;
    // True while division goes on: a piece was cut into piece, or (unbounded sources) a reflex vertex was split.
    bool CutOnePolygon(WQPolygon* piece);
    bool TryFromVertex(POSITION pos);
    // The reflex fallback of a finite source: [head, v] when that is a piece.
    bool TryHeadRange(POSITION pos);
    void GrowRange();
    bool IsAcceptableRange() const;
    // After a cut of [first, last]: the vertices strictly between leave the cycle, which goes on from first
    // to last (through infinity, along what the piece left of the arcs beside them), and its ends are measured
    // and sorted again.
    void CloseOverCut(POSITION first, POSITION last);
    // The whole remaining cycle as the last piece, when it is one.
    void CutLast(WQPolygon* piece);
    // A finite clockwise cycle with no left turn left: one wedge per side between the bisector rays.
    void CutExterior(PieceList& out);
    // Splits the corner by a vertex at infinity along its bisector and a copy of the vertex; gives the new
    // vertex at infinity.
    POSITION AddInfiniteVertex(POSITION pos);
    // Unbounded sources: the reflex vertex of largest angle whose bisector ray is free is split.
    bool SplitReflex();
    void CopyRangePoints(POSITION from, POSITION to, WQPolygon* piece);
    // An open source's piece: its finite points between the rays, with the points the rays start from where
    // they do not run on from the first or last side.
    void CopyOpenPiece(const std::vector<Vertex*>& piece, WQPolygon* out);
    // The orientation of a finite cycle by its turning; throws for a loop that does not turn once.
    bool IsCounterClockwiseCycle() const;

    // --- Validity (PolygonTesselator_valid.cpp) ---

    void BuildGrid();
    void GridRemove(Vertex* v);
    // Finite sources: the range grown by x (at the last end when bForward) is a convex piece with no other
    // part of the boundary inside, judged by the triangle the step adds.
    bool IsValidExtension(Vertex* x, bool bForward) const;
    bool IsBlockedTriangle(const Corner* corners, const Vertex* x) const;
    // Unbounded sources: [first, last] as a whole is a convex piece apart from the rest of the cycle.
    bool IsValidPiece(POSITION first, POSITION last) const;
    bool IsFreeRay(POSITION pos, const Zq2d& dir) const;
    std::vector<Vertex*> CollectRange(POSITION first, POSITION last) const;
    // The remaining cycle's vertex at pos, whose corner is checked against another corner at the same point.
    bool IsCornerOverlap(const Zq2d& apex, const Zq2d& prev, const Zq2d& next, POSITION pos) const;

    WQPolygon* m_pPolygon = nullptr;
    // Every vertex of the working cycle, by ascending angle, equal angles in the order they came.
    Vertex::CandidateMap m_candidates;
    RangePos m_range;
    int m_nRangeCount = 0;

    bool m_bOpen = false;
    // Open, or with a point at infinity: pieces are judged whole, and may be unbounded.
    bool m_bUnbounded = false;
    bool m_bExterior = false;
    bool m_bCounterClockwise = false;
    // The try in progress (vertex marks) and what the range has summed: twice its area up to the closing
    // diagonal, about m_origin, and the turns at its inner vertices.
    unsigned m_nTry = 0;
    Zq2d m_origin;
    double m_dTwiceArea = 0.0;
    double m_dInnerTurn = 0.0;
    std::unique_ptr<PointGrid> m_pGrid;
};

}  // namespace ZQ
