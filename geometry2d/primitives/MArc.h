#pragma once
// The circular arc: a segment P -> Q bent by a signed curvature. Positive curvature runs counter-clockwise about
// the centre from P to Q, negative clockwise; a curvature below the tolerance makes the arc straight, and every
// operation then answers as the segment it derives from. The radius is 1 / |curvature|.
//
// Centre, alpha (the polar angle of P about the centre) and betta (that of Q) are derived from the ends and the
// curvature; the initialised flag tells whether they agree with them. The default side (Init()) puts the centre
// on the left of the chord P -> Q for positive curvature and on its right for negative curvature: the arc is
// then at most a half circle. Queries that need the derived geometry compute it on demand; nobody tells an arc
// when its shared end points move, so whoever moves them initialises it again.
//
// The operations are split by topic: construction, definition, copies, undo and persistence (MArc.cpp); points,
// measures and sampling (MArc_measure.cpp); location and distance (MArc_locate.cpp); modification and
// splitting (MArc_edit.cpp); end ranges (MArc_range.cpp); tangency (MArc_tangent.cpp); the debugging viewer's
// picture (MArc_dump.cpp). The intersections fill intersection records and places, which live on higher floors:
// geometry2d/strips/MArc_intersect.cpp and geometry2d/regions/MArc_sets.cpp.
#include "generation/Generation.h"

#include <cinttypes>
#include <cmath>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/primitives/StateStack.h"

namespace ZQ {

class BiNear2DSet;
class Circle2D;
class Lineal2D;
class PCExBase;
class Range;
class Range2D;
class RangeR12D;
class RangeS1;

class AFX_EXT_CLASS MArc : public MLine {
    DECLARE_SERIAL(MArc)
public:
    // The class an arc's exceptions name; it hides the line's, which the arc's members would otherwise find.
    static constexpr const char* kClassName = "MArc";
    // Where a point lies against the region between the chord and the arc.
    enum ELocnChordBiangle : int {
        eBiangleInside = 1,   // strictly between chord and arc
        eBiangleOnArc = 2,    // on the arc, not at an end
        eBiangleAtP = 3,
        eBiangleAtQ = 4,
        eBiangleOnChord = 5,  // on the chord between its ends
        eBiangleOutside = 6,
    };

    // A coarse class of MLine::ELocn (ToArcLocn).
    enum EArcLocn : int {
        eArcLocnInside = 0,
        eArcLocnAtEnd = 1,
        eArcLocnBeyondEnd = 2,
        eArcLocnLeft = 3,
        eArcLocnOther = 4,
    };

    // The direction vectors that GetDiffVectorCurve collects, relative to the direction of travel.
    enum EDiffVect : int {
        eDiffVectRightNormal = 0,
        eDiffVectTangent = 1,
        eDiffVectLeftNormal = 2,
    };

    static constexpr const char* kName = "2D Arc";
    // The default end angles: betta pi, alpha minus the system's slightly smaller pi.
    static constexpr double kDefaultAlpha = -3.14159265348979;
    static constexpr double kDefaultBetta = 3.14159265358979;
    // A chord shorter than this has no centre (10^3 x 1e-10).
    static constexpr double kArcTolerance = 1e-7;
    // Every arc saves up to this many states before its stack grows.
    static constexpr SHORT kInitialStackSize = 2;
    // IsValidGeometry: the half chord may exceed the radius by this ratio.
    static constexpr double kMaxDiatricity = 1.0000000001;
    // IsValid: an end may lie this far (relative to radii above 1) off the circle...
    static constexpr double kOnCircleTol = 1e-8;
    // ... and this far (the radius times kOnCircleTol, clamped) from the polar point of its angle.
    static constexpr double kMinEndTol = 1e-8;
    static constexpr double kMaxEndTol = 0.001;
    // Modify leaves an arc alone whose circle passes this near the point (10^2 x 1e-10).
    static constexpr double kThroughTol = 1e-8;
    // Location: a point on the circle is at an end by its distance to the end point (within kEndPointTol, or the
    // tolerance asked where coarser), within the arc's sweep or past it.
    static constexpr double kEndPointTol = 1e-9;
    // XML: the arc's element and its curvature.
    static constexpr const char* kXmlElement = "MAr";
    static constexpr const char* kXmlCurvature = "Cvr";
    // The debugging viewer's picture: the arc's name, applied to its address, and its points at equal parameter
    // steps; the arrow head is the segment's (kArrowPosition, kArrowSize).
    static constexpr const char* kDumpName = "MArc %08" PRIxPTR;
    static constexpr int kDumpArcPoints = 32;

    // Construction. Every arc starts straight, with the default angles and the centre at the origin, and not
    // initialised.
    MArc();
    // On the given points, shared and not owned.
    MArc(Point2D* p, Point2D* q);
    explicit MArc(ELineCreate eMode);
    // Shares the source's ends and takes its curvature and derived geometry.
    MArc(const MArc& other);
    MArc& operator=(const MArc& other);
    ~MArc() override;

    Elemt* Create(ELineCreate eMode) override;
    using MLine::Create;
    // A new default arc whose new end points (not owned) take p and q.
    static MArc* CreateArc(const Point2D& p, const Point2D& q);
    // A new default arc with the ends the mode asks for (owned for eLineCreateOwned).
    static MArc* CreateArc(ELineCreate eMode);

    // --- Derived geometry ---

    // The centre for the ends and the curvature on the given side (true: the default side); false, the centre
    // unchanged, for a straight arc, a chord below kArcTolerance or longer than the diameter.
    bool FindCentre(bool bSide);
    // Centre and angles from the ends and the curvature; a straight arc is initialised at once.
    virtual bool Init(bool bSide);
    bool Init() override;
    // Initialises only when the flag is clear.
    bool InitSafe(bool) override;
    bool IsInitOK() const { return m_bInitialised; }
    void ResetMin() { m_bInitialised = false; }
    // alpha and betta from the ends about the present centre; true when either changed.
    bool SetSweepAngle();
    bool SetSweepAngleInit();
    // The ends from alpha and betta: the inverse of SetSweepAngle (nothing for a straight arc).
    void Update();
    // Straight, the default angles, the centre at the origin, not initialised; the ends stay.
    void Reset();

    // --- Defining the arc ---

    // The arc's circle; the ends are not moved. False, and the arc as it was, for a radius not above the tolerance,
    // one whose curvature is straight (IsFlatCurvature: above 1e10), or what is not a number.
    bool Define(const Point2D& centre, double r);
    // The arc of the circle from a to b the shorter way round; both ends placed on it. False, and the arc as it
    // was, for the radii and centres the circle refuses, or angles that are not finite.
    bool Define(const Point2D& centre, double r, double a, double b);
    // P := pts[0], Q := pts[2], bent through pts[1].
    bool DefinePassTroughtThreePoints(Point2D* pts[3]);
    void Init(double a, double b);
    // alpha (betta) := a and P (Q) placed at that angle. Throws GeometryException* for an invalid angle.
    void SetAlpha(double a);
    void SetBetta(double b);
    // This arc (and for a sweep of pi or more, second) of radius r about the origin over the angular range:
    // 0 nothing made, 1 this arc alone, 2 both.
    unsigned char InitFromRange(const RangeS1& range, double r, MArc& second);

    // --- Curvature ---

    // Sets the curvature and initialises; false, with the state saved by this call restored, when the arc
    // cannot take it or when it does not change; false, and nothing saved, for a curvature that is not finite.
    bool SetCurv(double k, bool bSave);
    // Sets the curvature without initialising; false for one that does not change or is not finite.
    bool SetCurvMin(double k);
    // The one rule for a straight arc's curvature: below the tolerance in magnitude (a radius above 1e10).
    static bool IsFlatCurvature(double k) { return std::fabs(k) < zTolerance; }
    // Curvature 1 / r, signed as r.
    void SetR(double r) { m_dCurv = 1.0 / r; }
    // The curvature that gives the central angle for the present chord, keeping the sign.
    EModsResult SetCentralAngle(double a, bool bSave);
    void MakeFlat() override { m_dCurv = 0.0; }
    // The half circle over the chord, bulging to the same side.
    void MakeFull();
    // Limits the curvature to what the chord allows; true when it had to.
    bool MakeValid();

    // --- Reversing and mirroring ---

    // The same point set, run the other way.
    void SwapEnds() override;
    // SwapEnds with the sides of the line layer, whatever the argument.
    void Reverse(bool bWithSides) override;
    void ReflectX();
    // The ends moved to the abscissae a and b on the arc, then the angles.
    bool Localize(double a, double b);

    // --- Basic measures and tests ---

    double GetCurvature() const override { return m_dCurv; }
    // The curvature of an arc, 0 for any other line.
    static double GetCurv(const MLine& line);
    // The radius signed as the curvature; zUndefined for a straight arc.
    double GetR() const;
    // zUndefined for a straight arc.
    double GetRadius() const;
    // Signed: positive counter-clockwise. Throws GeometryException* for a curved arc without a centre.
    double GetCentralAngle() const override;
    // The line takes the arc's ends.
    void GetChord(MLine& line) const;
    // Half chord over radius, signed.
    double GetDiatricity() const;
    bool IsValidGeometry() const;
    // A half circle within the tolerance.
    bool IsFull(double dTol) const;
    bool IsStraight() const override;
    bool IsValid() override;
    // False for a straight arc.
    bool GetCircle(Circle2D& circle) const;
    void GetAngleRange(RangeS1& range) const;
    bool IsSameCircle(const MLine& line) const;
    using MLine::IsSameGeometry;
    bool IsSameGeometry(const MArc& other, double dTol) const;
    bool operator==(const MArc& other) const;
    bool Coinside(const MLine& other) const override;
    // The other line runs back along this arc.
    bool IsReverse(const MLine& other) const override;

    // --- Copies ---

    void Copy(const MArc& other);
    // The line part, and the curvature of an arc.
    void Copy(const MLine& other) override;
    // True when the arc changed.
    bool Copy(const Elemt* pOther) override;
    bool Copy(const MLine* pOther, ELineCreate eWhich) override;
    void CopyAllGeom(const MLine& other) override;
    // The arc state of another arc, not its ends.
    void CopyState(const MLine& other) override;
    void CopyTo(Elemt* pOther) override;
#if ZQ_LEGACY
    // From the current generation's arc: the line part, curvature, angles and centre.
    explicit MArc(const ZqMArc& current);
    // The line part, then curvature and angles; the current arc derives its centre when it initialises.
    void CopyTo(ZqElemt* pCurrent) override;
    ZqMLine* CloneZQ(ZqPoint2D* p, ZqPoint2D* q) override;
    // Whether the chord spans the whole diameter (a half circle or more); false when flat or an end is missing.
    bool IsFull() const;
#endif

    // --- Undo stack ---

    virtual int GetStackSize() const;
    virtual void AttachStack(int nSize);
    virtual void SetInitialStackSize(SHORT nSize);
    int GetStackCount() const override;
    void Push() override;
    void Pop() override;
    bool Discard() override;
    bool PopDifferent() override;
    void ResetStack() override;
    // The i-th saved state from the top (0: the most recent), null beyond.
    MArc* GetState(int i) const { return m_stack.GetAt(i); }

    std::string GetName() override;
    int GetElemType() const override;
    // The line part, then the curvature. A loaded arc is initialised on the default side.
    void Serialize(CArchive& ar) override;
    // "MAr" holding the element part "El" and the curvature "Cvr"; the ends belong to the strip. A curvature
    // that is not a finite number is left as it was (loading) or not written (storing); the context counts it.
    void PersistXML(PCExBase& context) override;

    // The debugging viewer's picture (MArc_dump.cpp): a line strip of kDumpArcPoints points along the arc; with
    // the arrow two more points near Q, each joined to Q. Null without the viewer's objects, without both ends
    // or for a curved arc without a centre. The caller owns the section's reference.
    ISection* CreateDump(bool bArrow) const override;
    // The picture named after the arc, handed to the library's debugging sink.
    void Dump(bool bArrow) const;
    void Dp() const { Dump(true); }

    // --- Points, measures and sampling (MArc_measure.cpp) ---

    // About the centre; 0 for a null point.
    double GetPolarAngle(const Point2D* p) const;
    double GetPolarRadius(const Point2D* p) const;
    // The point of the circle at the polar angle; whether the angle lies on the arc.
    bool GetPointPolar(double a, double* xy) const;
    bool GetPointPolar(double a, Point2D& p) const;
    // The point at the fraction t of the arc's angular interval. Throws GeometryException* when a curved arc
    // without a centre is asked for an inner point.
    void GetPoint(double t, double* xy) const override;
    void GetPoint(double t, Point2D& p) const override;
    // Natural parameter s (arc length from P, signed with the curvature) to polar angle and back.
    double NaturalParamToPolarAngle(double s) const;
    double PolarAngleToNaturalParam(double a) const;
    // 0 at P, 1 at Q, above 1 beyond the arc's interval.
    double GetPointPosition(const Point2D& p) const override;
    // Signed, not wrapped.
    double GetArcLength(const Point2D& a, const Point2D& b) const;
    double GetLength() const override;
    double GetLength(double t0, double t1) const override;
    // Between chord and arc; zUndefined for a straight arc.
    double GetChordArea() const;
    // The sector of a counter-clockwise arc; zUndefined otherwise.
    double GetSliceArea() const;
    // The sagitta.
    double GetDeviation() const override;

    using MLine::GetNormal;
    // p - centre, not normalised (the line's normal for a straight arc).
    void GetNormal(const Point2D& p, Point2D& n) const;
    // The unit tangent at p in the direction of travel.
    void GetTangent(const Point2D& p, Point2D& d) const;
    static void GetTangentAt(const MLine& line, const Point2D& p, Point2D& d);
    // The unit normal at t on the left of the direction of travel.
    bool GetNormalNatural(double t, double* n) const override;
    bool GetNormalNatural(double t, Point2D& n) const;
    bool GetTangentAt(double t, Point2D& d) const override;

    // The arc as the graph of a function of x (axis 0) or y (axis 1).
    bool IsProjectable(int nAxis) const;
    // Flattens the arc until it is a graph of x: -1 for another axis.
    EModsResult MakeProjectable(int nAxis);
    // Throws GeometryException* for an arc not projectable on x or an x beyond the circle.
    double GetValAt(double x) const override;
    double GetValAt2(double x, bool bUpper) const;
    double GetDerivativeAt(double x) const override;

    // The extents, with the other coordinate of the extreme point.
    double GetMaxVal(int nAxis, double* pOther) const override;
    double GetMinVal(int nAxis, double* pOther) const override;
    void GetRange(int nAxis, Range& r) const;
    void GetRangeR1(int nAxis, RangeR1& r) const;
    void GetRange(Range2D& r) const;
    void GetRangeR1(RangeR12D& r) const;
    // The extent of the projection on the axis (1 x, 2 y).
    double GetProj(int nAxis) const;
    double GetMaxDimens() const;
    double GetAxialWidth() const;
    // The ordinate of the arc at x as one side of an axial section. Throws CString for an x outside the
    // section or beyond the circle.
    double Profile(double x) const;

    // One abscissa per sample at equal parameter steps not above step; false for a chord too short or a step
    // not above the tolerance.
    bool Sample(double dStep, CArray<double, double>& params) const override;
    using MLine::Sample;
    // x, y pairs at equal parameter steps, the ends exact; a chord too short to subdivide gives the ends alone.
    void Sample2D(double dStep, bool bSkipFirst, bool bSkipLast, CArray<double, double>& coords) const;
    // Sample2D at the step that keeps the chords within the deviation of the arc, the deviation taken no finer
    // than the rounding of the circle's coordinates (MLine::GetCrossingTolerance); for a deviation not above the
    // tolerance, or a straight arc, the ends alone.
    void SampleDeviation(double dDeviation, bool bSkipFirst, bool bSkipLast,
                         CArray<double, double>& coords) const override;

    // --- Location and distance (MArc_locate.cpp) ---

    // GetPointLocationOriented, on the circle within dTol where that is coarser than kArcTolerance (a crossing
    // computed far from the origin; a straight arc: than zTolerance).
    ELocn GetPointLocation(const Point2D& p, double dTol) const override;
    // Left and right of the direction of travel, on the circle within kArcTolerance.
    ELocn GetPointLocationOriented(const Point2D& p) const override;
    // Inside the circle always left, outside always right, within the tolerance.
    ELocn GetPointLocationUnsig(const Point2D& p) const;
    static EArcLocn ToArcLocn(ELocn eLocn);
    bool InsideCircle(const Point2D& p, bool* pbOnCircle, bool) const;
    // p lies in the arc's sector, at any distance.
    bool IsInSlice(const Point2D& p) const;
    // p lies on the arc.
    bool Insident(const Point2D& p) const;
    bool IsInChordBiangle(const Point2D& p, ELocnChordBiangle* pWhere) const;
    // The angle under which the arc is seen from p, for winding sums.
    double GetAngleChange2(const Point2D& p, ELocnChordBiangle* pWhere, bool bFlag1, bool bFlag2) const;
    using MLine::GetAngleChange;
    double GetAngleChange(const Point2D& c, bool& bOnBoundary, bool bFlag1, bool bFlag2) const override;

    // The distance to the arc and the nearest point; with bParam pOut receives (-1, t) instead. A strict query
    // answers -1 for a point that does not project onto the arc. Throws GeometryException* for a chord below
    // the tolerance.
    double Dist(const Point2D& p, Point2D* pOut, bool bParam, bool bStrict) const;
    double Dist(const Point2D& p, Point2D* pOut = nullptr, bool bParam = false) const override;
    double DistSegm(const Point2D& p, Point2D* pOut) const override;
    double Dist(const MLine& line, Point2D* pOnArc, Point2D* pOnLine) const;
    // Never negative: 0 with the crossing when the two meet.
    double GetDist(const MLine& other, BiNear2DSet* pPair) const override;

    // --- Intersection (geometry2d/strips/MArc_intersect.cpp; places in geometry2d/regions/MArc_sets.cpp) ---
    //
    // The records are filled as the segment fills them: record i holds crossing i, the arc is operand 0. A
    // curved arc answers by its circle; a straight arc answers as a segment, except against a curved arc, which
    // then answers with the operands exchanged. Counts outside 1..2 from the circle routines (coincident circles)
    // are passed on.

    int Intersect(const MLine& l, LinesIntersInfo& info) const override;
    int IntersectCore(const MLine& l, LinesIntersInfo& info) const;
    // The points (two entries) and the locations on the arc and on l (two entries each), each when given.
    int Intersect(const MLine& l, Point2D* pPts, ELocn* pOnArc, ELocn* pOnLine) const;
    // With bOrdered, two crossings are listed along the arc's chord when l runs against it.
    int Intersect(const MLine& l, Point2D* pPts, bool bOrdered, ELocn* pOnArc, ELocn* pOnLine) const;
    int Intersect(const MLine& l, Point2D* pPts) const { return Intersect(l, pPts, false, nullptr, nullptr); }
    // Both bounded.
    int IntersectSegSeg(const MLine& l, LinesIntersInfo& info) const override;
    int IntersectSegSeg(const MLine& l, Point2D* pPts, ELocn* pOnArc, ELocn* pOnLine) const override;
    // Any two line elements: a's own answer, or for a straight a against a curved arc b, b's answer with the
    // operands exchanged back, so that operand 0 is a either way.
    static int IntersectAny(const MLine& a, const MLine& b, LinesIntersInfo& info);
    // The same both bounded, into points and locations (two entries each, each when given), in order along a.
    static int IntersectSegSegAny(const MLine& a, const MLine& b, Point2D* pPts, ELocn* pOnA, ELocn* pOnB);
    // The tolerance of a crossing of any two line elements (MLine::GetCrossingTolerance): a curved arc's
    // crossings are computed from its circle, whose centre and radius set their rounding.
    static double GetCrossingToleranceAny(const MLine& a, const MLine& b);
    // The distance along the ray to its first crossing with the arc; zUndefined when none within kRayReach.
    double GetFirstIntersection(const Lineal2D& ray) const;
    // Two arcs on one circle: the place's arc becomes the part of this arc that the other covers; false when
    // they share no more than a point.
    bool GetCollinearIntersection(const MArc& other, Place1D& place);
    using MLine::GetCollinearIntersection;
    bool CalcIntersection(const MLine& l, Set1D& places, double dWeld = 0.0) override;

    // --- Tangency (MArc_tangent.cpp) ---

    // How far GetFirstIntersection looks along its ray.
    static constexpr double kRayReach = 100000.0;
    // The overlap with an arc on the same circle as arc-length positions from P, the other's ends taken at their
    // polar angles about this arc's centre; false for a straight arc, for another kind of line and when they share
    // no angle.
    bool GetCollinearRange(const MLine& l, RangeR1& r) const override;
    // l starts on the arc and leaves it along the tangent there.
    bool IsTangential(const MLine& l) const;
    // What TouchLine did.
    enum ETouch : int {
        eTouchNone = 0,      // impossible or degenerate
        eTouchDone = 1,
        eTouchAtEnd = 2,     // l is perpendicular to the chord through an end, which is the touching point
        eTouchOnChord = 3,   // the chord lies on l's carrier
    };
    // Bends the arc, keeping its ends, until it touches the line's carrier; *pTouch receives the touching point.
    ETouch TouchLine(const MLine& l, Point2D* pTouch);
    // Puts the arc, with its curvature, on the circle that touches l at l's start point; its ends at the angular
    // offsets a and b from the touching point, in the arc's direction.
    bool MakeTangent(const MLine& l, double a, double b);
    // Bends the arc, keeping its ends, so that it leaves P (bAtStart) or reaches Q in the direction dir; the
    // last argument is not used.
    void MakeTangentAtEnd(const Point2D& dir, bool bAtStart, bool bUnused = false);

    // --- Modification and splitting (MArc_edit.cpp) ---

    using MLine::FindEquation;
    // e0 (x^2 + y^2) + e1 x + e2 y + e3 = 0 through P, X and Q; always true.
    bool FindEquation(const Point2D& x, double eq[4]) const;
    // Bends the arc through X keeping its ends; only arcs up to a half circle are made.
    EModsResult Modify(const Point2D& x, bool bSave) override;
    EModsResult Modify(const Point2D& x, const Point2D& unused) override;
    using MLine::Modify;
    // Through X, or the half circle bulging toward X when X lies beyond it.
    EModsResult MakeNearest(const Point2D& x, bool bSave);
    // Moves an end keeping the central angle.
    EModsResult ModifyEnd(bool bAtStart, const Point2D& x, bool bSave) override;
    // Moves an end keeping the curvature where the chord allows it.
    EModsResult ModifyEndKeepCurv(bool bAtStart, const Point2D& x, bool bSave);
    // Slides the end (P for 0) along the circle to the natural parameter s or to the fraction t.
    void ModifyEndPosition(unsigned char nEnd, double s) override;
    void ModifyEndPositionRatio(unsigned char nEnd, double t) override;
    // Counter-clockwise on the circle through P, X and Q.
    EModsResult ModifyGeneralised(const Point2D& x);
    // Cuts at the parameter t: this arc keeps the part from P, the rest goes to second (a new arc with a new
    // start point for the caller to own, or the given one); the two share the cut point.
    MArc* BreakAtPoint(double t);
    void BreakAtPoint(double t, MArc* pSecond);
    // Cuts at the point of the arc nearest X, a new point that the two arcs share.
    void BreakAtPoint(const Point2D& x, MArc* pSecond);
    using MLine::BreakAtPoint;
    // The part between two natural parameters, or between two polar angles, into out (which may be this arc).
    void GetSegment(const RangeR1& range, MArc* pOut, bool bNewEnds);
    using MLine::GetSegment;
    void GetSegmentPolar(const RangeS1& range, MArc* pOut, bool bNewEnds);
    // The arc of the direction vectors (the hodograph) about the origin.
    void GetDiffVectorCurve(EDiffVect eKind, MArc& out) const;

    // --- End ranges (MArc_range.cpp) ---
    //
    // Where a moving end may go while the arc keeps its curvature: the chord may not outgrow the diameter, so the
    // moving end stays on or inside the valid circle about the fixed end. bMovesStart: P moves and Q stays.
    // Polar coordinates are taken about the origin. A straight arc restricts nothing.

    // What a carrier line's data word says after an end or connector range query (GetEndRange also answers the
    // number of crossings 0, 1 or 2 there).
    enum ECarrierRange : int {
        eCarrierNone = 0,     // no valid position
        eCarrierSingle = 1,   // a single position
        eCarrierSegment = 2,  // a segment of positions
        eCarrierFree = 3,     // unrestricted
    };

    // The polar angle range of an end at the origin or of a straight arc.
    static constexpr double kFullAngleMin = -3.14159265343979;
    static constexpr double kFullAngleMax = 3.14159265358979;

    // The valid circle of the moving end; false for a straight arc.
    bool GetValidCicle(int nMovesStart, Circle2D& c) const;
    // The part of the carrier's infinite line on which the moving end keeps the arc valid: the carrier's ends
    // become the crossings with the valid circle (ordered along the chord) and its data word their number; a
    // carrier that misses keeps its ends. A straight arc leaves the ends and sets the data word 3 (unrestricted).
    void GetEndRange(bool bMovesStart, MLine& carrier) const;
    // Cartesian x and y ranges of the moving end.
    void GetEndRange(bool bMovesStart, RangeMulti& m) const override;
    void GetEndCoordRange(int i, bool bMovesStart, bool bCartesian, Range& r) const;
    // Coordinate i along the line through the moving end parallel to axis i; empty when that line misses.
    void GetEndCoordRange(int i, bool bMovesStart, Range& r) const;
    // Radius (i = 0) or polar angle.
    void GetEndCoordRangePolar(int i, bool bMovesStart, Range& r) const;
    void GetEndPolarRadRange(bool bMovesStart, Range& r) const;
    void GetEndPolarAngleRange(bool bMovesStart, Range& r) const;
    // Connector ranges: the allowance of a connector shared with other, as the common part of both elements'
    // allowances with their far ends fixed. The connector is this arc's P when other ends on it, else its Q.
    // Along a carrier: the carrier's ends and data word as GetEndRange says, cut down to the overlap with other's
    // allowance (data word 0 none, 1 a single position, 2 a segment, 3 unrestricted).
    void GetConnectorRange(const MLine& other, MLine& carrier) const;
    // Coordinate i, cartesian or polar. bMovesStart: the connector is this arc's P (and other's Q); otherwise
    // this arc's Q (and other's P).
    void GetConnectorRange(int i, bool bMovesStart, const MLine& other, bool bCartesian, Range& r) const;
    // The strip asks the element that ends at the connector, with the element that starts there as pOther: this
    // arc's Q and other's P move. Without pOther, Q moves alone. The coordinate form is that of Q.
    void GetConnectorRange(const MLine* pOther, RangeMulti& m) override;
    using MLine::GetConnectorRange;
    // The allowance of one value named by its address: the curvature, or P's or Q's x or y; any other address
    // leaves r alone. An end that already lies beyond the diameter has no allowance (empty).
    void GetRange(const double* pValue, Range& r) const;

    double m_dCurv = 0.0;
    double m_dBetta = kDefaultBetta;
    double m_dAlpha = kDefaultAlpha;
    Point2D m_centre;

private:
    // The derived geometry is a cache: const queries complete it on demand.
    bool InitLazy() const;
    // alpha and betta from the ends, each kept where it lies within dKeep of the new angle; true when either
    // changed.
    bool SetAngles(double dKeep);
    // A finite centre and a radius with a curved curvature: what Define takes.
    static bool IsDefinable(const Point2D& centre, double r);
    // The curvature's direction for angular intervals: counter-clockwise for positive curvature.
    bool IsCcw() const { return m_dCurv > 0.0; }
    // The oriented location, on the circle within dBand (a straight arc: on its segment within dTol).
    ELocn LocateOriented(const Point2D& p, double dBand, double dTol) const;
    // The point of the circle at the polar angle about the present centre.
    void PolarPoint(double a, Point2D& p) const;
    // The end (P for 0) to the polar angle a, which it keeps as alpha or betta.
    void SlideEnd(unsigned char nEnd, double a);
    // The network elevation at the polar angle's place along the arc, between those of the ends.
    float GetDepthAtAngle(double a) const;
    // Sample i of n at equal parameter steps; the ends exactly.
    void GetSamplePoint(int i, int n, Point2D& at) const;
    // Curvature, angles, centre and the initialised flag of the other arc; the ends stay.
    void TakeArcState(const MArc& other);

    StateStack<MArc, kInitialStackSize> m_stack;
};

}  // namespace ZQ
