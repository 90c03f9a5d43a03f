// Lines on vector targets: strokes through the exact positions of their logical points, not pixel slivers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "platform/gdi/CMetaFileDC.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/Fixtures.h"

namespace {

constexpr int kPage = 200;  // pixels a side
constexpr int kRadius = 240, kCentre = 260;  // tenths of a millimetre

// An arc over the upper half circle in 0.1 mm units, as the 2D code draws curves: a chain of LineTo through
// whole logical points.
std::vector<POINT> ArcPoints()
{
    std::vector<POINT> aPoints;
    for (int i = 0; i <= 180; ++i) {
        const double a = i * std::numbers::pi / 180;
        aPoints.push_back(POINT{static_cast<LONG>(std::lround(kCentre + kRadius * std::cos(a))),
                                static_cast<LONG>(std::lround(kCentre + kRadius * std::sin(a)))});
    }
    return aPoints;
}

void DrawArc(CDC& dc)
{
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetViewportOrg(0, kPage);  // y grows upwards from the bottom edge
    const std::vector<POINT> aPoints = ArcPoints();
    dc.MoveTo(aPoints[0]);
    for (std::size_t i = 1; i < aPoints.size(); ++i)
        dc.LineTo(aPoints[i]);
}

// The exact device position of a logical point of DrawArc, at the pixel centre convention.
std::pair<double, double> DeviceOf(POINT p)
{
    return {p.x * 96.0 / 254 + 0.5, kPage - p.y * 96.0 / 254 + 0.5};
}

double DistanceToSegment(double px, double py, std::pair<double, double> a, std::pair<double, double> b)
{
    const double dx = b.first - a.first, dy = b.second - a.second;
    const double t = std::clamp(((px - a.first) * dx + (py - a.second) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - a.first - t * dx, py - a.second - t * dy);
}

TEST(CDCVector, SvgHoldsLinesAsStrokesAndDashesAsDashArrays)
{
    gditest::TempFolder folder;
    CMetaFileDC dc(kPage, kPage);
    DrawArc(dc);
    CPen dashed(PS_DASH, 1, RGB(200, 0, 0));
    dc.SelectObject(&dashed);
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(20, 20);
    dc.LineTo(400, 20);
    ASSERT_TRUE(dc.SaveAsSvg(folder.System("arc.svg")));
    const std::string svg = ZQ::test::ReadFileBytes(folder.Host("arc.svg"));
    EXPECT_NE(svg.find("stroke-width:1"), std::string::npos) << svg;
    EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos) << svg;
    // Nothing but lines was drawn: a filled shape would be a line turned into a sliver.
    EXPECT_EQ(svg.find("fill:rgb"), std::string::npos) << svg;
}

// Rendered at ten times the page's resolution, every inked pixel of the arc lies within the stroke's half width
// of the polyline through the exact positions (plus a rendered pixel for anti-aliasing), and the line is there
// all along (its butt ends aside). Slivers snapped to the 96 dpi grid stray up to a whole page pixel (10 rendered pixels) from it.
TEST(CDCVector, PdfArcFollowsTheExactCurveAtPrintResolution)
{
    constexpr int kZoom = 10;
    gditest::TempFolder folder;
    CMetaFileDC dc(kPage, kPage);
    DrawArc(dc);
    ASSERT_TRUE(dc.SaveAsPdf(folder.System("arc.pdf")));
    const std::string command = "pdftoppm -r " + std::to_string(96 * kZoom) + " -singlefile -png '" +
                                folder.Host("arc.pdf") + "' '" + folder.Host("page") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::optional<gditest::Image> render = gditest::LoadPng(folder.Host("page.png"));
    ASSERT_TRUE(render);
    ASSERT_EQ(render->cx, kPage * kZoom);

    std::vector<std::pair<double, double>> aExact;
    for (const POINT& p : ArcPoints()) {
        const auto [x, y] = DeviceOf(p);
        aExact.emplace_back(x * kZoom, y * kZoom);
    }
    double dWorst = 0;
    int nInk = 0;
    for (int y = 0; y < render->cy; ++y) {
        for (int x = 0; x < render->cx; ++x) {
            if (GetRValue(render->At(x, y)) > 128)
                continue;
            ++nInk;
            double dNearest = 1e9;
            for (std::size_t i = 1; i < aExact.size(); ++i)
                dNearest = std::min(dNearest, DistanceToSegment(x + 0.5, y + 0.5, aExact[i - 1], aExact[i]));
            dWorst = std::max(dWorst, dNearest);
        }
    }
    EXPECT_GT(nInk, 0);
    EXPECT_LE(dWorst, 0.5 * kZoom + 1.5);
    std::vector<std::string> aGaps;
    for (std::size_t i = 1; i + 1 < aExact.size(); ++i) {
        const auto [x, y] = aExact[i];
        if (GetRValue(render->At(static_cast<int>(x), static_cast<int>(y))) >= 128)
            aGaps.push_back(std::to_string(x) + "," + std::to_string(y));
    }
    EXPECT_TRUE(aGaps.empty()) << ::testing::PrintToString(aGaps);
}

}  // namespace
