#pragma once
// An element with ends (segments and arcs): one byte says whether it owns, and so deletes, its end points.
#include "generation/Generation.h"

#include "control/typelib/SolvixLibEnums.h"
#include "geometry2d/primitives/Elemt.h"

namespace ZQ {

class AFX_EXT_CLASS LineElem : public Elemt {
    DECLARE_SERIAL(LineElem)
public:
    LineElem() = default;
    LineElem(const LineElem&) = default;
    LineElem& operator=(const LineElem&) = default;
    ~LineElem() override = default;
#if ZQ_LEGACY
    // From and into the current generation's line element: the element part and the owns-ends byte.
    explicit LineElem(const ZqLineElem& current);
    void CopyTo(ZqElemt* pCurrent) override;
    using Elemt::CopyTo;
    // Drawing goes through the glDraw hook, which the legacy lines and arcs leave empty.
    void Draw() { glDraw(); }
    virtual void glDraw() {}
#endif

    // Archived: the owns-ends byte only; the ends are the derived class's. CopyTo stays Elemt's, so the
    // byte is not passed on.
    void Serialize(CArchive& ar) override;

    // The class of a strip segment of the type: MArc's for eSegmTypeArc, MLine's for any other.
    static CRuntimeClass* GetRTClass(ESegmentType eType);

    bool m_bOwnsEnds = false;
};

}  // namespace ZQ
