// The 2D view of a small model rendered whole (rulers with a chain and an overall dimension, the orientation
// caption, the axes symbol, a text, a distance and a point measurement), against a reference PNG made by this
// view and checked by eye (tests/fixtures/control/view2d/view2d.png), with the tolerance of anti-aliased text;
// and the same view exported as PNG and as PDF.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "geometry2d/scene/SceneItem2DMeasurement.h"
#include "geometry2d/scene/SceneItem2DText.h"
#include "platform/gdi/CImageDC.h"
#include "tests/control/view2d/View2DTestSupport.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace ZQ {
namespace {

using view2dtest::AddPolygon;
using view2dtest::NewView;
using view2dtest::Query;

constexpr int kWidth = 360, kHeight = 260;

CComPtr<Derived2DViewCtxt> BuildView()
{
    auto spView = NewView(kWidth, kHeight);
    AddPolygon(*spView, {{0, 0}, {40, 0}, {120, 0}, {120, 60}, {70, 60}, {0, 30}});
    CComPtr<IWQContext> spContext;
    Query<I2DView_WQ>(&*spView, IID_I2DView_WQ)->GetContext(spContext.Receive());
    spContext->SetBoolParam(e2DBoolParamShowSideAnnot, VARIANT_TRUE);
    spContext->SetBoolParam(e2DBoolParamShowAxesAnnot, VARIANT_TRUE);
    // A front view: the frame's third axis points at the viewer along -y.
    Frame& frame = spView->GetViewFrame();
    frame.SetAxis(0, SMat(1, 0, 0));
    frame.SetAxis(1, SMat(0, 0, 1));
    frame.SetAxis(2, SMat(0, -1, 0));
    char text[] = "Plate";
    Query<I2DView_WQ>(&*spView, IID_I2DView_WQ)->AddText2(50, 35, text, nullptr);

    auto* pDistance = new SceneItem2DMeasurement;
    pDistance->SetColor(0, 110, 0);
    pDistance->SetPointCount(2);
    pDistance->SetPoint(0, 0, 30);
    pDistance->SetPoint(1, 70, 60);
    spView->AddItem(pDistance);
    auto* pPoint = new SceneItem2DMeasurement;
    pPoint->SetMode(SceneItem2DMeasurement::eModePoint);
    pPoint->SetColor(150, 0, 150);
    pPoint->SetPointCount(1);
    pPoint->SetPoint(0, 120, 60);
    pPoint->SetTextLocation(Point2D(90, 20), false, nullptr);
    spView->AddItem(pPoint);
    return spView;
}

TEST(View2DImage, TheViewRendersAsItsReference)
{
    auto spView = BuildView();
    CImageDC dc(kWidth, kHeight);
    spView->OnDraw(&dc, CRect(0, 0, kWidth, kHeight), nullptr);
    gditest::ExpectMatchesReference(dc, "control/view2d/view2d.png", gditest::kAntiAliased);
}

// The export lays the view out in metafile mode, which places the rows by the measured label heights, so it
// is not the screen's image pixel for pixel; its PNG and its PDF (read back through poppler) show one drawing.
TEST(View2DImage, TheExportedPngAndPdfShowTheSameView)
{
    auto spView = BuildView();
    gditest::TempFolder folder;
    ASSERT_TRUE(spView->DrawToMetafile(nullptr, folder.System("view.png")));
    ASSERT_TRUE(spView->DrawToMetafile(nullptr, folder.System("view.pdf")));
    const std::optional<gditest::Image> png = gditest::LoadPng(folder.Host("view.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->cx, kWidth);
    EXPECT_EQ(png->cy, kHeight);
    const std::optional<gditest::Image> reference = gditest::LoadReference("control/view2d/view2d.png");
    ASSERT_TRUE(reference);
    EXPECT_GT(gditest::CountInk(*png), gditest::CountInk(*reference) / 2);

    const std::string command = "pdftoppm -r 96 -aa no -aaVector no -singlefile -png '" + folder.Host("view.pdf") +
                                "' '" + folder.Host("page") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command << " (poppler-utils, from scripts/install-deps.sh)";
    const std::optional<gditest::Image> page = gditest::LoadPng(folder.Host("page.png"));
    ASSERT_TRUE(page);
    ASSERT_EQ(page->cx, kWidth);
    ASSERT_EQ(page->cy, kHeight);
    // Every line and glyph of the page is in the PNG. Not the other way round: the PNG's glyphs are
    // anti-aliased, the page's (rasterised without) have no grey edge pixels to match them.
    gditest::ExpectInkWithinOnePixel(*page, *png, gditest::kAntiAliased);
}

}  // namespace
}  // namespace ZQ
