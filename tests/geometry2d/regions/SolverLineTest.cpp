#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/regions/SolverLine.h"

namespace ZQ {
namespace {

// Composite Simpson rule: the reference for the closed forms.
double Quadrature(const std::function<double(double)>& f, double a, double b, int n = 4000)
{
    const double h = (b - a) / n;
    double s = f(a) + f(b);
    for (int i = 1; i < n; ++i)
        s += f(a + i * h) * (i % 2 == 1 ? 4.0 : 2.0);
    return s * h / 3.0;
}

double LineIntegral(double px, double py, double qx, double qy, double a, double b)
{
    MLine line(eLineCreateOwned);
    line.P->Set(px, py);
    line.Q->Set(qx, qy);
    return SolverLine(line).CalcIntegralInvertedFunc(a, b);
}

TEST(SolverLine_Straight, IntegralOfTheInverse)
{
    struct Case {
        double px, py, qx, qy;
        double a, b;
        double dExpected;
    } aCases[] = {
        {0, 1, 4, 1, 0, 4, 4},
        {0, 1, 4, 1, 4, 0, -4},                          // oriented
        {0, 1, 4, 1, -3, 9, 4},                          // clamped to the element
        {0, 1, 4, 1, 5, 9, 0},                           // both beyond the same end
        {4, 1, 0, 1, 1, 3, 2},                           // the element's direction does not matter
        {0, 0, 2, 2, 0, 2, std::log(2.0) - std::log(1e-8)},  // the lower bound on the root is moved off it
        {0, 0, 2, 2, 2, 0, std::log(1e-8) - std::log(2.0)},
        {1, 5, 1, 9, 0, 4, 0},                           // vertical: no extent along x
    };
    for (const Case& c : aCases) {
        EXPECT_NEAR(LineIntegral(c.px, c.py, c.qx, c.qy, c.a, c.b), c.dExpected, 1e-9)
            << c.px << "," << c.py << " " << c.qx << "," << c.qy << " over " << c.a << ".." << c.b;
    }
    // A sloped line against the quadrature of 1/(0.5 x + 1).
    EXPECT_NEAR(LineIntegral(0, 1, 4, 3, 0.5, 3.5),
                Quadrature([](double x) { return 1.0 / (0.5 * x + 1.0); }, 0.5, 3.5), 1e-10);
    // A line below the axis gives a negative integral.
    EXPECT_NEAR(LineIntegral(0, -1, 2, -3, 0, 2), Quadrature([](double x) { return 1.0 / (-x - 1.0); }, 0, 2),
                1e-10);
}

TEST(SolverLine_Straight, DegenerateLines)
{
    EXPECT_EQ(SolverLine().CalcIntegralInvertedFunc(0, 1), SolverLine::kNoElement);
    EXPECT_EQ(SolverLine().CalcIntegralInvertedFuncLinear(0, 1), 0);
    // The x axis itself: 1/y is infinite all along.
    EXPECT_EQ(LineIntegral(0, 0, 4, 0, 1, 2), std::numeric_limits<double>::infinity());
    EXPECT_EQ(LineIntegral(0, 0, 4, 0, 2, 1), -std::numeric_limits<double>::infinity());

    MLine line(eLineCreateOwned);
    line.P->Set(0, 0);
    line.Q->Set(2, 2);
    SolverLine solver;
    solver.AttachLine(&line);
    // Unclamped, the upper bound on the root is moved off it instead.
    EXPECT_NEAR(solver.CalcIntegralInvertedFuncLinear(-2, 0), std::log(1e-8) - std::log(2.0), 1e-9);
    // A root strictly inside: the principal value, 0 for a symmetric interval.
    EXPECT_NEAR(solver.CalcIntegralInvertedFuncLinear(-1, 1), 0, 1e-12);
}

TEST(SolverLine_Arc, HalfCirclesAgainstQuadrature)
{
    struct Case {
        const char* pszName;
        double cx, cy, r;
        bool bUpper;
        double a, b;
    } aCases[] = {
        {"above the axis", 0, 3, 1, true, -0.5, 0.5},
        {"above, reversed", 0, 3, 1, true, 0.5, -0.5},
        {"above, shifted and wide", 2, 1.5, 1, true, 1.1, 2.9},
        {"lower half above the axis", 0, 3, 1, false, -0.5, 0.5},
        {"below the axis", 1, -3, 2, true, 0, 2},
        {"lower half below the axis", 1, -3, 2, false, -0.5, 2.5},
        {"crossing the axis, upper half positive", 0, 0.5, 1, true, -0.9, 0.9},
        {"crossing the axis, upper half partly", 0, -0.5, 1, true, -0.5, 0.5},
        {"lowest point on the axis", 0, 1, 1, true, -0.6, 0.3},
        {"highest point on the axis, off the top", 0, -1, 1, true, 0.2, 0.8},
        {"highest point on the axis, lower half", 0, 1, 1, false, 0.3, 0.7},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const double s = c.bUpper ? 1.0 : -1.0;
        const auto inverse = [&](double x) {
            const double u = x - c.cx;
            return 1.0 / (c.cy + s * std::sqrt(std::max(0.0, c.r * c.r - u * u)));
        };
        const double dSign = c.a <= c.b ? 1.0 : -1.0;
        const double dExpected = dSign * Quadrature(inverse, std::min(c.a, c.b), std::max(c.a, c.b));
        EXPECT_NEAR(SolverLine::CalcIntegralInvertedArc(c.cx, c.cy, c.r, c.bUpper, c.a, c.b), dExpected, 1e-7);
    }
    EXPECT_NEAR(SolverLine::CalcIntegralInvertedArc(0, 3, 1, true, -0.5, 0.5), 0.252767, 1e-6);
}

TEST(SolverLine_Arc, BoundsAndDivergence)
{
    // Bounds beyond the circle are clamped to its span.
    EXPECT_DOUBLE_EQ(SolverLine::CalcIntegralInvertedArc(0, 3, 1, true, -5, 5),
                     SolverLine::CalcIntegralInvertedArc(0, 3, 1, true, -1, 1));
    EXPECT_EQ(SolverLine::CalcIntegralInvertedArc(0, 3, 1, true, 2, 5), 0);
    EXPECT_EQ(SolverLine::CalcIntegralInvertedArc(0, 3, 5e-11, true, -1, 1), 0);
    // The top on the axis inside the interval: 1/y falls like −2r/x², the integral to minus infinity.
    EXPECT_EQ(SolverLine::CalcIntegralInvertedArc(0, -1, 1, true, -0.5, 0.5), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(SolverLine::CalcIntegralInvertedArc(0, -1, 1, true, 0.5, 0), std::numeric_limits<double>::infinity());
    // Likewise the bottom of a lower half on the axis.
    EXPECT_EQ(SolverLine::CalcIntegralInvertedArc(0, 1, 1, false, -0.5, 0.5), std::numeric_limits<double>::infinity());
}

TEST(SolverLine_Arc, ArcElementsTakeTheHalfTheyRunOn)
{
    const double y = std::sqrt(0.75);
    struct Case {
        const char* pszName;
        double py, qy, k;  // the ends at x = -0.5 and 0.5 and the curvature
        bool bUpper;
    } aCases[] = {
        {"over the top of the circle about (0, 3)", 3 + y, 3 + y, -1, true},
        {"under the bottom of the same circle", 3 - y, 3 - y, 1, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        MArc arc(eLineCreateOwned);
        arc.P->Set(-0.5, c.py);
        arc.Q->Set(0.5, c.qy);
        ASSERT_TRUE(arc.SetCurv(c.k, false));
        ASSERT_NEAR(arc.m_centre.m_x, 0, 1e-12);
        ASSERT_NEAR(arc.m_centre.m_y, 3, 1e-12);
        const double s = c.bUpper ? 1.0 : -1.0;
        const double dExpected =
            Quadrature([s](double x) { return 1.0 / (3.0 + s * std::sqrt(1.0 - x * x)); }, -0.5, 0.5);
        SolverLine solver(arc);
        EXPECT_NEAR(solver.CalcIntegralInvertedFunc(-0.5, 0.5), dExpected, 1e-9);
        EXPECT_NEAR(solver.CalcIntegralInvertedFunc(0.5, -0.5), -dExpected, 1e-9);
        EXPECT_NEAR(solver.CalcIntegralInvertedFunc(-5, 5), dExpected, 1e-9);  // clamped to the arc
    }
    EXPECT_NEAR(SolverLine::CalcIntegralInvertedArc(0, 3, 1, true, -0.5, 0.5), 0.252767, 1e-6);
}

}  // namespace
}  // namespace ZQ
