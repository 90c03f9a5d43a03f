#pragma once
// The record of a line's intersection with a rectangle (Rectangle::GetLineIntersection).
#include "generation/Generation.h"

#include "geometry2d/primitives/Point2D.h"

namespace ZQ {

class AFX_EXT_CLASS RectIntersInfo {
public:
    enum EKind : LONG {
        eKindNotSet = 0,
        eKindTouch = 1,      // one touching point
        eKindAlongSide = 2,  // the line runs along a side, from the first to the second point
        eKindCrossing = 3,   // entry and exit
        eKindNone = 4,
    };

    RectIntersInfo() = default;

    void Copy(const RectIntersInfo* pOther);
    // The kind stays.
    void SwapPoints();

    Point2D m_pt[2];
    LONG m_nKind = eKindNotSet;
};

}  // namespace ZQ
