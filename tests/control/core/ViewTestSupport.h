#pragma once
// The control's view as a host reaches it: through the dispatch method GetView, then QueryInterface alone.
#include <gtest/gtest.h>

#include <string>

#include "control/typelib/SolvixLib.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/win/HostPath.h"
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

// The gasket sample in the 2D view of a control in a host window of the given size, projected by UpdateSurface.
struct GasketIn2DWindow : ViewedControl {
    GasketIn2DWindow(int nWidth, int nHeight)
    {
        const std::string model = platform::FromHostPath(std::string(ZQ_SAMPLE_MODELS) + "/gasket.mzq");
        EXPECT_EQ(Put(spDispatch, kModelPath, Text(model.c_str())), S_OK);
        EXPECT_TRUE(pCtrl->CreateControlWindow(nullptr, CRect(0, 0, nWidth, nHeight)));
        platform::PumpWaitingMessages();
        EXPECT_EQ(spView->SetViewType(eViewType2D), S_OK);
        sp2DView = Query<I2DView_WQ>(spView, IID_I2DView_WQ);
        VARIANT result;
        EXPECT_EQ(Call(spDispatch, kUpdateSurface, {}, &result), S_OK);
        EXPECT_EQ(result.boolVal, VARIANT_TRUE);
    }

    CComPtr<I2DView_WQ> sp2DView;
};

}  // namespace controltest
