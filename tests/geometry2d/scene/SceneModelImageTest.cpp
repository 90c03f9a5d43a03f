// A whole 2D scene (a network with its angle annotations, two measurements and a text) drawn by its model
// through Cairo, against a reference PNG made by this scene and checked by eye
// (tests/fixtures/geometry2d/scene/model_scene.png; set ZQ_SCENE_REFERENCE_OUT to a folder to render it again).
//
// Texts are anti-aliased and their glyphs depend on the installed fonts, so the comparison allows for them: a
// pixel differs when a channel is more than kChannelTolerance off, and at most kDifferingShare of the pixels may
// differ; besides, all but kInkMissShare of the reference's inked pixels must find their colour within one pixel
// in the render, so that a render missing a line cannot pass as a small difference.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/scene/Model2D.h"
#include "geometry2d/scene/RC2D.h"
#include "geometry2d/scene/SceneItem2DMeasurement.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "geometry2d/scene/SceneItem2DText.h"
#include "platform/gdi/CImageDC.h"
#include "platform/win/HostPath.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/Fixtures.h"

namespace ZQ {
namespace {

constexpr int kWidth = 320, kHeight = 200;
constexpr int kChannelTolerance = 48;
constexpr double kDifferingShare = 0.01;
constexpr double kInkMissShare = 0.05;

// 20 pixels per unit: the window [0, 16] x [-1, 9], which holds the whole scene with the distance's text box
// below its line.
void BuildScene(Model2D& model)
{
    auto* pNetwork = new SceneItem2DNetwork;
    pNetwork->SetColor(0, 0, 160);
    NetworkMLine& net = pNetwork->GetNetwork();
    Point2D* a = net.AddPoint(1, 1);
    Point2D* b = net.AddPoint(9, 1);
    Point2D* c = net.AddPoint(6, 5);
    Point2D* d = net.AddPoint(2, 5);
    net.AddLine(a, b);
    net.AddLine(b, c);
    net.AddLine(c, d);
    net.AddLine(d, a);
    model.AddItem(pNetwork);

    auto* pDistance = new SceneItem2DMeasurement;
    pDistance->SetColor(0, 110, 0);
    pDistance->SetPointCount(2);
    pDistance->SetPoint(0, 1, 1);
    pDistance->SetPoint(1, 9, 1);
    pDistance->SetDirection(0, -1);
    pDistance->SetOffset(0.6);
    model.AddItem(pDistance);

    auto* pPoint = new SceneItem2DMeasurement;
    pPoint->SetMode(SceneItem2DMeasurement::eModePoint);
    pPoint->SetColor(150, 0, 150);
    pPoint->SetPointCount(1);
    pPoint->SetPoint(0, 6, 5);
    pPoint->SetTextLocation(Point2D(11, 7.5), false, nullptr);
    model.AddItem(pPoint);

    SceneItem2DText* pTitle = model.AddNewText();
    pTitle->SetText("Scene");
    pTitle->SetColor(90, 90, 90);
    pTitle->SetLocation(11, 3);
}

void DrawScene(CDC& dc)
{
    RC2D rc;
    rc.m_pDC = &dc;
    rc.m_rcViewPort = CRect(0, 0, kWidth, kHeight);
    rc.m_rWindow.Set(0, 16, -1, 9);
    rc.m_rSceneBounds.Set(0, 16, -1, 9);
    const BYTE background[3] = {255, 255, 255};
    rc.FillBackground(background);
    Model2D model;
    model.SetByVal();
    BuildScene(model);
    model.Draw(&rc);
    model.Clear();
}

int CountInk(const gditest::Image& image)
{
    int n = 0;
    for (COLORREF cr : image.aPixels)
        n += cr != RGB(255, 255, 255);
    return n;
}

TEST(SceneModelImage, RenderMatchesTheReferenceWithinTheTextTolerance)
{
    CImageDC dc(kWidth, kHeight);
    DrawScene(dc);
    if (const char* pszFolder = std::getenv("ZQ_SCENE_REFERENCE_OUT"))
        dc.SaveAsPng(platform::FromHostPath(std::string(pszFolder) + "/model_scene.png").c_str());
    const std::string strReference = test::FixturePath("geometry2d/scene/model_scene.png");
    const std::optional<gditest::Image> reference = gditest::LoadPng(strReference);
    ASSERT_TRUE(reference) << strReference;
    const gditest::Image image = gditest::ImageOf(dc);
    ASSERT_EQ(image.cx, reference->cx);
    ASSERT_EQ(image.cy, reference->cy);

    const int nPixels = image.cx * image.cy;
    EXPECT_LE(gditest::CountDiffering(image, *reference, kChannelTolerance), kDifferingShare * nPixels);
    const int nInk = CountInk(*reference);
    ASSERT_GT(nInk, 0);
    EXPECT_LE(gditest::CountInkWithoutMatch(*reference, image), kInkMissShare * nInk);
}

}  // namespace
}  // namespace ZQ
