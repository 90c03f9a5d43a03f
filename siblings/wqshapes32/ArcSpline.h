#pragma once
// One piece of an arc spline: a circular arc in a plane parallel to xy (at the start point's z) from a start to
// an end point with a signed curvature (positive: counter-clockwise seen from +z; 0: the straight piece).
#include "generation/Generation.h"

#include <vector>

#include "siblings/wqalgebra32/SMat.h"

namespace ZQ {

class AFX_EXT_CLASS ArcSpline {
public:
    ArcSpline() = default;
    ArcSpline(const SMat& a, const SMat& b, double dCurvature) : m_a(a), m_b(b), m_dCurvature(dCurvature) {}

    void Set(const SMat& a, const SMat& b, double dCurvature);
    const SMat& GetStart() const { return m_a; }
    const SMat& GetEnd() const { return m_b; }
    double GetCurvature() const { return m_dCurvature; }
    // The signed central angle (0 for a straight piece); a curvature too strong for the chord gives the half
    // turn.
    double GetCentralAngle() const;
    // The point at the fraction t of the arc (by angle).
    void GetPoint(double t, SMat& out) const;

    // Appends points along the arc whose chords stray at most dDeviation from it: the start (unless
    // bSkipFirst), the inner points, the end (unless bSkipLast). Without bAppend the list is emptied first.
    // A deviation not above 0 gives the ends only.
    void Sample(double dDeviation, bool bSkipFirst, bool bSkipLast, bool bAppend, std::vector<SMat>& points) const;

private:
    SMat m_a;
    SMat m_b;
    double m_dCurvature = 0.0;
};

}  // namespace ZQ
