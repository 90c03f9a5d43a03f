#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "geometry2d/primitives/GeometryException.h"
#include "mesher/base/LineGeod.h"
#include "siblings/wqmodel32/LnLine.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

// A patch given by a formula of (u, v).
class FormulaPatch : public LnLine {
public:
    explicit FormulaPatch(std::function<SMat(double, double)> f) : m_f(std::move(f)) {}
    void GetPointAt(double u, double v, SMat& out) const override { out = m_f(u, v); }
    using LnLine::GetPointAt;

private:
    std::function<SMat(double, double)> m_f;
};

// The plane z = 0 scaled by L along u.
FormulaPatch ScaledPlane(double L)
{
    return FormulaPatch([L](double u, double v) { return SMat(u * L, v, 0.0); });
}

// A cylinder of radius R about z: u turns by pi (half a turn), v runs along z.
FormulaPatch HalfCylinder(double R)
{
    return FormulaPatch([R](double u, double v) { return SMat(R * std::cos(M_PI * u), R * std::sin(M_PI * u), v); });
}

struct StepCase {
    double dLength;  // of the straight curve, in steps
    int nExpected;
};

class LineGeod_SampleBySteps : public testing::TestWithParam<StepCase> {};

TEST_P(LineGeod_SampleBySteps, CountsWholeStepsAboveTheSlack)
{
    const double dStep = 0.25;
    const FormulaPatch patch = ScaledPlane(GetParam().dLength * dStep);
    LineGeod line(Point2D(0, 0), Point2D(1, 0), &patch);
    EXPECT_EQ(line.SampleBySteps(dStep), GetParam().nExpected);
    EXPECT_NEAR(line.GetLength(), GetParam().dLength * dStep, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineGeod_SampleBySteps,
                         testing::Values(StepCase{1.5, 1}, StepCase{1.07, 0}, StepCase{1.08, 1}, StepCase{4.0, 4},
                                         StepCase{0.5, 0}, StepCase{7.9, 7}));

TEST(LineGeod_SampleBySteps, DegenerateSegmentGivesNoStep)
{
    const FormulaPatch patch = ScaledPlane(3.0);
    LineGeod line(Point2D(0.5, 0.5), Point2D(0.5, 0.5), &patch);
    EXPECT_EQ(line.SampleBySteps(0.1), 0);
    EXPECT_EQ(line.GetCount(), 2);  // m = 1: the two ends
}

TEST(LineGeod_SampleBySteps, RefinesACurveUntilChordsFitAndMapsLengthToTheCurve)
{
    const double R = 2.0, dStep = 0.1;
    const FormulaPatch patch = HalfCylinder(R);
    LineGeod line(Point2D(0, 0.3), Point2D(1, 0.3), &patch);
    const int n = line.SampleBySteps(dStep);
    // The ends' chord is 2R; the half circle is pi R long.
    EXPECT_EQ(n, static_cast<int>((line.GetLength() + 1e-10) / dStep));
    EXPECT_NEAR(line.GetLength(), M_PI * R, 1e-2);
    EXPECT_GT(line.GetCount(), static_cast<int>(2 * R / dStep) + 1);
    for (int k = 1; k < line.GetCount(); ++k) {
        SMat a, b;
        line.GetPoint(line.GetVal(k - 1), a);
        line.GetPoint(line.GetVal(k), b);
        EXPECT_LE(a.Dist(b), dStep * LineGeod::kRefineFactor + 1e-12) << "knot " << k;
    }
    // Arc length s lies at the angle s / R of the half turn.
    for (double s : {0.0, 1.0, 2.5, 5.0}) {
        Point2D uv;
        line.GetParamPointAtLength(s, uv);
        EXPECT_NEAR(uv.Get(0) * M_PI * R, s, 2e-3) << "s = " << s;
        EXPECT_DOUBLE_EQ(uv.Get(1), 0.3);
    }
}

TEST(LineGeod_GetPointAtDist, FarthestGridPointWithinTheDistance)
{
    const FormulaPatch patch = ScaledPlane(10.0);
    LineGeod line(Point2D(0, 0), Point2D(1, 0), &patch);
    Point2D out;
    // Grid step 1/10 (n = 4): points 1 .. 3 units from the start pass, 4 does not.
    line.GetPointAtDist(SMat(0, 0, 0), 4, out, 3.05, 0, 0, 100.0);
    EXPECT_NEAR(out.Get(0), 0.3, 1e-12);
    // The limit about ref cuts the search short as well.
    line.GetPointAtDist(SMat(0, 0, 0), 4, out, 9.5, 0, 0, 2.05);
    EXPECT_NEAR(out.Get(0), 0.2, 1e-12);
}

TEST(LineGeod_GetPointAtDist, WholeSegmentWithinReachThrowsWithTheChordLength)
{
    const FormulaPatch patch = ScaledPlane(10.0);
    LineGeod line(Point2D(0, 0), Point2D(1, 0), &patch);
    Point2D out;
    const auto e = test::CatchThrown<GeometryException>(
        [&] { line.GetPointAtDist(SMat(10, 0, 0), 4, out, 12.0, 0, 0, 1.0); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetMessage(), CString(LineGeod::kMsgOutside));
    EXPECT_EQ(e->m_sClassName, CString("LineGeod"));
    EXPECT_EQ(e->m_sFunctionName, CString("GetPointAtDist"));
    EXPECT_EQ(e->m_eType, GeometryException::eTypeOutOfRange);
    EXPECT_EQ(e->m_nCode, 1u);
    EXPECT_DOUBLE_EQ(e->m_dValue, 10.0);
    // With ref farther than the limit from the end there is a point to give.
    line.GetPointAtDist(SMat(0, 0, 0), 4, out, 12.0, 0, 0, 5.0);
    EXPECT_NEAR(out.Get(0), 0.5, 1e-12);
}

TEST(LineGeod_GetPointAtDist, HalvesTheFirstStepUntilItPasses)
{
    const FormulaPatch patch = ScaledPlane(10.0);
    LineGeod line(Point2D(0, 0), Point2D(1, 0), &patch);
    Point2D out;
    // n = 1: steps 1/3, 1/6, 1/12, 1/24 are too long for 0.3; 1/48 passes, 2/48 does not.
    line.GetPointAtDist(SMat(0, 0, 0), 1, out, 0.3, 0, 0, 100.0);
    EXPECT_NEAR(out.Get(0), 1.0 / 48.0, 1e-12);
}

TEST(LineGeod_GetPointAtDist, NoPassingStepAnswersTheStartInsteadOfHalvingForever)
{
    const FormulaPatch patch = ScaledPlane(10.0);
    LineGeod line(Point2D(0.25, 0.5), Point2D(1, 0.5), &patch);
    Point2D out(7, 7);
    for (double dist : {0.0, -1.0}) {
        line.GetPointAtDist(SMat(2.5, 0.5, 0), 4, out, dist, 0, 0, 100.0);
        EXPECT_EQ(out.Get(0), 0.25);
        EXPECT_EQ(out.Get(1), 0.5);
    }
    // A ref out of reach of every point near the start.
    line.GetPointAtDist(SMat(100, 0, 0), 4, out, 5.0, 0, 0, 1.0);
    EXPECT_EQ(out.Get(0), 0.25);
}

}  // namespace
}  // namespace ZQ
