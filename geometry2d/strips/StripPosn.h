#pragma once
// A position on a polyline that knows its strip: it steps along the strip, answers questions about its
// surroundings (the ends of the strip, the corner there, tangents) and may carry a pending second point, the far
// end of an overlap or a second crossing on the same element.
//
// m_nLine is the element index of the combined parameter (index + ratio); the walks keep it in step with the
// element. When m_posConnector is set, every step of the element moves it along the connector list.
#include "generation/Generation.h"

#include <cmath>

#include "geometry2d/primitives/Corner2D.h"
#include "geometry2d/base/ETri.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/StripPosnBase.h"

namespace ZQ {

class StripPointProxy2D;

class AFX_EXT_CLASS StripPosn : public StripPosnBase {
public:
    // The ratio limits of IsValid.
    static constexpr double kRatioTol = 1e-9;
    static constexpr double kRatioMax = 1.000000001;
    // Ratios and parameters from here on count as not computed.
    static constexpr double kValueMax = 1e306;
    // IsTangential: unit tangents whose cross product is this small are collinear.
    static constexpr double kCollinearTol = 1e-10;

    StripPosn() { Reset(); }
    explicit StripPosn(int i, double dRatio = 0.0);
    explicit StripPosn(double dRatio);
    // With bAtStart and a strip that has elements, at the start of the head element.
    StripPosn(MLineStrip* pStrip, bool bAtStart);
    // The base part is copied; the flag has no effect.
    StripPosn(const StripPosnBase& p, bool bUnused);
    StripPosn(const StripPosn& other) : StripPosnBase(other) { Copy(other); }
    StripPosn& operator=(const StripPosn& other)
    {
        Copy(other);
        return *this;
    }

    explicit operator int() const { return m_nLine; }

    void Reset();
    // The second point's coordinates are not copied.
    void Copy(const StripPosn& other);
    void CopyResults(const StripPosn& other);
    // The pending second point becomes the position (location, parameter, ratio and point), and is cleared.
    void CopyToFirst();
    void Set(int i, double dRatio)
    {
        m_nLine = i;
        m_dRatio = dRatio;
    }
    // The i-th element from the head (none past the tail) at the parameter.
    void Set2(int i, double dParam);

    // --- Values computed on demand ---

    void UpdateLocation();
    void UpdateParam();
    void UpdateRatio();
    // kUnknownLength without an element.
    double GetLength();
    double GetCombinedParam();
    double Dist(const StripPosn& other) const { return std::abs(Combined() - other.Combined()); }
    bool IsEnd() const { return std::abs(m_dRatio) < kTol; }
    bool IsSecondPoint() const { return m_eLocn2 != MLine::eLocnUndef; }
    bool IsValid();

    // --- The element and its neighbours ---

    MLine* GetLine() const { return GetElem(m_pStrip); }
    // Backward from the element's start: the previous linked element, or null.
    MLine* GetLineEx(bool bForward) const;
    // -1 without strip or element.
    int GetLineIndex() const;
    bool Is(const MLine* pLine, double dParam) const;
    // Steps to the next element (not round a closed strip); with a pending second point, *pending* and the
    // element unchanged. The new element, or null past the tail.
    MLine* GetNext(bool& bPending);
    Point2D* GetNextConnector(bool bForward) const;
    // P at the start of the element, Q at its end, else null.
    Point2D* GetPoint() const;
    // False without strip or element.
    bool GetPoint(Point2D& p);
    void GetPt(bool bSecond, double* pXY) const;
    // False without an element or a tangent.
    bool GetTangentVect(Point2D& t);
    // The tangents are collinear; *pSameDirection (may be null) says whether they point the same way.
    bool IsTangential(StripPosn& other, bool* pSameDirection);
    using StripPosnBase::IsSameGeom;
    // The same place: on one element, parameters within 1e-10; else at ends of elements, the same vertex or
    // points (first or second of each) within 1e-10.
    bool IsSameGeom(const StripPosn& other, bool bSecond, bool bOtherSecond) const;
    using StripPosnBase::IsSame;
    bool IsSame(const StripPosnBase& other) const { return StripPosnBase::IsSame(other, m_pStrip); }

    // --- Ends of the strip ---

    bool IsStripHead() const;
    bool IsStripTail(bool bEvenClosed) const;
    bool IsStripEnd() const { return IsStripHead() || IsStripTail(false); }
    // eTriTrue at the head, eTriFalse at the tail, eTriUndef elsewhere and for a closed strip.
    ETri IsStripHead2() const;
    // At the end of the tail element (of the second point when the position stands for an overlap).
    bool IsStripTail2() const;

    // --- The corner at the position ---

    // Inside an element the corner gets lines of its own, the element split at the point.
    void GetCorner(Corner2D& corner);
    bool GetProxy(StripPointProxy2D& proxy);
    // How the strips of two positions meet there; eCornerUndef when either has no corner.
    Corner2D::ECornerLocn GetIntersectionType(StripPosn& other, Point2D** ppCommon);

    // --- Moving ---

    // A position within dTol of the element's start moves there; within dTol of its end, to the start of the
    // next element on a closed strip, to the end of the tail on an open one.
    void SnapToPoint(double dTol);
    // Moves by the distance along the linked elements; an open strip's ends stop the walk.
    void Translate(double d);
    // Moves forward; past the end of an open strip's tail the position is left without an element.
    void Translate2(double d);
    // Off an element shorter than kTol: forward to the next longer one, or back where the one before is one.
    bool MoveToNonZeroLine(bool bForward, bool bLinked);

    int m_nLine;
    MLine::ELocn m_eLocn2;
    Point2D m_pt2;
    MLine::ELocn m_eLocn2Other;
    // On operand 0 (the strip element) and operand 1 (the line).
    double m_dParam2[2];
    double m_dRatio2[2];
    MLineStrip* m_pStrip;
    bool m_bSecond;
    bool m_bRepeat;
    POSITION m_posConnector;

private:
    double Combined() const { return m_nLine + m_dRatio; }
    void ClearSecond();
    // The element moves to pos (the connector along when tracked); the cached values go.
    void MoveTo(POSITION pos, bool bForward, bool bCyclic);
    // Translate's walk over at most one turn of elements; false when the parameter is still beyond the element
    // reached then.
    bool WalkOneTurn(bool bForward);
    // Takes the whole turns of a loop off the parameter; false for an open strip or a loop without length.
    bool DropWholeTurns(bool bForward);
    MLine::ELocn SecondOrFirstLocn(bool bSecond) const { return bSecond ? m_eLocn2 : m_eLocn; }
    // The element's end at the first (second) location: P at its start, Q at its end, else null.
    const Point2D* GetVertexAt(bool bSecond) const;
};

}  // namespace ZQ
