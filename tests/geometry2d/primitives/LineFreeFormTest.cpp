#include "generation/Generation.h"

#include <cmath>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

#include "geometry2d/primitives/Line2D.h"
#include "geometry2d/primitives/LineFreeForm.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/base/Range2D.h"
#include "platform/afx/CException.h"
#include "siblings/wqcore32/Range.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ::test {
namespace {

constexpr double kPi = std::numbers::pi;

// A curve without a table whose measured length is fixed; counts how often it is measured.
class FixedLengthLine : public LineFreeForm {
public:
    explicit FixedLengthLine(double dLength) : m_dFixed(dLength) {}
    double GetLinearLength() const override { return ++m_nMeasured, m_dFixed; }
    double m_dFixed;
    mutable int m_nMeasured = 0;
};

// The circle of radius r about the origin, by angle.
class CircleLine : public Line2D {
public:
    explicit CircleLine(double r) : m_r(r) { SetEnds(0.0, 2.0 * kPi); }
    void GetPoint(double t, Point2D& out) const override
    {
        out.m_x = m_r * std::cos(t);
        out.m_y = m_r * std::sin(t);
    }
    double m_r;
};

// The graph (t, f(t)).
class GraphLine : public Line2D {
public:
    GraphLine(std::function<double(double)> f, double a, double b) : m_f(std::move(f)) { SetEnds(a, b); }
    void GetPoint(double t, Point2D& out) const override
    {
        out.m_x = t;
        out.m_y = m_f(t);
    }
    std::function<double(double)> m_f;
};

// Init with the parameters of nSegments equal steps from a to b.
void InitEven(Line2D& line, double a, double b, int nSegments)
{
    CArray<double, double> params;
    for (int i = 0; i <= nSegments; ++i)
        params.Add(a + (b - a) * i / nSegments);
    line.Init(params);
}

Range2D Box(double x0, double x1, double y0, double y1)
{
    Range2D range;
    range[0].Set(x0, x1);
    range[1].Set(y0, y1);
    return range;
}

double LargestGap(const LineFreeForm& line)
{
    double dGap = 0.0;
    for (int i = 1; i < line.GetCount(); ++i)
        dGap = std::max(dGap, line.GetParam(i) - line.GetParam(i - 1));
    return dGap;
}

TEST(LineFreeForm_Linear, ConversionsOverTheLength)
{
    struct Case {
        double a, b;
        double t, s;
    };
    // Length 10 throughout.
    const Case cases[] = {
        {0, 2, 1, 5},
        {0, 2, 0.5, 2.5},
        {1, 3, 1, 0},   // the start of a line that does not start at 0
        {1, 3, 2, 5},
        {1, 3, 3, 10},
        {-4, 6, 1, 5},
    };
    for (const Case& c : cases) {
        FixedLengthLine line(10.0);
        line.SetEnds(c.a, c.b);
        EXPECT_DOUBLE_EQ(line.GetLengthAt(c.t), c.s) << c.a << " " << c.t;
        EXPECT_DOUBLE_EQ(line.LengthToParam(c.s), c.t) << c.a << " " << c.s;
        EXPECT_DOUBLE_EQ(line.GetNatRatioAt(c.t), c.s / 10.0);
        EXPECT_DOUBLE_EQ(line.NatRatioToParam(c.s / 10.0), c.t);
    }
    FixedLengthLine line(10.0);
    line.SetEnds(0.0, 2.0);
    EXPECT_DOUBLE_EQ(line.TranslateParam(2.0, 1.0), 1.4);
    EXPECT_DOUBLE_EQ(line.TranslateParam(20.0, 1.0), 2.0);  // not beyond the end
    EXPECT_EQ(line.GetLengthA(), 0.0);
    EXPECT_EQ(line.GetLengthB(), 10.0);
    EXPECT_EQ(line.GetCount(), -1);
    EXPECT_TRUE(line.IsValid());
}

TEST(LineFreeForm_Linear, LengthIsMeasuredOnceUntilReset)
{
    FixedLengthLine line(10.0);
    line.SetEnds(0.0, 2.0);
    EXPECT_EQ(line.GetLengthAt(1.0), 5.0);
    EXPECT_EQ(line.LengthToParam(5.0), 1.0);
    EXPECT_EQ(line.m_nMeasured, 1);
    line.m_dFixed = 20.0;
    EXPECT_EQ(line.GetLength(), 10.0);
    EXPECT_TRUE(line.Reset());
    EXPECT_EQ(line.GetLength(), 20.0);
    EXPECT_EQ(line.m_nMeasured, 2);

    // An empty parameter range, and a line of no length.
    line.SetEnds(2.0, 2.0);
    EXPECT_EQ(line.GetLengthAt(2.0), 0.0);
    FixedLengthLine point(0.0);
    point.SetEnds(1.0, 3.0);
    EXPECT_EQ(point.LengthToParam(4.0), 1.0);
    EXPECT_EQ(point.GetNatRatioAt(2.0), 0.0);
    EXPECT_EQ(LineFreeForm().GetLinearLength(), 1e307);
}

TEST(LineFreeForm_Ends, RangeAndTable)
{
    LineFreeForm line;
    EXPECT_EQ(line.GetA(), 0.0);
    EXPECT_EQ(line.GetB(), -1.0);
    line.SetEnds(0.5, 2.5);
    EXPECT_TRUE(line.InRange(2.5 + 1e-11));
    EXPECT_FALSE(line.InRange(2.6));
    Range range;
    line.GetRange(range);
    EXPECT_EQ(range.GetMin(), 0.5);
    EXPECT_EQ(range.GetMax(), 2.5);

    EXPECT_EQ(line.Create(), nullptr);
    EXPECT_EQ(line.GetCount(), 0);
    line.Create(3);
    EXPECT_EQ(line.GetCount(), 3);
    line.SetParam(2, 2.5);
    EXPECT_EQ(line.GetVal(2), 2.5);
}

TEST(Line2D_Sampling, LengthTablesAgainstTheCircle)
{
    struct Case {
        double r;
        int nSegments;
    };
    const Case cases[] = {{1, 8}, {1, 64}, {2.5, 16}, {100, 360}, {0.01, 32}};
    for (const Case& c : cases) {
        CircleLine circle(c.r);
        InitEven(circle, 0.0, 2.0 * kPi, c.nSegments);
        const double chords = c.nSegments * 2.0 * c.r * std::sin(kPi / c.nSegments);
        const double exact = 2.0 * kPi * c.r;
        EXPECT_NEAR(circle.GetLength(), chords, 1e-12 * exact);
        // The chords fall short of the arc by about a sixth of the squared half angle.
        EXPECT_LT(exact - circle.GetLength(), exact * std::pow(kPi / c.nSegments, 2) / 6.0 * 1.01);
        EXPECT_TRUE(circle.GetTable()->IsUniform());

        // On a circle arc length goes with the angle: a quarter of the length is a quarter turn.
        const double quarter = circle.GetLength() / 4.0;
        EXPECT_NEAR(circle.LengthToParam(quarter), kPi / 2.0, 1e-9);
        EXPECT_NEAR(circle.GetLengthAt(kPi), 2.0 * quarter, 1e-9 * exact);
        EXPECT_NEAR(circle.GetNatRatioAt(1.5 * kPi), 0.75, 1e-12);
        Point2D p;
        circle.GetPointAtLength(quarter, p);
        EXPECT_TRUE(p.Is(0.0, c.r, 1e-9 * c.r));
        circle.GetSamplingPoint(0, p);
        EXPECT_TRUE(p.Is(c.r, 0.0, 1e-12));
        // With a ready table, translating past the end gives the end.
        EXPECT_EQ(circle.TranslateParam(10.0 * exact, 1.0), 2.0 * kPi);
    }
}

TEST(Line2D_Sampling, UnevenParametersAreResampledToEvenLengths)
{
    CircleLine circle(2.0);
    CArray<double, double> params;
    const int n = 40;
    for (int i = 0; i <= n; ++i)
        params.Add(2.0 * kPi * (i * i) / double(n * n));
    circle.Init(params);
    double chords = 0.0;
    for (int i = 1; i <= n; ++i)
        chords += 2.0 * 2.0 * std::sin((params[i] - params[i - 1]) / 2.0);
    EXPECT_NEAR(circle.GetLength(), chords, 1e-12);
    const Table<double>& table = *circle.GetTable();
    EXPECT_TRUE(table.IsUniform());
    EXPECT_NEAR(table.GetStep(), chords / n, 1e-12);
    // Knots now lie at equal chord lengths, so their angles are nearly even too: the chords of the widest
    // gaps fall short of their arcs by about 0.01 in all.
    for (int i = 0; i <= n; ++i)
        EXPECT_NEAR(circle.GetVal(i), 2.0 * kPi * i / n, 0.02) << i;
    EXPECT_TRUE(circle.IsValid());
}

TEST(Line2D_Sampling, InitBetweenIndexesAddsKnotsForTheEnds)
{
    CircleLine circle(1.0);
    const double params[] = {9.0, 0.5, 1.0, 2.0, 9.0};
    circle.Init(params, 1, 3);
    ASSERT_EQ(circle.GetCount(), 5);
    // Knots at 0 (A), 0.5, 1, 2 and 2 pi (B).
    const double expected = 4.0 * std::sin(0.25) + 2.0 * std::sin(0.5) + 2.0 * std::sin(kPi - 1.0);
    EXPECT_NEAR(circle.GetLength(), expected, 1e-12);

    // Ends that are parameters already get no knot of their own.
    CircleLine inner(1.0);
    inner.SetEnds(0.5, 2.0);
    inner.Init(params, 1, 3);
    EXPECT_EQ(inner.GetCount(), 3);

    EXPECT_TRUE(ThrowsInvalidArg([&] { circle.Init(CArray<double, double>()); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { circle.Init(nullptr, 0, 1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { circle.Init(params, 3, 1); }));
    EXPECT_EQ(circle.GetCount(), 5);
}

TEST(Line2D_Sampling, UpdateAndLinearLength)
{
    CircleLine circle(1.0);
    EXPECT_NEAR(circle.GetLinearLength(), 0.0, 1e-12);  // A and B are the same point
    circle.SetEnds(0.0, kPi);
    EXPECT_TRUE(circle.Init());
    EXPECT_DOUBLE_EQ(circle.GetLength(), 2.0);
    circle.SetEnds(0.0, 2.0 * kPi);
    InitEven(circle, 0.0, 2.0 * kPi, 12);
    const double dLength = circle.GetLength();
    circle.m_r = 3.0;
    circle.Update();
    EXPECT_NEAR(circle.GetLength(), 3.0 * dLength, 1e-12);
    EXPECT_FALSE(circle.GetTable()->IsUniform());
    EXPECT_NEAR(circle.LengthToParam(circle.GetLength() / 2.0), kPi, 1e-12);
}

TEST(Line2D_Refine, ApproachesTheCircleAndStops)
{
    CircleLine circle(1.0);
    InitEven(circle, 0.0, 2.0 * kPi, 4);
    EXPECT_NEAR(circle.GetLength(), 4.0 * std::sqrt(2.0), 1e-12);
    const Range2D everywhere = Box(-10, 10, -10, 10);
    EXPECT_TRUE(circle.RefineSampling(0.1, everywhere));
    EXPECT_LE(LargestGap(circle), 0.1);
    EXPECT_LT(2.0 * kPi - circle.GetLength(), 2.0 * kPi * 0.01 / 24.0 * 1.1);
    EXPECT_TRUE(circle.GetTable()->IsValid());
    // Each knot's key is the chord length along the knots before it.
    Point2D previous, point;
    double dLength = 0.0;
    circle.GetSamplingPoint(0, previous);
    for (int i = 1; i < circle.GetCount(); ++i) {
        circle.GetSamplingPoint(i, point);
        dLength += previous.Dist(&point);
        EXPECT_NEAR(circle.GetParam(i), dLength, 1e-12);
        previous = point;
    }
    EXPECT_FALSE(circle.RefineSampling(0.1, everywhere));
    EXPECT_FALSE(CircleLine(1.0).RefineSampling(0.1, everywhere));
}

TEST(Line2D_Refine, OnlyInsideTheWindowAndTheRange)
{
    // The straight line y = 0 for t in [0, 4], knots 1 apart; the range covers x from 1.5 on.
    GraphLine line([](double) { return 0.0; }, 0.0, 4.0);
    InitEven(line, 0.0, 4.0, 4);
    EXPECT_TRUE(line.RefineSampling(0.6, Box(1.5, 4, -1, 1)));
    const double expected[] = {0, 1, 2, 2.5, 3, 3.5, 4};
    ASSERT_EQ(line.GetCount(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_DOUBLE_EQ(line.GetVal(i), expected[i]) << i;

    // Knots whose values lie beyond the widened x range stay apart.
    GraphLine early([](double) { return 0.0; }, 0.0, 4.0);
    InitEven(early, 0.0, 4.0, 4);
    EXPECT_TRUE(early.RefineSampling(0.6, Box(0, 1, -1, 1)));
    const double expectedEarly[] = {0, 0.5, 1, 2, 3, 4};
    ASSERT_EQ(early.GetCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(early.GetVal(i), expectedEarly[i]) << i;
}

TEST(Line2D_Refine, AJumpInTheCurveEndsAfterBoundedPasses)
{
    GraphLine step([](double t) { return t < 0.5 ? 0.0 : 1.0; }, 0.0, 1.0);
    InitEven(step, 0.0, 1.0, 1);
    EXPECT_TRUE(step.RefineSampling(0.1, Box(-1, 2, -1, 2)));
    // The jump keeps one gap of about 1; everything else is refined, each pass adding one knot at the jump.
    EXPECT_GT(LargestGap(step), 0.99);
    EXPECT_LE(step.GetCount(), 2 + 32 + Line2D::kMaxRefinePasses);
    EXPECT_TRUE(step.GetTable()->IsValid());
}

TEST(LineFreeForm_Copy, EachLineOwnsItsTable)
{
    CircleLine original(1.0);
    InitEven(original, 0.0, 2.0 * kPi, 8);

    CircleLine copy(original);
    ASSERT_NE(copy.GetTable(), original.GetTable());
    copy.SetParam(1, 7.0);
    EXPECT_NE(original.GetVal(1), 7.0);

    CircleLine assigned(5.0);
    assigned = original;
    EXPECT_EQ(assigned.GetCount(), original.GetCount());
    EXPECT_NE(assigned.GetTable(), original.GetTable());

    CircleLine copied(2.0);
    copied.SetEnds(1.0, 2.0);
    copied.Copy(&original);
    EXPECT_EQ(copied.GetB(), 2.0 * kPi);
    EXPECT_NE(copied.GetTable(), original.GetTable());
    EXPECT_EQ(copied.GetVal(3), original.GetVal(3));
    copied.Copy(&copied);
    copied.Copy(static_cast<const LineFreeForm*>(nullptr));
    EXPECT_EQ(copied.GetCount(), original.GetCount());

    LineFreeForm withoutTable;
    copied.Copy(&withoutTable);
    EXPECT_EQ(copied.GetCount(), -1);
}

TEST(LineFreeForm_Localize, CutsTheTableBetweenTheOtherLinesEnds)
{
    CircleLine circle(1.0);
    InitEven(circle, 0.0, 2.0 * kPi, 16);
    circle.Update();  // an ordinary (not uniform) table whose knots are easy to follow
    ASSERT_FALSE(circle.GetTable()->IsUniform());

    struct Case {
        double a, b;
        int nCount;
    };
    const double step = 2.0 * kPi / 16;
    const Case cases[] = {
        {1.0, 4.0, 2 + 8},              // eight knots inside, one added at each end
        {2 * step, 6 * step, 5},        // the ends are knots: the first one inside is knot 3
        {1.0 * step + 0.1, 1.5 * step, 2},  // both ends within one interval
    };
    for (const Case& c : cases) {
        CircleLine piece(1.0);
        piece.SetEnds(c.a, c.b);
        circle.Localize(piece);
        ASSERT_EQ(piece.GetCount(), c.nCount) << c.a;
        const Table<double>& cut = *piece.GetTable();
        EXPECT_DOUBLE_EQ(cut.GetFirst(), circle.GetLengthAt(c.a));
        EXPECT_DOUBLE_EQ(cut.GetLast(), circle.GetLengthAt(c.b));
        EXPECT_NEAR(piece.GetVal(0), c.a, 1e-12);
        EXPECT_NEAR(piece.GetVal(c.nCount - 1), c.b, 1e-12);
        EXPECT_TRUE(cut.IsReady());
        EXPECT_TRUE(cut.IsValid());
        // Lengths along the piece are lengths along the circle.
        for (double s = cut.GetFirst(); s < cut.GetLast(); s += 0.05)
            EXPECT_NEAR(piece.LengthToParam(s), circle.LengthToParam(s), 1e-12) << s;
    }

    // From a uniform table the cut is resampled to even steps.
    CircleLine uniform(1.0);
    InitEven(uniform, 0.0, 2.0 * kPi, 16);
    CircleLine piece(1.0);
    piece.SetEnds(1.0, 4.0);
    uniform.Localize(piece);
    EXPECT_TRUE(piece.GetTable()->IsUniform());
    EXPECT_NEAR(piece.GetVal(0), 1.0, 1e-12);
    EXPECT_NEAR(piece.LengthToParam(uniform.GetLengthAt(2.5)), 2.5, 1e-3);

    // Nothing to cut from a line without a table.
    const int nBefore = piece.GetCount();
    CircleLine bare(1.0);
    bare.Localize(piece);
    EXPECT_EQ(piece.GetCount(), nBefore);
    piece.Localize(piece);
    EXPECT_EQ(piece.GetCount(), nBefore);
    EXPECT_NEAR(piece.GetVal(0), 1.0, 1e-12);
}

TEST(LineFreeForm_Validity, EndsTableAndValues)
{
    CircleLine circle(2.0);
    InitEven(circle, 0.0, 2.0 * kPi, 16);
    EXPECT_TRUE(circle.IsValid());
    circle.SetB(6.0);
    EXPECT_FALSE(circle.IsValid());
    circle.SetB(2.0 * kPi);
    circle.SetParam(3, 0.0);
    EXPECT_FALSE(circle.IsValid());

    // A value beyond its key: on the unit circle the chords are shorter than the angles.
    CircleLine unit(1.0);
    InitEven(unit, 0.0, 2.0 * kPi, 16);
    EXPECT_FALSE(unit.IsValid());
}

}  // namespace
}  // namespace ZQ::test
