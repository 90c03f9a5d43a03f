#pragma once
// A host's sink of _DSolvixEvents: it records the identifier of every event it receives and hands each event's
// arguments (last first, as they arrive) to the test's answer when one is set.
#include <functional>
#include <vector>

#include "control/typelib/SolvixLib.h"
#include "platform/com/IDispatch.h"

namespace controltest {

class EventSink final : public IDispatch {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == DIID__DSolvixEvents || riid == IID_IDispatch) {
            *ppv = static_cast<IDispatch*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* pParams, VARIANT*, EXCEPINFO*, UINT*) override
    {
        events.push_back(dispid);
        if (onEvent)
            onEvent(dispid, *pParams);
        return S_OK;
    }
    std::vector<DISPID> events;
    std::function<void(DISPID, DISPPARAMS&)> onEvent;
};

}  // namespace controltest
