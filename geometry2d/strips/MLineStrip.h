#pragma once
// The library's polyline: an open or closed chain of straight segments and circular arcs joined by shared points,
// the editing strip made concrete for line elements.
//
// A polyline may also be a point strip, its connectors alone with an explicit closed state: it stands for the
// polygon (or open polyline) through its points, and CreateLines materialises its lines on demand as one array.
//
// Ownership: the strip owns its elements and connectors, but its destructor frees only list nodes (and the line
// array of a point strip, which only the strip can free); whoever owns a strip calls ClearAll before destroying
// it. Points given to AddPointRef and lines given to AddLine become the strip's.
//
// This header holds the data model, building, walks, clearing, copies, selection and data words, modification
// stamps and the XML form "MLS" (MLineStrip_xml.cpp); location and orientation (MLineStrip_locate.cpp,
// MLineStrip_orient.cpp); measures, searches and intersections (MLineStrip_measure.cpp, MLineStrip_search.cpp),
// with the members that need the regions' places, circles and selections in geometry2d/regions/
// (MLineStrip_sets.cpp, MLineStrip_circle.cpp, MLineStrip_pick.cpp). The intersection contexts walk the strip
// (LineStripLineIntersContext, StripStripIntersContext). Editing that keeps arcs consistent, transformations,
// points at infinity and shape recognition are in MLineStrip_edit.cpp; the COM parts in MLineStrip_com.cpp (the
// public interfaces through the strip's one wrapper, MLineStripOI); the debug dump in MLineStrip_dump.cpp.
//
// COM: the strip counts references (1 after construction, its creator's) and answers IUnknown and IStripIntern
// itself, IMetrics through its metric part, and IStrip, IStripTopol, IStripArcLine_WQ and IElement through its
// wrapper. It keeps at most one live wrapper, made on the first query and holding one reference on the strip
// until its own last Release, so repeated queries hand out the same interface pointers and every interface leads
// back to one IUnknown.
#include "generation/Generation.h"

#include <cinttypes>
#include <cstdint>
#include <memory>
#include <vector>

#include "control/typelib/SolvixIntern.h"
#include "control/typelib/SolvixLib.h"
#include "platform/afx/CString.h"
#include "platform/com/ComPart.h"
#include "platform/win/ScopedValue.h"

#include "geometry2d/base/ETri.h"
#include "geometry2d/base/QVPtrListBase2.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/Strip.h"
#include "siblings/wqcore32/ModifiableBasic.h"

namespace ZQ {

class BiNear2DSet;
class Circle2D;
class Corner2D;
class Lineal2D;
class MArc;
class MLineStripOI;
class PCExBase;
class RangePos;
class RangeR1;
class RangeR12D;
class Rectangle;
class SelectionItem;
class Set1D;
class SetR1;
class StripItemOI;
class StripPosn;
class StripPosnBase;
class Triangle2D;
class Zq2d;

class AFX_EXT_CLASS MLineStrip : public Strip<MLine, Point2D>, public ModifiableBasic {
    using Base = Strip<MLine, Point2D>;

public:
    // Names of the XML form.
    static constexpr LPCSTR kXmlStrip = "MLS";
    static constexpr LPCSTR kXmlClosed = "Cl";
    static constexpr LPCSTR kXmlPoints = "LsP";
    static constexpr LPCSTR kXmlPoint = "P2D";
    static constexpr LPCSTR kXmlLines = "Lns";
    static constexpr LPCSTR kXmlLineTypes = "T";
    // Points are read back by a 16-bit child index.
    static constexpr int kMaxXmlPoints = 65536;
    // Elements this short are stepped over by the walks that skip zero lengths.
    static constexpr double kZeroLength = 1e-10;

    MLineStrip() = default;
    // A deep copy with new elements and points; the orientation, the count and the wrapper are not carried over.
    MLineStrip(const MLineStrip& other);
    MLineStrip& operator=(const MLineStrip&) = delete;
#if ZQ_LEGACY
    // From the current generation's strip: its points, then its elements on the points at the same places, so
    // that ends shared in the source stay shared here. Assigning adds them after what this strip holds and
    // takes over the closed state.
    explicit MLineStrip(const ZqMLineStrip& current);
    MLineStrip& operator=(const ZqMLineStrip& current);
    // Adds new current points and elements, made the same way, to a current strip; its closed state stays.
    void CopyToZq(ZqMLineStrip& current) const;
    // The archive form: the points, then the elements, each list as an object list whose elements name their
    // ends by reference. The closed state is not stored.
    void Serialize(CArchive& ar) override;
    // An upper bound of the bytes the archive form takes: 0 without points or without elements.
    int GetStorageSizeUpperEstim() const;
#endif
    // Cuts the wrappers that still refer to the strip or its items loose (they then answer E_UNEXPECTED or as
    // wrappers without an element).
    ~MLineStrip() override;

    // --- Building. The adding members refuse a closed strip (null, nothing added). ---

    Point2D* AddPoint(double x, double y, MLine::EType eType, bool bAtHead);
    Point2D* AddPoint(const Point2D& p, MLine::EType eType) { return AddPoint(p.m_x, p.m_y, eType, false); }
    MLine* AddPointRetLine(double x, double y, MLine::EType eType, bool bAtHead);
    // The element reaching p (null for the first point). The strip takes p, except when it refuses it: a closed
    // strip, or an element kind that is neither line nor arc once there are points to join.
    MLine* AddPointRef(Point2D* p, MLine::EType eType, bool bAtHead);
    // A point without an element and without the closed test.
    Point2D* AddPointNoLine(double x, double y, bool bAtHead);
    // The appended arc, initialised with the curvature; null when no arc was appended.
    MArc* AddArc(double x, double y, double dCurvature);
    // Missing ends are taken from the strip: the start from the last point (a point at the origin for an empty
    // strip), the end from the first point, closing the loop.
    virtual void AddLine(MLine* pLine);
    static MLine* CreateElement(MLine::EType eType, ELineCreate eCreate);
    MLine* CloseLoop(bool bReverse);
    // A closing arc has curvature 0 and is not marked modified; null when the strip is closed by its geometry.
    MLine* CloseLoopEx(MLine::EType eType);
    MArc* CloseLoopArc(double dCurvature);
    // False at the first element that fails to initialise; the rest are not touched.
    bool Init();
    bool InitSafe();
    bool Init(Point2D* pt) { return Base::Init(pt); }
    // A closed point strip of the three points (x then y each).
    void DefineTriangle(const double* a, const double* b, const double* c);
    // The lens between an arc and its chord, replacing what the strip had: the arc from the end of the triangle's
    // longest side, through the opposite vertex, to the side's start, closed by the straight chord. False, the
    // strip as it was, when the arc cannot pass through the three vertices. Defined with the triangles, the layer
    // above.
    bool DefineSecantBiangle(const Triangle2D& t);
    // Refilling point by point: while pointPos is not null, the connector there moves to (x, y) and both
    // positions step on; the result is the element reaching that point. With a null pointPos the point is
    // appended (AddPointRetLine) and both positions stay null, so further calls append too.
    MLine* PointRetLine(POSITION& pointPos, double x, double y, POSITION& elemPos, MLine::EType eType);

    // --- Walks that may step over elements no longer than kZeroLength ---

    // The element at pos; pos moves on (linked: round a closed strip).
    MLine* GetNextEx(POSITION& pos, bool bSkipZero, bool bLinked) const;
    MLine* GetPrevEx(POSITION& pos, bool bSkipZero, bool bLinked) const;
    MLine* GetHeadEx(bool) const { return IsEmpty() ? nullptr : GetHead(); }
    MLine* GetTailEx(bool) const { return IsEmpty() ? nullptr : GetTail(); }
    POSITION GetHeadPosn(bool bSkipZero) const;

    // --- Lines of a point strip ---

    // The lines between consecutive points as one array held by the strip; the first line, or null when this
    // is not a point strip of two points or more.
    MLine* CreateLines();
    // One line per pair of points, each its own allocation and the strip's like any element.
    void CreateLines2();
    // Takes the lines of CreateLines out again and frees them; nothing when there are none.
    void DeleteLines() { FreeElementBlock(); }
    bool HasLineBlock() const { return HasElementBlock(); }

    // --- Clearing ---

    // Deletes every element and connector, the lines of CreateLines as their one array.
    using Base::ClearAll;
    void Clear2() { ClearAll(); }
    using Base::ClearLists;
    // Empties both lists for another owner; nothing is deleted.
    void RemoveAll();

    // --- Copies and saved states ---

    void Replicate(const MLineStrip& other, POSITION from, bool bWithFlags);
    // Moves the lists and the closed state of src into this emptied strip: src's elements become this one's.
    void TakeOver(MLineStrip& src);
    // The data words and selected flags of other's elements and connectors, matched in order.
    void CopySelectedFlags(const MLineStrip& other);
    void CopyState(const MLineStrip& other) { Base::CopyState(other); }
    // out (a strip of the same shape) takes the top undo state of every arc and connector modified after t.
    void GetPrevState(DWORD t, MLineStrip& out) const;

    // --- Selection and data words ---

    void SetSelected(bool bSelected, bool bPoints);
    bool IsAnyPointSelected() const;
    void SnapSelectionToPoints();
    // The connectors' selected flags in order, cleared behind when bClear; null when not bDoIt or no connectors.
    std::unique_ptr<bool[]> PushSelected(bool bDoIt, bool bClear);
    // Gives the connectors the flags back; the flags, or null when not bDoIt or no connectors.
    const bool* PopSelected(bool bDoIt, const bool* pFlags);
    // One word per element, in order.
    void GetData(uintptr_t* pOut) const;
    void SetData(const uintptr_t* pIn);
    void SetDataAll(uintptr_t nData);
    std::unique_ptr<uintptr_t[]> PushData() const;

    // --- Strip operations with what the polyline adds ---

    int Cut(Point2D* pt, MLineStrip& other) { return Base::Cut(pt, other, true); }
    // A line of the CreateLines array is freed only with the array: false, nothing changed, for one.
    bool Delete(MLine* e) { return !IsInElementBlock(e) && Base::Delete(e); }
    bool ReplaceElement(MLine* pOld, MLine* pNew)
    {
        return !IsInElementBlock(pOld) && Base::ReplaceElement(pOld, pNew);
    }
    bool DeleteConnector(Point2D* pt);
    bool RemoveElements(POSITION from, POSITION to, POSITION cFrom, POSITION cTo)
    {
        return Base::RemoveElements(from, to, cFrom, cTo, nullptr, false);
    }
    // A known orientation flips with the strip.
    void Reverse(bool bReverseElements);
    using Base::ModifyConnector;
    ETri GetCachedOrientation() const { return m_eOrientation; }

    // --- Modification stamps ---

    // Stamps every element, then every connector; the strip's own time is left as it is.
    void SetModifiedNow() override;
    // The latest stamp of the elements and connectors, 0 for an empty strip.
    DWORD GetTimeModified();
    // Brings the strip's own time up to GetTimeModified and returns it.
    DWORD UpdateTimeModified();
    bool IsModified(DWORD t) const;
#if ZQ_LEGACY
    // An element's modified flag, else a connector's; the strip keeps no flag of its own.
    bool IsModified() const override { return Base::IsModified(); }
    // The flag of every element, then of every connector.
    void SetModifiedFlag(bool bModified);
    // Draw on every element in order.
    void glDraw();
#endif

    // --- Location and orientation (MLineStrip_locate.cpp, MLineStrip_orient.cpp) ---
    //
    // The region of a closed strip is the inside of its loop; with the orientation taken into account
    // ("oriented"), the region of a clockwise loop is the outside. A point within kLocateTol of the boundary is on
    // it: at a point (a connector) or on an element. Arcs count with their curves, elements of no length do not.

    // Where a point lies; values as the type library's EPointLocation2D.
    enum ELocn : int {
        eLocnUndef = 0,     // an empty or open strip
        eLocnOnElement = 1,
        eLocnAtPoint = 2,
        eLocnInside = 3,
        eLocnOutside = 4,
    };
    // Where a line, a point set or another strip lies against this strip.
    enum ELocnStrip : int {
        eLocnStripUndef = 0,
        eLocnStripInside = 1,      // touching the boundary from inside is allowed
        eLocnStripBoundary = 2,    // along the boundary (strips: the same boundary, the same orientation)
        eLocnStripOpposite = 3,    // the same boundary, the opposite orientation
        eLocnStripOutside = 4,     // touching from outside is allowed
        eLocnStripContains = 5,    // this strip lies inside the other
        eLocnStripCrossing = 6,
    };

    // The boundary's width for point location.
    static constexpr double kLocateTol = 1e-10;
    // A full reversal at a vertex whose turning sense is not settled (3 pi).
    static constexpr double kUnsettledReversal = 9.42477796076937;
    // Two points where the sides of a fold part lie apart, to tell its turn, where the parallelogram they span with
    // its corner exceeds its sides' sum times this many units in the last place of the coordinates.
    static constexpr double kFoldPartingUlps = 4.0;
    // A loop whose total turning misses a full turn by more than this crosses itself.
    static constexpr double kFullTurnTol = 0.001;
    // IsValidGeometry: turns within this of a half turn are spikes, and a valid loop turns by a full turn
    // within it (10^5 x 1e-10).
    static constexpr double kValidTurnTol = 1e-5;
    // GetLineLocationFirstEndOnThis probes the line at this parameter.
    static constexpr double kFirstEndProbe = 0.0001;
    // GetLineLocation follows the boundary for at most this many connectors.
    static constexpr int kMaxBoundaryWalk = 100000;
    static constexpr LPCSTR kMsgSelfIntersecting = "self intersecting loop";
    static constexpr LPCSTR kClassName = "MLineStrip";
    static constexpr LPCSTR kFnGetOrientation = "GetOrientation()";

    static ELocn IntToELocn(int n) { return n >= 1 && n <= 4 ? static_cast<ELocn>(n) : eLocnUndef; }
    static ELocnStrip IntToELocnStrip(int n) { return n >= 1 && n <= 6 ? static_cast<ELocnStrip>(n) : eLocnStripUndef; }
    static ELocnStrip PointLocnToStripLocn(ELocn e);
    static ELocnStrip AdjustForOrientation(ELocnStrip e, bool a, bool b);

    // A strip with a decided closed state and no curved element is located as the polygon through its
    // connectors; any other by its elements. *pPos receives the connector (polygon) or element at which the point
    // lies on the boundary. The tolerance is the polygon's vertex width.
    //
    // A strip of straight elements asked again without having changed in between answers through an index of
    // its edges by height, built on the second query and kept while the strip holds what it was built from. It
    // tells that through the modification stamps: while no stamp has been taken anywhere, nothing that stamps was
    // modified, and the strip's own ends and counts tell the rest; after a stamp, the strip is compared with the
    // index. A coordinate written straight into a point's fields, past its setters, is therefore seen once any
    // stamp follows it (the construction of any element takes one).
    ELocn GetPointLocation(const Point2D& pt, bool bOriented, POSITION* pPos, double dTol);
    // The same for a computed point, whose coordinates have the rounding dRounding: where that is wider than the
    // boundary (kLocateTol), a point within dRounding of an element lies on it (eLocnOnElement).
    ELocn GetPointLocationRounded(const Point2D& pt, bool bOriented, double dRounding);
    // Whether the last point location was answered through the index.
    bool IsLocateIndexed() const;

    // While it lives, the strip answers every point location through its index, built at the first query from the
    // strip as it is then, without asking whether the strip changed in between: for a caller that locates many
    // points against a strip it leaves alone meanwhile and makes points as it goes (each takes a stamp, after which
    // the strip would compare itself with the index again). The index then also takes strips with arcs, and the
    // near test of GetPointLocationRounded. The strip must not change while it lives. The index goes with the
    // batch: kept, it stayed amid the memory the caller freed after the batch (a region operation's pieces), which
    // then lay in parts too small for a large block.
    class AFX_EXT_CLASS LocateBatch {
    public:
        explicit LocateBatch(MLineStrip& strip);
        ~LocateBatch();
        LocateBatch(const LocateBatch&) = delete;
        LocateBatch& operator=(const LocateBatch&) = delete;

    private:
        MLineStrip& m_strip;
        platform::ScopedValue<bool> m_batch;
    };
    ELocn GetPointLocationPointStrip(const Point2D& pt, double dTol, POSITION* pPos);
    // 6 as soon as one point is inside and one outside; else 1 (some inside), 4 (some outside) or 2.
    ELocnStrip GetLocationPointStrips(const QVPtrList<Point2D>& points);
    // A line against a closed strip: inside, outside, along the boundary or crossing it. *ppTouch receives the
    // line's end that lies inside or on the boundary, the start first.
    ELocnStrip GetLineLocation(const MLine& line, Point2D** ppTouch);
    // The same, the line's crossings with the strip sought among the given elements of it only: the caller hands
    // every element that may meet the line (a crossing's order among them does not matter).
    ELocnStrip GetLineLocation(const MLine& line, Point2D** ppTouch, const std::vector<const MLine*>& near);
    // For a line starting on the boundary: where its point next to the start lies.
    ELocnStrip GetLineLocationFirstEndOnThis(const MLine& line);
    // Another closed strip against this one; with bKeepLines point strips keep the lines the query made them.
    ELocnStrip GetStripLocation(MLineStrip& other, bool bKeepLines, Point2D* pTouch);
    // For two strips known not to cross: where other's first point lies.
    ELocnStrip GetStripLocationNoIntersect(MLineStrip& other);
    // Other's first point lies geometrically inside this loop, whichever way the loop runs.
    bool IsInside(MLineStrip& other);
    // The strips cross somewhere.
    bool IsIntersection(MLineStrip& other);

    // 1 counter-clockwise, 0 clockwise; -1 for fewer than two points or a reversal whose sense stays open. The
    // answer is kept until the geometry changes. Throws GeometryException* ("self intersecting loop") for a loop
    // that does not turn by a full turn. An open strip is measured as if closed by a straight line.
    ETri GetOrientation();
    // GetOrientation measured afresh and not kept: for a strip about to be changed or dissolved, which keeping
    // the answer (and keeping it through a reversal) would cost a pass over the geometry each.
    ETri MeasureOrientation();
    // Reverses a clockwise loop; true when it did.
    bool CheckOrientation();
    // The turning angle where the element at pos begins: with bCorner the corner's oriented angle (a fold that
    // runs back on itself kUnsettledReversal), else the unsigned angle between the tangents. Without a
    // predecessor zUndefined when bStrict, else 0. A point strip takes pos as a connector position.
    double GetAngleAt(POSITION pos, bool bCorner, bool bStrict);
    double GetAngleAt(POSITION pos, bool bCorner) { return GetAngleAt(pos, bCorner, false); }
    // At a connector: the element that starts there, strictly.
    double GetAngle(POSITION posConnector, bool bCorner);
    // The turning at the vertices plus the arcs' central angles; kUnsettledReversal for a reversal whose sense
    // stays open.
    double GetAngleChange();
    // The corner where the element at pos begins (a point strip: at the connector at pos, with lines of its own).
    void GetCorner(POSITION pos, Corner2D& corner);
    // Walks back and ahead along two elements that run back on each other to where they part.
    bool FindBifurcation(StripPosn& back, StripPosn& ahead);
    bool FindBifurcation(POSITION pos, POSITION& back, POSITION& ahead);
    // The turn, π or −π, at the element at pos whose sides run back on each other; kUnsettledReversal where they
    // never part.
    double GetFoldTurn(POSITION pos);
    // The first element of no length, or for a point strip the first connector equal to the one before it.
    POSITION FindZeroLine() const;
    // No element of no length, no spike, no undefined turn, and a loop that turns by one full turn either way.
    bool IsValidGeometry();

    // --- Measures, searches and intersections (MLineStrip_measure.cpp, MLineStrip_search.cpp) ---
    //
    // Distances are Euclidean; kNotMeasured when nothing was measured. A point strip answers distance and
    // intersection questions through the lines CreateLines makes it, which stay.

    static constexpr double kNotMeasured = 1e306;
    // The bounds of an empty strip (and of no coordinate) for GetMaxVal, GetMinVal and GetExtrPointCoord.
    static constexpr double kNoExtent = 1e8;
    // GetAnyInternalPoint: the offset of the point from the first element's middle.
    static constexpr double kInternalOffset = 0.001;
    // FindNearestLine: the search limit when none is given, and the distance of no element.
    static constexpr double kNoLimit = 1e40;
    static constexpr double kNoDistance = 1e60;

    double GetLength() const;
    // The length of the element stretch from posn to its element's end (bAhead) or start; zUndefined without
    // an element.
    double GetSegmentLength(StripPosn& posn, bool bAhead) const;
    // The extreme coordinate of the elements on the axis; -kNoExtent (kNoExtent) for a strip without elements.
    double GetMaxVal(int nAxis) const;
    double GetMinVal(int nAxis) const;
    // x min, x max, y min, y max, z min, z max.
    void GetDimensions(double* pOut) const;
    void GetDims(RangeR12D& range) const;
    // The extreme coordinate of the connectors.
    double GetExtrPointCoord(int nAxis, bool bMax) const;
    // The elevations of the connectors that carry node layers.
    void GetZRange(RangeR1& range) const;
    // Through three connectors, else about their mean (geometry2d/regions/MLineStrip_circle.cpp).
    bool GetCircumscribedCircle(Circle2D& circle) const;
    void GetAnyInternalPoint(Point2D& out) const;

    double Dist(const Point2D& pt, Point2D* pNearest) const;
    // To the elements' carrier lines.
    double Dist2(const Point2D& pt, Point2D* pNearest) const;
    double DistPt(const Point2D& pt, StripPosnBase* pPosn) const;
    double DistPtArray(const Point2D& pt, Point2D** ppNearest) const;
    double DistPtArray(const MLineStrip& other, Point2D** ppMine, Point2D** ppTheirs) const;
    double Dist(const MLine& line, BiNear2DSet* pPair) const;
    // -1 when the strips touch, overlap or nest, or either is open.
    double Dist(MLineStrip& other, BiNear2DSet* pPair);
    bool IsCloserThan(const MLine& line, double d) const;

    // 0 first point, 1 last point, 3 neither (or no elements).
    unsigned char FindEnd(const Point2D* pt) const;
    unsigned char FindEndGeom(const Point2D& pt, double dTol) const;
    Point2D* FindEndGeom2(Point2D* pt, double dTol, bool bConnect, unsigned char& nEnd);
    POSITION FindLineRetEnd(const MLine* pLine) const;
    POSITION FindLineEnd(POSITION pos) const;
    POSITION FindPointGeom(const Point2D* pt) const;
    POSITION FindLineGeom(const MLine* pLine, bool* pbReversed) const;
    // The element nearest the point among those onto which it projects strictly inside; *pDist: in the largest
    // distance accepted (may be null: any), out the distance found (kNoDistance when none).
    POSITION FindNearestLine(const Point2D& pt, double* pDist) const;
    POSITION FindProjectedLine(double v, int nAxis) const;
    bool IsSameGeom(const MLineStrip& other) const;
    bool IsStraightAll() const;

    // Every element's intersection with the line as places (geometry2d/regions/MLineStrip_sets.cpp).
    bool CalculateIntersection(const MLine& line, Set1D& places);
    // The crossing count of the first element the line crosses (MLine::kCollinear for an overlap). With a list,
    // every crossing point is appended as a new point (the list's owner frees them) and the answer is their
    // number.
    int GetIntersections(const MLine& line, QVPtrList<Point2D>* pList) const;
    int GetIntersections(const MLineStrip& other, QVPtrList<Point2D>* pList) const;
    // The first element in the range (wrapping from the tail to the head) that the segment crosses inside it:
    // its crossings, appended to *pPoints when given.
    int FindSegmentIntersection(const MLine& seg, CArray<Point2D, Point2D>* pPoints, RangePos* pRange) const;
    bool GetLineIntersInternal(const MLine& line, SetR1& set, bool bCollinear);
    bool GetSegmentIntersInternal(const MLine& line, SetR1& set, bool bCollinear);
    // False also when the walk throws.
    bool GetSegmentIntersExternal(const MLine& line, SetR1& set, bool bCollinear);
    // What lies under a picking point: the point first, then the element found, then its neighbour
    // (geometry2d/regions/MLineStrip_pick.cpp).
    bool ListElementsAt(const Point2D& pt, double dTol, QVPtrListBase2<SelectionItem>& items);
    // Every element's samples, a shared point once.
    void Sample(double dDeviation, CArray<double, double>& coords) const;
    // Sets the primary flag of the connectors that lie on an open curve: network nodes of two lines whose chord
    // angle lies above b, then, pass by pass, their neighbours above a within twice the widest spacing of two
    // flagged neighbours. Connectors without a node layer are never flagged; a null connector ends the walk.
    void MarkNonClosedCurvePoints(double a, double b);
    // The upper end of the chord-angle window: a straight node (pi) still counts.
    static constexpr double kMarkAngleCeiling = 3.14159265368979;

    // --- Editing and transformations (MLineStrip_edit.cpp) ---
    //
    // A point at infinity is a connector whose infinity flag is set: its coordinates are a unit direction. An
    // infinite segment joins two of them; a strip holding such points stands for a region open to infinity.

    // FixupVerticalLines with eTriUndef works on both axes.
    static constexpr double kInfiniteDirTol = 1e-9;     // MakeClosedInfinite: both ends leave the same way
    static constexpr double kFiniteMinRadius = 1e-8;    // ConstructFinitePresentation: below, kFiniteRadius
    static constexpr double kFiniteRadius = 6.0;
    static constexpr int kCircleMinElements = 5;        // ToCircle
    static constexpr double kScaleIdentityTol = 1e-10;  // Scale leaves the strip for factors this close to 1
    static constexpr double kSweepTol = 1e-9;           // an arc that keeps its sweep keeps it within this

    // Moves the connector to `to`, the element ending there and the one starting there following; an arc that
    // starts there keeps its central angle. -1 (everything as before the call, undo stacks included) when an
    // end cannot follow; 0 when `to` is where the point is. With bPush the moves save the states first.
    EModsResult ModifyConnector(Point2D* pt, const Point2D& to, bool bPush);
    // The element's own Modify(p, q) (an arc: that alone); straight, its neighbouring arcs keep their sweeps.
    // -1 with the element and the arcs as before when an arc cannot; the element's own failure unchanged.
    EModsResult ModifyLine(MLine* pLine, const Point2D& p, const Point2D& q);
    // Turns elements so that each starts where the one before it ends, stopping at the first gap; when any
    // turned, the connector list is emptied to be rebuilt from the elements (UpdateState).
    void Align();
    // Adds v to every connector and to every arc's centre.
    void Translate(const Point2D& v);
    // x times sx, y times sy; each arc is bent again through its scaled middle point. Nothing for (1, 1).
    void Scale(double sx, double sy);
    // Moves points of a closed strip of more than two elements so that no element's delta on the axis (1: x,
    // 0: y, -1: both) stays below dMinDelta, alternating the offset's sign.
    void FixupVerticalLines(ETri eAxis, double dMinDelta, double dOffset);
    // Replaces both ends of an open chain (two connectors or more) by points at infinity and closes it; one point
    // at infinity serves both ends when they leave the same way.
    void MakeClosedInfinite();
    // Points at infinity become finite points at twice the diagonal of the symmetric bounds (kFiniteRadius for
    // tiny bounds) and infinite segments arcs about the origin of that radius.
    void ConstructFinitePresentation();
    bool IsInfinite() const;
    bool IsInfinitePoint(POSITION pos) const;
    // From the connector at `from` (the first when null), the first whose infinity flag is bFlag.
    POSITION FindInfinitePoint(POSITION from, bool bFlag) const;
    // From `from` (the first when null) to the last connector, the first point at infinity whose cyclic
    // successor is one too.
    POSITION FindInfiniteSegment(POSITION from) const;
    // The connector at pos when finite (*pSide -1), else its finite successor (1), else its predecessor (0),
    // cyclically.
    Point2D* GetFinitePointNear(POSITION pos, ETri* pSide) const;
    // The ray along which the point at infinity at pos lies: from its finite neighbour, in its direction.
    void GetFiniteDirectionAt(POSITION pos, Lineal2D& line) const;
    // The unit direction from the connector at pos to the next (bForward) or previous one, cyclically.
    void GetSegmentDirectionAt(POSITION pos, bool bForward, Zq2d& dir) const;
    // Five elements or more whose points lie on the circle through the first three, within dTol.
    bool ToCircle(Circle2D& circle, double dTol) const;
    // A closed strip of four straight elements with right angles, the sides along the axes: the box of its
    // points (ranges ordered whichever way the strip runs).
    bool ToRectangle(Rectangle& rect) const;
    // Splits the element nearest the point (onto which it projects strictly inside) at the projection: two
    // linked elements sharing a new connector. 1 split, 0 nothing near or nothing to split.
    int BreakAtPoint(const Point2D& pt);

    // --- COM (MLineStrip_com.cpp) ---

    // IUnknown and IStripIntern: the internal part; IMetrics: the metric part; IStrip, IStripTopol,
    // IStripArcLine_WQ and IElement: the wrapper's parts (the wrapper made on the first such query). Each with a
    // reference; DISP_E_PARAMNOTOPTIONAL for a null output, E_NOINTERFACE (null) for anything else.
    HRESULT QueryInterface(REFIID riid, void** ppvObject);
    ULONG AddRef();
    // At 0 the strip deletes itself with its elements and points (ClearAll): nobody else holds them then.
    ULONG Release();
    LONG GetRefCount() const { return m_nRefCount; }
    // The live wrapper, null while none was asked for.
    MLineStripOI* GetWrapper() const { return m_pWrapper; }

    // --- Debug dump (MLineStrip_dump.cpp) ---

    static constexpr LPCSTR kDumpName = "MLineStrip %#8" PRIxPTR;
    static constexpr float kDumpPointSize = 4.0f;
    // The viewer section that shows the strip; null when the viewer's objects cannot be made.
    ISection* CreateDumpCore() const;
    // CreateDumpCore, through a finite copy for a strip with points at infinity.
    ISection* CreateDump() const;
    void Dump(const CString& sTitle, INT_PTR nId) const;
    void Dp() const;

    // --- XML ---

    // The element "MLS". Loading builds the strip aside and takes it over only when the file held it whole,
    // replacing what the strip had; false, nothing changed, when the element, a point or its coordinates are
    // missing, a value is no value of its kind (PCExBase.h), or the line kinds listed do not match the points or
    // the stored lines. Storing leaves the strip as it is; false, nothing written, for a strip of more than
    // kMaxXmlPoints points, which could not be read back, and false when a value was not finite (not written).
    bool PersistXML(PCExBase& context);

protected:
    // Set by the orientation queries; -1 while not known. It holds for the geometry m_nOrientationKey names.
    ETri m_eOrientation = eTriUndef;

private:
    friend class MLineStripOI;

    // The internal interface, through which point wrappers keep hold of the strip and have it vet their changes.
    // Both parts answer queries as the strip does, so every interface leads to every other.
    struct XStripIntern : platform::ComPart<MLineStrip, IStripIntern> {
        using ComPart::ComPart;
        POSITION LocateElement(void* item) override;
        POSITION LocateConnector(void* item) override;
        bool CanModify(void* item) override;
        void OnModified(void* item, void* context) override;
        bool IsEnd(Point2D* point) override;
        bool IsValid() override;
        bool Init(Point2D* point) override;
        void GetConnectorRange(Point2D* point, RangeMulti& range) override;
        EModsResult ModifyConnector(Point2D* point, Point2D to) override;
    };
    // None of the metric queries is served: each answers kHrNotImplemented.
    struct XMetrics : platform::ComPart<MLineStrip, IMetrics> {
        using ComPart::ComPart;
        HRESULT dist(IMetrics* other, MetrDistContext* context, IRelation** relation, double* distance) override;
        HRESULT GetDimensions(QVPoint* min, QVPoint* max) override;
        HRESULT GetPointLocation(QVPoint* point, int* location) override;
        HRESULT IsCloserThan(IMetrics* other, double distance, MetrIsCloserThanContext* context,
                             VARIANT_BOOL* closer) override;
    };

    XStripIntern m_xStripIntern{this};
    XMetrics m_xMetrics{this};
    LONG m_nRefCount = 1;
    // Within a LocateBatch.
    bool m_bLocateBatch = false;
    // Not owned: the wrapper tells the strip when it goes.
    MLineStripOI* m_pWrapper = nullptr;
    // The live wrappers of joints and segments, one per item; not owned: each tells the strip when it goes. Made
    // with the first: most strips never have one, and a region holds many strips.
    std::unique_ptr<std::vector<StripItemOI*>> m_pItemWrappers;

private:
    struct LocateIndex;
    // What identifies the strip's state cheaply: its counts, closed state and end objects, and the last stamp of
    // the process.
    struct LocateKey {
        INT_PTR nElements = -1;
        INT_PTR nConnectors = -1;
        ETri eClosed = eTriUndef;
        const void* aEnds[6] = {};
        DWORD nStamp = 0;
        bool operator==(const LocateKey&) const = default;
        // A digest of the key, which is all a strip keeps of the last query's.
        std::uint64_t Digest() const;
    };
    // The point's location by the index; false when the index cannot answer (it is then built or dropped as the
    // strip's state says) and the walk must.
    bool LocateIndexed(const Point2D& pt, double dTol, POSITION* pPos, ELocn& eLocn);
    LocateKey GetLocateKey() const;
    // The location by a walk over the whole strip, orientation aside.
    ELocn LocateWalk(const Point2D& pt, double dTol, POSITION* pPos);
    // GetLineLocation, the crossings sought among the elements forElements(visit) hands to visit.
    template <class ForElements>
    ELocnStrip LocateLine(const MLine& line, Point2D** ppTouch, ForElements forElements);

    // The index and the state the last query saw, to build the index only for a strip asked twice unchanged.
    struct LocateIndexDelete {
        void operator()(LocateIndex* p) const;
    };
    std::unique_ptr<LocateIndex, LocateIndexDelete> m_pLocate;
    // The digest of the last query's key: two keys that share it only build an index early, which keeps and
    // checks its own full key.
    std::uint64_t m_nLocateSeen = 0;
    // Whether a point lies within dRounding of an element, told by the index; false when the index cannot tell.
    bool NearIndexed(const Point2D& pt, double dRounding, bool& bNear);

    // A digest of the chain: its counts, closed state, points and curvatures in order.
    std::uint64_t GeometryKey() const;
    // One step of the digests: h with v (a double: its bits) mixed in.
    static std::uint64_t MixKey(std::uint64_t h, std::uint64_t v);
    static std::uint64_t MixKey(std::uint64_t h, double d);
    // The turning of the chain, closed by a straight line of its own when open; the strip is as before after.
    double GetClosedAngleChange();
    // Gives a point strip its lines for a query; DeleteLines when this made them. Nothing for other strips.
    MLine* MakeQueryLines() const;

    std::uint64_t m_nOrientationKey = 0;
    // One step of GetNextEx (forward) or GetPrevEx.
    MLine* WalkEx(POSITION& pos, bool bForward, bool bSkipZero, bool bLinked) const;
    bool StoreXML(PCExBase& context);
    bool LoadXML(PCExBase& context);
#if ZQ_LEGACY
    void CopyFromZq(const ZqMLineStrip& current);
#endif
};

}  // namespace ZQ
