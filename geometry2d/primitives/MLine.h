#pragma once
// The straight segment of the 2D library, and through its virtual interface the contract of every line element:
// the arc derives from it, and strips, networks and intersection records hold their elements as MLine pointers.
//
// A segment runs from its start point P to its end point Q. Both are Point2D objects normally shared with
// neighbouring elements (the connectors of a strip, the nodes of a network): a segment refers to its ends and
// owns them only when it was created owning them (eLineCreateOwned); two segments are connected when they hold
// the same point object. The parameter t of a point is its relative position (0 at P, 1 at Q); the natural
// parameter s is the length from P. The left side is the one to which the direction P -> Q turns by +90 degrees.
//
// The operations are split by topic: creation, copying, ends, metrics and persistence (MLine.cpp); location
// and distance (MLine_locate.cpp, the hot kernels inline in MLine_kernels.h); editing and splitting
// (MLine_edit.cpp); sampling (MLine_sample.cpp); the debugging viewer's picture (MLine_dump.cpp). The
// intersections fill intersection records, which carry strip positions; their source
// (geometry2d/strips/MLine_intersect.cpp) lives with the records so that this layer never includes the strips.
#include "generation/Generation.h"

#include <cinttypes>

#include "geometry2d/base/ETri.h"
#include "geometry2d/primitives/LineElem.h"
#include "geometry2d/primitives/Point2D.h"
#include "platform/afx/collections/CArray.h"
#include "siblings/wqcore32/Numerics.h"

class CPtrList;

namespace ZQ {

class BiNear2DSet;
class LinesIntersInfo;
class PCExBase;
class Place1D;
class Range;
class RangeMulti;
class Point2DInfo;
class RangeR1;
class Set1D;
class SetR1;
class Vertex2D;
template <class T>
class QVPtrList;

// Which end points a constructor creates.
enum ELineCreate : int {
    eLineCreateNone = 0,
    eLineCreateP = 1,
    eLineCreateQ = 2,
    eLineCreateBoth = 3,   // new P and Q, for whoever adopts them (a strip takes them as connectors)
    eLineCreateOwned = 4,  // new P and Q, owned and deleted by the segment
};

enum ELineElemType : int {
    eLineElemStraight = 0,
    eLineElemArc = 1,
};

// The outcome of a modification.
enum EModsResult : int {
    eModsNotPossible = -1,  // the end to modify is missing
    eModsNone = 0,
    eModsChanged = 1,
};

// The outcome of clipping a segment to a collinear one (IntersectAxisSegments).
enum ESetState : int {
    eSetStateOpposite = 0,  // not clipped: the other runs the opposite way
    eSetStateDisjoint = 1,
    eSetStatePoint = 2,
    eSetStateInterval = 3,
};

// Where a value lies in a range, as the base library's ranges report it (ConvertLocn).
enum ERangeLocn : int {
    eRangeLocnInside = 0,
    eRangeLocnAtStart = 1,
    eRangeLocnAtEnd = 2,
    eRangeLocnAtBoth = 3,
    eRangeLocnBelow = 4,
    eRangeLocnAbove = 5,
};

class AFX_EXT_CLASS MLine : public LineElem {
    DECLARE_SERIAL(MLine)
public:
    // Where a point lies relative to a line element. A crossing counts on a bounded element at 1 to 4.
    // GetLineLocation also answers 5 for a tangent leaving in the opposite direction and 6 for the same one.
    enum ELocn : int {
        eLocnUndef = 0,    // zero-length element
        eLocnInside = 1,   // strictly between the ends
        eLocnAtP = 2,
        eLocnAtQ = 3,
        eLocnOnLine = 4,   // on the carrier line within the tolerance, the ends not distinguished
        eLocnBeforeP = 5,  // on the carrier line before P
        eLocnBeyondQ = 6,  // on the carrier line beyond Q
        eLocnLeft = 7,
        eLocnRight = 8,
    };

    // Two carrier lines.
    enum ELineOrient : int {
        eOrientUndef = 0,  // a zero-length segment
        eOrientParallel = 1,
        eOrientSameLine = 2,
        eOrientCrossing = 3,
    };

    // The direction of another segment relative to this one.
    enum ELineOrient2 : int {
        eOrient2Undef = 0,
        eOrient2Same = 1,
        eOrient2Opposite = 2,
        eOrient2Left = 3,
        eOrient2Right = 4,
    };

    // A set of points relative to a line.
    enum ELineLocn : int {
        eLineLocnOn = 0,    // all on the line, or no point decided
        eLineLocnLeft = 1,  // all left or on
        eLineLocnBoth = 2,  // on both sides
        eLineLocnRight = 3, // all right or on
    };

    static constexpr const char* kName = "2D line";
    // What the projection on a zero-length segment reports, as the exception's class, function and message.
    static constexpr const char* kClassName = "MLine";
    static constexpr const char* kFnProjection = "FindPtToLineProjection(Point2D&,Point2D*)";
    static constexpr const char* kMsgZeroLengthProjection = "Attempted projection on a zero length line";
    // A point counts as near the carrier line when its cross product is below this many tolerances and its
    // distance below the next factor's.
    static constexpr double kNearCrossFactor = 100.0;
    static constexpr double kNearDistFactor = 10.0;
    // Units in the last place of the largest coordinate within which a point is at an end.
    static constexpr double kEndRoundingUlps = 8.0;
    // Units in the last place of the largest coordinate of two elements within which their computed crossing lies
    // on both: several times the rounding that computing it from those coordinates leaves.
    static constexpr double kCrossingRoundingUlps = 32.0;
    // GetPointLocn widens an angle tolerance below the distance tolerance to this many of it.
    static constexpr double kAngleTolFactor = 10.0;
    // P and Q closer than this make a point of the segment for DistSegm.
    static constexpr double kPointSegmentTol = 1e-9;
    // Directions that differ by more than this are opposite rather than the same (100 x 1e-10).
    static constexpr double kOppositeAngle = 1e-8;
    // GetAngleChange: a turn within this of a half turn may be a pass through the segment.
    static constexpr double kHalfTurnBand = 0.001;
    // Sample makes room for this many times the intervals when it has to grow the caller's array.
    static constexpr double kSampleGrowth = 1.6;
    // The debugging viewer's picture: the segment's name, applied to its address; with the direction marker, an
    // arrow head at this position whose half width is this part of the length, drawn from Q to its two points.
    static constexpr const char* kDumpName = "MLine %#8" PRIxPTR;
    static constexpr double kArrowPosition = 0.9;
    static constexpr double kArrowSize = 0.01;
    static constexpr int kDumpPoints = 2;
    static constexpr int kDumpArrowPoints = 4;
    static constexpr int kArrowIndexes[] = {0, 1, 2, 1, 3};

    // The kind of a line element.
    enum EType : int {
        eTypeLine = 1,
        eTypeArc = 2,  // an MArc or a class derived from it
    };

    // Construction. A segment owns its ends only when created with eLineCreateOwned.
    MLine() = default;
    // Refers to the two points without owning them.
    MLine(Point2D* p, Point2D* q) : P(p), Q(q) {}
    explicit MLine(ELineCreate eMode);
    // Shares the other's ends; the copy of a segment that owns its ends owns copies of them.
    MLine(const MLine& other);
    // The virtual Copy(const MLine&).
    MLine& operator=(const MLine& other);
    // Deletes the ends when it owns them.
    ~MLine() override;

    // Creates the end points the mode asks for (see ELineCreate).
    void CreateAttributes(ELineCreate eMode);
    // A new arc (eLineElemArc) or segment built with the mode.
    static MLine* Create(ELineCreate eMode, ELineElemType eType);
    // A new element of this one's kind built with the mode.
    virtual Elemt* Create(ELineCreate eMode);
    using Elemt::Create;
    // A new segment with a new Q at (x, y) and no P; with new P and Q; with the ends the mode asks for, never
    // owned. The points belong to the caller.
    static MLine* CreateMLine(double x, double y);
    static MLine* CreateMLine(double x0, double y0, double x1, double y1);
    static MLine* CreateMLine(ELineCreate eMode);

    // Copying. A segment that owns its ends keeps them and takes the values of the other's ends; one that does
    // not shares the other's points.
    virtual void Copy(const MLine& src);
    // Elemt::Copy, then P (eLineCreateP, eLineCreateBoth) and Q (eLineCreateQ, eLineCreateBoth) taken from src as
    // above; always false.
    virtual bool Copy(const MLine* pSrc, ELineCreate eWhich);
    // Copy(const MLine&) of another kind of MLine that does not already hold the same ends.
    bool Copy(const Elemt* pSrc) override;
    // The element part, then the ends (values into an owning target, pointers into any other).
    void CopyTo(Elemt* pDst) override;
#if ZQ_LEGACY
    // From the current generation's line: new ends made from the current ones, owned by this line.
    explicit MLine(const ZqMLine& current);
    // Into a current line: the element part, and new current ends for the ends it lacks, which it then owns;
    // ends it already has stay where they are.
    void CopyTo(ZqElemt* pCurrent) override;
    // A new current line on the given ends (not owned), filled by CopyTo.
    virtual ZqMLine* CloneZQ(ZqPoint2D* p, ZqPoint2D* q);
    using Elemt::IsModified;
    // With bWithEnds, whether the line or either end is modified.
    bool IsModified(bool bWithEnds) const;
#endif
    // The values of src's ends into this one's points, whatever the ownership.
    virtual void CopyAllGeom(const MLine& src);
    // Nothing for a segment; an arc copies its arc state.
    virtual void CopyState(const MLine& src);

    // End points.
    Point2D* GetP() const { return P; }
    Point2D* GetQ() const { return Q; }
    Point2D* GetEnd(bool bAtP) const { return bAtP ? P : Q; }
    // P for 0, Q for any other.
    Point2D* GetEnd2(int i) const { return i == 0 ? P : Q; }
    void SetEnd(unsigned char i, Point2D* pEnd);
    // Creates the end when missing (not owned unless the segment owns its ends), then copies the value.
    void SetP(const Point2D& p);
    void SetQ(const Point2D& q);
    // Writes the coordinates of the existing end, without a stamp.
    void SetP(double x, double y);
    void SetQ(double x, double y);
    // Replace the end pointer; ownership does not change.
    void SetP(Point2D* p) { P = p; }
    void SetQ(Point2D* q) { Q = q; }
    void SetPRef(Point2D* p) { P = p; }
    void SetQRef(Point2D* q) { Q = q; }
    virtual void SwapEnds();
    // 0 when e is P, else 1.
    int FindEnd(const Point2D* e) const { return e == P ? 0 : 1; }
    // 0 for P, 1 for Q, -1 for neither.
    int FindEnd2(const Point2D* e) const;
    // 0 within the tolerance of P, else 1 within it of Q, else 3.
    unsigned char FindEndGeometric(const Point2D* e) const;
    // Null for null; Q for P, P for any other point.
    Point2D* GetAnotherEnd(const Point2D* e) const;
    // The other end of e and which it is (1 Q, 0 P); null for a point that is neither end.
    Point2D* GetOtherEnd(const Point2D* e, unsigned char* pWhich = nullptr) const;
    // The end that the other element holds too, P first; null when none.
    Point2D* GetLinkingConnector(const MLine& other) const;
    void ReplaceEnd(const Point2D* pOld, Point2D* pRepl);
    // Which ends are present, as a creation mode: eLineCreateBoth, P, Q or None.
    ELineCreate GetAttribState() const;
    // Coordinate axis (0 x, 1 y) of the end; 0 when it is missing.
    double GetEndCoord(int nAxis, bool bAtP) const;
    // The same ends, in either order.
    virtual bool Coinside(const MLine& other) const;
    // eTypeArc for a kind of MArc, straight or not.
    EType GetType2() const;
    ELineElemType GetType() const { return GetType2() == eTypeArc ? eLineElemArc : eLineElemStraight; }
    // Both ends present and valid.
    bool IsValid() override;
    // Valid, not of zero length, and P and Q distinct objects.
    bool IsValidEx();
    bool IsZeroLength() const { return GetChordLength() < zTolerance; }
    virtual bool IsStraight() const { return true; }
    virtual bool InitSafe(bool) { return true; }
    virtual void MakeFlat() {}
    virtual double GetCurvature() const { return 0.0; }
    virtual double GetCentralAngle() const { return 0.0; }
    virtual double GetDeviation() const { return 0.0; }

    // Metrics. GetPoint does not clamp t.
    virtual double GetLength() const { return GetChordLength(); }
    // (t1 - t0) times the length, signed.
    virtual double GetLength(double t0, double t1) const;
    double GetChordLength() const { return P->Dist(Q); }
    virtual void GetPoint(double t, Point2D& out) const;
    virtual void GetPoint(double t, double* xy) const;
    // The point at the natural parameter s; on an element shorter than the tolerance P for s near 0, and out
    // unchanged otherwise.
    void GetPointNatural(double s, Point2D& out) const;
    // Q - P, normalised when asked (false, unnormalised, when too short); without, whether it is not zero.
    bool GetDir(Point2D& d, bool bNormalise) const;
    virtual bool GetTangentAt(double t, Point2D& tangent) const;
    // The unit left normal; false for a zero-length segment.
    bool GetNormal(Point2D& n) const;
    // The left normal, not normalised.
    virtual void GetNormal(double t, double* n) const;
    // The unit left normal at a natural parameter; false for null n or a segment too short (n then holds the
    // unnormalised normal).
    virtual bool GetNormalNatural(double s, double* n) const;
    bool GetRightHandNormalNatural(double s, double* n) const;
    // The slope dy/dx; zUndefined for a segment parallel to the y axis.
    virtual double GetDerivativeAt(double t) const;
    // The line y = a x + b as {a, b}; false, both zUndefined, for a segment parallel to the y axis.
    bool FindEquation(double aOut[2]) const;
    // y of the carrier line at x; zUndefined for a segment parallel to the y axis.
    virtual double GetValAt(double x) const;
    // The same on either axis: axis 0 gives y at x = v, axis 1 x at y = v.
    double GetVal(double v, unsigned char nAxis) const;
    // The larger (smaller) of the ends' coordinates on the axis, Q's on a tie; *pOther receives the chosen
    // end's other coordinate.
    virtual double GetMaxVal(int nAxis, double* pOther) const;
    virtual double GetMinVal(int nAxis, double* pOther) const;
    // [smaller, larger] of the ends' coordinates on the axis.
    void GetProjection(unsigned char nAxis, RangeR1& r) const;
    // The ranges in which the connector between this element and the next may move.
    virtual void GetConnectorRange(int nIndex, const MLine& other, Range& r) const;
    virtual void GetConnectorRange(const MLine* pNext, RangeMulti& r);
    virtual void GetEndRange(bool bAtP, RangeMulti& r) const;

    std::string GetName() override;
    int GetElemType() const override;
    // Segments are owned, not reference counted.
    ULONG Release() { return 1; }

    // The owns-ends byte, then P and Q as object references. Loading replaces (and deletes, when owned) the
    // ends the segment had.
    void Serialize(CArchive& ar) override;
    // The element part only: the ends are persisted by their owner.
    virtual void PersistXML(PCExBase& context);

    // The debugging viewer's picture (MLine_dump.cpp): a black line strip P-Q, with the direction marker also
    // an arrow head towards Q; null without the viewer's objects or without both ends. The caller owns the
    // section's reference.
    virtual ISection* CreateDump(bool bWithDirection) const;
    // The picture with the marker, named after the segment, handed to the library's debugging sink.
    void Dp() const;

    // --- Location and distance (MLine_locate.cpp; GetPointLocation and DistSegm inline in MLine_kernels.h) ---

    // The signed position of pt's projection along the carrier line from P. Throws GeometryException* for a
    // zero-length segment.
    double FindPtToLineProjection(const Point2D& pt, Point2D* pFoot) const;
    // The relative position t of pt's projection; 0 on a zero-length element.
    virtual double GetPointPosition(const Point2D& pt) const;
    double GetNatParam(const Point2D& pt) const;
    // The natural parameter here of the point at natural parameter s on the other element.
    double ConvertParam(double s, const MLine& other) const;
    // Where the point at natural position s lies on the carrier line.
    ELocn ParamToLocation(double s) const;
    virtual ELocn GetPointLocation(const Point2D& pt, double dTol) const;
    virtual ELocn GetPointLocationOriented(const Point2D& pt) const;
    // The location with a point's own tolerances; fills the record's angle and distance slots.
    ELocn GetPointLocn(Point2DInfo& info) const;
    ELocn GetPointLocationMin(const Point2D& pt, double dTol) const;
    static ELocn ConvertLocn(ERangeLocn eRange);
    // Two points on opposite sides.
    static bool IsIntersection(ELocn a, ELocn b)
    {
        return (a == eLocnLeft && b == eLocnRight) || (a == eLocnRight && b == eLocnLeft);
    }
    ELineLocn GetStripLocation(QVPtrList<Point2D>& points, bool* pbTouches) const;
    // Whether pt lies below (bBelow) or above the segment, along x (bAlongX) or y; eTriUndef when pt is not
    // strictly over the segment.
    ETri IsPointBelow(const Point2D* pt, bool bBelow, bool bAlongX) const;
    // The triangle (P, Q, pt) has an area below the tolerance.
    bool Insident(const Point2D& pt) const;
    // The distance to the segment and its nearest point.
    virtual double DistSegm(const Point2D& pt, Point2D* pNearest) const;
    // The distance to the carrier line and its foot; with bParamForm the foot is replaced by (-1, t).
    double GetDistPoint(const Point2D& pt, Point2D* pNearest = nullptr, bool bParamForm = false) const;
    virtual double Dist(const Point2D& pt, Point2D* pNearest = nullptr, bool bParamForm = false) const;
    // The distance between two line elements and their nearest pair; -1 when either is not valid.
    virtual double GetDist(const MLine& other, BiNear2DSet* pPair) const;
    ELineOrient GetInfLineOrientation(const MLine& other) const;
    ELineOrient2 GetLineOrientation(const MLine& other) const;
    // Where the other element leaves relative to this one's tangent at P (bAtStart) or at Q. The tangents are
    // parallel within 1e-10, or within what the rounding of their shared point turns them by far from the origin.
    ELocn GetLineLocation(const MLine& other, bool bAtStart, ELocn* pOut) const;
    // The same for other reversed unless bOtherAsIs.
    ELocn GetLineLocationEx(MLine& other, bool bAtStart, bool bOtherAsIs, ELocn* pOut) const;
    bool IsCollinear(const MLine& other) const;
    bool IsCollinearOpposite(const MLine& other) const;
    // The other is straight and runs exactly the opposite way.
    virtual bool IsReverse(const MLine& other) const;
    // The turn seen from c between the directions to a and to b (see MLine_locate.cpp).
    static double GetAngleChange(const Point2D& a, const Point2D& b, const Point2D& c, bool& bDegenerate,
                                 bool bFlag1, bool bFlag2);
    virtual double GetAngleChange(const Point2D& c, bool& bDegenerate, bool bFlag1, bool bFlag2) const;
    // pt becomes its reflection in the carrier line.
    void Mirror(Point2D& pt) const;

    // --- Editing and splitting (MLine_edit.cpp) ---

    // Moves both ends by v (saving their states when asked) and stamps them and the segment. Legacy: only the
    // ends whose modified flag is clear move (then flagged), and the line is flagged when one did; true then.
    bool ModifyBy(const Point2D& v, bool bPush);
    virtual EModsResult Modify(const Point2D& to, const Point2D& from);
    EModsResult Modify(double dx, double dy);
    // The parallel move that makes the carrier line pass through the point.
    virtual EModsResult Modify(const Point2D& through, bool bPush);
    // Moves both ends without saving or stamping the segment.
    void Translate(double dx, double dy);
    // The ends' states, and the element's own where it has a stack.
    void PushAll();
    void PopAll();
    virtual EModsResult ModifyEnd(bool bAtP, const Point2D& pt, bool bPush);
    // ModifyEnd for a straight element; a curved arc keeps its curvature.
    EModsResult ModifyEnd2(bool bAtP, const Point2D& pt, bool bPush);
    // The end (P for 0) moves to the point at natural parameter s or relative parameter t.
    virtual void ModifyEndPosition(unsigned char nEnd, double s);
    virtual void ModifyEndPositionRatio(unsigned char nEnd, double t);
    // Q := P + v.
    void SetDir(const Point2D& v);
    void SetLength(double dLength, bool bMoveQ, bool bPush);
    // The new length about the midpoint.
    void SetLengthSymm(double dLength);
    // The part of the carrier line between the abscissae x0 and x1; false, nothing changed, for a segment
    // parallel to the y axis.
    bool Localize(double x0, double x1);
    // The end (P for 0) becomes the point at infinity in the direction leading away from the segment.
    void MakeInfinite(unsigned char nEnd);
    // Exchanges the ends, and with bWithSides the sides of the line layer.
    virtual void Reverse(bool bWithSides);
    // Brings the segment's modification time up to its ends'; true when it changed. Legacy: flags the line
    // when an end is flagged and answers the line's flag.
    bool UpdateModifiedFlags();
    DWORD UpdateTimeModified();

    // Splits at the relative parameter t / at a point: the new element of this kind runs from the point to the
    // old Q, this one from P to the point, which is a new connector for the caller to adopt. Null for a segment
    // that owns its ends (its ends cannot be shared).
    virtual MLine* BreakAt(double t);
    virtual MLine* BreakAtPoint(const Point2D& pt);
    // next's P becomes the foot of pt and this element's Q; answers the foot's natural position. Nothing (0) for
    // null next or a segment that owns its ends.
    virtual double BreakAtPoint(const Point2D& pt, MLine* pNext);
    // Takes next's Q when next continues this segment straight on from Q; the former Q (no longer used here)
    // is returned for the caller to remove. Null when it does not, or the segment owns its ends.
    Point2D* Extend(MLine& next);
    // Replaces the end (P for 0) by a private copy and returns the old point.
    Point2D* BifurcateEnd(unsigned char nEnd);
    // Leaves the node layer of the end (P for 0): the index the segment had there, -1 when none.
    int DetachEnd(unsigned char nEnd);
    // Makes target the piece between the natural parameters of the range; with bDetach, ends that move get
    // new points and leave the network nodes of the old ones.
    void GetSegment(const RangeR1& range, MLine* pTarget, bool bDetach);
    // Cuts this element into the pieces of the range set: the first stays here, the others are appended to out
    // as new elements. True when anything was cut off or appended.
    bool Divide(const SetR1& ranges, CPtrList& out, bool* pbSingle);
    // Elevation of the network nodes at the ends, interpolated at the natural parameter s.
    float GetDepth(double s) const;
    void GetZRange(RangeR1& r) const;

    // --- Sampling (MLine_sample.cpp) ---

    // The x, y pairs that represent the element within the deviation: a segment's are its ends.
    virtual void SampleDeviation(double dDeviation, bool bSkipFirst, bool bSkipLast,
                                 CArray<double, double>& coords) const;
    // The ends as x, y pairs, those not skipped; Q is left out when it coincides with P.
    void SampleEnds(bool bSkipFirst, bool bSkipLast, CArray<double, double>& coords) const;
    // Interior vertices at equal spacing not above step, into the caller's array, which grows (to 1.6 times
    // the intervals) when too small. The count, or -1 for a too short element or step, or when the array
    // cannot grow (the caller's array and capacity then stay).
    virtual int Sample(Vertex2D*& pVertices, double dStep, int& nCapacity) const;
    // A segment offers no parameter sampling.
    virtual bool Sample(double dStep, CArray<double, double>& params) const;
    // The point at t and the unit right-hand normal.
    virtual void GetVertex(double t, Vertex2D* pVertex) const;
    // The point at t moved by offset along the left normal.
    void GetNearPoint(double t, double dOffset, Point2D& out) const;

    // --- Intersection (geometry2d/strips/MLine_intersect.cpp) ---
    //
    // The results go into record 0 of the intersection record (and record 1 for the far end of an overlap), only
    // where its request flags ask. The answer is the number of crossings: 0, 1, or kCollinear for two
    // collinear carrier lines, which callers test as greater than 2.

    static constexpr int kCollinear = 2147483647;

    // The tolerance within which a crossing computed from coordinates up to dMagnitude lies on the elements it
    // came from: zTolerance, or the rounding of the computation where the coordinates are coarser. It widens
    // only the test that the crossing lies on an element's carrier; where it lies along the element keeps the
    // ends' own tolerances.
    static double GetCrossingTolerance(double dMagnitude);
    // The same for a crossing computed from the ends of a and b.
    static double GetCrossingTolerance(const MLine& a, const MLine& b);
    // The largest magnitude of the ends' coordinates.
    double GetEndMagnitude() const;
    // Far from the origin the rounding of the ends turns a segment's direction by more than the parallel
    // tolerance, and moves its carrier off the other's by more than the absolute tolerance: segments with length
    // of which one has both ends on the other's carrier within dTol (the tolerance of a crossing) lie on one
    // carrier line, whatever their directions as computed.
    bool IsAlongWithinRounding(const MLine& other, double dTol) const;

    // The crossing of the carrier lines: record 0 only, its state untouched.
    int IntersectCore(const MLine& other, LinesIntersInfo& info) const;
    // IntersectCore between a reset of the results and their copy into the strip positions.
    int IntersectNonVirt(const MLine& other, LinesIntersInfo& info) const;
    virtual int Intersect(const MLine& other, LinesIntersInfo& info) const { return IntersectNonVirt(other, info); }
    // The points of both records into pPoints[0] and pPoints[1] when given.
    int IntersectNonVirt(const MLine& other, Point2D* pPoints) const;
    int Intersect(const MLine& other, Point2D* pPoints) const { return IntersectNonVirt(other, pPoints); }
    // This element bounded, other unbounded; with the record's collinear handling an overlap fills records 0
    // and 1 with its ends.
    int IntersectSeg(const MLine& other, LinesIntersInfo& info) const;
    int IntersectSeg(const MLine& other, Point2D* pPoints, ELocn* pLocn) const
    {
        return IntersectSegNonVirt(other, pPoints, pLocn);
    }
    // A crossing counts when it lies on this element within the tolerance (locations 1 to 4); pLocn receives
    // that location.
    int IntersectSegNonVirt(const MLine& other, Point2D* pPoints, ELocn* pLocn) const;
    // Both bounded: a crossing counts when it lies on both within the tolerance. Collinear elements answer
    // kCollinear without an overlap computation.
    virtual int IntersectSegSeg(const MLine& other, LinesIntersInfo& info) const
    {
        return IntersectSegSegNonVirtual(other, info);
    }
    int IntersectSegSegNonVirtual(const MLine& other, LinesIntersInfo& info) const;
    // The same into pairs: points, locations on this element, locations on other (each when given).
    virtual int IntersectSegSeg(const MLine& other, Point2D* pPoints, ELocn* pLocnThis, ELocn* pLocnOther) const;
    // The natural range of this element that a collinear other covers; false when they do not overlap.
    virtual bool GetCollinearRange(const MLine& other, RangeR1& range) const;
    // The overlap with a collinear other as records 0 and 1: this whole element when other is unbounded.
    void GetCollinearIntersectionSegm(const MLine& other, LinesIntersInfo& info) const;
    // False, the record unchanged, when the bounded elements do not overlap.
    bool GetCollinearIntersectionSegmSegm(const MLine& other, LinesIntersInfo& info) const;

    // --- Intersection into sets of places (geometry2d/regions/MLine_sets.cpp) ---

    // Appends the intersection with other to the set: a point place on a new copy of a crossing strictly
    // inside both elements and farther than the weld from both elements' ends, or a line place on a new line over
    // a collinear overlap longer than a point whose ends lie within the weld of other; against a curved arc, the
    // arc's answer (MArc::CalcIntersection). The weld is Set1D::kWeldTolerance, or the rounding at the elements'
    // magnitude, or dWeld (that of the operands the intersection serves), whichever is coarsest. The places are
    // the set's. False when nothing was appended.
    virtual bool CalcIntersection(const MLine& other, Set1D& result, double dWeld = 0.0);
    // The place's line becomes the part of this element that a collinear other covers; false, the place
    // untouched, when they share no more than a point or the place has no line.
    bool GetCollinearIntersection(const MLine& other, Place1D& place);

    // Clips this segment to a collinear other; the other's data word says why it was not clipped (0 opposite,
    // 1 disjoint). Throws GeometryException* for a zero-length segment.
    ESetState IntersectAxisSegments(MLine& other);

    Point2D* P = nullptr;
    Point2D* Q = nullptr;

private:
    // Deletes the owned ends and forgets them.
    void DeleteOwnedEnds();
    // The end takes the source point: its value into an owned end, the pointer otherwise.
    void TakeEnd(Point2D*& pEnd, Point2D* pSource);
    // The full computations behind the inline kernels (MLine_kernels.h), which answer the common cases and
    // hand every other one here.
    ELocn GetPointLocationFull(const Point2D& pt, double dTol) const;
    double DistSegmFull(const Point2D& pt, Point2D* pNearest) const;
};

}  // namespace ZQ

// The inline bodies of the hot kernels, which need the class complete.
#include "geometry2d/primitives/MLine_kernels.h"
