#pragma once
// The gateway's off-screen bitmap as IBitmap. The type library gives IBitmap no members, so a holder can keep
// and release it but never read its pixels.
//
// Ownership: reference-counted (RefObj, count 0 when made); the gateway makes a new one for each request.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class AFX_EXT_CLASS GatewayBitmap : public RefObj {
public:
    // IBitmap and IUnknown with a reference; DISP_E_PARAMNOTOPTIONAL for a null output.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

private:
    struct XBitmap : platform::ComPart<GatewayBitmap, IBitmap> {
        using ComPart::ComPart;
    };
    XBitmap m_xBitmap{this};
};

}  // namespace ZQ
