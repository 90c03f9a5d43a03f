// The 2D view on the screen: the off-screen buffer, the snapshot background, the view frame's interface, and what
// a drawing leaves behind: on a context that selects nothing, and when it throws.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "control/view2d/Derived2DViewCtxt.h"
#include "geometry2d/primitives/GeometryException.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/afx/wnd/WndTypes.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "tests/control/view2d/View2DTestSupport.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

using view2dtest::AddPolygon;
using view2dtest::NewView;
using view2dtest::Query;

constexpr int kWidth = 200, kHeight = 150;
const CRect kBounds(0, 0, kWidth, kHeight);

CComPtr<Derived2DViewCtxt> Square()
{
    auto spView = NewView(kWidth, kHeight);
    AddPolygon(*spView, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    return spView;
}

int CountDifferentPixels(const CImageDC& a, const CImageDC& b)
{
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            n += a.GetPixel(x, y) != b.GetPixel(x, y);
    return n;
}

TEST(View2D_Screen, ASizedViewPaintsThroughItsBufferInOneBlock)
{
    auto spView = Square();
    spView->OnSize(0, kWidth, kHeight);
    ASSERT_NE(spView->GetOffscreenDC(), nullptr);
    CRecordingDC window(kWidth, kHeight);
    spView->OnDraw(&window, kBounds, nullptr);
    EXPECT_EQ(window.GetCalls("BitBlt").size(), 1u);
    EXPECT_TRUE(window.GetCalls("LineTo").empty());
    EXPECT_TRUE(window.GetCalls("TextOut").empty());
    // The render context keeps neither the window's context nor the buffer after the draw.
    EXPECT_EQ(spView->GetRC2D().m_pDC, nullptr);

    // The buffered picture is the one drawn straight.
    CImageDC buffered(kWidth, kHeight, RGB(1, 2, 3)), straight(kWidth, kHeight, RGB(1, 2, 3));
    spView->OnDraw(&buffered, kBounds, nullptr);
    auto spDirect = Square();
    ASSERT_EQ(spDirect->GetOffscreenDC(), nullptr);
    spDirect->OnDraw(&straight, kBounds, nullptr);
    EXPECT_EQ(CountDifferentPixels(buffered, straight), 0);

    // A paint larger than the buffer grows it instead of cutting the drawing off.
    CImageDC larger(kWidth * 2, kHeight * 2, RGB(1, 2, 3));
    spView->OnDraw(&larger, CRect(0, 0, kWidth * 2, kHeight * 2), nullptr);
    EXPECT_EQ(larger.GetPixel(kWidth * 2 - 1, kHeight * 2 - 1), GetSysColor(COLOR_WINDOW));

    // An empty size leaves no buffer: drawing goes straight to the window again.
    spView->OnSize(0, 0, 0);
    EXPECT_EQ(spView->GetOffscreenDC(), nullptr);
}

TEST(View2D_Screen, TheOwningControlsSizeMakesTheBufferAtTheFirstLayout)
{
    view2dtest::FakeControl control;
    auto spView = Square();
    spView->AttachToControl(&control, nullptr);
    ASSERT_NE(spView->GetOffscreenDC(), nullptr);
    CImageDC window(control.m_cx, control.m_cy, RGB(1, 2, 3));
    spView->OnDraw(&window, CRect(0, 0, control.m_cx, control.m_cy), nullptr);
    EXPECT_EQ(window.GetPixel(control.m_cx / 2, control.m_cy / 2), RGB(255, 255, 255));  // the background
}

TEST(View2D_Screen, TheSnapshotReplacesTheBackgroundAndShowsWithoutItems)
{
    constexpr COLORREF kRed = RGB(255, 0, 0);
    auto MakeSnapshot = [] {
        auto pSnapshot = std::make_unique<DibBitmap>(kWidth, kHeight / 2);  // covers the top half
        for (int y = 0; y < kHeight / 2; ++y)
            for (int x = 0; x < kWidth; ++x)
                pSnapshot->SetPixel(x, y, 0xFF0000);
        return pSnapshot;
    };
    const CPoint kTopMiddle(kWidth / 2, kHeight / 4 + 3), kBottomMiddle(kWidth / 2, kHeight * 3 / 4 - 3);

    // A view without items is never laid out: only the snapshot shows, over the window colour.
    auto spEmpty = NewView(kWidth, kHeight);
    spEmpty->SetSnapshot(MakeSnapshot());
    CImageDC empty(kWidth, kHeight, RGB(1, 2, 3));
    spEmpty->OnDraw(&empty, kBounds, nullptr);
    EXPECT_EQ(empty.GetPixel(kTopMiddle), kRed);
    EXPECT_EQ(empty.GetPixel(kBottomMiddle), GetSysColor(COLOR_WINDOW));

    // With items the background colour is not painted over it; the items are drawn on top.
    auto spView = Square();
    spView->GetRC2D().m_rgbBackground[1] = 0;  // a magenta background would show where it were filled
    spView->SetSnapshot(MakeSnapshot());
    CImageDC image(kWidth, kHeight, RGB(1, 2, 3));
    spView->OnDraw(&image, kBounds, nullptr);
    EXPECT_EQ(image.GetPixel(kTopMiddle), kRed);
    EXPECT_EQ(image.GetPixel(kBottomMiddle), GetSysColor(COLOR_WINDOW));
    spView->SetSnapshot(nullptr);
    spView->OnDraw(&image, kBounds, nullptr);
    EXPECT_EQ(image.GetPixel(kTopMiddle), RGB(255, 0, 255));
}

TEST(View2D_Screen, TheFrameInterfaceTurnsTheViewAndOutlivesItSafely)
{
    auto spView = Square();
    auto spFrame = Query<IFrame>(&*spView, IID_IFrame);
    ASSERT_TRUE(spFrame);
    // One wrapper for the three frame interfaces, kept by the view.
    auto spFrame2 = Query<IUnknown>(&*spView, IID_IFrame2);
    auto spFrameEx = Query<IUnknown>(&*spView, IID_IFrameEx);
    EXPECT_EQ(static_cast<IUnknown*>(spFrame2), static_cast<IUnknown*>(spFrameEx));

    // Looking along +y from the front: x stays, y becomes z, the third axis points to -y.
    QVVect x{{1, 0, 0}}, y{{0, 0, 1}};
    ASSERT_EQ(spFrame->SetAxes(&x, &y), S_OK);
    EXPECT_NEAR(spView->GetViewFrame().GetAxis(2)[1], -1, 1e-12);
    spView->m_bShowSideAnnotation = true;
    CRecordingDC dc;
    spView->OnDraw(&dc, kBounds, nullptr);
    ASSERT_NE(spView->GetCaption(), nullptr);
    EXPECT_EQ(spView->GetCaption()->GetText(), "Front");

    QVPoint origin{{1, 2, 3}};
    ASSERT_EQ(spFrame->SetOrigin(&origin), S_OK);
    QVPoint back{};
    ASSERT_EQ(spFrame->GetOrigin(&back), S_OK);
    EXPECT_EQ(back.x[2], 3);

    // Parallel axes span no plane: refused, the frame unchanged.
    QVVect p{{2, 0, 0}};
    EXPECT_EQ(spFrame->SetAxes(&x, &p), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_NEAR(spView->GetViewFrame().GetAxis(2)[1], -1, 1e-12);
    EXPECT_EQ(spFrame->SetAxes(nullptr, &y), DISP_E_PARAMNOTOPTIONAL);

    // The host keeps the frame after the view went: its calls fail instead of reaching a freed frame.
    spFrame2.Release();
    spFrameEx.Release();
    spView.Release();
    EXPECT_EQ(spFrame->GetOrigin(&back), E_UNEXPECTED);
    EXPECT_EQ(spFrame->SetAxes(&x, &y), E_UNEXPECTED);
}

// An item whose drawing fails as the 2D library's does: it draws a line, then throws.
class FailingItem : public SceneItem2D {
public:
    void Draw(RC2D* pRC) override
    {
        pRC->MoveTo(0.0, 0.0);
        pRC->LineTo(50.0, 50.0);
        throw new GeometryException("Invalid Arc", "MArc", "GetPoint(double,double*)");
    }
};

// A context whose selections answer nothing (one without a handle): the fonts the rulers, their layout and the
// axes symbol borrow are given back all the same, and nothing is selected back that was not selected.
TEST(View2D_Screen, AContextThatSelectsNothingGetsTheFontsBackAllTheSame)
{
    auto spView = Square();
    spView->GetRulers().m_nFontSize = 140;  // other than the context's own font
    spView->GetRulers().SetAllSides(true);  // the layout measures the labels
    spView->m_bShowAxesAnnotation = true;
    const FontSpecs before = spView->GetRC2D().GetCurrentFontSpecs();
    CDC selectsNothing;
    const CFont* pFont = selectsNothing.GetCurrentFont();
    spView->OnDraw(&selectsNothing, kBounds, nullptr);
    EXPECT_TRUE(spView->IsLaidOut());
    EXPECT_EQ(spView->GetRC2D().GetCurrentFontSpecs(), before);
    EXPECT_EQ(selectsNothing.GetCurrentFont(), pFont);
    EXPECT_EQ(spView->GetRC2D().m_pDC, nullptr);
}

TEST(View2D_Screen, AnItemThatThrowsLeavesTheWindowsContextAndTheBufferAsTheyWere)
{
    // Through the buffer: the render context is back on the window, the buffer's bitmap is no longer selected.
    auto spView = Square();
    spView->OnSize(0, kWidth, kHeight);
    CDC* pBuffer = spView->GetOffscreenDC();
    ASSERT_NE(pBuffer, nullptr);
    CBitmap probe;
    ASSERT_TRUE(probe.CreateCompatibleBitmap(pBuffer, 1, 1));
    CBitmap* pBefore = pBuffer->SelectObject(&probe);
    pBuffer->SelectObject(pBefore);
    spView->AddItem(new FailingItem);
    CRecordingDC window(kWidth, kHeight);
    EXPECT_TRUE(test::ThrowsPointer<GeometryException>([&] { spView->OnDraw(&window, kBounds, nullptr); }));
    EXPECT_EQ(spView->GetRC2D().m_pDC, nullptr);
    EXPECT_EQ(pBuffer->SelectObject(&probe), pBefore);
    pBuffer->SelectObject(pBefore);

    // Straight on the window: its pen and background mode are as they were.
    auto spDirect = Square();
    spDirect->AddItem(new FailingItem);
    CRecordingDC straight(kWidth, kHeight);
    CPen* pPen = straight.GetCurrentPen();
    EXPECT_TRUE(test::ThrowsPointer<GeometryException>([&] { spDirect->OnDraw(&straight, kBounds, nullptr); }));
    EXPECT_EQ(spDirect->GetRC2D().m_pDC, nullptr);
    EXPECT_EQ(straight.GetCurrentPen(), pPen);
    EXPECT_EQ(straight.GetBkMode(), OPAQUE);
    EXPECT_FALSE(straight.GetCalls("LineTo").empty());  // the items before the failing one were drawn
}

}  // namespace
}  // namespace ZQ
