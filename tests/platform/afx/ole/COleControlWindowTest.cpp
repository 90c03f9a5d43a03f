/*
 * Gives a control a real window and checks that painting reaches OnDraw with the window's bounds
 * and that the pixels arrive on its surface. Swatch counts its draws, so the tests can tell an
 * invalidation that is only counted from one that leads to a repaint. Paints happen when messages
 * are pumped or UpdateWindow is called.
 */
#include <gtest/gtest.h>

#include "platform/afx/ole/COleControl.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"

namespace {

constexpr COLORREF kFill = RGB(10, 200, 30);

// Fills what it is asked to draw and remembers the bounds.
class Swatch : public COleControl {
public:
    Swatch() { SetInitialSize(300, 250); }
    void OnDraw(CDC* pdc, const CRect& rcBounds, const CRect& /*rcInvalid*/) override
    {
        ++m_nDraws;
        m_rcLastBounds = rcBounds;
        CBrush brush(kFill);
        pdc->FillRect(&rcBounds, &brush);
    }
    int m_nDraws = 0;
    CRect m_rcLastBounds;
};

TEST(COleControlWindow, PaintDrawsThroughOnDrawOnTheWindowSurface)
{
    Swatch control;
    ASSERT_TRUE(control.CreateControlWindow(nullptr, CRect(0, 0, 40, 30)));
    EXPECT_FALSE(control.CreateControlWindow(nullptr, CRect(0, 0, 40, 30)));  // one window per control
    platform::PumpWaitingMessages();
    EXPECT_GE(control.m_nDraws, 1);
    EXPECT_EQ(control.m_rcLastBounds, CRect(0, 0, 40, 30));
    // Right and bottom edges are exclusive, so (39, 29) is the last pixel of a 40 by 30 window;
    // its colour shows that the fill reached the far corner.
    EXPECT_EQ(platform::GetWindowPixel(control.m_hWnd, 39, 29), kFill);
    // The extent is what the container was told, whatever the window's size.
    int cx = 0, cy = 0;
    control.GetControlSize(&cx, &cy);
    EXPECT_EQ(cx, 300);
    EXPECT_EQ(cy, 250);
}

TEST(COleControlWindow, InvalidateControlCountsAndRepaintsTheWindowWhenThereIsOne)
{
    Swatch control;
    control.InvalidateControl();  // no window: only counted
    EXPECT_EQ(control.GetInvalidationCount(), 1);
    EXPECT_EQ(control.m_nDraws, 0);

    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    ASSERT_TRUE(control.CreateControlWindow(host.m_hWnd, CRect(10, 10, 50, 50)));
    EXPECT_EQ(control.GetParent(), &host);
    platform::PumpWaitingMessages();
    // Taken as a baseline because the number of paints during pumping is not fixed. After it, one
    // invalidation must cause exactly one more draw.
    const int nDraws = control.m_nDraws;
    control.InvalidateControl();
    EXPECT_EQ(control.GetInvalidationCount(), 2);
    control.UpdateWindow();
    EXPECT_EQ(control.m_nDraws, nDraws + 1);
    control.UpdateWindow();  // nothing pending any more
    EXPECT_EQ(control.m_nDraws, nDraws + 1);

    CDC* pdc = control.GetDC(nullptr, 2);
    ASSERT_NE(pdc, nullptr);
    control.ReleaseDC(pdc);
    control.DestroyWindow();
    // Without a window there is no context to lend, so the same call now answers null.
    EXPECT_EQ(control.GetDC(nullptr, 2), nullptr);
}

}  // namespace
