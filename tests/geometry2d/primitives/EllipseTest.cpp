/*
 * Checks an ellipse centred on the origin, with its axes along x and y, against independently
 * worked values, then its XML form, and finally the oriented capsule. MakeEllipse sets the
 * semi-axes and calls Init, which finds the point where the normal stands at 45 degrees;
 * DefineFromFocalDistAndLength2A instead resets that point to kUnset45, and it is found when
 * needed. Failure shows in two ways: a definition returns false and leaves the ellipse alone,
 * while the distance and oblique calculations throw a CString, whose text ThrownText captures.
 */
#include "generation/Generation.h"

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "geometry2d/primitives/Capsule2DOriented.h"
#include "geometry2d/primitives/Ellipse.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/base/Zq2d.h"
#include "platform/afx/CString.h"
#include "platform/xml/XmlDocument.h"
#include "siblings/wqcore32/PCExBase.h"
#include "tests/geometry2d/primitives/FixtureBytes.h"

namespace ZQ::test {
namespace {

constexpr double kPi = std::numbers::pi;

Ellipse MakeEllipse(double a, double b)
{
    Ellipse e;
    e.m_dA = a;
    e.m_dB = b;
    // Has to follow the semi-axes, because the 45-degree point is derived from them.
    e.Init();
    return e;
}

// The message of the CString the step throws; empty when it throws none.
std::string ThrownText(const std::function<void()>& step)
{
    // Only a CString is caught; an exception of another type passes through and fails the test.
    try {
        step();
    } catch (const CString& s) {
        return static_cast<LPCTSTR>(s);
    }
    return {};
}

TEST(Ellipse_Shape, NewEllipseIsTheUnitCircle)
{
    Ellipse e;
    EXPECT_TRUE(e.IsCirce());
    EXPECT_EQ(e.GetFocalDistance(), 0.0);
    Point2D p;
    e.GetPoint(kPi / 2, p);
    // The tolerance is needed because kPi / 2 is rounded, so its cosine is about 6e-17 instead of
    // 0.
    EXPECT_TRUE(p.Is(0.0, 1.0, 1e-15));
    EXPECT_EQ(e.m_dX45, Ellipse::kUnset45);

    std::unique_ptr<CObject> created(RUNTIME_CLASS(Ellipse)->CreateObject());
    ASSERT_NE(dynamic_cast<Ellipse*>(created.get()), nullptr);
    EXPECT_STREQ(created->GetRuntimeClass()->m_lpszClassName, "Ellipse");
}

TEST(Ellipse_Shape, PointsNormalsAndFoci)
{
    struct Case {
        double a, b;
    };
    const Case cases[] = {{1, 1}, {5, 4}, {4, 5}, {10, 0.5}, {0.25, 3}};
    for (const Case& c : cases) {
        const Ellipse e = MakeEllipse(c.a, c.b);
        Point2D f0, f1;
        e.GetFocalPoints(f0, f1);
        for (double t = 0.0; t < 2 * kPi; t += 0.3) {
            Point2D p;
            e.GetPoint(t, p);
            EXPECT_EQ(e.GetPointLocation(p, 1e-9), 0) << c.a << " " << c.b << " " << t;
            // GetRad takes the ellipse parameter t, not the polar angle, and gives the distance
            // from the centre to the point at t.
            EXPECT_NEAR(e.GetRad(t), std::hypot(p.m_x, p.m_y), 1e-12);
            // Both normals stand on the tangent (-a sin t, b cos t) and point outwards.
            const double tx = -c.a * std::sin(t);
            const double ty = c.b * std::cos(t);
            double nx = 0, ny = 0;
            e.GetNormal(t, nx, ny);
            EXPECT_NEAR(nx * tx + ny * ty, 0.0, 1e-12);
            EXPECT_GT(nx * p.m_x + ny * p.m_y, 0.0);
            Point2D n;
            e.GetNormal(t, n);
            EXPECT_NEAR(n.m_x * tx + n.m_y * ty, 0.0, 1e-12);
            // Only directions are compared, so the two overloads may return normals of different
            // lengths.
            EXPECT_NEAR(std::atan2(ny, nx), std::atan2(n.m_y, n.m_x), 1e-12);
            // The normal angle and its parameter.
            const double phi = e.GetNormalAngle(t);
            EXPECT_GE(phi, 0.0);
            EXPECT_LT(phi, 2 * kPi);
            // GetNormalAngle answers in 0 to 2 pi and atan2 in -pi to pi. The remainder removes
            // whole turns: 3 pi / 2 against -pi / 2 differs by 2 pi, which becomes 0.
            EXPECT_NEAR(std::remainder(phi - std::atan2(ny, nx), 2 * kPi), 0.0, 1e-12);
            EXPECT_NEAR(e.NormalAngleToParam(phi), t, 1e-9) << c.a << " " << c.b << " " << t;
            // For an ellipse wider than tall the distances to the foci add up to 2a.
            if (c.a >= c.b) {
                EXPECT_NEAR(p.Dist(&f0) + p.Dist(&f1), 2 * c.a, 1e-12);
            }
        }
        // For 5 x 4 this is sqrt(25 - 16) = 3. An ellipse taller than wide, such as 4 x 5, reports
        // 0 instead of foci on the y axis.
        EXPECT_NEAR(e.GetFocalDistance(), c.a >= c.b ? std::sqrt(c.a * c.a - c.b * c.b) : 0.0, 1e-15);
        EXPECT_EQ(f0.m_x, -f1.m_x);
    }
}

TEST(Ellipse_Shape, AnglesAndCoordinates)
{
    const Ellipse e = MakeEllipse(5, 4);
    EXPECT_NEAR(e.GetAngle(0, kPi / 2), kPi / 2, 1e-12);
    EXPECT_NEAR(e.GetAngle(0.3, 0.3), 0.0, 1e-7);
    // The 45-degree point found by Init.
    double nx = 0, ny = 0;
    // Recovers the parameter from the stored point, since x = 5 cos t and y = 4 sin t.
    const double t45 = std::atan2(e.m_dY45 / 4, e.m_dX45 / 5);
    e.GetNormal(t45, nx, ny);
    EXPECT_NEAR(ny / nx, 1.0, 1e-12);
    // In general the 45-degree point has x = a * a / sqrt(a * a + b * b), here about 3.904.
    EXPECT_NEAR(e.m_dX45, 25 / std::sqrt(41.0), 1e-12);

    struct FirstCase {
        double y, x;
    };
    // At the top the tolerance stands for 0.
    const FirstCase firstCases[] = {{0, 5}, {2.4, 4}, {-2.4, 4}, {-4, 0}, {4, 1e-10}};
    // For y = 2.4 the result is 5 * sqrt(1 - 0.36) = 4. The sign of y plays no part: the answer is
    // on the right half.
    for (const FirstCase& c : firstCases)
        EXPECT_NEAR(e.GetFirstCoord(c.y), c.x, 1e-15) << c.y;
    struct SecondCase {
        double x, upper, lower;
    };
    // At the right end minus the tolerance, whichever half.
    const SecondCase secondCases[] = {{0, 4, -4}, {3, 3.2, -3.2}, {-3, 3.2, -3.2}, {-5, 0, 0}, {5, -1e-10, -1e-10}};
    for (const SecondCase& c : secondCases) {
        // The flag selects the lower half: x = 3 gives 4 * sqrt(1 - 0.36) = 3.2 above and -3.2
        // below.
        EXPECT_NEAR(e.GetSecondCoord(c.x, false), c.upper, 1e-15) << c.x;
        EXPECT_NEAR(e.GetSecondCoord(c.x, true), c.lower, 1e-15) << c.x;
    }
}

TEST(Ellipse_Define, FromFocalDistanceAndLength)
{
    struct Case {
        double f, length;
        bool bOk;
        double a, b;
    };
    // Each ellipse starts as the 2 x 1 one: a failed definition leaves it so.
    const Case cases[] = {
        {3, 10, true, 5, 4},  {0, 4, true, 2, 2},     {5, 10, true, 5, 0},
        {6, 10, false, 2, 1}, {-1, 10, false, 2, 1},  {1, -4, false, 2, 1},
    };
    for (const Case& c : cases) {
        Ellipse e = MakeEllipse(2, 1);
        // The length is the whole major axis, so 3 and 10 give a = 5 and b = sqrt(25 - 9) = 4. A
        // focal distance equal to a is accepted and gives a flat ellipse with b = 0; a larger one,
        // or a negative argument, is refused.
        EXPECT_EQ(e.DefineFromFocalDistAndLength2A(c.f, c.length), c.bOk) << c.f << " " << c.length;
        EXPECT_DOUBLE_EQ(e.m_dA, c.a);
        EXPECT_DOUBLE_EQ(e.m_dB, c.b);
        if (c.bOk) {
            EXPECT_NEAR(e.GetFocalDistance(), c.f, 1e-12);
            // Init had found a point for the 2 x 1 ellipse, so a successful definition has to
            // discard it.
            EXPECT_EQ(e.m_dX45, Ellipse::kUnset45);
        }
    }
}

TEST(Ellipse_Define, IncludeKeepsTheFoci)
{
    Ellipse e;
    ASSERT_TRUE(e.DefineFromFocalDistAndLength2A(3, 10));
    // The point is sqrt(45) from each focus at (-3, 0) and (3, 0), so the sum of distances makes a
    // = sqrt(45), and b = sqrt(45 - 9) = 6.
    e.Include(Point2D(0, 6));
    EXPECT_NEAR(e.GetFocalDistance(), 3.0, 1e-12);
    EXPECT_NEAR(e.m_dA, std::sqrt(45.0), 1e-12);
    EXPECT_NEAR(e.m_dB, 6.0, 1e-12);

    // Points inside or on it change nothing.
    const Ellipse before = e;
    e.Include(Point2D(1, 1));
    e.Include(Point2D(0, 6));
    EXPECT_EQ(e.m_dA, before.m_dA);
    EXPECT_EQ(e.m_dB, before.m_dB);

    // A point beyond the end of the major axis.
    e.Include(Point2D(10, 0));
    // The distances to the foci are 7 and 13, which add up to 2a = 20.
    EXPECT_NEAR(e.m_dA, 10.0, 1e-12);
    EXPECT_NEAR(e.GetFocalDistance(), 3.0, 1e-12);
}

TEST(Ellipse_Location, BothSignConventions)
{
    Ellipse e;
    ASSERT_TRUE(e.DefineFromFocalDistAndLength2A(3, 10));
    struct Case {
        double x, y;
        int nPointForm;  // -1 inside, 0 on, 1 outside
        int nXYForm;     // 1 inside, 0 on, -1 outside
    };
    const Case cases[] = {
        {5, 0, 0, 0}, {0, 0, -1, 1}, {0, 4, 0, 0}, {0, 4.1, 1, -1}, {-4.9, 0, -1, 1}, {3, 3.2, 0, 0}, {3, 3.3, 1, -1},
    };
    for (const Case& c : cases) {
        // The two overloads report inside and outside with opposite signs, so a caller changing
        // from one to the other must turn its comparison round.
        EXPECT_EQ(e.GetPointLocation(Point2D(c.x, c.y), 1e-10), c.nPointForm) << c.x << " " << c.y;
        EXPECT_EQ(e.GetPointLocation(c.x, c.y), c.nXYForm) << c.x << " " << c.y;
    }
    // A flat ellipse is its segment on the x axis; a point ellipse holds nothing.
    const Ellipse flat = MakeEllipse(2, 1e-12);
    EXPECT_EQ(flat.GetPointLocation(Point2D(1, 0), 1e-10), 0);
    EXPECT_EQ(flat.GetPointLocation(Point2D(1, 0.1), 1e-10), 1);
    EXPECT_EQ(flat.GetPointLocation(Point2D(3, 0), 1e-10), 1);
    EXPECT_EQ(MakeEllipse(0, 1).GetPointLocation(Point2D(7, 7), 1e-10), 0);
}

TEST(Ellipse_Distance, TangentPoints)
{
    const Ellipse e = MakeEllipse(5, 4);
    for (double phi : {0.0, 0.3, 1.0, -0.7, 1.5}) {
        double x = 0, y = 0;
        e.TangentToPoint(phi, x, y);
        // The point falls on the lower left quarter for negative phi as well, so the sign of the
        // angle is lost.
        EXPECT_LT(y, 0.0);
        EXPECT_LE(x, 0.0);
        EXPECT_EQ(e.GetPointLocation(x, y), 0) << phi;
        // This ratio means that phi is measured at the centre, between the downward axis and the
        // line to the point.
        EXPECT_NEAR(std::fabs(x), std::fabs(y) * std::fabs(std::tan(phi)), 1e-12) << phi;
    }
    // Starting from 1 shows that both outputs are really written.
    double x = 1, y = 1;
    e.TangentToPoint(0.0, x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, -4.0);
}

TEST(Ellipse_Distance, PointAtDistanceFromTheAxis)
{
    struct Case {
        double a, b, c, d;
        bool bUpper;
    };
    const Case cases[] = {
        {5, 4, -3, 4.5, true},  {5, 4, -8, 4.5, true}, {5, 4, 0, 4.5, false}, {5, 4, 2, 4.5, false},
        {4, 5, -5.5, 2, true},  {4, 5, 3, 3, false},   {3, 3, 1, 2.5, false}, {3, 3, -4, 2, true},
    };
    for (const Case& c : cases) {
        const Ellipse e = MakeEllipse(c.a, c.b);
        // Gives the y of the ellipse point lying at distance d from (0, c). For the circle of
        // radius 3 with c = 1 and d = 2.5, subtracting the two circle equations gives 10 - 2y =
        // 6.25, so y = 1.875.
        const double y = e.GetPointAtDistance(c.c, c.d, c.bUpper);
        ASSERT_LE(std::fabs(y), c.b) << c.a << " " << c.c;
        const double x = e.GetFirstCoord(y);
        EXPECT_NEAR(std::hypot(x, y - c.c), c.d, 1e-9) << c.a << " " << c.c << " " << c.d;
        // The oblique angle is measured at (0, c) from the downward axis.
        const double oblique = e.GetOblique(c.c, c.d, c.bUpper);
        EXPECT_NEAR(std::cos(kPi - oblique), (y - c.c) / c.d, 1e-12);
    }
    // Without Init the 45-degree point is found when needed.
    Ellipse fresh;
    ASSERT_TRUE(fresh.DefineFromFocalDistAndLength2A(3, 10));
    // Exact equality is expected: finding the 45-degree point late must lead to the same result as
    // finding it in Init.
    EXPECT_EQ(fresh.GetPointAtDistance(2, 4.5, false), MakeEllipse(5, 4).GetPointAtDistance(2, 4.5, false));
}

TEST(Ellipse_Distance, NoSolutionThrowsItsMessage)
{
    const Ellipse wide = MakeEllipse(5, 4);
    const Ellipse tall = MakeEllipse(4, 5);
    // Centre (0, 0) and distance 4.5 have a solution with the flag false, as in the previous test,
    // so the first call below fails because of the flag alone.
    const std::string message = Ellipse::kNoSolutionAtDistance;
    // Outside the range searched, and a circle about (0, 0) lying wholly inside.
    EXPECT_EQ(ThrownText([&] { wide.GetPointAtDistance(0, 4.5, true); }), message);
    // The ellipse point nearest to (0, -9) is (0, -4), 5 away, so a distance of 4.5 cannot reach
    // it; the next call mirrors this from above.
    EXPECT_EQ(ThrownText([&] { wide.GetPointAtDistance(-9, 4.5, true); }), message);
    EXPECT_EQ(ThrownText([&] { wide.GetPointAtDistance(9, 4.5, false); }), message);
    // The shortest distance from the centre to this ellipse is 4, so 3 stays inside.
    EXPECT_EQ(ThrownText([&] { tall.GetPointAtDistance(0, 3, false); }), message);
    EXPECT_EQ(ThrownText([&] { wide.GetOblique(-9, 4.5, true); }), message);
}

TEST(Ellipse_Distance, ObliqueAngles)
{
    const Ellipse e = MakeEllipse(5, 4);
    struct Case {
        double x, d;
        bool bObtuse;
        double angle;
    };
    const Case cases[] = {
        {0.5, 1, true, 5 * kPi / 6},  {0.5, 1, false, kPi / 6},  {-0.5, 1, true, -5 * kPi / 6},
        {-0.5, 1, false, -kPi / 6},   {1, 1, true, kPi / 2},     {0, 2, true, kPi},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(e.PointToOblique(c.x, 0, c.d, c.bObtuse), c.angle, 1e-12) << c.x << " " << c.bObtuse;
    const std::string message = Ellipse::kNoSolutionOblique;
    // The angle's sine is x / d. Here that would be 2, which no angle has, and in the next call
    // the distance is 0.
    EXPECT_EQ(ThrownText([&] { e.PointToOblique(2, 0, 1, false); }), message);
    EXPECT_EQ(ThrownText([&] { e.PointToOblique(0, 0, 0, false); }), message);

    double x = 0, y = 0;
    e.ObliqueToPoint(kPi / 6, 4, x, y);
    // x is 4 * sin(30 degrees) = 2, and y is taken from the lower half.
    EXPECT_NEAR(x, 2.0, 1e-12);
    EXPECT_NEAR(y, e.GetSecondCoord(2, true), 1e-15);
    // With y about -3.666 and 4 * cos(30 degrees) about 3.464, the flag chooses between about
    // 0.202 and 7.130.
    EXPECT_NEAR(e.GetAxialDist(kPi / 6, 4, true), -y - 4 * std::cos(kPi / 6), 1e-12);
    EXPECT_NEAR(e.GetAxialDist(kPi / 6, 4, false), 4 * std::cos(kPi / 6) - y, 1e-12);
}

TEST(Ellipse_Xml, StoresTheSemiAxesAndLoadsThemBack)
{
    const std::string expected = FixtureText("Ell.xml");
    ASSERT_FALSE(expected.empty());
    Ellipse e;
    ASSERT_TRUE(e.DefineFromFocalDistAndLength2A(3, 10));
    e.Init();
    platform::XmlDocument doc;
    PCExBase store(doc.CreateRoot("Doc"), true);
    EXPECT_TRUE(e.PersistXML(store));
    EXPECT_EQ(store.GetDepth(), 0);
    EXPECT_EQ(doc.GetXml(), expected);

    platform::XmlDocument in;
    ASSERT_TRUE(in.LoadXml(expected));
    PCExBase load(in.GetRoot(), false);
    Ellipse loaded;
    // Gives the unit circle a 45-degree point first, so that the last check can tell whether
    // loading discards it.
    loaded.Init();
    EXPECT_TRUE(loaded.PersistXML(load));
    EXPECT_EQ(load.GetDepth(), 0);
    EXPECT_EQ(loaded.m_dA, 5.0);
    EXPECT_EQ(loaded.m_dB, 4.0);
    // The old 45-degree point no longer belongs to the loaded ellipse.
    EXPECT_EQ(loaded.m_dX45, Ellipse::kUnset45);
}

TEST(Ellipse_Xml, MissingOrShortDataLeavesTheEllipseAndTheContext)
{
    struct Case {
        const char* text;
        bool bElement;
    };
    const std::string shortData = FixtureText("Ell_short.xml");
    const Case cases[] = {
        {"<Doc><Sub><Other/></Sub></Doc>", false},
        {shortData.c_str(), true},
    };
    for (const Case& c : cases) {
        platform::XmlDocument doc;
        ASSERT_TRUE(doc.LoadXml(c.text));
        PCExBase context(doc.GetRoot(), false);
        // Read from inside a child, as a caller persisting its own parts would.
        context.PersistElement("Sub", false);
        // PersistXML has to leave the context at the depth where it found it, both when the
        // element is missing and when its data is short; otherwise the caller's next reads would
        // start in the wrong node.
        const int nDepth = context.GetDepth();
        Ellipse e = MakeEllipse(2, 1);
        // The result only says whether the element was found: short data still gives true, though
        // the semi-axes stay 2 and 1.
        EXPECT_EQ(static_cast<bool>(e.PersistXML(context)), c.bElement) << c.text;
        EXPECT_EQ(context.GetDepth(), nDepth) << c.text;
        EXPECT_EQ(e.m_dA, 2.0);
        EXPECT_EQ(e.m_dB, 1.0);
    }
}

TEST(Capsule2DOriented_Geometry, ContainsAndScales)
{
    // The core runs from (0, 0) to (4, 0), and a point is inside when it lies within the radius of
    // it.
    Capsule2DOriented capsule;
    capsule.m_dRadius = 1.0;
    capsule.m_dLength = 4.0;
    struct Case {
        double x, y;
        bool bIn;
    };
    const Case cases[] = {
        {2, 1, true},   {-0.5, 0.5, true}, {-1, 1, false}, {2, 1.5, false}, {0, 0, true},
        {5, 0, true},   {5.1, 0, false},   {4.5, 0.8, true}, {4.5, 0.9, false}, {-1, 0, true},
    };
    // Beyond the core's end the distance to (4, 0) decides: (4.5, 0.8) is about 0.94 away and
    // inside, (4.5, 0.9) about 1.03 and outside. The boundary itself, as at (5, 0), counts as
    // inside.
    for (const Case& c : cases)
        EXPECT_EQ(capsule.IsIn(Zq2d(c.x, c.y), false), c.bIn) << c.x << ", " << c.y;

    // Scaling keeps the middle of the core at x = 2, so halving the length moves the origin to x =
    // 1 and the far end to x = 3.
    capsule.Scale(0.5);
    EXPECT_TRUE(capsule.m_frame.GetOrigin().Is(1.0, 0.0, 1e-15));
    EXPECT_EQ(capsule.m_dLength, 2.0);
    EXPECT_EQ(capsule.m_dRadius, 0.5);
    EXPECT_TRUE(capsule.IsIn(Zq2d(3.5, 0), false));
    EXPECT_FALSE(capsule.IsIn(Zq2d(0.4, 0), false));

    // Factors of 1 and below 0 change nothing.
    capsule.Scale(1.0 + 1e-11);
    capsule.Scale(-2.0);
    capsule.Scale(0.0);
    // Exact comparison shows that a factor of 1 + 1e-11 is ignored, not applied, and that 0 is
    // ignored as well.
    EXPECT_EQ(capsule.m_dLength, 2.0);
    EXPECT_EQ(capsule.m_dRadius, 0.5);
}

TEST(Capsule2DOriented_Geometry, PlacedByItsFrame)
{
    Capsule2DOriented capsule(true);
    EXPECT_TRUE(capsule.IsByVal());
    capsule.m_dRadius = 0.5;
    capsule.m_dLength = 2.0;
    capsule.m_frame.m_line.m_origin.Set(1.0, 1.0);
    capsule.m_frame.m_line.SetDirection(0.0, 1.0);
    // The core runs from (1, 1) up to (1, 3).
    EXPECT_TRUE(capsule.IsIn(Zq2d(1.4, 2.5), false));
    EXPECT_TRUE(capsule.IsIn(Zq2d(1.0, 3.4), false));
    EXPECT_FALSE(capsule.IsIn(Zq2d(2.0, 2.0), false));
    EXPECT_TRUE(capsule.IsIn(Zq2d(1.0, 0.0), true));  // already local: on the core
    capsule.Scale(2.0);
    // The middle (1, 2) stays put while the length doubles to 4, so the core now starts at (1, 0)
    // and the radius is 1.
    EXPECT_TRUE(capsule.m_frame.GetOrigin().Is(1.0, 0.0, 1e-15));
    EXPECT_TRUE(capsule.IsIn(Zq2d(1.9, 2.0), false));

    const Capsule2DOriented copy(capsule);
    // The by-value mark belongs to the object it was constructed with and is not passed on by
    // copying, unlike the frame and sizes.
    EXPECT_FALSE(copy.IsByVal());
    EXPECT_EQ(copy.m_dLength, 4.0);
    EXPECT_TRUE(copy.m_frame.IsSame(capsule.m_frame, 1e-12));
    Capsule2DOriented reset(copy);
    reset.Construct();
    EXPECT_EQ(reset.m_dRadius, 0.0);
    EXPECT_EQ(reset.m_dLength, 0.0);
}

}  // namespace
}  // namespace ZQ::test
