#pragma once
// The control's view as a host reaches it: through the dispatch method GetView, then QueryInterface alone.
#include <gtest/gtest.h>

#include "control/typelib/SolvixLib.h"
#include "tests/control/core/ControlTestSupport.h"

namespace controltest {

inline constexpr DISPID kGetView = 10;

// The interface of the object behind pUnknown, with a reference; null when it answers none.
template <class I>
CComPtr<I> Query(IUnknown* pUnknown, REFIID riid)
{
    CComPtr<I> sp;
    if (pUnknown)
        pUnknown->QueryInterface(riid, reinterpret_cast<void**>(sp.Receive()));
    return sp;
}

// A control as its factory makes it, with its view taken through GetView.
struct ViewedControl : TestControl {
    ViewedControl()
    {
        VARIANT result;
        EXPECT_EQ(Call(spDispatch, kGetView, {}, &result), S_OK);
        EXPECT_EQ(result.vt, VT_UNKNOWN);
        spView = Query<IView>(result.punkVal, IID_IView);
        VariantClear(&result);
    }
    // The control as a host sees it after the first draw.
    void Initialise() { pCtrl->SetInitialised(true); }
    ULONG Count() const { return pCtrl->GetRefCount(); }

    CComPtr<IView> spView;
};

}  // namespace controltest
