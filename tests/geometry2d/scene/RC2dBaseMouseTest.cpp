#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/scene/RC2dBase.h"
#include "platform/afx/CRect.h"

namespace ZQ {
namespace {

constexpr UINT kL = RC2dBase::kMkLButton;
constexpr UINT kR = RC2dBase::kMkRButton;
constexpr UINT kShift = RC2dBase::kMkShift;

void ExpectBox(const RangeR12D& box, double x0, double x1, double y0, double y1, double tol = 1e-12)
{
    EXPECT_NEAR(box[0].GetMin(), x0, tol);
    EXPECT_NEAR(box[0].GetMax(), x1, tol);
    EXPECT_NEAR(box[1].GetMin(), y0, tol);
    EXPECT_NEAR(box[1].GetMax(), y1, tol);
}

// 8 pixels per unit on a 256 x 128 viewport.
class RC2dBase_Mouse : public testing::Test {
protected:
    RC2dBase_Mouse()
    {
        m_rc.m_rcViewPort = CRect(0, 0, 256, 128);
        m_rc.m_rWindow.Set(-8, 24, -4, 12);
    }

    RC2dBase m_rc;
};

TEST_F(RC2dBase_Mouse, ButtonsMoveTheStateMachine)
{
    enum EEvent { eLDown, eLUp, eRDown, eRUp };
    struct Case {
        int nFrom;
        EEvent eEvent;
        UINT nFlags;
        bool bPanX, bPanY, bZoom;
        int nTo;
    } aCases[] = {
        {2, eLDown, kL, true, true, true, 2},
        {2, eLDown, kL | kShift, true, true, true, 0},
        {5, eLDown, kL | kShift, false, true, true, 0},  // panning along y alone is panning
        {2, eLDown, kL | kShift, false, false, true, 2},
        {2, eRDown, kR, true, true, true, 1},
        {5, eRDown, kR, true, true, true, 1},
        {2, eRDown, kR, true, true, false, 2},
        {0, eLUp, 0, true, true, true, 2},
        {4, eLUp, 0, true, true, true, 2},
        {6, eLUp, 0, true, true, true, 2},
        {5, eLUp, 0, true, true, true, 5},  // the measurement outlives the click
        {1, eRUp, 0, true, true, true, 2},
        {5, eRUp, 0, true, true, true, 2},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << "state " << c.nFrom << ", event " << c.eEvent << ", flags " << c.nFlags);
        RC2dBase rc(m_rc);
        rc.m_nMouseState = c.nFrom;
        rc.m_bPanX = c.bPanX;
        rc.m_bPanY = c.bPanY;
        rc.m_bZoom = c.bZoom;
        const CPoint point(10, 20);
        switch (c.eEvent) {
        case eLDown:
            rc.OnLButtonDown(c.nFlags, point);
            EXPECT_EQ(rc.m_ptPress, point);
            EXPECT_EQ(rc.m_ptLast, point);
            break;
        case eLUp:
            rc.OnLButtonUp(c.nFlags, point);
            break;
        case eRDown:
            rc.OnRButtonDown(c.nFlags, point);
            EXPECT_EQ(rc.m_ptRPress, point);
            EXPECT_EQ(rc.m_ptLast, point);
            break;
        case eRUp:
            rc.OnRButtonUp(c.nFlags, point);
            break;
        }
        EXPECT_EQ(rc.m_nMouseState, c.nTo);
    }
}

TEST_F(RC2dBase_Mouse, KeysAreLeftToTheRenderContext)
{
    m_rc.OnChar('w', 1, 0);
    m_rc.OnChar('m', 1, 0);
    EXPECT_EQ(m_rc.m_nMouseState, RC2dBase::kMouseStateIdle);
    EXPECT_EQ(m_rc.m_nSubMode, RC2dBase::kSubModeDistance);
}

TEST_F(RC2dBase_Mouse, MoveAnswersWhatToRedraw)
{
    struct Case {
        int nState;
        UINT nFlags;
        ETri eResult;
        bool bWindowMoves;
    } aCases[] = {
        {1, kR, eTriTrue, true},  // zoom
        {1, kL, eTriFalse, false},  // zooming needs the right button
        {0, kL, eTriUndef, true},  // pan
        {0, kR, eTriFalse, false},  // panning needs the left button
        {4, kL, eTriTrue, false},  // the rubber band follows
        {2, kL, eTriFalse, false},
        {5, kL | kR, eTriFalse, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << "state " << c.nState << ", flags " << c.nFlags);
        RC2dBase rc(m_rc);
        rc.m_nMouseState = c.nState;
        rc.m_ptLast = CPoint(128, 64);
        EXPECT_EQ(rc.OnMouseMove(c.nFlags, CPoint(150, 40)), c.eResult);
        EXPECT_EQ(rc.m_ptLast, CPoint(150, 40));
        EXPECT_EQ(!rc.m_rWindow.IsSame(m_rc.m_rWindow, 0.0), c.bWindowMoves);
        EXPECT_EQ(rc.m_nMouseState, c.nState);
    }
}

TEST_F(RC2dBase_Mouse, MoveWithoutButtonsKeepsTheDragAnchor)
{
    m_rc.OnLButtonDown(kL | kShift, CPoint(100, 60));
    EXPECT_EQ(m_rc.OnMouseMove(0, CPoint(200, 100)), eTriFalse);
    EXPECT_EQ(m_rc.m_ptLast, CPoint(100, 60));
    ExpectBox(m_rc.m_rWindow, -8, 24, -4, 12);
    // The drag goes on from where the button went down.
    m_rc.OnMouseMove(kL, CPoint(108, 60));
    ExpectBox(m_rc.m_rWindow, -9, 23, -4, 12);
}

TEST_F(RC2dBase_Mouse, PanKeepsThePointUnderTheMouse)
{
    double x0, y0;
    m_rc.GDItoVD(CPoint(100, 60), x0, y0);
    m_rc.OnLButtonDown(kL | kShift, CPoint(100, 60));
    m_rc.OnMouseMove(kL, CPoint(140, 20));
    m_rc.OnMouseMove(kL, CPoint(164, 100));
    double x1, y1;
    m_rc.GDItoVD(CPoint(164, 100), x1, y1);
    EXPECT_DOUBLE_EQ(x1, x0);
    EXPECT_DOUBLE_EQ(y1, y0);
    ExpectBox(m_rc.m_rWindow, -16, 16, 1, 17);
}

TEST_F(RC2dBase_Mouse, PanFollowsOnlyTheAllowedAxes)
{
    struct Case {
        bool bPanX, bPanY;
        double aExpected[4];
    } aCases[] = {
        {true, false, {-10, 22, -4, 12}},
        {false, true, {-8, 24, -3, 13}},
        {false, false, {-8, 24, -4, 12}},
    };
    for (const Case& c : aCases) {
        RC2dBase rc(m_rc);
        rc.m_bPanX = c.bPanX;
        rc.m_bPanY = c.bPanY;
        rc.Pan(CPoint(100, 60), CPoint(116, 68));  // (2, -1) in geometry
        ExpectBox(rc.m_rWindow, c.aExpected[0], c.aExpected[1], c.aExpected[2], c.aExpected[3]);
    }
    m_rc.Pan(CPoint(100, 60), CPoint(100, 60));
    ExpectBox(m_rc.m_rWindow, -8, 24, -4, 12);
}

TEST_F(RC2dBase_Mouse, ZoomByOnePixelFromTheCentre)
{
    // R = |(60, 80)| = 100: one pixel outward gives s = 0.97, and the window loses 2 * 3 % of its length.
    m_rc.m_rcViewPort = CRect(0, 0, 120, 160);
    m_rc.m_rWindow.Set(0, 12, 0, 16);
    m_rc.Zoom(CPoint(60, 80), CPoint(61, 80));
    ExpectBox(m_rc.m_rWindow, 0.36, 11.64, 0.48, 15.52);
}

TEST_F(RC2dBase_Mouse, ZoomCentreIsTheViewportsOwnWhereverItLies)
{
    // The same drag relative to the viewport zooms the same whether the viewport starts at the device origin or
    // elsewhere (a printed page, a view beside rulers).
    struct Case {
        CRect rcViewPort;
    } aCases[] = {
        {CRect(0, 0, 120, 160)},
        {CRect(300, 200, 420, 360)},
        {CRect(-50, -70, 70, 90)},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << "viewport at " << c.rcViewPort.left << ", " << c.rcViewPort.top);
        RC2dBase rc;
        rc.m_rcViewPort = c.rcViewPort;
        rc.m_rWindow.Set(0, 12, 0, 16);
        const CPoint centre(c.rcViewPort.left + 60, c.rcViewPort.top + 80);
        rc.Zoom(centre + CSize(0, 3), centre + CSize(0, 13));  // 10 pixels outward: s = 0.7, 0.4 times as long
        ExpectBox(rc.m_rWindow, 3.6, 8.4, 4.8, 11.2);
    }
}

TEST_F(RC2dBase_Mouse, ZoomAroundTheCentreOrForbiddenChangesNothing)
{
    m_rc.m_rcViewPort = CRect(0, 0, 120, 160);
    m_rc.m_rWindow.Set(0, 12, 0, 16);
    m_rc.Zoom(CPoint(70, 80), CPoint(60, 90));  // both 10 pixels from the centre
    ExpectBox(m_rc.m_rWindow, 0, 12, 0, 16);
    m_rc.m_bZoom = false;
    m_rc.Zoom(CPoint(60, 80), CPoint(61, 80));
    ExpectBox(m_rc.m_rWindow, 0, 12, 0, 16);
}

TEST_F(RC2dBase_Mouse, ZoomStepIsBounded)
{
    // A long outward drag on a tiny viewport (R = 2) asks for s far below 0: the window shrinks to a hundredth of
    // itself and stays a proper window.
    RC2dBase tiny;
    tiny.m_rcViewPort = CRect(0, 0, 2, 2);
    tiny.m_rWindow.Set(0, 12, 0, 16);
    tiny.Zoom(CPoint(1, 1), CPoint(1, 5));
    ExpectBox(tiny.m_rWindow, 5.94, 6.06, 7.92, 8.08);
    EXPECT_FALSE(tiny.m_rWindow.IsEmpty());
    EXPECT_GT(tiny.GetGeomLengthPerPixel(0), 0.0);

    // A long inward drag is held at s = 100: the window grows 199 times.
    m_rc.m_rcViewPort = CRect(0, 0, 120, 160);
    m_rc.m_rWindow.Set(0, 12, 0, 16);
    m_rc.Zoom(CPoint(6060, 80), CPoint(60, 80));
    ExpectBox(m_rc.m_rWindow, 6 - 99.5 * 12, 6 + 99.5 * 12, 8 - 99.5 * 16, 8 + 99.5 * 16, 1e-9);
}

TEST_F(RC2dBase_Mouse, WindowZoomFitsTheDraggedRectangle)
{
    m_rc.m_nMouseState = RC2dBase::kMouseStateWindowZoom;
    // Dragged from the lower right to the upper left: the extremes count, not the order.
    m_rc.OnLButtonDown(kL, CPoint(128, 32));  // (8, 8)
    EXPECT_EQ(m_rc.OnMouseMove(kL, CPoint(64, 96)), eTriTrue);  // (0, 0)
    m_rc.OnLButtonUp(0, CPoint(0, 0));
    ExpectBox(m_rc.m_rWindow, -4, 12, 0, 8);
    EXPECT_TRUE(m_rc.IsIsotropic(1e-12));
    EXPECT_EQ(m_rc.m_nMouseState, RC2dBase::kMouseStateIdle);
}

TEST_F(RC2dBase_Mouse, NarrowWindowZoomOnlyEndsTheState)
{
    m_rc.m_nMouseState = RC2dBase::kMouseStateWindowZoom;
    m_rc.OnLButtonDown(kL, CPoint(64, 96));
    m_rc.OnMouseMove(kL, CPoint(64, 10));  // no width in x
    m_rc.OnLButtonUp(0, CPoint(200, 10));  // the release point is not used
    ExpectBox(m_rc.m_rWindow, -8, 24, -4, 12);
    EXPECT_EQ(m_rc.m_nMouseState, RC2dBase::kMouseStateIdle);

    // Outside the window-zoom state a release leaves the window alone.
    m_rc.m_nMouseState = RC2dBase::kMouseStatePan;
    m_rc.OnLButtonDown(kL, CPoint(128, 32));
    m_rc.m_ptLast = CPoint(64, 96);
    m_rc.OnLButtonUp(0, CPoint(64, 96));
    ExpectBox(m_rc.m_rWindow, -8, 24, -4, 12);
}

}  // namespace
}  // namespace ZQ
