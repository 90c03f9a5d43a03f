// The 2D view's arcs: the drawing's extent holds them, and they are drawn smooth at the picture's resolution,
// whatever their size, at the cost of the part of them the picture shows.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gdi/CRecordingDC.h"
#include "tests/control/view2d/View2DTestSupport.h"

namespace ZQ {
namespace {

using view2dtest::NewView;
using view2dtest::Query;

// A closed profile through the points, each element an arc of its curvature to the next point or, for 0, a
// segment (the view's reference).
void AddProfile(Derived2DViewCtxt& view, const std::vector<std::pair<double, double>>& points,
                const std::vector<double>& curvatures)
{
    auto* pItem = new SceneItem2DNetwork;
    NetworkMLine& net = pItem->GetNetwork();
    for (std::size_t i = 0; i <= points.size(); ++i) {
        const double xy[2] = {points[i % points.size()].first, points[i % points.size()].second};
        if (i == 0 || curvatures[i - 1] == 0)
            net.LineTo(xy);
        else
            net.ArcTo(xy, curvatures[i - 1]);
    }
    net.End();
    view.AddItem(pItem);
}

// The device points of every line drawn, in drawing order.
std::vector<CPoint> DrawnPoints(const CRecordingDC& dc)
{
    std::vector<CPoint> points;
    for (const std::string& call : dc.GetCalls()) {
        CPoint p;
        if (std::sscanf(call.c_str(), "MoveTo(%d,%d)", &p.x, &p.y) == 2 ||
            std::sscanf(call.c_str(), "LineTo(%d,%d)", &p.x, &p.y) == 2)
            points.push_back(p);
    }
    return points;
}

// Only the items: no rulers, caption or axes symbol.
CComPtr<Derived2DViewCtxt> PlainView()
{
    auto spView = NewView(400, 300);
    spView->SetPlainMode();
    return spView;
}

// A circle of two half arcs, alone, from a fifth of a thousandth across to the largest radius an arc holds: the
// view fits it (its points alone span no height) and draws it round, every sample on the circle and none further
// than a few pixels from the next. It used to be a flat line or nothing below 2.5e9, and past it a circle off the
// picture whose samples took 400 MB.
TEST(View2D_Arcs, ALoneCircleIsFittedAndDrawnRoundAtAnySize)
{
    for (const double r : {1e-4, 0.5, 50.0, 1e6, 2.5e9, 1e10}) {
        SCOPED_TRACE(r);
        auto spView = PlainView();
        AddProfile(*spView, {{-r, 0}, {r, 0}}, {1 / r, 1 / r});
        CRecordingDC dc(400, 300);
        spView->OnDraw(&dc, CRect(0, 0, 400, 300), nullptr);
        const std::vector<CPoint> points = DrawnPoints(dc);
        ASSERT_GT(points.size(), 32u);
        CRect box(points[0], points[0]);
        for (const CPoint& p : points) {
            box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
            box.top = std::min(box.top, p.y), box.bottom = std::max(box.bottom, p.y);
        }
        EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right < 400 && box.bottom < 300);
        EXPECT_GT(box.Height(), 150);
        EXPECT_NEAR(box.Width(), box.Height(), 2);
        const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
        const double dRadius = (box.Width() + box.Height()) / 4.0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(std::hypot(points[i].x - cx, points[i].y - cy), dRadius, 2.0) << points[i].x << "," << points[i].y;
            if (i > 0) {
                EXPECT_LT(std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y), 25.0);
            }
        }
    }
}

// A picture of a few units of a circle of 1e10: the circle is 2e12 pixels across, of which the picture shows a
// stretch, the only one sampled.
TEST(View2D_Arcs, AHugeCircleCostsWhatThePictureShowsOfIt)
{
    const double r = 1e10;
    auto spView = PlainView();
    AddProfile(*spView, {{-r, 0}, {r, 0}}, {1 / r, 1 / r});
    ASSERT_TRUE(spView->UpdateLayout());
    CComPtr<IWQContext> spParams;
    ASSERT_EQ(Query<I2DView_WQ>(&*spView, IID_I2DView_WQ)->GetContext(spParams.Receive()), S_OK);
    VARIANT v;
    VariantInit(&v);
    ASSERT_EQ(spParams->GetParam(e2DIUnknownParamHorVisibleRange, &v), S_OK);
    CComPtr<IRange> spRange = Query<IRange>(v.punkVal, IID_IRange);
    VariantClear(&v);
    ASSERT_EQ(spRange->Set(r - 2, r + 2), S_OK);
    CRecordingDC dc(400, 300);
    spView->OnDraw(&dc, CRect(0, 0, 400, 300), nullptr);
    const std::vector<CPoint> points = DrawnPoints(dc);
    ASSERT_GE(points.size(), 2u);
    EXPECT_LT(points.size(), 2000u);
    int nInside = 0;
    for (const CPoint& p : points)
        nInside += p.x >= 0 && p.x < 400 && p.y >= 0 && p.y < 300;
    EXPECT_GE(nInside, 1);
}

// The rulers end where the drawing's arcs reach: a slot's round ends past its points, a circle's top and bottom,
// a half circle's bulge. An arc that ends where it reaches furthest (a quarter circle) adds no tick beside its
// end's, and one inside the drawing (a hole) none at all.
TEST(Rulers_Arcs, TheRowsReachAsFarAsTheDrawingsArcs)
{
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> points;
        std::vector<double> curvatures;
        std::vector<double> side0, side1;
    } kCases[] = {
        {"slot", {{0, -10}, {20, -10}, {20, 10}, {0, 10}}, {0, 0.1, 0, 0.1}, {-10, 0, 20, 30}, {-10, 10}},
        {"circle", {{-50, 0}, {50, 0}}, {0.02, 0.02}, {-50, 50}, {-50, 0, 50}},
        {"half circle", {{-50, 0}, {50, 0}}, {0.02, 0}, {-50, 50}, {-50, 0}},
        {"quarters", {{5e9, 0}, {0, 5e9}, {-5e9, 0}, {0, -5e9}}, {2e-10, 2e-10, 2e-10, 2e-10}, {-5e9, 0, 5e9},
         {-5e9, 0, 5e9}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto spView = NewView(400, 300);
        AddProfile(*spView, c.points, c.curvatures);
        ASSERT_TRUE(spView->UpdateLayout());
        EXPECT_EQ(spView->GetRulers().Side(0).m_chain.m_aTicks, c.side0);
        EXPECT_EQ(spView->GetRulers().Side(1).m_chain.m_aTicks, c.side1);
    }
    auto spView = NewView(400, 300);
    view2dtest::AddPolygon(*spView, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    AddProfile(*spView, {{40, 25}, {60, 25}}, {0.1, 0.1});
    ASSERT_TRUE(spView->UpdateLayout());
    EXPECT_EQ(spView->GetRulers().Side(0).m_chain.m_aTicks, (std::vector<double>{0, 40, 60, 100}));
    EXPECT_EQ(spView->GetRulers().Side(1).m_chain.m_aTicks, (std::vector<double>{0, 25, 50}));
}

}  // namespace
}  // namespace ZQ
