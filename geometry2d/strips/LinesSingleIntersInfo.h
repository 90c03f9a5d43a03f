#pragma once
// One intersection of two operands (operand 0 and operand 1, each a line element, possibly an element of a
// strip): the point, where it lies on each operand and how far along, and, for a strip/line crossing, whether the
// line enters the strip's region there. The intersection operations fill only what the request flags ask for;
// the rest is computed on demand and cached. A record never owns the elements or strips it refers to.
#include "generation/Generation.h"

#include "geometry2d/primitives/Corner2D.h"
#include "geometry2d/base/ETri.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/StripPosn.h"
#include "platform/afx/CObject.h"

namespace ZQ {

class MLineStrip;

class AFX_EXT_CLASS LinesSingleIntersInfo : public CObject {
public:
    // The mark of a parameter not computed; values from kValueMax on count as not computed either.
    static constexpr double kUnsetParam = 1e307;
    static constexpr double kValueMax = 1e306;
    // The mark of a length not computed.
    static constexpr double kUnsetLength = -1.0;
    static constexpr double kTol = 1e-10;

    LinesSingleIntersInfo() { Construct(); }
    explicit LinesSingleIntersInfo(const Point2D& p);
    LinesSingleIntersInfo(MLine* a, MLine* b);
    explicit LinesSingleIntersInfo(bool bPoint);
    LinesSingleIntersInfo(const LinesSingleIntersInfo& other);
    // Copy(other).
    LinesSingleIntersInfo& operator=(const LinesSingleIntersInfo& other);
    ~LinesSingleIntersInfo() override = default;

    void Construct();
    void AttachLine(unsigned char i, MLine* pLine) { m_pLine[i] = pLine; }
    void AttachStrip(unsigned char i, MLineStrip* pStrip) { m_posn[i].m_pStrip = pStrip; }

    // Everything but m_bHandleCollinear.
    void Copy(const LinesSingleIntersInfo& other);
    // The results only: the point, the first strip position's values, per operand location, parameter,
    // length and side location, the corner location and m_eInside.
    void CopyResults(const LinesSingleIntersInfo& other);
    // The location request flags only.
    void CopyMin(const LinesSingleIntersInfo& other);
    // Operand i's results from a strip position, and back; the length travels only when it is known.
    void Copy(unsigned char i, const StripPosnBase& s);
    void CopyTo(unsigned char i, StripPosnBase& s) const;

    // Computed on demand and cached; kUnsetParam when operand i is missing.
    double GetLength(unsigned char i);
    double GetParam(unsigned char i);
    // The parameter over the length; kUnsetParam when the length cannot be known, 0 on an operand of no length.
    double GetRatio(unsigned char i);
    void GetPoint(Point2D* pOut) const;
    // Keeps a parameter that is set, else recomputes it from the point when operand i exists.
    void UpdateParam(unsigned char i);

    // The one rule by which a computed point counts on operand i: on a bounded operand with the strict flag only
    // strictly inside, otherwise anywhere on it (locations 1 to 4).
    bool IsIntersection(unsigned char i, bool bBounded) const;
    // An overlap record: undecided side and a second point in the first strip position.
    bool IsCollinear() const;
    bool IsSameGeom(const LinesSingleIntersInfo& other, double dTol) const;
    // The point and the point of the first strip position agree.
    bool IsValid() const;
    // The line stays on one side of the strip's corner while one of its halves runs along a side.
    bool IsTangentialReflection() const;
    // 0 when the backward half of the line lies left of the corner, else 1 when the forward half does, else -1.
    short FindEndOnLeft() const;
    void UpdateCollinearStart();

    // Clears the results; the cached length of operand 1 survives unless bAll.
    void ResetResults(bool bAll);
    // Exchanges everything that belongs to an operand.
    void Swap();
    // Each operand's results into its strip position.
    void UpdateState();

    MLine* m_pLine[2];
    double m_dLength[2];
    Point2D m_point;
    // The third coordinate a strip position carries with its point.
    double m_dPtValue;
    bool m_bPoint;
    MLine::ELocn m_eLocn[2];
    bool m_bLocn[2];
    // Compute the parameter on operand i when the record is copied into an intersection list.
    bool m_bParam[2];
    bool m_bStrict[2];
    bool m_bHandleCollinear;
    double m_dParam[2];
    ETri m_eInside;
    bool m_bCollinearStart;
    StripPosn m_posn[2];
    Corner2D::ECornerLocn m_eCornerLocn;
    // Backward and forward half of the intersected line relative to the corner.
    Corner2D::ELocn m_eSideLocn[2];
};

}  // namespace ZQ
