#pragma once
// The longitudinal curve of one profile point: one LnPoint per axis link, joined by axial points. The strip
// owns both: its destructor deletes them.
#include "generation/Generation.h"

#include "mesher/base/StripArr.h"
#include "siblings/wqmodel32/AxiPoint3D.h"
#include "siblings/wqmodel32/LnPoint.h"

namespace ZQ {

class ExportContext;
class SMat;

class AFX_EXT_CLASS LnPointStrip : public StripArr<LnPoint, AxiPoint3D> {
public:
    // Sample does nothing for a step at or below this.
    static constexpr double kMinSampleStep = 1e-10;

    LnPointStrip() = default;
    ~LnPointStrip() override;

    // n elements with n + 1 connectors, each element from connector i to connector i + 1; nothing when the strip
    // already has n elements.
    void Create(int n);
    // Every element's Update(-1).
    void Update();
    // Connector i joins element i - 1 to element i and takes the first values of element i's records; the
    // last connector ends the last element and takes its records' second values.
    void UpdateState();
    // Every element's Reset(3); true when any reported one.
    bool Reset();
    void SetSelected(bool bSelected);
    // Each element's polyline into the context; nothing unless dStep exceeds kMinSampleStep.
    void Sample(ExportContext* pContext, double dStep);

    // e moved by m; its neighbours save their state and re-initialise, and are made valid when both succeed
    // (1), restored otherwise (-1, e keeping its move for the caller to decide). e's own refusal (0 or -1) is
    // answered as it is.
    EModsResult ModifyLine(LnPoint* e, const SMat& m);
    // c moved to p (its old position saved); the elements meeting at c are re-initialised and made valid: 1
    // when c moved, 0 when it stayed. When one fails, c is restored, the elements re-initialised at the
    // restored position, and the result is -1. A refused position: -1 with nothing changed.
    EModsResult ModifyPoint(AxiPoint3D* c, const Point2D& p);
};

}  // namespace ZQ
