#pragma once
// The screen grid of a view (the "3D Grid" a host edits): its settings reached through its parameter context
// (IWQContext, IWQContext2). The stand-in keeps every value it is given by identifier and type and draws nothing;
// reading a value never given answers E_INVALIDARG, the generic VARIANT forms (GetParam, SetParam) answer
// E_NOTIMPL, null out-pointers and a null text answer DISP_E_PARAMNOTOPTIONAL.
//
// Ownership: reference-counted (RefObj, count 0 when made); the view holds one reference while it lives, so a
// grid a host holds outlives its view.
#include "generation/Generation.h"

#include <array>
#include <map>

#include "control/typelib/SolvixLib.h"
#include "platform/afx/CString.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class AFX_EXT_CLASS ScreenGrid : public RefObj {
    DECLARE_DYNAMIC(ScreenGrid)
public:
    ScreenGrid() = default;
    ScreenGrid(const ScreenGrid&) = delete;
    ScreenGrid& operator=(const ScreenGrid&) = delete;

    // DISP_E_PARAMNOTOPTIONAL for a null output; IWQContext (also IUnknown) and IWQContext2 with a reference;
    // IID_ObjectIntern: the grid itself, no reference; anything else E_NOINTERFACE.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

private:
    ~ScreenGrid() override = default;

    struct XContext : platform::ComPart<ScreenGrid, IWQContext> {
        using ComPart::ComPart;
        // The number of values held of that type (every type for eWQTypeNULL).
        HRESULT GetParamCount(EWQType type, int* count) override;
        HRESULT GetIntParam(int id, int* val) override;
        HRESULT SetIntParam(int id, int val) override;
        HRESULT GetDoubleParam(int id, double* val) override;
        HRESULT SetDoubleParam(int id, double val) override;
        HRESULT GetBoolParam(int id, VARIANT_BOOL* val) override;
        HRESULT SetBoolParam(int id, VARIANT_BOOL val) override;
        HRESULT GetStringParam(int id, BSTR* val) override;
        HRESULT SetStringParam(int id, LPSTR val) override;
        HRESULT GetParam(int id, VARIANT* param) override;
        HRESULT SetParam(int id, VARIANT* param) override;
    };
    struct XContext2 : platform::ComPart<ScreenGrid, IWQContext2> {
        using ComPart::ComPart;
        HRESULT GetColorParam(int id, float* red, float* green, float* blue, float* alpha) override;
        HRESULT SetColorParam(int id, float red, float green, float blue, float alpha) override;
    };
    XContext m_xContext{this};
    XContext2 m_xContext2{this};

    std::map<int, int> m_ints;
    std::map<int, double> m_doubles;
    std::map<int, bool> m_bools;
    std::map<int, CString> m_strings;
    std::map<int, std::array<float, 4>> m_colors;
};

}  // namespace ZQ
