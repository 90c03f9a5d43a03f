#pragma once
// Any point of a strip seen as a corner, so that the corner geometry applies to strip points: at a connector the
// real corner of the two elements meeting there, inside an element a straight angle, the element split at the
// point. The proxy is internal when both lines are the same element; m_dRatio then says where the point lies.
#include "generation/Generation.h"

#include "geometry2d/primitives/Corner2D.h"

namespace ZQ {

class AFX_EXT_CLASS StripPointProxy2D : public Corner2D {
public:
    // GetLineInternal: elements curved less than this are straight.
    static constexpr double kCurvedTol = 1e-10;

    StripPointProxy2D() = default;
    StripPointProxy2D(MLine* pFirst, MLine* pSecond) : Corner2D(pFirst, pSecond) {}
    explicit StripPointProxy2D(bool bOwnLines) : Corner2D(bOwnLines) {}
    StripPointProxy2D(const StripPointProxy2D& other) = default;
    StripPointProxy2D& operator=(const StripPointProxy2D& other) = default;
    ~StripPointProxy2D() override = default;

    bool IsInternal() const { return m_pFirst && m_pFirst == m_pSecond; }
    void GetPoint2(Point2D& p) const;
    // target (a line or arc with end points of its own) becomes the part of the element after the point
    // (bAfter) or before it.
    void GetLineInternal(MLine& target, bool bAfter) const;
    // The corner's first line takes the part before the point, its second the part after.
    void GetCorner(Corner2D& corner) const;
    // Where the other proxy's corner lies relative to this one; *ppCommon receives the point the two share
    // (null when they only touch along their sides or not at all).
    ECornerLocn GetProxyLocation(const StripPointProxy2D& other, Point2D** ppCommon);
    // One location on the left of a corner and the other on its right: the strips cross there.
    static bool IsIntersection(ELocn a, ELocn b)
    {
        return (a == eLocnLeft && b == eLocnRight) || (a == eLocnRight && b == eLocnLeft);
    }

    double m_dRatio = 0.0;
};

}  // namespace ZQ
