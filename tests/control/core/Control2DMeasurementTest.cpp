// Measuring in the control's 2D view as its user does: keys and clicks sent to the control's window reach the
// view's measurement mode, which reads the control's measurement data (its copy-to-clipboard flag is the 3D
// parameter a host sets) and adds its item where the host then finds it, in the window and in the files the
// host saves. The measurement's frame is drawn in the rulers' line colour; a pixel counts as that ink when its
// blue channel is strong and the others weak, so the fonts' anti-aliasing does not matter.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "control/view2d/Derived2DViewCtxt.h"
#include "control/view2d/MeasurementMode2D.h"
#include "geometry2d/scene/SceneItem2DMeasurement.h"
#include "platform/afx/wnd/Clipboard.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/com/BSTR.h"
#include "platform/win/HostPath.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "tests/control/core/ViewTestSupport.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

using namespace controltest;

constexpr int kWidth = 360, kHeight = 260;
// The point clicked: the middle of the gasket's lower edge, a straight segment the click snaps onto.
constexpr double kX = 5.0, kY = 0.0;
// How far off the edge the click lands, in pixels: inside the line-snap distance (5 pixels).
constexpr int kOffEdge = 3;
// The items UpdateSurface projects the gasket into: its outline and its three holes.
constexpr int kProjected = 4;
// The rulers' line colour, the measurement's own.
constexpr BYTE kInkBlueMin = 120, kInkOtherMax = 100;

// The projected gasket with its items as the host reaches them, painted once.
struct GasketIn2D : GasketIn2DWindow {
    GasketIn2D() : GasketIn2DWindow(kWidth, kHeight)
    {
        spItems = Query<IArray2>(sp2DView, IID_IArray2);
        Repaint();
    }
    void Repaint()
    {
        pCtrl->Invalidate(FALSE);
        pCtrl->UpdateWindow();
    }
    LRESULT Send(UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0) { return pCtrl->SendMessage(nMsg, wParam, lParam); }
    // The window pixel of a geometric point, as the host reads it from the view.
    CPoint PixelOf(double x, double y) const
    {
        int px = 0, py = 0;
        EXPECT_EQ(sp2DView->GeomToDevice(x, 0, &px), S_OK);
        EXPECT_EQ(sp2DView->GeomToDevice(y, 1, &py), S_OK);
        return CPoint(px, py);
    }
    void Click(CPoint pt)
    {
        Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        Send(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    int Count() const
    {
        int n = -1;
        EXPECT_EQ(spItems->GetCount(&n), S_OK);
        return n;
    }
    // The item at index as the host reads it: its measurement face, null for another item.
    CComPtr<IMeasurement_WQ> MeasurementAt(int nIndex) const
    {
        VARIANT item;
        VariantInit(&item);
        EXPECT_EQ(spItems->GetAt(nIndex, &item), S_OK);
        CComPtr<IMeasurement_WQ> sp = Query<IMeasurement_WQ>(item.vt == VT_UNKNOWN ? item.punkVal : nullptr,
                                                             IID_IMeasurement_WQ);
        VariantClear(&item);
        return sp;
    }
    int Mode() const { return pCtrl->Get2DViewCtxt()->GetRC2D().m_nMouseState; }

    CComPtr<IArray2> spItems;
};

std::string TextOf(IMeasurement_WQ* pMeasurement)
{
    BSTR text = nullptr;
    EXPECT_EQ(pMeasurement->GetText(&text), S_OK);
    const std::string answer = platform::Utf8FromBSTR(text);
    SysFreeString(text);
    return answer;
}

std::string Formatted(const char* pszFormat, double x, double y)
{
    char text[64];
    std::snprintf(text, sizeof text, pszFormat, x, y);
    return text;
}

bool IsInk(COLORREF cr)
{
    return cr != CLR_INVALID && GetBValue(cr) >= kInkBlueMin && GetRValue(cr) <= kInkOtherMax &&
           GetGValue(cr) <= kInkOtherMax;
}

// Whether the picture (pixel (x, y) answered by pixelAt) shows the rulers' line colour within one pixel of the
// rectangle's left or right side.
template <class PixelAt>
bool InkOnSides(const CRect& rc, PixelAt pixelAt)
{
    for (int d = -1; d <= 1; ++d)
        for (int y = rc.top; y <= rc.bottom; ++y)
            if (IsInk(pixelAt(rc.left + d, y)) || IsInk(pixelAt(rc.right + d, y)))
                return true;
    return false;
}

bool InkOnOutline(HWND hWnd, const CRect& rc)
{
    return InkOnSides(rc, [hWnd](int x, int y) { return platform::GetWindowPixel(hWnd, x, y); });
}

bool InkOnOutline(const gditest::Image& image, const CRect& rc)
{
    return InkOnSides(rc, [&image](int x, int y) {
        return x >= 0 && y >= 0 && x < image.cx && y < image.cy ? image.At(x, y) : CLR_INVALID;
    });
}

TEST(Control_2DMeasurement, KeysAndAClickMakeAPointMeasurementThatTheHostFindsAndTheWindowAndItsFilesShow)
{
    struct Case {
        const char* pszName;
        bool bUseClipboard;
        // The view has no measurement manager yet: the 2D view's asking makes it, with the clipboard off.
        bool bDropManager;
    };
    const Case kCases[] = {
        {"clipboard off", false, false},
        {"clipboard on", true, false},
        {"no measurement manager yet", false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        GasketIn2D control;
        ASSERT_EQ(control.Count(), kProjected);
        if (c.bDropManager)
            control.pCtrl->GetEmbeddedView().SetHasMeasurementManager(false);
        else {
            // The host's 3D parameter: measured points go to the clipboard.
            auto spContext = Query<IWQContext>(control.spView, IID_IWQContext);
            ASSERT_EQ(spContext->SetBoolParam(e3DBoolParamUseClipboard, c.bUseClipboard ? VARIANT_TRUE : VARIANT_FALSE),
                      S_OK);
        }
        platform::ClearClipboard();
        ZQ::theState.ClearErrors();

        control.Send(WM_CHAR, 'm', 1);
        control.Send(WM_CHAR, 'p', 1);
        ASSERT_EQ(control.Mode(), ZQ::RC2dBase::kMouseStateMeasure);
        const CPoint pixel = control.PixelOf(kX, kY) + CPoint(0, kOffEdge);
        control.Click(pixel);
        EXPECT_TRUE(ZQ::theState.GetErrors().empty());
        EXPECT_NE(control.pCtrl->GetEmbeddedView().GetMeasurementManager(), nullptr);

        ASSERT_EQ(control.Count(), kProjected + 1);
        CComPtr<IMeasurement_WQ> spPoint = control.MeasurementAt(kProjected);
        ASSERT_TRUE(spPoint);
        int nPoints = 0;
        ASSERT_EQ(spPoint->GetPointCount(&nPoints), S_OK);
        EXPECT_EQ(nPoints, 1);
        double x = 0, y = 0, z = 0;
        ASSERT_EQ(spPoint->GetPoint(0, &x, &y, &z), S_OK);
        EXPECT_NEAR(x, kX, 0.05);
        EXPECT_NEAR(y, kY, 1e-9);  // snapped onto the edge
        EXPECT_EQ(TextOf(spPoint), Formatted("%.4f, %.4f", x, y));
        const std::string clipboard = platform::ClipboardText();
        if (c.bUseClipboard)
            EXPECT_EQ(clipboard, Formatted(ZQ::MeasurementMode2D::kClipboardFormat, x, y));
        else
            EXPECT_EQ(clipboard, "");

        // The text follows the mouse; the next click and its release end the mode with the item placed.
        const CPoint place = control.PixelOf(6.5, 2.5);
        control.Send(WM_MOUSEMOVE, 0, MAKELPARAM(place.x, place.y));
        control.Click(place);
        EXPECT_EQ(control.Mode(), ZQ::RC2dBase::kMouseStateIdle);
        EXPECT_EQ(control.Count(), kProjected + 1);
        control.Repaint();
        auto* pItem = dynamic_cast<ZQ::SceneItem2DMeasurement*>(control.pCtrl->Get2DViewCtxt()->GetLastItem());
        ASSERT_NE(pItem, nullptr);
        CRect box(pItem->GetDeviceBox());
        box.NormalizeRect();
        EXPECT_TRUE(box.PtInRect(place)) << box.left << "," << box.top << " " << box.right << "," << box.bottom;
        EXPECT_TRUE(InkOnOutline(control.pCtrl->m_hWnd, box));
        if (!c.bUseClipboard)
            continue;

        // The files the host saves show it: the PNG at the same place, the PDF with its text.
        gditest::TempFolder folder;
        for (const char* pszName : {"view.png", "view.pdf"}) {
            VARIANT result;
            ASSERT_EQ(Call(control.spDispatch, kSaveAs, {Text(folder.System(pszName).GetString())}, &result), S_OK);
            EXPECT_EQ(result.boolVal, VARIANT_TRUE) << pszName;
        }
        const std::optional<gditest::Image> png = gditest::LoadPng(folder.Host("view.png"));
        ASSERT_TRUE(png);
        ASSERT_EQ(png->cx, kWidth);
        EXPECT_TRUE(InkOnOutline(*png, box));
        const std::string pdfText = gditest::RunCommand("pdftotext '" + folder.Host("view.pdf") + "' -");
        EXPECT_NE(pdfText.find(TextOf(spPoint)), std::string::npos) << pdfText;
    }
    platform::ClearClipboard();
}

}  // namespace
