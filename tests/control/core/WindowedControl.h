#pragma once
// A control in a top-level window with its host's sink connected, and checks of the process-wide call record
// of the sibling stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/afx/wnd/MessageQueue.h"
#include "siblings/CallRecord.h"
#include "tests/control/core/ControlTestSupport.h"
#include "tests/control/core/EventSink.h"

namespace controltest {

// Checks that the expected lines occur in the record in this order (others may come between).
inline void ExpectInOrder(const std::vector<std::string>& expected)
{
    const std::vector<std::string>& calls = callrecord::Calls();
    auto it = calls.begin();
    for (const std::string& line : expected) {
        it = std::find(it, calls.end(), line);
        if (it == calls.end()) {
            ADD_FAILURE() << "missing in order: " << line;
            return;
        }
        ++it;
    }
}

inline bool Recorded(const std::string& line)
{
    const std::vector<std::string>& calls = callrecord::Calls();
    return std::find(calls.begin(), calls.end(), line) != calls.end();
}

// A control in a top-level window, its host's sink connected; the record starts empty.
struct WindowedControl {
    static constexpr int kWidth = 120, kHeight = 80;

    explicit WindowedControl(bool bUserMode = true, bool bCreate = true)
    {
        ctrl.SetAmbientUserMode(bUserMode);
        CComPtr<IConnectionPointContainer> spContainer;
        control.spDispatch->QueryInterface(IID_IConnectionPointContainer,
                                           reinterpret_cast<void**>(spContainer.Receive()));
        spContainer->FindConnectionPoint(DIID__DSolvixEvents, spPoint.Receive());
        spPoint->Advise(&sink, &dwCookie);
        callrecord::Clear();
        if (bCreate)
            Create();
    }
    ~WindowedControl() { spPoint->Unadvise(dwCookie); }
    WindowedControl(const WindowedControl&) = delete;
    WindowedControl& operator=(const WindowedControl&) = delete;
    void Create()
    {
        EXPECT_TRUE(ctrl.CreateControlWindow(nullptr, CRect(0, 0, kWidth, kHeight)));
        platform::PumpWaitingMessages();
    }
    LRESULT Send(UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0) { return ctrl.SendMessage(nMsg, wParam, lParam); }
    // The control's parameter context as a host reaches it.
    CComPtr<IWQContext> Context()
    {
        CComPtr<IWQContext> sp;
        ctrl.GetParamContext().QueryInterface(IID_IWQContext, reinterpret_cast<void**>(sp.Receive()));
        return sp;
    }
    void Repaint()
    {
        ctrl.Invalidate(FALSE);
        ctrl.UpdateWindow();
    }

    TestControl control;
    ZQ::QVGLCtrl& ctrl = *control.pCtrl;
    CComPtr<IConnectionPoint> spPoint;
    EventSink sink;
    DWORD dwCookie = 0;
};

}  // namespace controltest
