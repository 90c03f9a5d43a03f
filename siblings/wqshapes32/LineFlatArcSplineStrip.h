#pragma once
// A flat arc spline: a table of points with one signed curvature per piece between consecutive points; piece f
// is the arc from point f to point f + 1 (ArcSpline). As a sampled line it reads its table as a polyline.
#include "generation/Generation.h"

#include <vector>

#include "siblings/wqshapes32/SampledLine.h"

namespace ZQ {

class ArcSpline;

class AFX_EXT_CLASS LineFlatArcSplineStrip : public SampledLine {
    DECLARE_DYNAMIC(LineFlatArcSplineStrip)
public:
    // One curvature per piece; missing ones are 0 (straight).
    LineFlatArcSplineStrip(std::vector<SMat> points, std::vector<double> curvatures);

    int GetClass() const override { return eClassArcSpline; }
    Line* Clone() const override { return new LineFlatArcSplineStrip(m_points, m_curvatures); }

    // Piece f; false, unchanged, for a piece outside the table.
    bool GetSpline(int f, ArcSpline& spline) const;

private:
    std::vector<double> m_curvatures;
};

}  // namespace ZQ
