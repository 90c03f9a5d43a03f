// A whole 2D scene (a network with its angle annotations, two measurements and a text) drawn by its model
// through Cairo, against a reference PNG made by this scene and checked by eye
// (tests/fixtures/geometry2d/scene/model_scene.png), with the tolerance of anti-aliased text.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <string>

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/scene/Model2D.h"
#include "geometry2d/scene/RC2D.h"
#include "geometry2d/scene/SceneItem2DMeasurement.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "geometry2d/scene/SceneItem2DText.h"
#include "platform/gdi/CImageDC.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace ZQ {
namespace {

constexpr int kWidth = 320, kHeight = 200;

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

TEST(SceneModelImage, RenderMatchesTheReferenceWithinTheTextTolerance)
{
    CImageDC dc(kWidth, kHeight);
    DrawScene(dc);
    gditest::ExpectMatchesReference(dc, "geometry2d/scene/model_scene.png", gditest::kAntiAliased);
}

}  // namespace
}  // namespace ZQ
