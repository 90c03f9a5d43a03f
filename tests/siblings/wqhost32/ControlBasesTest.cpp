// The control base chain (WqCtrlDual on GrCtrl on WQCtrl): what the bases own, what they draw and what they tell
// the control above them through its virtual operations.
#include <gtest/gtest.h>

#include "platform/afx/wnd/MessageQueue.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/gdi/CImageDC.h"
#include "siblings/CallRecord.h"
#include "siblings/wqhost32/WqCtrlDual.h"

namespace ZQ {
namespace {

// Records what the bases call on the control above them.
class Probe : public WqCtrlDual {
public:
    // Gives the bases the gateway of the embedded view, the one that the tests then reach through
    // GrGateway().
    Probe() { AttachGLDriver(GetEmbeddedView().GetGraphicsGateway()); }
    void OnUpdateGeometry(GraphicsGateway* pGateway, ModelRend* pModel) override
    {
        // Recorded before the call is passed on, so Probe comes before GrCtrl in the expected
        // lists.
        callrecord::Record("Probe", "OnUpdateGeometry");
        WqCtrlDual::OnUpdateGeometry(pGateway, pModel);
    }
    // Records the phase and does not call the base.
    void OnClientDraw(int nPhase, CDC*) override { callrecord::Record("Probe", "OnClientDraw", nPhase); }
};

TEST(ControlBases, TheModelHasOneOwnerAcrossReattachments)
{
    Probe control;
    auto* pFirst = new ModelRend;
    // Attaching hands over ownership: the test never deletes a model itself.
    control.AttachModel(pFirst);
    // Freeing the old model before comparing would leave the control with a dangling pointer here.
    control.AttachModel(control.GetModelRend());  // the same model again: kept
    EXPECT_EQ(control.GetModelRend(), pFirst);
    control.AttachModel(new ModelRend);  // another: the first is freed (the sanitizer build checks)
    EXPECT_NE(control.GetModelRend(), nullptr);
    // Null releases the current model and leaves the control without one.
    control.AttachModel(nullptr);
    EXPECT_EQ(control.GetModelRend(), nullptr);
}

TEST(ControlBases, TheBaseDrawUpdatesTheGeometryThenLetsTheHostDrawWhenAsked)
{
    Probe control;
    // Differs from the white of the image, so the pixel check at the end shows that the draw
    // painted.
    control.GrGateway()->SetBackgroundColor(RGB(0, 0, 200));
    CImageDC dc(20, 10, RGB(255, 255, 255));
    callrecord::Clear();
    // The qualified name calls the base's own draw directly, while the virtual calls made inside
    // it still reach Probe.
    control.GrCtrl::OnDraw(&dc, CRect(0, 0, 20, 10), CRect());
    control.RequestClientDraw(true);
    control.GrCtrl::OnDraw(&dc, CRect(0, 0, 20, 10), CRect());
    // The first draw has no OnClientDraw, since nothing had asked for it yet. After the request it
    // comes last, once the geometry is up to date.
    EXPECT_EQ(callrecord::Calls(),
              (std::vector<std::string>{"GrCtrl::OnDraw(dc)", "Probe::OnUpdateGeometry()", "GrCtrl::OnUpdateGeometry()",
                                        "GrCtrl::RequestClientDraw(1)", "GrCtrl::OnDraw(dc)",
                                        "Probe::OnUpdateGeometry()", "GrCtrl::OnUpdateGeometry()",
                                        "Probe::OnClientDraw(0)"}));
    // The far corner of the 20 by 10 image, so the background reached the whole rectangle.
    EXPECT_EQ(dc.GetPixel(19, 9), RGB(0, 0, 200));
}

TEST(ControlBases, InitControlSetsTheDeviceUpUnlessToldToFail)
{
    Probe control;
    GraphicsGateway& gateway = *control.GrGateway();
    // A refusal has to come before the device is set up: the gateway is still not ready after it.
    // The same control can then be initialised by a second call.
    control.SetInitControlAnswer(false);
    EXPECT_FALSE(control.InitControl(nullptr, FALSE));
    EXPECT_FALSE(gateway.IsInitOK(0, 0));
    control.SetInitControlAnswer(true);
    EXPECT_TRUE(control.InitControl(nullptr, TRUE));
    EXPECT_TRUE(gateway.IsInitOK(0, 0));
}

TEST(ControlBases, EventRequestsAndTheRedrawWithOrWithoutAWindow)
{
    Probe control;
    control.RequestEvent(12, TRUE);
    EXPECT_TRUE(control.GetNeedEventFlag(12));
    // The second argument switches the request off again for the same event number.
    control.RequestEvent(12, FALSE);
    EXPECT_FALSE(control.GetNeedEventFlag(12));

    callrecord::Clear();
    control.UpdateView();  // no window: the draw still runs
    EXPECT_EQ(callrecord::CallsOf("GrCtrl::OnDraw"), std::vector<std::string>{"GrCtrl::OnDraw(null)"});

    ASSERT_TRUE(control.CreateControlWindow(nullptr, CRect(0, 0, 30, 20)));
    // Handles the messages left from creating the window before the record is cleared, so that the
    // draw counted below comes from UpdateView.
    platform::PumpWaitingMessages();
    callrecord::Clear();
    control.UpdateView();
    // With a window the draw gets a device context, where it got null before.
    EXPECT_EQ(callrecord::CallsOf("GrCtrl::OnDraw"), std::vector<std::string>{"GrCtrl::OnDraw(dc)"});
    EXPECT_EQ(platform::GetWindowPixel(control.m_hWnd, 0, 0), Background::kDefaultColor);
}

}  // namespace
}  // namespace ZQ
