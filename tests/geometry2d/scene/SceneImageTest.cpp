// Scenes drawn through the render context and the scene items on an image, and on a metafile replayed to PNG,
// SVG and PDF, against reference images in tests/fixtures/geometry2d/scene (made by these scenes, checked by eye).
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "geometry2d/scene/RC2D.h"
#include "geometry2d/scene/SceneItem2DText.h"
#include "geometry2d/scene/SceneItemCircle.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace ZQ {
namespace {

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
    gditest::SceneRender Render() const
    {
        const SceneCase& c = GetParam();
        return {kWidth, kHeight, c.pfnDraw, std::string("geometry2d/scene/") + c.pszName + ".png"};
    }

    gditest::TempFolder m_folder;
};

TEST_P(SceneImage, ImageMatchesTheReference) { gditest::ExpectImageMatchesReference(Render(), m_folder); }

TEST_P(SceneImage, MetafileReplayedToPngMatchesTheReference)
{
    gditest::ExpectMetafilePngMatchesReference(Render(), m_folder);
}

TEST_P(SceneImage, MetafileAsSvgParsesAsAnSvgDocument) { gditest::ExpectMetafileSvgDocument(Render(), m_folder); }

TEST_P(SceneImage, MetafileAsPdfShowsTheSameDrawing)
{
    gditest::ExpectMetafilePdfShowsTheSameDrawing(Render(), m_folder);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneImage,
                         ::testing::Values(SceneCase{"shapes", DrawShapesScene},
                                           SceneCase{"rubber_band", DrawRubberBandScene}),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
}  // namespace ZQ
