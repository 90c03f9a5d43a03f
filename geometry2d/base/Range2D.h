#pragma once
// A pair of scalar ranges, x then y, or for a polar domain the radius range and the angle range (polar when the
// second range has a scalar type other than linear). CopyToEx lives in primitives/Range2D_arc.cpp (it outlines a
// sector with arcs).
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"
#include "siblings/wqcore32/Range.h"

namespace ZQ {

class RangeR12D;

class AFX_EXT_CLASS Range2D {
public:
    // Where a point lies with respect to a box (also RangeR12D::GetPointLocation).
    enum ELocn {
        eLocnInside = 1,  // strictly inside on both axes
        eLocnEdge = 2,
        eLocnCorner = 3,
        eLocnOutside = 5,
    };

    Range2D() = default;
    Range2D(const Range2D&) = default;
    Range2D& operator=(const Range2D&) = default;
    virtual ~Range2D() = default;

    Range& operator[](int nAxis) { return m_range[nAxis]; }
    const Range& operator[](int nAxis) const { return m_range[nAxis]; }

    void Copy(const Range2D& other) { *this = other; }
    Range2D& operator+=(const Range2D& other);
    // The box of the two ranges as they stand.
    void CopyTo(RangeR12D& box) const;
    // The Cartesian bounding box: of a polar domain, the box of its annular sector about the origin.
    void CopyToEx(RangeR12D& box) const;

    void GetCorners(double aCorners[4][2]) const;
    double GetDiagLength() const;
    double GetDiagLengthSq() const;
    void GetDimensions(double aSize[2]) const;
    ELocn GetPointLocation(double x, double y) const;
    void ToRange(double& x, double& y) const;
    bool ToUniQuad(double& x, double& y, bool bClamp) const;
    // True when either range grew.
    bool Unite(const Range2D& other);
    void Reset();

    // Both coordinates held by their ranges (an angular range takes angles modulo the turn).
    bool In(const double p[2]) const;
    // Grows both ranges; true when either grew.
    bool Include(double x, double y);
    bool IsEmpty() const;
    void SetEmpty();
    bool IsPolar() const { return m_range[1].GetScalarType() != Range::eScalarLinear; }
    int GetScalarType() const { return m_range[0].GetScalarType(); }

    Range m_range[2];
};

}  // namespace ZQ
