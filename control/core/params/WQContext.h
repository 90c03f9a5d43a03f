#pragma once
// A small generic parameter holder that the control's parameter context hands out as its variant parameter: up
// to four booleans, and one parameter count per type that tells a host how many of each it may address.
//
// Ownership: the holder lives with the context that made it and is never deleted by its count; AddRef and
// Release (its own and its part's) forward to the owner control's external count, so a host that holds the
// holder's interface keeps the control alive. Without an owner they do nothing and answer 0.
#include <array>

#include "control/base/WQContextParts.h"
#include "control/typelib/SolvixLib.h"
#include "platform/afx/wnd/CCmdTarget.h"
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
    friend class WQContextPart<WQContext>;

    // The counts and the booleans are carried; of the kinds that are not, integers answer as unknown ids and the
    // rest kNotImplemented.
    HRESULT GetParamCount(EWQType type, int* count) const;
    HRESULT GetIntParam(int id, int* val);
    HRESULT SetIntParam(int id, int val);
    HRESULT GetDoubleParam(int id, double* val);
    HRESULT SetDoubleParam(int id, double val);
    HRESULT GetBoolParam(int id, VARIANT_BOOL* val) const;
    HRESULT SetBoolParam(int id, VARIANT_BOOL val);
    HRESULT GetStringParam(int id, BSTR* val);
    HRESULT SetStringParam(int id, LPCSTR val);
    HRESULT GetParam(int id, VARIANT* param);
    HRESULT SetParam(int id, VARIANT* param);
    int BoolCount() const { return m_anCounts[eWQTypeBool]; }

    CCmdTarget* m_pOwner;
    WQContextPart<WQContext> m_xWQContext{this};
    std::array<bool, kBoolCapacity> m_abBools{};
    std::array<BYTE, kTypeCount> m_anCounts{};
};

}  // namespace ZQ
