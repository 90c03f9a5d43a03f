// The 2D view of a control a host never activates in place, as such a host drives it. The control has no window,
// so its extent is the size its 2D view lays itself out, draws and exports at: an extent the control cannot
// convert to pixels and back is refused and leaves the one it had; one it takes reaches the view's next export
// at once. The texts a host adds are the children font's from the start.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "control/core/SolvixCtrl.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "platform/com/PropertyBagStore.h"
#include "tests/control/core/ViewTestSupport.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/Fixtures.h"

namespace {

using namespace controltest;

// The gasket in the 2D view of a control without a window, projected by UpdateSurface.
struct WindowlessGasket : ViewedControl {
    WindowlessGasket()
    {
        const std::string model = platform::FromHostPath(std::string(ZQ_SAMPLE_MODELS) + "/gasket.mzq");
        EXPECT_EQ(Put(spDispatch, kModelPath, Text(model.c_str())), S_OK);
        EXPECT_EQ(spView->SetViewType(eViewType2D), S_OK);
        sp2DView = Query<I2DView_WQ>(spView, IID_I2DView_WQ);
        EXPECT_TRUE(UpdateSurface());
    }
    bool UpdateSurface()
    {
        VARIANT result;
        return Call(spDispatch, kUpdateSurface, {}, &result) == S_OK && result.boolVal == VARIANT_TRUE;
    }
    bool SaveAs(const char* pszName)
    {
        VARIANT result;
        return Call(spDispatch, kSaveAs, {Text(folder.System(pszName).GetString())}, &result) == S_OK &&
               result.boolVal == VARIANT_TRUE;
    }
    // The SVG's picture size as its viewBox gives it; "" when the file has none.
    std::string SvgSize(const char* pszName)
    {
        const std::string svg = ZQ::test::ReadFileBytes(folder.Host(pszName));
        const std::size_t nAt = svg.find("viewBox=\"0 0 ");
        if (nAt == std::string::npos)
            return "";
        const std::size_t nFrom = nAt + 13;
        return svg.substr(nFrom, svg.find('"', nFrom) - nFrom);
    }
    std::pair<int, int> ControlSize() const
    {
        int cx = 0, cy = 0;
        pCtrl->GetControlSize(cx, cy);
        return {cx, cy};
    }
    HRESULT LoadExtent(LONG cx, LONG cy)
    {
        platform::PropertyBagStore bag;
        EXPECT_EQ(spPersist->Save(&bag, TRUE, TRUE), S_OK);
        VARIANT value;
        value.vt = VT_I4;
        value.lVal = cx;
        EXPECT_EQ(bag.Set("_ExtentX", value), S_OK);
        value.lVal = cy;
        EXPECT_EQ(bag.Set("_ExtentY", value), S_OK);
        return spPersist->Load(&bag, nullptr);
    }

    CComPtr<I2DView_WQ> sp2DView;
    gditest::TempFolder folder;
};

// HIMETRIC of a size in pixels, as the control converts it (rounded to the nearest pixel).
constexpr LONG Himetric(int nPixels) { return nPixels * 2540 / 96; }

// Through the property bag and through the container alike: a usable extent is taken and is what the view draws
// and exports at from the next export on, without another UpdateSurface; any other leaves the control's size as
// it was, and the control then updates and exports at that size without an overflow.
TEST(Control_Extent, IsTakenOrRefusedWholeAndReachesTheNextExport)
{
    constexpr LONG kLargest = INT_MAX / 96;  // 845,466 pixels
    const struct Case {
        const char* pszName;
        LONG cx, cy;
        bool bTaken;
    } cases[] = {
        {"a usable size", Himetric(400), Himetric(180), true},
        {"one pixel", Himetric(1), Himetric(1), true},
        {"zero", 0, Himetric(100), false},
        {"negative", Himetric(100), -1, false},
        {"the smallest", INT_MIN, INT_MIN, false},
        {"just too wide to convert", kLargest + 1, Himetric(100), false},
        {"about 223 m", 22369622, 22369622, false},
        {"the largest a LONG holds", INT_MAX, INT_MAX, false},
    };
    for (const bool bThroughBag : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.pszName) + (bThroughBag ? " through the bag" : " from the container"));
            WindowlessGasket control;
            ASSERT_TRUE(control.SaveAs("before.svg"));
            ASSERT_EQ(control.SvgSize("before.svg"), "300 250");
            if (bThroughBag) {
                EXPECT_EQ(control.LoadExtent(c.cx, c.cy), S_OK);
            } else {
                SIZEL size{c.cx, c.cy};
                EXPECT_EQ(control.pCtrl->OnSetExtent(&size), c.bTaken ? TRUE : FALSE);
            }
            const int cx = c.bTaken ? (c.cx * 96 + 1270) / 2540 : 300;
            const int cy = c.bTaken ? (c.cy * 96 + 1270) / 2540 : 250;
            EXPECT_EQ(control.ControlSize(), std::make_pair(cx, cy));
            const std::string size = std::to_string(cx) + " " + std::to_string(cy);
            ASSERT_TRUE(control.SaveAs("extent.svg"));
            EXPECT_EQ(control.SvgSize("extent.svg"), size);
            EXPECT_TRUE(control.UpdateSurface());
            EXPECT_EQ(control.spView->Update(), S_OK);
            ASSERT_TRUE(control.SaveAs("updated.svg"));
            EXPECT_EQ(control.SvgSize("updated.svg"), size);
        }
    }
}

// The largest extent the control takes: its pixels are beyond what a picture of the platform can be, so every
// export of the view is refused; the control updates and draws at that size without an overflow.
TEST(Control_Extent, TheLargestIsTakenAndItsPicturesRefused)
{
    WindowlessGasket control;
    SIZEL size{INT_MAX / 96, INT_MAX / 96};
    ASSERT_TRUE(control.pCtrl->OnSetExtent(&size));
    EXPECT_EQ(control.ControlSize(), std::make_pair(845466, 845466));
    EXPECT_TRUE(control.UpdateSurface());
    EXPECT_EQ(control.spView->Update(), S_OK);
    for (const char* pszName : {"view.svg", "view.pdf", "view.png"})
        EXPECT_FALSE(control.SaveAs(pszName)) << pszName;
}

// The children font is the font of the view's texts: those a host adds, before and after it sets the size, and
// those the view makes as it draws (a network's angles), which GetSize reads. The size a host set holds through
// every export.
TEST(Control_ChildrenFont, IsTheFontOfTheTextsAHostAddsAndOfThoseTheViewMakes)
{
    WindowlessGasket control;
    const CComPtr<IQVFont> spFont = Query<IQVFont>(control.sp2DView, IID_IQVFont);
    ASSERT_TRUE(spFont);
    char before[] = "before", after[] = "after";
    ASSERT_EQ(control.sp2DView->AddText(10, 10, before, nullptr), S_OK);
    ASSERT_EQ(spFont->SetSize(20), S_OK);
    ASSERT_EQ(control.sp2DView->AddText2(0, 0, after, nullptr), S_OK);
    for (const char* pszName : {"first.svg", "second.svg"}) {
        SCOPED_TRACE(pszName);
        ASSERT_TRUE(control.SaveAs(pszName));
        int nSize = -1;
        EXPECT_EQ(spFont->GetSize(&nSize), S_OK);
        EXPECT_EQ(nSize, 20);
        int nHostTexts = 0;
        const ZQ::Model2D& items = control.pCtrl->Get2DViewCtxt()->GetItems();
        for (POSITION pos = items.GetHeadPosition(); pos;)
            if (const auto* pText = dynamic_cast<const ZQ::SceneItem2DText*>(items.GetNextItem(pos))) {
                ++nHostTexts;
                EXPECT_EQ(pText->GetFont().GetSize(), 200) << pText->GetText().GetString();
            }
        EXPECT_EQ(nHostTexts, 2);
    }
}

}  // namespace
