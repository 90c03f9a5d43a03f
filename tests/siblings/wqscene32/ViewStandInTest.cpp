// The view stand-ins answer from what they were told and record each call in the process's list, in order, with
// its arguments.
#include <gtest/gtest.h>

#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/Clipboard.h"
#include "platform/gdi/CImageDC.h"
#include "siblings/CallRecord.h"
#include "siblings/wqscene32/Mode.h"
#include "siblings/wqscene32/View.h"

namespace ZQ {
namespace {

TEST(ViewStandIn, TheGatewayReportsChangesAndKeepsItsStates)
{
    // The list is shared by the whole process, so entries left by earlier tests would break the
    // exact comparison below.
    callrecord::Clear();
    View view;
    GraphicsGateway& gateway = *view.GetGraphicsGateway();
    EXPECT_EQ(gateway.GetBackgroundColor(), Background::kDefaultColor);
    EXPECT_TRUE(gateway.SetBackgroundColor(RGB(1, 2, 3)));
    EXPECT_FALSE(gateway.SetBackgroundColor(RGB(1, 2, 3)));  // no change
    EXPECT_FALSE(gateway.IsInitOK(0, 0));
    gateway.InitDevice();
    EXPECT_TRUE(gateway.IsInitOK(0, 0));
    // Detaching takes back the readiness that InitDevice gave, so the same question gets three
    // answers in turn: no, yes, no.
    gateway.Detach();
    EXPECT_FALSE(gateway.IsInitOK(0, 0));
    gateway.EnableState(GraphicsGateway::kStateCurrentFirstEntity, true);
    EXPECT_TRUE(gateway.IsStateEnabled(GraphicsGateway::kStateCurrentFirstEntity));
    // RGB puts red in the lowest byte, so RGB(1, 2, 3) is 1 + 2 * 256 + 3 * 65536 = 197121. The
    // repeated colour is recorded and passed on to the background as well, although the gateway
    // reports no change. Reading the colour or a state leaves no entry.
    EXPECT_EQ(callrecord::Calls(),
              (std::vector<std::string>{"GraphicsGateway::SetBackgroundColor(197121)", "Background::SetColor(197121)",
                                        "GraphicsGateway::SetBackgroundColor(197121)", "Background::SetColor(197121)",
                                        "GraphicsGateway::IsInitOK(0,0)", "GraphicsGateway::InitDevice()",
                                        "GraphicsGateway::IsInitOK(0,0)", "GraphicsGateway::Detach()",
                                        "GraphicsGateway::IsInitOK(0,0)", "GraphicsGateway::EnableState(512,1)"}));

    CImageDC dc(10, 10, RGB(255, 255, 255));
    gateway.SafeModeDraw(&dc, CRect(0, 0, 10, 10), 2814);
    // The image starts white, and (9, 9) is its last pixel, as a CRect leaves out its right and
    // bottom edges.
    EXPECT_EQ(dc.GetPixel(9, 9), GraphicsGateway::kSafeModeColor);
    gateway.SafeModeDraw(nullptr, CRect(0, 0, 10, 10), 2814);  // no context: recorded, nothing drawn
    EXPECT_EQ(callrecord::CallsOf("GraphicsGateway::SafeModeDraw").size(), 2u);
}

TEST(ViewStandIn, TheViewKeepsModesSettingsAndItsCurrentEntity)
{
    View view;
    view.SetModificationMode(5, 3);
    view.SetBoolSetting(7, true);
    EXPECT_TRUE(view.GetBoolSetting(7));
    EXPECT_FALSE(view.GetBoolSetting(8));
    view.ResetAll(0);
    // Mode and submode were both set to nonzero values above, so the zeros come from the reset.
    EXPECT_EQ(view.GetModificationMode(), 0);
    EXPECT_EQ(view.GetModificationSubMode(), 0);

    EXPECT_EQ(view.GetCurrentEntityManager(false), nullptr);  // made on request only
    CurrentEntityManager* pCurrent = view.GetCurrentEntityManager(true);
    ASSERT_NE(pCurrent, nullptr);
    EXPECT_EQ(pCurrent->GetCurrent(), CurrentEntityManager::kNone);
    EXPECT_EQ(view.GetCurrentEntityManager(false), pCurrent);
}

TEST(ViewStandIn, AModeAnswersAsSetAndRecordsItsEnd)
{
    callrecord::Clear();
    {
        // The inner block ends the mode's life before the list is read; otherwise the destructor's
        // entry would be absent.
        Mode mode;
        // The first answer is for the mouse button, the second for the character.
        mode.SetAnswers(false, true);
        EXPECT_FALSE(mode.OnLButtonDown(1, 2, 3));
        EXPECT_TRUE(mode.OnChar('x'));
    }
    EXPECT_EQ(callrecord::Calls(),
              (std::vector<std::string>{"Mode::OnLButtonDown(1,2,3)", "Mode::OnChar(120)", "Mode::~Mode()"}));
}

TEST(ViewStandIn, MeasurementsAreMadeOnRequestAndTextGoesToTheClipboardWhenItIsFree)
{
    View view;
    view.SetHasMeasurementManager(false);
    EXPECT_EQ(view.GetMeasurementManager(), nullptr);
    EXPECT_EQ(view.GetMeasurementManager(false), nullptr);
    MeasurementManager* pMade = view.GetMeasurementManager(true);
    ASSERT_NE(pMade, nullptr);
    // Once made, the manager is kept, and a call without an argument finds the same one.
    EXPECT_EQ(view.GetMeasurementManager(), pMade);
    EXPECT_FALSE(pMade->GetData()->bUseClipboard);

    platform::ClearClipboard();
    callrecord::Clear();
    view.CopyToClipboard("1.500000, -2.000000");
    EXPECT_EQ(platform::ClipboardText(), "1.500000, -2.000000");
    // While another window holds the clipboard the text is dropped (and its block freed), the holder's kept.
    CWnd holder;
    ASSERT_TRUE(holder.CreateEx(0, nullptr, "Holder", 0, CRect(0, 0, 1, 1), nullptr, 0));
    // Only one window can have the clipboard open, so the view's own attempt fails until the
    // holder closes it. The holder does not empty it, which is why the first text survives.
    ASSERT_TRUE(::OpenClipboard(holder));
    view.CopyToClipboard("3, 4");
    EXPECT_TRUE(::CloseClipboard());
    EXPECT_EQ(platform::ClipboardText(), "1.500000, -2.000000");
    // A copy is recorded even when its text is dropped.
    EXPECT_EQ(callrecord::Calls(), (std::vector<std::string>{"ViewBase::CopyToClipboard(1.500000, -2.000000)",
                                                             "ViewBase::CopyToClipboard(3, 4)"}));
    // The clipboard outlives this test, so it is left empty for the next user.
    platform::ClearClipboard();
}

}  // namespace
}  // namespace ZQ
