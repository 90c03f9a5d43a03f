#pragma once
// The graphics gateway's named properties (IPropertyArray), as a control's own property array reaches them for
// every name it does not answer itself. The stand-in knows the names of its list and holds no objects behind
// them: GetProperty records the name asked for (siblings/CallRecord.h) and answers DISP_E_MEMBERNOTFOUND.
//
// Ownership: reference-counted (RefObj, count 0 when made); the gateway makes a new one for each request.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class AFX_EXT_CLASS GatewayPropertyArray : public RefObj {
public:
    // The gateway's property names, in index order.
    static constexpr LPCSTR kNames[] = {"Lights", "ClipPlanes"};

    // IPropertyArray and IUnknown with a reference; DISP_E_PARAMNOTOPTIONAL for a null output.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

private:
    struct XPropertyArray : platform::ComPart<GatewayPropertyArray, IPropertyArray> {
        using ComPart::ComPart;
        HRESULT GetCount(int* pnCount) override;
        HRESULT GetProperty(LPSTR szPropertyName, IUnknown** ppIUnkn) override;
        HRESULT GetName(int Index, BSTR* pbstrName) override;
        HRESULT SetProperty(LPSTR szPropertyName, IUnknown* iUnknown) override;
        HRESULT GetPropertyEx(LPSTR szPropertyName, int par0, int par1, IUnknown** ppIUnkn) override;
    };
    XPropertyArray m_xPropertyArray{this};
};

}  // namespace ZQ
