// The 2D view's measurement mode, driven by the mouse and key messages the control forwards.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "control/view2d/MeasurementMode2D.h"
#include "geometry2d/scene/SceneItem2DMeasurement.h"
#include "platform/afx/wnd/WndTypes.h"
#include "platform/gdi/CRecordingDC.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "tests/control/view2d/View2DTestSupport.h"

namespace ZQ {
namespace {

using view2dtest::AddPolygon;
using view2dtest::FakeControl;
using view2dtest::NewView;

constexpr UINT kLButton = RC2dBase::kMkLButton;

// Each test gets a polygon of 100 x 50 in a view attached to a fake control, and drives it by
// pixel positions computed from model points. Clicks and keys go through the view, as the control
// would forward them, and the results are read from the view's items, its mouse state and what the
// control recorded.
class MeasurementModeTest : public ::testing::Test {
protected:
    // Also called from within a test to start a case on a fresh view, so it must not rely on
    // running once.
    void SetUp() override
    {
        spView = NewView(10, 10);
        AddPolygon(*spView, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
        spView->AttachToControl(&control, nullptr);
        ASSERT_TRUE(spView->IsLaidOut());
        // The view was made 10 x 10, so 400 x 300 shows that attaching gave it the control's size
        // and a layout for it. PixelOf depends on that layout.
        ASSERT_EQ(spView->GetRC2D().m_rcViewPort, CRect(0, 0, 400, 300));
        ASSERT_EQ(spView->GetRC2D().m_rgbStroke[2], 30);
    }
    // Down and up at one place. Tests that must look at the state between the two send them
    // separately.
    void Click(CPoint pt)
    {
        spView->OnLButtonDown(kLButton, pt);
        spView->OnLButtonUp(0, pt);
    }
    // Counts by item type, so the polygon is left out while the host's measurements count too.
    // GetNextItem moves pos on, which is why the loop has no step of its own.
    int CountMeasurements() const
    {
        int n = 0;
        for (POSITION pos = spView->GetItems().GetHeadPosition(); pos;)
            n += spView->GetItems().GetNextItem(pos)->GetType() == SceneItem2D::eTypeMeasurement;
        return n;
    }
    // The result is a whole pixel, so mapping it back gives the model point only approximately
    // unless the mode snaps.
    CPoint PixelOf(double x, double y) const
    {
        int px[2] = {0, 0};
        spView->GetRC2D().VDtoGDI(x, y, px);
        return CPoint(px[0], px[1]);
    }
    int Mode() const { return spView->GetRC2D().m_nMouseState; }

    // Declared before spView so that it is destroyed after it: the view is attached to this
    // object's address.
    FakeControl control;
    CComPtr<Derived2DViewCtxt> spView;
};

TEST_F(MeasurementModeTest, TwoClicksMakeADistanceWhoseTextFollowsTheMouse)
{
    spView->OnChar('m', 1, 0);
    ASSERT_EQ(Mode(), RC2dBase::kMouseStateMeasure);
    ASSERT_NE(spView->GetMeasurementMode(false), nullptr);
    Click(PixelOf(0, 0));
    // Taken after the first click, so that only the redraws of the move count.
    const int nRedraws = control.m_nRedraws;
    spView->OnMouseMove(0, PixelOf(50, 10));
    EXPECT_GT(control.m_nRedraws, nRedraws);  // the rubber line follows
    // Only the press: the item must exist before the button is released.
    spView->OnLButtonDown(kLButton, PixelOf(100, 0));
    ASSERT_EQ(CountMeasurements(), 1);
    auto* pItem = dynamic_cast<SceneItem2DMeasurement*>(spView->GetLastItem());
    ASSERT_NE(pItem, nullptr);
    // Snapped onto the network's corners.
    EXPECT_NEAR(pItem->GetPoint(0).Get(0), 0, 1e-9);
    // A pixel is at least 0.25 units here (100 units within 400 pixels), so a tolerance of 1e-9
    // asks for the corner itself, not the clicked pixel's position.
    EXPECT_NEAR(pItem->GetPoint(1).Get(0), 100, 1e-9);
    // Its arrows are the size of the rulers' ticks.
    const double dTick = spView->GetRulers().Side(0).m_chain.m_dTickHalfLength;
    // Without this, the equality below would also hold for two zeros.
    EXPECT_GT(dTick, 0);
    EXPECT_EQ(pItem->GetArrowSize(), static_cast<float>(dTick));
    spView->OnLButtonUp(0, PixelOf(100, 0));
    spView->OnMouseMove(0, PixelOf(50, 30));
    EXPECT_EQ(Mode(), RC2dBase::kMouseStateMeasure);
    // The next click and its release end the mode.
    Click(PixelOf(50, 30));
    EXPECT_EQ(Mode(), RC2dBase::kMouseStateIdle);
    EXPECT_EQ(CountMeasurements(), 1);
}

TEST_F(MeasurementModeTest, APointNeedsTheGraphicsViewsMeasurementDataAndSaysWhenItIsMissing)
{
    struct Case {
        const char* pszName;
        bool bGraphicsView, bMeasurementData, bCopyFlag;
        bool bAdded;
        const char* pszClipboard;  // null: nothing copied
    };
    const Case kCases[] = {
        {"no graphics view", false, true, true, false, nullptr},
        {"no measurement data", true, false, true, false, nullptr},
        {"data without the copy flag", true, true, false, true, nullptr},
        {"data with the copy flag", true, true, true, true, "100.000000, 50.000000"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        // Assigned in place, so the address stays the same, and the clipboard and flags of the
        // case before are gone.
        control = FakeControl();
        control.m_bGraphicsView = c.bGraphicsView;
        control.m_bMeasurementData = c.bMeasurementData;
        control.m_bCopyFlag = c.bCopyFlag;
        SetUp();
        // theState is shared by the cases: the error of the first would make the second find two
        // instead of one.
        theState.ClearErrors();
        spView->OnChar('m', 1, 0);
        spView->OnChar('p', 1, 0);
        ASSERT_EQ(spView->GetRC2D().m_nSubMode, RC2dBase::kSubModePoint);
        MeasurementMode2D* pMode = spView->GetMeasurementMode(false);
        // Off the corner by a pixel: the click snaps onto it.
        const CPoint pixel = PixelOf(100, 50) + CPoint(1, -1);
        // Sent to the mode itself rather than through the view, to get its answer.
        const bool bAnswer = pMode->OnLButtonDown(kLButton, pixel);
        EXPECT_EQ(bAnswer, c.bAdded);
        EXPECT_EQ(CountMeasurements(), c.bAdded ? 1 : 0);
        EXPECT_EQ(control.m_clipboard.size(), c.pszClipboard ? 1u : 0u);
        // The size check above does not stop the test, so an empty clipboard must not be indexed.
        if (c.pszClipboard && !control.m_clipboard.empty()) {
            EXPECT_EQ(control.m_clipboard[0], c.pszClipboard);
        }
        if (!c.bAdded) {
            // Said on the error stack; the click is forgotten, so the next one tries again in the same submode.
            ASSERT_EQ(theState.GetErrors().size(), 1u);
            EXPECT_STREQ(theState.GetErrors()[0].GetString(), MeasurementMode2D::kNoMeasurementData);
            EXPECT_EQ(pMode->GetClickCount(), 0);
            EXPECT_EQ(spView->GetRC2D().m_nSubMode, RC2dBase::kSubModePoint);
            continue;
        }
        EXPECT_TRUE(theState.GetErrors().empty());
        auto* pItem = dynamic_cast<SceneItem2DMeasurement*>(spView->GetLastItem());
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->GetMode(), SceneItem2DMeasurement::eModePoint);
        EXPECT_EQ(pItem->GetPointCount(), 1);
        // The drawn text has four decimals, the clipboard's copy of the same point six.
        EXPECT_STREQ(pItem->GetText().GetString(), "100.0000, 50.0000");
        // The release ends nothing yet: the text follows the mouse until the next click.
        spView->OnLButtonUp(0, pixel);
        spView->OnMouseMove(0, PixelOf(80, 30));
        EXPECT_EQ(pItem->GetPointCount(), 3);
        // No corner is near (80, 30), so the point stays where the pixel maps to, and the
        // tolerance is for rounding to pixels.
        EXPECT_NEAR(pItem->GetPoint(2).Get(0), 80, 0.5);
        Click(PixelOf(80, 30));
        EXPECT_EQ(Mode(), RC2dBase::kMouseStateIdle);
        EXPECT_EQ(CountMeasurements(), 1);
    }
    theState.ClearErrors();
}

TEST_F(MeasurementModeTest, EditSelectsMovesAndDeletesAndDDeletesAll)
{
    auto spItems = view2dtest::Query<IArray2>(&*spView, IID_IArray2);
    // Index 1 puts it behind the polygon. The distance made next goes behind both, so GetLastItem
    // gives the distance first and, once that is deleted, the host's item.
    ASSERT_EQ(spItems->InsertNew(eObjTypeMeasurement, 1), S_OK);  // one from the host
    spView->OnChar('m', 1, 0);
    Click(PixelOf(0, 0));
    spView->OnLButtonDown(kLButton, PixelOf(100, 0));
    spView->OnLButtonUp(0, PixelOf(100, 0));
    // The third click places the text and ends the mode, so the 'm' below starts it afresh.
    Click(PixelOf(10, 40));
    ASSERT_EQ(CountMeasurements(), 2);

    // Edit: a click on the drawn text selects it.
    CRecordingDC dc(400, 300);
    // Drawn first, because the click below aims at the text's device box.
    spView->OnDraw(&dc, CRect(0, 0, 400, 300), nullptr);
    auto* pItem = dynamic_cast<SceneItem2DMeasurement*>(spView->GetLastItem());
    const CPoint hit = pItem->GetDeviceBox().CenterPoint();
    spView->OnChar('m', 1, 0);
    spView->OnChar('e', 1, 0);
    spView->OnLButtonDown(kLButton, hit);
    EXPECT_TRUE(pItem->IsSelected());
    EXPECT_EQ(spView->GetMeasurementMode(false)->GetSelected(), pItem);
    spView->OnKeyDown(VK_DELETE);
    EXPECT_EQ(CountMeasurements(), 1);

    // A selection that the host took out of the view is forgotten, not deleted again.
    spView->OnChar('m', 1, 0);
    spView->OnChar('e', 1, 0);
    spView->OnDraw(&dc, CRect(0, 0, 400, 300), nullptr);
    auto* pHosts = dynamic_cast<SceneItem2DMeasurement*>(spView->GetLastItem());
    ASSERT_NE(pHosts, nullptr);
    spView->OnLButtonDown(kLButton, pHosts->GetDeviceBox().CenterPoint());
    ASSERT_EQ(spView->GetMeasurementMode(false)->GetSelected(), pHosts);
    // Keeps the item alive once the view lets go of it, so that its count can still be read.
    pHosts->AddRef();
    const int nCountBefore = static_cast<int>(spView->GetItems().GetCount());
    ASSERT_EQ(spItems->RemoveAt(nCountBefore - 1), S_OK);
    spView->OnKeyDown(VK_DELETE);
    // The one reference left is the test's own. A second removal would show here as a lost
    // reference, or below as another item gone.
    EXPECT_EQ(pHosts->GetRefCount(), 1u);
    EXPECT_EQ(static_cast<int>(spView->GetItems().GetCount()), nCountBefore - 1);
    pHosts->Release();
    // At index 0, ahead of the polygon, so 'd' has to find a measurement at the head of the list
    // and keep the item after it.
    ASSERT_EQ(spItems->InsertNew(eObjTypeMeasurement, 0), S_OK);
    spView->GetRC2D().ResetState();
    EXPECT_EQ(Mode(), RC2dBase::kMouseStateIdle);

    // 'd' removes every measurement, the host's too.
    spView->OnChar('m', 1, 0);
    spView->OnChar('d', 1, 0);
    EXPECT_EQ(CountMeasurements(), 0);
    EXPECT_EQ(Mode(), RC2dBase::kMouseStateIdle);
}

}  // namespace
}  // namespace ZQ
