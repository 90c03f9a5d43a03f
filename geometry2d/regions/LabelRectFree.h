#pragma once
// A label of the free label arrangement: a label rectangle with the number of other labels it overlaps.
#include "generation/Generation.h"

#include "geometry2d/regions/LabelRect.h"

namespace ZQ {

class AFX_EXT_CLASS LabelRectFree : public LabelRect {
public:
    // The anchor counts as inside until an arrangement says otherwise.
    LabelRectFree() { m_bAnchorInside = true; }
    LabelRectFree(const LabelRectFree&) = default;
    LabelRectFree& operator=(const LabelRectFree&) = default;
    ~LabelRectFree() = default;

    // No overlaps counted, anchor inside; the rest stays.
    void Reset();
    // Both counts grow by one when the two rectangles overlap.
    void IncrementOverlapCounts(LabelRectFree* pOther);
    // Whether the anchor lies in the rectangle (without the margin); when it does not, where the leader line
    // meets the rectangle. The attach point stays as it was for an anchor inside.
    void UpdateAttachPoint();

    int m_nOverlaps = 0;
};

}  // namespace ZQ
