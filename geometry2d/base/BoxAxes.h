#pragma once
// The box algorithms that RangeR12D and Range2D share, on an x and a y range (a Range is a RangeR1).
#include "generation/Generation.h"

#include "geometry2d/base/Range2D.h"
#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

class BoxAxes {
public:
    // Each coordinate located in its range within 1e-10, then: both strictly inside → inside; either outside
    // (or its range empty) → outside; both at a limit → corner; else edge.
    static Range2D::ELocn GetPointLocation(const RangeR1& rx, const RangeR1& ry, double x, double y);
    // Coordinates to fractions of the ranges. Nothing is written unless both convert; with bClamp a point
    // outside is first brought into the box. False when the conversion fails (a range without length).
    static bool ToUniQuad(const RangeR1& rx, const RangeR1& ry, double& x, double& y, bool bClamp);
    static void ToRange(const RangeR1& rx, const RangeR1& ry, double& x, double& y);
    // Corners 0 (xmin, ymin), 1 (xmax, ymin), 2 (xmax, ymax), 3 (xmin, ymax).
    static void GetCorners(const RangeR1& rx, const RangeR1& ry, double aCorners[4][2]);
    // The squared diagonal of the sizes (an empty range counts 0).
    static double GetDiagLengthSq(const RangeR1& rx, const RangeR1& ry);
};

}  // namespace ZQ
