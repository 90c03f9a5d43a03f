#pragma once
// The longitudinal curve of one profile point: one LnPoint per axis link, joined by axial points. The strip
// owns both: its destructor deletes them.
#include "generation/Generation.h"

#include "mesher/StripArr.h"
#include "siblings/wqmodel32/AxiPoint3D.h"
#include "siblings/wqmodel32/LnPoint.h"

namespace ZQ {

class AFX_EXT_CLASS LnPointStrip : public StripArr<LnPoint, AxiPoint3D> {
public:
    LnPointStrip() = default;
    ~LnPointStrip() override;

    // n elements with n + 1 connectors, each element from connector i to connector i + 1; nothing when the strip
    // already has n elements.
    void Create(int n);
    // Every element's Reset(3); true when any reported one.
    bool Reset();
};

}  // namespace ZQ
