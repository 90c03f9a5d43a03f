// Scenes drawn through the render context and the scene items on an image, and on a metafile replayed to PNG,
// SVG and PDF, against reference images in tests/fixtures/geometry2d/scene (made by these scenes, checked by eye).
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>

#include "geometry2d/scene/RC2D.h"
#include "geometry2d/scene/SceneItem2DText.h"
#include "geometry2d/scene/SceneItemCircle.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/win/HostPath.h"
#include "platform/xml/XmlDocument.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace ZQ {
namespace {

using gditest::Image;

// Lines and fills are not anti-aliased, so a render matches its reference exactly on this machine; each channel
// may still be 8 off and 0.1% of the pixels may differ more, for a rasterizer that breaks ties of edges through
// pixel centres the other way. A pixel more or less at every end of a line (a LineTo drawing its end pixel) is
// well beyond that.
constexpr int kChannelTolerance = 8;
constexpr double kDifferingShare = 0.001;

// 10 pixels per unit: the window [0, 16] x [0, 12] in the whole image.
constexpr int kWidth = 160, kHeight = 120;

RC2D MakeImageContext(CDC* pDC)
{
    RC2D rc;
    rc.m_pDC = pDC;
    rc.m_rcViewPort = CRect(0, 0, kWidth, kHeight);
    rc.m_rWindow.Set(0, 16, 0, 12);
    rc.m_rSceneBounds.Set(0, 16, 0, 12);
    return rc;
}

// A filled background, a line, a circle item and a half arc sampled through the context.
void DrawShapesScene(CDC& dc)
{
    RC2D rc = MakeImageContext(&dc);
    const BYTE background[3] = {235, 240, 255};
    rc.FillBackground(background);
    CPen green(PS_SOLID, 1, RGB(0, 128, 0));
    CPen* pOld = dc.SelectObject(&green);
    rc.MoveTo(1, 1);
    rc.LineTo(15, 4.5);

    CPen blue(PS_SOLID, 1, RGB(0, 0, 200));
    dc.SelectObject(&blue);
    rc.m_bShowRadii = false;
    SceneItemCircle circle(3);
    circle.SetLocation(4.55, 7.05);
    circle.Draw(&rc);

    CPen red(PS_SOLID, 1, RGB(200, 0, 0));
    dc.SelectObject(&red);
    const double cx = 11.55, cy = 7.05, r = 3;
    rc.MoveTo(cx + r, cy);
    for (int i = 1; i <= 20; ++i) {
        const double a = std::numbers::pi * i / 20;
        rc.LineTo(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    dc.SelectObject(pOld);
}

// The window zoom's dashed rubber band over a filled background.
void DrawRubberBandScene(CDC& dc)
{
    RC2D rc = MakeImageContext(&dc);
    const BYTE background[3] = {255, 255, 240};
    rc.FillBackground(background);
    rc.m_nMouseState = RC2dBase::kMouseStateWindowZoom;
    rc.m_ptPress = CPoint(20, 15);
    rc.m_ptLast = CPoint(141, 102);
    rc.Draw();
    rc.m_ptPress = CPoint(40, 40);  // a drag of 3 pixels draws nothing
    rc.m_ptLast = CPoint(43, 37);
    rc.Draw();
}

struct SceneCase {
    const char* pszName;
    void (*pfnDraw)(CDC&);
};

void PrintTo(const SceneCase& scene, std::ostream* os) { *os << scene.pszName; }

class SceneImage : public ::testing::TestWithParam<SceneCase> {
protected:
    std::string Reference() const
    {
        return std::string(ZQ_FIXTURES_DIR) + "/geometry2d/scene/" + GetParam().pszName + ".png";
    }
    // Set ZQ_SCENE_REFERENCE_OUT to a folder to get the renders there, as new references.
    static void OfferAsReference(const CImageDC& dc, const char* pszName)
    {
        if (const char* pszFolder = std::getenv("ZQ_SCENE_REFERENCE_OUT"))
            dc.SaveAsPng(platform::FromHostPath(std::string(pszFolder) + "/" + pszName + ".png").c_str());
    }
    static int Allowed(const Image& image) { return static_cast<int>(image.cx * image.cy * kDifferingShare); }

    gditest::TempFolder m_folder;
};

TEST_P(SceneImage, ImageMatchesTheReference)
{
    CImageDC dc(kWidth, kHeight);
    GetParam().pfnDraw(dc);
    OfferAsReference(dc, GetParam().pszName);
    const std::optional<Image> reference = gditest::LoadPng(Reference());
    ASSERT_TRUE(reference) << Reference();
    const Image image = gditest::ImageOf(dc);
    EXPECT_LE(gditest::CountDiffering(image, *reference, kChannelTolerance), Allowed(image));
}

TEST_P(SceneImage, MetafileReplayedToPngMatchesTheReference)
{
    CMetaFileDC dc(kWidth, kHeight);
    GetParam().pfnDraw(dc);
    ASSERT_TRUE(dc.SaveAsPng(m_folder.System("replay.png")));
    const std::optional<Image> replay = gditest::LoadPng(m_folder.Host("replay.png"));
    const std::optional<Image> reference = gditest::LoadPng(Reference());
    ASSERT_TRUE(replay && reference);
    EXPECT_LE(gditest::CountDiffering(*replay, *reference, kChannelTolerance), Allowed(*reference));
}

TEST_P(SceneImage, MetafileAsSvgParsesAsAnSvgDocument)
{
    CMetaFileDC dc(kWidth, kHeight);
    GetParam().pfnDraw(dc);
    ASSERT_TRUE(dc.SaveAsSvg(m_folder.System("scene.svg")));
    platform::XmlDocument svg;
    ASSERT_TRUE(svg.LoadFile(m_folder.System("scene.svg").GetString()).IsOk());
    EXPECT_EQ(svg.GetRoot().GetName(), "svg");
    EXPECT_EQ(svg.GetRoot().GetAttribute("width"), std::to_string(kWidth) + "px");
    EXPECT_NE(svg.GetXml().find("<path"), std::string::npos);
}

// poppler places edges by its own rules even without anti-aliasing: every inked pixel of either image must find
// its colour within one pixel in the other, for all but 0.1% of them.
TEST_P(SceneImage, MetafileAsPdfShowsTheSameDrawing)
{
    CMetaFileDC dc(kWidth, kHeight);
    GetParam().pfnDraw(dc);
    ASSERT_TRUE(dc.SaveAsPdf(m_folder.System("scene.pdf")));
    const std::string command = "pdftoppm -r 96 -aa no -aaVector no -singlefile -png '" + m_folder.Host("scene.pdf") +
                                "' '" + m_folder.Host("page") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command << " (poppler-utils, from scripts/install-deps.sh)";
    const std::optional<Image> page = gditest::LoadPng(m_folder.Host("page.png"));
    const std::optional<Image> reference = gditest::LoadPng(Reference());
    ASSERT_TRUE(page && reference);
    ASSERT_EQ(page->cx, reference->cx);
    ASSERT_EQ(page->cy, reference->cy);
    EXPECT_LE(gditest::CountInkWithoutMatch(*page, *reference), Allowed(*reference));
    EXPECT_LE(gditest::CountInkWithoutMatch(*reference, *page), Allowed(*reference));
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneImage,
                         ::testing::Values(SceneCase{"shapes", DrawShapesScene},
                                           SceneCase{"rubber_band", DrawRubberBandScene}),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
}  // namespace ZQ
