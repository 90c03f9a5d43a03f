#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry2d/primitives/Appearance.h"
#include "geometry2d/primitives/Color.h"
#include "geometry2d/primitives/Ellipse.h"
#include "geometry2d/primitives/LineStyle.h"
#include "mesher/curves/CurveSampler.h"
#include "mesher/curves/CurveSampling.h"
#include "siblings/wqalgebra32/Ray.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/S1.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/LineGeometry.h"
#include "siblings/wqmodel32/SegmentStripGeometry.h"
#include "siblings/wqshapes32/LineCircle.h"
#include "siblings/wqshapes32/LineEllipse.h"
#include "siblings/wqshapes32/LineFlatArcSplineStrip.h"
#include "siblings/wqshapes32/LineInfinite.h"
#include "siblings/wqshapes32/SampledLine.h"

namespace ZQ {
namespace {

// Points are stored as floats: what a float of the sizes here may be off by, at most a couple of units in the
// last place of the coordinate's size.
constexpr double kFloatTol = 5e-6;
double FloatTol(double dSize) { return kFloatTol + 1.2e-7 * dSize; }

SMat P(const F3d& f) { return SMat(f[0], f[1], f[2]); }

// The largest distance of the curve between the parameters of consecutive points from the chord joining them:
// the sagitta of each span, measured on the analytic curve (x = cx cos t, y = cy sin t).
double MaxSagitta(const PointListF& pts, double cx, double cy)
{
    double dMax = 0.0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const SMat a = P(pts[i]), b = P(pts[i + 1]);
        double t0 = std::atan2(a[1] / cy, a[0] / cx), t1 = std::atan2(b[1] / cy, b[0] / cx);
        if (t1 < t0 - 1e-9)
            t1 += z2Pi;
        const SMat d = b - a;
        const double L2 = d.SqNorm();
        for (int k = 1; k < 16; ++k) {
            const double t = t0 + (t1 - t0) * k / 16;
            const SMat p(cx * std::cos(t), cy * std::sin(t), 0.0);
            const double s = L2 > 0 ? std::clamp((p - a).ProdScalar(d) / L2, 0.0, 1.0) : 0.0;
            dMax = std::max(dMax, p.Dist(a + d * s));
        }
    }
    return dMax;
}

// ---------------------------------------------------------------------------------------------------------------
// Arcs: exact ends, every span within the deviation, a finite sampling for every radius.

struct ArcCase {
    const char* name;
    double dRadius;
    RangeS1 range;  // empty: unset
    double dDeviation;
    double a, b;    // the expected ends
    int nPoints;    // 0: not checked
};

class ArcSampler_Sample : public testing::TestWithParam<ArcCase> {};

TEST_P(ArcSampler_Sample, EndsExactAndSpansWithinTheDeviation)
{
    const ArcCase& c = GetParam();
    ArcSampler sampler(c.dRadius, c.range);
    sampler.SetDeviation(c.dDeviation);
    CurveSampling s;
    ASSERT_TRUE(sampler.Sample(&s));
    ASSERT_EQ(s.GetStripCount(), 1);
    const PointListF& pts = s.GetStrip(0)->GetPoints();
    ASSERT_GE(pts.size(), 2u);
    if (c.nPoints > 0) {
        EXPECT_EQ(static_cast<int>(pts.size()), c.nPoints);
    }
    const double r = c.dRadius;
    EXPECT_LT(P(pts.front()).Dist(SMat(r * std::cos(c.a), r * std::sin(c.a), 0)), FloatTol(r));
    EXPECT_LT(P(pts.back()).Dist(SMat(r * std::cos(c.b), r * std::sin(c.b), 0)), FloatTol(r));
    for (const F3d& f : pts) {
        ASSERT_TRUE(std::isfinite(f[0]) && std::isfinite(f[1]));
        EXPECT_NEAR(P(f).Norm(), r, FloatTol(r));
    }
    if (r > CurveSampler::kTinyRadius) {
        EXPECT_LE(MaxSagitta(pts, r, r), c.dDeviation + FloatTol(r));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArcSampler_Sample,
    testing::Values(
        // Unset range: the full circle, step 2·asin(sqrt(1 − 0.99²)), the last point at 2 pi.
        ArcCase{"full_circle", 1.0, RangeS1(), 0.01, 0.0, z2Pi,
                static_cast<int>(std::ceil(z2Pi / (2 * std::asin(std::sqrt(1 - 0.99 * 0.99))))) + 1},
        // A step beyond the quarter: the start and the end only.
        ArcCase{"quarter_one_span", 1.0, RangeS1(0.0, zPi / 2), 0.5, 0.0, zPi / 2, 2},
        ArcCase{"large_radius", 250.0, RangeS1(0.3, 2.0), 0.01, 0.3, 2.0, 0},
        // No chord for a radius not above 1e-10: the ends only.
        ArcCase{"tiny_radius", 1e-11, RangeS1(0.0, 1.0), 0.01, 0.0, 1.0, 2},
        // A radius below half the deviation once gave a NaN step: now half turns.
        ArcCase{"radius_below_half_deviation", 0.001, RangeS1(), 0.01, 0.0, z2Pi, 3}),
    [](const testing::TestParamInfo<ArcCase>& i) { return std::string(i.param.name); });

TEST(ArcSampler_Sample, UnsetRangeBecomesTheFullTurnAndBadInputsFail)
{
    ArcSampler sampler(1.0, RangeS1());
    EXPECT_FALSE(sampler.Sample(nullptr));
    CurveSampling s;
    ASSERT_TRUE(sampler.Sample(&s));
    EXPECT_DOUBLE_EQ(sampler.GetRange().GetA(), 0.0);
    EXPECT_DOUBLE_EQ(sampler.GetRange().GetB(), CurveSampler::k2Pi);
    // A sampling deviation not above 1e-10 refuses, leaving the sampling as it was.
    sampler.SetSamplingDeviation(1e-10);
    EXPECT_FALSE(sampler.Sample(&s));
    EXPECT_EQ(s.GetStripCount(), 1);
}

TEST(CurveSampler_Step, DegenerateStepsStayFinite)
{
    EXPECT_EQ(CurveSampler::GetChordStep(0.0, 0.01), zUndefined);
    EXPECT_NEAR(CurveSampler::GetChordStep(1.0, 5.0), zPi, 1e-12);
    EXPECT_EQ(CurveSampler::GetSpanCount(z2Pi, 0.0), CurveSampler::kMaxSpans);
    EXPECT_EQ(CurveSampler::GetSpanCount(z2Pi, std::nan("")), CurveSampler::kMaxSpans);
    EXPECT_EQ(CurveSampler::GetSpanCount(0.0, 0.1), 0);
    EXPECT_EQ(CurveSampler::GetSpanCount(1.0, zUndefined), 1);
}

Ellipse* MakeEllipse(double a, double b)
{
    auto* e = new Ellipse;
    e->m_dA = a;
    e->m_dB = b;
    return e;
}

// ---------------------------------------------------------------------------------------------------------------
// Curves of "Line" geometries, by the exact class of the curve.

std::vector<SMat> Table() { return {SMat(0, 0, 0), SMat(1, 0, 0), SMat(1, 1, 0), SMat(1, 1, 2)}; }

struct SampledLineGeometry {
    explicit SampledLineGeometry(Line* pLine) : geometry(pLine), sampler(&geometry) {}
    bool Sample() { return sampler.Sample(&sampling); }
    LineGeometry geometry;
    LineGeometrySampler sampler;
    CurveSampling sampling;
};

// Closed curves close exactly once: the last point repeats the first, no point lies beyond the full turn.
struct ClosedCase {
    const char* name;
    double cx, cy;
    std::function<Line*()> make;
    double dDeviation;  // what UpdateDeviation gives
};

class LineGeometrySampler_Closed : public testing::TestWithParam<ClosedCase> {};

TEST_P(LineGeometrySampler_Closed, ClosedOnceWithinTheDeviation)
{
    const ClosedCase& c = GetParam();
    SampledLineGeometry g(c.make());
    ASSERT_TRUE(g.Sample());
    EXPECT_DOUBLE_EQ(g.sampler.GetDeviation(), c.dDeviation);
    ASSERT_EQ(g.sampling.GetStripCount(), 1);
    const PointListF& pts = g.sampling.GetStrip(0)->GetPoints();
    ASSERT_GE(pts.size(), 4u);
    EXPECT_EQ(pts.front(), F3d(c.cx, 0.0, 0.0));
    EXPECT_EQ(pts.back(), pts.front());
    // Angles increase strictly and stay below the full turn until the closing point.
    double prev = -1.0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        double t = std::atan2(pts[i][1] / c.cy, pts[i][0] / c.cx);
        if (t < -1e-6)
            t += z2Pi;
        EXPECT_GT(t, prev);
        prev = t;
    }
    EXPECT_LE(MaxSagitta(pts, c.cx, c.cy), c.dDeviation + FloatTol(std::max(c.cx, c.cy)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineGeometrySampler_Closed,
    testing::Values(
        ClosedCase{"circle", 3.0, 3.0, [] { return new LineCircle(3.0); }, 6e-4},
        ClosedCase{"wide_ellipse", 10.0, 1.0, [] { return new LineEllipse(MakeEllipse(10.0, 1.0)); }, 1e-4},
        // Taller than wide: no focal distance along x, the larger semi-axis still sets the step.
        ClosedCase{"tall_ellipse", 1.0, 4.0, [] { return new LineEllipse(MakeEllipse(1.0, 4.0)); }, 1e-4}),
    [](const testing::TestParamInfo<ClosedCase>& i) { return std::string(i.param.name); });

TEST(LineGeometrySampler_Sample, OpenCurvesKeepTheirEnds)
{
    {  // A table: its points, as they are.
        SampledLineGeometry g(new SampledLine(Table()));
        ASSERT_TRUE(g.Sample());
        ASSERT_EQ(g.sampling.GetStripCount(), 1);
        const PointListF& pts = g.sampling.GetStrip(0)->GetPoints();
        ASSERT_EQ(pts.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(P(pts[i]), Table()[i]);
    }
    {  // An arc-spline strip (a table too, but its own class): one strip per piece, from table point to table point.
        SampledLineGeometry g(new LineFlatArcSplineStrip({SMat(0, 0, 0), SMat(2, 0, 0), SMat(2, 2, 0)}, {1.0, 0.0}));
        ASSERT_TRUE(g.Sample());
        ASSERT_EQ(g.sampling.GetStripCount(), 2);
        const PointListF& a = g.sampling.GetStrip(0)->GetPoints();
        const PointListF& b = g.sampling.GetStrip(1)->GetPoints();
        EXPECT_EQ(P(a.front()), SMat(0, 0, 0));
        EXPECT_EQ(P(a.back()), SMat(2, 0, 0));
        EXPECT_GT(a.size(), 2u);  // the arc is sampled
        ASSERT_EQ(b.size(), 2u);  // the straight piece is not
        EXPECT_EQ(P(b.back()), SMat(2, 2, 0));
    }
    {  // An infinite line: its origin and the point 200000 along it.
        SampledLineGeometry g(new LineInfinite(Ray(SMat(1, 2, 3), SMat(0, 0, 2))));
        ASSERT_TRUE(g.Sample());
        const PointListF& pts = g.sampling.GetStrip(0)->GetPoints();
        ASSERT_EQ(pts.size(), 2u);
        EXPECT_EQ(P(pts[0]), SMat(1, 2, 3));
        EXPECT_EQ(P(pts[1]), SMat(1, 2, 200003));
    }
    {  // An empty table: true, no strip.
        SampledLineGeometry g(new SampledLine({}));
        EXPECT_TRUE(g.Sample());
        EXPECT_EQ(g.sampling.GetStripCount(), 0);
        EXPECT_EQ(g.sampling.GetTotalPointCount(), 0);
    }
}

class DerivedCircle : public LineCircle {
    DECLARE_DYNAMIC(DerivedCircle)
public:
    using LineCircle::LineCircle;
};
IMPLEMENT_DYNAMIC(DerivedCircle, LineCircle)

TEST(LineGeometrySampler_Sample, RefusesWhatItCannotSample)
{
    SampledLineGeometry noEllipse(new LineEllipse(nullptr));
    EXPECT_FALSE(noEllipse.Sample());
    EXPECT_EQ(noEllipse.sampling.GetStripCount(), 0);
    SampledLineGeometry derived(new DerivedCircle(1.0));
    EXPECT_FALSE(derived.Sample());
    EXPECT_EQ(derived.sampling.GetStripCount(), 0);
    SampledLineGeometry noLine(nullptr);
    EXPECT_FALSE(noLine.Sample());
    EXPECT_FALSE(LineGeometrySampler().Sample(&noLine.sampling));
    EXPECT_FALSE(LineGeometrySampler::GetLineCircleSampling(nullptr, 0.1, &noLine.sampling));
}

// ---------------------------------------------------------------------------------------------------------------
// Strips, colours and styles.

TEST(CurveSampling_Strip, ColoursFromTheListOrTheStyle)
{
    CurveSamplingLinkedStrip strip;
    Color c(0.1f, 0.2f, 0.3f);
    strip.GetPointColor(0, c);  // neither list nor style: unchanged
    EXPECT_TRUE(c.IsEqual(0.1f, 0.2f, 0.3f));
    strip.SetColor(Color(1.0f, 0.0f, 0.0f));
    strip.GetPointColor(5, c);
    EXPECT_TRUE(c.IsEqual(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(strip.GetStyle(false)->IsByVal());

    strip.SetColorPerPoint(true);
    strip.GetColors(true)->push_back(F3d(0.0f, 1.0f, 0.0f));
    strip.GetPointColor(0, c);
    EXPECT_TRUE(c.IsEqual(0.0f, 1.0f, 0.0f));
    try {
        strip.GetPointColor(1, c);
        FAIL() << "no error beyond the colour list";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid vector subscript");
    }
}

TEST(CurveSampling_Strip, NewStripsTakeTheEntityAppearance)
{
    Entity entity(new LineGeometry(new LineCircle(1.0)));
    Appearance* pApp = entity.GetOwnAppearance(true);
    pApp->SetColor(0.0f, 0.0f, 1.0f, 1.0f);
    pApp->SetWidthF(3.0f);
    LineGeometrySampler sampler(entity.GetGeometry());
    std::unique_ptr<Triangulation> t(sampler.CreateTriangulation(&entity));
    auto* s = dynamic_cast<CurveSampling*>(t.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetDim(), Triangulation::eDimCurves);
    EXPECT_EQ(s->GetAppearance(), pApp);
    ASSERT_EQ(s->GetStripCount(), 1);
    Color c;
    s->GetStrip(0)->GetPointColor(0, c);
    EXPECT_TRUE(c.IsEqual(0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(s->GetStrip(0)->GetStyle(false)->GetWidth(), 3.0f);
    EXPECT_EQ(s->GetTotalPointCount(), s->GetStrip(0)->GetPointCount());
}

TEST(SegmentStripSampler, PolylinesWithTheirColours)
{
    auto* pGeometry = new SegmentStripGeometry;
    pGeometry->AddPolyline({SMat(0, 0, 0), SMat(1, 0, 0), SMat(1, 1, 0)});
    pGeometry->AddPolyline({SMat(5, 5, 5), SMat(6, 6, 6)});
    pGeometry->SetColorPerVtxFlag(true);
    for (int i = 0; i < pGeometry->GetPointCount(); ++i)
        pGeometry->SetPointColor(i, Color(0.1f * i, 0.0f, 1.0f));
    Entity entity(pGeometry);
    entity.GetOwnAppearance(true)->SetWidthF(2.0f);

    SegmentStripSampler sampler(pGeometry);
    std::unique_ptr<Triangulation> t(sampler.CreateTriangulation(&entity));
    auto* s = dynamic_cast<CurveSampling*>(t.get());
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetStripCount(), 2);
    EXPECT_EQ(s->GetTotalPointCount(), 5);
    CurveSamplingLinkedStrip* b = s->GetStrip(1);
    EXPECT_EQ(P(b->GetPoints()[1]), SMat(6, 6, 6));
    Color c;
    b->GetPointColor(1, c);
    EXPECT_TRUE(c.IsEqual(0.4f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(b->GetStyle(false)->GetWidth(), 2.0f);

    // Colours off: no colour list, the style's colour.
    pGeometry->SetColorPerVtxFlag(false);
    std::unique_ptr<Triangulation> t2(sampler.CreateTriangulation(&entity));
    auto* s2 = static_cast<CurveSampling*>(t2.get());
    EXPECT_EQ(s2->GetStrip(0)->GetPoints().size(), 3u);
    EXPECT_FALSE(s2->GetStrip(0)->IsColorPerPoint());
    EXPECT_EQ(s2->GetStrip(0)->GetColors(false), nullptr);
    EXPECT_EQ(sampler.CreateTriangulation(nullptr), nullptr);
}

}  // namespace
}  // namespace ZQ
