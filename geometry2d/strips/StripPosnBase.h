#pragma once
// Where a point lies on a strip: the element (a node of the strip's element list), the distance from the
// element's start P, the ratio of that distance to the element's length, the location at the element and the
// point itself. Values are computed lazily from one another and cached; -1 marks one not yet known.
//
// A position refers to its strip's nodes and elements without owning them, and stays meaningful only while the
// strip keeps the node it refers to.
#include "generation/Generation.h"

#include "geometry2d/primitives/MLine.h"
#include "platform/afx/AfxDefs.h"

namespace ZQ {

class MLineStrip;
class Point2D;

class AFX_EXT_CLASS StripPosnBase {
public:
    // The unset mark of ratio, parameter and length; a value counts as set above -kTol.
    static constexpr double kUnset = -1.0;
    // A length that cannot be known (no element); also the point's x when made unset.
    static constexpr double kUnknownLength = 1e307;
    static constexpr double kTol = 1e-10;
    // Ratios from here on round to the element's end.
    static constexpr double kRatioAtEnd = 0.9999999999;

    StripPosnBase() { Construct(); }
    // With bUnsetPoint the point's x holds kUnknownLength.
    explicit StripPosnBase(bool bUnsetPoint);
    StripPosnBase(const StripPosnBase&) = default;
    StripPosnBase& operator=(const StripPosnBase&) = default;

    void Construct() { Reset(); }
    // No element, no index, no connector, no results.
    void Reset();
    void ResetMin();
    void ResetLocal()
    {
        m_dRatio = kUnset;
        m_dParam = kUnset;
    }
    void Copy(const StripPosnBase& other) { *this = other; }
    // The computed values only; element, index and connector stay.
    void CopyResults(const StripPosnBase& other);

    void SetPoint(const Point2D& p);
    void SetAtPoint();
    bool IsAtPoint() const { return m_eLocn == MLine::eLocnAtP; }
    void SnapToPoint(double dTol)
    {
        if (dTol > m_dParam)
            SetAtPoint();
    }
    // A location is known and there is an element or a connector.
    bool IsValid() const;

    static bool IsSet(double d) { return d > -kTol; }
    bool IsRatioSet() const { return IsSet(m_dRatio); }
    bool IsParamSet() const { return IsSet(m_dParam); }

    // Computes the location from the ratio when it is not known yet (an unset ratio counts as the start).
    MLine::ELocn GetLocationFromRatio();
    // The element's length, cached; kUnknownLength without an element.
    double GetLineLength(const MLineStrip* pStrip);
    void UpdateRatioFromParam(const MLineStrip* pStrip);
    // The straight distance from the element's P to the point: the distance along the element only for a
    // straight element.
    void UpdateParamFromPoint(const MLineStrip* pStrip);
    void UpdateRatioFromPoint(const MLineStrip* pStrip);
    // The point at the natural (arc-length) parameter.
    void UpdatePointFromParam(const MLineStrip* pStrip);
    void UpdateFromPoint(const MLineStrip* pStrip)
    {
        UpdateRatioFromPoint(pStrip);
        GetLocationFromRatio();
    }
    // An end of an element becomes the start of the next one (not past the tail of an open strip), so that
    // positions in this form compare equal only at the same point.
    void MakeRegular(const MLineStrip* pStrip);
    // The same place: the same element (or connector) and parameter, or the end of one element and the start
    // of the element after it on the strip (never across the joint of tail and head).
    bool IsSame(const StripPosnBase& other, const MLineStrip* pStrip) const;
    bool IsSameGeom(const StripPosnBase& other) const;

    double m_dRatio;
    double m_dParam;
    double m_dLength;
    POSITION m_posElem;
    int m_nIndex;
    MLine::ELocn m_eLocn;
    // x, y and a value carried with them.
    double m_pt[3];
    // A strip without elements holds its position through a connector alone.
    Point2D* m_pConnector;

protected:
    MLine* GetElem(const MLineStrip* pStrip) const;
};

// A stretch of a strip between two positions.
class AFX_EXT_CLASS RangeOnStrip {
public:
    void Set(const StripPosnBase& a, const StripPosnBase& b)
    {
        m_posn[0] = a;
        m_posn[1] = b;
    }
    // Only the first end is reset; the second is left as it is.
    void SetFull() { m_posn[0].Reset(); }

    StripPosnBase m_posn[2];
};

}  // namespace ZQ
