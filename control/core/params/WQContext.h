#pragma once
// A small generic parameter holder that the control's parameter context hands out as its variant parameter: up
// to four booleans, and one parameter count per type that tells a host how many of each it may address.
//
// Ownership: the holder lives with the context that made it and is never deleted by its count; AddRef and
// Release (its own and its part's) forward to the owner control's external count, so a host that holds the
// holder's interface keeps the control alive. Without an owner they do nothing and answer 0.
#include <array>

#include "control/typelib/SolvixLib.h"
#include "platform/afx/wnd/CCmdTarget.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class WQContext : public RefObj {
    DECLARE_DYNAMIC(WQContext)
public:
    static constexpr int kBoolCapacity = 4;
    // One count per EWQType value, the null type 0 included.
    static constexpr int kTypeCount = eWQTypeColor + 1;

    explicit WQContext(CCmdTarget* pOwner) : m_pOwner(pOwner) {}

    // IWQContext or IUnknown: the part; else E_NOINTERFACE and null; DISP_E_PARAMNOTOPTIONAL for a null output.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG Release() override;
    ULONG AddRef() override;

    // The count a host is told for eType; values above kBoolCapacity for the booleans are capped, so a host
    // can never address a boolean that is not stored.
    void SetParamCount(EWQType eType, BYTE nCount);
    void SetBool(int pos, bool bValue) { m_abBools.at(pos) = bValue; }

private:
    int BoolCount() const { return m_anCounts[eWQTypeBool]; }

    struct XWQContext : platform::ComPart<WQContext, IWQContext> {
        using ComPart::ComPart;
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

    CCmdTarget* m_pOwner;
    XWQContext m_xWQContext{this};
    std::array<bool, kBoolCapacity> m_abBools{};
    std::array<BYTE, kTypeCount> m_anCounts{};
};

}  // namespace ZQ
