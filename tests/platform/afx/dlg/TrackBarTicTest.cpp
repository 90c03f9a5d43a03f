// Track bar tics: the two ends always (none with TBS_NOTICKS), set tics inside the range only, cleared again
// with the ends kept; set tics are drawn beside the channel.
#include <gtest/gtest.h>

#include "platform/afx/dlg/CSliderCtrl.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/afx/wnd/WndApi.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"

namespace {

using TrackBarTics = wndtest::WindowTest;

TEST_F(TrackBarTics, EndsAlwaysSetTicsInsideTheRangeAndClearedAgain)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_VERT, CRect(10, 10, 30, 90), &parent, 1));
    slider.SetRange(0, 120);
    EXPECT_EQ(slider.SendMessage(TBM_GETNUMTICS), 2);
    EXPECT_TRUE(slider.SendMessage(TBM_SETTIC, 0, 12));
    EXPECT_FALSE(slider.SendMessage(TBM_SETTIC, 0, 121));
    EXPECT_EQ(slider.SendMessage(TBM_GETNUMTICS), 3);
    slider.UpdateWindow();
    // Position 12 of 120 over the track: the mark is drawn at the left edge.
    CRect rc;
    slider.GetClientRect(&rc);
    const int at = 5 + 12 * (rc.Height() - 10) / 120;
    EXPECT_EQ(platform::GetWindowPixel(slider.m_hWnd, 0, at), platform::kControlFrame);
    slider.SendMessage(TBM_CLEARTICS, TRUE);
    EXPECT_EQ(slider.SendMessage(TBM_GETNUMTICS), 2);

    CSliderCtrl bare;
    ASSERT_TRUE(bare.Create(WS_VISIBLE | TBS_NOTICKS, CRect(40, 10, 90, 30), &parent, 2));
    EXPECT_EQ(bare.SendMessage(TBM_GETNUMTICS), 0);
}

}  // namespace
