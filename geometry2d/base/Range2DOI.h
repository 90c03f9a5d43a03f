#pragma once
// The COM wrapper of an axis-aligned box (IRectangleAxisAligned_WQ). It holds its box by value: a copy
// independent of the box it was made from.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "geometry2d/base/RangeR12D.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class AFX_EXT_CLASS Range2DOI : public RefObj {
    DECLARE_DYNAMIC(Range2DOI)
public:
    // An empty box.
    Range2DOI() = default;
    explicit Range2DOI(const RangeR12D& box) : m_box(box) {}
    Range2DOI(const Range2DOI&) = delete;
    Range2DOI& operator=(const Range2DOI&) = delete;
    ~Range2DOI() override = default;

    const RangeR12D& GetBox() const { return m_box; }

    // IRectangleAxisAligned_WQ or IUnknown with a reference.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

private:
    struct XRectangleAxisAligned_WQ : platform::ComPart<Range2DOI, IRectangleAxisAligned_WQ> {
        using ComPart::ComPart;
        HRESULT GetRange(int axis, double* min, double* max) override;
        HRESULT SetRange(int axis, double min, double max) override;
    };
    XRectangleAxisAligned_WQ m_xRectangleAxisAligned_WQ{this};

    RangeR12D m_box;
};

}  // namespace ZQ
