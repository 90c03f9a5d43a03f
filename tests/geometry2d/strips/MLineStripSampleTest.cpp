#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry2d/strips/MLineStrip.h"
#include "tests/geometry2d/strips/PolylineCases.h"

namespace ZQ::test {
namespace {

// A square 2s wide at (o, o) whose top is a quarter circle bulging upwards, sampled within the deviation.
std::vector<Point2D> SampleRoofedSquare(double s, double o, double dDeviation)
{
    Polyline roofed({{o, o}, {o + 2 * s, o}, {o + 2 * s, o + 2 * s}, {o, o + 2 * s, 1 / (s * std::sqrt(2.0))}},
                    true);
    CArray<double, double> coords;
    roofed->Sample(dDeviation, coords);
    std::vector<Point2D> points;
    for (INT_PTR i = 0; i + 1 < coords.GetSize(); i += 2)
        points.emplace_back(coords[i], coords[i + 1]);
    return points;
}

TEST(MLineStrip_Sampling, EveryCornerStaysAndTheArcScalesWithTheSquare)
{
    const double kRelative = 0.01;
    const std::vector<Point2D> unit = SampleRoofedSquare(1, 0, kRelative);
    ASSERT_GT(unit.size(), 5u);
    for (const double o : {0.0, 1e6, -1e6, 1e12, -1e12}) {
        for (const double s : {1e-6, 1e-3, 0.004, 0.005, 1.0, 1e3, 1e6, 1e9, 1e12, 1e15}) {
            // Far from the origin a square must span some 1e7 rounding steps of its coordinates to keep a shape.
            if (s < 1e-9 * std::fabs(o))
                continue;
            // Beside the size-relative deviation, for small squares one of 0.1: as much as the square, or more;
            // and deviations within the tolerance, which subdivide nothing.
            std::vector<double> deviations{kRelative * s, 1e-10, 1e-13, 0.0};
            if (s < 1)
                deviations.push_back(0.1);
            for (const double dDeviation : deviations) {
                SCOPED_TRACE(testing::Message() << "size " << s << " at " << o << ", deviation " << dDeviation);
                const std::vector<Point2D> points = SampleRoofedSquare(s, o, dDeviation);
                ASSERT_GE(points.size(), 4u);
                EXPECT_TRUE(points[0].Is(o, o, 0));
                EXPECT_TRUE(points[1].Is(o + 2 * s, o, 0));
                EXPECT_TRUE(points[2].Is(o + 2 * s, o + 2 * s, 0));
                EXPECT_TRUE(points.back().Is(o, o + 2 * s, 0));
                // An arc whose chord is under 0.01 is not subdivided, nor is one whose curvature is under 1e-10
                // (it is straight); any other is, as at size 1.
                if (2 * s < 0.01 || 1 / (s * std::sqrt(2.0)) < 1e-10 || dDeviation <= 1e-10) {
                    EXPECT_EQ(points.size(), 4u);
                    continue;
                }
                if (dDeviation != kRelative * s)
                    continue;
                ASSERT_EQ(points.size(), unit.size());
                // The offset adds the rounding of its own magnitude.
                const double dTol = 1e-12 * s + 1e-15 * std::fabs(o);
                for (std::size_t i = 0; i < unit.size(); ++i)
                    EXPECT_TRUE(points[i].Is(o + s * unit[i].m_x, o + s * unit[i].m_y, dTol)) << i;
            }
        }
    }
}

// A circle of two half circles of radius s about (o, o), sampled within a deviation of a hundredth of s: as at
// unit size, scaled and moved, wherever 1 / (1 / s) falls short of s and the chords exceed the diameters.
TEST(MLineStrip_Sampling, ACircleOfTwoHalvesIsTheUnitCircleScaled)
{
    const auto sample = [](double s, double o, double& dLength) {
        Polyline circle({{o + s, o}, {o - s, o, 1 / s}}, true, 1 / s);
        dLength = circle->GetLength();
        CArray<double, double> coords;
        circle->Sample(0.01 * s, coords);
        std::vector<Point2D> points;
        for (INT_PTR i = 0; i + 1 < coords.GetSize(); i += 2)
            points.emplace_back(coords[i], coords[i + 1]);
        return points;
    };
    double dUnitLength = 0.0;
    const std::vector<Point2D> unit = sample(1, 0, dUnitLength);
    ASSERT_GT(unit.size(), 20u);
    EXPECT_NEAR(dUnitLength, 2 * M_PI, 1e-9);
    for (const double o : {0.0, 1e6, -1e6, 1e9, -1e9, 1e12, -1e12}) {
        for (const double s : {1.0, 1e3, 1e6, 1000001.0, 1e9, 2e9}) {
            if (s < 1e-6 * std::fabs(o))
                continue;
            SCOPED_TRACE(testing::Message() << "radius " << s << " at " << o);
            double dLength = 0.0;
            const std::vector<Point2D> points = sample(s, o, dLength);
            EXPECT_NEAR(dLength, s * dUnitLength, 1e-11 * (s + std::fabs(o)));
            ASSERT_EQ(points.size(), unit.size());
            for (std::size_t i = 0; i < unit.size(); ++i)
                EXPECT_TRUE(points[i].Is(o + s * unit[i].m_x, o + s * unit[i].m_y, 1e-12 * (s + std::fabs(o)))) << i;
        }
    }
}

}  // namespace
}  // namespace ZQ::test
