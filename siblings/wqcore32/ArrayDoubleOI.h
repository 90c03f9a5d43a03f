#pragma once
// The number array under its current-generation face IArrayDouble_ZQ: what the object generator makes for the
// name "ArrayDouble_ZQ". It is a NumArrayOI that owns its array, so IArrayNum reaches the same values.
//
// The type library states IArrayDouble_ZQ's identifier and member count but none of its members, so its part
// answers identity and lifetime only; IUnknown is the IArrayDouble_ZQ part (one identity whichever face a
// client starts from).
#include "generation/Generation.h"

#include "siblings/wqcore32/NumArrayOI.h"

namespace ZQ {

class AFX_EXT_CLASS ArrayDoubleOI : public NumArrayOI {
    DECLARE_DYNAMIC(ArrayDoubleOI)
public:
    // A new, empty array of its own.
    ArrayDoubleOI() : NumArrayOI(true) {}

    // IArrayDouble_ZQ (and IUnknown): the part, with a reference; everything else as NumArrayOI answers it.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

private:
    struct XArrayDouble_ZQ : platform::ComPart<ArrayDoubleOI, IArrayDouble_ZQ> {
        using ComPart::ComPart;
    };
    XArrayDouble_ZQ m_xArrayDouble_ZQ{this};
};

}  // namespace ZQ
