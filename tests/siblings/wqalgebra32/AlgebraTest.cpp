/*
 * Checks the geometry classes against values that can be worked out by hand: vectors and frames
 * first, then planes, rays and segments, then the matrix, the circle and the measured curve.
 * Coordinates go through ExpectNear, while sentinels, signs and refusals are compared exactly.
 * Many calls work in place, so a test often feeds one call's result to the next, as when a point
 * goes to global and back to local. Failure has several forms here: false, the value zUndefined,
 * or an exception thrown as a pointer.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry2d/primitives/GeometryException.h"
#include "platform/afx/CException.h"
#include "siblings/wqalgebra32/Circle.h"
#include "siblings/wqalgebra32/Frame.h"
#include "siblings/wqalgebra32/Line3D.h"
#include "siblings/wqalgebra32/Mat.h"
#include "siblings/wqalgebra32/Plane.h"
#include "siblings/wqalgebra32/Ray.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqalgebra32/Segment.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

// The tolerance is absolute and applies to each coordinate separately. The checks do not stop the
// test, so one bad point reports all of its wrong coordinates.
void ExpectNear(const SMat& a, const SMat& b, double dTol = 1e-12)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i], b[i], dTol) << "coordinate " << i;
}

TEST(SMat, AnglesAndOrientation)
{
    const SMat x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    EXPECT_NEAR(x.GetAngle(y), M_PI / 2, 1e-15);
    EXPECT_NEAR(x.GetAngle(-x), M_PI, 1e-15);
    // An arccosine of the dot product could not pass this: the cosine of 1e-9 is 1 - 5e-19, which
    // rounds to 1 in a double and would give an angle of 0.
    EXPECT_NEAR(x.GetAngle(SMat(1, 1e-9, 0)), 1e-9, 1e-20);
    // Counter-clockwise seen from the tip of the reference.
    EXPECT_NEAR(x.GetAngleOrient(y, z), M_PI / 2, 1e-15);
    EXPECT_NEAR(x.GetAngleOrient(y, -z), -M_PI / 2, 1e-15);
    // A half turn is the same from both sides, so the answer is +pi for either reference and never
    // -pi.
    EXPECT_NEAR(x.GetAngleOrient(-x, z), M_PI, 1e-15);
    EXPECT_NEAR(x.GetAngleOrient(-x, -z), M_PI, 1e-15);
    // Components along the reference do not count; a vector along it has no oriented angle.
    EXPECT_NEAR(SMat(1, 0, 5).GetAngleOrient(SMat(0, 1, -3), z), M_PI / 2, 1e-15);
    EXPECT_EQ(z.GetAngleOrient(x, z), zUndefined);
    // A reference without a direction gives the sentinel too, not an exception as GetAngle does
    // for a zero vector.
    EXPECT_EQ(x.GetAngleOrient(y, SMat()), zUndefined);
    // Only the sign of the turn is answered, as exactly 1, -1 or 0; parallel vectors give 0.
    EXPECT_EQ(x.GetOrientation(y, z), 1.0);
    EXPECT_EQ(y.GetOrientation(x, z), -1.0);
    EXPECT_EQ(x.GetOrientation(x, z), 0.0);
    EXPECT_EQ(x.ProdVector(y), z);
}

TEST(SMat, AngleOfAZeroVectorThrows)
{
    // The length 1e-11 is not exactly zero but counts as such.
    EXPECT_TRUE(test::ThrowsPointer<GeometryException>([] { SMat(1, 0, 0).GetAngle(SMat(0, 0, 1e-11)); }));
}

TEST(SMat, NormalizeRefusesShortVectors)
{
    SMat v(3, 4, 0);
    EXPECT_TRUE(v.Normalize());
    ExpectNear(v, SMat(0.6, 0.8, 0));
    SMat tiny(1e-11, 0, 0);
    // A refused vector must stay as it was, since the caller still holds it; dividing by 1e-11
    // would have made it (1, 0, 0).
    EXPECT_FALSE(tiny.Normalize());
    EXPECT_EQ(tiny[0], 1e-11);
}

TEST(Frame, MapsPointsAndVectorsBothWays)
{
    // Turned 90 degrees about z, moved to (1, 2, 3).
    Frame f(SMat(1, 2, 3), SMat(0, 1, 0), SMat(-1, 0, 0), SMat(0, 0, 1));
    SMat p(1, 0, 0);
    // A point takes the origin plus its coordinates times the axes: (1, 2, 3) + 1 * (0, 1, 0) =
    // (1, 3, 3).
    f.ToGlobal(p);
    ExpectNear(p, SMat(1, 3, 3));
    f.ToLocal(p);
    ExpectNear(p, SMat(1, 0, 0));
    SMat v(1, 0, 0);
    // A vector is turned but not moved, so the origin stays out of it and only (0, 1, 0) is left.
    f.ToGlobalVector(v);
    ExpectNear(v, SMat(0, 1, 0));
    EXPECT_NEAR(f.GetDeterminant(), 1.0, 1e-15);
}

TEST(Frame, ALeftHandedCapFrameMirrorsZ)
{
    Frame f;
    f.GetAxis(2).Element(2) = -1.0;
    f.SetOrigin(0, 0, 5);
    // Orthonormal says nothing about handedness; only the determinant of -1 tells this frame from
    // a right-handed one.
    EXPECT_TRUE(f.IsOrthonormal());
    EXPECT_NEAR(f.GetDeterminant(), -1.0, 1e-15);
    SMat p(1, 2, 1);
    // The z coordinate runs down from the origin: 5 - 1 = 4. The way back gives (4 - 5) * -1 = 1.
    f.ToGlobal(p);
    ExpectNear(p, SMat(1, 2, 4));
    f.ToLocal(p);
    ExpectNear(p, SMat(1, 2, 1));
}

TEST(Frame, FramesNestBothWays)
{
    Frame outer(SMat(10, 0, 0), SMat(0, 0, 1), SMat(1, 0, 0), SMat(0, 1, 0));
    Frame inner(SMat(1, 1, 1), SMat(1, 0, 0), SMat(0, 1, 0), SMat(0, 0, 1));
    Frame copy = inner;
    // The frame is changed in place, hence the copy. By the rule for points its origin (1, 1, 1)
    // goes to (11, 1, 1); only the round trip is checked.
    outer.ToGlobal(copy);
    outer.ToLocal(copy);
    ExpectNear(copy.GetOrigin(), inner.GetOrigin());
    for (int i = 0; i < 3; ++i)
        ExpectNear(copy.GetAxis(i), inner.GetAxis(i));
}

TEST(PlaneAndRay, ProjectAlongTheRay)
{
    // The normal is given with length 4. A distance of 1 for a point at z = 3 holds only if that
    // length is divided out.
    const Plane plane(SMat(0, 0, 2), SMat(0, 0, 4));
    EXPECT_NEAR(plane.Dist(SMat(5, 5, 3)), 1.0, 1e-15);
    ExpectNear(plane.Project(SMat(5, 5, 3)), SMat(5, 5, 2));
    const Ray ray(SMat(0, 0, 0), SMat(1, 0, 1));
    SMat hit;
    ASSERT_TRUE(ray.ProjectToPlane(plane, hit));
    ExpectNear(hit, SMat(2, 0, 2));
    // A ray parallel to the plane never meets it, and the call answers false.
    EXPECT_FALSE(Ray(SMat(), SMat(1, 0, 0)).ProjectToPlane(plane, hit));
    SMat foot;
    // The line runs along (1, 0, 1), so the foot of (2, 0, 0) is (1, 0, 1), which is sqrt(1 + 1)
    // away.
    EXPECT_NEAR(ray.FindPtToLineProjection(SMat(2, 0, 0), foot), std::sqrt(2.0), 1e-15);
    ExpectNear(foot, SMat(1, 0, 1));
    Ray slid = ray;
    // Sliding goes by distance, not by multiples of the direction as given: sqrt(2) along (1, 0,
    // 1) advances x and z by 1 each.
    slid.Slide(std::sqrt(2.0));
    ExpectNear(slid.GetOrigin(), SMat(1, 0, 1));
}

// Two segments by their end points and the square of the shortest distance between them.
struct SegmentCase {
    SMat a0, a1, b0, b1;
    double dDistSq;
};

TEST(Segment, SquareDistanceOfSegmentPairs)
{
    const SegmentCase cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {1, 1, 1}, 2.0},       // parallel, offset
        {{0, 0, 0}, {2, 0, 0}, {1, -1, 1}, {1, 1, 1}, 1.0},      // crossing over the middle
        {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}, 4.0},       // collinear, apart
        {{0, 0, 0}, {1, 0, 0}, {0.5, 0, 0}, {2, 0, 0}, 0.0},     // overlapping
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 0}, 2.0},       // two points
        {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}, 2.0},       // end to end
    };
    for (const SegmentCase& c : cases) {
        // The second check swaps the segments and reverses one of them, so the answer may depend
        // neither on operand order nor on direction. In the last case the nearest ends are (1, 0,
        // 0) and (2, 1, 0), giving 1 + 1 = 2.
        EXPECT_NEAR(Segment(c.a0, c.a1).SquareDistSegment(Segment(c.b0, c.b1)), c.dDistSq, 1e-15);
        EXPECT_NEAR(Segment(c.b1, c.b0).SquareDistSegment(Segment(c.a0, c.a1)), c.dDistSq, 1e-15);
    }
}

TEST(Mat, OneBasedElementsSurviveAResize)
{
    Mat m(2, 2);
    m(1, 1) = 1;
    m(2, 2) = 4;
    // Elements keep their row and column when a row is added, and the new row is zero.
    m.Resize(3, 2);
    EXPECT_EQ(m.GetRows(), 3);
    EXPECT_EQ(m.Element(1, 1), 1);
    EXPECT_EQ(m.Element(2, 2), 4);
    EXPECT_EQ(m.Element(3, 1), 0);
    // Indices start at 1, so 0 is already outside; row 4 is outside the three rows. Both ways of
    // access check this.
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { m.Element(0, 1); }));
    EXPECT_TRUE(test::ThrowsPointer<CInvalidArgException>([&] { m(4, 1) = 0; }));
}

TEST(Circle, SamplingStartsAtTheReferenceAndTurnsCounterClockwise)
{
    Circle c(2.0);
    c.SetCentre(SMat(0, 0, 5));
    c.SetAxis(SMat(0, 0, 3));
    Ray rays[4];
    SMat ref(1, 0, 7);  // the part along the axis does not count
    ASSERT_TRUE(c.GetSampling(4, ref, rays));
    // The reference is also an output: without its part along the axis, (1, 0, 7) comes back as
    // the unit vector (1, 0, 0).
    ExpectNear(ref, SMat(1, 0, 0));
    ExpectNear(rays[0].GetOrigin(), SMat(2, 0, 5));
    // Four samples are 90 degrees apart, so the second lies at the centre plus 2 along y. Its
    // direction points outward from the centre, not along the circle.
    ExpectNear(rays[1].GetOrigin(), SMat(0, 2, 5));
    ExpectNear(rays[1].GetDirection(), SMat(0, 1, 0));
    ExpectNear(rays[2].GetOrigin(), SMat(-2, 0, 5));
}

TEST(Circle, AZeroReferenceIsChosenAndAParallelOneRefused)
{
    Circle c(1.0);
    c.SetAxis(SMat(1, 1, 0));
    Ray rays[3];
    SMat ref;
    // A zero reference is a request to choose one; the chosen unit vector, perpendicular to the
    // axis, comes back in ref.
    ASSERT_TRUE(c.GetSampling(3, ref, rays));
    EXPECT_NEAR(ref.Norm(), 1.0, 1e-15);
    EXPECT_NEAR(ref.ProdScalar(c.GetAxis()), 0.0, 1e-15);
    for (const Ray& r : rays)
        EXPECT_NEAR(r.GetOrigin().Norm(), 1.0, 1e-15);
    SMat parallel(2, 2, 0);
    // Taking the axis part out of (2, 2, 0) leaves nothing to start from. Unlike a zero reference,
    // this is an error.
    EXPECT_FALSE(c.GetSampling(3, parallel, rays));
    // The reference is valid by now, so the count of zero alone causes the refusal.
    EXPECT_FALSE(c.GetSampling(0, ref, rays));
}

// A quarter circle of radius 2 about the origin in the xy plane, t from 0 to 1.
class QuarterArc : public Line3D {
public:
    // The angle is t times 90 degrees, so the point moves at constant speed and the whole length
    // is 2 * pi / 2 = pi.
    void GetPoint(double t, SMat& out) const override
    {
        out.Set(2 * std::cos(t * M_PI / 2), 2 * std::sin(t * M_PI / 2), 0);
    }
};

TEST(Line3D, MeasuresItsLengthAlongTheParameters)
{
    QuarterArc arc;
    constexpr int n = 200;
    // 200 intervals need 201 parameters. The room for them comes first, then the values, and only
    // then Init, before the length is asked for.
    arc.Create(n + 1);
    for (int i = 0; i <= n; ++i)
        arc.SetParam(i, static_cast<double>(i) / n);
    ASSERT_TRUE(arc.Init());
    // A sum of 200 chords falls about 8e-6 short of pi, well within this tolerance.
    EXPECT_NEAR(arc.GetLength(), M_PI, 1e-4);
    // Arc length is proportional to the parameter on a circle.
    EXPECT_NEAR(arc.LengthToParam(0.5 * arc.GetLength()), 0.5, 1e-9);
    EXPECT_NEAR(arc.LengthToParam(0.25 * arc.GetLength()), 0.25, 1e-9);
    EXPECT_TRUE(arc.GetTable()->IsUniform());
}

}  // namespace
}  // namespace ZQ
