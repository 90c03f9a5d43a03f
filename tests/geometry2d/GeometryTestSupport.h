#pragma once
// What the 2D library's tests share: a segment and an arc on points of their own, point and box checks that print what they
// found, and the catching of an exception the library throws by pointer.
#include "generation/Generation.h"

#include <cmath>
#include <iomanip>
#include <ostream>

#include <gtest/gtest.h>

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "platform/afx/CException.h"
#include "tests/support/Throws.h"

namespace ZQ::test {

// Two points and a segment between them that does not own them. A copy gets points of its own, so that its
// segment never points into the original.
struct Segment {
    Segment(double x0, double y0, double x1, double y1) : p(x0, y0), q(x1, y1), line(&p, &q) {}
    Segment(const Segment& other) : Segment(other.p.m_x, other.p.m_y, other.q.m_x, other.q.m_y) {}
    Segment& operator=(const Segment&) = delete;

    Point2D p;
    Point2D q;
    MLine line;
};

// A line whose length cannot be told: an operation that measures it throws LengthUnknown, so that tests can throw
// from inside an operation that borrowed state and see it given back.
struct LengthUnknown {};
class UnmeasurableLine : public MLine {
public:
    UnmeasurableLine(Point2D* p, Point2D* q) : MLine(p, q) {}
    double GetLength() const override { throw LengthUnknown{}; }
};

// An arc on points of its own, initialised on the default side.
struct OwnArc {
    OwnArc(double x0, double y0, double x1, double y1, double k) : p(x0, y0), q(x1, y1), arc(&p, &q)
    {
        arc.SetCurv(k, false);
        arc.Init();
    }
    OwnArc(const OwnArc&) = delete;
    OwnArc& operator=(const OwnArc&) = delete;

    Point2D p;
    Point2D q;
    MArc arc;
};

// A point printed as (x, y), with all its digits, in failure messages.
struct Xy {
    const Point2D& pt;
};
inline std::ostream& operator<<(std::ostream& os, const Xy& xy)
{
    const auto precision = os.precision(17);
    os << "(" << xy.pt.m_x << ", " << xy.pt.m_y << ")";
    os.precision(precision);
    return os;
}

// Each coordinate within tol of the expected one.
inline ::testing::AssertionResult PointNear(const Point2D& pt, double x, double y, double dTol = 1e-12)
{
    if (pt.Is(x, y, dTol))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Xy{pt} << " is farther than " << dTol << " from "
                                         << std::setprecision(17) << "(" << x << ", " << y << ")";
}

// Each limit within tol of the expected one.
inline ::testing::AssertionResult BoxNear(const RangeR12D& box, double x0, double x1, double y0, double y1,
                                          double dTol = 1e-12)
{
    const double actual[4] = {box[0].GetMin(), box[0].GetMax(), box[1].GetMin(), box[1].GetMax()};
    const double expected[4] = {x0, x1, y0, y1};
    for (int i = 0; i < 4; ++i) {
        if (!(std::fabs(actual[i] - expected[i]) <= dTol)) {
            return ::testing::AssertionFailure()
                   << std::setprecision(17) << "[" << actual[0] << ", " << actual[1] << "] x [" << actual[2] << ", "
                   << actual[3] << "] is farther than " << dTol << " from [" << x0 << ", " << x1 << "] x [" << y0
                   << ", " << y1 << "]";
        }
    }
    return ::testing::AssertionSuccess();
}

// EXPECT_POINT_NEAR(point, x, y[, tol]) and EXPECT_BOX_NEAR(box, x0, x1, y0, y1[, tol]); the tolerance is 1e-12
// unless given.
#define EXPECT_POINT_NEAR(actual, ...) EXPECT_TRUE(::ZQ::test::PointNear((actual), __VA_ARGS__)) << #actual
#define EXPECT_BOX_NEAR(actual, ...) EXPECT_TRUE(::ZQ::test::BoxNear((actual), __VA_ARGS__)) << #actual

// The 2D library throws geometry exceptions unless a test names another kind.
template <class E = GeometryException, class F>
Thrown<E> CatchThrown(F&& f);

// Whether f threw the platform's invalid-argument exception (which is freed).
template <class F>
bool ThrowsInvalidArg(F&& f)
{
    return CatchThrown<CInvalidArgException>(f) != nullptr;
}

}  // namespace ZQ::test
