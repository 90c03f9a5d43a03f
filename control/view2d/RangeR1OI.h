#pragma once
// IRange over a range that lives in another object (the rulers' break ranges): reading and setting it reads
// and changes that range. The wrapper keeps the range's owner alive through a reference on it.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/com/CComPtr.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class RangeR1OI : public RefObj {
public:
    // A new wrapper (count 0) over the range, holding a reference on pOwner.
    static RangeR1OI* Attach(RangeR1& range, IUnknown* pOwner) { return new RangeR1OI(range, pOwner); }

    // IRange and IUnknown with a reference; DISP_E_PARAMNOTOPTIONAL for a null output.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

private:
    RangeR1OI(RangeR1& range, IUnknown* pOwner) : m_range(range), m_spOwner(pOwner) {}

    struct XRange : platform::ComPart<RangeR1OI, IRange> {
        using ComPart::ComPart;
        HRESULT GetMin(double* min) override;
        HRESULT GetMax(double* max) override;
        // DISP_E_PARAMNOTOPTIONAL, nothing changed, for min above max.
        HRESULT Set(double min, double max) override;
    };
    XRange m_xRange{this};
    RangeR1& m_range;
    CComPtr<IUnknown> m_spOwner;
};

}  // namespace ZQ
