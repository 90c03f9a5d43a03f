#pragma once
// The nearest pair of points that a distance computation between two objects found: one point on each, their
// distance, and whether another pair lies just as near.
#include "generation/Generation.h"

#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

class AFX_EXT_CLASS BiNear2DSet {
public:
    // Offers a pair: the first point lies on the first object, the second on the other (stored the other way
    // round with m_bReversed). It is taken when nearer than the best so far by more than the tolerance, which
    // makes it the one nearest pair; a pair as near as the best (within the tolerance) leaves the best and
    // marks it not unique. True when the pair was taken.
    bool Insert(const Point2D& a, const Point2D& b, double dDist);

    Point2D m_pt[2];
    bool m_bUnique = true;
    double m_dDist = zUndefined;
    bool m_bReversed = false;
    // Set by the caller of a strip-to-strip distance that wants a common point of touching strips as the pair.
    bool m_bCommonPoint = false;
};

}  // namespace ZQ
